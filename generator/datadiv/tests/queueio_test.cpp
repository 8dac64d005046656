// The procedure part of message queues and sequential-database files: the
// close and open sections and the ADD, CLOSE and SCAN bodies, as the code
// writer renders them, and a program holding them checked by cobc.
#include "cobc.h"
#include "fileiofixture.h"

using namespace datadivtest;

namespace {

// These kinds steer the choice between the PLUD and the message-queue writers: a file of kind 11
// goes to genPludFileOption, and one of kind 8 or 9 to genMsgqFileOption.
constexpr uint8_t kSingleQueue = 8, kMultiQueue = 9, kPlud = 11;
// RoutinesCompile writes these numbers as the last character of a section stem and reads them back
// from it, so the three it uses (1, 2 and 9) must stay single digits.
constexpr uint8_t kOptAdd = 1, kOptClose = 2, kOptInquiry = 7, kOptScan = 9;

class QueueIo : public FileIo {
 protected:
  // Serves the PLUD files as well as the queues. The PCB number ends up inside the expected names,
  // such as QYWPCB-TP-3 or QYWFILEX-2PLUD-REQUEST, and 0 stands for a file without a PCB.
  Tvl_File* queue(const std::string& name, uint8_t kind, int32_t pcb) {
    Tvl_File* f = ioFile(name, kind, 2);
    f->pcbNumber = pcb;
    return f;
  }
  // A record of `f`; `variable` gives it a length item "-LL" counting its data.
  Tvl_Record* rec(const std::string& name, Tvl_File* f, bool variable = false) {
    // Both item names start with the record name, so records sharing one file or one program don't
    // clash.
    Tvl_Record* r = ioRecord(name, f, 2, {field(name + "-LL", 3, kBin, 4), field(name + "-DATA", 3, kCha, 20)});
    // Without this symbol the writers treat the length as fixed: the queue ADD then takes it from
    // the record size and writes no length check.
    if (variable) r->varLengthSymbol = r->findItem(AString(name + "-LL"));
    // The file keeps the size of its largest record, so records are attached before anything is
    // rendered from the file. FR and VR share PF in this way.
    if (f->maxRecordSize < r->recordMaxSize) f->maxRecordSize = r->recordMaxSize;
    return r;
  }
  // The process is named P in each call, which is why the expected paragraph reads QYWADD-P-ERR.
  // RoutinesCompile needs several bodies in one program and makes its own processes with differing
  // names instead.
  Lines option(Tvl_Record* r, uint8_t opt) {
    Tvl_Process* p = process("P", opt, r);
    return texts(lines([&] {
      if (r->file->fileKind == kPlud) genPludFileOption(*r, *p);
      else genMsgqFileOption(*r, *p);
    }));
  }
  // Takes a member pointer so that the open and close writers can share one path. It overwrites
  // the application type on each call, with 1 unless told otherwise, so a type set beforehand is
  // lost.
  Lines procedures(void (Task_GenAppl::*writer)(), uint8_t appType = 1) {
    Task_GenAppl task("APP1");
    task.appl = &appl();
    appl().appType = appType;
    return texts(lines([&] { (task.*writer)(); }));
  }
};

// ---- message queues ----

TEST_F(QueueIo, QueueCloseSections) {
  // The PCB number decides the form of the mask name: 1 gives MOD-ALT, 2 gives MOD-EXPRESS and 3
  // gives TP, each followed by the number. The last four rows each take away one condition for
  // having a section.
  struct Case {
    const char* what;
    int32_t pcb;
    bool used, parameter;
    const char* name;
    const char* mask;  // null: no section
  } cases[] = {
      {"alternate", 1, true, false, "QA", "QYWPCB-MOD-ALT-1"},
      {"express", 2, true, false, "QA", "QYWPCB-MOD-EXPRESS-2"},
      {"terminal", 3, true, false, "QA", "QYWPCB-TP-3"},
      {"no PCB", 0, true, false, "QA", nullptr},
      {"unused", 3, false, false, "QA", nullptr},
      {"parameter", 3, true, true, "QA", nullptr},
      {"print file", 3, true, false, "QYWPRINT", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The writer receives no file and has to find them through the application, so a QA left from
    // an earlier row would spoil the rows that expect no output.
    newRun();
    Tvl_File* f = queue(c.name, kSingleQueue, c.pcb);
    // This is the flag the "unused" row clears; with it off, even a terminal PCB gets no close
    // section.
    f->usage[8] = c.used;
    f->parameterMark = c.parameter;
    Lines out = procedures(&Task_GenAppl::genMSGQ_Close);
    if (!c.mask) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    // The mask is expected twice: at 32 as an argument of the purge call, and at 33 among the
    // arguments of the error report that follows it.
    EXPECT_TRUE(inOrder(out, {at(7, "QYWCLOSE-QA SECTION."), at(11, "CALL \"CBLTHQU\" USING QYWHQU-PURG"),
                              at(32, c.mask), at(11, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM"),
                              at(33, "QYWFILE-QA-CONTROL"), at(33, "QYWHQU-PURG"), at(33, c.mask),
                              at(11, "END-IF."), at(7, "QYWCLOSE-QA-X."), at(11, "EXIT.")}));
  }
}

TEST_F(QueueIo, QueueAddThroughEachPcb) {
  // The last two flags need both a kind and a PCB: the purge test appears for a multiple queue
  // with a PCB, the HRD test for a single queue with one. With PCB 0 neither is written, and the
  // mask falls back to QYWPCB-IO-0.
  struct Case {
    const char* what;
    uint8_t kind;
    int32_t pcb;
    const char* mask;
    bool purge, endMessage;
  } cases[] = {
      {"single on terminal PCB 3", kSingleQueue, 3, "QYWPCB-TP-3", false, true},
      {"multiple on alternate PCB", kMultiQueue, 1, "QYWPCB-MOD-ALT-1", true, false},
      {"single without PCB", kSingleQueue, 0, "QYWPCB-IO-0", false, false},
      {"multiple without PCB", kMultiQueue, 0, "QYWPCB-IO-0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    Tvl_Record* r = rec("MR", queue("Q", c.kind, c.pcb));
    Lines out = option(r, kOptAdd);
    // A fixed record: the length from its size and the prefix, no check.
    EXPECT_EQ(out.front(), at(11, "COMPUTE QYWMSQ-MR-LEN = " + std::to_string(r->recordMaxSize + 12)));
    // The text "-LEN >" belongs to the overflow check, which a record of constant length can't
    // fail. A 22-byte record, for instance, would simply give the constant 34.
    EXPECT_FALSE(hasText(out, "-LEN >"));
    // inOrder looks at chosen lines and their sequence; other lines may stand around them, as the
    // COMPUTE at the front does here.
    EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM"), at(33, c.mask),
                              at(14, "GO TO QYWTERMINATE"), at(13, "CALL \"CBLTHQU\" USING QYWHQU-CHNG"),
                              at(34, c.mask), at(11, "CALL \"CBLTHQU\" USING QYWHQU-ISRT"), at(32, c.mask),
                              at(7, "QYWADD-P-ERR.")}));
    EXPECT_EQ(hasText(out, "IF QYWRTS-MSGQ-PURG"), c.purge);
    EXPECT_EQ(hasText(out, "IF NOT QYWSTA-Q-HRD"), c.endMessage);
    // A file without a PCB gets no close section, so a PERFORM of one would name a section that
    // doesn't exist.
    if (c.pcb == 0) { EXPECT_FALSE(hasText(out, "QYWCLOSE-")); }
  }
}

TEST_F(QueueIo, QueueAddOfVariableMessageChecksItsLength) {
  Tvl_Record* r = rec("MR", queue("Q", kSingleQueue, 3), true);
  Lines out = option(r, kOptAdd);
  // Both sides of the comparison carry the 12-byte prefix: a data length equal to the record area
  // passes, and one byte more leads to error 0132 and termination.
  EXPECT_TRUE(inOrder(out, {at(11, "COMPUTE QYWMSQ-MR-LEN ="), at(11, "MR-LL OF MR + 12"), at(11, "IF QYWMSQ-MR-LEN >"),
                            at(13, "LENGTH OF MR OF"), at(13, "QYWMSQ-MR-GP + 12"),
                            at(13, "MOVE 0132 TO QYWRTS-ERROR-NUM"), at(35, "QYWRTS-ERROR-REQUEST-BLOCK"),
                            at(35, "QYWMSQ-MR-IO"), at(13, "GO TO QYWTERMINATE"), at(11, "END-IF.")}));
}

TEST_F(QueueIo, QueueScanReadsThroughTheIoPcb) {
  Tvl_Record* single = rec("SR", queue("QS", kSingleQueue, 3), true);
  Lines out = option(single, kOptScan);
  // The queue is on PCB 3, yet the read goes through QYWPCB-IO-0: the file's own PCB matters for
  // ADD and CLOSE, not for SCAN.
  EXPECT_EQ(out.front(), at(11, "CALL \"CBLTHQU\" USING QYWHQU-GU"));
  // The scan undoes the sum made by ADD. A data length of 15 is sent as 27, and on the way back 27
  // - 12 puts 15 into SR-LL again.
  EXPECT_TRUE(inOrder(out, {at(32, "QYWPCB-IO-0"), at(32, "QYWMSQ-SR-IO"), at(11, "MOVE QYWPCB-USER-0  TO QYWUSR"),
                            at(34, "QYWUSRID"), at(11, "END-IF."), at(11, "COMPUTE SR-LL OF SR ="),
                            at(12, "QYWMSQ-SR-LEN - 12")}));
  EXPECT_FALSE(hasText(out, "QYWHQU-GN"));
  Tvl_Record* multi = rec("MR", queue("QM", kMultiQueue, 0));
  out = option(multi, kOptScan);
  // A multiple queue chooses at run time between GN and GU by the service number prepared just
  // before, so the MOVE has to come ahead of the IF. A single queue has the GU call alone.
  EXPECT_TRUE(inOrder(out, {at(11, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM"), at(11, "IF QYWRTS-MSGQ-GN"),
                            at(13, "CALL \"CBLTHQU\" USING QYWHQU-GN"), at(34, "QYWPCB-IO-0"), at(11, "ELSE"),
                            at(13, "CALL \"CBLTHQU\" USING QYWHQU-GU"), at(36, "QYWUSRID"), at(11, "END-IF.")}));
  // MR has no length item here, so there is nothing to compute after the read.
  EXPECT_FALSE(hasText(out, "COMPUTE"));
}

TEST_F(QueueIo, OtherQueueOptionsWriteOnlyTheClose) {
  Tvl_Record* r = rec("MR", queue("Q", kSingleQueue, 3));
  // Compared as a whole, so a further line in the body fails the test. The performed section is
  // named after the file Q, not after the process P.
  EXPECT_EQ(option(r, kOptClose), Lines{at(11, "PERFORM QYWCLOSE-Q")});
  EXPECT_TRUE(option(r, kOptInquiry).empty());
}

// ---- sequential-database files ----

TEST_F(QueueIo, PludOpenSectionsFollowTheFlags) {
  // Covers the four combinations of the two flags; each section must follow its own flag and
  // ignore the other.
  struct Case {
    bool input, update;
    bool openI, openO;
  } cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.input) + std::to_string(c.update));
    newRun();
    Tvl_File* f = queue("PF", kPlud, 2);
    f->usage[3] = c.input;
    f->usage[4] = c.update;
    Lines out = procedures(&Task_GenAppl::genPLUD_Open);
    EXPECT_EQ(hasText(out, "QYWOPENI-PF SECTION."), c.openI);
    EXPECT_EQ(hasText(out, "QYWOPENO-PF SECTION."), c.openO);
    // Positions are compared just where both sections are present, since a missing one has no
    // position to compare.
    if (c.input && c.update) {
      EXPECT_LT(indexOf(out, "QYWOPENI-PF SECTION."), indexOf(out, "QYWOPENO-PF SECTION."));
    }
    // Names with 2PLUD carry the PCB number and names with PF the file, so files on one PCB meet
    // in the same 2PLUD items. The PCB comparison and its error 0128 come before the extend test,
    // and the use count is raised before the open id is stored.
    if (c.update) {
      EXPECT_TRUE(inOrder(out, {at(7, "QYWOPENO-PF SECTION."), at(11, "IF QYWFILEX-2PLUD-PCB NOT ="),
                                at(13, "MOVE 0128 TO QYWRTS-ERROR-NUM"), at(16, "GO TO QYWTERMINATE"),
                                at(11, "IF QYWFILEX-2PLUD-EXTEND"), at(15, "GO TO QYWTERMINATE"),
                                at(13, "MOVE \"OPENEX\" TO QYWFILEX-2PLUD-REQUEST"), at(34, "QYWPCB-2"),
                                at(15, "GO TO QYWOPENO-PF-X"), at(13, "MOVE \"EX\" TO QYWFILE-PF-OPEN-STATUS"),
                                at(11, "ADD +1 TO QYWFILEX-2PLUD-USE-COUNT"), at(13, "TO QYWFILE-PF-OPEN-ID."),
                                at(7, "QYWOPENO-PF-X.")}));
    }
  }
}

