// The import bridge: the member list the generator gets from an exchange text,
// with what the import alone knows (which processes are statement groups, the
// edit kinds of map variables) taken from the import's results.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "esfhost.h"
#include "exchange_front.h"
#include "partmem.h"

using namespace esfhost;

namespace {

std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(ESFHOST_FIXTURE_DIR) + "/" + name + "/parts.esf", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool listed(const MemberSet& members, const std::string& line) {
  const std::vector<std::string> all = members.listing();
  return std::find(all.begin(), all.end(), line) != all.end();
}

TEST(Bridge, StatementGroupsComeFromTheImportsResultList) {
  MemberSet members;
  const ImportReport report = importExchange(fixtureText("F1"), members);
  ASSERT_TRUE(report.clean()) << report.text();
  EXPECT_TRUE(listed(members, "StmtGrp CHECKS"));
  EXPECT_FALSE(listed(members, "Process CHECKS"));
  EXPECT_TRUE(listed(members, "Process MAINLINE"));
  EXPECT_EQ(members.names(kAppl), (std::vector<std::string>{"APP1", "CALLB1"}));
  // Both kinds carry their parsed logic.
  YrbMemberNode* node = members.first();
  size_t blocksWithTrees = 0;
  for (; node; node = node->next)
    if (node->type == kProcess || node->type == kStmtGrp)
      blocksWithTrees += static_cast<YrbStmtBlockMemberDefinition*>(node->definition)->treeList != nullptr;
  EXPECT_GT(blocksWithTrees, 1u);
}

// A group's tag in text the import does not read as a part (a statement's
// string) is no group: only what the import stored counts.
TEST(Bridge, TextThatOnlyLooksLikeAGroupIsNone) {
  const std::string text =
      ":QYWE 440\n"
      ":GROUP NAME=REALGRP\n:STMTS.\nMOVE ' :GROUP NAME=FAKE' TO WS-TEXT;\n:ESTMTS.\n:EGROUP.\n"
      ":FUNC NAME=FAKE OPTION=EXECUTE\n:BEFORE.\n;\n:EBEFORE.\n:EFUNC.\n";
  std::vector<StoredMember> stored;
  const ImportReport report = importStored(text, stored);
  ASSERT_LT(report.code, 8u) << report.text();
  std::vector<std::string> kinds;
  for (const StoredMember& s : stored) kinds.push_back(std::to_string(s.type) + " " + s.name);
  EXPECT_EQ(kinds, (std::vector<std::string>{std::to_string(kStmtGrp) + " REALGRP", std::to_string(kProcess) + " FAKE"}));
}

// The members the bridge takes from the import, member by member as the
// import writes them, are those of the member file the import gives whole:
// the same names and flat parts in the same order, a part longer than the
// import's writes included (a long statement block) and many small ones.
TEST(Bridge, StoredMembersAreThoseOfTheMemberFile) {
  std::string longBlock = ":QYWE 440\n:FUNC NAME=LONGPROC OPTION=EXECUTE\n:BEFORE.\n";
  while (longBlock.size() < 40000) longBlock += "WS-COUNT = WS-COUNT + 1;\n";
  longBlock += ":EBEFORE.\n:EFUNC.\n";
  std::string manyTables = ":QYWE 440\n";
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'H'; ++b)
      manyTables += std::string(":TBLE NAME=T") + a + b + " TABTYPE=MATCHVALID\n"
                    ":DEFITEM NAME=CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
                    ":CONTITEM NAME=CODE TYPE=CHA BYTES=2\n:row.'AA'\n:row.'BB'\n:ETBLE.\n";
  for (const std::string& text : {fixtureText("F1"), fixtureText("F4"), longBlock, manyTables}) {
    char* buffer = nullptr;
    uint32_t length = 0;
    EsfControlBlock* block = nullptr;
    ASSERT_LT(CmnEsfParseString(text.c_str(), &buffer, &length, &block), 8u);
    std::vector<std::string> expected;
    for (uint32_t at = 0; at + sizeof(MemberHeader) <= length;) {
      MemberHeader h;
      std::memcpy(&h, buffer + at, sizeof h);
      at += sizeof h;
      ASSERT_LE(h.bodyLength, length - at);
      if (memberTypeOf(h.type)) expected.push_back(std::string(buffer + at, h.bodyLength));
      at += h.bodyLength;
    }
    CmnEsfParseStringFree(&buffer, &block);
    std::vector<StoredMember> stored;
    const ImportReport report = importStored(text, stored);
    ASSERT_LT(report.code, 8u) << report.text();
    std::vector<std::string> got;
    for (const StoredMember& s : stored)
      got.push_back(s.body);
    EXPECT_GT(got.size(), 0u);
    EXPECT_TRUE(got == expected) << got.size() << " members stored, " << expected.size() << " in the member file";
  }
}

