// The transaction monitor's commands, file routines, queue sections and
// queue routines.
#include <algorithm>

#include "fileiofixture.h"
#include "fixtures.h"
#include "goldens.h"
#include "tova.h"

using namespace datadivtest;

namespace {

// kAux and kMain are both temporary-storage queues. They share their open and close sections, but
// a write names AUXILIARY for the first and MAIN for the second.
constexpr uint8_t kTd = 1, kFile = 3, kSpool = 14, kAux = 15, kMain = 16;
// These values serve both as the organisation of a file and as the type of a record. The two may
// differ, as in the browse test that puts a serial record into files of each organisation.
constexpr uint8_t kIdx = 0, kRel = 1, kSer = 2;

// Tests call model to get a fresh run, set flags on rec_ or file_, and then have command, check or
// routine write lines for that record. The flags must be set after model, because it replaces both
// pointers, and before the writer runs, because they steer its output.
class Monitor : public FileIo {
 protected:
  void SetUp() override {
    // The base class has to set up its run before a target can be chosen for it. Target 3 is the
    // default for tests that do not name one.
    FileIo::SetUp();
    target(3);
  }
  // A fresh run on `system` with record REC in file F.
  Tvl_Record* model(int system, uint8_t kind, uint8_t org, uint8_t type) {
    // The order matters: a new run first, then its target, then the file and last the record that
    // belongs to that file.
    newRun();
    target(system);
    file_ = ioFile("F", kind, org);
    rec_ = ioRecord("REC", file_, type);
    return rec_;
  }
  // The writers are passed as closures, so several of them can write into one listing, such as a
  // command followed by its response test.
  Lines run(const std::function<void()>& writer) { return texts(lines(writer)); }
  Lines command(TovaCommand c, bool increment = false) {
    // The record comes from rec_, so model must have been called before; the same holds for check
    // and routine.
    return run([&] { genTovaCommand(*rec_, c, increment); });
  }
  Lines check(uint8_t flags, const char* label = "L") {
    return run([&] { genTovaResponseCheck(*rec_, flags, AString(label)); });
  }
  // The routine of option `option` on REC, through its family's entry.
  Lines routine(uint8_t option) {
    // The process name P shows up in the expected labels, such as QYWIOPR-P-END and QYWSCNB-P-L2.
    Tvl_Process* p = process("P", option, rec_);
    return run([&] {
      // The file decides between the two families: monitor files on one side; transient data,
      // temporary-storage and spool files on the other.
      if (file_->isTypeTOVAIO()) genTovaFileOption(*rec_, *p);
      else genTovaQueueOption(*rec_, *p);
    });
  }
  // A conversion table on a remote link: the record is converted.
  void remote() {
    // The link made below keeps the address of this node. A deque does not move its elements when
    // it grows at the end, so links from earlier calls stay valid; with a vector they could
    // dangle.
    auto& node = linkNodes_.emplace_back();
    node = YrbFileLinkNode{"CNV1", "F", 4, 0, nullptr};
    rec_->fileLink = new FileLink(&node);
  }
  static size_t count(const Lines& out, const std::string& line) {
    // Whole lines are compared, so the indentation is part of what is counted.
    return static_cast<size_t>(std::count(out.begin(), out.end(), line));
  }
  static bool hasPiece(const Lines& out, const std::string& piece) { return hasText(out, piece); }
  // Null until model is called for the first time.
  Tvl_File* file_ = nullptr;
  Tvl_Record* rec_ = nullptr;
  std::deque<YrbFileLinkNode> linkNodes_;
};

// The ELSE branch of a response test, with the target's runtime services program.
Lines responseTail() {
  // The tail starts at the ELSE and stops before the error test, because that test is left out
  // when the label is empty. The program name is read from taskSet at the time of the call, so the
  // target must be set by then. Tests whose response test is indented further spell the lines out
  // themselves.
  return {at(11, "ELSE"),
          at(13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"),
          at(13, "CALL \"" + taskSet.uqkSVC.str() + "\" USING QYWRTS-CONTROL-BLOCK"),
          at(35, "QYWRTS-REQUEST-BLOCK"),
          at(35, "QYWFILE-F-CONTROL"),
          at(13, "IF QYWRTS-TERMINATE"),
          at(13, "AND QYWCTL-NOT-IN-QYWTERMINATE"),
          at(15, "GO TO QYWTERMINATE"),
          at(13, "END-IF")};
}

Lines concat(std::initializer_list<Lines> parts) {
  // Flattens the parts in order, so that an expected listing can mix literal lines with shared
  // blocks such as responseTail.
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// ---- commands and response tests ----

TEST_F(Monitor, ReadOfAnIndexedRecordAndItsResponseTest) {
  model(3, kFile, kIdx, kIdx);
  // Both writers run in one closure, which pins that the response test follows END-EXEC directly.
  const Lines out = run([&] {
    genTovaCommand(*rec_, TovaCommand::Read, false);
    genTovaResponseCheck(*rec_, tova::kReadFlags, AString("QYWIOPR-P-END"));
  });
  // LENGTH, KEYLENGTH and RIDFLD name the QYWFILEX fields themselves, as this target has no work
  // fields. An error status leaves to the label given to the response test.
  EXPECT_EQ(out, concat({{at(11, "SET QYWFILEX-F-REQ-READ TO TRUE"), at(11, "EXEC TOVA READ"), at(13, "INTO(REC)"),
                          at(13, "LENGTH(QYWFILEX-F-LL)"), at(13, "KEYLENGTH(QYWFILEX-F-KEYL)"),
                          at(13, "RIDFLD(QYWFILEX-F-KEY-VALUE)"), at(13, "EQUAL"),
                          at(13, "DATASET(QYWFILEX-F-QYWDEST)"), at(13, "RESP(QYWFILEX-F-TOVA-RC1)"),
                          at(13, "RESP2(QYWFILEX-F-TOVA-RC2)"), at(11, "END-EXEC"),
                          at(11, "IF ZUVRESP = KZBRESP(NORMAL)"), at(13, "MOVE ZEROES TO QYWRT8"),
                          at(13, "MOVE ZEROES TO QYWSTA-F-RC")},
                         responseTail(),
                         {at(13, "IF QYWSTA-F-ERR"), at(15, "GO TO QYWIOPR-P-END"), at(13, "END-IF"),
                          at(11, "END-IF")}}));
}

TEST_F(Monitor, ArgumentMovesOnlyOnTheWorkFieldTarget) {
  // The lists before and after are joined into one ordered check, so the moves into the work
  // fields must precede the command and the moves back must follow it. A field the command does
  // not use must not be moved: a relative READ has no key length to move, an indexed one no
  // relative key.
  struct Case {
    const char* what;
    int target;
    uint8_t type;
    TovaCommand command;
    Lines before, after;  // the moves into the work fields and back
    Lines absent;
  } cases[] = {
      {"relative READ on QL5TOVA", 5, kRel, TovaCommand::Read,
       {at(13, "MOVE QYWFILEX-F-LL TO QYWQL5-LL"), at(13, "MOVE QYWFILEX-F-REL-KEY TO QYWQL5-REL-KEY"),
        at(11, "SET QYWFILEX-F-REQ-READ TO TRUE"), at(13, "LENGTH(QYWQL5-LL)"), at(13, "RIDFLD(QYWQL5-REL-KEY)"),
        at(13, "RRN")},
       {at(11, "END-EXEC"), at(13, "MOVE QYWQL5-LL TO QYWFILEX-F-LL"),
        at(13, "MOVE QYWQL5-REL-KEY TO QYWFILEX-F-REL-KEY")},
       {at(13, "MOVE QYWFILEX-F-KEYL TO QYWQL5-KEYL"), at(13, "MOVE QYWQL5-KEYL TO QYWFILEX-F-KEYL")}},
      {"indexed READ on QL5TOVA", 5, kIdx, TovaCommand::Read,
       {at(13, "MOVE QYWFILEX-F-LL TO QYWQL5-LL"), at(13, "MOVE QYWFILEX-F-KEYL TO QYWQL5-KEYL"),
        at(11, "EXEC TOVA READ"), at(13, "KEYLENGTH(QYWQL5-KEYL)")},
       {at(11, "END-EXEC"), at(13, "MOVE QYWQL5-LL TO QYWFILEX-F-LL"), at(13, "MOVE QYWQL5-KEYL TO QYWFILEX-F-KEYL")},
       {at(13, "MOVE QYWFILEX-F-REL-KEY TO QYWQL5-REL-KEY")}},
      {"temporary-storage read on QL5TOVA", 5, kRel, TovaCommand::ReadTsQueue,
       {at(13, "MOVE QYWFILEX-F-LL TO QYWQL5-LL"), at(13, "MOVE QYWFILEX-F-ITEM TO QYWQL5-ITEM"),
        at(13, "MOVE QYWFILEX-F-NUMITEMS TO QYWQL5-NUMITEMS"), at(13, "ITEM(QYWQL5-ITEM)"),
        at(13, "NUMITEMS(QYWQL5-NUMITEMS)")},
       {at(11, "END-IF"), at(13, "MOVE QYWQL5-LL TO QYWFILEX-F-LL"), at(13, "MOVE QYWQL5-ITEM TO QYWFILEX-F-ITEM"),
        at(13, "MOVE QYWQL5-NUMITEMS TO QYWFILEX-F-NUMITEMS")},
       {}},
      {"transient data write on QL5TOVA", 5, kSer, TovaCommand::WriteTdQueue,
       {at(13, "MOVE QYWWORK-TDQ-LENGTH TO QYWQL5-TDQ-LENGTH"), at(13, "LENGTH(QYWQL5-TDQ-LENGTH)")},
       {at(11, "END-EXEC"), at(13, "MOVE QYWQL5-TDQ-LENGTH TO QYWWORK-TDQ-LENGTH")},
       {}},
      {"DELETE without QYWLOC on QL5TOVA", 5, kIdx, TovaCommand::Delete,
       {at(11, "SET QYWFILEX-F-REQ-DELETE TO TRUE"), at(11, "EXEC TOVA DELETE")},
       {at(11, "END-EXEC")},
       {at(13, "MOVE QYWFILEX-F-KEYL TO QYWQL5-KEYL"), at(13, "KEYLENGTH(QYWFILEX-F-KEYL)")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file kind follows from the command: a transient data write needs kTd, a
    // temporary-storage read kAux, and the other rows a monitor file.
    const bool td = c.command == TovaCommand::WriteTdQueue;
    const bool ts = c.command == TovaCommand::ReadTsQueue;
    model(c.target, td ? kTd : ts ? kAux : kFile, c.type, c.type);
    const Lines out = command(c.command);
    EXPECT_TRUE(inOrder(out, concat({c.before, c.after}))) << testing::PrintToString(out);
    // Nothing may follow the last move back. For the DELETE row, which moves nothing, the last
    // line is END-EXEC itself. The temporary-storage read moves back only after the END-IF of its
    // delete byte test.
    EXPECT_EQ(out.back(), c.after.back());
    // The absent entries are complete lines here, so a move at another indentation would not be
    // noticed by this check.
    for (const auto& l : c.absent) EXPECT_FALSE(hasLine(out, l)) << l;
  }
  // Neither KROTOVA nor YULTOVA names a work field, whatever the command.
  for (int t : {3, 8})
    for (uint8_t kind : {kFile, kAux, kTd, kSpool})
      for (uint8_t type : {kIdx, kRel, kSer})
        for (int code = 0; code <= 21; ++code) {
          // The trace names the whole combination, since the loops run through 2 * 4 * 3 * 22 =
          // 528 commands.
          SCOPED_TRACE(testing::Message() << "target " << t << " kind " << int(kind) << " type " << int(type)
                                          << " command " << code);
          model(t, kind, type, type);
          // QYWLOC and the key increment are both switched on so that the optional lines are
          // written as well and get searched too.
          rec_->usedWithQYWLOC = 1;
          EXPECT_FALSE(hasPiece(command(static_cast<TovaCommand>(code), true), "QYWQL5-"));
        }
  // With 0 as second argument nothing is moved even on target 5. The call below passes 63 on
  // target 3 and also gets nothing, so the target is decisive whatever fields are asked for.
  model(5, kFile, kIdx, kIdx);
  EXPECT_TRUE(run([&] { genQl5ArgumentMoves(*rec_, 0, 1); }).empty());
  model(3, kFile, kIdx, kIdx);
  EXPECT_TRUE(run([&] { genQl5ArgumentMoves(*rec_, 63, 1); }).empty());
  model(5, kFile, kIdx, kIdx);
  // A last argument of 0 gives the move back, from the work field to the QYWFILEX field.
  EXPECT_EQ(run([&] { genQl5ArgumentMove(*rec_, "ITEM", 0); }), (Lines{at(13, "MOVE QYWQL5-ITEM TO QYWFILEX-F-ITEM")}));
}

// DATASET belongs to monitor files alone, SYSID(QYWFILEX-F-QYWLOC) needs QYWLOC on top of that,
// and the response fields are missing for transient data, whose commands carry no RESP.
TEST_F(Monitor, CommonOptionsByFileKind) {
  struct Case {
    const char* what;
    uint8_t kind;
    TovaCommand command;
    bool loc;
    bool dataset, sysid, resp;
  } cases[] = {
      {"file", kFile, TovaCommand::Read, false, true, false, true},
      {"file with QYWLOC", kFile, TovaCommand::Read, true, true, true, true},
      {"temporary-storage queue with QYWLOC", kMain, TovaCommand::ReadTsQueue, true, false, false, true},
      {"spool file", kSpool, TovaCommand::SpoolRead, true, false, false, true},
      {"transient data queue", kTd, TovaCommand::ReadTdQueue, true, false, false, false},
      {"transient data write", kTd, TovaCommand::WriteTdQueue, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model(3, c.kind, kIdx, kIdx);
    // Set after model, which has just made a new record.
    rec_->usedWithQYWLOC = c.loc;
    const Lines out = command(c.command);
    // Each option is compared with its column in both directions, so one that turns up for the
    // wrong kind fails too.
    EXPECT_EQ(hasLine(out, at(13, "DATASET(QYWFILEX-F-QYWDEST)")), c.dataset);
    EXPECT_EQ(hasLine(out, at(13, "SYSID(QYWFILEX-F-QYWLOC)")), c.sysid);
    EXPECT_EQ(hasLine(out, at(13, "RESP(QYWFILEX-F-TOVA-RC1)")), c.resp);
    EXPECT_EQ(hasLine(out, at(13, "RESP2(QYWFILEX-F-TOVA-RC2)")), c.resp);
    // Each command must close its EXEC block once and only once.
    EXPECT_EQ(count(out, at(11, "END-EXEC")), 1u);
  }
  // A transient data queue used with QYWLOC does get a SYSID, but from the plain QYWLOC field.
  // That is why its row above has sysid false although loc is true. The queue name also comes from
  // a QYWFILE field and not from QYWFILEX.
  model(3, kTd, kSer, kSer);
  rec_->usedWithQYWLOC = 1;
  EXPECT_EQ(command(TovaCommand::ReadTdQueue),
            (Lines{at(11, "EXEC TOVA READQ TD"), at(13, "QUEUE(QYWFILE-F-QYWDEST-FLD)"), at(13, "INTO(REC)"),
                   at(13, "SYSID(QYWLOC)"), at(13, "LENGTH(QYWWORK-TDQ-LENGTH)"), at(11, "END-EXEC")}));
}

TEST_F(Monitor, SpoolWriteByTarget) {
  // On YULTOVA the spool write is a runtime request without EXEC and END-EXEC. Its arguments stand
  // at 43, which is 32 columns right of the CALL and not the usual 22.
  model(8, kSpool, kSer, kSer);
  EXPECT_EQ(command(TovaCommand::SpoolWrite),
            (Lines{at(11, "MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM"),
                   at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(43, "QYWRTS-REQUEST-BLOCK"),
                   at(43, "QYWFILE-F-CONTROL"), at(43, "REC")}));
  for (int t : {3, 5}) {
    SCOPED_TRACE(t);
    model(t, kSpool, kSer, kSer);
    // The listing is the same for targets 3 and 5: FLENGTH names QYWFILEX-F-LL on QL5TOVA too,
    // without any argument moves.
    EXPECT_EQ(command(TovaCommand::SpoolWrite),
              (Lines{at(11, "SET QYWFILEX-F-REQ-WRITE TO TRUE"), at(11, "EXEC TOVA SPOOLWRITE"),
                     at(13, "TOKEN(QYWFILEX-F-TOKEN)"), at(13, "FLENGTH(QYWFILEX-F-LL)"), at(13, "FROM(REC)"),
                     at(13, "RESP(QYWFILEX-F-TOVA-RC1)"), at(13, "RESP2(QYWFILEX-F-TOVA-RC2)"),
                     at(11, "END-EXEC")}));
  }
  model(3, kSpool, kSer, kSer);
  // The EXEC of the spool read stands at 13, while its SET and its END-EXEC stand at 11. The exact
  // comparison keeps this layout.
  EXPECT_EQ(command(TovaCommand::SpoolRead),
            (Lines{at(11, "SET QYWFILEX-F-REQ-READ TO TRUE"), at(13, "EXEC TOVA SPOOLREAD"),
                   at(13, "TOKEN(QYWFILEX-F-TOKEN)"), at(13, "MAXFLENGTH(QYWFILEX-F-LRECL)"),
                   at(13, "TOFLENGTH(QYWFILEX-F-LL)"), at(13, "INTO(REC)"), at(13, "RESP(QYWFILEX-F-TOVA-RC1)"),
                   at(13, "RESP2(QYWFILEX-F-TOVA-RC2)"), at(11, "END-EXEC")}));
}

TEST_F(Monitor, KeyLinesByRecordType) {
  // A relative record is addressed by RRN in each of its rows. For a serial one it depends on the
  // command: RBA for ReadNext, StartEqual and Write, but RRN for Read, ReadPrev and StartGteq.
  struct Case {
    TovaCommand command;
    uint8_t type;
    const char* address;  // the line after RIDFLD; null: the key value
  } cases[] = {
      {TovaCommand::Read, kSer, "RRN"},         {TovaCommand::Read, kRel, "RRN"},
      {TovaCommand::ReadNext, kSer, "RBA"},     {TovaCommand::ReadNext, kRel, "RRN"},
      {TovaCommand::ReadPrev, kSer, "RRN"},     {TovaCommand::StartEqual, kSer, "RBA"},
      {TovaCommand::StartEqual, kRel, "RRN"},   {TovaCommand::StartGteq, kSer, "RRN"},
      {TovaCommand::Write, kSer, "RBA"},        {TovaCommand::Write, kRel, "RRN"},
      {TovaCommand::ReadUpdate, kIdx, nullptr}, {TovaCommand::ReadNext, kIdx, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.command) << " on type " << int(c.type));
    model(3, kFile, c.type, c.type);
    const Lines out = command(c.command);
    // Serial and relative records share the relative key field and differ only in the address word
    // behind it. They have no key length.
    if (c.address) {
      EXPECT_TRUE(inOrder(out, {at(13, "RIDFLD(QYWFILEX-F-REL-KEY)"), at(13, c.address)}));
      EXPECT_FALSE(hasPiece(out, "KEYLENGTH"));
    } else {
      // Indexed commands other than WRITE put the length before the key; the WRITE below has them
      // the other way round.
      EXPECT_TRUE(inOrder(out, {at(13, "KEYLENGTH(QYWFILEX-F-KEYL)"), at(13, "RIDFLD(QYWFILEX-F-KEY-VALUE)")}));
    }
  }
  // An indexed WRITE names the key value before its length.
  model(3, kFile, kIdx, kIdx);
  EXPECT_TRUE(inOrder(command(TovaCommand::Write),
                      {at(13, "FROM(REC)"), at(13, "RIDFLD(QYWFILEX-F-KEY-VALUE)"), at(13, "KEYLENGTH(QYWFILEX-F-KEYL)")}));
  // The browse request id stands on QL5TOVA only for a record used with QYWLOC.
  model(5, kFile, kIdx, kIdx);
  // The same record is used twice, first without and then with QYWLOC, so the flag alone accounts
  // for the difference.
  EXPECT_FALSE(hasPiece(command(TovaCommand::EndBrowse), "REQID"));
  rec_->usedWithQYWLOC = 1;
  EXPECT_TRUE(hasLine(command(TovaCommand::EndBrowse), at(13, "REQID(QYWFILEX-F-REQID)")));
}

TEST_F(Monitor, ResponseTestFlags) {
  // In these rows the lock line goes with the odd flag values 7 and 9, while 6 and 10 do not set
  // it. The invalid-request alternative also needs a monitor target: 9 brings it on target 8 but
  // not on target 4.
  struct Case {
    int target;
    uint8_t flags;
    const char* label;
    bool invalidRequest, lock, errorTest;
  } cases[] = {
      {3, 0, "L", false, false, true},  {3, 6, "L", false, false, true}, {5, 7, "L", true, true, true},
      {8, 9, "L", true, true, true},    {3, 10, "L", true, false, true}, {3, 0, "", false, false, false},
      {4, 9, "L", false, true, true},   // no monitor target: no invalid-request alternative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " flags " << int(c.flags));
    model(c.target, kFile, kIdx, kIdx);
    const Lines out = check(c.flags, c.label);
    // The IF line ends in OR only if the alternative follows. The next two lines must then be its
    // continuation, which accepts an invalid request only while the program is already
    // terminating.
    EXPECT_EQ(out[0], at(11, c.invalidRequest ? "IF ZUVRESP = KZBRESP(NORMAL) OR" : "IF ZUVRESP = KZBRESP(NORMAL)"));
    if (c.invalidRequest) {
      EXPECT_EQ(Lines(out.begin() + 1, out.begin() + 3),
                (Lines{at(13, "(ZUVRESP = KZBRESP(INVREQ) AND"), at(14, "QYWCTL-IN-QYWTERMINATE)")}));
    }
    EXPECT_EQ(hasLine(out, at(13, "SET QYWFILEX-F-LOCK-ON TO TRUE")), c.lock);
    // An empty label removes the error test, as there is nowhere to go. The termination test is
    // independent of the label.
    EXPECT_EQ(hasLine(out, at(13, "IF QYWSTA-F-ERR")), c.errorTest);
    EXPECT_TRUE(inOrder(out, responseTail()));  // the termination test stays
    EXPECT_EQ(out.back(), at(11, "END-IF"));
  }
  // A converted record is converted after a read; a transient data read takes
  // its length from the work queue field.
  model(3, kTd, kSer, kSer);
  remote();
  rec_->needsQYWCONV = 1;
  Lines out = check(tova::kTdReadFlags);
  // The conversion stands in the success branch, between clearing the status and the ELSE, so a
  // failed read leaves the record unconverted.
  EXPECT_TRUE(inOrder(out, {at(13, "MOVE ZEROES TO QYWSTA-F-RC"), at(13, "SET QYWRTS-CVT-REMOTE-TO-LOCAL TO TRUE"),
                            at(11, "ELSE")}));
  // The record still has its conversion flag here. Flags of 0 suffice to suppress the conversion,
  // since the response test then does not belong to a read.
  EXPECT_FALSE(hasPiece(check(0), "QYWRTS-CVT"));
}

TEST_F(Monitor, GuardsAndKeyIncrement) {
  model(3, kFile, kIdx, kIdx);
  // Command and response test are nested in the IF and so stand two columns further right than
  // elsewhere. LOCK-OFF is set behind the response test, so an error that goes to X1 leaves the
  // lock switch on.
  EXPECT_EQ(run([&] { genTovaUnlockIfLocked(*rec_, AString("X1")); }),
            concat({{at(11, "IF QYWFILEX-F-LOCK-ON"), at(13, "SET QYWFILEX-F-REQ-UNLOCK TO TRUE"),
                     at(13, "EXEC TOVA UNLOCK"), at(15, "DATASET(QYWFILEX-F-QYWDEST)"),
                     at(15, "RESP(QYWFILEX-F-TOVA-RC1)"), at(15, "RESP2(QYWFILEX-F-TOVA-RC2)"), at(13, "END-EXEC"),
                     at(13, "IF ZUVRESP = KZBRESP(NORMAL)"), at(15, "MOVE ZEROES TO QYWRT8"),
                     at(15, "MOVE ZEROES TO QYWSTA-F-RC"), at(13, "ELSE"),
                     at(15, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"),
                     at(15, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(37, "QYWRTS-REQUEST-BLOCK"),
                     at(37, "QYWFILE-F-CONTROL"), at(15, "IF QYWRTS-TERMINATE"),
                     at(15, "AND QYWCTL-NOT-IN-QYWTERMINATE"), at(17, "GO TO QYWTERMINATE"), at(15, "END-IF"),
                     at(15, "IF QYWSTA-F-ERR"), at(17, "GO TO X1"), at(15, "END-IF"), at(13, "END-IF"),
                     at(13, "SET QYWFILEX-F-LOCK-OFF TO TRUE"), at(11, "END-IF")}}));
  // Built like the unlock: ENDBR-OFF is set only behind the response test. REQID is named although
  // the record is not used with QYWLOC, because this is target 3.
  const Lines endBrowse = run([&] { genTovaEndBrowseIfActive(*rec_, AString("X1")); });
  EXPECT_TRUE(inOrder(endBrowse, {at(11, "IF QYWFILEX-F-ENDBR-ON"), at(13, "SET QYWFILEX-F-REQ-ENDBR TO TRUE"),
                                  at(13, "EXEC TOVA ENDBR"), at(15, "REQID(QYWFILEX-F-REQID)"),
                                  at(13, "IF ZUVRESP = KZBRESP(NORMAL) OR"), at(15, "SET QYWFILEX-F-LOCK-ON TO TRUE"),
                                  at(17, "GO TO X1"), at(13, "SET QYWFILEX-F-ENDBR-OFF TO TRUE"),
                                  at(11, "END-IF")}));

  // Set-scan adds the condition on SCAN-SW-ON: a key just supplied from outside must be found
  // itself and not be stepped over. A return code of 4 from the increment sets HI-KEY-ON, which
  // the forward scan tests later.
  rec_->usedInSetScan = 1;
  EXPECT_EQ(run([&] { genTovaIncrementScanKey(*rec_); }),
            (Lines{at(11, "IF NOT QYWFILEX-F-REQ-OPENI"), at(13, "AND NOT QYWFILEX-F-REQ-OPENIO"),
                   at(13, "AND NOT QYWFILE-F-SCAN-SW-ON"), at(13, "AND QYWFILEX-F-TOVA-RC1 NOT ="),
                   at(15, "KZBRESP(ENDFILE)"), at(13, "MOVE QYWRTS-INCREMENT-SCAN-KEY TO QYWRTS-SVCS-NUM"),
                   at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-REQUEST-BLOCK"),
                   at(35, "REFERENCE"), at(35, "QYWFILEX-F-KEY-VALUE"), at(35, "BY CONTENT LENGTH OF"),
                   at(35, "QYWFILEX-F-KEY-VALUE"), at(13, "IF QYWRTS-RC = 4"),
                   at(15, "SET QYWFILE-F-HI-KEY-ON TO TRUE"), at(13, "END-IF"), at(11, "END-IF")}));
  // On QL5TOVA the increment works on the field that RIDFLD will name, the work field; on KROTOVA
  // it is the QYWFILEX field.
  for (int t : {3, 5}) {
    model(t, kFile, kRel, kRel);
    const std::string key = t == 5 ? "QYWQL5-REL-KEY" : "QYWFILEX-F-REL-KEY";
    const Lines out = command(TovaCommand::StartGteq, true);
    EXPECT_TRUE(inOrder(out, {at(35, "BY REFERENCE"), at(35, key), at(35, "BY CONTENT LENGTH OF"), at(35, key),
                              at(11, "SET QYWFILEX-F-REQ-START TO TRUE"), at(13, "GTEQ")}));
    // This record is not used in a set-scan, so the switch is not tested. The last two checks show
    // that the increment needs both the StartGteq command and the argument true.
    EXPECT_FALSE(hasPiece(out, "SCAN-SW-ON"));
    EXPECT_FALSE(hasPiece(command(TovaCommand::StartGteq, false), "INCREMENT"));
    EXPECT_FALSE(hasPiece(command(TovaCommand::StartEqual, true), "INCREMENT"));
  }
}

TEST_F(Monitor, ConversionsAroundWritesAndReads) {
  // The remote link and both conversion flags are set up once, and the flags are then changed step
  // by step on the same record.
  model(3, kFile, kIdx, kIdx);
  remote();
  rec_->needsQYWCONV = 1;
  rec_->needsCreatxQYWCONV = 1;
  Lines out = command(TovaCommand::Write);
  // For output the record is converted first and the command then writes from the common buffer,
  // not from REC.
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWFILEX-F-REQ-WRITE TO TRUE"), at(11, "MOVE REC TO QYWCNV-COMMON-BUFFER"),
                            at(33, "QYWADESC-REC"), at(11, "EXEC TOVA WRITE"), at(13, "FROM(QYWCNV-COMMON-BUFFER)")}));
  out = command(TovaCommand::ReadUpdate);
  // ReadUpdate has the description lines behind its SET, whereas the plain Read below has them in
  // front of it.
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWFILEX-F-REQ-READU TO TRUE"), at(33, "QYWADESC-REC"),
                            at(11, "EXEC TOVA READ"), at(13, "EQUAL"), at(13, "UPDATE")}));
  out = command(TovaCommand::Read);
  EXPECT_TRUE(inOrder(out, {at(33, "QYWADESC-REC"), at(11, "SET QYWFILEX-F-REQ-READ TO TRUE")}));
  // needsQYWCONV stays set, but it does not affect output: with needsCreatxQYWCONV off the record
  // is written directly from REC.
  rec_->needsCreatxQYWCONV = 0;
  EXPECT_TRUE(hasLine(command(TovaCommand::Rewrite), at(13, "FROM(REC)")));
  EXPECT_FALSE(hasPiece(command(TovaCommand::Rewrite), "QYWCNV"));
}

TEST_F(Monitor, TemporaryStorageCommands) {
  model(3, kMain, kRel, kRel);
  // The item is read into a buffer that also holds the delete byte. The record is moved out only
  // if the byte says active and the response was normal, so a deleted item or a failed read leaves
  // REC unchanged.
  EXPECT_EQ(command(TovaCommand::ReadTsQueue),
            (Lines{at(11, "EXEC TOVA READQ TS"), at(13, "QUEUE(QYWFILEX-F-QYWDEST)"), at(13, "INTO(QYWTSQ-BUFFER)"),
                   at(13, "ITEM(QYWFILEX-F-ITEM)"), at(13, "LENGTH(QYWFILEX-F-LL)"),
                   at(13, "NUMITEMS(QYWFILEX-F-NUMITEMS)"), at(13, "RESP(QYWFILEX-F-TOVA-RC1)"),
                   at(13, "RESP2(QYWFILEX-F-TOVA-RC2)"), at(11, "END-EXEC"), at(11, "IF QYWTSQ-QYWDELBYTE-ACTIVE"),
                   at(13, "AND QYWFILEX-F-TOVA-RC1 = KZBRESP(NORMAL)"), at(13, "MOVE QYWTSQ-RECORD"),
                   at(15, "TO REC OF QYWRCD-REC-GP"), at(11, "END-IF")}));
  // The record is moved into the buffer before the SET. The REWRITE below has the SET first and
  // the move after it.
  EXPECT_EQ(command(TovaCommand::WriteTsQueue),
            (Lines{at(11, "MOVE REC OF QYWRCD-REC-GP"), at(13, "TO QYWTSQ-RECORD"),
                   at(11, "SET QYWFILEX-F-REQ-WRITE TO TRUE"), at(11, "EXEC TOVA WRITEQ TS"),
                   at(13, "QUEUE(QYWFILEX-F-QYWDEST)"), at(13, "FROM(QYWTSQ-BUFFER)"), at(13, "MAIN"),
                   at(13, "ITEM(QYWFILEX-F-ITEM)"), at(13, "LENGTH(QYWFILEX-F-LL)"), at(13, "NOSUSPEND"),
                   at(13, "RESP(QYWFILEX-F-TOVA-RC1)"), at(13, "RESP2(QYWFILEX-F-TOVA-RC2)"), at(11, "END-EXEC")}));
  model(3, kAux, kSer, kSer);
  Lines out = command(TovaCommand::RewriteTsQueue);
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWFILEX-F-REQ-REWRITE TO TRUE"), at(11, "MOVE REC OF QYWRCD-REC-GP"),
                            at(11, "EXEC TOVA WRITEQ TS REWRITE"), at(13, "AUXILIARY"), at(13, "NOSUSPEND")}));
  // The fragment "ITEM(" is searched for, so no form of the option may appear.
  EXPECT_FALSE(hasPiece(out, "ITEM("));  // a serial item is not addressed
  // Commands on the delete byte alone name the item number even for a serial record, and they
  // transfer just that field, without the buffer's record part.
  out = command(TovaCommand::WriteTsDelByte);
  EXPECT_TRUE(inOrder(out, {at(13, "FROM(QYWFILEX-F-DELBYTE)"), at(13, "AUXILIARY"), at(13, "ITEM(QYWFILEX-F-ITEM)")}));
  EXPECT_TRUE(hasLine(command(TovaCommand::ReadTsDelByte), at(13, "INTO(QYWFILEX-F-DELBYTE)")));
  EXPECT_FALSE(hasPiece(command(TovaCommand::ReadTsDelByte), "QYWTSQ-RECORD"));
}

