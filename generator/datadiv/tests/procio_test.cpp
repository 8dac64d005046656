// The process I/O sections: their frame, which processes get one, the
// error-routine branches and the option dispatch.
#include <cstring>

#include "fileiofixture.h"
#include "zvqcmn40.h"

using namespace datadivtest;

namespace {

// Builds small process models and checks the COBOL section generated for them line by line, at
// exact columns where at() is used. Data runs from a file and its record into a process, from
// there through section(), or body() for the option part alone, and ends as Lines that are
// searched in order or compared whole. The application's traceback flags and its entry counter are
// shared state that shapes the error branch, so they have to be set before the section is
// rendered. A test that starts several runs calls newRun() and target() first, and clears file_
// before it uses inquiry() again.
class ProcessSections : public FileIo {
 protected:
  // An indexed COBOL I/O file F with its record REC and a process P on it.
  Tvl_Process* inquiry(const std::string& name = "P") {
    // F and REC are made on the first call and reused afterwards, so inquiry("P") and inquiry("Q")
    // in one test share a file and therefore one status name, QYWSTA-F. After newRun() the caller
    // must set file_ to null, or the new process would be tied to the record of the former run.
    if (!file_) {
      file_ = ioFile("F", 3, 0);
      rec_ = ioRecord("REC", file_, 0);
    }
    return process(name, fileio::kInquiry, rec_);
  }
  // A main process of the application, entered by its process's section.
  Tvl_MainProc* mainProcess(const std::string& name) {
    // The address of this entry is handed to Tvl_MainProc, so it must stay put when further
    // entries are added. A deque keeps references valid on emplace_back; a vector could move the
    // earlier entries.
    auto& entry = mainEntries_.emplace_back();
    std::memset(&entry, 0, sizeof entry);
    // The entry was zeroed before, and one byte less than the array is copied, so the name stays
    // terminated even if it has to be cut.
    std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
    auto* m = new Tvl_MainProc(&entry);
    m->process = process(name, fileio::kExecute);
    return m;
  }
  // Gives `p` a parameter record of `bytes` bytes.
  void parameterRecord(Tvl_Process* p, uint16_t bytes) {
    // A process counts as having local storage through a local reference whose symbol is a record.
    // For process P the reference is named QYW-P-LS and points to record PRP with a single field
    // of `bytes` bytes, so the size the generator stacks equals that number.
    p->fixUps = new FuncFixUpProcessor;
    auto* ref = new Tvl_NameRef(AString("QYW-" + p->tvlName().str() + "-LS"), 1);
    ref->symbol = record("PR" + p->tvlName().str(), {field("PR-DATA", 3, kCha, bytes)});
    seqAppend<Tvl_NameRef*>(p->fixUps->localRefs, ref);
  }
  Lines sectionText(Tvl_Process* p) { return texts(section(*p)); }
  std::deque<AppMainFun> mainEntries_;
  Tvl_File* file_ = nullptr;
  Tvl_Record* rec_ = nullptr;
};

TEST_F(ProcessSections, FrameAroundTheOptionBody) {
  // Both passes expect the same frame, and just the line after the exit label differs: EXIT
  // without traceback, GO TO QYWTRACEBACK with it. As the process names no error routine, a bad
  // status closes the files and terminates.
  for (bool traceBack : {false, true}) {
    SCOPED_TRACE(traceBack);
    newRun();
    target(4);
    // Pointers from the former pass are dropped so that inquiry() builds F and REC in the current
    // run.
    file_ = nullptr;
    appl_ = nullptr;
    Tvl_Process* p = inquiry();
    appl().requiresTraceBack = traceBack;
    const Lines out = sectionText(p);
    EXPECT_TRUE(inOrder(out, {at(7, "QYWINQU-P SECTION."),
                              at(11, "MOVE \"P\" TO QYWRTS-PRC-NAME"),
                              at(11, "MOVE \"INQUIRY\" TO QYWRTS-PRC-OPT"),
                              at(11, "MOVE \"REC\" TO QYWRTS-PRC-OBJ"),
                              at(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE"),
                              at(11, "MOVE ZEROES TO QYWSTA-F-RC"),
                              at(11, "MOVE ZEROES TO QYWRT8"),
                              at(11, "PERFORM QYWOPEN-F"),
                              at(11, "READ QYWFILE-F"),
                              at(7, "QYWIOPR-P-END."),
                              at(11, "IF QYWSTA-F-ERR"),
                              at(13, "SET QYWRTS-QYWCLOS TO TRUE"),
                              at(13, "GO TO QYWTERMINATE"),
                              at(11, "END-IF"),
                              at(11, "CONTINUE."),
                              at(7, "QYWINQU-P-X."),
                              at(11, traceBack ? "GO TO QYWTRACEBACK." : "EXIT.")}))
        << testing::PrintToString(out);
    // A section ends with an empty line, which sets it apart from the next one in the listing.
    EXPECT_EQ(out.back(), "");
  }
}

TEST_F(ProcessSections, WhichProcessesGetASection) {
  Tvl_File* q = ioFile("Q", 8, 2);
  Tvl_Record* qrec = ioRecord("QREC", q, 2);
  Tvl_File* q2 = ioFile("Q2", 9, 2);
  Tvl_Record* q2rec = ioRecord("Q2REC", q2, 2);
  Tvl_File* q3 = ioFile("Q3", 8, 2);
  // The PCB number is what separates Q3 from Q, which has the same kind 8. It turns the expected
  // answer for CLOSE from no section to a section.
  q3->pcbNumber = 1;
  Tvl_Record* q3rec = ioRecord("Q3REC", q3, 2);
  Tvl_File* ser = ioFile("S", 10, 2);
  Tvl_Record* srec = ioRecord("SREC", ser, 2);
  Tvl_Process* sqlWithClause = process("SQ2", fileio::kSqlExec);
  // Without this flag an SQLEXEC process gets no section, as the SQ1 case shows.
  sqlWithClause->hasSqlClause = 1;
  struct Case {
    const char* what;
    Tvl_Process* p;
    bool section;
  } cases[] = {
      {"EXECUTE", process("EX", fileio::kExecute), false},
      {"SQLEXEC without a clause", process("SQ1", fileio::kSqlExec), false},
      {"SQLEXEC with a clause", sqlWithClause, true},
      {"CLOSE of a kind-8 queue without PCB", process("C8", fileio::kClose, qrec), false},
      {"CLOSE of a kind-9 queue without PCB", process("C9", fileio::kClose, q2rec), false},
      {"CLOSE of a queue with a PCB", process("C8P", fileio::kClose, q3rec), true},
      {"ADD to a queue without PCB", process("A8", fileio::kAdd, qrec), true},
      {"CLOSE of a serial file", process("CS", fileio::kClose, srec), true},
      {"CLOSE without an object", process("CN", fileio::kClose), true},
  };
  // Calls the predicate alone, with nothing rendered. Two rows guard against too wide a rule: ADD
  // on the PCB-less queue Q still has a section, and so has a CLOSE that has no object at all.
  for (const Case& c : cases) EXPECT_EQ(hasIoRoutine(*c.p), c.section) << c.what;
}

TEST_F(ProcessSections, ObjectAndErrorRoutineBookkeeping) {
  // With no object the status fields take the name of the process, QYWSTA-P1, and the object
  // register is filled with spaces. The later process P2 has a record on F, so there the file's
  // name is used instead.
  Tvl_Process* noObject = process("P1", fileio::kClose);
  Lines out = sectionText(noObject);
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE SPACES TO QYWRTS-PRC-OBJ"), at(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE"),
                            at(11, "MOVE ZEROES TO QYWSTA-P1-RC"), at(11, "IF QYWSTA-P1-ERR")}));
  // QYWRTN: the reset, but no test after the body.
  Tvl_Process* p = inquiry("P2");
  p->errorRoutineName = "QYWRTN";
  out = sectionText(p);
  EXPECT_TRUE(hasLine(out, at(11, "SET QYWRTS-ERROR-ROUTINE TO TRUE")));
  EXPECT_TRUE(hasLine(out, at(11, "MOVE ZEROES TO QYWSTA-F-RC")));
  EXPECT_FALSE(hasLine(out, at(11, "IF QYWSTA-F-ERR")));
}