TEST(Bridge, MapEditKindsComeFromTheStoredMembers) {
  MemberSet members;
  const ImportReport report = importExchange(fixtureText("F4"), members);
  ASSERT_TRUE(report.clean()) << report.text();
  auto* map = static_cast<ExpandedMap*>(members.part(kMap, "MENU"));
  ASSERT_NE(map, nullptr);
  size_t edits = 0;
  for (MapField* f = map->fields.get(); f; f = f->next.get()) {
    MapFieldVar* v = f->variable.get();
    if (!v || !v->mapEdits.get()) continue;
    const std::string routine(v->mapEdits.get()->editRoutine, strnlen(v->mapEdits.get()->editRoutine, 8));
    if (routine.rfind("CHKCUST", 0) != 0) continue;
    ++edits;
    EXPECT_EQ(v->workingSpace[0], 4) << "a process as the edit routine";
  }
  EXPECT_EQ(edits, 1u);
}

TEST(Bridge, RefusedTextGivesTheImportsRunCode) {
  MemberSet members;
  const ImportReport report = importExchange(":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n", members);
  EXPECT_GE(report.code, 8u) << report.text();
  EXPECT_EQ(members.size(), 0u);
  EXPECT_FALSE(report.notStored.empty());
}

// The import's messages give the line of the text they are about, as the
// import of the file itself does, and the members it stored are counted
// though a run code of 8 hands none of them over.
TEST(Bridge, ImportMessagesNameTheTextsLinesAndCountWhatWasStored) {
  MemberSet members;
  const ImportReport report = importExchange(
      ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4 STRAY\n:EITEM.\n:ITEM NAME=THIRD TYPE=CHA BYTES=4\n:EITEM.\n",
      members);
  EXPECT_EQ(report.code, 8u);
  ASSERT_FALSE(report.messages.empty());
  // The number, the file's line, the inserts and the message's text.
  EXPECT_EQ(report.messages[0], "1288 line 2 'STRAY' ':ITEM': STRAY is not expected after :ITEM") << report.text();
  EXPECT_EQ(report.stored, 1u) << report.text();
  EXPECT_EQ(report.notStored, std::vector<std::string>{"FIRST"});
  // A misspelt tag after a part is text in error of its own: the part before
  // it is stored and counted, and the text is the one not stored.
  MemberSet afterMisspelt;
  const ImportReport misspelt = importExchange(
      ":QYWE 440\n:ITEM NAME=FIRST TYPE=CHA BYTES=4\n:EITEM.\n:ITEM NAME=SECOND TYPE=CHA BYTES=4\n:EITEM.\n"
      ":ITME NAME=BAD TYPE=CHA BYTES=4\n:EITEM.\n:ITEM NAME=THIRD TYPE=CHA BYTES=4\n:EITEM.\n",
      afterMisspelt);
  EXPECT_EQ(misspelt.code, 8u);
  EXPECT_EQ(misspelt.stored, 3u) << misspelt.text();
  EXPECT_EQ(misspelt.notStored, std::vector<std::string>{std::string(32, '?')}) << misspelt.text();
  ASSERT_FALSE(misspelt.messages.empty());
  EXPECT_EQ(misspelt.messages[0], "1286 line 6 ':ITME' '???????\?': syntax error at :ITME in ????????");
  // A message without a line is named by the part it was filed in, or as
  // belonging to no part when it was filed with no part name; never by a
  // line 0.
  const struct {
    const char* text;
    const char* message;
  } withoutLine[] = {
      {":QYWE 441\n:GUIAPP NAME=EMPTYGUI DATE='01/02/2003' TIME='04:05:06'\n:BENCODE.aaaa\n:EBENCODE.\n:EGUIAPP.\n",
       "1283 in :GUIAPP NAME = EMPTYGUI '1.0' '441': the member's level 441 is newer than this import reads"},
      {":QYWE 440\n:RECORD NAME=COUNTWS ORG=WORKSTOR.\n"
       ":RECDITEM NAME=COUNT-A LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7.\n:ITEM NAME=AFTER TYPE=CHA BYTES=4.\n"
       ":EITEM.\n",
       "1287 in :RECORD NAME = COUNTWS ':ERECORD': the part ends without its end tag :ERECORD"},
      {":QYWE 440\n:RECORD NAME=R ORG=INDEXED\n:ERECORD.\n",
       "1112 in :RECORD NAME = R 'KEY' 'INDEXED': KEY is needed for a record of organisation INDEXED"},
      {":QYWE 440\n:ITEM NAME=WHOLE TYPE=CHA BYTES=4\n:EITEM.\n:RECORD NAME=CUTOFF ORG=WORKSTOR\n",
       "1298 (no line, no part) 'CUTOFF' '': the import stopped; the last part it finished was CUTOFF"},
  };
  for (const auto& c : withoutLine) {
    MemberSet other;
    const ImportReport r = importExchange(c.text, other);
    EXPECT_NE(std::find(r.messages.begin(), r.messages.end(), c.message), r.messages.end()) << r.text();
    EXPECT_EQ(r.text().find(" line 0"), std::string::npos) << r.text();
  }
}