// ---- monitor file routines ----

TEST_F(Monitor, FileRoutineFrames) {
  // The open frame shared by most options. A failed open jumps to the end paragraph and so skips
  // the whole body.
  const Lines openLines = {at(11, "PERFORM QYWOPEN-F"), at(11, "IF NOT QYWFILEX-F-OPEN"), at(13, "GO TO QYWIOPR-P-END"),
                           at(11, "END-IF")};
  const Lines endLines = {at(11, "CONTINUE."), at(7, "QYWIOPR-P-END.")};
  // The options without a routine: only the open lines and the end paragraph.
  for (uint8_t option : {fileio::kSetInq, fileio::kSetUpd, fileio::kConverse, fileio::kDisplay, fileio::kExecute,
                         fileio::kSqlExec, uint8_t{0}, uint8_t{15}, uint8_t{255}}) {
    SCOPED_TRACE(int(option));
    model(3, kFile, kIdx, kIdx);
    EXPECT_EQ(routine(option), concat({openLines, endLines}));
  }
  model(3, kFile, kIdx, kIdx);
  // CLOSE sets the use count to 1 and then performs the soft close, where the queue routines
  // perform the hard one. If the control block had to be fetched first, its open status and open
  // id are copied along.
  EXPECT_EQ(routine(fileio::kClose),
            concat({{at(11, "IF QYWFILE-F-FIB-PTR = NULL"), at(13, "PERFORM QYWOPENXCB-F"),
                     at(13, "MOVE QYWFILEX-F-OPEN-STATUS TO"), at(15, "QYWFILE-F-OPEN-STATUS"),
                     at(13, "MOVE QYWFILEX-F-OPEN-ID TO"), at(15, "QYWFILE-F-OPEN-ID"), at(11, "END-IF"),
                     at(11, "MOVE +1 TO QYWFILEX-F-USE-COUNT"), at(11, "PERFORM QYWCLOSE-F-SOFT")},
                    endLines}));
  // perform tells whether the open section is performed, openTest whether the test for an open
  // file comes right behind it. DELETE and REPLACE perform it but have another line there, and
  // CLOSE does neither.
  struct Case {
    uint8_t option;
    bool perform, openTest;
  } cases[] = {
      {fileio::kAdd, true, true},      {fileio::kDelete, true, false}, {fileio::kReplace, true, false},
      {fileio::kInquiry, true, true},  {fileio::kScan, true, true},    {fileio::kScanBack, true, true},
      {fileio::kUpdate, true, true},   {fileio::kClose, false, false},
  };
  for (const Case& c : cases) {
    for (bool setScan : {false, true}) {
      SCOPED_TRACE(testing::Message() << "option " << int(c.option) << (setScan ? ", set-scan" : ""));
      model(3, kFile, kIdx, kIdx);
      rec_->usedInSetScan = setScan;
      const Lines out = routine(c.option);
      EXPECT_EQ(out[0] == at(11, "PERFORM QYWOPEN-F"), c.perform);
      // The count catches a second PERFORM further down, which the look at out[0] would miss.
      EXPECT_EQ(count(out, at(11, "PERFORM QYWOPEN-F")), c.perform ? 1u : 0u);
      EXPECT_EQ(c.perform && out[1] == at(11, "IF NOT QYWFILEX-F-OPEN"), c.openTest);
      // The scan switch is reset after the end paragraph for a set-scan record only.
      const size_t end = testkit::findLine(out, at(7, "QYWIOPR-P-END."));
      // ASSERT is needed here, since the subtraction below would wrap round if the paragraph were
      // not found.
      ASSERT_LT(end, out.size());
      // 1 means that the end paragraph is the last line, 2 that one line follows it. Placed there,
      // the reset is also reached by every GO TO QYWIOPR-P-END, so an error exit cannot leave the
      // switch on.
      EXPECT_EQ(out.size() - end, setScan ? 2u : 1u);
      if (setScan) {
        EXPECT_EQ(out.back(), at(11, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE"));
      }
    }
  }
}

TEST_F(Monitor, FileRoutineBodies) {
  // A forward scan of an indexed record raises its start key; a scan back starts at the key itself.
  model(3, kFile, kIdx, kIdx);
  Lines out = routine(fileio::kScan);
  // A browse is started only while none is active, and ENDBR-ON is set once the start succeeded.
  // The key is raised before the STARTBR, so that GTEQ finds the record behind the last one.
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWFILE-F-HI-KEY-OFF TO TRUE"), at(11, "IF QYWFILEX-F-ENDBR-OFF"),
                            at(15, "MOVE QYWRTS-INCREMENT-SCAN-KEY TO QYWRTS-SVCS-NUM"),
                            at(13, "SET QYWFILEX-F-REQ-START TO TRUE"), at(13, "EXEC TOVA STARTBR"), at(15, "GTEQ"),
                            at(13, "IF QYWSTA-F-OK"), at(15, "SET QYWFILEX-F-ENDBR-ON TO TRUE"),
                            at(11, "IF QYWFILE-F-HI-KEY-ON"), at(13, "EXEC TOVA READNEXT"),
                            at(11, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE"), at(11, "EXEC TOVA READNEXT")}))
      << testing::PrintToString(out);
  model(3, kFile, kIdx, kIdx);
  out = routine(fileio::kScanBack);
  EXPECT_FALSE(hasPiece(out, "INCREMENT-SCAN-KEY"));
  // The start can be repeated from the ST paragraph. A READNEXT comes between the start and the
  // first READPREV, and the L2 loop repeats the READPREV.
  EXPECT_TRUE(inOrder(out, {at(7, "QYWSCNB-P-ST."), at(13, "EXEC TOVA STARTBR"), at(15, "GTEQ"),
                            at(13, "IF ZUVRESP = KZBRESP(NORMAL)"), at(17, "GO TO QYWSCNB-P-ST"),
                            at(17, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(39, "QYWFILE-F-CONTROL"),
                            at(15, "EXEC TOVA READNEXT"), at(7, "QYWSCNB-P-L2."), at(13, "EXEC TOVA READPREV"),
                            at(17, "AND NOT QYWSTA-F-DUP"), at(13, "GO TO QYWSCNB-P-L2")}));
  // One READPREV is in the L2 loop and the other outside it, both at 13.
  EXPECT_EQ(count(out, at(13, "EXEC TOVA READPREV")), 2u);
  // A serial record is browsed from the start only on an entry-sequenced file.
  for (uint8_t org : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(int(org));
    model(3, kFile, org, kSer);
    out = routine(fileio::kScan);
    // Record type and organisation are varied independently: the record is serial in all three
    // rounds, and only organisation 2 gets a STARTBR. The READNEXT is there each time.
    EXPECT_EQ(hasPiece(out, "STARTBR"), org == 2);
    EXPECT_TRUE(hasLine(out, at(11, "EXEC TOVA READNEXT")));
    if (org == 2) {
      // The browse begins at address zero with EQUAL, and only if the last request was not already
      // a READNEXT; otherwise each scan would start at the first record again.
      EXPECT_TRUE(inOrder(out, {at(11, "IF NOT QYWFILEX-F-REQ-READNEXT"), at(13, "MOVE ZEROES TO QYWFILEX-F-REL-KEY"),
                                at(13, "EXEC TOVA STARTBR"), at(15, "RIDFLD(QYWFILEX-F-REL-KEY)"), at(15, "RBA"),
                                at(15, "EQUAL"), at(11, "SET QYWFILEX-F-REQ-READNEXT TO TRUE")}));
    }
  }
  // INQUIRY and ADD of a serial record move no key.
  for (uint8_t option : {fileio::kInquiry, fileio::kAdd}) {
    model(3, kFile, kSer, kSer);
    // REC-K is the key item in the expected moves of keyed records, so its name must not occur
    // anywhere in a serial routine.
    EXPECT_FALSE(hasPiece(routine(option), "REC-K"));
  }
  model(3, kFile, kRel, kRel);
  out = routine(fileio::kUpdate);
  // A pending browse or lock is released before the read, and an error in doing so ends the
  // routine. The current record is named before the response test; LOCK-ON is set inside that
  // test, so only a successful read holds a lock.
  EXPECT_TRUE(inOrder(out, {at(11, "PERFORM QYWENDBR-UNLOCK-F"), at(11, "IF QYWSTA-F-ERR"),
                            at(13, "GO TO QYWIOPR-P-END"), at(11, "MOVE QYWFILE-F-LRECL"),
                            at(13, "TO QYWFILEX-F-LL"), at(11, "MOVE REC-K OF REC"),
                            at(13, "TO QYWFILEX-F-REL-KEY"), at(11, "SET QYWFILEX-F-REQ-READU TO TRUE"),
                            at(11, "EXEC TOVA READ"), at(13, "UPDATE"), at(11, "END-EXEC"), at(11, "MOVE \"REC\""),
                            at(13, "TO QYWFILEX-F-CURRENT"), at(11, "IF ZUVRESP = KZBRESP(NORMAL) OR"),
                            at(13, "SET QYWFILEX-F-LOCK-ON TO TRUE")}));
  // DELETE and REPLACE end a browse first and drop the lock after the response test.
  for (uint8_t option : {fileio::kDelete, fileio::kReplace}) {
    model(3, kFile, kIdx, kIdx);
    out = routine(option);
    // out[1] shows that the browse test directly follows the open, ahead of the read-for-update
    // check.
    EXPECT_EQ(out[1], at(11, "IF QYWFILEX-F-ENDBR-ON"));
    // LOCK-OFF comes behind the response test and is therefore not reached if an error leaves
    // through it.
    EXPECT_TRUE(inOrder(out, {at(11, "IF NOT (QYWFILEX-F-REQ-READU"),
                              at(11, option == fileio::kDelete ? "EXEC TOVA DELETE" : "EXEC TOVA REWRITE"),
                              at(11, "IF ZUVRESP = KZBRESP(NORMAL)"), at(11, "SET QYWFILEX-F-LOCK-OFF TO TRUE"),
                              at(11, "CONTINUE.")}));
  }
  // After an output conversion the record's key is moved again before the response test.
  model(3, kFile, kIdx, kIdx);
  remote();
  // Set only for output, so the move that is looked for between END-EXEC and the response test
  // comes from the output conversion.
  rec_->needsCreatxQYWCONV = 1;
  out = routine(fileio::kAdd);
  EXPECT_TRUE(inOrder(out, {at(11, "EXEC TOVA WRITE"), at(11, "END-EXEC"), at(11, "MOVE REC-K OF REC OF QYWRCD-REC-GP"),
                            at(11, "IF ZUVRESP = KZBRESP(NORMAL)")}));
}

// ---- monitor queue open and close sections ----

class MonitorQueues : public Monitor {
 protected:
  Lines openAndClose() {
    // Both writers belong to the task and go through the files of the current run, so the model
    // has to stand before this is called. In one closure the close sections follow the open
    // sections.
    Task_GenAppl task("APP1");
    return run([&] {
      task.genTOVAQ_Open();
      task.genTOVAQ_Close();
    });
  }
  // The section names in order.
  static Lines sections(const Lines& out) {
    Lines names;
    for (const auto& l : out)
      if (l.size() > 9 && l.compare(l.size() - 9, 9, " SECTION.") == 0) names.push_back(l.substr(0, l.size() - 9));
    return names;
  }
};

TEST_F(MonitorQueues, TemporaryStorageQueues) {
  Lines first;
  for (uint8_t kind : {kAux, kMain}) {
    SCOPED_TRACE(int(kind));
    model(3, kind, kRel, kRel);
    const Lines out = openAndClose();
    EXPECT_EQ(sections(out), (Lines{"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENIO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"}));
    // The open is enclosed in an enqueue. If that does not succeed, the section is left before
    // QYWOPENIO-F is performed.
    EXPECT_TRUE(inOrder(out, {at(13, "EXEC TOVA ENQ"), at(15, "NOSUSPEND"), at(13, "END-EXEC"),
                              at(13, "IF ZUVRESP NOT = KZBRESP(NORMAL)"), at(17, "GO TO QYWOPEN-F-X"),
                              at(13, "PERFORM QYWOPENIO-F"), at(13, "IF QYWSTA-F-ERR")}));
    EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWFILEX-F-QYWDEST TO QYWENQ-QYWDEST"), at(11, "EXEC TOVA DEQ"),
                              at(11, "END-EXEC"), at(11, "MOVE ZEROES TO QYWRT8"),
                              at(11, "MOVE ZEROES TO QYWSTA-F-RC."), at(7, "QYWCLOSE-F-HARD-X.")}));
    // The first round stores its listing and the second is compared with it. The stored listing is
    // also used below for the exact check.
    if (first.empty()) first = out;
    else EXPECT_EQ(out, first);  // main and auxiliary queues get the same sections
  }
  // The queue read of the open: two columns right, the missing queue accepted only when updated.
  const size_t from = testkit::findLine(first, at(7, "QYWOPENIO-F SECTION."));
  ASSERT_LT(from, first.size());
  // The search for EXIT. starts at the section found above, because the sections before it have
  // one of their own.
  const size_t to = testkit::findLine(first, at(11, "EXIT."), from);
  ASSERT_LT(to, first.size());
  // The end is to + 1, so that EXIT. is part of the slice. The open reads one byte of item 1 to
  // see whether the queue exists, and therefore LENGERR counts as success. QIDERR only sets the
  // number of items to zero here and then takes the error path.
  EXPECT_EQ(Lines(first.begin() + from, first.begin() + to + 1), concat({{at(7, "QYWOPENIO-F SECTION."), at(11, "IF QYWFILEX-F-CLOSED"),
                                at(13, "MOVE 1 TO QYWFILEX-F-LL"), at(13, "MOVE 1 TO QYWFILEX-F-ITEM"),
                                at(13, "SET QYWFILEX-F-REQ-OPENIO TO TRUE"), at(13, "EXEC TOVA READQ TS"),
                                at(15, "QUEUE(QYWFILEX-F-QYWDEST)"), at(15, "INTO(QYWFILEX-F-DELBYTE)"),
                                at(15, "ITEM(QYWFILEX-F-ITEM)"), at(15, "LENGTH(QYWFILEX-F-LL)"),
                                at(15, "NUMITEMS(QYWFILEX-F-NUMITEMS)"), at(15, "RESP(QYWFILEX-F-TOVA-RC1)"),
                                at(15, "RESP2(QYWFILEX-F-TOVA-RC2)"), at(13, "END-EXEC"),
                                at(13, "IF ZUVRESP = KZBRESP(QIDERR)"), at(15, "MOVE ZERO TO QYWFILEX-F-NUMITEMS"),
                                at(13, "END-IF"), at(13, "IF ZUVRESP = KZBRESP(NORMAL)"),
                                at(15, "OR ZUVRESP = KZBRESP(LENGERR)"), at(15, "MOVE ZEROES TO QYWRT8"),
                                at(15, "MOVE ZEROES TO QYWSTA-F-RC"), at(13, "ELSE"),
                                at(15, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"),
                                at(15, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(37, "QYWRTS-REQUEST-BLOCK"),
                                at(37, "QYWFILE-F-CONTROL"), at(15, "IF QYWRTS-TERMINATE"),
                                at(17, "GO TO QYWTERMINATE"), at(15, "ELSE"), at(17, "IF QYWSTA-F-ERR"),
                                at(19, "GO TO QYWOPENIO-F-X"), at(17, "END-IF"), at(15, "END-IF"), at(13, "END-IF"),
                                at(13, "SET QYWFILEX-F-I-O TO TRUE"), at(13, "MOVE ZEROES TO QYWFILEX-F-ITEM"),
                                at(13, "MOVE ZEROES TO QYWFILEX-F-USE-COUNT"), at(11, "END-IF"),
                                at(11, "SET QYWFILE-F-I-O TO TRUE"), at(11, "MOVE QYWFILEX-F-OPEN-ID"),
                                at(13, "TO QYWFILE-F-OPEN-ID."), at(7, "QYWOPENIO-F-X."), at(11, "EXIT.")}}));
  model(3, kAux, kRel, kRel);
  // With the for-update flag a missing queue joins the accepted responses, since the program may
  // still create it by writing.
  file_->usage[4] = 1;
  EXPECT_TRUE(inOrder(openAndClose(), {at(15, "OR ZUVRESP = KZBRESP(LENGERR)"), at(15, "OR ZUVRESP = KZBRESP(QIDERR)"),
                                       at(15, "MOVE ZEROES TO QYWRT8")}));
  // On QL5TOVA the read carries the argument moves.
  model(5, kAux, kRel, kRel);
  // The moves stand at 15 although the EXEC stands at 13: they are shifted two columns along with
  // the command.
  EXPECT_TRUE(inOrder(openAndClose(), {at(15, "MOVE QYWFILEX-F-LL TO QYWQL5-LL"), at(13, "EXEC TOVA READQ TS"),
                                       at(15, "MOVE QYWQL5-NUMITEMS TO QYWFILEX-F-NUMITEMS")}));
}

TEST_F(MonitorQueues, SpoolFiles) {
  // Input spool files are opened by EXEC even on YULTOVA; only output goes through the runtime
  // there. Input is closed with DELETE and output with KEEP.
  struct Case {
    const char* what;
    int target;
    bool input;
    Lines sections, have, lack;
  } cases[] = {
      {"input", 8, true,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENI-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {at(13, "PERFORM QYWOPENI-F"), at(13, "EXEC TOVA SPOOLOPEN"), at(15, "INPUT"),
        at(11, "EXEC TOVA SPOOLCLOSE"), at(13, "DELETE")},
       {at(13, "KEEP"), "ENQ"}},
      {"output on KROTOVA", 3, false,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {at(13, "PERFORM QYWOPENO-F"), at(13, "EXEC TOVA SPOOLOPEN"), at(15, "OUTPUT"),
        at(15, "NODE(QYWFILEX-F-NODEID)"), at(11, "EXEC TOVA SPOOLCLOSE"), at(13, "KEEP")},
       {at(13, "DELETE"), "QYWRTS-OPEN-SPOOL-FILE", "QYWRTS-CLOSE-SPOOL-FILE"}},
      {"output on QL5TOVA", 5, false,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {at(15, "OUTPUT"), at(13, "KEEP")},
       {"QYWRTS-OPEN-SPOOL-FILE"}},
      {"output on YULTOVA", 8, false,
       {"QYWOPEN-F", "QYWOPENXCB-F", "QYWOPENO-F", "QYWCLOSE-F-SOFT", "QYWCLOSE-F-HARD"},
       {at(13, "MOVE QYWRTS-OPEN-SPOOL-FILE TO QYWRTS-SVCS-NUM"),
        at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(45, "QYWRTS-REQUEST-BLOCK"),
        at(45, "QYWFILE-F-CONTROL"), at(13, "IF ZUVRESP = KZBRESP(NORMAL)"),
        at(11, "MOVE QYWRTS-CLOSE-SPOOL-FILE TO QYWRTS-SVCS-NUM"), at(33, "QYWFILE-F-CONTROL"),
        at(11, "IF ZUVRESP = KZBRESP(NORMAL)"), at(11, "END-IF.")},
       {"SPOOLOPEN", "SPOOLCLOSE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model(c.target, kSpool, kSer, kSer);
    // usage[3] is the input flag. It decides between the QYWOPENI and QYWOPENO sections.
    file_->usage[3] = c.input;
    const Lines out = openAndClose();
    EXPECT_EQ(sections(out), c.sections);
    EXPECT_TRUE(inOrder(out, c.have)) << testing::PrintToString(out);
    // The entries of lack mix complete lines with fragments, so both kinds of search are made. A
    // fragment such as "SPOOLOPEN" would never equal a line.
    for (const auto& l : c.lack) EXPECT_FALSE(hasLine(out, l) || hasPiece(out, l)) << l;
    EXPECT_FALSE(hasPiece(out, "ENQ"));
  }
}

TEST_F(MonitorQueues, SelectionAndOrder) {
  // A transient data queue, a monitor file and an unused queue get nothing.
  for (uint8_t kind : {kTd, kFile, kMain}) {
    model(3, kind, kRel, kRel);
    // A queue counts as unused when usage[8] is 0. The other two kinds are left as model made
    // them, so it is their kind that excludes them.
    if (kind == kMain) file_->usage[8] = 0;
    EXPECT_TRUE(openAndClose().empty()) << int(kind);
  }
  newRun();
  target(3);
  // The transient data queue T stands between two files that do get sections, which shows that it
  // is skipped without ending the walk.
  ioRecord("RA", ioFile("A", kMain, kRel), kRel);
  ioRecord("RT", ioFile("T", kTd, kSer), kSer);
  ioRecord("RB", ioFile("B", kSpool, kSer), kSer);
  // All open sections come first and then all close sections, each group in the order in which the
  // files were defined.
  EXPECT_EQ(sections(openAndClose()),
            (Lines{"QYWOPEN-A", "QYWOPENXCB-A", "QYWOPENIO-A", "QYWOPEN-B", "QYWOPENXCB-B", "QYWOPENO-B",
                   "QYWCLOSE-A-SOFT", "QYWCLOSE-A-HARD", "QYWCLOSE-B-SOFT", "QYWCLOSE-B-HARD"}));
}

// ---- monitor queue routines ----

TEST_F(Monitor, QueueRoutineFrames) {
  // Transient data routines have no open frame at all: CLOSE merely clears the status and SCANBACK
  // is empty. Temporary-storage and spool files close hard.
  struct Case {
    const char* what;
    uint8_t kind, option;
    Lines want;  // null: check only the frame
  } cases[] = {
      {"transient data CLOSE", kTd, fileio::kClose,
       {at(11, "MOVE ZEROES TO QYWRT8"), at(11, "MOVE ZEROES TO QYWSTA-F-RC"), at(11, "CONTINUE."),
        at(7, "QYWIOPR-P-END.")}},
      {"transient data SCANBACK", kTd, fileio::kScanBack, {at(11, "CONTINUE."), at(7, "QYWIOPR-P-END.")}},
      {"temporary-storage CLOSE", kMain, fileio::kClose,
       {at(11, "IF QYWFILE-F-FIB-PTR = NULL"), at(13, "PERFORM QYWOPENXCB-F"), at(11, "END-IF"),
        at(11, "PERFORM QYWCLOSE-F-HARD"), at(11, "CONTINUE."), at(7, "QYWIOPR-P-END.")}},
      {"spool CLOSE", kSpool, fileio::kClose,
       {at(11, "IF QYWFILE-F-FIB-PTR = NULL"), at(13, "PERFORM QYWOPENXCB-F"), at(11, "END-IF"),
        at(11, "PERFORM QYWCLOSE-F-HARD"), at(11, "CONTINUE."), at(7, "QYWIOPR-P-END.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model(3, c.kind, kRel, kRel);
    EXPECT_EQ(routine(c.option), c.want);
  }
  // Frame of the options without a body for kinds that have open sections: the file is still
  // opened and tested.
  const Lines open = {at(11, "PERFORM QYWOPEN-F"), at(11, "IF NOT QYWFILEX-F-OPEN"), at(13, "GO TO QYWIOPR-P-END"),
                      at(11, "END-IF"), at(11, "CONTINUE."), at(7, "QYWIOPR-P-END.")};
  struct Empty {
    uint8_t kind, option;
  } empties[] = {{kSpool, fileio::kScanBack}, {kSpool, fileio::kInquiry}, {kSpool, fileio::kUpdate},
                 {kMain, fileio::kScanBack},  {kAux, fileio::kSetInq},    {kSpool, fileio::kConverse}};
  for (const Empty& e : empties) {
    SCOPED_TRACE(testing::Message() << int(e.kind) << " " << int(e.option));
    model(3, e.kind, kRel, kRel);
    EXPECT_EQ(routine(e.option), open);
  }
  for (uint8_t option : {fileio::kDelete, fileio::kReplace}) {
    model(3, kAux, kRel, kRel);
    const Lines out = routine(option);
    EXPECT_EQ(out[0], at(11, "PERFORM QYWOPEN-F"));
    // As with monitor files, the read-for-update check takes the place of the plain open test.
    EXPECT_EQ(out[1], at(11, "IF NOT (QYWFILEX-F-REQ-READU"));
  }
  // No transient data option performs an open section.
  for (uint8_t option : {fileio::kAdd, fileio::kScan, fileio::kUpdate}) {
    model(3, kTd, kSer, kSer);
    // Transient data queues get no open sections, as MonitorQueues shows, so a PERFORM of one
    // would name a section that does not exist.
    EXPECT_FALSE(hasPiece(routine(option), "QYWOPEN")) << int(option);
  }
}

TEST_F(Monitor, TemporaryStorageRoutines) {
  // A serial scan starts again after a write; a relative one checks the item number.
  model(3, kMain, kSer, kSer);
  Lines out = routine(fileio::kScan);
  // After a write the item number goes back to zero, so the scan begins with the first item. The
  // loop raises the number before each read and returns for the next item where the one read is
  // not to be delivered.
  EXPECT_TRUE(inOrder(out, {at(11, "IF QYWFILEX-F-REQ-WRITE"), at(13, "MOVE ZERO TO QYWFILEX-F-ITEM"),
                            at(11, "END-IF"), at(11, "SET QYWFILEX-F-REQ-READNEXT TO TRUE"), at(11, "CONTINUE."),
                            at(7, "QYWSCN-P-LOOP."), at(11, "COMPUTE QYWFILEX-F-ITEM"),
                            at(11, "EXEC TOVA READQ TS"), at(11, "IF ZUVRESP = KZBRESP(NORMAL)"),
                            at(15, "GO TO QYWSCN-P-LOOP"), at(17, "TO REC OF QYWRCD-REC-GP"), at(11, "ELSE"),
                            at(13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"), at(35, "QYWFILE-F-CONTROL"),
                            at(15, "GO TO QYWIOPR-P-END"), at(11, "END-IF")}));
  EXPECT_FALSE(hasPiece(out, "> 32767"));
  model(3, kMain, kRel, kRel);
  // The relative key symbol has to be set by hand. It makes the scan store the number of the item
  // found in REC-K.
  rec_->relativeKeySymbol = rec_->findItem(AString("REC-K"));
  out = routine(fileio::kScan);
  EXPECT_FALSE(hasPiece(out, "REQ-WRITE"));
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWFILEX-F-REQ-READNEXT TO TRUE"), at(7, "QYWSCN-P-LOOP."),
                            at(11, "MOVE QYWFILEX-F-ITEM"), at(13, "TO REC-K OF REC")}));

  // A fixed serial append takes its length from LRECL.
  model(3, kAux, kSer, kSer);
  out = routine(fileio::kAdd);
  // The length is the record length plus 1 for the delete byte, which is set to active first. The
  // item count goes up only behind the response test, so a failed write does not change it.
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWTSQ-QYWDELBYTE-ACTIVE TO TRUE"), at(11, "COMPUTE QYWFILEX-F-LL"),
                            at(17, "= QYWFILE-F-LRECL"), at(17, "+ 1"), at(11, "EXEC TOVA WRITEQ TS"),
                            at(11, "IF ZUVRESP = KZBRESP(NORMAL)"), at(11, "COMPUTE QYWFILEX-F-NUMITEMS"),
                            at(17, "= QYWFILEX-F-NUMITEMS"), at(17, "+ 1"), at(11, "CONTINUE.")}));
  // These fragments belong to the relative ADD. A serial append needs no item number check, no
  // duplicate test and no filling of gaps.
  for (const char* absent : {"ITEMERR", "DUPREC", "ACT-WRITE", "PERFORM QYWFILEX-F-TS-WRITE TIMES"})
    EXPECT_FALSE(hasPiece(out, absent)) << absent;
  // A serial record of varying length writes its current length plus 1.
  model(3, kAux, kSer, kSer);
  // Once a length item is named, the length is taken from the record at run time instead of from
  // LRECL.
  rec_->varLengthSymbol = rec_->findItem(AString("REC-K"));
  EXPECT_TRUE(inOrder(routine(fileio::kAdd), {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILEX-F-LL"),
                                              at(11, "COMPUTE QYWFILEX-F-LL"), at(17, "= QYWFILEX-F-LL")}));

  // A relative ADD: the item number checked, the gap filled, an active item a duplicate.
  model(3, kMain, kRel, kRel);
  out = routine(fileio::kAdd);
  // An item number beyond the current count takes the ACT-WRITE way: delete bytes are written into
  // the gap, each raising the count, and then the record is appended. A number within the count is
  // read first. Only a deleted item may be rewritten; an active one is reported as DUPREC with
  // 9999.
  EXPECT_TRUE(inOrder(out, {at(11, "SET QYWFILEX-F-REQ-WRITE TO TRUE"), at(11, "IF REC-K OF REC = 0"),
                            at(13, "MOVE KZBRESP(ITEMERR) TO QYWFILEX-F-TOVA-RC1"),
                            at(13, "MOVE 9999 TO QYWFILEX-F-TOVA-RC2"), at(15, "GO TO QYWIOPR-P-END"),
                            at(11, "IF REC-K OF REC"), at(13, "> QYWFILEX-F-NUMITEMS"),
                            at(13, "SET QYWFILEX-F-ACT-WRITE TO TRUE"), at(13, "COMPUTE QYWFILEX-F-TS-WRITE"),
                            at(19, "= REC-K OF REC"), at(15, "PERFORM QYWFILEX-F-TS-WRITE TIMES"),
                            at(15, "EXEC TOVA WRITEQ TS"), at(17, "FROM(QYWFILEX-F-DELBYTE)"),
                            at(15, "IF ZUVRESP = KZBRESP(NORMAL)"), at(17, "COMPUTE QYWFILEX-F-NUMITEMS"),
                            at(23, "= QYWFILEX-F-NUMITEMS"), at(15, "END-PERFORM"), at(11, "MOVE REC-K OF REC"),
                            at(13, "TO QYWFILEX-F-ITEM"), at(11, "IF QYWFILEX-F-ACT-REWRITE"),
                            at(13, "EXEC TOVA READQ TS"), at(13, "IF ZUVRESP NOT = KZBRESP(NORMAL)"),
                            at(15, "IF ZUVRESP = KZBRESP(LENGERR)"), at(17, "AND QYWFILEX-F-ACTIVE"),
                            at(17, "MOVE KZBRESP(DUPREC)"), at(19, "TO QYWFILEX-F-TOVA-RC1"),
                            at(17, "MOVE 9999 TO QYWFILEX-F-TOVA-RC2"), at(15, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"),
                            at(37, "QYWFILE-F-CONTROL"), at(17, "GO TO QYWIOPR-P-END"), at(11, "IF QYWFILEX-F-ACT-WRITE"),
                            at(13, "EXEC TOVA WRITEQ TS"), at(11, "ELSE"), at(15, "EXEC TOVA WRITEQ TS REWRITE"),
                            at(11, "IF ZUVRESP = KZBRESP(NORMAL)"), at(11, "IF QYWFILEX-F-ACT-WRITE"),
                            at(13, "COMPUTE QYWFILEX-F-NUMITEMS"), at(19, "= QYWFILEX-F-NUMITEMS"), at(19, "+ 1"),
                            at(11, "END-IF"), at(11, "CONTINUE.")}))
      << testing::PrintToString(out);
  // At 17 the count would be raised without the enclosing IF. A rewrite reuses an item that
  // exists, so counting it again would make the total too high.
  EXPECT_FALSE(hasLine(out, at(17, "= QYWFILEX-F-NUMITEMS")));  // never raised outside ACT-WRITE

  // Items marked deleted are not found: NOTFND with 9999.
  for (uint8_t option : {fileio::kInquiry, fileio::kUpdate}) {
    SCOPED_TRACE(int(option));
    model(3, kAux, kRel, kRel);
    out = routine(option);
    // A deleted item is read with a normal response but falls into the ELSE because of the second
    // condition. There the normal response is replaced by NOTFND before the runtime is asked, so
    // the runtime sees a missing record.
    EXPECT_TRUE(inOrder(out, {at(11, "EXEC TOVA READQ TS"), at(11, "IF ZUVRESP = KZBRESP(NORMAL)"),
                              at(13, "AND NOT QYWTSQ-QYWDELBYTE-DELETED"), at(13, "MOVE ZEROES TO QYWRT8"),
                              at(13, "MOVE ZEROES TO QYWSTA-F-RC"), at(11, "ELSE"),
                              at(13, "IF ZUVRESP = KZBRESP(NORMAL)"), at(15, "MOVE KZBRESP(NOTFND)"),
                              at(17, "TO QYWFILEX-F-TOVA-RC1"), at(15, "MOVE 9999 TO QYWFILEX-F-TOVA-RC2"),
                              at(13, "END-IF"), at(13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"),
                              at(13, "IF QYWSTA-F-ERR"), at(15, "GO TO QYWIOPR-P-END"), at(11, "END-IF")}));
    // Only UPDATE names the current record, as an inquiry does not prepare a change.
    EXPECT_EQ(hasLine(out, at(13, "MOVE \"REC\"")), option == fileio::kUpdate);
  }
  model(3, kAux, kRel, kRel);
  out = routine(fileio::kUpdate);
  // The current record is blanked first and named again only in the success branch. A failed read
  // thus leaves no record from an earlier UPDATE in place.
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE SPACE TO QYWFILEX-F-CURRENT"), at(11, "COMPUTE QYWFILEX-F-LL"),
                            at(17, "= QYWFILE-F-LRECL + 1"), at(11, "SET QYWFILEX-F-REQ-READU TO TRUE"),
                            at(13, "MOVE \"REC\""), at(15, "TO QYWFILEX-F-CURRENT"), at(11, "ELSE")}));
  model(3, kAux, kRel, kRel);
  // With a length of 1 the rewrite replaces the item by its delete byte alone. The item itself
  // stays, so the numbers of the others do not shift.
  EXPECT_TRUE(inOrder(routine(fileio::kDelete),
                      {at(11, "SET QYWTSQ-QYWDELBYTE-DELETED TO TRUE"), at(11, "MOVE 1 TO QYWFILEX-F-LL"),
                       at(11, "EXEC TOVA WRITEQ TS REWRITE"), at(11, "IF ZUVRESP = KZBRESP(NORMAL)")}));
}

TEST_F(Monitor, SpoolAndTransientDataRoutines) {
  model(3, kSpool, kSer, kSer);
  // The spool scan has the common shape: open, command, response test, and the end paragraph on an
  // error.
  EXPECT_TRUE(inOrder(routine(fileio::kScan), {at(11, "PERFORM QYWOPEN-F"), at(13, "EXEC TOVA SPOOLREAD"),
                                               at(11, "IF ZUVRESP = KZBRESP(NORMAL)"), at(15, "GO TO QYWIOPR-P-END")}));
  model(8, kSpool, kSer, kSer);
  Lines out = routine(fileio::kAdd);
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWFILEX-F-LRECL"), at(13, "TO QYWFILEX-F-LL"),
                            at(11, "MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM"), at(43, "REC"),
                            at(11, "IF ZUVRESP = KZBRESP(NORMAL)")}));
  // The write is a runtime CALL on this target, so an END-EXEC would have no EXEC to close. The
  // response test follows all the same.
  EXPECT_FALSE(hasPiece(out, "END-EXEC"));
  model(3, kTd, kSer, kSer);
  out = routine(fileio::kScan);
  // The length is set to the full record length before each read. The invalid-request alternative
  // is accepted in the response test.
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWFILE-F-LRECL TO QYWWORK-TDQ-LENGTH"), at(11, "EXEC TOVA READQ TD"),
                            at(11, "END-EXEC"), at(11, "IF ZUVRESP = KZBRESP(NORMAL) OR"),
                            at(13, "(ZUVRESP = KZBRESP(INVREQ) AND")}));
  // A transient data read holds no lock, although its response test has the invalid-request
  // alternative that goes with lock flags elsewhere.
  EXPECT_FALSE(hasPiece(out, "LOCK-ON"));
  // A transient data write converts only a record converted for output.
  for (bool convert : {false, true}) {
    // The remote link is present in both rounds, so needsCreatxQYWCONV alone decides about the
    // conversion.
    SCOPED_TRACE(convert);
    model(3, kTd, kSer, kSer);
    remote();
    rec_->needsCreatxQYWCONV = convert;
    out = routine(fileio::kAdd);
    EXPECT_EQ(hasPiece(out, "QYWRTS-CVT-LOCAL-TO-REMOTE"), convert);
    EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWFILE-F-LRECL TO QYWWORK-TDQ-LENGTH"), at(11, "EXEC TOVA WRITEQ TD"),
                              at(13, convert ? "FROM(QYWCNV-COMMON-BUFFER)" : "FROM(REC)"), at(11, "END-EXEC")}));
  }
}

