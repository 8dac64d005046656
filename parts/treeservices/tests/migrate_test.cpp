// The statement migration on trees of the older parser, checked against the
// current parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "tree_dump.h"
#include "zvqcmn40.h"

namespace {

// One parse of older-syntax text (and, optionally, the process option text).
struct OlderParse {
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  // QYWSMMS gets the result record itself, where CmnParse gets the address of a pointer, so the
  // record must be allocated before the call and freed by this struct.
  ParseResult* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  uint32_t code = 0;
  std::string first, second;

  // A null text is passed on as null, not as an empty string, so a parse with only an option text
  // or with no text at all can be made. The strings are members because the parser needs writable
  // buffers.
  OlderParse(const char* text, const char* option = nullptr, uint32_t optionFirstLine = 0) {
    first = text != nullptr ? text : "";
    second = option != nullptr ? option : "";
    ParseTextsMode1 d{};
    d.first = text != nullptr ? first.data() : nullptr;
    d.second = option != nullptr ? second.data() : nullptr;
    d.secondFirstLine = optionFirstLine;
    uint8_t notSign = 0;
    QYWSMMS(1, &d, 0, 1, 2000, 0, 1, "#@$^~.", &notSign, &list, &comments, &arena, &messageArena, &messages,
            result, &code);
  }
  // An arena may still be null, for instance after a parse without text, so each is tested before
  // it is freed.
  ~OlderParse() {
    CmnFree(result);
    if (arena != nullptr) KmxFreeMem(&arena);
    if (messageArena != nullptr) KmxFreeMem(&messageArena);
  }
};

// A parse of current-syntax text.
struct CurrentParse {
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  uint32_t code = 0;
  std::string text;
  explicit CurrentParse(const std::string& source) : text(source) {
    code = CmnParse(text.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 2, 0, 1, nullptr, &list, &comments, &arena,
                    &messageArena, &messages, &result);
  }
  ~CurrentParse() { CmnParseFree(&arena, &messageArena, &result); }
};

struct Migrated {
  uint32_t code = 0;
  // Tell a section that was not returned from one that was returned empty, which the strings alone
  // could not show.
  bool has1 = false, has2 = false;
  std::string text1, text2;
  uint32_t size1 = 0, size2 = 0;
};

// Each base line is the source line at which its output text begins. Both texts belong to the
// caller after the call, so they are copied and given to CmnFree; a size is taken over only
// together with its text.
Migrated migrate(const OlderParse& p, uint32_t base1 = 1, uint32_t base2 = 0) {
  MigrateRequest r{};
  r.trees = p.list;
  r.comments = p.comments;
  r.baseLine1 = base1;
  r.baseLine2 = base2;
  Migrated m;
  m.code = CmnMigrateStatements(&r);
  if (r.text1 != nullptr) {
    m.has1 = true;
    m.text1 = r.text1;
    m.size1 = r.size1;
    CmnFree(r.text1);
  }
  if (r.text2 != nullptr) {
    m.has2 = true;
    m.text2 = r.text2;
    m.size2 = r.size2;
    CmnFree(r.text2);
  }
  return m;
}

struct Case {
  const char* name;
  const char* text;
  const char* expected;
};

// Group 2 words get a QYWREPLY assignment in front, 1 with (REPLY and 0 without. Group 1 words get
// none and lose their options. For group 3 the last argument becomes the target: "CALL QYWMAX A,
// B, C;" turns into the reply line, "C = " and "QYWMAX(A,B);". With a single argument there is no
// target to take, so a plain call without the reply line results.
TEST(Migration, StatementForms) {
  const Case cases[] = {
      {"assignment", "A = B + 1;", "A = B + 1;"},
      {"group 2 with options", "CALL QYWCOMIT (REPLY;", "QYWREPLY = 1;\r\nQYWCOMIT();"},
      {"group 2 without options", "CALL QYWROLLB;", "QYWREPLY = 0;\r\nQYWROLLB();"},
      {"group 2 alone with an argument", "QYWSCOPY A B;", "QYWREPLY = 0;\r\nQYWSCOPY( A,B);"},
      {"group 1 without arguments", "CALL QYWCONCT;", "QYWCONCT();"},
      {"group 1 options dropped", "QYWWAIT 5 (REPLY;", "QYWWAIT( 5);"},
      {"CALL of QYWFLO", "CALL QYWFLO;", "QYWFLO();"},
      {"QYWFLO alone", "QYWFLO;", "QYWFLO;"},
      {"other program", "CALL P A, B (REPLY;", "CALL P A,B (REPLY;"},
      {"other program, commas left out", "CALL P A B (NOMAPS REPLY;", "CALL P A,B (NOMAPS,REPLY;"},
      {"process name alone", "P1;", "P1();"},
      {"perform", "PERFORM MOVE;", "MOVE();"},
      {"group 3", "CALL QYWMAX A, B, C;", "QYWREPLY = 0;\r\nC = \r\nQYWMAX(A,B);"},
      {"group 3 with options", "QYWSQRT A B (REPLY;", "QYWREPLY = 1;\r\nB = \r\nQYWSQRT(A);"},
      {"group 3 with one argument", "CALL QYWSQRT A;", "QYWSQRT( A);"},
      {"else with its semicolon on the next line", "IF A = B;\r\nX = 1;\r\nELSE\r\n;\r\nEND;",
       "IF A = B;\r\nX = 1;\r\nELSE;\r\nEND;"},
      {"else without semicolon", "IF A = B;\r\nX = 1;\r\nELSE\r\nX = 2;\r\nEND",
       "IF A = B;\r\nX = 1;\r\nELSE;\r\nX = 2;\r\nEND;"},
      {"source columns kept", "  MOVE A TO B;\r\n    X = 1;", "  MOVE A TO B;\r\n    X = 1;"},
      {"comment after a statement", "A = 1; what", "A = 1; /* what"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OlderParse p(c.text);
    ASSERT_EQ(p.code, 0u);
    ASSERT_EQ(p.messages, nullptr);
    Migrated m = migrate(p);
    EXPECT_EQ(m.code, 0u);
    ASSERT_TRUE(m.has1);
    EXPECT_FALSE(m.has2);
    EXPECT_EQ(m.text1, c.expected);
    // The size includes the ending NUL: "A = B + 1;" has 10 characters and gives 11.
    EXPECT_EQ(m.size1, m.text1.size() + 1);
    // The word position and group flags are globals of the migration, and must be zero again after
    // each run so that one statement's word does not affect the next.
    EXPECT_EQ(qywWordPos, 0u);
    EXPECT_EQ(migGroup1 + migGroup2 + migGroup3, 0u);
  }
}

TEST(Migration, Sections) {
  {
    OlderParse p(nullptr);
    // With no statements at all, text 1 is still returned as an empty string of size 1, while text
    // 2 stays null.
    Migrated m = migrate(p);
    EXPECT_TRUE(m.has1);
    EXPECT_EQ(m.text1, "");
    EXPECT_EQ(m.size1, 1u);
    EXPECT_FALSE(m.has2);
  }
  {
    // The option statement first: text 2 only.
    OlderParse p(nullptr, "X = 1;", 2);
    // The base line equals the option text's first line, 2, so no blank lines are put in front of
    // it.
    Migrated m = migrate(p, 1, 2);
    EXPECT_FALSE(m.has1);
    ASSERT_TRUE(m.has2);
    EXPECT_EQ(m.text2, "X = 1;");
    EXPECT_EQ(m.size2, 7u);
  }
  {
    // Before and after the option statement, each from its base line.
    OlderParse p("A = 1;\r\n\r\nB = 2;", "X = 1;\r\nY = 2;", 20);
    Migrated m = migrate(p, 1, 20);
    ASSERT_TRUE(m.has1);
    ASSERT_TRUE(m.has2);
    EXPECT_EQ(m.text1, "A = 1;\r\n\r\nB = 2;");
    EXPECT_EQ(m.text2, "X = 1;\r\nY = 2;");
  }
}

// Positions count from 1 and 0 means not found. The cases stand at the edges of the groups: 1 to
// 10, 11 to 16 and 17 to 55. Lower-case letters or an extra letter at the end do not match.
TEST(Migration, WordTable) {
  struct {
    const char* word;
    uint32_t position;
    uint32_t group;
  } cases[] = {{"QYWCONCT", 1, 1}, {"QYWG11", 10, 1}, {"QYWCOMIT", 11, 2}, {"QYWSSET", 16, 2},
               {"QYWABS", 17, 3},  {"QYWSTOKN", 55, 3}, {"qywabs", 0, 0},  {"QYWABSX", 0, 0}, {"", 0, 0}};
  for (const auto& c : cases) {
    // All flags start at 1, so the lookup must clear the ones that do not apply, and all three
    // when the word is not found.
    migGroup1 = migGroup2 = migGroup3 = 1;
    EXPECT_EQ(MFindQywWord(c.word), c.position) << c.word;
    EXPECT_EQ(migGroup1, c.group == 1 ? 1u : 0u) << c.word;
    EXPECT_EQ(migGroup2, c.group == 2 ? 1u : 0u) << c.word;
    EXPECT_EQ(migGroup3, c.group == 3 ? 1u : 0u) << c.word;
  }
  // The flags are shared with the other tests, so they are left at zero.
  migGroup1 = migGroup2 = migGroup3 = 0;
  char banner[128];
  // The two builders differ for an empty object name: the migration's leaves out the separating
  // blank and writes two blanks after the option, the formatter's writes three. The delimiter is
  // read from the global because earlier calls decide its value.
  MBuildOptionObjectLine("INQUIRY", "", banner, 0);
  EXPECT_EQ(std::string(banner), "***-------------------  INQUIRY  -------------------***" + std::string(lineDelimiter));
  BuildOptionObjectLine("INQUIRY", "", banner, 0);
  EXPECT_EQ(std::string(banner), "***-------------------  INQUIRY   -------------------***" + std::string(lineDelimiter));
}

// CALL, process invocations and the lone semicolon are not in the list, as the migration may write
// them in another form and their trees need not match.
bool sharedKind(uint32_t kind) {
  switch (kind) {
    case kNodeAssign: case kNodeMove: case kNodeMovea: case kNodeSet: case kNodeTest: case kNodeFind:
    case kNodeRetr: case kNodeDxfr: case kNodeXfer:
      return true;
    default:
      return false;
  }
}

// The statements of the shared kinds in source order, nested lists included;
// the reply and result assignments the migration adds are left out.
void sharedDumps(const void* list, std::vector<std::string>& out) {
  for (auto* c = static_cast<const TreeListCell*>(list); c != nullptr; c = c->next.get()) {
    const auto* node = static_cast<const NodeHead*>(c->tree.get());
    if (node == nullptr) continue;
    // IF and WHILE are entered but not dumped, so their nested statements are compared and their
    // conditions are not.
    if (node->kind == kNodeIf) {
      const auto* n = reinterpret_cast<const IfNode*>(node);
      sharedDumps(n->thenList.get(), out);
      sharedDumps(n->elseList.get(), out);
      continue;
    }
    if (node->kind == kNodeWhile) {
      sharedDumps(reinterpret_cast<const WhileNode*>(node)->body.get(), out);
      continue;
    }
    if (!sharedKind(node->kind)) continue;
    if (node->kind == kNodeAssign) {
      const auto* a = reinterpret_cast<const AssignNode*>(node);
      const auto* target = static_cast<const TokenNode*>(a->target.get());
      // Drops results such as "C = QYWMAX(A,B);", which exist only in the migrated text; the older
      // tree has a call there. This leaves out a source assignment from an invocation as well.
      if (static_cast<const NodeHead*>(a->source.get())->kind == kNodeInvocation) continue;
      // The name is built with the token's length, so the comparison does not rely on an ending
      // NUL.
      if (target->kind == kNodeToken && std::string(target->token.text.get(), target->token.length) == "QYWREPLY")
        continue;
    }
    // A list of one cell with a null next link, so that the dump covers this statement alone and
    // not those after it.
    TreeListCell single{};
    single.kind = kNodeTreeList;
    single.tree = c->tree;
    out.push_back(tree_test::dumpTrees(&single, false));
  }
}
// Starts a walk with an empty result; the overload above appends, which its recursion needs.
std::vector<std::string> sharedDumps(const void* list) {
  std::vector<std::string> out;
  sharedDumps(list, out);
  return out;
}

// The migrated texts parse with the current parser without messages, and the
// statements both syntaxes share give the same trees.
TEST(Migration, CurrentParserAcceptsTheResult) {
  // Covers the forms whose syntax changed, such as ELSE without a semicolon, commas left out and
  // comments without an opening, beside those that stay the same.
  const char* corpus[] = {
      "A = B + C * 2 - D / 3;",
      "A = B // C;",
      "A = -5;\r\nB = -(C) + 1;",
      "A = B (R;",
      "MOVE A TO B;\r\nMOVE 'X' TO R.C;",
      "MOVEA A TO B FOR 5;",
      "SET M EMPTY, PAGE;\r\nSET A CURSOR;",
      "IF A = B;\r\nX = 1;\r\nELSE\r\nX = 2;\r\nEND;",
      "IF A = B AND (C > 1 OR D IS NUMERIC);\r\n  X = 1;\r\nEND",
      "WHILE I < 10;\r\n  I = I + 1;\r\nEND;",
      "TEST A NUMERIC P1, P2;\r\nTEST QYWAID PF3 P1;\r\nTEST F EOF , P2;",
      "CALL P A, B (REPLY;\r\nCALL Q;\r\nCALL R 'LIT' 5;",
      "CALL QYWCOMIT (REPLY;\r\nQYWROLLB;",
      "CALL QYWCONCT A;\r\nQYWWAIT 5;",
      "CALL QYWMAX A, B, C;\r\nQYWSTLEN S N;",
      "DXFR APP REC;\r\nDXFR APP (NONTVL;",
      "XFER APP REC, MAP;\r\nXFER APP , MAP (NONTVL;\r\nXFER APP;",
      "PERFORM P1;\r\nP2;\r\nQYWFLO;",
      "FIND A TBL.COL P1, P2;\r\nRETR A TBL.COL B C;",
      "A = B; first comment\r\n/* second comment\r\nC = D;",
      ";\r\nA = 1;",
  };
  for (const char* text : corpus) {
    SCOPED_TRACE(text);
    OlderParse older(text);
    ASSERT_EQ(older.code, 0u);
    ASSERT_EQ(older.messages, nullptr);
    Migrated m = migrate(older);
    ASSERT_EQ(m.code, 0u);
    // The older parse stays alive next to this one, since both tree lists are read in the
    // comparison at the end.
    CurrentParse current(m.text1);
    EXPECT_EQ(current.code, 0u) << m.text1;
    EXPECT_EQ(current.messages, nullptr) << m.text1;
    // Both sides pass through the same filter, so a shared statement that is lost, added or moved
    // by the migration changes the number or order of the dumps.
    EXPECT_EQ(sharedDumps(current.list), sharedDumps(older.list)) << m.text1;
  }
}

}  // namespace