// The line of the process-option statement among a block's trees (0: none).
uint32_t optionLine(void* trees) {
  for (auto* cell = static_cast<TreeListCell*>(trees); cell; cell = cell->next.get()) {
    auto* tree = static_cast<NodeHead*>(cell->tree.get());
    if (tree && tree->kind == 20) return static_cast<ProcessOptionNode*>(cell->tree.get())->line;
  }
  return 0;
}

// The lines the generator counts for a text: none for no text, else one more
// than its carriage returns.
uint32_t countLines(const char* text, uint32_t length) {
  if (!text) return 0;
  return 1 + static_cast<uint32_t>(std::count(text, text + strnlen(text, length), '\r'));
}

// Every process whose option does I/O carries the statement that performs it,
// on the line after its text, whether or not text follows the I/O.
TEST(Bridge, EveryIoOptionHasItsStatementAfterTheText) {
  const std::string text =
      ":QYWE 440\n"
      ":RECORD NAME=R ORG=SERIAL FILENAME=RF\n:RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
      ":ERECORD.\n"
      ":FUNC NAME=INQ3 OPTION=INQUIRY OBJECT=R\n:BEFORE.\nR-NO = 'A';\nR-NO = 'B';\nR-NO = 'C';\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=SCAN0 OPTION=SCAN OBJECT=R\n:EFUNC.\n"
      ":FUNC NAME=ADD1 OPTION=ADD OBJECT=R\n:BEFORE.\nR-NO = 'A';\n:EBEFORE.\n"
      ":AFTER.\nIF R IS ERR;\n  R-NO = 'E';\nEND;\n:EAFTER.\n:EFUNC.\n"
      ":FUNC NAME=EXEC1 OPTION=EXECUTE\n:BEFORE.\nR-NO = 'A';\n:EBEFORE.\n:EFUNC.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  const struct {
    const char* name;
    bool marked;
  } cases[] = {{"INQ3", true}, {"SCAN0", true}, {"ADD1", true}, {"EXEC1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    void* trees = nullptr;
    for (YrbMemberNode* n = members.first(); n; n = n->next) {
      auto* def = static_cast<YrbStmtBlockMemberDefinition*>(n->definition);
      if (n->type == kProcess && std::string(def->member.name) == c.name) trees = def->treeList;
    }
    ASSERT_NE(trees, nullptr);
    auto* f = static_cast<ExpandedFun*>(members.part(kProcess, c.name));
    // A process without text counts one line for it, as an empty text does.
    const uint32_t textLines = std::max<uint32_t>(1, countLines(f->before.get(), f->beforeLength));
    EXPECT_EQ(optionLine(trees), c.marked ? textLines + 1 : 0u);
  }
  // Three statements on three lines: the I/O is the fourth.
  auto* inq = static_cast<ExpandedFun*>(members.part(kProcess, "INQ3"));
  EXPECT_EQ(std::max<uint32_t>(1, countLines(inq->before.get(), inq->beforeLength)), 3u);
}

// The statements of many small processes share the set's parse arena: the
// part memory an import keeps grows with the trees, not by an arena block of
// its own for each process, and every process keeps trees of its own.
TEST(Bridge, ManySmallProcessesShareOneParseArena) {
  constexpr int kProcesses = 64;
  std::string text = ":QYWE 440\n:RECORD NAME=W ORG=WORKSTOR\n"
                     ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n:ERECORD.\n";
  for (int i = 0; i < kProcesses; ++i)
    text += ":FUNC NAME=P" + std::to_string(i) + " OPTION=EXECUTE\n:BEFORE.\nW-N = W-N + " + std::to_string(i) +
            ";\n:EBEFORE.\n:EFUNC.\n";
  const uint64_t before = partmem::stats().liveBytes;
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  std::set<void*> trees;
  for (YrbMemberNode* n = members.first(); n; n = n->next)
    if (n->type == kProcess) trees.insert(static_cast<YrbStmtBlockMemberDefinition*>(n->definition)->treeList);
  trees.erase(nullptr);
  EXPECT_EQ(trees.size(), size_t{kProcesses});
  EXPECT_LT(partmem::stats().liveBytes - before, uint64_t{kProcesses} * 4096 / 2);
}