// ---- the one exec interface block ----

TEST_F(Monitor, EveryResponseTestNamesTheOneBlock) {
  // Counts the lines that name ZUVRESP, so that the test cannot pass merely because no response
  // test was written.
  size_t tests = 0;
  for (int t : {3, 5, 8})
    for (uint8_t kind : {kFile, kTd, kSpool, kAux, kMain})
      for (uint8_t type : {kIdx, kRel, kSer})
        for (uint8_t option = 1; option <= 14; ++option)
          for (bool setScan : {false, true}) {
            // The loops make 3 * 5 * 3 * 14 * 2 = 1260 combinations. The trace leaves out the
            // set-scan flag.
            SCOPED_TRACE(testing::Message() << "target " << t << " kind " << int(kind) << " type " << int(type)
                                            << " option " << int(option));
            model(t, kind, type, type);
            rec_->usedInSetScan = setScan;
            rec_->needsQYWCONV = setScan;
            // Every option reaches its key: UPDATE and a set-scan move the key
            // item whatever the type, DELETE tests the record number.
            rec_->keyItem = rec_->findItem(AString("REC-K"));
            if (type != kIdx) rec_->relativeKeySymbol = rec_->keyItem;
            remote();
            Lines out;
            try {
              // An exception is turned into a failure with the collected messages, and the return
              // ends the whole test at the first such combination.
              out = routine(option);
            } catch (...) {
              ADD_FAILURE() << messages();
              return;
            }
            {
              Task_GenAppl task("APP1");
              // The sections and guards are appended to the routine's lines, so one search covers
              // them all. Kinds without sections simply contribute nothing.
              for (const Lines& more : {run([&] { task.genTOVAQ_Open(); }), run([&] { task.genTOVAQ_Close(); }),
                                        run([&] { genTovaEndBrowseIfActive(*rec_, AString("X")); }),
                                        run([&] { genTovaUnlockIfLocked(*rec_, AString("X")); })})
                out.insert(out.end(), more.begin(), more.end());
            }
            for (const auto& l : out) {
              EXPECT_EQ(l.find("JNBRESP"), std::string::npos) << l;
              EXPECT_EQ(l.find("XIBRESP"), std::string::npos) << l;
              // Adds 1 per line that names the block, however often it occurs in it.
              tests += l.find("ZUVRESP") != std::string::npos;
            }
          }
  // The searches above also succeed on empty listings; this line makes sure there was something to
  // search.
  EXPECT_GT(tests, 0u);
}

