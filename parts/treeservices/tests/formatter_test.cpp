// The statement formatter on trees the parser builds from text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "tree_dump.h"
#include "zvqcmn40.h"

namespace {

// The library set up once with the national characters of the tests.
class NlsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};
// The static initialiser registers the environment before any test runs, and GoogleTest takes
// ownership of the object, so it must come from new and must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NlsEnvironment);

// One parse of a text with comments kept.
struct Parse {
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  uint32_t code = 0;
  std::string text;

  // CmnParse gets a writable buffer, so the text is copied into the object first. The two option
  // bounds default to 0xFFFFFFFF, which the tests here use for a text without an option range.
  explicit Parse(const std::string& source, uint32_t optionStart = 0xFFFFFFFFu, uint32_t optionEnd = 0xFFFFFFFFu)
      : text(source) {
    code = CmnParse(text.data(), optionStart, optionEnd, 2, 0, 1, nullptr, &list, &comments, &arena, &messageArena,
                    &messages, &result);
  }
  // List and comments are not released on their own, only the two arenas and the result are. Treat
  // every tree pointer taken from a Parse as valid only while that Parse lives.
  ~Parse() { CmnParseFree(&arena, &messageArena, &result); }
  // A zero return code is not enough: one message record already makes the parse unclean.
  bool clean() const { return code == 0 && messages == nullptr; }
};

struct Formatted {
  uint32_t code = 0;
  // Tells a null text, as after an error, from an empty text that was really returned.
  bool hasText = false;
  std::string text;
};

// Runs one format request over the trees of a parse. The returned text is copied and then given
// back through CmnFree, so callers hold nothing from the library. An option line of 0 matches no
// statement in these tests, which gives plain output without a banner.
Formatted format(const Parse& p, bool levelMode, uint32_t optionLine = 0, const char* object = "",
                 uint8_t option = 0) {
  FormatRequest r{};
  r.trees = p.list;
  r.comments = p.comments;
  r.optionLine = optionLine;
  r.objectName = object;
  r.delimiter = "\r\n";
  r.levelMode = levelMode ? 1 : 0;
  r.option = option;
  CmnFormatStmtsFromTrees(&r);
  Formatted f;
  f.code = r.code;
  if (r.text != nullptr) {
    f.hasText = true;
    f.text = r.text;
    CmnFree(r.text);
  }
  return f;
}