// The program's source comments number the lines of every block in turn: an
// INQUIRY process of three lines without a text after its I/O takes five (its
// lines, the I/O's line and one more), so the block after it starts five on.
TEST(Bridge, AnInquiryWithoutTextAfterItTakesFiveLines) {
  const std::string text =
      ":QYWE 440\n"
      ":APPL NAME=LINEAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n:MAINFUN NAME=FIRST.\n:EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=WS ORG=WORKSTOR\n:RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n:ERECORD.\n"
      ":RECORD NAME=R ORG=INDEXED FILENAME=RFX KEY=R-NO\n"
      ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n:ERECORD.\n"
      ":FUNC NAME=FIRST OPTION=EXECUTE\n:BEFORE.\nINQ3();\nSECOND();\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=INQ3 OPTION=INQUIRY OBJECT=R\n:BEFORE.\nR-NO = 'A';\nR-NO = 'B';\nR-NO = 'C';\n:EBEFORE.\n"
      ":EFUNC.\n"
      ":FUNC NAME=SECOND OPTION=EXECUTE\n:BEFORE.\nWS-N = 1;\n:EBEFORE.\n:EFUNC.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  ControlData control;
  ASSERT_EQ(control.parse("targSys = 4\ncommentLvl = 4\ntargetNLS = 3\nmath = 1\nsymParms\n  QYWENV = KROBATCH\n"
                          "fileDescriptions\n  - fileName = RFX\n    kind = 3\n"),
            "");
  char pattern[] = "/tmp/bridgelinesXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const int fd = ::open((dir + "/messages").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  std::filesystem::create_directory(dir + "/out");
  const int rc = runGenerationTasks(members, control, YRB_TASK_GENAPPL, "LINEAPP", dir + "/out", fd);
  ::close(fd);
  std::ifstream in(dir + "/out/LINEAPP.CBL");
  std::vector<std::string> numbered;
  for (std::string line; std::getline(in, line);)
    if (line.size() > 6 && line[6] == '*' && std::all_of(line.begin(), line.begin() + 6, ::isdigit))
      numbered.push_back(line.substr(0, 7) + (line.size() > 8 ? line.substr(8) : ""));
  std::filesystem::remove_all(dir);
  ASSERT_EQ(rc, 0);
  // FIRST's two lines, INQ3's three, its I/O on line 6, SECOND's line on 8.
  EXPECT_EQ(numbered, (std::vector<std::string>{"000001*INQ3();", "000002*SECOND();", "000003*R-NO = 'A';",
                                                "000004*R-NO = 'B';", "000005*R-NO = 'C';", "000006*",
                                                "000008*WS-N = 1;"}));
}

// The program generated for target 4 from `members` for the application
// `name`, and the generation's return code.
// `options`: further control-data lines.
std::pair<int, std::string> generatedForTarget4(MemberSet& members, const std::string& name,
                                                const std::string& options = "") {
  ControlData control;
  EXPECT_EQ(control.parse("targSys = 4\ntargetNLS = 3\nmath = 1\n" + options + "symParms\n  QYWENV = KROBATCH\n"), "");
  char pattern[] = "/tmp/bridgeentryXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const int fd = ::open((dir + "/messages").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  std::filesystem::create_directory(dir + "/out");
  const int rc = runGenerationTasks(members, control, YRB_TASK_GENAPPL, name, dir + "/out", fd);
  ::close(fd);
  std::ifstream in(dir + "/out/" + name + ".CBL");
  std::stringstream program;
  program << in.rdbuf();
  std::filesystem::remove_all(dir);
  return {rc, program.str()};
}

// Options given empty are not given: the program is generated with no log
// id, the shipped reserved words and the default conversion table.
TEST(Bridge, OptionsGivenEmptyTakeTheirDefaults) {
  const std::string text =
      ":QYWE 440\n:APPL NAME=NOOPTS TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      ":MAINFUN NAME=FIRST.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=WS ORG=WORKSTOR\n:RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n:ERECORD.\n"
      ":FUNC NAME=FIRST OPTION=EXECUTE\n:BEFORE.\nWS-N = 1;\n:EBEFORE.\n:EFUNC.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  const auto [rc, program] = generatedForTarget4(members, "NOOPTS", "zorLogID =\nreservedWordFile =\nconvTableName =\n");
  ASSERT_EQ(rc, 0) << program;
  const size_t logId = program.find("QYWAPP-LOG-ID");
  ASSERT_NE(logId, std::string::npos) << program;
  EXPECT_EQ(program.substr(program.find_first_not_of(" \n", program.find("PIC X(1)", logId) + 8), 17),
            "VALUE LOW-VALUES.");
}