// ---- whole programs ----

// The online fixture's program on each monitor target: its monitor files,
// queues and spool files get their sections and routines, every EXEC block
// and IF of them is closed, and no response test names another block.
TEST(MonitorProgram, OnlineFixtureOnEachMonitorTarget) {
  for (int t : {3, 5, 8}) {
    SCOPED_TRACE(t);
    // Members and control data are loaded anew for each target, so nothing from the previous
    // generation carries over.
    testkit::MemberSet members;
    testkit::ControlData control;
    const testkit::ImportReport report = testkit::loadFixture("F4", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    // The target is set after loading and before generating, so it replaces whatever the fixture's
    // control data brought along.
    control.setTarget(t);
    testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENAPPL, "ONL1");
    // ASSERT stops here because the checks below would only add follow-up errors to a failed
    // generation.
    ASSERT_EQ(run.rc, 0) << run.messages;
    std::string program;
    // rfind with position 0 tests for the prefix "ONL1." only. Names containing WYP are left out;
    // if several files remained, the last one would be taken.
    for (const auto& [name, text] : run.files)
      if (name.rfind("ONL1.", 0) == 0 && name.find("WYP") == std::string::npos) program = text;
    ASSERT_FALSE(program.empty());
    const Lines lines = testkit::splitLines(program);
    Lines sections;
    size_t execs = 0, endExecs = 0;
    for (const auto& l : lines) {
      // programText gives the part of the line that is searched, and the section names compared
      // below are taken from it together with " SECTION.".
      const std::string text = testkit::programText(l);
      if (text.size() > 9 && text.compare(text.size() - 9, 9, " SECTION.") == 0) sections.push_back(text);
      EXPECT_EQ(text.find("JNBRESP"), std::string::npos) << text;
      EXPECT_EQ(text.find("XIBRESP"), std::string::npos) << text;
      // The blank after TOVA belongs to the search text. END-EXEC does not contain it, so opening
      // and closing lines are counted separately.
      execs += text.find("EXEC TOVA ") != std::string::npos;
      endExecs += text.find("END-EXEC") != std::string::npos;
    }
    // Only the spool write of YULTOVA is a runtime request without END-EXEC.
    EXPECT_EQ(execs, endExecs);
    // A selection that covers auxiliary and main queues, spool input and output, and a monitor
    // file; other sections of the program are not an error.
    for (const char* section :
         {"QYWOPEN-TSQA SECTION.", "QYWOPENXCB-TSQA SECTION.", "QYWOPENIO-TSQA SECTION.", "QYWOPENIO-TSQM SECTION.",
          "QYWOPENI-SPIN SECTION.", "QYWOPENO-SPOUT SECTION.", "QYWCLOSE-TSQA-SOFT SECTION.",
          "QYWCLOSE-SPOUT-HARD SECTION.", "QYWOPEN-MONF SECTION.", "QYWENDBR-UNLOCK-MONF SECTION."})
      EXPECT_NE(std::find(sections.begin(), sections.end(), section), sections.end()) << section;
    // The transient data queue is in use, as the WRITEQ TD below shows, and still must not get
    // sections.
    for (const char* absent : {"QYWOPEN-TDQ SECTION.", "QYWCLOSE-TDQ-SOFT SECTION."})
      EXPECT_EQ(std::find(sections.begin(), sections.end(), absent), sections.end()) << absent;
    // These are searched for in the whole program text, as their indentation and labels depend on
    // the processes of the fixture.
    for (const char* piece : {"EXEC TOVA READQ TS", "EXEC TOVA WRITEQ TD", "EXEC TOVA READNEXT",
                              "EXEC TOVA READPREV", "EXEC TOVA STARTBR", "EXEC TOVA ENQ", "EXEC TOVA DEQ",
                              "GO TO QYWSCNB-", "QYWSCN-", "IF ZUVRESP = KZBRESP(NORMAL)"})
      EXPECT_NE(program.find(piece), std::string::npos) << piece;
    // Work fields must occur on target 5 and must not on the others; in the same way the spool
    // write request occurs on target 8 alone.
    EXPECT_EQ(program.find("QYWQL5-") != std::string::npos, t == 5);
    EXPECT_EQ(program.find("QYWRTS-WRITE-SPOOL-FILE") != std::string::npos, t == 8);
  }
}

}  // namespace
