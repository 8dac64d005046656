// Process, statement-group and PSB members through the whole import: texts made
// by code, imported with LF-only and with CR LF line ends (the same results),
// the stored members read back from the member file. The import-only bytes of
// a process (call code, update-process name, option characters, host-variable
// marks) are taken at the end of its part, after the end checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "import_forms.h"
#include "record_allocations.h"
#include "esf_actions.h"

using namespace export_test;

namespace {

// What the end of a process part leaves, as the member's completion sees it.
struct ProcessSnapshot {
  // Stays false when the end of a part had no member record to copy. Tests assert it before they
  // read the other fields, as a default snapshot would otherwise compare as option 0 with empty
  // strings.
  bool taken = false;
  // A byte copy made while the import still holds the record. Tests read only plain fields from
  // it, such as option, reserved2 and updateFunction. What hangs behind its links is gathered in
  // the fields below while takeSnapshot runs.
  esf::ProcessImport head{};
  bool hasCall = false;
  uint8_t callCode = 0;
  std::string options;      // EXECBLD, SINGROW, WITHHOLD, MODEL
  std::string hostMarks;    // one per SQL clause
  std::vector<uint8_t> clauseCodes;
};
// Global because an action body is a plain function and gets only the frame. When a text holds
// several process parts, the plain fields show the last one, while hostMarks and clauseCodes go on
// growing, so run() starts each import with a fresh snapshot.
ProcessSnapshot snapshot;
// Set by SetUp to the body of action 7 before takeSnapshot takes its place; takeSnapshot calls
// through it, so it must be set before any import runs.
EsfActionBody builtinPartEnd = nullptr;

// Stands in for action 7 and lets the built-in body work first, so the snapshot shows the state
// after the end checks. For example, UPDFUNC=U1 with OPTION=UPDATE gives message 1079 and is
// already gone from updateFunction here; copied before the call, it could still be there.
void takeSnapshot(EsfActionFrame& f) {
  builtinPartEnd(f);
  auto* head = static_cast<esf::ProcessImport*>(contextState(f.env)->memberRecords[0]);
  if (head == nullptr) return;
  snapshot.taken = true;
  std::memcpy(&snapshot.head, head, sizeof snapshot.head);
  // callCode is a field of the import form of the call record, not reached through the stored
  // type, hence the cast. It holds only as long as the import makes its call records in the longer
  // form. Without a call tag the link is null and hasCall stays false.
  if (auto* call = reinterpret_cast<const esf::DbCallImport*>(head->stored.dbCall.get())) {
    snapshot.hasCall = true;
    snapshot.callCode = call->callCode;
  }
  // Exactly four characters, one for each keyword in the order EXECBLD, SINGROW, WITHHOLD, MODEL.
  // A keyword that was not given leaves a blank, so a head without any of them reads as four
  // blanks, not as an empty string.
  snapshot.options.assign(f.work->processOptions, 4);
  // Walks the chain in link order, so position n of hostMarks and of clauseCodes belong to the
  // same clause.
  for (const FunSqlClause* c = head->stored.sqlClauses.get(); c != nullptr; c = c->next.get()) {
    snapshot.hostMarks += static_cast<char>(c->workingSpace[kEsfClauseHostMark]);
    snapshot.clauseCodes.push_back(c->clause);
  }
}

// The process-logic step as a test sees it: its calls and a chosen answer.
struct LogicCall {
  uint8_t mode;
  std::string first, second;
  bool firstNull, secondNull;
};
// Grows by one entry for each call and is never cleared by the step itself; a test that calls
// import() directly has to clear it first.
std::vector<LogicCall> logicCalls;
// What the next calls answer. With 0 or 4 the member is stored, with 8 it is refused, as
// LogicStepAnswers shows.
uint32_t logicAnswer = 0;
// Copies the texts by their lengths, so the calls can be read after the import has ended. A null
// text and an empty one both become "", which is why the two null flags are kept beside them.
uint32_t recordLogic(ProcedureContext*, uint8_t mode, EsfLogicTexts* t) {
  logicCalls.push_back({mode, t->first != nullptr ? std::string(t->first, t->firstLength) : "",
                        t->second != nullptr ? std::string(t->second, t->secondLength) : "", t->first == nullptr,
                        t->second == nullptr});
  return logicAnswer;
}

// Expects a text with bare LF ends: every LF gets a CR before it, so a text that already had CR LF
// would end its lines with CR CR LF.
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A stored member decoded from its flat form.
struct Member {
  void* expanded = nullptr;
  uint32_t type = 0;
  // The flat body gets a block of its own, which is freed as soon as the member is expanded; tests
  // then read the expanded form only. The check is an EXPECT because the fatal ASSERT forms return
  // from the function, which a constructor does not allow.
  Member(const std::string& body, uint32_t t) : type(t) {
    void* flat = CmnMalloc(static_cast<uint32_t>(body.size()));
    std::memcpy(flat, body.data(), body.size());
    EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&expanded, type, flat), 0u);
    CmnFree(flat);
  }
  ~Member() {
    if (expanded != nullptr) CmnFreeExpandedMemberFromOffsets(expanded, type);
  }
  // The destructor frees the expanded member, so a copy would free it a second time.
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;
  // Neither accessor checks the type; the caller picks the one that fits the type given to the
  // constructor. Groups are read through fun() too, as they are stored under the process kind.
  ExpandedFun* fun() const { return static_cast<ExpandedFun*>(expanded); }
  ExpandedPsb* psb() const { return static_cast<ExpandedPsb*>(expanded); }
};

class ProcessImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    // The built-in body must be fetched before the next line replaces it, since takeSnapshot calls
    // it first.
    builtinPartEnd = EsfActionBodyOf(7);
    EsfSetActionBody(7, takeSnapshot);
    EsfSetProcessLogicStep(recordLogic);
    // The answer is global and LogicStepAnswers leaves it at 8; without this reset a test that
    // runs later in the same program would see its members refused.
    logicAnswer = 0;
  }
  // What the actions build; the process check is tested on its own.
  WithoutPartCheck noProcessCheck{6};
  // Takes both hooks back, so that no later test in the program reaches the functions of this one.
  // The noProcessCheck member is a part of the fixture object: it is built before SetUp and goes
  // away after this method.
  void TearDown() override {
    EsfSetActionBody(7, nullptr);
    EsfSetProcessLogicStep(nullptr);
    CmnTerminate();
  }
  // Imports the text in both line-end forms; the LF-only run's result.
  Imported run(const std::string& text) {
    // The snapshot and the calls are cleared before each of the two imports, because both collect
    // by appending. Without the second clearing, the CR LF run would add its clause marks and
    // calls to those of the first.
    snapshot = ProcessSnapshot{};
    logicCalls.clear();
    Imported lf = import(text);
    const ProcessSnapshot lfSnapshot = snapshot;
    const std::vector<LogicCall> lfCalls = logicCalls;
    snapshot = ProcessSnapshot{};
    logicCalls.clear();
    Imported cr = import(crlf(text));
    EXPECT_EQ(lf.code, cr.code);
    EXPECT_EQ(lf.messages, cr.messages);
    EXPECT_EQ(lf.lines, cr.lines);
    EXPECT_EQ(lf.stored, cr.stored);
    // Comparing the bodies byte for byte means that the line-end form of the text may leave no
    // trace in a stored member.
    EXPECT_EQ(lf.bodies, cr.bodies);
    EXPECT_EQ(lfSnapshot.options, snapshot.options);
    // Only the number of logic calls is compared between the forms, not their texts.
    EXPECT_EQ(lfCalls.size(), logicCalls.size());
    // Puts the state of the LF-only run back, so that the globals a test reads belong to the
    // result it gets.
    snapshot = lfSnapshot;
    logicCalls = lfCalls;
    return lf;
  }
};

// The process is always named P1, and the period after the keywords is added here. The body has to
// bring its own line ends, since ":EFUNC." must start a line.
std::string func(const std::string& keywords, const std::string& body = "") {
  return ":FUNC NAME=P1 " + keywords + ".\n" + body + ":EFUNC.\n";
}

// ----- process and statement-group heads -----------------------------------------

TEST_F(ProcessImportTest, ProcessHeads) {
  // Each row gives the option code of the head and the four option characters. MODEL leaves the
  // first letter of its word in the fourth place: UPDATE gives "   U", NONE after Y, N, Y gives
  // "YNYN". UPDATE and DELETE are words of both OPTION and MODEL, so those rows check that each
  // keyword gets its own value, in either order.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
    bool stored;
    uint8_t option;
    std::string options;
  } const cases[] = {
      {"INQUIRY", func("OPTION=INQUIRY"), {}, true, 7, "    "},
      {"UPDATE as option and as model", func("OPTION=UPDATE MODEL=UPDATE"), {}, true, 14, "   U"},
      {"DELETE as option and as model", func("MODEL=DELETE OPTION=DELETE"), {}, true, 4, "   D"},
      {"only NAME keeps the template", func(""), {}, true, 6, "    "},
      {"option characters", func("EXECBLD=Y SINGROW=N WITHHOLD=Y MODEL=NONE"), {}, true, 6, "YNYN"},
      {"SQLEXEC and SCANBACK words", func("OPTION=SQLEXEC"), {}, true, 13, "    "},
      {"SCANBACK", ":PROCESS NAME=P1 OPTION=SCANBACK.\n:EPROCESS.\n", {}, true, 10, "    "},
      {"OPTION twice", func("OPTION=SCAN OPTION=EXECUTE"), {"1293 OPTION|:FUNC"}, false, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_EQ(in.headers.size(), c.stored ? 1u : 0u);
    // Asserted for refused members as well: the end of the part runs for them too. The row with
    // OPTION twice stores nothing, yet its snapshot has to show option 9.
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.head.stored.option, c.option);
    if (c.stored) {
      EXPECT_EQ(in.headers[0].type, kMemberFun);
      EXPECT_STREQ(in.headers[0].name, "P1");
      Member m(in.bodies[0], kMemberFun);
      EXPECT_EQ(m.fun()->option, c.option);
      EXPECT_EQ(snapshot.options, c.options);
    }
  }
}

TEST_F(ProcessImportTest, HeadFields) {
  Imported in = run(func("OBJECT=OBJ1 ERRRTN=ERR1 REFINE=Y DESC='A PROCESS'"));
  ASSERT_EQ(in.headers.size(), 1u);
  {
    Member m(in.bodies[0], kMemberFun);
    EXPECT_STREQ(m.fun()->object, "OBJ1");
    EXPECT_STREQ(m.fun()->errorRoutine, "ERR1");
    EXPECT_STREQ(m.fun()->desc, "A PROCESS");
    // REFINE=Y sets bit 0x01 and is the only one of these keywords that shows in flags; REFINE=N
    // below leaves 0x00.
    EXPECT_EQ(m.fun()->flags, 0x01);
  }
  in = run(func("REFINE=N"));
  ASSERT_EQ(in.headers.size(), 1u);
  {
    Member m(in.bodies[0], kMemberFun);
    EXPECT_EQ(m.fun()->flags, 0x00);
  }
  // A 35-character description is cut to 30 with a message; the member is stored.
  in = run(func("DESC='" + std::string(30, 'D') + "EEEEE'"));
  // 1302 is a message that does not refuse the member. The text is 30 D and 5 E, so a result of 30
  // D shows that the front of the value is kept and the tail dropped.
  EXPECT_EQ(in.messages, std::vector<std::string>{"1302"});
  ASSERT_EQ(in.headers.size(), 1u);
  Member m(in.bodies[0], kMemberFun);
  EXPECT_EQ(std::string(m.fun()->desc), std::string(30, 'D'));
}