// The statements of a main-function entry are parsed as the entry's (where
// QYWCLOS may be a lookup's process) and generated in the main process's
// flow section, after the process has run; an entry without statements gets
// none.
TEST(Bridge, AMainFunctionEntrysStatementsGenerateInItsFlowSection) {
  const std::string text =
      ":QYWE 440\n"
      ":APPL NAME=ENTAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=EWS\n"
      ":MAINFUN NAME=E-MAIN.\nEWS-V = 'WXYZ';\nFIND EWS-V ETAB.E-C QYWCLOS;\n:EMAINFUN.\n"
      ":MAINFUN NAME=E-NEXT.\n:EMAINFUN.\n"
      ":TABREC NAME=ETAB TYPE=TABLE\n:EAPPL.\n"
      ":RECORD NAME=EWS ORG=WORKSTOR\n:RECDITEM NAME=EWS-V LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n:ERECORD.\n"
      ":TBLE NAME=ETAB TABTYPE=MATCHVALID\n:DEFITEM NAME=E-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
      ":CONTITEM NAME=E-C TYPE=CHA BYTES=4\n:row.'ABCD'\n:ETBLE.\n"
      ":FUNC NAME=E-MAIN OPTION=EXECUTE\n:BEFORE.\nEWS-V = 'MAIN';\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=E-NEXT OPTION=EXECUTE\n:BEFORE.\nEWS-V = 'NEXT';\n:EBEFORE.\n:EFUNC.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  auto* app = static_cast<ExpandedApp*>(members.part(kAppl, "ENTAPP"));
  ASSERT_NE(app, nullptr);
  ASSERT_NE(app->mainFuns.get(), nullptr);
  EXPECT_NE(mainFunTrees(*app->mainFuns), nullptr);
  ASSERT_NE(app->mainFuns->next.get(), nullptr);
  EXPECT_EQ(mainFunTrees(*app->mainFuns->next), nullptr) << "an entry without statements";

  const auto [rc, program] = generatedForTarget4(members, "ENTAPP");
  ASSERT_EQ(rc, 0) << program;
  // The flow section of the first entry's process (the first process
  // generated), from its header to its exit.
  const size_t from = program.find("QYWFLOW-QYWP-1 SECTION."), to = program.find("QYWFLOW-QYWP-1-X.");
  ASSERT_NE(from, std::string::npos) << program;
  ASSERT_NE(to, std::string::npos) << program;
  const std::string flow = program.substr(from, to - from);
  for (const char* line : {"MOVE \"WXYZ\" TO QYWI-1 OF QYWR-1", "IF QYWI-1 OF QYWR-1 = QYWI-2 OF ETAB (1)",
                           "SET QYWRTS-QYWCLOS TO TRUE", "GO TO QYWTERMINATE"})
    EXPECT_NE(flow.find(line), std::string::npos) << line << "\n" << flow;
  // The entry without statements needs no flow section, as before.
  EXPECT_EQ(program.find("QYWFLOW-QYWP-2 SECTION."), std::string::npos) << program;
}

// A statement group and a process may share a name: both are members, each
// of its own kind.
TEST(Bridge, AGroupAndAProcessOfOneNameBothStay) {
  const std::string text =
      ":QYWE 440\n"
      ":FUNC NAME=TWICE OPTION=EXECUTE\n:BEFORE.\n;\n:EBEFORE.\n:EFUNC.\n"
      ":GROUP NAME=TWICE\n:STMTS.\n;\n:ESTMTS.\n:EGROUP.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_LT(report.code, 8u) << report.text();
  EXPECT_TRUE(listed(members, "Process TWICE")) << report.text();
  EXPECT_TRUE(listed(members, "StmtGrp TWICE")) << report.text();
}

// The members a generate task takes, "type name" each; a record or table
// that is not the application's is marked so.
std::vector<std::string> taken(MemberSet& members, uint8_t task, const std::string& name) {
  std::vector<std::string> out;
  for (YrbMemberNode* n = members.firstFor(task, name, {}, 3); n; n = n->next) {
    std::string line =
        std::string(memberTypeName(n->type)) + " " + static_cast<YrbMemberDefinition*>(n->definition)->name;
    if ((n->type == kRecord && static_cast<YrbRecordMemberDefinition*>(n->definition)->usedByAppl == 0) ||
        (n->type == kTable && static_cast<YrbTableMemberDefinition*>(n->definition)->usedByAppl == 0))
      line += " (not the application's)";
    out.push_back(line);
  }
  return out;
}

TEST(Bridge, EachApplicationGetsOnlyItsOwnMembers) {
  MemberSet members;
  const ImportReport report = importExchange(fixtureText("F8"), members);
  ASSERT_TRUE(report.clean()) << report.text();
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "ORDERS"),
            (std::vector<std::string>{"Appl ORDERS", "Record ORDWS", "Record ORDREC", "Process ORD-MAIN",
                                      "Process ORD-READ", "StmtGrp TALLY"}));
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "BILLS"),
            (std::vector<std::string>{"Appl BILLS", "Record BILLWS", "Record BILLREC", "Process BILL-MAIN",
                                      "Process BILL-ADD"}));
  // A set told to keep every member hands every one to the task.
  members.keepEveryMember(true);
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "BILLS").size(), members.size() - 1);
}

// The selection looks names up in an index of the set's members: a member
// added or dropped after one selection counts in the next.
TEST(Bridge, ASelectionSeesTheMembersAddedAndDroppedBeforeIt) {
  MemberSet members;
  ASSERT_TRUE(importExchange(fixtureText("F8"), members).clean());
  const std::vector<std::string> before = taken(members, YRB_TASK_GENAPPL, "ORDERS");
  ASSERT_EQ(members.drop(kStmtGrp, {"TALLY"}), 1u);
  std::vector<std::string> without = before;
  without.erase(std::find(without.begin(), without.end(), "StmtGrp TALLY"));
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "ORDERS"), without);
  const ImportReport added =
      importExchange(":QYWE 440\n:GROUP NAME=TALLY\n:STMTS.\nORD-COUNT = ORD-COUNT + 0;\n:ESTMTS.\n:EGROUP.\n", members);
  ASSERT_LT(added.code, 8u) << added.text();
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "ORDERS"), before);
}

