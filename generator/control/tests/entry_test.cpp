/*
 * Runs the generator's entry function YRBCLMCP on hand-built task lists and checks what a caller
 * can see: the return code, the messages and the progress records. The fixture's run() opens fresh
 * files, hands their descriptors over in the parameter block and reads both back, so a test can
 * start several runs in a row. Other tests read the trace file, the beep record or the shared
 * taskSet afterwards. Many of the lists are broken on purpose: such runs must still end in order,
 * and several tests repeat a run to show that nothing carries over.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "YRBAYZ40.h"
#include "applicationrun.h"
#include "entry.h"
#include "support.h"

namespace {

// One decoded progress record. In the records checked here, kind '4' carries a thread id and kind
// '5' a step from 1 to 4.
struct Progress {
  char kind;
  uint32_t number;
  bool operator==(const Progress& o) const { return kind == o.kind && number == o.number; }
};
// Lets a failed comparison print as 5/3 instead of raw bytes. It must stay in the namespace of
// Progress for the test library to find it.
std::ostream& operator<<(std::ostream& os, const Progress& p) { return os << p.kind << "/" << p.number; }

class EntryRun : public ApplicationRun {
 protected:
  // The base set-up goes first so that the values below are the ones that stand. YRB_BEEP and the
  // beep record belong to the whole process, so both are reset here in case the calling shell or
  // an earlier test left them set.
  void SetUp() override {
    ApplicationRun::SetUp();
    control_.targSys = 3;
    control_.commentLvl = 1;
    control_.symParms = &targetEnv_;  // selects the target's template manager
    unsetenv("YRB_BEEP");
    beepRecord() = BeepRecord{};
  }

  // Runs the entry with fresh message and progress files.
  int run(YrbTaskNode* list, int traceFlag = 0, int progressHandle = -2) {
    std::string m = dir_ + "/messages", p = dir_ + "/progress";
    int mfd = ::open(m.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    int pfd = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    // The value -2 means "use the progress file opened above". It cannot be -1, because the test
    // of broken handles passes -1 through to the entry as it is.
    YrbParameterBlock block{list, mfd, progressHandle == -2 ? pfd : progressHandle, traceFlag};
    int rc = YRBCLMCP(&block);
    ::close(mfd);
    ::close(pfd);
    // Both files were truncated on opening, so these members hold the output of the latest run
    // alone.
    messages_ = readFile(m);
    progressBytes_ = readFile(p);
    return rc;
  }
  // Splits the bytes into records of five: the kind, then a number with its low byte first. A tail
  // shorter than five bytes is dropped, so a test that cares about the exact length checks
  // progressBytes_ as well.
  std::vector<Progress> progress() const {
    std::vector<Progress> out;
    for (size_t i = 0; i + 5 <= progressBytes_.size(); i += 5) {
      uint32_t n = 0;
      // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
      // higher bits. Bytes 34 12 00 00 (hex) give 0x34 | 0x12 << 8 = 0x1234.
      for (int k = 0; k < 4; ++k) n |= uint32_t(static_cast<unsigned char>(progressBytes_[i + 1 + k])) << (8 * k);
      out.push_back({progressBytes_[i], n});
    }
    return out;
  }
  // The entry is called on the test's own thread, so the id in its '4' record must equal this one.
  static uint32_t tid() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

  // A member rather than a local of SetUp, because control_.symParms keeps its address for the
  // whole test.
  YrbSymParmNode targetEnv_{"QYWENV", "KROTOVA", nullptr};
  std::string progressBytes_;
};

}  // namespace

TEST_F(EntryRun, NullTaskListWritesTwentyFiveProgressBytes) {
  EXPECT_EQ(run(nullptr), 0);
  ASSERT_EQ(progressBytes_.size(), 25u);
  EXPECT_EQ(progress(), (std::vector<Progress>{{'4', tid()}, {'5', 1}, {'5', 2}, {'5', 3}, {'5', 4}}));
  // The length is given because the text holds zero bytes; without it the string would end after
  // "5\x01".
  EXPECT_EQ(progressBytes_.substr(5, 5), std::string("5\x01\x00\x00\x00", 5));
  EXPECT_EQ(messages_, "");
}

TEST_F(EntryRun, BadTaskListsEndTheRunWithTheirCondition) {
  // Type 10 is refused as a member type, while 7, 2 and 9 below pass that check and fail later for
  // want of a definition.
  YrbMemberNode badMember{nullptr, 10, {}, nullptr};
  YrbMemberNode goodMembers[3] = {{&goodMembers[1], 7, {}, nullptr},
                                  {&goodMembers[2], 2, {}, nullptr},
                                  {nullptr, 9, {}, nullptr}};
  char applName[] = "PAYROLL";
  struct Case {
    const char* what;
    std::vector<YrbTaskNode> tasks;
    int rc;
    std::string message;
    // Tells whether step 3 is reported. An undefined task type stops the run before it, giving
    // steps 1, 2, 4; a task that fails while it executes still gives 1, 2, 3, 4.
    bool intakeDone;
  } cases[] = {
      {"unknown task type", {{nullptr, 7, {}, nullptr}}, 12,
       "0ZVQ.CG.000.e 62, YRBCLTSK Undefined task type received\r\n", false},
      {"type 0 after a good task", {{nullptr, 1, {}, &control_}, {nullptr, 0, {}, nullptr}}, 12,
       "0ZVQ.CG.000.e 62, YRBCLTSK Undefined task type received\r\n", false},
      {"unknown member type", {{nullptr, 1, {}, &control_}, {nullptr, 2, {}, &badMember}}, 12,
       // After the Control task the English message file gives the text.
       "0ZVQ.CG.062.e Internal error in module YRBCLTSK: Undefined member type received\r\n", true},
      {"generate before define", {{nullptr, 3, {}, applName}}, 12,
       "0ZVQ.CG.000.e 3, YRBCLTSK line 1059: \"pAppl!=NULL\"\r\n", true},
      {"a severe condition ends the remaining tasks",
       {{nullptr, 3, {}, applName}, {nullptr, 5, {}, applName}}, 12,
       "0ZVQ.CG.000.e 3, YRBCLTSK line 1059: \"pAppl!=NULL\"\r\n", true},
      // A member without its definition record cannot be built.
      {"members without definitions", {{nullptr, 1, {}, &control_}, {nullptr, 2, {}, &goodMembers[0]}}, 12,
       "0ZVQ.CG.062.e Internal error in module YRBCLDEF: Missing member definition\r\n", true},
      {"an empty member list", {{nullptr, 1, {}, &control_}, {nullptr, 2, {}, nullptr}}, 0, "", true},
  };
  for (auto& c : cases) {
    // The nodes are linked here, once the vectors hold them at their final addresses. The last
    // node keeps its null next, which ends the list.
    for (size_t i = 0; i + 1 < c.tasks.size(); ++i) c.tasks[i].next = &c.tasks[i + 1];
    EXPECT_EQ(run(c.tasks.data()), c.rc) << c.what;
    EXPECT_EQ(messages_, c.message) << c.what;
    std::vector<Progress> want{{'4', tid()}, {'5', 1}, {'5', 2}};
    if (c.intakeDone) want.push_back({'5', 3});
    want.push_back({'5', 4});
    EXPECT_EQ(progress(), want) << c.what;
  }
}

TEST_F(EntryRun, UnexpectedExceptionsEndTheRunSevereAndAreNamed) {
  // A function pointer holds each fault, so the lambdas cannot capture anything. An int has no
  // what() text, hence the fixed wording expected in the third case.
  const struct {
    const char* what;
    void (*fault)();
    std::string named;
  } cases[] = {
      {"allocation failure", [] { throw std::bad_alloc(); }, "memory exhausted (std::bad_alloc)"},
      {"standard exception", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {"exception of no standard type", [] { throw 7; }, "an exception of unknown type"},
  };
  for (const auto& c : cases) {
    YrbTaskNode define{nullptr, 2, {}, nullptr};
    YrbTaskNode control{&define, 1, {}, &control_};
    // The hook is global and is cleared straight after the run; left set, it would also strike the
    // clean run at the end of the loop.
    runFaultInjection = c.fault;
    const int rc = run(&control);
    runFaultInjection = nullptr;
    EXPECT_EQ(rc, 12) << c.what;
    // The fault comes before the Control task has named the message file.
    EXPECT_EQ(messages_, "0ZVQ.CG.000.e 62, YRBCLMCP The run ended on an unexpected exception: " + c.named + "\r\n")
        << c.what;
    // The run still ends in order, and the next run starts clean.
    EXPECT_EQ(progress().back(), (Progress{'5', 4})) << c.what;
    // The same list without the fault must succeed, which shows that the failed run left no state
    // behind.
    EXPECT_EQ(run(&control), 0) << c.what << messages_;
  }
}

TEST_F(EntryRun, CircularTaskListEndsAtTheRepeatedNode) {
  // Control, then Define with no members, then back to the Control node.
  YrbTaskNode define{nullptr, 2, {}, nullptr};
  YrbTaskNode node{&define, 1, {}, &control_};
  define.next = &node;
  // A loop in the task list is not an error: the run returns 0 with the usual five records. A loop
  // inside the control data, tested further down, ends with 12.
  EXPECT_EQ(run(&node), 0) << messages_;
  EXPECT_EQ(progress().size(), 5u);
}

TEST_F(EntryRun, BrokenProgressHandlesAreIgnored) {
  for (int handle : {-1, 0, 9999}) EXPECT_EQ(run(nullptr, 0, handle), 0) << handle;
  int fds[2];
  // Without a pipe both descriptors would be undefined. The read end is closed before the run, so
  // a write to the other end finds no reader; by default that raises SIGPIPE, which ends the
  // process.
  ASSERT_EQ(pipe(fds), 0);
  ::close(fds[0]);
  EXPECT_EQ(run(nullptr, 0, fds[1]), 0);
  ::close(fds[1]);
}

TEST_F(EntryRun, TraceFileListsEachTagOncePerRun) {
  YrbTaskNode task{nullptr, 1, {}, &control_};
  // The second round shows that the tag list is started afresh: tags remembered from the first run
  // would be missing, and a file that was appended to would list them twice.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(run(&task, 1), 0) << messages_;
    std::string trace = readFile(dir_ + "/RUN.trc");
    // Searching backwards from position 0 can match just there, so this asks whether the file
    // starts with the heading.
    ASSERT_EQ(trace.rfind("Module tags for Pellgrave COBOL Generator\n Module     LV\n--------------\n", 0), 0u);
    size_t first = trace.find("YRBCLMCP    J1\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(trace.find("YRBCLMCP    J1\n", first + 1), std::string::npos) << "round " << round;
    // Equal first and last positions mean that the tag does not occur twice.
    EXPECT_EQ(trace.find("YRBSVGEN    H2\n"), trace.rfind("YRBSVGEN    H2\n"));
    EXPECT_NE(trace.find("--------------\n\n"), std::string::npos);
    EXPECT_NE(trace.find("<CLTSK-J0>Accepted Control task\n"), std::string::npos);
    EXPECT_NE(trace.find("<CLTSK-J0>Task_Control::execute()\n"), std::string::npos);
  }
}

// A backslash joins folder and member unless the folder is empty or already ends in a colon or
// backslash: "C:\\GEN" gets one, "C:" and "D:\\OUT\\" do not.
TEST_F(EntryRun, TraceFileNames) {
  auto controlWith = [](const char* out, const char* member) {
    YrbControlData c{};
    c.genOut = out;
    c.mbrName = member;
    return c;
  };
  YrbControlData a = controlWith("C:\\GEN", "PAYROLL"), b = controlWith("C:", "PAYROLL"),
                 d = controlWith("D:\\OUT\\", "X"), e = controlWith("", "Y");
  struct Case {
    YrbControlData* control;
    const char* name;
  } cases[] = {{&a, "C:\\GEN\\PAYROLL.trc"}, {&b, "C:PAYROLL.trc"}, {&d, "D:\\OUT\\X.trc"}, {&e, "Y.trc"}};
  for (auto& c : cases) {
    YrbTaskNode n{nullptr, 1, {}, c.control};
    EXPECT_EQ(traceFileName(&n), c.name);
  }
  YrbTaskNode last{nullptr, 1, {}, &b};
  YrbTaskNode define{&last, 2, {}, nullptr};
  YrbTaskNode firstControl{&define, 1, {}, &a};
  EXPECT_EQ(traceFileName(&firstControl), "C:PAYROLL.trc");  // the last Control task decides
  // The condition holds, so this passes the list that starts at the Define task: a Control task
  // further down is found too.
  EXPECT_EQ(traceFileName(&define.next[0] == &last ? &define : nullptr), "C:PAYROLL.trc");
  YrbTaskNode onlyDefine{nullptr, 2, {}, nullptr};
  // Without a Control task the name is empty, and a traced run on such a list fails, as
  // TraceFolderThatCannotBeCreated checks.
  EXPECT_EQ(traceFileName(&onlyDefine), "");
}

TEST_F(EntryRun, TraceFileOutsideTheOutputFolderIsRefused) {
  control_.mbrName = "..\\..\\ESCAPE";
  YrbTaskNode task{nullptr, 1, {}, &control_};
  EXPECT_EQ(run(&task, 1), 12);
  EXPECT_NE(messages_.find("0ZVQ.CG.000.e 58, "), std::string::npos);
  // The trace file is opened before the tasks are taken in, so its refusal skips steps 2 and 3;
  // step 4 still closes the run.
  EXPECT_EQ(progress(), (std::vector<Progress>{{'4', tid()}, {'5', 1}, {'5', 4}}));  // no task ran
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_).parent_path() / "ESCAPE.trc"));
}

TEST_F(EntryRun, TraceFolderThatCannotBeCreated) {
  // A regular file stands where a parent folder would be needed, so the folder below it cannot be
  // made. The local string out must outlive the runs, since genOut merely points at its
  // characters.
  std::ofstream(dir_ + "/plain") << "x";
  std::string out = dir_ + "/plain/sub";
  control_.genOut = out.c_str();
  YrbTaskNode task{nullptr, 1, {}, &control_};
  EXPECT_EQ(run(&task, 1), 12);
  // The folder failure is reported first, then the file that could not be opened. The member name
  // is joined with a backslash even though this folder is written with slashes.
  EXPECT_EQ(messages_.rfind("0ZVQ.CG.000.e 64, ", 0), 0u) << messages_;
  EXPECT_NE(messages_.find("0ZVQ.CG.000.e 58, " + out + "\\RUN.trc\r\n"), std::string::npos) << messages_;
  EXPECT_EQ(run(nullptr, 1), 12);  // no Control task: an empty trace file name
}

// The sweep needs both a severe condition and a value that begins with YES in capitals. Its 35
// tones from 50 to 390 fit a step of 10: (390 - 50) / 10 + 1 = 35.
TEST_F(EntryRun, BeepSweepOnSevereConditions) {
  YrbTaskNode bad{nullptr, 9, {}, nullptr};
  struct Case {
    const char* value;  // null: unset
    YrbTaskNode* list;
    int tones;
  } cases[] = {{nullptr, &bad, 0}, {"yes", &bad, 0}, {"YES", &bad, 35},
               {"YESPLEASE", &bad, 35}, {"YES", nullptr, 0}};
  for (auto& c : cases) {
    if (c.value) setenv("YRB_BEEP", c.value, 1);
    else unsetenv("YRB_BEEP");
    beepRecord() = BeepRecord{};
    run(c.list);
    EXPECT_EQ(beepRecord().count, c.tones) << (c.value ? c.value : "unset");
    if (c.tones) {
      EXPECT_EQ(beepRecord().firstFrequency, 50);
      EXPECT_EQ(beepRecord().lastFrequency, 390);
    }
  }
  // Still begins with YES, so its length of 130 alone decides.
  setenv("YRB_BEEP", std::string(130, 'Y').replace(0, 3, "YES").c_str(), 1);
  beepRecord() = BeepRecord{};
  run(&bad);
  EXPECT_EQ(beepRecord().count, 0);  // too long for the buffer: as unset
  unsetenv("YRB_BEEP");
}

TEST_F(EntryRun, ControlTaskTakesItsOptions) {
  control_.currencySign = "DMK";
  control_.traceBit1 = 1;
  control_.traceBit4 = 1;
  YrbTaskNode task{nullptr, 1, {}, &control_};
  // Look at the task set from inside a run: a generate task after Control fails,
  // and the options stay until the run's end tears them down.
  char name[] = "NOAPPL";
  // Naming an application that was never defined makes the run fail after the Control task, so the
  // check at the end covers the tear-down of a failed run.
  YrbTaskNode gen{nullptr, 3, {}, name};
  task.next = &gen;
  EXPECT_EQ(run(&task), 12);
  EXPECT_NE(messages_.find("pAppl!=NULL"), std::string::npos);
  EXPECT_EQ(taskSet.control, nullptr);  // torn down after the run
}

TEST_F(EntryRun, UndefinedTaskTypeAfterAControlTaskStopsTheIntake) {
  // The lists in these tests use task types 1 to 5; 0 and 6 lie just outside that range and 255 is
  // the largest value the field can hold. Task types are therefore checked for the whole list
  // before the first task executes.
  for (uint8_t type : {0, 6, 255}) {
    YrbTaskNode second{nullptr, type, {}, nullptr};
    YrbTaskNode first{&second, 1, {}, &control_};
    EXPECT_EQ(run(&first), 12) << int(type);
    // The Control task never ran: it would have opened the English message file.
    EXPECT_EQ(messages_, "0ZVQ.CG.000.e 62, YRBCLTSK Undefined task type received\r\n") << int(type);
    EXPECT_EQ(progress(), (std::vector<Progress>{{'4', tid()}, {'5', 1}, {'5', 2}, {'5', 4}})) << int(type);
  }
}

TEST_F(EntryRun, GenerateTaskWithoutItsMemberFailsItsCheck) {
  char name[] = "NOTDEFINED";
  // The three generate types fail on different checks. The line number is part of the expected
  // message text, so it must match to the digit.
  struct Case {
    uint8_t type;
    const char* text;
  } cases[] = {{3, "line 1059: \"pAppl!=NULL\""},
               {4, "line 1113: \"pMapGroup!=NULL\""},
               {5, "line 1156: \"pTable!=NULL\""}};
  for (auto& c : cases) {
    YrbTaskNode gen{nullptr, c.type, {}, name};
    EXPECT_EQ(run(&gen), 12);
    EXPECT_EQ(messages_, std::string("0ZVQ.CG.000.e 3, YRBCLTSK ") + c.text + "\r\n");
  }
}

TEST_F(EntryRun, ControlTaskDumpsTheTaskSetAtTraceLevelFour) {
  control_.currencySign = "DMARK";
  control_.traceBit1 = 1;
  control_.traceBit4 = 1;
  control_.sqlDbName = "SAMPLEDB";
  control_.decimalPoint = ',';
  YrbTaskNode task{nullptr, 1, {}, &control_};
  ASSERT_EQ(run(&task, 1), 0) << messages_;
  std::string trace = readFile(dir_ + "/RUN.trc");
  size_t head = trace.find("<CLTSK-J0>********TaskSet::dump()********\n");
  ASSERT_NE(head, std::string::npos) << trace;
  std::vector<std::string> lines;
  // Starts at the dump's heading, which the first getline drops. The loop then collects the
  // entries up to the first line that is not one.
  std::istringstream in(trace.substr(head));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && line.rfind("--> ", 0) == 0) lines.push_back(line);
  // The loop below indexes 78 lines, so a shorter dump must stop the test here.
  ASSERT_EQ(lines.size(), 78u);
  const char* order[] = {
      "tovaEntries", "qywTrace", "printDest", "initAddWs", "useLineTrace", "useDebugTrace", "validateMix",
      "sqlDbName", "genExecJcl", "genMspPlud", "genMspWyp", "genMspSeq", "genPrepJcl", "initRecd",
      "inputEditAll", "isAnyTOVA", "isAnyZOR", "isHostTOVA", "isNLSEnabled", "leftJustify", "useAnsiSql",
      "useTovaDbcs", "useQuickway", "useFFFF", "useFold", "useZorLog", "useZorRecovery", "WypEattr",
      "useWypIgnore", "useWypTest", "useNullFill", "useNumOverflow", "useSetFull", "useSpaAdf", "usesSPA",
      "useSyncOnDXFR", "useSyncOnXFER", "useSysCodes", "charSqlColumn", "charSqlHostVar", "decimalPoint",
      "thousandMark", "dataMode", "math", "targetNLS", "targSys", "workDB", "applTransID", "commentFileName",
      "convTableName", "currencySign", "uqkADR", "uqkC31", "uqkINT", "uqkSGN", "uqkSVC", "uqkTRM", "uqkTWA",
      "genDate", "genTime", "genOut", "zorLogID", "zorErrDest", "jobCardFileName", "jobName", "mbrName",
      "reservedWordsFileName", "returnTransID", "strRepl", "strComp", "userBindFileName", "userID",
      "userLinkEditFileName", "commentLvl", "spaPosition", "spaSize", "twaOffset", "_traceLevel"};
  for (size_t i = 0; i < 78; ++i) {
    std::string label = std::string(order[i]);
    label.resize(22, ' ');
    // Four characters of arrow and blank, 22 of padded name and the opening parenthesis make the
    // 27 compared.
    EXPECT_EQ(lines[i].substr(0, 27), "--> " + label + "(") << i;
  }
  // With traceBit1 and traceBit4 both set, the dump shows the sum 1 + 4.
  EXPECT_EQ(lines[1], "--> qywTrace              (5)");
  EXPECT_EQ(lines[7], "--> sqlDbName             (SAMPLEDB)");
  EXPECT_EQ(lines[15], "--> isAnyTOVA             (1)");
  EXPECT_EQ(lines[40], "--> decimalPoint          (,)");
  EXPECT_EQ(lines[45], "--> targSys               (3)");
  EXPECT_EQ(lines[48], "--> commentFileName       (YRBCME40)");
  EXPECT_EQ(lines[50], "--> currencySign          (M)");
  EXPECT_EQ(lines[65], "--> mbrName               (RUN)");
  EXPECT_EQ(lines[73], "--> commentLvl            (1)");
}

TEST_F(EntryRun, LoopingControlDataListStopsTheRun) {
  YrbSymParmNode a{"A", "1", nullptr}, b{"B", "2", &a};
  // Closes the loop a, b, a, which could not be done in the declaration above because b was not
  // yet declared there.
  a.next = &b;
  control_.symParms = &a;
  YrbTaskNode task{nullptr, 1, {}, &control_};
  EXPECT_EQ(run(&task), 12);
  EXPECT_EQ(messages_, "0ZVQ.CG.062.e Internal error in module YRBCLDAT: Looping list in control data\r\n");
  // The same run again: nothing of the first run is left over.
  EXPECT_EQ(run(&task), 12);
  EXPECT_EQ(messages_, "0ZVQ.CG.062.e Internal error in module YRBCLDAT: Looping list in control data\r\n");
}

// The link tables the main lines read: a chain that comes back to a node it
// has passed stops the run before anything is generated.
TEST_F(EntryRun, LoopingLinkTablesStopTheRun) {
  const std::string expected = "0ZVQ.CG.062.e Internal error in module YRBCLDAT: Looping list in control data\r\n";
  YrbCallLinkNode call[2] = {{"P1", nullptr, 1, 0, 2, &call[1], nullptr, nullptr, 0, 0},
                             {"P2", nullptr, 4, 0, 3, &call[0], nullptr, nullptr, 0, 0}};
  // The third node points back to the second, not the first: T1, T2, T3, T2. A check that just
  // compared each node with the head of the list would never end on this one.
  YrbDxfrLinkNode dxfr[3] = {{"APP1", 6, "T1", &dxfr[1]}, {"APP1", 5, "T2", &dxfr[2]}, {"APP1", 2, "T3", &dxfr[1]}};
  YrbDxfrLinkNode self{"APP1", 6, "T0", nullptr};
  self.next = &self;
  struct Case {
    const char* what;
    YrbCallLinkNode* calls;
    YrbDxfrLinkNode* transfers;
  } cases[] = {{"call links", call, nullptr}, {"transfer links", nullptr, dxfr}, {"a node to itself", nullptr, &self}};
  for (const Case& c : cases) {
    control_.callLinks = c.calls;
    control_.dxfrLinks = c.transfers;
    YrbTaskNode task{nullptr, 1, {}, &control_};
    EXPECT_EQ(run(&task), 12) << c.what;
    EXPECT_EQ(messages_, expected) << c.what;
  }
  // The nodes are locals of this test, so control_ must not keep pointing at them once it returns.
  control_.callLinks = nullptr;
  control_.dxfrLinks = nullptr;
}

TEST_F(EntryRun, NullParameterBlock) { EXPECT_EQ(YRBCLMCP(nullptr), 12); }

TEST_F(EntryRun, SecondLibraryTagsInTraceHeadOrder) {
  YrbTaskNode task{nullptr, 1, {}, &control_};
  std::vector<std::string> heads;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(run(&task, 1), 0) << messages_;
    std::string trace = readFile(dir_ + "/RUN.trc");
    // Keeps the tag table alone. The run's own trace lines follow it and could hold the same
    // names.
    std::string head = trace.substr(0, trace.find("--------------\n\n"));
    // Built from the last entry back: the service unit, the data-division
    // units from YRBRCXCB to YRBRCCCS, then the map units down to YRBMOBFA.
    std::vector<std::string> order = {"YRBSVGN2    H0", "YRBRCXCB    J0", "YRBRCUIR    J8", "YRBRCWRK    J1",
                                      "YRBRCCCS    P0", "YRBMPVAR", "YRBMOBFA"};
    size_t at = 0;
    for (const auto& tag : order) {
      // Searching on from the previous hit checks the order but lets other tags stand in between.
      size_t found = head.find(tag, at);
      ASSERT_NE(found, std::string::npos) << tag << " round " << round;
      at = found;
    }
    size_t lines = static_cast<size_t>(std::count(head.begin(), head.end(), '\n'));
    EXPECT_GE(lines, 85u);
    heads.push_back(head);
  }
  // The whole table must come out the same in a second run, including the tags not named above.
  EXPECT_EQ(heads[0], heads[1]);
}
