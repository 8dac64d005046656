// The sequential-database and message-queue blocks of working storage: the
// PCB and file control blocks and the record groups, as the code writer
// renders them, and checked by cobc.
#include "datadivfixture.h"

using namespace datadivtest;

namespace {

// Renders the control blocks and record groups of sequential-database files and message queues,
// and checks their names, initial values, order and byte sizes, in part by compiling them with
// cobc. A test first calls application(), because queueFile() looks up its PCB in that
// application's PSB, then adds files and their records. After that, plud() or msgq() runs two
// Task_GenAppl steps into one listing, file blocks first and record groups second. valueOf(),
// count() and blockBytes() read figures back from that text. Tests with several cases call
// newRun() before each new application.
constexpr uint8_t kPlud = 11, kSingleQueue = 8, kMultiQueue = 9;

class QueueBlocks : public FileSection {
 protected:
  // An application named `name` with a PSB of `pcbs` terminal and database PCBs.
  void application(const std::string& name, int pcbs) {
    appl_ = new Tvl_Appl(AString(name));
    appl_->setGenName(AString(name));
    // With 0 PCBs the application keeps no PSB at all, and queueFile() then leaves the file's PCB
    // pointer null.
    if (pcbs == 0) return;
    std::vector<PsbRecordSpec> records;
    for (int i = 0; i < pcbs; ++i) records.push_back({2, "DB" + std::to_string(i + 1), "", "", ""});
    ExpandedPsb* part = buildPsb(records);
    // The expanded PSB outlives this call: psbMember_ points to it and Tvl_Psb is given the
    // address of psbMember_. Its release is therefore queued in frees_ and not done here.
    frees_.push_back([part] { CmnFreeExpandedPsb(part); });
    psbMember_ = YrbMemberDefinition{part, "PSB1", "", ""};
    appl_->psb = new Tvl_Psb(&psbMember_);
    // Numbers the PCBs 1, 2, 3 and so on in list order, so that block names such as
    // QYWFILEX-12PLUD can be foretold from the number given to queueFile().
    int n = 0;
    for (auto* p = seqFirst<Tvl_Pcb*>(appl_->psb->pcbs); p; p = p->nextNode()) p->element->number = ++n;
  }
  Tvl_File* queueFile(const std::string& name, uint8_t kind, int32_t pcb) {
    Tvl_File* f = file(name, kind, 99);
    f->pcbNumber = pcb;
    // The number is kept in pcbNumber in any case, while the pointer needs an application with a
    // PSB. Called before application(), this would tie the file to no PCB.
    f->pcb = appl_ && appl_->psb ? appl_->psb->pcbAt(static_cast<uint32_t>(pcb)) : nullptr;
    return f;
  }
  Tvl_Record* fileRecord(const std::string& name, Tvl_File* f, uint16_t bytes, bool object = true) {
    Tvl_Record* r = record(name, {field(name + "-DATA", 3, kCha, bytes)});
    r->fileName = f->tvlName();
    r->isProcessObject = object;
    // A process object raises the file's record size to its own, so LRECL becomes 80 for an
    // 80-byte record. With several records the largest one counts, and a record that is not a
    // process object leaves the size alone.
    if (object && f->maxRecordSize < r->recordMaxSize) f->maxRecordSize = r->recordMaxSize;
    return r;
  }
  Lines run(int system, void (Task_GenAppl::*first)(), void (Task_GenAppl::*second)() = nullptr) {
    control_.targSys = system;
    // Target 11 writes COMP-4 and has no synchronisation word; the other targets use COMP and
    // SYNCHRONIZED. Both strings are set on each call, so nothing is left over from an earlier
    // target.
    taskSet.strComp = system == 11 ? "COMP-4" : "COMP";
    taskSet.strSynchronized = system == 11 ? "" : "SYNCHRONIZED";
    Task_GenAppl task("APP1");
    task.appl = appl_;
    // Both steps write within one capture, which lets a test compare positions across file blocks
    // and record groups.
    return lines([&] {
      (task.*first)();
      if (second) (task.*second)();
    });
  }
  Lines plud(int system = 1) { return run(system, &Task_GenAppl::genPLUD_FCB, &Task_GenAppl::genPLUD_Definition); }
  Lines msgq(int system = 1) { return run(system, &Task_GenAppl::genMSGQ_FCB, &Task_GenAppl::genMSGQ_Definition); }
  static std::string valueOf(const Lines& all, const std::string& field) {
    // Takes the first VALUE on the field's line or below, so a clause broken over two lines is
    // found. A field without a value would give that of a later one. The blank at the end of the
    // names passed in keeps a longer field name from matching.
    for (size_t i = indexOf(all, field); i < all.size(); ++i) {
      size_t v = all[i].find("VALUE ");
      if (v != std::string::npos) return all[i].substr(v + 6);
    }
    return "";
  }
  static size_t count(const Lines& all, const std::string& piece) {
    size_t n = 0;
    // Adds one for a line that holds the piece, even if it holds it twice.
    for (const auto& l : all) n += l.find(piece) != std::string::npos;
    return n;
  }
  void compiles(const Lines& data) {
    // A missing compiler fails the test and leaves this helper, so the text is not built or
    // compiled.
    ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
    std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                       atColumn(8, "DATA DIVISION.") + "\n" + atColumn(8, "WORKING-STORAGE SECTION.") + "\n";
    for (const auto& l : data) text += l + "\n";
    text += atColumn(8, "PROCEDURE DIVISION.") + "\n" + atColumn(12, "CONTINUE.") + "\n";
    testkit::CobcResult r = testkit::cobcCheck(text, 1, dir_, "P");
    EXPECT_TRUE(r.passed) << r.output << r.source;
    // Warnings count as failures too, even when the compile itself passes.
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
  Tvl_Appl* appl_ = nullptr;
  YrbMemberDefinition psbMember_{};
};

// ---- sequential-database files ----

TEST_F(QueueBlocks, PludFileBlockValues) {
  // Twelve PCBs give a two-digit number, so the test covers PCB-12 padded to 8 characters.
  // SALESFILE has 9 characters and is cut to SALESFIL, while PAY is filled with blanks up to 8.
  application("PAY", 12);
  Tvl_File* f = queueFile("SALESFILE", kPlud, 12);
  fileRecord("SALESREC", f, 80);
  Lines out = plud();
  EXPECT_EQ(valueOf(out, "QYWFILE-SALESFILE-NAME "), "\"SALESFIL\".");
  EXPECT_EQ(valueOf(out, "QYWFILE-SALESFILE-PROGRAM "), "\"PAY     \".");
  EXPECT_EQ(valueOf(out, "QYWFILE-SALESFILE-PCB "), "\"PCB-12  \".");
  EXPECT_EQ(valueOf(out, "QYWFILE-SALESFILE-RECFM "), "\"F\".");
  EXPECT_EQ(valueOf(out, "QYWFILE-SALESFILE-LRECL "), "80.");
  EXPECT_EQ(valueOf(out, "QYWFILE-SALESFILE-OPEN-ID "), "-1.");
  EXPECT_TRUE(has(out, "01  QYWFILEX-12PLUD-CONTROL SYNCHRONIZED EXTERNAL."));
  EXPECT_EQ(out[indexOf(out, "-12PLUD-USE-COUNT")].find("05  QYWFILEX-12PLUD-USE-COUNT"), 11u);
  EXPECT_TRUE(has(out, "01  QYWFILE-SALESFILE-CONTROL SYNCHRONIZED."));
  EXPECT_LT(indexOf(out, "-OPEN-ID "), indexOf(out, "02  QYWSTA-SALESFILE-RC"));
  EXPECT_EQ(valueOf(out, "QYWPLQ-SALESREC-LL "), "+106.");
  EXPECT_FALSE(has(out, "QYWPLQ-SALESREC-IO"));
  EXPECT_TRUE(has(out, "02  QYWPLQ-SALESREC-END PIC X(4) VALUE \"*END\"."));
  // The common part is 42 bytes in both blocks; the shared block is 74.
  EXPECT_EQ(blockBytes(out, "QYWFILEX-12PLUD-COMMON.", "QYWFILEX-12PLUD-EXT."), 42u);
  EXPECT_EQ(blockBytes(out, "QYWFILEX-12PLUD-CONTROL", "QYWFILE-SALESFILE-CONTROL"), 74u);
  EXPECT_EQ(blockBytes(out, "QYWFILE-SALESFILE-COMMON.", "-END-COMMON."), 42u);
  compiles(out);
}

TEST_F(QueueBlocks, VariablePludRecordHasItsLengthField) {
  application("APP1", 1);
  Tvl_File* f = queueFile("VF", kPlud, 1);
  // The flag and the length item below are set together. The record then gets RECFM V and a
  // two-byte LEN field, so LL is 80 + 26 + 2 = 108, against 106 for the fixed 80-byte record.
  f->usage[7] = 1;
  Tvl_Record* r = fileRecord("VR", f, 80);
  r->numOccursItem = r->findItem(AString("VR-DATA"));
  Lines out = plud();
  EXPECT_EQ(valueOf(out, "QYWFILE-VF-RECFM "), "\"V\".");
  EXPECT_EQ(valueOf(out, "QYWPLQ-VR-LL "), "+108.");
  EXPECT_TRUE(has(out, atColumn(14, "03  QYWPLQ-VR-LEN PIC S9(4) COMP.")));
}

TEST_F(QueueBlocks, PcbBlocksFollowThePsbAndCoverTheirFilesOnce) {
  application("APP1", 3);
  // F3 is made first but uses the highest PCB, so the expected order shows that blocks follow the
  // PCB number. FA and FB share PCB 2: one shared block, then their own blocks in the order they
  // were made.
  fileRecord("R3", queueFile("F3", kPlud, 3), 10);
  fileRecord("RA", queueFile("FA", kPlud, 2), 10);
  fileRecord("RB", queueFile("FB", kPlud, 2), 10);
  fileRecord("RP", queueFile("QYWPRINT", kPlud, 2), 10);
  Tvl_File* unused = queueFile("FU", kPlud, 1);
  // FU is the one file on PCB 1. With this entry cleared and no record, neither its own block nor
  // a shared block for PCB 1 may appear.
  unused->usage[8] = 0;
  fileRecord("RO", queueFile("FO", kPlud, 7), 10);  // beyond the PSB
  Lines out = plud();
  EXPECT_EQ(count(out, "-2PLUD-CONTROL"), 1u);
  EXPECT_LT(indexOf(out, "01  QYWFILEX-2PLUD-CONTROL"), indexOf(out, "01  QYWFILE-FA-CONTROL"));
  EXPECT_LT(indexOf(out, "01  QYWFILE-FA-CONTROL"), indexOf(out, "01  QYWFILE-FB-CONTROL"));
  EXPECT_LT(indexOf(out, "01  QYWFILE-FB-CONTROL"), indexOf(out, "01  QYWFILEX-3PLUD-CONTROL"));
  for (const char* absent : {"1PLUD", "7PLUD", "QYWFILE-FO-CONTROL", "QYWFILE-QYWPRINT", "QYWPLQ-RP-", "QYWFILE-FU"})
    EXPECT_FALSE(has(out, absent)) << absent;
  EXPECT_TRUE(has(out, "01  QYWPLQ-RO-GP."));  // its record group needs no PCB
}

TEST_F(QueueBlocks, PludRecordSelection) {
  // The rows show three separate rules. A group needs a process object or an additional record,
  // and is dropped for a parameter; the REDEFINES image comes with set-empty; the file block
  // depends on the PSB and not on the record.
  struct Case {
    const char* what;
    bool psb, object, additional, parameter, setEmpty;
    bool group, image, fileBlock;
  } cases[] = {
      {"plain process object", true, true, false, false, false, true, false, true},
      {"no PSB", false, true, false, false, false, true, false, false},
      {"additional record", true, false, true, false, false, true, false, true},
      {"neither", true, false, false, false, false, false, false, true},
      {"parameter", true, true, false, true, false, false, false, true},
      {"set-empty", true, true, false, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    application("APP1", c.psb ? 1 : 0);
    // Entered by name, which is how a record that is no process object still gets its group.
    if (c.additional) seqAppend<AString>(appl_->addlRecords, AString("R"));
    Tvl_Record* r = fileRecord("R", queueFile("F", kPlud, 1), 20, c.object);
    r->parameterMark = c.parameter;
    r->usedInSetEmpty = c.setEmpty;
    Lines out = plud();
    EXPECT_EQ(has(out, "01  QYWPLQ-R-GP."), c.group);
    EXPECT_EQ(has(out, "QYW-INIT-R REDEFINES R."), c.image);
    EXPECT_EQ(has(out, "01  QYWFILE-F-CONTROL"), c.fileBlock);
  }
}

TEST_F(QueueBlocks, Ks700FileBlockHasNoSynchronisationWord) {
  application("APP1", 1);
  fileRecord("R", queueFile("F", kPlud, 1), 20);
  Lines out = plud(11);
  // The word is empty on this target but the blank before it stays, so the expected text has a
  // space ahead of the full stop.
  EXPECT_TRUE(has(out, atColumn(8, "01  QYWFILE-F-CONTROL .")));
  EXPECT_TRUE(has(out, "PIC S9(8) COMP-4"));
}

TEST_F(QueueBlocks, PludBlocksCompile) {
  application("APP1", 2);
  Tvl_File* f = queueFile("F", kPlud, 2);
  fileRecord("R1", f, 30)->usedInSetEmpty = 1;
  fileRecord("R2", queueFile("G", kPlud, 1), 12);
  // Comment lines are written too, so the compile also covers their layout between the data items.
  taskSet.commentLvl = 3;
  compiles(plud());
}

// ---- message queues ----

TEST_F(QueueBlocks, MessageQueueBlockValues) {
  // The kind decides between S and M, but both condition names are expected for either kind. TERM1
  // is padded to 8 characters and DESTINATION9 cut to DESTINAT.
  struct Case {
    const char* what;
    uint8_t kind;
    const char* dest;
    const char* recfm;
    const char* destValue;
  } cases[] = {
      {"single queue, own name", kSingleQueue, "", "\"S\".", "\"QUEUEA  \"."},
      {"multiple queue", kMultiQueue, "TERM1", "\"M\".", "\"TERM1   \"."},
      {"long destination", kSingleQueue, "DESTINATION9", "\"S\".", "\"DESTINAT\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    application("PAY", 2);
    Tvl_File* f = queueFile("QUEUEA", c.kind, 2);
    f->systemName = c.dest;
    fileRecord("MR", f, 100);
    Lines out = msgq();
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-RECFM "), c.recfm);
    EXPECT_TRUE(has(out, "88  QYWFILE-QUEUEA-SMSGQ"));
    EXPECT_TRUE(has(out, "88  QYWFILE-QUEUEA-MMSGQ"));
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-GENDEST "), c.destValue);
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-QYWDEST "), c.destValue);
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-PCB "), "\"PCB-2\".");
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-NAME "), "\"QUEUEA\".");
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-PROGRAM "), "\"PAY     \".");
    EXPECT_EQ(valueOf(out, "QYWFILE-QUEUEA-LL "), "+45.");
    // The block's length field must agree with its real size, so the bytes from LL up to the
    // status field are counted and give the same 45. For the record group LL is 100 + 38 = 138, so
    // it grows with the data.
    EXPECT_EQ(blockBytes(out, "QYWFILE-QUEUEA-LL ", "QYWSTA-QUEUEA-RC"), 45u);
    EXPECT_EQ(valueOf(out, "QYWMSQ-MR-LL "), "+138.");
    EXPECT_EQ(valueOf(out, "QYWMSQ-MR-ZZ "), "+0.");
    EXPECT_TRUE(has(out, "03 QYWMSQ-MR-TX "));
    EXPECT_EQ(blockBytes(out, "QYWMSQ-MR-IO.", "02  MR."), 12u);
  }
}

TEST_F(QueueBlocks, QueuesWithoutPcbGetOneBlockEach) {
  application("APP1", 3);
  fileRecord("R1", queueFile("Q1", kSingleQueue, 0), 10);
  fileRecord("R2", queueFile("Q2", kMultiQueue, 0), 10);
  fileRecord("R3", queueFile("Q3", kSingleQueue, 3), 10);
  // Unlike a sequential-database file, a queue with a number past the end of the PSB still gets
  // its control block as well as its record group.
  fileRecord("R9", queueFile("Q9", kSingleQueue, 9), 10);  // beyond the PSB
  Lines out = msgq();
  EXPECT_EQ(count(out, "01  QYWFILE-Q1-CONTROL"), 1u);
  EXPECT_EQ(count(out, "01  QYWFILE-Q2-CONTROL"), 1u);
  EXPECT_EQ(count(out, "01  QYWFILE-Q3-CONTROL"), 1u);
  // A PCB number beyond the PSB still leaves the routines naming the block.
  EXPECT_EQ(count(out, "01  QYWFILE-Q9-CONTROL"), 1u);
  // A queue without a PCB is named by its number 0 and not left blank.
  EXPECT_EQ(valueOf(out, "QYWFILE-Q1-PCB "), "\"PCB-0\".");
  EXPECT_TRUE(has(out, "01  QYWMSQ-R9-GP."));
  compiles(out);
}

TEST_F(QueueBlocks, MessageQueueSelection) {
  // The mark on the file takes away its control block but not the record group, which is expected
  // in all three rows.
  struct Case {
    const char* what;
    int pcbs;
    bool parameterFile;
    bool block;
  } cases[] = {
      // The queue's routines name its block whether or not a PSB serves it.
      {"no PSB", 0, false, true},
      {"file of a parameter record", 1, true, false},
      {"plain", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    application("APP1", c.pcbs);
    Tvl_File* f = queueFile("Q", kSingleQueue, 1);
    f->parameterMark = c.parameterFile;
    fileRecord("R", f, 10);
    Lines out = msgq();
    EXPECT_EQ(has(out, "01  QYWFILE-Q-CONTROL"), c.block);
    EXPECT_TRUE(has(out, "01  QYWMSQ-R-GP."));
  }
}

}  // namespace