// A file's records go to a program only as it names them: another
// application's record of a file the program also uses is not its member, so
// a master file that every application of a large set reads hands no program
// the records of the others.
TEST(Bridge, AnotherRecordOfTheSameFileStaysOut) {
  MemberSet members;
  ASSERT_TRUE(importExchange(fixtureText("F8"), members).clean());
  const std::vector<std::string> before = taken(members, YRB_TASK_GENAPPL, "BILLS");
  const ImportReport added = importExchange(
      ":QYWE 440\n:RECORD NAME=BILLOLD ORG=SERIAL FILENAME=BILLF\n"
      ":RECDITEM NAME=OLD-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n:ERECORD.\n",
      members);
  ASSERT_LT(added.code, 8u) << added.text();
  ASSERT_TRUE(listed(members, "Record BILLOLD"));
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "BILLS"), before);
}

// What the map group of F4 takes: the group, its maps, the process their
// edits name and the working storage whose items that process names, none of
// it the application's; the application's files stay out.
TEST(Bridge, AMapGroupGetsItsMapsAndWhatTheyName) {
  MemberSet members;
  const ImportReport report = importExchange(fixtureText("F4"), members);
  ASSERT_TRUE(report.clean()) << report.text();
  EXPECT_EQ(taken(members, YRB_TASK_GENMAPGROUP, "ONLGRP"),
            (std::vector<std::string>{"MapGroup ONLGRP", "Map MENU", "Map REPORT",
                                      "Record ONLWS (not the application's)", "Process CHKCUST"}));
}

// The application's message table is the one of the target's language; a
// table generated in the same run is taken in, but is not the application's.
TEST(Bridge, TablesOfTheApplicationAndOfTheRun) {
  MemberSet members;
  const ImportReport report = importExchange(
      fixtureText("F7") + ":TBLE NAME=MSGDEU TABTYPE=MESSAGE\n:ETBLE.\n:TBLE NAME=SPARE TABTYPE=MATCHVALID\n:ETBLE.\n",
      members);
  ASSERT_LT(report.code, 8u) << report.text();
  std::vector<std::string> tables;
  for (YrbMemberNode* n = members.firstFor(YRB_TASK_GENAPPL, "TABAPP", {"SPARE"}, 3); n; n = n->next)
    if (n->type == kTable) {
      auto* def = static_cast<YrbTableMemberDefinition*>(n->definition);
      tables.push_back(std::string(def->member.name) + (def->usedByAppl ? "" : " (not the application's)"));
    }
  EXPECT_EQ(tables, (std::vector<std::string>{"STATES", "CODES", "RANGES", "MSGENU", "SPARE (not the application's)"}));
}

// A called program's item parameter that another application holds as a
// level-77 item of its working storage: naming the item names the data item,
// not that working storage, which stays the other application's.
TEST(Bridge, ALevel77ItemOfAnotherApplicationBringsNotItsRecord) {
  const std::string text =
      ":QYWE 440\n"
      ":APPL NAME=CALLER TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=CWS\n"
      ":MAINFUN NAME=C-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":APPL NAME=SUBP TYPE=CALLBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:CALLPARM NAME=COUNT TYPE=ITEM\n:EAPPL.\n"
      ":ITEM NAME=COUNT TYPE=BIN BYTES=4\n:EITEM.\n"
      ":RECORD NAME=CWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      ":RECDITEM NAME=COUNT LEVEL=77 USAGE=SHARED\n:ERECORD.\n"
      ":FUNC NAME=C-MAIN OPTION=EXECUTE\n:BEFORE.\nCOUNT = 0;\nCALL SUBP COUNT;\n:EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\nCOUNT = COUNT + 1;\n:EBEFORE.\n:EFUNC.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_LT(report.code, 8u) << report.text();
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "SUBP"),
            (std::vector<std::string>{"Appl SUBP", "Item COUNT", "Process S-MAIN"}));
  EXPECT_EQ(taken(members, YRB_TASK_GENAPPL, "CALLER"),
            (std::vector<std::string>{"Appl CALLER", "Item COUNT", "Record CWS", "Process C-MAIN"}));
}