// The lines between the status test and the section's CONTINUE.
Lines errorBranch(const Lines& out) {
  // The pieces are tied to file F and process P, so other names give an empty result. The slice
  // starts after the IF and stops before the line above the exit label, which is the section's own
  // CONTINUE. A CONTINUE that belongs to a return label is further up and stays in the result.
  size_t from = testkit::findLine(out, at(11, "IF QYWSTA-F-ERR"));
  size_t to = testkit::findLine(out, at(7, "QYWINQU-P-X."));
  // If either line is missing the result is empty. The expected branches in these tests all have
  // lines, so a lost frame shows up as a failed comparison and not as a bad iterator range.
  if (from >= out.size() || to >= out.size()) return {};
  return Lines(out.begin() + static_cast<long>(from) + 1, out.begin() + static_cast<long>(to) - 1);
}

TEST_F(ProcessSections, FlowAndMainProcessBranches) {
  // `routine` is the name set as error routine, `traceBack` goes to requiresTraceBack and `direct`
  // to traceBackRequested. No row sets errorRoutineSymbol, so the target has to be found by name,
  // and NOSUCH ends in the same terminate branch as a process without any routine.
  struct Case {
    const char* what;
    const char* routine;
    bool traceBack, direct;
    Lines branch;
  } cases[] = {
      {"QYWFLO", "QYWFLO", false, false, {at(13, "SET QYWFLO-YES TO TRUE"), at(11, "END-IF")}},
      {"QYWFLO with traceback", "QYWFLO", true, false,
       {at(13, "SET QYWFLO-YES TO TRUE"), at(13, "MOVE 1 TO QYWTRACEBACK-PTR"), at(13, "GO TO QYWTRACEBACK"),
        at(11, "END-IF")}},
      {"main process", "MAIN2", false, false,
       {at(13, "SET QYWFLO-YES TO TRUE"), at(13, "MOVE 2 TO QYWROUTER"), at(11, "END-IF")}},
      // The section's CONTINUE. ends the IF: no END-IF of its own.
      {"main process by direct branch", "MAIN2", false, true,
       {at(13, "MOVE 0 TO QYWTRACEBACK-PTR"), at(13, "GO TO MAIN2")}},
      {"unknown name", "NOSUCH", false, false,
       {at(13, "SET QYWRTS-QYWCLOS TO TRUE"), at(13, "GO TO QYWTERMINATE"), at(11, "END-IF")}},
      // A statement group is performed as a process without parameters is.
      {"statement group", "ERRG", false, false, {at(13, "PERFORM ERRG"), at(11, "END-IF")}},
      {"statement group with traceback", "ERRG", true, false,
       {at(13, "PERFORM QYWINCR-TRACEBACK-PTR"), at(13, "MOVE 1 TO QYWTRACEBACK-ENTRY (QYWTRACEBACK-PTR)"),
        at(13, "GO TO ERRG"), at(11, "END-IF."), at(7, "QYWLABEL-1."), at(11, "CONTINUE.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(4);
    file_ = nullptr;
    appl_ = nullptr;
    // Creation order matters: MAIN2 comes second, and the router case expects MOVE 2 TO QYWROUTER.
    // With MAIN2 alone that number could not be told from a constant 1.
    mainProcess("MAIN1");
    mainProcess("MAIN2");
    // The result is not kept, because the error branch refers to the group just by the name ERRG.
    new Tvl_StmtGrp(AString("ERRG"));
    Tvl_Process* p = inquiry();
    p->errorRoutineName = c.routine;
    appl().requiresTraceBack = c.traceBack;
    appl().traceBackRequested = c.direct;
    // Compares the whole branch, so an extra or missing line fails as well. This is what proves
    // that the direct branch has no END-IF, and that label numbers start at 1 in a new
    // application.
    EXPECT_EQ(errorBranch(sectionText(p)), c.branch);
  }
}

TEST_F(ProcessSections, MainProcessWithLocalStorageIsEnteredAtItsStackSection) {
  Tvl_MainProc* m = mainProcess("MAIN1");
  // The 8 bytes of local storage change the jump target from MAIN1 to QYWSTACKLS-MAIN1. The
  // traceback pointer is still reset to 0 first, as in the direct branch to a main process without
  // storage.
  parameterRecord(m->process, 8);
  Tvl_Process* p = inquiry();
  p->errorRoutineName = "MAIN1";
  appl().traceBackRequested = 1;
  EXPECT_EQ(errorBranch(sectionText(p)), (Lines{at(13, "MOVE 0 TO QYWTRACEBACK-PTR"), at(13, "GO TO QYWSTACKLS-MAIN1")}));
}

TEST_F(ProcessSections, ErrorRoutineProcessWithParameterArea) {
  // The rows differ in how the parameter's address is obtained: through a called address program
  // or with SET ADDRESS OF on target 11, where the COBOL700 value OPM brings back a call, to a
  // different program. `address` holds just those lines; the rest of the branch is put together in
  // the loop.
  struct Case {
    const char* what;
    int target;
    const char* opm;  // the COBOL700 parameter, or null
    bool traceBack;
    Lines address;
  } cases[] = {
      {"address program", 4, nullptr, true,
       {at(13, "CALL \"UQKASADR\" USING"), at(20, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 19)"),
        at(20, "QYWPARM-ELEMENT(QYWPARM-CURRENT)")}},
      {"pointer form on KS700", 11, nullptr, true,
       {at(13, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF"),
        at(20, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 19)")}},
      {"older program model on KS700", 11, "OPM", true,
       {at(13, "CALL \"QWPXSADR\" USING"), at(20, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 19)"),
        at(20, "QYWPARM-ELEMENT(QYWPARM-CURRENT)")}},
      {"without traceback", 4, nullptr, false,
       {at(13, "CALL \"UQKASADR\" USING"), at(20, "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - 19)"),
        at(20, "QYWPARM-ELEMENT(QYWPARM-CURRENT)")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // The parameter is added after newRun() and before target(), so it belongs to this pass and is
    // in place when the target is chosen.
    if (c.opm) SymParm::add("COBOL700", c.opm);
    target(c.target);
    file_ = nullptr;
    appl_ = nullptr;
    Tvl_Process* routine = process("ERRP", fileio::kExecute);
    // The 20 bytes set here come back in the expected lines. The parameter area is the last 20
    // bytes up to QYWLSSTACK-CUR, so it starts at CUR - 19: with CUR at 20 that is element 1. The
    // same 20 is subtracted after the return.
    parameterRecord(routine, 20);
    Tvl_Process* p = inquiry();
    p->errorRoutineName = "ERRP";
    p->errorRoutineSymbol = routine;
    parameterRecord(p, 4);  // the process has local storage of its own
    appl().requiresTraceBack = c.traceBack;
    appl().tracebackEntryCount = 6;  // other writers' entries came first
    // Both stack checks come before the address lines, since those lines index the stacks by their
    // current positions. One pointer and 20 bytes are claimed, and the end of the branch gives
    // back the same amounts.
    Lines want = {at(13, "MOVE 1 TO QYWPARM-CNT"), at(13, "PERFORM QYWPARMSTACK-CHECK"),
                  at(13, "MOVE 20 TO QYWLSSTACK-BYTECOUNT"), at(13, "PERFORM QYWLSSTACK-CHECK")};
    want.insert(want.end(), c.address.begin(), c.address.end());
    // With traceback the routine is entered by GO TO and comes back at QYWLABEL-7, so the clean-up
    // has to stand after the IF. The ELSE jump to QYWSKIP-7 keeps the path without an error from
    // falling into the subtractions and shrinking stacks that were not extended.
    if (c.traceBack) {
      want.insert(want.end(), {at(13, "PERFORM QYWINCR-TRACEBACK-PTR"),
                               at(13, "MOVE 7 TO QYWTRACEBACK-ENTRY (QYWTRACEBACK-PTR)"), at(13, "GO TO ERRP"),
                               at(11, "ELSE"), at(13, "GO TO QYWSKIP-7"), at(11, "END-IF."), at(7, "QYWLABEL-7."),
                               at(11, "SUBTRACT 1 FROM QYWPARM-CURRENT"), at(11, "SUBTRACT 20 FROM QYWLSSTACK-CUR"),
                               at(11, "PERFORM QYWSTACK-UPDATE."), at(7, "QYWSKIP-7."), at(11, "CONTINUE.")});
    } else {
      // PERFORM returns in place, so the clean-up can stay inside the IF at column 13, and neither
      // a label nor an ELSE is needed.
      want.insert(want.end(), {at(13, "PERFORM ERRP"), at(13, "SUBTRACT 1 FROM QYWPARM-CURRENT"),
                               at(13, "SUBTRACT 20 FROM QYWLSSTACK-CUR"), at(13, "PERFORM QYWSTACK-UPDATE"),
                               at(11, "END-IF")});
    }
    // Comes last in both forms because process P has 4 bytes of local storage itself, and its
    // addresses are set again once the called routine is done. A process without such storage has
    // no such line.
    want.push_back(at(11, "PERFORM QYWSET-ADDRESS-P"));
    EXPECT_EQ(errorBranch(sectionText(p)), want);
    // Starting at 6, one traceback entry makes 7, the number used in the labels. The plain form
    // must leave the counter alone.
    EXPECT_EQ(appl().tracebackEntryCount, c.traceBack ? 7u : 6u);
  }
}

TEST_F(ProcessSections, ErrorRoutineWithoutParametersAndSharedLabelCounter) {
  Tvl_Process* routine = process("ERRP", fileio::kExecute);
  appl().requiresTraceBack = 1;
  // Starting at 2 makes the first label 3, which shows that the number comes from the
  // application's counter and not from a count of processes.
  appl().tracebackEntryCount = 2;
  Tvl_Process* p = inquiry();
  p->errorRoutineName = "ERRP";
  p->errorRoutineSymbol = routine;
  // A second process on the same routine. It is rendered after P, so it must get entry 4; the
  // order of the two sectionText() calls decides the numbers. Its label is searched with
  // hasLine(), since errorBranch() looks for P's exit label.
  Tvl_Process* q = inquiry("Q");
  q->errorRoutineName = "ERRP";
  q->errorRoutineSymbol = routine;
  EXPECT_EQ(errorBranch(sectionText(p)),
            (Lines{at(13, "PERFORM QYWINCR-TRACEBACK-PTR"), at(13, "MOVE 3 TO QYWTRACEBACK-ENTRY (QYWTRACEBACK-PTR)"),
                   at(13, "GO TO ERRP"), at(11, "END-IF."), at(7, "QYWLABEL-3."), at(11, "CONTINUE.")}));
  // Distinct, increasing labels: the counter goes on from where it stood.
  EXPECT_TRUE(hasLine(sectionText(q), at(7, "QYWLABEL-4.")));
  // The same process is rendered again with traceback off, which shows that the choice is made at
  // rendering time and not stored in the process.
  appl().requiresTraceBack = 0;
  Lines plain = sectionText(p);
  EXPECT_TRUE(inOrder(plain, {at(11, "IF QYWSTA-F-ERR"), at(13, "PERFORM ERRP"), at(11, "END-IF"),
                              at(11, "CONTINUE.")}));
  // Neither P nor ERRP has a parameter record here, so there is nothing to address again after the
  // call.
  EXPECT_FALSE(hasText(plain, "QYWSET-ADDRESS"));
}

TEST_F(ProcessSections, Register8ByTargetKindAndOption) {
  // Rows work in pairs that change one input. Kind 10 with ADD gives zeroes on target 4 but spaces
  // on 1 and 2; kind 16 on target 3 gives nothing for ADD but zeroes for CLOSE; kind 3 on target 4
  // loses its line when the record type goes from 0 to 3.
  struct Case {
    int target;
    uint8_t kind, org, type, option;
    const char* line;  // null: none
  } cases[] = {
      {4, 10, 2, 2, fileio::kAdd, "MOVE ZEROES TO QYWRT8"},   {1, 10, 2, 2, fileio::kAdd, "MOVE SPACES TO QYWRT8"},
      {2, 10, 2, 2, fileio::kAdd, "MOVE SPACES TO QYWRT8"},   {4, 11, 2, 2, fileio::kAdd, "MOVE SPACES TO QYWRT8"},
      {3, 16, 2, 2, fileio::kAdd, nullptr},                   {3, 16, 2, 2, fileio::kClose, "MOVE ZEROES TO QYWRT8"},
      {3, 15, 1, 1, fileio::kScan, nullptr},                  {3, 1, 2, 2, fileio::kClose, "MOVE ZEROES TO QYWRT8"},
      {4, 3, 0, 0, fileio::kInquiry, "MOVE ZEROES TO QYWRT8"}, {4, 3, 0, 3, fileio::kInquiry, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " kind " + std::to_string(c.kind) + " option " + std::to_string(c.option));
    newRun();
    target(c.target);
    Tvl_File* f = ioFile("F", c.kind, c.org);
    Tvl_Record* r = ioRecord("REC", f, c.type == 3 ? 0 : c.type);
    // The type is set after creation because ioRecord() was given 0 for the type-3 row. The
    // generator must see the real type, as it decides whether the line appears.
    r->recordType = c.type;
    // Renders the body without its frame, so the register line, if there is one, has to be the
    // very first line.
    Lines out = texts(body(*r, *process("P", c.option, r)));
    // A mention of QYWRT8 further down does not count. The size test comes before out[0], so an
    // empty body is taken as no register line.
    const bool present = hasText(out, "QYWRT8") && out.size() && out[0].find("QYWRT8") != std::string::npos;
    EXPECT_EQ(present, c.line != nullptr);
    if (c.line) { EXPECT_EQ(out[0], at(11, c.line)); }
  }
}

TEST_F(ProcessSections, RecordWithoutFileGetsTheFrameOnly) {
  // A working-storage record names no file: no body, never a read through it.
  Tvl_Record* ws = record("WSR", {field("WS-A", 3, kCha, 4)});
  // With no file behind the record, the status fields are named after the record itself:
  // QYWSTA-WSR. Reset and test remain, while the open and the body's end label QYWIOPR are absent.
  ws->recordType = 3;
  Tvl_Process* p = process("P", fileio::kInquiry, ws);
  Lines out = sectionText(p);
  EXPECT_TRUE(inOrder(out, {at(7, "QYWINQU-P SECTION."), at(11, "MOVE ZEROES TO QYWSTA-WSR-RC"),
                            at(11, "IF QYWSTA-WSR-ERR"), at(11, "CONTINUE."), at(7, "QYWINQU-P-X."), at(11, "EXIT.")}));
  EXPECT_FALSE(hasText(out, "QYWOPEN"));
  EXPECT_FALSE(hasText(out, "QYWIOPR"));
}

TEST_F(ProcessSections, SqlConnectCheckAndOptions) {
  struct Case {
    int target;
    bool check;
  } cases[] = {{7, true}, {16, true}, {17, true}, {4, false}, {3, false}, {11, false}};
  // The expected order matters when the check is present: the status is reset first, so the HRD
  // condition set by a failed connect is not wiped out. The jump to QYWADD-PADD-X then leaves the
  // section without passing the ordinary status test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    newRun();
    target(c.target);
    appl_ = nullptr;
    Tvl_Record* row = record("ROW", {field("ROW-A", 3, kCha, 4)});
    row->recordType = fileio::kSqlRow;
    Tvl_Process* add = process("PADD", fileio::kAdd, row);
    Lines out = sectionText(add);
    EXPECT_EQ(hasText(out, "QYWSQL-CONNECT"), c.check);
    if (c.check) {
      EXPECT_TRUE(inOrder(out, {at(11, "MOVE ZEROES TO QYWSTA-ROW-RC"), at(11, "IF QYWRTS-SQL-NOT-CONNECT"),
                                at(13, "PERFORM QYWSQL-CONNECT"), at(13, "IF QYWRTS-SQL-NOT-CONNECT"),
                                at(16, "SET QYWSTA-ROW-HRD TO TRUE"), at(16, "GO TO QYWADD-PADD-X"),
                                at(13, "END-IF"), at(11, "END-IF"), at(11, "IF QYWSTA-ROW-ERR")}));
    }
    // A recordless SQLEXEC sets its own status.
    Tvl_Process* exec = process("PEX", fileio::kSqlExec);
    // The clause is needed for the section to exist. With no record the HRD status is named after
    // the process, QYWSTA-PEX, and the line is expected on the same targets as for the row.
    exec->hasSqlClause = 1;
    EXPECT_EQ(hasLine(sectionText(exec), at(16, "SET QYWSTA-PEX-HRD TO TRUE")), c.check);
  }
}

TEST_F(ProcessSections, SqlCloseOnlyForCursorsAndAnsiFlag) {
  // Target 7 is one that checks the connection, so the missing QYWSQL-CONNECT in the first
  // rendering is due to the CLOSE having no cursor and not to the target.
  target(7);
  Tvl_Record* row = record("ROW", {field("ROW-A", 3, kCha, 4)});
  row->recordType = fileio::kSqlRow;
  Tvl_Process* close = process("PCL", fileio::kClose, row);
  Lines out = sectionText(close);
  EXPECT_FALSE(hasText(out, "QYWSQL-CONNECT"));
  EXPECT_FALSE(hasText(out, "QYWCLOSCU"));
  int cursor;
  // The list just has to be non-empty for this rendering. Behind the pointer is a plain int, so
  // the code under test must not read through it.
  seqAppend<SqlCursor*>(row->cursors, reinterpret_cast<SqlCursor*>(&cursor));
  out = sectionText(close);
  EXPECT_TRUE(inOrder(out, {at(11, "IF QYWRTS-SQL-NOT-CONNECT"), at(11, "END-IF"), at(11, "PERFORM QYWCLOSCU-ROW")}));
  // Empties the list before `cursor` goes out of scope. It also leaves the next check without a
  // cursor, so the ANSI line is shown to depend on the flag and not on the cursor list.
  seqFreeAll<SqlCursor*>(row->cursors);
  control_.useAnsiSql = 1;
  EXPECT_TRUE(hasLine(sectionText(close), at(11, "SET QYWRTS-ANSI-USED TO TRUE")));
}

TEST_F(ProcessSections, ExportsSplitSqlAndOtherProcesses) {
  Tvl_Record* row = record("ROW", {field("ROW-A", 3, kCha, 4)});
  row->recordType = fileio::kSqlRow;
  // The three processes are not passed on; the task has to find them through the application. One
  // is on an SQL row, one on a file, and the EXECUTE process must be in neither listing.
  process("ASQL", fileio::kInquiry, row);
  inquiry("BFILE");
  process("CEXEC", fileio::kExecute);
  Task_GenAppl task("APP1");
  task.appl = &appl();
  Lines sql = texts(lines([&] { task.genSQLProcOptions(); }));
  Lines other = texts(lines([&] { task.genNonSQLProcOptions(); }));
  EXPECT_TRUE(hasLine(sql, at(7, "QYWINQU-ASQL SECTION.")));
  EXPECT_FALSE(hasText(sql, "BFILE"));
  EXPECT_TRUE(hasLine(other, at(7, "QYWINQU-BFILE SECTION.")));
  EXPECT_FALSE(hasText(other, "ASQL"));
  EXPECT_FALSE(hasText(sql, "CEXEC") || hasText(other, "CEXEC"));
  // A task without an application must give no output and must not fail on the null pointer.
  task.appl = nullptr;
  EXPECT_TRUE(lines([&] { task.genNonSQLProcOptions(); }).empty());
}

TEST_F(ProcessSections, CommentsAtLevelFour) {
  // The level is set in both places before gen.initialize(), and the process is made afterwards.
  control_.commentLvl = 4;
  taskSet.commentLvl = 4;
  gen.initialize();
  Tvl_Process* routine = process("ERRP", fileio::kExecute);
  Tvl_Process* p = inquiry();
  p->errorRoutineName = "ERRP";
  p->errorRoutineSymbol = routine;
  Lines out = section(*p);
  EXPECT_TRUE(hasText(out, "I/O routine of process P"));
  EXPECT_TRUE(hasText(out, "Error routine ERRP of process P"));
}

}  // namespace

namespace {

// Which family writes the option body; a family still to come names itself
// in one comment line.
TEST_F(ProcessSections, DispatchByObject) {
  // `family` is a piece of text typical of one body writer, so a hit shows which writer was
  // chosen. Target, file kind, record type and option are all varied, as the choice can rest on
  // each of them.
  struct Case {
    const char* what;
    int target;
    uint8_t kind, type, option;
    const char* family;
  } cases[] = {
      {"monitor file", 3, 3, 0, fileio::kInquiry, "EXEC TOVA READ"},
      {"transient data queue", 3, 1, 2, fileio::kAdd, "EXEC TOVA WRITEQ TD"},
      {"spool file", 3, 14, 2, fileio::kAdd, "EXEC TOVA SPOOLWRITE"},
      {"message queue", 4, 9, 2, fileio::kAdd, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM"},
      {"sequential database file", 4, 11, 2, fileio::kScan, "CALL \"CBLTHQU\" USING QYWHQU-GN"},
      {"segment", 4, 3, fileio::kHquSeg, fileio::kScan, "CALL \"CBLTHQU\"  USING QYWHQU-GN"},
      {"user-interface record", 4, 3, fileio::kUserInterface, fileio::kConverse, "PERFORM QYW-MARSHALL-OUT-REC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(c.target);
    control_.commentLvl = 1;
    taskSet.commentLvl = 1;
    Tvl_File* f = ioFile("F", c.kind, c.type > 2 ? 2 : c.type);
    Tvl_Record* r = ioRecord("REC", f, c.type > 2 ? 2 : c.type);
    // The file and record helpers are given at most 2, and the real type, such as a segment or a
    // user-interface record, is put in here before the section is rendered.
    r->recordType = c.type;
    const Lines out = section(*process("P", c.option, r));
    EXPECT_TRUE(hasText(out, c.family)) << testing::PrintToString(out);
    // The converse and map bodies keep their own status: no reset, no test.
    EXPECT_EQ(hasText(out, "QYWSTA-"), c.type != fileio::kUserInterface);
  }
  // A SCAN of a segment used in a set-scan is followed by its set-scan section.
  newRun();
  control_.commentLvl = 1;
  taskSet.commentLvl = 1;
  Tvl_File* f = ioFile("F", 3, 2);
  Tvl_Record* seg = ioRecord("SEG", f, 2);
  seg->recordType = fileio::kHquSeg;
  // This mark is what calls for the second section after the SCAN.
  seg->usedInSetScan = 1;
  const Lines out = texts(section(*process("P", fileio::kScan, seg)));
  const size_t exit = testkit::findLine(out, at(7, "QYWSCAN-P-X."));
  // Stops the test if the exit label is missing, as the search below would then start at the end
  // and tell nothing.
  ASSERT_LT(exit, out.size());
  bool after = false;
  // The search starts at the exit label, so a set-scan section written ahead of it or inside the
  // SCAN section would not pass.
  for (size_t i = exit; i < out.size(); ++i) after |= out[i].find("QYWSETS-P SECTION.") != std::string::npos;
  EXPECT_TRUE(after);
}

TEST_F(ProcessSections, MapOptions) {
  // The two rows for target 2 differ just in `printMap`, which turns CONVERSE from saving working
  // storage to formatting for print. On target 3 the same option goes through the read-request
  // handler.
  struct Case {
    const char* what;
    int target;
    uint8_t option;
    bool printMap;
    const char* body;  // null: none
  } cases[] = {
      {"CLOSE", 4, fileio::kClose, false, "SET QYWMSR-CLOSE-MAP TO TRUE"},
      {"DISPLAY", 4, fileio::kDisplay, false, "SET QYWRTS-DISPLAY TO TRUE"},
      {"CONVERSE of a printer map", 2, fileio::kConverse, true, "SET QYWMSR-FORMAT-PRINT TO TRUE"},
      {"CONVERSE on ZOR/VS", 2, fileio::kConverse, false, "PERFORM QYWSAVE-WS"},
      {"CONVERSE elsewhere", 3, fileio::kConverse, false, "PERFORM QYWHANDLE-MSRREAD-REQUEST"},
      {"INQUIRY", 3, fileio::kInquiry, false, nullptr},
  };
  // The pieces of all rows with a body, gathered so that the INQUIRY row can show that none of
  // them appears. A new row with a body needs its piece here too.
  const char* const bodies[] = {"QYWMSR-CLOSE-MAP", "QYWRTS-DISPLAY", "QYWMSR-FORMAT-PRINT", "QYWSAVE-WS",
                                "QYWHANDLE-MSRREAD-REQUEST"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(c.target);
    control_.commentLvl = 1;
    taskSet.commentLvl = 1;
    auto* map = new Tvl_Map(AString("MAP1"));
    map->isPrintMap = c.printMap;
    // Printed output goes to the print file.
    if (c.printMap) ioFile("QYWPRINT", fileio::kSerialCobol, 2);
    Tvl_Process* p = process("P", c.option);
    // The map is attached directly and the process has no record. No status name can come from a
    // file here, which fits the check that no QYWSTA- text appears.
    p->objectMap = map;
    p->procObjectName = "MAP1";
    const Lines out = section(*p);
    if (c.body) { EXPECT_TRUE(hasText(out, c.body)) << testing::PrintToString(out); }
    if (!c.body) {
      for (const char* b : bodies) EXPECT_FALSE(hasText(out, b)) << b;
    }
    EXPECT_FALSE(hasText(out, "QYWSTA-"));
  }
}

}  // namespace