TEST_F(QueueIo, PludSoftCloseOnlyInCalledPrograms) {
  // The hard close is expected for each of the five types, the soft close for types 2 and 3 alone.
  for (uint8_t type : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(type);
    newRun();
    queue("PF", kPlud, 4);
    // The print file sits on the same PCB as PF and must leave no trace in the output, as in the
    // queue close.
    queue("QYWPRINT", kPlud, 4);
    Lines out = procedures(&Task_GenAppl::genPLUD_Close, type);
    EXPECT_EQ(hasText(out, "QYWCLOSE-PF-SOFT SECTION."), type == 2 || type == 3);
    EXPECT_TRUE(inOrder(out, {at(7, "QYWCLOSE-PF-HARD SECTION."), at(11, "MOVE \"C\" TO QYWFILE-PF-OPEN-STATUS"),
                              at(23, "QYWFILEX-4PLUD-OPEN-STATUS"), at(32, "QYWPCB-4"), at(33, "QYWPCB-4."),
                              at(7, "QYWCLOSE-PF-HARD-X.")}));
    EXPECT_FALSE(hasText(out, "QYWPRINT"));
  }
}

TEST_F(QueueIo, PludBodies) {
  Tvl_File* f = queue("PF", kPlud, 2);
  Tvl_Record* fixed = rec("FR", f);
  Lines scan = option(fixed, kOptScan);
  // A fixed record is passed as its group, and its end item is set to "*END" before the open and
  // the read.
  EXPECT_TRUE(inOrder(scan, {at(11, "MOVE \"*END\" TO QYWPLQ-FR-END"), at(13, "PERFORM QYWOPENI-PF"),
                             at(11, "MOVE \"READ\" TO QYWFILEX-2PLUD-REQUEST"), at(11, "CALL \"CBLTHQU\" USING QYWHQU-GN"),
                             at(32, "FR OF"), at(32, "QYWPLQ-FR-GP"), at(33, "FR OF"), at(33, "QYWPLQ-FR-GP"),
                             at(14, "GO TO QYWTERMINATE")}));
  Lines add = option(fixed, kOptAdd);
  // ADD holds LOW-VALUES in the end item while the record is written and puts "*END" back after
  // the write, so the order of these two moves matters.
  EXPECT_TRUE(inOrder(add, {at(11, "MOVE LOW-VALUES TO QYWPLQ-FR-END"), at(13, "PERFORM QYWOPENO-PF"),
                            at(11, "MOVE \"WRITE\" TO QYWFILEX-2PLUD-REQUEST"), at(32, "QYWPLQ-FR-GP"),
                            at(11, "MOVE \"*END\" TO QYWPLQ-FR-END"), at(33, "QYWHQU-ISRT")}));
  // The parentheses around the list are needed: the preprocessor doesn't treat braces as grouping
  // and would split the macro argument at the comma between the two lines.
  EXPECT_EQ(option(fixed, kOptClose),
            (Lines{at(11, "MOVE SPACE TO QYWPCB-STC-2"), at(11, "PERFORM QYWCLOSE-PF-HARD")}));
  EXPECT_TRUE(option(fixed, kOptInquiry).empty());

  // With a length item, the same file switches to a length prefix of 2 bytes and no end marker: a
  // data length of 20 is written as 22, and the scan takes the 2 off again.
  Tvl_Record* variable = rec("VR", f, true);
  scan = option(variable, kOptScan);
  EXPECT_FALSE(hasText(scan, "*END"));
  EXPECT_TRUE(inOrder(scan, {at(32, "QYWPLQ-VR-IO"), at(11, "COMPUTE VR-LL OF VR ="), at(13, "QYWPLQ-VR-LEN - 2"),
                             at(33, "QYWPLQ-VR-IO")}));
  add = option(variable, kOptAdd);
  EXPECT_TRUE(inOrder(add, {at(11, "COMPUTE QYWPLQ-VR-LEN ="), at(13, "VR-LL OF VR + 2"), at(11, "IF QYWPLQ-VR-LEN >"),
                            at(13, "QYWPLQ-VR-GP + 2"), at(35, "QYWPLQ-VR-LEN"), at(13, "GO TO QYWTERMINATE")}));
}