// The records an SQL clause names through its host variables: by the record
// and the item, or by the item alone, whatever the mark the exchange text
// gives it. A name in a literal, in a comment or as a column (marked or not)
// is no host variable, and a ";" inside a literal hides none of those after
// it.
TEST(Bridge, HostVariablesOfSqlClausesBringTheirRecords) {
  struct Case {
    const char* where;
    bool taken;
  } const cases[] = {
      {"WHERE ACCT_ID = :HOST-ID", true},
      {"WHERE ACCT_ID = :HOSTREC.HOST-ID", true},
      {"WHERE ACCT_ID = @HOST-ID", true},
      {"WHERE ACCT_ID = :ACCT-ID OR ACCT_ID = :HOST-ID", true},
      {"WHERE NAME = ';' AND ACCT_ID = :HOST-ID", true},
      {"WHERE NAME = 'IT''S ;' AND ACCT_ID = :HOST-ID", true},
      {"WHERE ACCT_ID = :ACCT-ID AND HOST-ID = 1", false},
      {"WHERE ACCT_ID = :ACCT-ID AND !HOST-ID = 1", false},
      {"WHERE NAME = ':HOST-ID'", false},
      {"WHERE NAME = \":HOSTREC.HOST-ID\"", false},
      {"WHERE NAME = 'A' ; :HOST-ID", false},
      {"WHERE NAME = 'A' /* :HOSTREC.HOST-ID", false},
      {"WHERE ACCT_ID = :HOST-IDS", false},
      {"WHERE ACCT_ID = :LOOSE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const std::string text =
        std::string(":QYWE 440\n"
                    ":APPL NAME=SQLAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SQLWS\n"
                    ":MAINFUN NAME=SQL-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
                    ":RECORD NAME=SQLROW ORG=SQLROW\n:SQLTABLE TABLEID='ACCOUNTS'\n"
                    ":RECDITEM NAME=ACCT-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
                    "           COLNAME='ACCT_ID' KEY=Y\n"
                    ":RECDITEM NAME=ACCT-NAME USAGE=NONSHARED TYPE=CHA BYTES=30\n"
                    "           COLNAME='NAME'\n:ERECORD.\n"
                    ":RECORD NAME=SQLWS ORG=WORKSTOR\n"
                    ":RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
                    ":RECORD NAME=HOSTREC ORG=WORKSTOR\n"
                    ":RECDITEM NAME=HOST-ID LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
                    ":RECDITEM NAME=LOOSE LEVEL=77 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
                    ":FUNC NAME=ACCT-INQ OPTION=INQUIRY OBJECT=SQLROW SINGROW=Y\n"
                    ":SQL CLAUSE=SELECT.\nNAME\n:ESQL.\n:SQL CLAUSE=INTO.\n@ACCT-NAME\n:ESQL.\n"
                    ":SQL CLAUSE=WHERE.\n") +
        c.where +
        "\n:ESQL.\n:EFUNC.\n"
        ":FUNC NAME=SQL-MAIN OPTION=EXECUTE\n:BEFORE.\nWS-N = 1;\nACCT-INQ();\n:EBEFORE.\n:EFUNC.\n";
    MemberSet members;
    const ImportReport report = importExchange(text, members);
    ASSERT_TRUE(report.clean()) << report.text();
    const std::vector<std::string> got = taken(members, YRB_TASK_GENAPPL, "SQLAPP");
    EXPECT_EQ(std::count(got.begin(), got.end(), "Record HOSTREC"), c.taken ? 1 : 0) << ::testing::PrintToString(got);
    EXPECT_EQ(std::count(got.begin(), got.end(), "Record SQLROW"), 1) << ::testing::PrintToString(got);
  }
}

}  // namespace

// A scaled run: each record, process and statement group stands three times,
// each copy naming the copies of its file, of the record it redefines and of
// its object record; the application stands once. Such a set hands every
// member to every task, while a set imported once selects.
TEST(Bridge, CopiesOfAScaledRunNameTheCopiesOfWhatTheyName) {
  const std::string text =
      ":QYWE 440\n"
      ":APPL NAME=SCALED TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n:MAINFUN NAME=RUN-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=CUSTREC ORG=INDEXED FILENAME=CUSTF KEY=CUSTNO\n"
      ":RECDITEM NAME=CUSTNO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
      ":RECORD NAME=CUSTRED ORG=REDEFREC REDEFREC=CUSTREC\n"
      ":RECDITEM NAME=CUSTKEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
      ":FUNC NAME=RUN-MAIN OPTION=INQUIRY OBJECT=CUSTREC\n:EFUNC.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members, 3);
  ASSERT_TRUE(report.clean()) << report.text();
  EXPECT_EQ(members.names(kAppl), (std::vector<std::string>{"SCALED"}));
  EXPECT_EQ(members.names(kRecord), (std::vector<std::string>{"CUSTREC", "CUSTRECX2", "CUSTRECX3", "CUSTRED",
                                                              "CUSTREDX2", "CUSTREDX3"}));
  EXPECT_EQ(members.names(kProcess), (std::vector<std::string>{"RUN-MAIN", "RUN-MAINX2", "RUN-MAINX3"}));
  const auto* record = static_cast<const ExpandedRcd*>(members.part(kRecord, "CUSTRECX3"));
  const auto* redefining = static_cast<const ExpandedRcd*>(members.part(kRecord, "CUSTREDX2"));
  const auto* process = static_cast<const ExpandedFun*>(members.part(kProcess, "RUN-MAINX2"));
  ASSERT_TRUE(record && redefining && process);
  EXPECT_STREQ(record->fileName, "CUSTFX3");
  EXPECT_STREQ(redefining->redefines, "CUSTRECX2");
  EXPECT_STREQ(process->object, "CUSTRECX2");
  EXPECT_STREQ(static_cast<const ExpandedFun*>(members.part(kProcess, "RUN-MAIN"))->object, "CUSTREC");
  EXPECT_TRUE(members.keepsEveryMember());

  // Once, and a count below one is once.
  for (int copies : {1, 0, -2}) {
    SCOPED_TRACE(copies);
    MemberSet once;
    ASSERT_TRUE(importExchange(text, once, copies).clean());
    EXPECT_EQ(once.names(kRecord), (std::vector<std::string>{"CUSTREC", "CUSTRED"}));
    EXPECT_FALSE(once.keepsEveryMember());
  }
}

