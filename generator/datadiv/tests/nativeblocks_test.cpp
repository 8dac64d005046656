// Native file control blocks, the segment destination values, the external
// relative keys, the native record groups and the temporary-storage buffer,
// as the code writer renders them.
#include "datadivfixture.h"

using namespace datadivtest;

namespace {

// Runs the native control block writer and the record group writer on small hand-made files and
// records, and compares the COBOL lines they return with expected text, byte counts or the verdict
// of cobc. A test first makes its files, then calls fcb or definitions, which set the target and a
// new application before running the writer into a list of lines. The slicing and value helpers
// take that list apart, and program wraps it into a source that cobc can check. Files stay until
// newRun, so the loops over cases start each round with it, while a second writer call without it
// sees the same files again. One test goes through genProgram instead, to show which writer meets
// a missing key first.
class NativeBlocks : public FileSection {
 protected:
  // genNative_FCB of an application with the given special-word flags.
  Lines fcb(int system, bool dest = false, bool destP = false) {
    // Files are read by the writer at the call, so a test must have made them and set their flags
    // before calling this.
    control_.targSys = system;
    // The usage word for binary fields follows the target here by hand: COMP-5 on 5, COMP-4 on 11,
    // COMP elsewhere. The level-01 test on 11 relies on it when it expects PIC S9(9) COMP-4.
    taskSet.strComp = system == 5 ? "COMP-5" : system == 11 ? "COMP-4" : "COMP";
    Task_GenAppl task("APP1");
    task.appl = appl_ = new Tvl_Appl(AString("APP1"));
    appl_->setGenName(AString("APP1"));
    appl_->usesQYWDEST = dest;
    appl_->usesQYWDESTP = destP;
    return lines([&] { task.genNative_FCB(); });
  }
  // genNative_Definition; `additional` names the application's additional
  // records; with `type` and `parameters` the program is of that type and
  // receives those records as its call parameters.
  Lines definitions(int system, const std::vector<std::string>& additional = {}, uint8_t type = 0,
                    const std::vector<Tvl_Record*>& parameters = {}) {
    control_.targSys = system;
    // Unlike fcb, this uses COMP for whatever target is passed, so the expected record groups read
    // PIC S9(8) COMP and PIC 9(9) COMP.
    taskSet.strComp = "COMP";
    Task_GenAppl task("APP1");
    task.appl = appl_ = new Tvl_Appl(AString("APP1"));
    appl_->appType = type;
    for (const auto& name : additional) seqAppend<AString>(appl_->addlRecords, AString(name));
    // A call parameter is a name reference whose symbol is already resolved to the record, so the
    // writer can recognise the record itself and not just its name.
    for (Tvl_Record* r : parameters) {
      auto* parameter = new Tvl_NameRef(r->tvlName(), 1);
      parameter->symbol = r;
      seqAppend<Tvl_NameRef*>(appl_->callParms, parameter);
    }
    return lines([&] { task.genNative_Definition(); });
  }
  // A record of `file` of `bytes` character bytes.
  Tvl_Record* fileRecord(const std::string& name, Tvl_File* file, uint16_t bytes, bool object = true,
                         uint8_t type = 2) {
    // The record has a single character field, so its size equals `bytes`. That makes the fillers
    // in the expected output simple differences, such as 100 - 80 = 20.
    Tvl_Record* r = record(name, {field(name + "-DATA", 3, kCha, bytes)});
    r->fileName = file->tvlName();
    r->recordType = type;
    r->isProcessObject = object;
    // The file's longest size only grows here: records of 120 and then 300 bytes leave 300. A test
    // that wants a file longer than its records sets maxRecordSize to a larger value itself,
    // before or after this call.
    if (file->maxRecordSize < r->recordMaxSize) file->maxRecordSize = r->recordMaxSize;
    return r;
  }
  // The lines from the one holding `from` up to (without) the one holding
  // `to`, or to the end.
  static Lines slice(const Lines& all, const std::string& from, const std::string& to = "") {
    size_t begin = indexOf(all, from);
    // The search for `to` starts at the `from` line, so an earlier occurrence is ignored, and
    // `begin` is added back to turn the result into an index of the full list. The minimum on the
    // next line keeps the end inside the list.
    size_t end = to.empty() ? all.size() : indexOf(Lines(all.begin() + static_cast<long>(begin), all.end()), to) + begin;
    return Lines(all.begin() + static_cast<long>(begin), all.begin() + static_cast<long>(std::min(end, all.size())));
  }
  // Returns the text after the first VALUE at or below the line holding `field`, because a long
  // name pushes its clause to the following line. The closing period stays in the result, so
  // callers compare with text such as "33." and get an empty string when no VALUE follows. The
  // name is matched as a piece of a line, which is why some callers pass a trailing blank, as in
  // "-NAME ", to keep longer names out.
  static std::string value(const Lines& all, const std::string& field) {
    size_t at = indexOf(all, field);
    for (size_t i = at; i < all.size(); ++i) {
      size_t v = all[i].find("VALUE ");
      if (v != std::string::npos) return all[i].substr(v + 6);
    }
    return "";
  }
  // The data lines go into WORKING-STORAGE of a program whose only statement is CONTINUE, so what
  // cobc reports concerns the declarations alone.
  static std::string program(const Lines& data) {
    std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                       atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
    for (const auto& l : data) text += l + "\n";
    return text + atColumn(8, "PROCEDURE DIVISION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
  }
  // Points to the application of the latest fcb or definitions call; each call makes a new one and
  // overwrites the pointer.
  Tvl_Appl* appl_ = nullptr;
};

// ---- segment destination values, relative keys, selection ----

TEST_F(NativeBlocks, SegmentDestinationValues) {
  // The lengths add up from parts: 4 bytes to start with and 4 for each used file, so two files
  // give 4 + 2 * 4 = 12. QYWDEST raises that to 276 for two files, and QYWDESTP adds 68, giving
  // 344, or 4 + 68 = 72 when it stands alone. QYWDEST without a used file opens no block, whereas
  // QYWDESTP alone does.
  struct Case {
    const char* what;
    int target;
    bool dest, destP;
    int usedFiles;
    long length;  // -1: no block
  } cases[] = {
      {"two files on 3", 3, false, false, 2, 12},       {"with QYWDEST", 3, true, false, 2, 276},
      {"with QYWDESTP too", 3, true, true, 2, 344},     {"QYWDESTP only on 1", 1, false, true, 0, 72},
      {"two files on 4", 4, false, false, 2, -1},       {"two files on 5", 5, false, false, 2, 12},
      {"two files on 8", 8, false, false, 2, 12},       {"two files on 2", 2, false, false, 2, 12},
      {"nothing used on 3", 3, true, false, 0, -1},     {"KS700", 11, true, true, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    for (int i = 0; i < c.usedFiles; ++i) file("S" + std::to_string(i), 10, 2);
    // This file is present in every case and must change nothing: it adds no 4 bytes to the length
    // and no field name, since its use flag is off.
    file("UNUSED", 10, 2)->usage[8] = 0;
    Lines out = fcb(c.target, c.dest, c.destP);
    if (c.length < 0) {
      // Only the name of the block is checked, not an empty result, because the used files can
      // still get their own control blocks on such a target, as they do on 4.
      EXPECT_FALSE(has(out, "QYWSEG-DEST-VALS"));
      continue;
    }
    // The next check reads the first line, so an empty result has to stop the test here.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], atColumn(8, "01  QYWSEG-DEST-VALS."));
    // The announced length is compared with the expected number and then with the fields
    // themselves. For two files without special words the fields below QYWSEG-I come to 8 bytes,
    // and the 4 added to them make 12.
    EXPECT_EQ(value(out, "QYWSEG-LL"), "+" + std::to_string(c.length) + ".");
    // The length counts every field after the eye-catcher.
    EXPECT_EQ(blockBytes(slice(out, "QYWSEG-I.", "QYWFILE-COMMONS"), "QYWSEG-I.", "") + 4,
              static_cast<size_t>(c.length));
    EXPECT_EQ(has(out, "10 QYWSEG-QYWDESTP"), c.destP);
    // The destination field of a file needs both the QYWDEST flag and the file, so the case with
    // QYWDESTP alone must not show it.
    EXPECT_EQ(has(out, "QYWSEG-S0-QYWDEST-FLD"), c.dest && c.usedFiles > 0);
    EXPECT_FALSE(has(out, "QYWSEG-UNUSED"));
  }
}

// The print file takes part in the segment values, 4 + 4 = 8 bytes, but is passed over when the
// control blocks are written. Since the commons header is written with the first block, a run with
// only the print file must not contain it either.
TEST_F(NativeBlocks, PrintFileCountsButGetsNoBlock) {
  file("QYWPRINT", 10, 2);
  Lines out = fcb(3);
  EXPECT_TRUE(has(out, "10 QYWSEG-QYWPRINT-RC"));
  EXPECT_EQ(value(out, "QYWSEG-LL"), "+8.");
  EXPECT_FALSE(has(out, "QYWFILE-COMMONS"));
  EXPECT_FALSE(has(out, "QYWFILE-QYWPRINT"));
  // The first other qualifying file opens the commons.
  file("SER", 10, 2);
  // No newRun stands before this call, so the print file is still there and the serial file is met
  // beside it.
  out = fcb(3);
  size_t commons = indexOf(out, "01  QYWFILE-COMMONS SYNC.");
  ASSERT_LT(commons, out.size());
  EXPECT_LT(commons, indexOf(out, "02  QYWFILE-SER-CONTROL."));
  // Counting the lines shows that the header is opened once and is not repeated for a later file.
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.find("COMMONS") != l.npos; }), 1);
}

