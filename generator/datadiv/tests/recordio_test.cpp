// The record-I/O pieces the routine families share.
#include "fileiofixture.h"

using namespace datadivtest;


namespace {

class RecordPieces : public FileIo {
 protected:
  // Takes a closure because the pieces differ in their parameters; some want a process, a
  // direction or a flag besides the record.
  Lines run(const std::function<void()>& piece) { return texts(lines(piece)); }
  // A file link of `file` with the given linkage and conversion table.
  void link(Tvl_Record* r, int32_t linkage, const char* table) {
    // FileLink is given the address of the node, and a deque leaves existing elements in place
    // when it grows at the end, so links made earlier keep pointing at their nodes.
    auto& node = linkNodes_.emplace_back();
    node = YrbFileLinkNode{table, "F", linkage, 0, nullptr};
    r->fileLink = new FileLink(&node);
  }
  std::deque<YrbFileLinkNode> linkNodes_;
};

TEST_F(RecordPieces, ConversionCall) {
  const std::string tail_ = at(11, "IF QYWRTS-TERMINATE");
  // The rows vary linkage, table, record type and direction. Linkage 2 yields no lines. QYWCONVT
  // is moved as a data name, whereas CNV1 is moved as a quoted literal. With the work queue, the
  // termination test loses its QYWCTL-NOT-IN-QYWTERMINATE clause.
  struct Case {
    const char* what;
    int32_t linkage;
    const char* table;
    uint8_t type;
    // Direction also decides the area converted. After input the record is converted in place;
    // before output it is first copied to QYWCNV-COMMON-BUFFER and the copy is converted, so the
    // program's own record keeps its local form. A key is converted in the file's key field, and
    // for a relative record the call itself is left out.
    Conversion direction;
    bool workQueue;
    int var;  // 0 none, 1 in the record, 2 elsewhere
    Lines want;
  } cases[] = {
      {"local file", 2, "T1", 0, Conversion::Key, false, 0, {}},
      {"remote without a table", 4, "", 0, Conversion::Key, false, 0, {}},
      {"key of an indexed record, table variable", 4, "QYWCONVT", 0, Conversion::Key, false, 0,
       {at(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"), at(11, "MOVE QYWCONVT TO QYWRTS-CVT-TABLE-NAME"),
        at(11, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE"), at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
        at(33, "QYWRTS-CVT-REQUEST-BLOCK"), at(33, "QYWADESC-REC"), at(33, "QYWFILEX-F-KEY-VALUE"),
        at(11, "IF QYWRTS-TERMINATE"), at(13, "AND QYWCTL-NOT-IN-QYWTERMINATE"), at(13, "GO TO QYWTERMINATE"),
        at(11, "END-IF")}},
      {"key of a relative record", 4, "CNV1", 1, Conversion::Key, false, 0,
       {at(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"), at(11, "MOVE \"CNV1\" TO QYWRTS-CVT-TABLE-NAME"),
        at(11, "IF QYWRTS-TERMINATE"), at(13, "AND QYWCTL-NOT-IN-QYWTERMINATE"), at(13, "GO TO QYWTERMINATE"),
        at(11, "END-IF")}},
      {"after input through the work queue", 4, "CNV1", 2, Conversion::AfterInput, true, 0,
       {at(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"), at(11, "MOVE \"CNV1\" TO QYWRTS-CVT-TABLE-NAME"),
        at(11, "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE"), at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
        at(33, "QYWRTS-CVT-REQUEST-BLOCK"), at(33, "QYWBDESC-REC"), at(33, "REC"), at(11, "IF QYWRTS-TERMINATE"),
        at(13, "GO TO QYWTERMINATE"), at(11, "END-IF")}},
      {"after input, length item in the record", 4, "CNV1", 2, Conversion::AfterInput, false, 1,
       {at(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"), at(11, "MOVE \"CNV1\" TO QYWRTS-CVT-TABLE-NAME"),
        at(11, "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE"), at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
        at(33, "QYWRTS-CVT-REQUEST-BLOCK"), at(33, "QYWBDESC-REC"), at(33, "REC"),
        at(11, "MOVE QYWCNV-REC-LL TO QYWFILEX-F-LL"), at(11, "IF QYWRTS-TERMINATE"),
        at(13, "AND QYWCTL-NOT-IN-QYWTERMINATE"), at(13, "GO TO QYWTERMINATE"), at(11, "END-IF")}},
      {"before output, length item elsewhere, work queue", 4, "CNV1", 2, Conversion::BeforeOutput, true, 2,
       {at(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"), at(11, "MOVE \"CNV1\" TO QYWRTS-CVT-TABLE-NAME"),
        at(11, "MOVE OTHER-LEN OF OTHER TO QYWCNV-REC-LL"), at(11, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE"),
        at(11, "MOVE REC TO QYWCNV-COMMON-BUFFER"), at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
        at(33, "QYWRTS-CVT-REQUEST-BLOCK"), at(33, "QYWBDESC-REC"), at(33, "QYWCNV-COMMON-BUFFER"),
        at(11, "MOVE QYWCNV-REC-LL"), at(13, "TO QYWWORK-TDQ-LENGTH"), at(11, "IF QYWRTS-TERMINATE"),
        at(13, "GO TO QYWTERMINATE"), at(11, "END-IF")}},
      {"before output, length item in the record", 4, "CNV1", 2, Conversion::BeforeOutput, false, 1,
       {at(11, "MOVE QYWRTS-CONVERT TO QYWRTS-CVT-SVCS-NUM"), at(11, "MOVE \"CNV1\" TO QYWRTS-CVT-TABLE-NAME"),
        at(11, "SET QYWRTS-CVT-LOCAL-TO-REMOTE TO TRUE"), at(11, "MOVE REC TO QYWCNV-COMMON-BUFFER"),
        at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(33, "QYWRTS-CVT-REQUEST-BLOCK"),
        at(33, "QYWBDESC-REC"), at(33, "QYWCNV-COMMON-BUFFER"), at(11, "MOVE QYWDESC-RETURN-LENGTH OF QYWBDESC-REC"),
        at(13, "TO QYWFILEX-F-LL"), at(11, "IF QYWRTS-TERMINATE"), at(13, "AND QYWCTL-NOT-IN-QYWTERMINATE"),
        at(13, "GO TO QYWTERMINATE"), at(11, "END-IF")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // The target is set after newRun and before the file, so that the file, the record and the
    // rendered text belong to the same target.
    target(4);
    // The same type number goes to the file and the record: 0 is indexed, 1 relative, and 2 has no
    // key.
    Tvl_File* f = ioFile("F", 3, c.type);
    Tvl_Record* r = ioRecord("REC", f, c.type,
                             {field("REC-K", 3, kCha, 6), field("REC-LEN", 3, kNum, 4), field("REC-DATA", 3, kCha, 9)});
    // A length item inside the record is converted along with it. The file length is therefore
    // taken from the conversion: QYWCNV-REC-LL after input, the returned length in QYWBDESC-REC
    // before output.
    if (c.var == 1) r->varLengthSymbol = r->findItem(AString("REC-LEN"));
    // A length item in another record isn't touched by converting this one, so the output row
    // expects its value in QYWCNV-REC-LL before the call and the result moved on to the queue
    // length after it.
    if (c.var == 2) {
      Tvl_Record* other = record("OTHER", {field("OTHER-LEN", 3, kNum, 4)});
      r->varLengthSymbol = other->findItem(AString("OTHER-LEN"));
      // The expected MOVE uses the qualified name, which is set by hand here for the item of the
      // second record.
      r->varLengthSymbol->setQualName(AString("OTHER-LEN OF OTHER"));
    }
    link(r, c.linkage, c.table);
    // Whole outputs are compared, so an extra line or a changed column fails a row.
    EXPECT_EQ(run([&] { genConversionCall(*r, c.direction, c.workQueue); }), c.want);
  }
}

TEST_F(RecordPieces, ItemNumberRangeCheckFromFiveDigits) {
  Tvl_File* f = ioFile("F", 3, 1);
  // Four digits reach 9999 at most, which stays below 32767, the largest signed halfword value;
  // five digits can reach 99999 and need the test.
  Tvl_Record* four = ioRecord("R4", f, 1, {field("R4-N", 3, kNum, 4)});
  Tvl_Record* five = ioRecord("R5", f, 1, {field("R5-N", 3, kNum, 5)});
  Tvl_Process* p = process("P", fileio::kInquiry, five);
  EXPECT_TRUE(run([&] { genItemNumberRangeCheck(*four, *p); }).empty());
  // 32767 itself passes and 32768 enters the branch. There the program sets an end-of-file
  // response and calls the runtime, then terminates or leaves through QYWIOPR-P-END, depending on
  // what the call reports. The outer parentheses keep the commas in the braces from splitting the
  // macro argument.
  EXPECT_EQ(run([&] { genItemNumberRangeCheck(*five, *p); }),
            (Lines{at(11, "IF R5-N OF R5 > 32767"), at(13, "MOVE KZBRESP(EOF) TO QYWFILEX-F-TOVA-RC1"),
                   at(13, "MOVE 9999 TO QYWFILEX-F-TOVA-RC2"), at(13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"),
                   at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-REQUEST-BLOCK"),
                   at(35, "QYWFILE-F-CONTROL"), at(13, "IF QYWRTS-TERMINATE"), at(15, "GO TO QYWTERMINATE"),
                   at(13, "END-IF"), at(13, "IF QYWSTA-F-ERR"), at(15, "GO TO QYWIOPR-P-END"), at(13, "END-IF"),
                   at(11, "END-IF")}));
}

TEST_F(RecordPieces, KeyMoves) {
  // The pieces share one signature, so a plain function pointer selects them. Kind 3 keeps its key
  // in QYWBUF-F-KEY and kind 17 in QYWFILEX-F-KEY-VALUE. A piece that doesn't suit the record type
  // writes nothing, as when an indexed record is asked for an item number.
  struct Case {
    const char* what;
    // With COBOL option 1 and kind 12 the relative key is also moved to a second field ending in
    // -EXT, and the read back uses that one. Kind 17 under the same option has the single field.
    int target, cobolType;
    uint8_t kind, type;
    void (*piece)(const Tvl_Record&);
    Lines want;
  } cases[] = {
      {"key of a COBOL file", 4, 2, 3, 0, genKeyToKeyValue,
       {at(11, "MOVE REC-K OF REC OF QYWRCD-REC-GP"), at(13, "TO QYWBUF-F-KEY")}},
      {"key of a runtime file", 4, 2, 17, 0, genKeyToKeyValue,
       {at(11, "MOVE REC-K OF REC OF QYWRCD-REC-GP"), at(13, "TO QYWFILEX-F-KEY-VALUE")}},
      {"relative key", 4, 2, 12, 1, genKeyToRelativeKey, {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILEX-F-REL-KEY")}},
      {"relative key, option 1, kind 12", 4, 1, 12, 1, genKeyToRelativeKey,
       {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILEX-F-REL-KEY"), at(11, "MOVE REC-K OF REC"),
        at(13, "TO QYWFILEX-F-REL-KEY-EXT")}},
      {"relative key, option 1, kind 17", 4, 1, 17, 1, genKeyToRelativeKey,
       {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILEX-F-REL-KEY")}},
      {"relative key on KS700", 11, 2, 3, 1, genKeyToRelativeKey,
       {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILE-F-REL-KEY")}},
      {"read back", 4, 2, 12, 1, genRelativeKeyToKey, {at(11, "MOVE QYWFILEX-F-REL-KEY"), at(13, "TO REC-K OF REC")}},
      {"read back, option 1, kind 12", 4, 1, 12, 1, genRelativeKeyToKey,
       {at(11, "MOVE QYWFILEX-F-REL-KEY-EXT"), at(13, "TO REC-K OF REC")}},
      {"read back of an indexed record", 4, 1, 12, 0, genRelativeKeyToKey, {}},
      {"item number to key", 3, 2, 16, 1, genItemNumberToKey, {at(11, "MOVE QYWFILEX-F-ITEM"), at(13, "TO REC-K OF REC")}},
      {"key to item number", 3, 2, 16, 1, genKeyToItemNumber, {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILEX-F-ITEM")}},
      {"item number of an indexed record", 3, 2, 16, 0, genKeyToItemNumber, {}},
      {"scan switch of an indexed record in a set-scan", 4, 2, 3, 0, genScanSwitchOff,
       {at(11, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE")}},
      {"scan switch of a relative record", 4, 2, 3, 1, genScanSwitchOff, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // Target 11 is KS700, where the expected relative key field begins with QYWFILE- and not
    // QYWFILEX-.
    target(c.target, c.cobolType);
    Tvl_File* f = ioFile("F", c.kind, c.type);
    // No fields are given, and the expected lines name REC-K, so they rest on the key that
    // ioRecord supplies by default.
    Tvl_Record* r = ioRecord("REC", f, c.type);
    // Set for all rows, though it is the scan switch that depends on it; the other pieces are
    // expected to ignore it.
    r->usedInSetScan = 1;
    EXPECT_EQ(run([&] { c.piece(*r); }), c.want);
  }
  // A packed key gets its sign repaired in the target field.
  newRun();
  target(4);
  Tvl_File* f = ioFile("F", 17, 0);
  // A numeric key replaces the default one, which is what brings in the repair call.
  Tvl_Record* r = ioRecord("REC", f, 0, {field("REC-K", 3, kNum, 6)});
  Lines out = run([&] { genKeyToKeyValue(*r); });
  // The two lines of the MOVE come first and the repair is the third. The assertion stops the test
  // before an index past the end could be used.
  ASSERT_GT(out.size(), 2u);
  // The search text ends at the opening parenthesis, so the position and length that follow it are
  // left unchecked.
  EXPECT_NE(out[2].find("CALL \"UQKFXNUM\" USING QYWFILEX-F-KEY-VALUE("), std::string::npos)
      << testing::PrintToString(out);
}

TEST_F(RecordPieces, RecordLength) {
  // The work queue takes its length in QYWWORK-TDQ-LENGTH, the other rows in the file's LL item. A
  // fixed record on target 4 with a COBOL file needs no length and yields no lines.
  struct Case {
    const char* what;
    int target;
    uint8_t kind;
    bool workQueue;
    // Shape 2 computes the length from the count and then stores it in the length item, so the
    // item is a result there. In shape 3 the item is the source.
    int shape;  // 0 fixed, 1 occurs pair, 2 occurs pair and length item, 3 length item
    Lines want;
  } cases[] = {
      {"fixed, work queue", 3, 1, true, 0, {at(11, "MOVE QYWFILE-F-LRECL TO QYWWORK-TDQ-LENGTH")}},
      {"fixed, monitor file", 3, 3, false, 0, {at(11, "MOVE QYWFILEX-F-LRECL"), at(13, "TO QYWFILEX-F-LL")}},
      {"fixed, monitor queue", 3, 16, false, 0, {at(11, "MOVE QYWFILEX-F-LRECL"), at(13, "TO QYWFILEX-F-LL")}},
      {"fixed, COBOL file", 4, 3, false, 0, {}},
      {"occurs pair", 4, 17, false, 1,
       {at(11, "COMPUTE QYWFILEX-F-LL"), at(17, "= 10"), at(17, "+ REC-CNT OF REC"), at(17, "* LENGTH OF REC-OCC OF REC")}},
      {"occurs pair on KS700", 11, 3, false, 1,
       {at(11, "COMPUTE QYWFILE-F-LL"), at(17, "= 10"), at(17, "+ REC-CNT OF REC"), at(17, "* LENGTH OF REC-OCC OF REC")}},
      {"occurs pair and length item", 4, 17, true, 2,
       {at(11, "COMPUTE QYWWORK-TDQ-LENGTH"), at(17, "= 10"), at(17, "+ REC-CNT OF REC"),
        at(17, "* LENGTH OF REC-OCC OF REC"), at(11, "MOVE QYWWORK-TDQ-LENGTH"), at(13, "TO REC-LEN OF REC")}},
      {"length item", 4, 17, false, 3, {at(11, "MOVE REC-LEN OF REC"), at(13, "TO QYWFILEX-F-LL")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(c.target);
    Tvl_File* f = ioFile("F", c.kind, 2);
    Tvl_Record* r = ioRecord("REC", f, 2,
                             {field("REC-LEN", 3, kCha, 4), field("REC-CNT", 3, kCha, 2), field("REC-OCC", 3, kCha, 4)});
    // This is the 10 in the expected COMPUTE. With a count of 3 and the 4-byte REC-OCC, the
    // generated program would arrive at 10 + 3 * 4 = 22.
    r->recordFixedSize = 10;
    if (c.shape == 1 || c.shape == 2) {
      r->numOccursItem = r->findItem(AString("REC-CNT"));
      r->occurringItem = r->findItem(AString("REC-OCC"));
    }
    // Covers shapes 2 and 3, so shape 2 ends up with the pair and the length item together.
    if (c.shape >= 2) r->varLengthSymbol = r->findItem(AString("REC-LEN"));
    EXPECT_EQ(run([&] { genRecordLengthMove(*r, c.workQueue); }), c.want);
  }
  // Carries on in the run of the last row, without newRun or target. The QYWFILEX- name expected
  // below goes with that row's target 4, so a KS700 row added at the end could change it.
  Tvl_File* f = ioFile("G", 17, 2);
  Tvl_Record* r = ioRecord("RG", f, 2, {field("RG-LEN", 3, kCha, 4)});
  // The same record is tried before and after it gets a length item: first there is nowhere to put
  // the length, then the file's LL is moved into the item, the reverse of shape 3.
  EXPECT_TRUE(run([&] { genLengthToLengthItem(*r); }).empty());
  r->varLengthSymbol = r->findItem(AString("RG-LEN"));
  EXPECT_EQ(run([&] { genLengthToLengthItem(*r); }), (Lines{at(11, "MOVE QYWFILEX-G-LL"), at(13, "TO RG-LEN OF RG")}));
}

TEST_F(RecordPieces, ReadForUpdateCheck) {
  // The update may go ahead when the last request was a read for update, of this record, with the
  // same key and a good return code. The last condition differs by target: below 5 on targets 4
  // and 5, NORMAL on target 3, and none on KS700, which leaves a lone closing parenthesis.
  struct Case {
    const char* what;
    int target;
    uint8_t kind, type;
    bool replace;
    // An indexed key is qualified down to QYWRCD-REC-GP, a relative key or item number just to the
    // record. The error number is 14 for replace and 57 for delete.
    Lines compare;  // the key comparison and the closing line
    // KS700 reports through WPXRSERR and repeats the error number in four digits in the message
    // text, so 57 becomes M0057. Target 5 calls the runtime under a name with a leading
    // underscore.
    Lines call;
  } cases[] = {
      {"indexed COBOL file", 4, 3, 0, true,
       {at(13, "AND REC-K OF REC"), at(14, "OF QYWRCD-REC-GP"), at(13, "= QYWBUF-F-KEY"),
        at(13, "AND QYWFILEX-F-TOLK-RC < 5)"), at(13, "MOVE 14 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-ERROR-REQUEST-BLOCK")}},
      {"indexed runtime file, delete", 4, 17, 0, false,
       {at(13, "AND REC-K OF REC"), at(14, "OF QYWRCD-REC-GP"), at(13, "= QYWFILEX-F-KEY-VALUE"),
        at(13, "AND QYWFILEX-F-TOLK-RC < 5)"), at(13, "MOVE 57 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-ERROR-REQUEST-BLOCK")}},
      {"relative file on QL5TOVA", 5, 12, 1, true,
       {at(13, "AND REC-K OF REC"), at(13, "= QYWFILEX-F-REL-KEY"), at(13, "AND QYWFILEX-F-RC < 5)"),
        at(13, "MOVE 14 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"_UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-ERROR-REQUEST-BLOCK")}},
      {"monitor file", 3, 3, 0, false,
       {at(13, "AND REC-K OF REC"), at(14, "OF QYWRCD-REC-GP"), at(13, "= QYWFILEX-F-KEY-VALUE"),
        at(13, "AND QYWFILEX-F-TOVA-RC1 = KZBRESP(NORMAL))"), at(13, "MOVE 57 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-ERROR-REQUEST-BLOCK")}},
      {"temporary-storage queue", 3, 15, 1, true,
       {at(13, "AND REC-K OF REC"), at(13, "= QYWFILEX-F-ITEM"), at(13, "AND QYWFILEX-F-TOVA-RC1 = KZBRESP(NORMAL))"),
        at(13, "MOVE 14 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-ERROR-REQUEST-BLOCK")}},
      {"KS700, replace", 11, 3, 0, true,
       {at(13, "AND REC-K OF REC"), at(14, "OF QYWRCD-REC-GP"), at(13, "= QYWBUF-F-KEY"), at(13, ")"),
        at(13, "MOVE 14 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"WPXRSERR\" USING"), at(36, "QYWRTS-CONTROL-BLOCK"), at(24, "BY CONTENT  \"C0x02, M0014:1;\""),
        at(36, "QYWRTS-PRC-OBJ"), at(36, "LENGTH OF QYWRTS-PRC-OBJ")}},
      {"KS700, delete", 11, 3, 1, false,
       {at(13, "AND REC-K OF REC"), at(13, "= QYWFILE-F-REL-KEY"), at(13, ")"), at(13, "MOVE 57 TO QYWRTS-ERROR-NUM")},
       {at(13, "CALL \"WPXRSERR\" USING"), at(36, "QYWRTS-CONTROL-BLOCK"), at(24, "BY CONTENT  \"C0x02, M0057:1;\""),
        at(36, "QYWRTS-PRC-OBJ"), at(36, "LENGTH OF QYWRTS-PRC-OBJ")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(c.target);
    Tvl_File* f = ioFile("F", c.kind, c.type);
    Tvl_Record* r = ioRecord("REC", f, c.type);
    // The option of the process and the flag passed to the piece must agree, so both come from the
    // same field.
    Tvl_Process* p = process("P", c.replace ? fileio::kReplace : fileio::kDelete, r);
    const std::string stem = (c.target == 11 ? "QYWFILE-F" : "QYWFILEX-F");
    // The frame shared by all rows is built here, and the row's comparison and call are put in
    // between. The sequence must match the output exactly.
    Lines want = {at(11, "IF NOT (" + stem + "-REQ-READU"), at(13, "AND " + stem + "-CURRENT = \"REC\"")};
    want.insert(want.end(), c.compare.begin(), c.compare.end());
    want.insert(want.end(), c.call.begin(), c.call.end());
    // A failed check ends in QYWTERMINATE. The open test comes after the END-IF, so it is reached
    // when the check has passed, and a file that isn't open leaves through QYWIOPR-P-END.
    want.insert(want.end(), {at(13, "GO TO QYWTERMINATE"), at(11, "END-IF"), at(11, "IF NOT " + stem + "-OPEN"),
                             at(13, "GO TO QYWIOPR-P-END"), at(11, "END-IF")});
    EXPECT_EQ(run([&] { genReadForUpdateCheck(*r, *p, c.replace); }), want);
  }
}

TEST_F(RecordPieces, MissingKeyEndsTheRunCleanly) {
  Tvl_File* f = ioFile("SERF", 17, 2);
  // Type 2 records have no primary key, which is what makes the key move impossible.
  Tvl_Record* r = ioRecord("SER", f, 2);
  bool stopped = false;
  try {
    // The exception has to pass through lines() to get here. The result is dropped, since the test
    // cares about the stop and the message.
    lines([&] { genKeyToKeyValue(*r); });
  } catch (const CndSevereError&) {
    // Without the flag, a writer that returned normally would go unnoticed. An exception of
    // another type isn't caught and fails the test by itself.
    stopped = true;
  }
  EXPECT_TRUE(stopped);
  // The message must name the file SERF; the record is called SER, so a message with the record's
  // name wouldn't match.
  EXPECT_NE(messages().find("Cannot file primary key for file : SERF"), std::string::npos) << messages();
}

}  // namespace