// Puts a CR before each LF so that expectations can be written with \n alone. The input must not
// hold CR LF already, since that would come out as CR CR LF.
std::string crlf(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(Formatter, EmptyBlockAndSkippedLines) {
  FormatRequest r{};
  r.delimiter = "\r\n";
  r.levelMode = 1;
  CmnFormatStmtsFromTrees(&r);
  // Null trees and comments are a valid request: the answer is an allocated string of length zero,
  // not a null pointer, and it still has to be freed.
  EXPECT_EQ(r.code, 0u);
  ASSERT_NE(r.text, nullptr);
  EXPECT_STREQ(r.text, "");
  CmnFree(r.text);
  // The call leaves the request's delimiter in a global, and the banner helpers, which have no
  // delimiter parameter, write that one.
  EXPECT_STREQ(lineDelimiter, "\r\n");

  Parse p("A = B;\n\n\nC = D;");
  ASSERT_TRUE(p.clean());
  for (bool level : {true, false}) EXPECT_EQ(format(p, level).text, crlf("A = B;\n\n\nC = D;")) << level;
}

struct ShapeCase {
  const char* source;
  bool level;
  const char* expected;
};

// Level mode indents by two blanks for each nesting level whatever the source columns were. Column
// mode keeps the column of each statement but puts ELSE and END in column 1: in the second case IF
// stays behind 3 blanks and MOVE behind 8, while END moves from 5 blanks to none.
TEST(Formatter, Shapes) {
  const ShapeCase cases[] = {
      {"IF A = B;\nMOVE X TO Y;\nEND;", true, "IF A = B;\n  MOVE X TO Y;\nEND;"},
      {"   IF A = B;\n        MOVE X TO Y;\n     END;", false, "   IF A = B;\n        MOVE X TO Y;\nEND;"},
      {"  IF A = B;\n      MOVE X TO Y;\n     ELSE;\n  END;", false,
       "  IF A = B;\n      MOVE X TO Y;\nELSE;\nEND;"},
      {"WHILE A < 3;\nIF B = C;\nA = A + 1;\nEND;\nEND;", true,
       "WHILE A < 3;\n  IF B = C;\n    A = A + 1;\n  END;\nEND;"},
      // A statement over three lines: the breaks stay; continuation at the
      // source column (column mode) or the indentation + 2 (level mode).
      {"MOVE X\n        TO\n     Y;", true, "MOVE X\n  TO\n  Y;"},
      {"MOVE X\n        TO\n     Y;", false, "MOVE X\n        TO\n     Y;"},
      {"IF A = B;\nMOVE X\nTO Y;\nEND;", true, "IF A = B;\n  MOVE X\n    TO Y;\nEND;"},
      {"A=B+C*(D - E);", true, "A = B + C * (D - E);"},
      {"A = -B;", true, "A = -B;"},
      {"A = B (R;", true, "A = B (R;"},
      {"CALL P X, Y (NOMAPS, REPLY;", true, "CALL P X,Y (NOMAPS,REPLY;"},
      {"XFER P R, M (NONTVL;", true, "XFER P R,M (NONTVL;"},
      {"DXFR P R;", true, "DXFR P R;"},
      {"MOVEA A TO B FOR 3;", true, "MOVEA A TO B FOR 3;"},
      {"SET M.F CURSOR, BRIGHT;", true, "SET M.F CURSOR,BRIGHT;"},
      {"TEST M.F MODIFIED P1, P2;", true, "TEST M.F MODIFIED P1,P2;"},
      {"FIND X T.C P1, P2;", true, "FIND X T.C P1,P2;"},
      {"RETR X T.C Y;", true, "RETR X T.C Y;"},
      {"A = S[I];", true, "A = S[I];"},
      {"QYWFLO;", true, "QYWFLO;"},
      {"QYWCLOS;", true, "QYWCLOS;"},
      {"PROC1(A, B);", true, "PROC1( A,B);"},
      {";", true, ";"},
      {"IF (A = B) AND C = D OR E = F;\nEND;", true, "IF (A = B) AND C = D OR E = F;\nEND;"},
  };
  for (const auto& c : cases) {
    Parse p(c.source);
    ASSERT_TRUE(p.clean()) << c.source;
    Formatted f = format(p, c.level);
    EXPECT_EQ(f.code, 0u) << c.source;
    EXPECT_EQ(f.text, crlf(c.expected)) << c.source << " level " << c.level;
  }
}

// In level mode a comment behind a statement, or far to the right on its own line, is set to
// column 34: "A = B;" is 6 characters, so 27 blanks follow. Comments that start in column 1 stay
// there, and one behind a lone semicolon follows after a single blank. Column mode leaves comments
// where the source had them.
TEST(Formatter, Comments) {
  const ShapeCase cases[] = {
      {"A = B; /* note */", true, "A = B;                           /* note */"},
      {"A = B; /* note */", false, "A = B; /* note */"},
      {"A = B;\n                                                 /* own */", true,
       "A = B;\n                                 /* own */"},
      {"A = B;\n                                                 /* own */", false,
       "A = B;\n                                                 /* own */"},
      {";/* c */", true, "; /* c */"},
      {"/* first */\n\nA = B;", true, "/* first */\n\nA = B;"},
      {"/* only */\n\n/* two */", true, "/* only */\n\n/* two */"},
      {"A = B;\n/* between */\nC = D;", true, "A = B;\n/* between */\nC = D;"},
  };
  for (const auto& c : cases) {
    Parse p(c.source);
    EXPECT_TRUE(p.clean()) << c.source;
    Formatted f = format(p, c.level);
    EXPECT_EQ(f.code, 0u);
    EXPECT_EQ(f.text, crlf(c.expected)) << c.source << " level " << c.level;
  }
}

TEST(Formatter, LongCommentContinues) {
  std::string words;
  for (int i = 0; words.size() < 1975; ++i) words += "word" + std::to_string(i) + " ";
  Parse p("A = B; /* " + words + "*/");
  ASSERT_TRUE(p.clean());
  Formatted f = format(p, true);
  ASSERT_EQ(f.code, 0u);
  std::vector<std::string> lines;
  // Splits at CR LF. The last line has no delimiter behind it, so it is stored through the npos
  // branch before the loop ends.
  for (size_t at = 0;;) {
    size_t end = f.text.find("\r\n", at);
    lines.push_back(f.text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 2000u);
    // Guards the substr calls below, which need 36 characters: 33 of indentation and 3 for the
    // comment opening.
    ASSERT_GE(lines[i].size(), 36u);
    EXPECT_EQ(lines[i].substr(33, 3), "/* ") << i;  // each part opened at column 34
    EXPECT_NE(lines[i].back(), ' ');
    if (i + 1 < lines.size()) {
      EXPECT_EQ(lines[i + 1][36], 'w');  // broken at a blank
    }
    joined += lines[i].substr(36) + " ";
  }
  EXPECT_EQ(joined, words + "*/ ");
}

TEST(Formatter, Banner) {
  std::string dashes(19, '-');
  std::string banner = "***" + dashes + "  INQUIRY CUST  " + dashes + "***";
  // The option statement's line carries the banner; as last line the text ends with the delimiter.
  FormatRequest r{};
  char text[] = "A = B;";
  Parse p(text);
  ASSERT_TRUE(p.clean());
  // The option's code is looked up by its name among the first 15, so the test does not depend on
  // its number.
  uint8_t inquiry = 0;
  for (uint8_t i = 0; i < 15; ++i)
    if (std::string(CmnCvtFunOption(i)) == "INQUIRY") inquiry = i;
  Formatted f = format(p, true, 1, "CUST", inquiry);
  EXPECT_EQ(f.text, banner + "\r\n");
  // The blank between option and object is written even when the object name is empty, so three
  // blanks stand before the right-hand dashes instead of two.
  f = format(p, true, 1, "", inquiry);
  EXPECT_EQ(f.text, "***" + dashes + "  INQUIRY   " + dashes + "***\r\n");
  char built[128];
  // With 1 as last argument a delimiter goes in front of the banner as well as behind it. The CR
  // LF comes from the delimiter that the format calls above left in the global.
  BuildOptionObjectLine("X", "O", built, 1);
  EXPECT_EQ(std::string(built), "\r\n***" + dashes + "  X O  " + dashes + "***\r\n");
  (void)r;
}

// Index 5 of the national characters is the decimal character, "." in the test settings. Once it
// is a comma, the numeric argument 1 gets a blank on both sides, so the separating comma does not
// touch the digit.
TEST(Formatter, NumericArgumentsWithDecimalComma) {
  Parse p("PROC1(1, A);");
  ASSERT_TRUE(p.clean());
  char saved = pNlsVars->achNationalChars[5];
  // Changed only after the parse, so the source is still read with the decimal point.
  pNlsVars->achNationalChars[5] = ',';
  Formatted f = format(p, true);
  // The settings are shared by all tests in the program, and the second expectation below already
  // needs the point again.
  pNlsVars->achNationalChars[5] = saved;
  EXPECT_EQ(f.text, "PROC1(  1 ,A);");
  EXPECT_EQ(format(p, true).text, "PROC1( 1,A);");
}

TEST(Formatter, OverlongOperandAndNoMemory) {
  Parse p("MOVE A TO B;");
  ASSERT_TRUE(p.clean());
  // Lengthen the source token past the operand limit.
  auto* cell = static_cast<TreeListCell*>(p.list);
  // These casts hold because the first statement is a MOVE whose source is a plain name; another
  // text in p would need other node types.
  auto* move = static_cast<MoveNode*>(cell->tree.get());
  auto* token = static_cast<TokenNode*>(move->source.get());
  std::string longName(2001, 'N');
  char* block = static_cast<char*>(CmnMalloc(2002));
  std::memcpy(block, longName.c_str(), 2002);
  // The old text belongs to the parse, so its pointer and length are kept to be put back, while
  // the replacement block belongs to this test.
  const char* oldText = token->token.text.get();
  uint16_t oldLength = token->token.length;
  token->token.text = block;
  token->token.length = 2001;
  Formatted f = format(p, true);
  EXPECT_EQ(f.code, 353u);
  EXPECT_FALSE(f.hasText);
  // The limit is inclusive: 2001 gives code 353 and no text, 2000 passes. The block still holds
  // 2001 letters here, so the token's length field decides and not the ending NUL.
  token->token.length = 2000;
  EXPECT_EQ(format(p, true).code, 0u);
  // The old text goes back before the block is freed, or the tree would point to freed memory.
  token->token.text = const_cast<char*>(oldText);
  token->token.length = oldLength;
  CmnFree(block);

  Parse q("IF A = B;\nMOVE X TO Y;\nEND; /* c */");
  // Lets the given number of allocations succeed and the next one fail. This request needs four:
  // with 0 to 3 it must end with code 102 and no text, with 4 or 5 it succeeds. The parse is made
  // before the limit is set, so only the formatter meets it.
  for (int allowed = 0; allowed < 6; ++allowed) {
    cmn::allocationLimit().remaining = allowed;
    Formatted g = format(q, true);
    cmn::allocationLimit().reset();
    if (allowed < 4) {
      EXPECT_EQ(g.code, 102u) << allowed;
      EXPECT_FALSE(g.hasText);
    } else {
      EXPECT_EQ(g.code, 0u);
    }
  }
}

TEST(Formatter, Helpers) {
  struct {
    const char* text;
    // The check looks at the characters, not at the form of a number: an empty string and "+."
    // count as numeric, while one letter or blank does not.
    uint32_t numeric;
  } numeric[] = {{"", 1}, {"12", 1}, {"-1,5", 1}, {"+.", 1}, {"1A", 0}, {" 1", 0}};
  for (auto& c : numeric) EXPECT_EQ(IsNumericLiteral(c.text), c.numeric) << c.text;
  struct {
    const char* in;
    const char* out;
  } strip[] = {{"  /*  note */  ", "note */"}, {"/*", ""}, {"  x ", "x"}, {"/", "/"}, {"", ""}};
  for (auto& c : strip) {
    std::string s = c.in;
    StripDelimiterFromComment(s.data());
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
  char text[] = "abc defgh ijk";
  uint32_t n = 0;
  // Position 8 falls inside "defgh", so the cut goes back to the blank at 3, a NUL is written
  // there and 1 is returned. Below, no blank lies within the first 4 characters: the result is 0
  // and n gives the length of the whole unbroken word, 8.
  EXPECT_EQ(SplitStringFormed(text, 8, 1997, &n, 0), 1u);
  EXPECT_EQ(n, 3u);
  EXPECT_STREQ(text, "abc");
  char run[] = "abcdefgh ijk";
  EXPECT_EQ(SplitStringFormed(run, 4, 1997, &n, 0), 0u);
  EXPECT_EQ(n, 8u);
}

}  // namespace

namespace {

// The first token's position of each statement, in walk order.
void firstPositions(const void* list, std::vector<std::pair<uint32_t, uint32_t>>& out) {
  // Appends to out and calls itself for nested lists, the THEN list before the ELSE list, so two
  // walks can be compared element by element.
  for (auto* c = static_cast<const TreeListCell*>(list); c != nullptr; c = c->next.get()) {
    const void* node = c->tree.get();
    switch (static_cast<const NodeHead*>(node)->kind) {
      case kNodeIf: {
        auto* n = static_cast<const IfNode*>(node);
        out.emplace_back(n->lineIf, n->columnIf);
        firstPositions(n->thenList.get(), out);
        firstPositions(n->elseList.get(), out);
        break;
      }
      case kNodeWhile: {
        auto* n = static_cast<const WhileNode*>(node);
        out.emplace_back(n->lineWhile, n->columnWhile);
        firstPositions(n->body.get(), out);
        break;
      }
      case kNodeMove: {
        auto* n = static_cast<const MoveNode*>(node);
        out.emplace_back(n->lineMove, n->columnMove);
        break;
      }
      case kNodeCall: {
        auto* n = static_cast<const CallNode*>(node);
        out.emplace_back(n->lineCall, n->columnCall);
        break;
      }
      case kNodeAssign: {
        // The assignment's position is taken from its target token. A target of another kind adds
        // nothing, which is harmless for the comparison as both walks leave it out.
        auto* t = static_cast<const TokenNode*>(static_cast<const AssignNode*>(node)->target.get());
        if (t->kind == kNodeToken) out.emplace_back(t->token.line, t->token.column);
        break;
      }
      case kNodeSemicolon: {
        auto* n = static_cast<const SemicolonNode*>(node);
        out.emplace_back(n->line, n->column);
        break;
      }
      // Statements of the other kinds are passed over, so their positions are not compared.
      default:
        break;
    }
  }
}

// Formatted text parses again to the same trees, and formatting is a fixed point.
TEST(FormatterRoundTrip, Corpus) {
  // Builds one assignment of 946 characters: 5 at the start, then 50, 540 and 350 for the terms
  // with one, two and three digits, and the semicolon.
  std::string longLine = "A = B";
  for (int i = 0; i < 150; ++i) longLine += " + C" + std::to_string(i);
  longLine += ";";
  const char* corpus[] = {
      "A = B;\n\n  MOVE X TO Y; /* after */\n/* own */\n",
      "IF A = B;\n  WHILE C < 3;\n    C = C + 1;\n    IF D = E;\n      ;\n    ELSE;\n      F = -G;\n    END;\n"
      "  END;\nEND;",
      "CALL P X, Y (NOMAPS, REPLY;\nXFER P R, M (NONTVL;\nDXFR P R (NONTVL;\nMOVEA A TO B FOR 3;",
      "SET M.F CURSOR, BRIGHT;\nTEST M.F MODIFIED P1, P2;\nFIND X T.C P1, P2;\nRETR X T.C Y;",
      "A = S[I] + T.U (R;\nB = PROC2(A, 1, C);\nPROC1(A, B);\nQYWFLO;\nQYWCLOS;",
      "IF (A = B) AND C = D OR E = F;\nEND;\nWHILE A < 3 AND\n      B > 4;\nEND;",
      "MOVE X\n        TO\n     Y;",
      "   A = B * (C - D) / E // F;\n      ;  /* c */",
  };
  std::vector<std::string> texts(std::begin(corpus), std::end(corpus));
  texts.push_back(longLine);
  for (const std::string& text : texts) {
    Parse first(text);
    ASSERT_TRUE(first.clean()) << text;
    for (bool level : {true, false}) {
      Formatted f = format(first, level);
      ASSERT_EQ(f.code, 0u);
      Parse second(f.text);
      EXPECT_TRUE(second.clean()) << text << "\n--\n" << f.text;
      // Level mode moves statements to other columns, so the trees are dumped in the form that
      // must come out the same regardless of position.
      EXPECT_EQ(tree_test::dumpTrees(second.list, false), tree_test::dumpTrees(first.list, false))
          << text << "\n--\n" << f.text;
      // Positions can only agree in column mode, since level mode sets its own indentation.
      if (!level) {
        std::vector<std::pair<uint32_t, uint32_t>> a, b;
        firstPositions(first.list, a);
        firstPositions(second.list, b);
        EXPECT_EQ(a, b) << text << "\n--\n" << f.text;
      }
      // The text formatted from the second parse must equal the text that parse was made from.
      EXPECT_EQ(format(second, level).text, f.text) << text;
    }
  }
}

}  // namespace