// Whether a file gets a block depends on its kind together with the target. Kinds 11 and 8 are the
// two refused here.
TEST_F(NativeBlocks, WhichFilesGetABlock) {
  struct Case {
    const char* what;
    uint8_t kind;
    int target;
    bool block;
  } cases[] = {
      {"sequential with COBOL I/O", 10, 4, true}, {"dynamically allocated", 12, 4, true},
      {"monitor file", 3, 3, true},               {"COBOL I/O kind 3 on 4", 3, 4, true},
      {"transient data queue", 1, 8, true},       {"temporary storage", 16, 3, true},
      {"sequential through services", 13, 4, true}, {"keyed through services", 17, 4, true},
      {"sequential database", 11, 4, false},      {"message queue", 8, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // Organisation 2 is used even for the kinds that are normally keyed, because an indexed file
    // without a key would end the run before a block could be seen.
    file("F", c.kind, 2);
    EXPECT_EQ(has(fcb(c.target), "QYWFILE-F-CONTROL."), c.block);
  }
  // With its use flag off, even a file of an accepted kind leaves the whole output empty,
  // including the commons header.
  newRun();
  file("F", 10, 2)->usage[8] = 0;
  EXPECT_TRUE(fcb(4).empty());
}

// Each of the other three files breaks one condition for the external key: IDLE is not used, SEQ
// is not relative, and QYWPRINT is the print file. REL meets them all and gets its key on each
// target.
TEST_F(NativeBlocks, RelativeKeysOfDynamicFiles) {
  for (int target : {4, 3, 11}) {
    SCOPED_TRACE(target);
    newRun();
    file("REL", 12, 1);
    file("IDLE", 12, 1)->usage[8] = 0;
    file("SEQ", 12, 2);
    file("QYWPRINT", 12, 1);
    Lines out = fcb(target);
    // The usage is COMP-5 on each of these targets, although fcb sets the general binary word to
    // COMP on 3 and 4 and to COMP-4 on 11. An external item must have the same description in each
    // program that declares it.
    EXPECT_TRUE(has(out, atColumn(8, "01  QYWFILEX-REL-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL.")));
    for (const char* absent : {"QYWFILEX-IDLE-REL-KEY-EXT", "QYWFILEX-SEQ-REL-KEY-EXT", "QYWFILEX-QYWPRINT-REL"})
      EXPECT_FALSE(has(out, absent)) << absent;
  }
}

// ---- the level-02 block ----

TEST_F(NativeBlocks, Level02Fields) {
  // An indexed file of kind 3 on target 4 does its I/O in COBOL, hence the blank I/O code and the
  // access method "K" below. The name, system name and record size differ from each other, so a
  // mixed-up field would show.
  Tvl_File* f = file("CF", 3, 0, 6);
  f->systemName = "CUSTFILE";
  f->maxRecordSize = 33;
  f->usage[7] = 1;
  Lines out = fcb(4);
  EXPECT_EQ(out[0], atColumn(8, "01  QYWFILE-COMMONS SYNC."));
  EXPECT_EQ(out[1], "");
  EXPECT_EQ(out[2], atColumn(10, "02  QYWFILE-CF-CONTROL."));
  EXPECT_EQ(out[3], atColumn(12, "03  QYWFILE-CF-COMMON."));
  EXPECT_EQ(out[4], data(14, "05  QYWFCB-ID", "PIC X(8)"));
  EXPECT_EQ(out[5], atColumn(40, "VALUE \"UQKFHFCB\"."));
  // In this layout the name field takes the file's own name, while the system name goes to a
  // separate field checked further down. The level-01 layout puts the system name here instead.
  EXPECT_EQ(value(out, "-NAME "), "\"CF\".");
  EXPECT_EQ(value(out, "-PROGRAM "), "\"APP1\".");
  EXPECT_EQ(value(out, "-ACC-METH"), "\"K\".");
  EXPECT_TRUE(has(out, atColumn(18, "88  QYWFILE-CF-KSDS")));
  EXPECT_EQ(value(out, "-RECFM"), "\"V\".");
  EXPECT_EQ(value(out, "-IOAPI"), "\" \".");
  EXPECT_EQ(value(out, "-CF-LRECL"), "33.");
  EXPECT_TRUE(has(out, atColumn(50, "\"I\" \"IO\" \"O\" \"EX\".")));
  EXPECT_TRUE(has(out, data(14, "05  QYWSTA-CF-RC", "PIC S9(2).")));
  EXPECT_TRUE(has(out, data(16, "88  QYWSTA-CF-NRF", "VALUE 04, 06.")));
  EXPECT_TRUE(has(out, atColumn(36, "\"CUSTFILE\".")));
  EXPECT_EQ(out.back(), atColumn(40, "VALUE \"N\"."));
  // The whole level-02 block, and its attributes in every variant.
  EXPECT_EQ(blockBytes(out, "-COMMON.", ""), 484u);
  EXPECT_EQ(blockBytes(out, "-ATTRIBUTES.", "-OPEN-STATUS"), 16u);
  // These names belong to other variants: validation, request and relative key fields appear in
  // the level-01 block, and the location indicator and full-word length in blocks of monitor files
  // and queues.
  for (const char* absent : {"-VALIDATE", "-REQUEST", "-REL-KEY", "-QYWLOC-IND", "-LRECL-FW"})
    EXPECT_FALSE(has(out, absent)) << absent;
}

TEST_F(NativeBlocks, AttributesOfMonitorFilesAndQueues) {
  // The I/O code is "E" for queues, monitor files and temporary storage, and "A" for files handled
  // through the services. The position of the record length among the attributes varies with the
  // kind and the target, so each case lists its pieces in the order they must appear.
  struct Case {
    const char* what;
    uint8_t kind, org;
    int target;
    const char* ioCode;
    std::vector<const char*> inOrder;  // these pieces, in this order
  } cases[] = {
      {"transient queue on 8", 1, 2, 8, "E", {"-QYWLOC-IND", "-LRECL-FW", "-LRECL-REDEF", "15  QYWFILE-F-LRECL"}},
      {"transient queue on 5", 1, 2, 5, "E", {"-QYWLOC-IND", "10  QYWFILE-F-LRECL", "10  FILLER"}},
      {"monitor file on 3", 3, 0, 3, "E", {"15  FILLER", "-KEYL", "-QYWLOC-IND", "-LRECL-FW"}},
      {"monitor file on 5", 3, 0, 5, "E", {"15  FILLER", "-KEYL", "-QYWLOC-IND", "10  QYWFILE-F-LRECL"}},
      {"keyed through services", 17, 0, 4, "A", {"-KEYL", "10  FILLER", "10  QYWFILE-F-LRECL"}},
      {"sequential through services", 13, 2, 4, "A", {"-KEYL", "10  FILLER"}},
      {"temporary storage on 3", 16, 2, 3, "E", {"-KEYL", "10  FILLER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // Indexed cases need a key or the writer stops the run, so they get one of 8 bytes; the serial
    // cases get none.
    Tvl_File* f = file("F", c.kind, c.org, c.org == 0 ? 8 : 0);
    f->usage[6] = 1;
    Lines out = fcb(c.target);
    EXPECT_EQ(value(out, "-IOAPI"), std::string("\"") + c.ioCode + "\".");
    // Each search begins at the line where the previous piece was found, not after it, so order is
    // enforced while two pieces may still match on one line.
    size_t last = 0;
    for (const char* piece : c.inOrder) {
      size_t at = indexOf(Lines(out.begin() + static_cast<long>(last), out.end()), piece) + last;
      EXPECT_LT(at, out.size()) << piece;
      last = at;
    }
    // 16 bytes; the redefinition of the full-word length adds its 4 again.
    EXPECT_EQ(blockBytes(out, "-ATTRIBUTES.", "-OPEN-STATUS"), has(out, "-LRECL-REDEF") ? 20u : 16u);
    if (has(out, "-QYWLOC-IND")) { EXPECT_EQ(value(out, "-QYWLOC-IND"), "\"Y\"."); }
  }
}

// The scan key and its filler share an area of 256 bytes. A key of 10 bytes leaves 246, a 4-byte
// binary key leaves 252, and a relative file without a scan key leaves all 256. A key of 256 bytes
// or more leaves nothing, and the filler must then be left out.
TEST_F(NativeBlocks, ScanKeyArea) {
  struct Case {
    const char* what;
    uint8_t org;
    uint16_t keyBytes;
    uint8_t keyType;
    std::string scanKey, filler;  // filler "": none after the scan key
  } cases[] = {
      {"ten-byte character key", 0, 10, kCha, "PIC X(10).", "PIC X(246)."},
      {"binary key", 0, 4, kBin, "PIC S9(9) COMP.", "PIC X(252)."},
      {"256-byte key", 0, 256, kCha, "PIC X(256).", ""},
      {"key past the area", 0, 300, kCha, "PIC X(300).", ""},
      {"relative file", 1, 0, kCha, "", "PIC X(256)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    file("F", 12, c.org, c.keyBytes, c.keyType);
    Lines out = fcb(4);
    size_t soft = indexOf(out, "-SOFT-OPEN");
    ASSERT_LT(soft + 3, out.size());
    // The scan key is expected three lines below the line that holds the soft open name. If a scan
    // key is found there, the index moves on by one, so the next check looks at the filler in
    // either case.
    size_t at = soft + 3;
    if (!c.scanKey.empty()) { EXPECT_EQ(out[at++], data(14, "05  QYWFILE-F-SCAN-KEY", c.scanKey)); }
    // Without a filler for the area, the next field is the 20-byte one that follows it in the
    // block.
    if (c.filler.empty()) EXPECT_EQ(out[at], data(14, "05  FILLER", "PIC X(20)"));
    else EXPECT_EQ(out[at], data(14, "05  FILLER", c.filler));
    // These two would come from computing the filler without a limit: 256 - 256 gives 0 and 256 -
    // 300 gives -44, neither of which is a valid picture.
    EXPECT_FALSE(has(out, "PIC X(0)"));
    EXPECT_FALSE(has(out, "PIC X(-"));
  }
}

// Two choices are made from the same list of keys. The offset and length of the block come from
// the first key whose record is a process object, here 4 and 6, while the scan key keeps the first
// key's 10 bytes and so a filler of 246.
TEST_F(NativeBlocks, KeyOfTheBlockPrefersAProcessObject) {
  Tvl_File* f = file("F", 12, 0);
  addKey(f, 2, 10, 0);  // from a record that is no process object
  addKey(f, 4, 6, 1);
  auto* second = seqFirst<FileKey*>(f->keys)->nextNode()->element;
  second->record->isProcessObject = 1;
  Lines out = fcb(4);
  EXPECT_EQ(value(out, "-KEY-OFFSET"), "4.");
  EXPECT_EQ(value(out, "-KEYL"), "6.");
  EXPECT_TRUE(has(out, data(14, "05  QYWFILE-F-SCAN-KEY", "PIC X(10).")));  // still the first key's
  EXPECT_TRUE(has(out, data(14, "05  FILLER", "PIC X(246).")));
  // Without any key from a process object, the first key.
  second->record->isProcessObject = 0;
  // The same files are written again with just the flag changed, so the fall back to offset 2 and
  // length 10 is due to that flag.
  out = fcb(4);
  EXPECT_EQ(value(out, "-KEY-OFFSET"), "2.");
  EXPECT_EQ(value(out, "-KEYL"), "10.");
}

// ---- the level-01 block ----

TEST_F(NativeBlocks, Level01Block) {
  // Target 11 takes a different layout: each file has its own level-01 entry, with no commons
  // header above it and the system name in the name field.
  Tvl_File* f = file("F", 3, 0, 8);
  f->systemName = "CUSTLIB";
  f->maxRecordSize = 40;
  Lines out = fcb(11);
  EXPECT_FALSE(has(out, "QYWFILE-COMMONS"));
  EXPECT_EQ(out[0], "");
  EXPECT_EQ(out[1], atColumn(10, "01  QYWFILE-F-CONTROL."));
  EXPECT_EQ(value(out, "-NAME "), "\"CUSTLIB\".");
  EXPECT_TRUE(has(out, data(14, "05  QYWFILE-F-PROGRAM", "PIC X(10)")));
  EXPECT_TRUE(has(out, atColumn(40, "PIC S9(9) COMP-4")));
  EXPECT_TRUE(has(out, data(18, "15  QYWFILE-F-KEYL", "PIC S9(9) COMP-4")));
  EXPECT_TRUE(has(out, data(14, "05  QYWFILE-F-REL-KEY", "PIC 9(9) COMP-4.")));
  EXPECT_TRUE(has(out, data(14, "05  QYWFILE-F-RC", "PIC 9(2).")));
  EXPECT_TRUE(has(out, atColumn(50, "05 THRU 99.")));
  // A single blank after 88 in the validation and request conditions.
  EXPECT_TRUE(has(out, data(16, "88 QYWFILE-F-VALID", "VALUE \"Y\".")));
  EXPECT_TRUE(has(out, data(16, "88 QYWFILE-F-NOT-VALID", "VALUE \"N\".")));
  const char* requests[] = {"CLOSE", "DELETE", "ENDBR", "OPENI", "OPENIO", "OPENO", "OPENX", "READ",
                            "READNEXT", "READPREV", "READU", "START", "REWRITE", "UNLOCK", "WRITE"};
  // Each request is a condition name on one line with its value on the next, and they must follow
  // one another without gaps. `at` therefore stays on the last line already checked and moves by
  // two; the trailing blank in the search text selects the field itself.
  size_t at = indexOf(out, "-REQUEST ");
  for (const char* r : requests) {
    ASSERT_LT(at + 2, out.size());
    EXPECT_EQ(out[at + 1], atColumn(16, std::string("88 QYWFILE-F-REQ-") + r));
    EXPECT_EQ(out[at + 2], atColumn(40, std::string("VALUE \"") + r + "\"."));
    at += 2;
  }
  // The scan key ends this layout at its own 8 bytes. No filler extends it to 256, which is why
  // that picture is among the absent pieces.
  EXPECT_EQ(out.back(), data(14, "05  QYWFILE-F-SCAN-KEY", "PIC X(8)."));
  for (const char* absent : {"-OPEN-ID", "-FIB-PTR", "-SOFT-OPEN", "PIC X(256)", "PIC X(20)"})
    EXPECT_FALSE(has(out, absent)) << absent;
  EXPECT_EQ(blockBytes(out, "-ATTRIBUTES.", "-REL-KEY"), 16u);
}

// ---- bad input ----

TEST_F(NativeBlocks, EmptySystemNameGivesSpaces) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  for (int target : {4, 11}) {
    SCOPED_TRACE(target);
    newRun();
    file("F", 10, 2)->systemName = "";
    // COBOL writes a quote inside a literal as two quotes, so A"B has to appear as "A""B"; left
    // single, it would end the literal early.
    file("Q", 10, 2)->systemName = "A\"B";
    Lines out = fcb(target);
    EXPECT_FALSE(has(out, "\"\"."));
    EXPECT_TRUE(has(out, atColumn(36, "SPACE.")));
    EXPECT_TRUE(has(out, atColumn(36, "\"A\"\"B\".")));
    // Dialect 4 is passed to cobc for both layouts; what varies between the rounds is the text the
    // writer produced for its target.
    testkit::CobcResult r = testkit::cobcCheck(program(out), 4, dir_, "P");
    EXPECT_TRUE(r.passed) << r.output << r.source;
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
}

TEST_F(NativeBlocks, MonitorFileWithoutKeyEndsTheRunHere) {
  // Organisation 0 without a key length makes an indexed file that has no key at all.
  file("NOKEY", 3, 0);
  file("LATER", 10, 2);
  Lines out;
  // The error is thrown out of the writer, so no lines come back. Its return code and message are
  // left behind for the checks below, and the last one makes sure that the message of the file
  // section is not the one issued.
  EXPECT_THROW(out = fcb(3), CndSevereError);
  EXPECT_EQ(Condition::returnCode, 12);
  const std::string text = messages();
  EXPECT_NE(text.find("YRBRCNCB"), std::string::npos) << text;
  EXPECT_NE(text.find("Could not find key for indexed file: NOKEY"), std::string::npos) << text;
  EXPECT_EQ(text.find("Cannot file primary key"), std::string::npos) << text;
}

// The driver calls the file section first: for a file with COBOL I/O its
// writer meets the missing key before the control block writer does.
TEST_F(NativeBlocks, CobolFileWithoutKeyEndsTheRunInTheFileSection) {
  file("NOKEY", 3, 0)->maxRecordSize = 10;
  control_.targSys = 4;
  Task_GenAppl task("APP1");
  // The task and the task set share one application, and the common analysis has to run on it
  // before genProgram.
  task.appl = taskSet.appl = new Tvl_Appl(AString("APP1"));
  task.appl->setGenName(AString("APP1"));
  taskSet.doCommonAnalysis();
  GenSink sink;
  EXPECT_THROW(task.genProgram(), CndSevereError);
  const std::string text = messages();
  EXPECT_NE(text.find("Cannot file primary key for file : NOKEY"), std::string::npos) << text;
  EXPECT_EQ(text.find("Could not find key"), std::string::npos) << text;
  // The sink keeps what was written before the error. No commons header in it means that the run
  // ended before the control blocks were reached.
  EXPECT_FALSE(has(sink.lines(), "QYWFILE-COMMONS"));
}

TEST_F(NativeBlocks, BlocksCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  // Both special words are switched on in fcb, so the segment values are compiled along with the
  // blocks on those targets that have them. The files cover serial, relative, character-keyed and
  // binary-keyed cases as well as a queue and a kind 3 file.
  for (int target : {4, 3, 5, 8, 11}) {
    SCOPED_TRACE(target);
    newRun();
    file("SER", 10, 2)->maxRecordSize = 80;
    file("REL", 12, 1)->maxRecordSize = 44;
    file("RELATIVE", 12, 1);  // the longest file name
    file("KEY", 17, 0, 10);
    file("BIN", 12, 0, 4, kBin);
    file("TDQ", 1, 2);
    file("MON", 3, 0, 8)->usage[6] = 1;
    Lines out = fcb(target, true, true);
    testkit::CobcResult r = testkit::cobcCheck(program(out), 4, dir_, "P");
    EXPECT_TRUE(r.passed) << r.output << r.source;
    // A mere warning also fails the test, since cobc can pass a program and still complain about
    // it.
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
}

// ---- record groups ----

TEST_F(NativeBlocks, RecordGroupOfSequentialFileThroughServices) {
  Tvl_File* f = file("TMP", 13, 2);
  fileRecord("TREC", f, 80);
  // Raising the size from 80 to 100 after the record is made leaves it 20 bytes short of the
  // longest, which is the filler expected near the end of the group.
  f->maxRecordSize = 100;
  Lines out = definitions(4);
  ASSERT_GE(out.size(), 10u);
  EXPECT_EQ(out[0], atColumn(8, "01  QYWRCD-TREC-GP."));
  EXPECT_EQ(out[1], data(12, "02  QYWRCD-ID", "PIC X(8)"));
  EXPECT_EQ(out[2], atColumn(40, "VALUE \"UQKASGNR\"."));
  EXPECT_EQ(out[3], data(12, "02  QYWRCD-TREC-LL", "PIC S9(8) COMP"));
  // The length is 106 here and 102 for the keyed file below, both from a longest record of 100.
  // The difference of 4 is the binary PIC 9(9) field in front of the record, which the keyed file
  // does not have.
  EXPECT_EQ(out[4], atColumn(40, "VALUE 106."));
  EXPECT_EQ(out[5], data(12, "02  FILLER", "PIC X(18)"));
  EXPECT_EQ(out[6], atColumn(40, "VALUE \"TREC\"."));
  EXPECT_EQ(out[7], data(12, "02  FILLER", "PIC 9(9) COMP."));
  EXPECT_EQ(out[8], atColumn(12, "02  TREC."));
  EXPECT_EQ(out[9], data(14, "05  TREC-DATA", "PIC X(80)."));
  EXPECT_EQ(Lines(out.end() - 2, out.end()),
            (Lines{data(12, "02  FILLER", "PIC X(20)."), data(12, "02  FILLER", "PIC X(4) VALUE \"*END\".")}));
  // The same record in a keyed file through the services.
  newRun();
  Tvl_File* k = file("KEY", 17, 2);
  fileRecord("TREC", k, 80);
  k->maxRecordSize = 100;
  out = definitions(4);
  // The length still follows the longest record, 100 + 2, although the group of this kind has no
  // filler bringing the 80 bytes up to it.
  EXPECT_EQ(value(out, "-LL"), "102.");
  EXPECT_FALSE(has(out, "PIC 9(9) COMP."));
  EXPECT_FALSE(has(out, "PIC X(20)."));
  EXPECT_EQ(out.back(), data(12, "02  FILLER", "PIC X(4) VALUE \"*END\"."));
}

// A record gets a group if it is a process object or is named among the additional records, and if
// its type is neither 3 nor 6. ADDL passes by name alone, NEITHER meets neither condition, and WSR
// and SQLR fail by type although they are process objects.
TEST_F(NativeBlocks, RecordGroupSelection) {
  Tvl_File* f = file("F", 13, 2);
  f->maxRecordSize = 50;
  fileRecord("USED", f, 10);
  fileRecord("ADDL", f, 10, false);
  fileRecord("NEITHER", f, 10, false);
  fileRecord("WSR", f, 10, true, 3);
  fileRecord("SQLR", f, 10, true, 6);
  fileRecord("RELR", f, 10, true, 1);
  fileRecord("IDXR", f, 10, true, 0);
  Lines out = definitions(4, {"ADDL"});
  for (const char* name : {"QYWRCD-USED-GP", "QYWRCD-ADDL-GP", "QYWRCD-RELR-GP", "QYWRCD-IDXR-GP"})
    EXPECT_TRUE(has(out, name)) << name;
  for (const char* name : {"QYWRCD-NEITHER-GP", "QYWRCD-WSR-GP", "QYWRCD-SQLR-GP"}) EXPECT_FALSE(has(out, name)) << name;
  // Only the process object fills up to the longest record.
  Lines addl = slice(out, "QYWRCD-ADDL-GP", "QYWRCD-IDXR-GP");
  // A filler here would be 50 - 10 = 40 bytes. The slice stops at the next group, so the filler of
  // a process object cannot be taken for one of ADDL.
  EXPECT_FALSE(has(addl, "PIC X(40)."));
  EXPECT_TRUE(has(slice(out, "QYWRCD-USED-GP"), "PIC X(40)."));
}

// A called program's record parameter lives at its caller's storage, declared in
// the LINKAGE SECTION; the file's other records keep their groups here. A
// program that is not of a called type has no parameters to leave out.
TEST_F(NativeBlocks, RecordParameterOfACalledProgramGetsNoGroupHere) {
  for (uint8_t type : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
    SCOPED_TRACE(int(type));
    newRun();
    Tvl_File* f = file("F", 13, 2);
    Tvl_Record* parameter = fileRecord("PARM", f, 10);
    fileRecord("OTHER", f, 10);
    Lines out = definitions(4, {}, type, {parameter});
    // Types 2 and 3 are the called ones. With types 0 and 1 the same parameter list has no effect
    // and the record keeps its group.
    const bool called = type == 2 || type == 3;
    EXPECT_EQ(has(out, "QYWRCD-PARM-GP"), !called);
    EXPECT_TRUE(has(out, "QYWRCD-OTHER-GP"));
  }
}

TEST_F(NativeBlocks, FileKindsWalked) {
  struct Case {
    uint8_t kind;
    int target;
    bool walked;
  } cases[] = {{0, 4, true},  {8, 3, false}, {9, 3, false}, {11, 4, false}, {10, 4, true},
               {3, 3, true},  {12, 4, true}, {14, 3, true}, {17, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    newRun();
    Tvl_File* f = file("F", c.kind, 2);
    // The control block writer skips a file whose use flag is off, but record groups depend on the
    // kind and target alone, so turning the flag off must not alter the result.
    f->usage[8] = 0;  // neither the use flag nor the print file matter here
    fileRecord("R", f, 10);
    EXPECT_EQ(has(definitions(c.target), "QYWRCD-R-GP"), c.walked);
  }
}

TEST_F(NativeBlocks, RecordWithItsOccurrenceCountEndsAfterItsRedefinitions) {
  Tvl_File* f = file("F", 13, 2);
  f->maxRecordSize = 90;
  // The record takes 4 + 5 * 10 = 54 bytes, which leaves 36 to the longest size of 90. That filler
  // and the end marker must both be missing, because a table whose count lies in its own record
  // can vary in length and nothing may be placed behind it.
  Tvl_Record* r = record("R", {field("R-COUNT", 3, kBin, 4), field("R-LINE", 3, kCha, 10, 5)});
  r->fileName = "F";
  r->recordType = 2;
  r->isProcessObject = 1;
  r->numOccursItem = r->findItem("R-COUNT");
  Tvl_Record* red = record("RED", {field("RED-ALL", 3, kCha, 54)});
  // The redefinition has the same 54 bytes and is tied to the record by this pointer, not by a
  // file name. It has to be the last thing written.
  red->redefinedRecord = r;
  Lines out = definitions(4);
  EXPECT_FALSE(has(out, "*END"));
  EXPECT_FALSE(has(out, "PIC X(36)."));
  ASSERT_FALSE(out.empty());
  EXPECT_NE(out.back().find("RED-ALL"), std::string::npos) << out.back();
}

TEST_F(NativeBlocks, TemporaryStorageBuffer) {
  Tvl_File* a = file("TSA", 16, 2);
  fileRecord("SHORT", a, 120);
  Tvl_File* b = file("TSB", 15, 2);
  fileRecord("LONG", b, 300);
  // Making this record also raises the file's longest size to 500. The buffer is still expected to
  // have 300 bytes, so its size must come from the process records and not from that field of the
  // file.
  fileRecord("EXTRA", b, 500, false);  // additional only: not counted
  Tvl_File* c = file("SER", 10, 2);
  fileRecord("SERR", c, 20);
  Lines out = definitions(3, {"EXTRA"});
  size_t buffer = indexOf(out, "01  QYWTSQ-BUFFER.");
  ASSERT_LT(buffer, out.size());
  // There is one buffer for the whole program, placed after the record groups, even after that of
  // a file which is not temporary storage.
  EXPECT_GT(buffer, indexOf(out, "QYWRCD-SERR-GP"));
  EXPECT_EQ(Lines(out.begin() + static_cast<long>(buffer), out.end()),
            // Names that reach the column stop put their clause on the next line.
            (Lines{atColumn(8, "01  QYWTSQ-BUFFER."), atColumn(12, "02  QYWTSQ-QYWDELBYTE           "),
                   atColumn(40, "PIC X(1)."), atColumn(14, "88  QYWTSQ-QYWDELBYTE-ACTIVE  "),
                   atColumn(40, "VALUE X\"00\"."), atColumn(14, "88  QYWTSQ-QYWDELBYTE-DELETED "),
                   atColumn(40, "VALUE X\"01\"."), atColumn(12, "02  QYWTSQ-RECORD."),
                   data(14, "03  FILLER", "PIC X(300)"), atColumn(40, "VALUE SPACE.")}));
  // No temporary-storage file, no buffer.
  newRun();
  // The 20-byte serial record gets a group but is no reason for a buffer.
  fileRecord("SERR", file("SER", 10, 2), 20);
  EXPECT_FALSE(has(definitions(3), "QYWTSQ-BUFFER"));
}

TEST_F(NativeBlocks, RecordGroupsCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  Tvl_File* f = file("F", 13, 2);
  f->maxRecordSize = 60;
  Tvl_Record* r = fileRecord("R", f, 30);
  r->usedInSetEmpty = 1;
  // A redefinition shorter than its record, 10 bytes against 30, is compiled together with the
  // fillers, the buffer and the comment lines of level 3, so that a misplaced entry among them is
  // rejected.
  Tvl_Record* red = record("RED", {field("RED-A", 3, kCha, 10)});
  red->redefinedRecord = r;
  red->usedInSetEmpty = 1;
  fileRecord("TS", file("T", 16, 2), 40);
  taskSet.commentLvl = 3;
  testkit::CobcResult result = testkit::cobcCheck(program(definitions(3)), 4, dir_, "P");
  EXPECT_TRUE(result.passed) << result.output << result.source;
  EXPECT_EQ(result.output.find("warning"), std::string::npos) << result.output;
}

}  // namespace