// A copy whose name of what it redefines would not fit with the suffix is
// reported, and keeps the name it had.
TEST(Bridge, ACopyWhoseNamesDoNotFitIsReported) {
  const std::string text =
      ":QYWE 440\n"
      ":RECORD NAME=CUSTOMERRECORDLONG ORG=WORKSTOR\n"
      ":RECDITEM NAME=CUSTNO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
      ":RECORD NAME=CUSTRED ORG=REDEFREC REDEFREC=CUSTOMERRECORDLONG\n"
      ":RECDITEM NAME=CUSTKEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n";
  MemberSet members;
  const ImportReport report = importExchange(text, members, 2);
  ASSERT_EQ(report.messages.size(), 1u) << report.text();
  EXPECT_EQ(report.messages[0], "copy CUSTREDX2: a name it gives does not fit with its suffix");
  const auto* copy = static_cast<const ExpandedRcd*>(members.part(kRecord, "CUSTREDX2"));
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy->redefines, "CUSTOMERRECORDLONG");
}

// An imported member stays in its stored form until a run reads it, and what
// the run expanded goes when it ends: the set holds a few hundred members
// and no expanded part of them, and a run of the one application among them
// leaves none behind. The next run reads its members again as they were.
TEST(Bridge, ImportedMembersAreExpandedOnlyWhileARunReadsThem) {
  constexpr int kUnused = 200;
  std::string text =
      ":QYWE 440\n:APPL NAME=ONEAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WS\n"
      ":MAINFUN NAME=FIRST.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=WS ORG=WORKSTOR\n:RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n:ERECORD.\n"
      ":FUNC NAME=FIRST OPTION=EXECUTE\n:BEFORE.\nWS-N = 1;\n:EBEFORE.\n:EFUNC.\n";
  for (int i = 0; i < kUnused; ++i) {
    const std::string n = std::to_string(i);
    text += ":RECORD NAME=U" + n + " ORG=WORKSTOR\n:RECDITEM NAME=U" + n +
            "-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n:ERECORD.\n"
            ":FUNC NAME=P" + n + " OPTION=EXECUTE\n:BEFORE.\nU" + n + "-N = U" + n + "-N + 1;\n:EBEFORE.\n:EFUNC.\n";
  }
  const uint64_t before = partmem::stats().liveBytes;
  MemberSet members;
  const ImportReport report = importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  ASSERT_EQ(members.size(), size_t{2 * kUnused + 3});
  // Expanded, each unused process and record would take at least its part.
  const uint64_t expandedAtLeast = kUnused * (sizeof(ExpandedFun) + sizeof(ExpandedRcd));
  const uint64_t imported = partmem::stats().liveBytes - before;
  EXPECT_LT(imported, expandedAtLeast / 4);

  // The program without its generation time, which two runs differ in.
  const auto program = [&] {
    auto [rc, text] = generatedForTarget4(members, "ONEAPP");
    EXPECT_EQ(rc, 0);
    const size_t at = text.find("QYWAPP-GEN-TIME");
    const size_t value = text.find("VALUE", at);
    return at == std::string::npos || value == std::string::npos ? text : text.erase(value, 16);
  };
  const std::string first = program();
  EXPECT_NE(first.find("MOVE 1 TO QYWI-1 OF QYWR-1"), std::string::npos);
  const uint64_t afterRun = partmem::stats().liveBytes - before;
  EXPECT_LT(afterRun, imported + expandedAtLeast / 4);
  EXPECT_TRUE(first == program());
  EXPECT_EQ(partmem::stats().liveBytes - before, afterRun);

  // A part asked for by name is expanded, as the import stored it.
  const auto* p7 = static_cast<const ExpandedFun*>(members.part(kProcess, "P7"));
  ASSERT_NE(p7, nullptr);
  EXPECT_NE(std::string(p7->before.get(), p7->beforeLength).find("U7-N = U7-N + 1;"), std::string::npos);
  EXPECT_TRUE(members.has(kRecord, "U7"));
  EXPECT_FALSE(members.has(kRecord, "P7"));
}