TEST_F(ProcessImportTest, StatementGroup) {
  Imported in = run(":GROUP NAME=G1 DESC='GROUP' REFINE=Y.\n:EGROUP.\n");
  ASSERT_EQ(in.headers.size(), 1u);
  // A group carries the same stored type as a process, which is why it is decoded with kMemberFun
  // below. Only the result list tells the two apart.
  EXPECT_EQ(in.headers[0].type, 0x10000u);
  Member m(in.bodies[0], kMemberFun);
  EXPECT_EQ(m.fun()->option, 6);
  EXPECT_EQ(m.fun()->flags, 1);
  // This group has no statement block, so the logic step has nothing to work on and is not called.
  EXPECT_TRUE(logicCalls.empty());
  // Keywords another tag takes are syntax errors here.
  for (const char* text :
       {":GROUP NAME=G1 OPTION=INQUIRY.\n:EGROUP.\n", ":FUNC NAME=P1 COMPT='X'.\n:EFUNC.\n",
        ":PROCESS NAME=P1 UPDFUNC=U1.\n:EPROCESS.\n", ":FUNC NAME=P1.\n:STORAGE NAME=A TYPE=ANYCHAR.\n:EFUNC.\n",
        ":FUNC NAME=P1.\n:RETURN TYPE=ANYNUMERIC.\n:EFUNC.\n", ":FUNC NAME=P1.\n:RETURN.\n:RETURN.\n:EFUNC.\n"}) {
    SCOPED_TRACE(text);
    Imported bad = run(text);
    // Only the refusal and the presence of some message are checked. Several of these words are
    // valid elsewhere: :PARM takes TYPE=ANYCHAR where :STORAGE does not, :FUNC takes UPDFUNC where
    // :PROCESS does not, and a single :RETURN is accepted while a second one is not.
    EXPECT_TRUE(bad.headers.empty());
    EXPECT_FALSE(bad.messages.empty());
  }
}

// The result list tells a statement group from a process, though both are
// stored under the process kind: a caller learns which stored processes are
// groups from the list alone.
TEST_F(ProcessImportTest, ResultListNamesGroupsByTheirKind) {
  const std::string text = ":GROUP NAME=G1.\n:EGROUP.\n:PROCESS NAME=P1.\n:EPROCESS.\n:FUNC NAME=P2.\n:EFUNC.\n"
                           ":GROUP NAME=G2.\n:EGROUP.\n";
  char* buffer = nullptr;
  uint32_t length = 0;
  EsfControlBlock* block = nullptr;
  // Called directly, not through import(), because the test needs the control block and its member
  // list. The block and the buffer stay in use until CmnEsfParseStringFree, so everything compared
  // later is copied into strings and numbers first.
  CmnEsfParseString(text.c_str(), &buffer, &length, &block);
  ASSERT_NE(block, nullptr);
  std::vector<std::string> listed;
  // The names in this text have two characters, and strnlen with 2 reads no further into the name
  // field. An entry comes out as name, listed kind and stored mark, such as "G1", the group kind
  // and "1".
  for (const EsfMemberListEntry* e = block->memberList; e != nullptr; e = e->next.get())
    listed.push_back(std::string(e->memberName, strnlen(e->memberName, 2)) + " " + std::to_string(e->memberType) +
                     " " + e->stored);
  std::vector<uint32_t> storedTypes;
  // The buffer holds header, body, header, body without gaps. The bound makes sure a whole header
  // is left before it is read, and the memcpy is needed because a header that follows a body of
  // any length may not be aligned.
  for (uint32_t at = 0; at + sizeof(MemberHeader) <= length;) {
    MemberHeader h;
    std::memcpy(&h, buffer + at, sizeof h);
    storedTypes.push_back(h.type);
    at += sizeof h + h.bodyLength;
  }
  CmnEsfParseStringFree(&buffer, &block);
  const std::string group = std::to_string(kEsfListedGroup), process = std::to_string(kMemberFun);
  EXPECT_EQ(listed, (std::vector<std::string>{"G1 " + group + " 1", "P1 " + process + " 1", "P2 " + process + " 1",
                                              "G2 " + group + " 1"}));
  // Four members under one type: the stored headers alone cannot show which of them are groups.
  EXPECT_EQ(storedTypes, (std::vector<uint32_t>(4, kMemberFun)));
}

// ----- the process-logic step at the part's end ------------------------------------