TEST_F(QueueIo, PludAddOfCountedRecord) {
  Tvl_File* f = queue("PF", kPlud, 2);
  Tvl_Record* r = ioRecord("OR", f, 2,
                           {field("OR-FIX", 3, kCha, 18), field("OR-N", 3, kBin, 4), field("OR-E", 3, kCha, 5, 10)});
  // The counter and the repeated item work as a pair and make the length variable without a
  // varLengthSymbol.
  r->numOccursItem = r->findItem(AString("OR-N"));
  r->occurringItem = r->findItem(AString("OR-E"));
  // The fixed part is 18 characters plus 2 bytes for the binary counter. With the 2-byte prefix
  // that gives the 22 expected below, so a count of 3 means 22 + 3 * 5 = 37.
  r->recordFixedSize = 20;
  Lines add = option(r, kOptAdd);
  EXPECT_TRUE(inOrder(add, {at(11, "COMPUTE QYWPLQ-OR-LEN ="), at(13, "22  +"), at(13, "OR-N OF OR *"),
                            at(13, "LENGTH OF"), at(15, "OR-E OF OR"), at(11, "IF QYWPLQ-OR-LEN >")}));
  EXPECT_FALSE(hasText(add, "*END"));
}

// ---- with cobc ----

TEST_F(QueueIo, RoutinesCompile) {
  // A missing compiler fails the test instead of skipping it.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  // Type 2 brings the soft close section into the compiled program. The writers are called
  // directly further down, because procedures() would set the type back to 1.
  appl().appType = 2;
  // The order fixes the numbers: QM uses the first PCB, PF the second and Q3 the third.
  std::vector<PsbRecordSpec> pcbs = {{1, "TP1", "", "", ""}, {2, "DB2", "", "", ""}, {1, "TP3", "", "", ""}};
  ExpandedPsb* part = buildPsb(pcbs);
  frees_.push_back([part] { CmnFreeExpandedPsb(part); });
  static YrbMemberDefinition member;
  // Tvl_Psb receives the address of this member, so it is static to outlast the test body. It is
  // assigned separately because a static initializer would run just once.
  member = YrbMemberDefinition{part, "PSB1", "", ""};
  appl().psb = new Tvl_Psb(&member);
  int n = 0;
  for (auto* p = seqFirst<Tvl_Pcb*>(appl().psb->pcbs); p; p = p->nextNode()) p->element->number = ++n;
  std::vector<std::pair<Tvl_Record*, std::string>> bodies;
  auto add = [&](Tvl_Record* r, const std::string& stem) {
    // The option number is appended to the stem: "PF" gives PF1, PF2 and PF9.
    for (uint8_t o : {kOptAdd, kOptClose, kOptScan}) bodies.emplace_back(r, stem + std::to_string(o));
  };
  Tvl_File* pf = queue("PF", kPlud, 2);
  pf->pcb = appl().psb->pcbAt(2);
  // Both flags are on, since the scan body performs QYWOPENI-PF and the add body QYWOPENO-PF, and
  // both sections must exist for the program to compile.
  pf->usage[3] = pf->usage[4] = 1;
  add(rec("FR", pf), "PF");
  add(rec("VR", pf, true), "PV");
  Tvl_File* q3 = queue("Q3", kSingleQueue, 3);
  q3->pcb = appl().psb->pcbAt(3);
  add(rec("SR", q3, true), "QS");
  Tvl_File* qm = queue("QM", kMultiQueue, 1);
  qm->pcb = appl().psb->pcbAt(1);
  add(rec("MR", qm), "QM");
  Tvl_Record* zero = rec("ZR", queue("QZ", kMultiQueue, 0));
  // Add and scan only: a close body would perform a section that isn't written for a file without
  // a PCB.
  bodies.emplace_back(zero, "QZ1");
  bodies.emplace_back(zero, "QZ9");

  taskSet.strComp = "COMP";
  taskSet.strSynchronized = "SYNCHRONIZED";
  Task_GenAppl task("APP1");
  task.appl = &appl();
  Lines data = lines([&] {
    task.genPLUD_FCB();
    task.genPLUD_Definition();
    task.genMSGQ_FCB();
    task.genMSGQ_Definition();
  });
  Lines code = lines([&] {
    task.genPLUD_Open();
    task.genPLUD_Close();
    task.genMSGQ_Close();
  });
  std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                     atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
  for (const char* copy : {"UQKRHRTS", "UQKRHWRK", "UQKRHHQU"}) text += atColumn(8, std::string("COPY ") + copy + ".") + "\n";
  // These masks are declared by hand. Giving a file above another PCB, or adding a queue, calls
  // for its mask here too, or cobc finds an undeclared name.
  for (const char* mask : {"QYWPCB-IO-0", "QYWPCB-MOD-ALT-1", "QYWPCB-2", "QYWPCB-TP-3", "QYWPCB-STC-2",
                           "QYWPCB-LTERM-0", "QYWPCB-USER-0"})
    text += atColumn(8, std::string("01  ") + mask + " PIC X(8).") + "\n";
  // The skeleton's switch of the termination logic.
  text += atColumn(8, "01  QYWCTL-SWITCH PIC X.") + "\n" + atColumn(12, "88  QYWCTL-NOT-IN-QYWTERMINATE VALUE \"N\".") + "\n";
  for (const auto& l : data) text += l + "\n";
  text += atColumn(8, "PROCEDURE DIVISION.") + "\n";
  for (auto& [r, stem] : bodies) {
    // Reads the option back from the last character: "PV9" gives 9 and so a scan, "QS2" gives 2
    // and so a close.
    const uint8_t o = static_cast<uint8_t>(stem.back() - '0');
    Tvl_Process* p = process(stem, o == 1 ? kOptAdd : o == 2 ? kOptClose : kOptScan, r);
    text += atColumn(8, "QYWADD-" + stem + " SECTION.") + "\n";
    Lines body = lines([&] {
      if (r->file->fileKind == kPlud) genPludFileOption(*r, *p);
      else genMsgqFileOption(*r, *p);
    });
    for (const auto& l : body) text += l + "\n";
    // Supplies the closing period. A queue's close body, for example, is a bare PERFORM without
    // one, and the next line starts a new section.
    text += atColumn(12, "CONTINUE.") + "\n";
  }
  // The bodies and the open and close sections jump here on errors, so the target must exist; an
  // empty section is enough for a syntax check.
  text += atColumn(8, "QYWTERMINATE SECTION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
  for (const auto& l : code) text += l + "\n";
  testkit::CobcResult result = testkit::cobcCheck(text, 1, dir_, "P");
  EXPECT_TRUE(result.passed) << result.output << result.source;
}

}  // namespace