TEST_F(ProcessImportTest, LogicStep) {
  // The first text is the BEFORE block, or the STMTS block of a group; the second is the AFTER
  // block. A missing block is handed over as null, and with no block at all the step is not
  // called. The mode is 1 for EXECUTE and for groups, 0 for INQUIRY.
  struct Case {
    const char* what;
    std::string text;
    size_t calls;
    uint8_t mode;
    bool firstNull, secondNull;
  } const cases[] = {
      {"no blocks", func("OPTION=INQUIRY"), 0, 0, true, true},
      {"only AFTER", func("OPTION=INQUIRY", ":AFTER.\nA = B;\n:EAFTER.\n"), 1, 0, true, false},
      {"both, EXECUTE by default", func("", ":BEFORE.\nA = B;\n:EBEFORE.\n"), 1, 1, false, true},
      {"EXECUTE given", func("OPTION=EXECUTE", ":BEFORE.\nA = B;\n:EBEFORE.\n"), 1, 1, false, true},
      {"INQUIRY", func("OPTION=INQUIRY", ":BEFORE.\nA = B;\n:EBEFORE.\n:AFTER.\nC = D;\n:EAFTER.\n"), 1, 0, false,
       false},
      {"group", ":GROUP NAME=G1.\n:STMTS.\nA = B;\n:ESTMTS.\n:EGROUP.\n", 1, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(c.text);
    // The streamed messages[0] is evaluated only when the check fails, that is when there is a
    // message, so an empty list is never indexed.
    EXPECT_TRUE(in.messages.empty()) << in.messages[0];
    EXPECT_EQ(in.stored, std::vector<char>{'1'});
    ASSERT_EQ(logicCalls.size(), c.calls);
    if (c.calls == 0) continue;
    EXPECT_EQ(logicCalls[0].mode, c.mode);
    EXPECT_EQ(logicCalls[0].firstNull, c.firstNull);
    EXPECT_EQ(logicCalls[0].secondNull, c.secondNull);
    if (c.firstNull) {
      EXPECT_EQ(logicCalls[0].first, "");
    }
  }
}

TEST_F(ProcessImportTest, LogicStepAnswers) {
  // P1 has a logic block and P2 has none, so only P1 reaches the step and its answer. P2 shows
  // whether the import goes on after it.
  const std::string two = func("", ":BEFORE.\nA = B;\n:EBEFORE.\n") + ":FUNC NAME=P2.\n:EFUNC.\n";
  logicAnswer = 4;
  Imported in = run(two);
  EXPECT_EQ(in.stored, (std::vector<char>{'1', '1'}));
  // From 8 on the row of P1 turns to '0', but the run does not stop: P2 is still stored and
  // becomes the only header.
  logicAnswer = 8;
  in = run(two);
  EXPECT_EQ(in.stored, (std::vector<char>{'0', '1'}));
  ASSERT_EQ(in.headers.size(), 1u);
  EXPECT_STREQ(in.headers[0].name, "P2");
}

// ----- SQL clauses ---------------------------------------------------------------------

TEST_F(ProcessImportTest, SqlClauses) {
  // Makes one complete clause with a text line, so that rows differ only in their keywords.
  auto sql = [](const std::string& keywords) { return ":SQL " + keywords + ".\n A, B\n:ESQL.\n"; };
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> messages;
    std::vector<uint8_t> codes;  // of the stored clauses
    std::string marks;
  } const cases[] = {
      {"INSERTCOLNAME and VALUES", sql("CLAUSE=INSERTCOLNAME") + sql("CLAUSE=VALUES"), {}, {8, 7}, "@@"},
      {"chained in order", sql("CLAUSE=WHERE") + sql("CLAUSE=SELECT HOSTVAR='?'") + sql("CLAUSE=ORDERBY"), {},
       {3, 0, 4}, "@?@"},
      {"every other word", sql("CLAUSE=INTO") + sql("CLAUSE=SET") + sql("CLAUSE=SQLEXEC") + sql("CLAUSE=FORUPDATEOF"),
       {}, {1, 2, 5, 6}, "@@@@"},
      {"no CLAUSE", "\n" + sql("HOSTVAR='@'"), {"1289 CLAUSE|:SQL"}, {}, "@"},
      {"HOSTVAR X", sql("CLAUSE=SELECT HOSTVAR='X'"), {"1295 HOSTVAR"}, {}, "X"},
      {"same clause twice", sql("CLAUSE=SELECT") + sql("CLAUSE=SELECT"), {"1099"}, {}, "@@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(func("OPTION=INQUIRY", c.body));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    EXPECT_EQ(in.headers.size(), c.messages.empty() ? 1u : 0u);
    // Checked for refused rows too, since the snapshot is taken either way. A clause without
    // HOSTVAR has '@', and the row with HOSTVAR='X' keeps its X although message 1295 refuses the
    // member.
    EXPECT_EQ(snapshot.hostMarks, c.marks);
    if (in.headers.empty()) {
      // A clause without CLAUSE keeps code 0.
      if (c.messages[0].rfind("1289", 0) == 0) {
        EXPECT_EQ(snapshot.clauseCodes, std::vector<uint8_t>{0});
      }
    } else {
      Member m(in.bodies[0], kMemberFun);
      std::vector<uint8_t> codes;
      for (const FunSqlClause* cl = m.fun()->sqlClauses.get(); cl != nullptr; cl = cl->next.get())
        codes.push_back(cl->clause);
      // The stored chain keeps the order of the text and is not sorted by code: WHERE, SELECT,
      // ORDERBY gives 3, 0, 4.
      EXPECT_EQ(codes, c.codes);
    }
  }
  // The missing CLAUSE is reported at the line of its ":SQL" tag (the header
  // record is line 1).
  Imported in = run(func("OPTION=INQUIRY", "\n:SQL\nHOSTVAR='@'.\n A\n:ESQL.\n"));
  ASSERT_EQ(in.lines.size(), 1u);
  EXPECT_EQ(in.lines[0], 4u);
}

// ----- the database call ---------------------------------------------------------------

TEST_F(ProcessImportTest, DatabaseCall) {
  // Two building blocks: a call with only its required names, and a complete qualification.
  const std::string call = ":HQUCALL DBDNAME=D1 PSB=P1.\n";
  const std::string qual = ":QUAL SEGFIELD=F1 RELOP=EQ COMPVAL='1'.\n";
  struct Case {
    const char* what;
    std::string keywords, body;
    std::vector<std::string> messages;
    // A continuation mark of 1 says that the record carries a further QUAL of the same SSA. The
    // first QUAL fills the record its SSA made; each later one gets a new record. So S1 with three
    // QUAL and then S2 gives marks 0, 1, 1, 0 and operators 0, 0, 0, 255, where 255 stands for no
    // operator.
    std::vector<uint16_t> marks;   // of the stored chain
    std::vector<uint8_t> relOps;
    std::string commandCodes;      // of the first record
    // In the flags MODIFIED is 0x01, SCANUPD 0x02 and SCANPAR 0x04, so SCANUPD=Y with MODIFIED=Y
    // gives 0x03. The call code comes from OPTION and, under SCAN, from these flags: 2 with
    // neither, 3 with SCANPAR, 5 with SCANUPD, 6 with both. Where a flag does not fit the option
    // it is cleared: SCANPAR=Y under INQUIRY gives 1055, flags 0 and the usual code 1.
    uint8_t callFlags, callCode;
  } const cases[] = {
      {"SSA without QUAL", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1.\n", {}, {0}, {255}, "", 0, 1},
      {"three QUAL then SSA", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1.\n" + qual + qual + qual + ":SSA SEGNAME=S2.\n",
       {}, {0, 1, 1, 0}, {0, 0, 0, 255}, "", 0, 1},
      {"RELOP =>", "OPTION=UPDATE", call + ":SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP = => COMPVAL='1'.\n", {}, {0}, {16},
       "", 0, 4},
      {"RELOP GE", "OPTION=ADD", call + ":SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP=GE COMPVAL='1'.\n", {}, {0}, {4}, "",
       0, 7},
      {"RELOP = =", "OPTION=DELETE", call + ":SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP = = COMPVAL='1'.\n", {}, {0},
       {6}, "", 0, 8},
      // Two operator characters in a row are one token: "=<=" reads as "=<"
      // and "=", so the operator stands apart from the keyword's "=".
      {"RELOP = <=", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP = <= COMPVAL='1'.\n", {}, {0},
       {11}, "", 0, 1},
      {"RELOP=<=", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP=<= COMPVAL='1'.\n", {"1296"}, {},
       {}, "", 0, 0},
      {"CMDCODES lower case", "OPTION=REPLACE", call + ":SSA SEGNAME=S1 CMDCODES='dc'.\n", {}, {0}, {255}, "DC", 0, 9},
      {"CMDCODES too long", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1 CMDCODES='abcdef'.\n", {"1300 CMDCODES"}, {}, {},
       "", 0, 0},
      {"SCANUPD under SCAN", "OPTION=SCAN", ":HQUCALL DBDNAME=D1 PSB=P1 SCANUPD=Y SCANPAR=N MODIFIED=Y.\n", {}, {}, {},
       "", 0x03, 5},
      {"SCANPAR under SCAN", "OPTION=SCAN", ":HQUCALL DBDNAME=D1 PSB=P1 SCANPAR=Y SCANUPD=N.\n", {}, {}, {}, "", 0x04,
       3},
      {"both under SCAN", "OPTION=SCAN", ":HQUCALL DBDNAME=D1 PSB=P1 SCANPAR=Y SCANUPD=Y.\n", {}, {}, {}, "", 0x06, 6},
      {"neither under SCAN", "OPTION=SCAN", call, {}, {}, {}, "", 0, 2},
      {"SCANUPD under SCANBACK", "OPTION=SCANBACK", ":HQUCALL DBDNAME=D1 PSB=P1 SCANUPD=Y.\n", {"1073", "1054"}, {},
       {}, "", 0, 0},
      {"SCANPAR under INQUIRY", "OPTION=INQUIRY", ":HQUCALL DBDNAME=D1 PSB=P1 SCANPAR=Y.\n", {"1055"}, {}, {}, "", 0,
       1},
      {"SETINQ", "OPTION=SETINQ", call, {"1073"}, {}, {}, "", 0, 0},
      {"DBDNAME a number", "OPTION=INQUIRY", ":HQUCALL DBDNAME=12345 PSB=P1.\n", {}, {}, {}, "", 0, 1},
      {"blank SEGNAME", "OPTION=INQUIRY", call + ":SSA CMDCODES='D'.\n", {"1289 SEGNAME|:SSA"}, {}, {}, "", 0, 0},
      {"QUAL without COMPVAL", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP=EQ.\n",
       {"119 COMPVAL"}, {}, {}, "", 0, 0},
      {"C with RELOP", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1 CMDCODES='DC'.\n:QUAL COMPVAL='1' RELOP=EQ.\n",
       {"119 RELOP"}, {}, {}, "", 0, 0},
      {"C with COMPVAL only", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1 CMDCODES='DC'.\n:QUAL COMPVAL='1'.\n", {},
       {0}, {255}, "DC", 0, 1},
      {"no SEGFIELD nor RELOP", "OPTION=INQUIRY", call + ":SSA SEGNAME=S1.\n:QUAL COMPVAL='1' BOOLOP=AND.\n",
       {"119 SEGFIELD", "119 RELOP"}, {}, {}, "", 0, 0},
      {"later QUAL without COMPVAL", "OPTION=INQUIRY",
       call + ":SSA SEGNAME=S1.\n" + qual + ":QUAL SEGFIELD=F2 RELOP=NE BOOLOP=OR.\n", {}, {0, 1}, {0, 1}, "", 0, 1},
      {"missing names", "OPTION=INQUIRY", ":HQUCALL MODIFIED=N.\n", {"1289 DBDNAME|:HQUCALL", "1289 PSB|:HQUCALL"},
       {}, {}, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(func(c.keywords, c.body));
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    // 1054, 1055 and 1073 are reported but leave the member stored; the other messages of this
    // table refuse it. Looking at the first message is enough because no row mixes the two sorts.
    // A new row that does would need a different test here.
    const bool stored = c.messages.empty() || c.messages[0] == "1054" || c.messages[0] == "1055" ||
                        c.messages[0] == "1073";  // a message of line 0 is listed first
    ASSERT_EQ(in.headers.size(), stored ? 1u : 0u);
    if (!stored) continue;
    EXPECT_EQ(snapshot.callCode, c.callCode);
    Member m(in.bodies[0], kMemberFun);
    ASSERT_NE(m.fun()->dbCall.get(), nullptr);
    EXPECT_EQ(m.fun()->dbCall->flags, c.callFlags);
    std::vector<uint16_t> marks;
    std::vector<uint8_t> relOps;
    for (const FunSsa* s = m.fun()->ssas.get(); s != nullptr; s = s->next.get()) {
      marks.push_back(s->continuation);
      relOps.push_back(s->relOp);
      // Command codes are compared for the head of the chain only. They are stored in upper case:
      // 'dc' comes back as "DC".
      if (s == m.fun()->ssas.get()) {
        EXPECT_EQ(std::string(s->commandCodes), c.commandCodes);
        // A record without a relational operator must have no boolean operator either; both fields
        // then hold 255.
        if (c.relOps[0] == 255) {
          EXPECT_EQ(s->boolOp, 255);
        }
      }
    }
    // For a row without any SSA both expected lists are empty, so a stray record in the chain
    // fails here.
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(relOps, c.relOps);
  }
}

// ----- the end of a process part -------------------------------------------------------

TEST_F(ProcessImportTest, ProcessEnd) {
  struct Case {
    const char* what;
    std::string keywords;
    std::vector<std::string> messages;
    // Expected in reserved2, which the end of the part fills from the option and, for SQLEXEC,
    // from the object name: 3 with OBJECT=T1, 1 without.
    uint8_t objectClass;
    bool updateKept;
  } const cases[] = {
      {"EXECUTE", "", {}, 1, false},
      {"SQLEXEC with OBJECT", "OPTION=SQLEXEC OBJECT=T1", {}, 3, false},
      {"SQLEXEC without OBJECT", "OPTION=SQLEXEC", {}, 1, false},
      {"DISPLAY", "OPTION=DISPLAY", {}, 2, false},
      {"CONVERSE", "OPTION=CONVERSE", {}, 2, false},
      {"CLOSE", "OPTION=CLOSE", {}, 5, false},
      {"INQUIRY", "OPTION=INQUIRY", {}, 3, false},
      {"UPDFUNC with UPDATE", "OPTION=UPDATE UPDFUNC=U1", {"1079"}, 3, false},
      {"UPDFUNC with REPLACE", "OPTION=REPLACE UPDFUNC=U1", {}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(func(c.keywords));
    EXPECT_EQ(in.messages, c.messages);
    ASSERT_EQ(in.headers.size(), 1u);
    ASSERT_TRUE(snapshot.taken);
    // Checked twice: here in the import's record after the end of the part, and below in the
    // stored member, so the value must also survive the storing.
    EXPECT_EQ(snapshot.head.stored.reserved2, c.objectClass);
    // The update-process name belongs to the import form only, so the snapshot is the place to see
    // it. Dropping it with 1079 does not refuse the member.
    EXPECT_EQ(std::string(snapshot.head.updateFunction), c.updateKept ? "U1" : "");
    EXPECT_FALSE(snapshot.hasCall);
    Member m(in.bodies[0], kMemberFun);
    EXPECT_EQ(m.fun()->reserved2, c.objectClass);
  }
  // A process without a name: 1289 with its tag blank-padded to 9, line 0.
  Imported in = run(":FUNC OPTION=INQUIRY.\n:EFUNC.\n");
  // Compared exactly, blanks included: ":FUNC" has 5 characters and 4 blanks fill it up to 9.
  EXPECT_EQ(in.messages, std::vector<std::string>{"1289 NAME|:FUNC    "});
  EXPECT_EQ(in.lines, std::vector<unsigned>{0});
  EXPECT_TRUE(in.headers.empty());
}

// ----- parameters, storage and the return value -----------------------------------------

TEST_F(ProcessImportTest, ParametersStorageAndReturn) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> messages;
    // Runs the row with chSqlHostMark2 set to 'S', under which TYPE=UNICODE is refused with 1295;
    // the same text passes without it.
    bool unicodeRefused = false;
    // Of the first entry of the chain the body names (parameter, storage or return):
    char chain = 'P';
    // A kind of 0 on a 'P' or 'S' row means that only the messages and the storing are checked. In
    // flags, a nonshared plain item has 1, MAPITEM adds 2 to give 3, SQLITEM adds 4 to give 5, and
    // USAGE=SHARED alone gives 0.
    uint8_t kind = 0, flags = 0, type = 0;
    // The length the entry ends up with, given or by default. Without BYTES most single-byte types
    // here have 3, DBCS and UNICODE have 6, BIN and the PACK return value 2.
    uint16_t bytes = 0;
    // Whether the entry has an item definition at all. Shared items without DEFINED and records
    // have none, so type and bytes do not apply to them.
    bool core = true;
  };
  const Case cases[] = {
      {"only NAME", ":PARM NAME=A.\n", {}, false, 'P', 2, 1, 1, 3},
      {"storage only NAME", ":STORAGE NAME=A.\n", {}, false, 'S', 1, 1, 1, 3},
      {"ANYCHA", ":PARM NAME=A TYPE=ANYCHA.\n", {}, false, 'P', 2, 1, 21, 3},
      {"ANYCHAR", ":PARM NAME=A TYPE=ANYCHAR.\n", {}, false, 'P', 2, 1, 21, 3},
      {"ANYNUMERIC", ":PARM NAME=A TYPE=ANYNUMERIC.\n", {}, false, 'P', 2, 1, 20, 3},
      {"SQLITEM", ":PARM NAME=A PARMTYPE=SQLITEM TYPE=CHA.\n", {}, false, 'P', 2, 5, 1, 3},
      {"MAPITEM", ":PARM NAME=A PARMTYPE=MAPITEM TYPE=DBCS.\n", {}, false, 'P', 2, 3, 2, 6},
      {"USAGE SHARED", ":PARM NAME=A USAGE=SHARED.\n", {}, false, 'P', 2, 0, 0, 0, false},
      {"DEFINED NONSHARED", ":PARM NAME=A USAGE=SHARED DEFINED=NONSHARED TYPE=BIN.\n", {}, false, 'P', 2, 1, 0, 2},
      {"BYTES 32767", ":PARM NAME=A BYTES=32767.\n", {}, false, 'P', 2, 1, 1, 32767},
      {"BYTES 0", ":PARM NAME=A BYTES=0.\n", {"1304"}},
      {"BYTES 32768", ":PARM NAME=A BYTES=32768.\n", {"1304"}},
      {"DECIMALS 18", ":PARM NAME=A TYPE=NUM DECIMALS=18.\n", {}, false, 'P', 2, 1, 5, 3},
      {"DECIMALS 19", ":PARM NAME=A DECIMALS=19.\n", {"1304"}},
      {"RECORD with BYTES", ":PARM NAME=A PARMTYPE=RECORD BYTES=4.\n", {"1180 BYTES"}},
      {"storage RECORD", ":STORAGE NAME=A STORTYPE=RECORD.\n", {}, false, 'S', 2, 1, 0, 0, false},
      {"RECORD with DEFINED", ":STORAGE NAME=A STORTYPE=RECORD DEFINED=NONSHARED.\n", {"1180 DEFINED"}},
      {"SHARED storage with TYPE", ":STORAGE NAME=A USAGE=SHARED TYPE=BIN.\n", {"1173 TYPE"}},
      {"SHARED MAPITEM", ":PARM NAME=A USAGE=SHARED PARMTYPE=MAPITEM.\n", {"1184"}},
      {"ANYCHAR with BYTES", ":PARM NAME=A TYPE=ANYCHAR BYTES=4.\n", {"1183 BYTES"}},
      {"SQLITEM NUM", ":PARM NAME=A PARMTYPE=SQLITEM TYPE=NUM.\n", {"1181 SQLITEM"}},
      {"MAPITEM HEX", ":PARM NAME=A PARMTYPE=MAPITEM TYPE=HEX.\n", {"1181 MAPITEM"}},
      {"no NAME", ":PARM TYPE=BIN.\n", {"1289 NAME"}},
      {"UNICODE under S", ":PARM NAME=A TYPE=UNICODE.\n", {"1295 TYPE"}, true},
      {"UNICODE", ":PARM NAME=A TYPE=UNICODE.\n", {}, false, 'P', 2, 1, 9, 6},
      {"return PACF keeps 3", ":RETURN TYPE=PACF.\n", {}, false, 'R', 0, 0, 8, 3},
      {"return PACK gets 2", ":RETURN TYPE=PACK DESC='R'.\n", {}, false, 'R', 0, 0, 7, 2},
      {"return UNICODE under S", ":RETURN TYPE=UNICODE.\n", {"1295 TYPE"}, true},
      // The DEFINED bit ends with its entry; the kind bit lives for the member.
      {"DEFINED does not leak", ":PARM NAME=A DEFINED=NONSHARED.\n:PARM NAME=B PARMTYPE=RECORD.\n", {}},
      {"later PARM keeps its kind", ":PARM NAME=A PARMTYPE=RECORD.\n:PARM NAME=B PARMTYPE=ITEM.\n:PARM NAME=C.\n",
       {}, false, 'P', 2, 1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const char saved = pNlsVars->chSqlHostMark2;
    if (c.unicodeRefused) pNlsVars->chSqlHostMark2 = 'S';
    Imported in = run(func("OPTION=INQUIRY", c.body));
    // Restored right after the import and before the first ASSERT, which would leave the function;
    // otherwise a failing row could leave 'S' behind for whatever runs next.
    pNlsVars->chSqlHostMark2 = saved;
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_EQ(in.headers.size(), c.messages.empty() ? 1u : 0u);
    // Rows that end here are complete with their messages. One is the DEFINED row: if the bit of
    // parameter A still stood when B is read, B as a RECORD would be refused with 1180 as in the
    // row "RECORD with DEFINED".
    if (!c.messages.empty() || (c.kind == 0 && c.chain != 'R')) continue;
    Member m(in.bodies[0], kMemberFun);
    const ItemDefinition* core = nullptr;
    if (c.chain == 'R') {
      ASSERT_NE(m.fun()->returnValue.get(), nullptr);
      core = m.fun()->returnValue->definition.get();
    } else {
      // The chain is followed to its end, so a row with several entries describes the last one. In
      // the row with three PARM tags that is C, which has to come out as a plain item although A
      // was a RECORD.
      const FunParm* p = c.chain == 'P' ? m.fun()->parms.get() : m.fun()->storage.get();
      ASSERT_NE(p, nullptr);
      while (p->next) p = p->next.get();  // the last entry
      EXPECT_EQ(p->kind, c.kind);
      EXPECT_EQ(p->flags, c.flags);
      core = p->definition.get();
    }
    // Asserts presence and absence alike: a definition where none is expected fails just as a
    // missing one does.
    ASSERT_EQ(core != nullptr, c.core);
    if (core == nullptr) continue;
    EXPECT_EQ(core->type, c.type);
    EXPECT_EQ(core->bytes, c.bytes);
  }
}

// ----- PSB members ---------------------------------------------------------------------

TEST_F(ProcessImportTest, PsbRecords) {
  // One entry joins a PCB with its first SENSEG; each further SENSEG gets an entry of its own with
  // type 0 and no database name. So one PCB with S1 and S2 gives two entries, while two PCB tags
  // without segments give two entries with empty segment fields. A PCB without TYPE has 2, the
  // same as TYPE=DB.
  struct Record {
    uint8_t type;
    std::string dbName, segment, parent, ikey;
  };
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> messages;
    std::vector<Record> records;
  } const cases[] = {
      {"PCB without TYPE", ":PCB DBNAME=D1.\n:SENSEG SEGMENT=S1 PARENT=0 IKEY=K1.\n", {}, {{2, "D1", "S1", "0", "K1"}}},
      {"two SENSEG", ":PCB TYPE=TP DBNAME=D1.\n:SENSEG SEGMENT=S1 PARENT=0.\n:SENSEG SEGMENT=S2 PARENT=S1.\n", {},
       {{1, "D1", "S1", "0", ""}, {0, "", "S2", "S1", ""}}},
      {"PCB then PCB", ":PCB TYPE=PLUD DBNAME=D1.\n:PCB TYPE=DB DBNAME=D2.\n", {},
       {{3, "D1", "", "", ""}, {2, "D2", "", "", ""}}},
      {"PARENT 00", ":PCB DBNAME=D1.\n:SENSEG SEGMENT=S1 PARENT=00.\n", {"1295 PARENT"}, {}},
      {"PARENT 7", ":PCB DBNAME=D1.\n:SENSEG SEGMENT=S1 PARENT=7.\n", {"1295 PARENT"}, {}},
      {"no SEGMENT", ":PCB DBNAME=D1.\n:SENSEG PARENT=0\n.\n", {"1289 SEGMENT|:SENSEG"}, {}},
  };
  // What the actions build; the PSB check is tested on its own.
  ActionsOnly actionsOnly;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = run(":PSB NAME=PSB1.\n" + c.body + ":EPSB.\n");
    ASSERT_TRUE(sameMessages(in.messages, c.messages));
    ASSERT_EQ(in.headers.size(), c.messages.empty() ? 1u : 0u);
    if (in.headers.empty()) continue;
    EXPECT_EQ(in.headers[0].type, kMemberPsb);
    Member m(in.bodies[0], kMemberPsb);
    size_t i = 0;
    for (const PsbEntry* e = m.psb()->entries.get(); e != nullptr; e = e->next.get(), ++i) {
      // Stops before the expected list is read past its end when the chain is too long; the count
      // after the loop catches a chain that is too short.
      ASSERT_LT(i, c.records.size());
      EXPECT_EQ(e->pcbType, c.records[i].type);
      EXPECT_EQ(std::string(e->dbName), c.records[i].dbName);
      EXPECT_EQ(std::string(e->segment), c.records[i].segment);
      EXPECT_EQ(std::string(e->parent), c.records[i].parent);
      EXPECT_EQ(std::string(e->ikey), c.records[i].ikey);
    }
    EXPECT_EQ(i, c.records.size());
  }
  // 1289 comes at the line of the ":SENSEG" tag (the header record is line 1),
  // though its keywords and period stand later.
  Imported in = run(":PSB NAME=PSB1.\n:PCB DBNAME=D1.\n:SENSEG\nPARENT=0\n\n.\n:EPSB.\n");
  // The header record is 1, ":PSB" 2, ":PCB" 3 and ":SENSEG" 4, while the period that closes the
  // tag stands on 7.
  EXPECT_EQ(in.lines, std::vector<unsigned>{4});
}

// ----- no memory for a record ------------------------------------------------------------

TEST_F(ProcessImportTest, NoMemoryForARecordStopsTheRun) {
  // Three members that between them ask for records of many kinds: parameter, storage, return
  // value, call, SSA, a first and a later QUAL, SQL clause and PSB entries. A new record kind is
  // covered by the loop below only if this text uses it.
  const std::string text =
      func("OPTION=INQUIRY", ":PARM NAME=A.\n:STORAGE NAME=B.\n:RETURN TYPE=BIN.\n"
                             ":HQUCALL DBDNAME=D1 PSB=P1.\n:SSA SEGNAME=S1.\n:QUAL SEGFIELD=F RELOP=EQ COMPVAL='1'.\n"
                             ":QUAL SEGFIELD=G RELOP=EQ.\n") +
      func("OPTION=INQUIRY", ":SQL CLAUSE=SELECT.\n A\n:ESQL.\n") +
      ":PSB NAME=PSB1.\n:PCB DBNAME=D1.\n:SENSEG SEGMENT=S1 PARENT=0.\n:SENSEG SEGMENT=S2 PARENT=S1.\n:EPSB.\n";
  // The first pass lets every request succeed and only counts them; the count then sets the range
  // of the loop.
  FailingRecords count;
  EsfSetRecordAllocator(FailingRecords::allocate, &count);
  Imported whole = import(text);
  // The allocator holds the address of a local object, so it is taken back straight after the
  // import and before any check can leave the function.
  EsfSetRecordAllocator(nullptr, nullptr);
  ASSERT_EQ(whole.stored, (std::vector<char>{'1', '1', '1'}));
  // Guards against an empty or nearly empty loop, which would pass without testing anything.
  ASSERT_GT(count.seen, 10u);
  // Every record request in turn fails: the run stops with 102 at that member.
  for (unsigned n = 1; n <= count.seen; ++n) {
    SCOPED_TRACE(n);
    // A new counter for each round, so that request n is counted from the start of that import.
    FailingRecords failing{n};
    EsfSetRecordAllocator(FailingRecords::allocate, &failing);
    // import() and not run(): the second import of run() would go on with the same counter,
    // already past n, and its result would differ from the first.
    Imported in = import(text);
    EsfSetRecordAllocator(nullptr, nullptr);
    EXPECT_EQ(in.code, 20u);
    EXPECT_EQ(in.stopMessage, 102u);
    // How many members are stored depends on where request n falls, but the one that ran out of
    // memory is never among them, so three cannot be reached.
    EXPECT_LT(std::count(in.stored.begin(), in.stored.end(), '1'), 3);
  }
}

// ----- the continuation column --------------------------------------------------------

std::vector<uint32_t> continued;
// Only appends, so the list has to be cleared before each import that is checked.
void noteContinued(void*, uint32_t line) { continued.push_back(line); }

// A record whose column 72 is not blank goes on in the next record wherever
// the import reads 72-column records: keyword lines at every level, statement
// lines up to level 430. From level 431 on a statement line is a line of its
// own whatever its column 72 holds, and the continuation note says so: it is
// told exactly the records the import went on from.
TEST_F(ProcessImportTest, TheContinuationNoteNamesTheRecordsTheImportWentOnFrom) {
  // Pads the text to 71 columns and puts the given character into column 72. The text may have at
  // most 71 characters: with more, the unsigned subtraction wraps round and the padding string
  // cannot be made.
  auto ending = [](std::string text, char last) { return text + std::string(71 - text.size(), ' ') + last; };
  struct Case {
    const char* level;
    std::vector<uint32_t> continued;  // the import's lines: the text's line + 1
    // At level 430 the two records are joined: 71 columns of the first without its mark, then the
    // ";". From 431 on the C in column 72 is a part of the line, and CR LF separates it from the
    // ";", whichever line ends the text had.
    std::string first;                // the logic's first text
  } const cases[] = {
      {"430", {3, 6}, "A = B" + std::string(66, ' ') + ";"},
      {"431", {3}, ending("A = B", 'C') + "\r\n;"},
      {"440", {3}, ending("A = B", 'C') + "\r\n;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string text = std::string(":QYWE ") + c.level + "\n" + ending(":FUNC NAME=P1", '-') +
                             "\n OPTION=EXECUTE.\n:BEFORE.\n" + ending("A = B", 'C') + "\n;\n:EBEFORE.\n" +
                             ending(":EFUNC.", ' ') + "\n";
    for (const std::string& form : {text, crlf(text)}) {
      continued.clear();
      logicCalls.clear();
      // The setter hands back the note that was set before, and that one is put back after the
      // import, before the checks.
      const EsfContinuationNote before = EsfSetContinuationNote(noteContinued, nullptr);
      Imported in = import(form);
      EsfSetContinuationNote(before, nullptr);
      EXPECT_TRUE(in.messages.empty()) << ::testing::PrintToString(in.messages);
      EXPECT_EQ(in.stored, std::vector<char>{'1'});
      EXPECT_EQ(continued, c.continued);
      ASSERT_EQ(logicCalls.size(), 1u);
      // Going through c_str() ends the text at its first NUL, so bytes after one do not count in
      // the comparison.
      EXPECT_EQ(std::string(logicCalls[0].first.c_str()), c.first);
    }
  }
  // Nobody told: the import goes on as before.
  continued.clear();
  // Null is expected here because the loop above has put back what it found, which shows that no
  // note was left over.
  EXPECT_EQ(EsfSetContinuationNote(nullptr, nullptr), nullptr);
  EXPECT_EQ(import(":QYWE 430\n" + ending(":FUNC NAME=P1", '-') + "\n.\n:EFUNC.\n").stored, std::vector<char>{'1'});
  EXPECT_TRUE(continued.empty());
}

// ----- values cut at their fields --------------------------------------------------------

TEST_F(ProcessImportTest, LongValuesStayInTheirFields) {
  // 110 characters: the first record's column 72 is not blank, so the value
  // goes on in the next record.
  Imported in = run(func("OPTION=INQUIRY", ":HQUCALL DBDNAME=D1 PSB=P1.\n:SSA SEGNAME=S1.\n"
                                           ":QUAL SEGFIELD=F RELOP=EQ\n COMPVAL='" + std::string(62, 'V') + "\n" +
                                               std::string(48, 'V') + "'.\n"));
  // " COMPVAL='" takes 10 columns and 62 V take the rest up to column 72, so the last V makes the
  // record go on and the 48 V after it belong to the value. The value is then too long for its
  // field and the member is refused, not stored with a cut value.
  EXPECT_EQ(in.messages, std::vector<std::string>{"1300 COMPVAL "});
  EXPECT_TRUE(in.headers.empty());
  // PARENT = 0 writes "0", a NUL and six blanks; the ninth byte stays.
  in = run(":PSB NAME=PSB1.\n:PCB DBNAME=D1.\n:SENSEG SEGMENT=S1 PARENT=0.\n:EPSB.\n");
  ASSERT_EQ(in.headers.size(), 1u);
  Member m(in.bodies[0], kMemberPsb);
  ASSERT_NE(m.psb()->entries.get(), nullptr);
  // Both strings are built with the length 9, since a plain C string would end at the NUL after
  // "0". That early end is also why PsbRecords can compare the same field with just "0".
  EXPECT_EQ(std::string(m.psb()->entries->parent, 9), std::string("0\0      \0", 9));
}

}  // namespace
