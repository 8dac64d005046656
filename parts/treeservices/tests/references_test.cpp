// References in SQL clause texts and in statement trees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "zvqcmn40.h"

namespace {

// The fixture copies the whole process-wide NlsVars before it sets the two host marks and puts the
// copy back afterwards. Without the copy, the marks ':' and '?' would leak into whatever test runs
// next in the same process.
class SqlReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = *pNlsVars;
    pNlsVars->chSqlHostMark1 = ':';
    pNlsVars->chSqlHostMark2 = '?';
  }
  void TearDown() override { *pNlsVars = saved_; }
  NlsVars saved_{};
};

// The size counts the terminating NUL, so "A = 1" gives size 6. The block comes from CmnMalloc
// because a rename may change the buffer, and the caller ends by passing whatever b.text then
// holds to CmnFree.
SqlTextBuffer bufferOf(const std::string& text) {
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
  std::memcpy(block, text.c_str(), text.size() + 1);
  return {static_cast<uint32_t>(text.size() + 1), block};
}

TEST_F(SqlReferences, SplitAndFind) {
  struct {
    const char* ref;
    const char* q;
    const char* i;
    const char* s;
  } cases[] = {{"REC.ITEM[SUB]", "REC", "ITEM", "SUB"}, {"A", "A", "", ""}, {"A[IDX]", "A", "", "IDX"},
               {"R.I", "R", "I", ""}, {"", "", "", ""}};
  // A name without a period lands in the first part, not in the item: "A[IDX]" gives "A", "" and
  // "IDX". Parts that do not occur come back as empty strings, and an empty reference gives three
  // of them.
  for (const auto& c : cases) {
    char q[32], i[32], s[32];
    SplitSqlVarName(c.ref, q, i, s);
    EXPECT_STREQ(q, c.q) << c.ref;
    EXPECT_STREQ(i, c.i) << c.ref;
    EXPECT_STREQ(s, c.s) << c.ref;
  }
  SqlVarRef ref;
  // The semicolon hides the rest of its line only. :HIDDEN is passed over, but :LAST on the line
  // after the CR LF is found again.
  const char* text = "A = :REC.ITEM[2] AND ?COL='x'; :HIDDEN\r\nB = :LAST";
  std::vector<std::string> found;
  // Each call starts where the previous one returned, so the returned pointer must be fed back in
  // unchanged. The null that ends the loop also comes with a cleared ref.start, as the check after
  // it shows. The collected texts are without their host marks.
  for (const char* at = text; (at = GetNextVarFromSqlClause(at, &ref)) != nullptr;) found.push_back(ref.text);
  EXPECT_EQ(found, (std::vector<std::string>{"REC.ITEM[2]", "COL", "LAST"}));
  EXPECT_EQ(ref.start, nullptr);

  char part[105] = "OLD";
  EXPECT_EQ(ChangeIfMatch(part, "OLD", "NEW"), 1u);
  EXPECT_STREQ(part, "NEW");
  // The first call overwrote the array in place, so it now holds "NEW" and no longer matches
  // "OLD". The 0 says that nothing was changed.
  EXPECT_EQ(ChangeIfMatch(part, "OLD", "X"), 0u);
}

// The kind decides which part of a reference is compared. In ":REC.ITEM", REC is found as
// kMemberRcd and ITEM only as kMemberDte, while a kMemberDte name may be an item, a subscript or
// an unqualified name. Names match in full, so IDX is not found in ":IDXX", and references behind
// a semicolon or inside a comment do not count.
TEST_F(SqlReferences, Search) {
  struct {
    const char* text;
    const char* name;
    uint32_t kind;
    uint32_t found;
  } cases[] = {
      {"A = :A[IDX]", "IDX", kMemberDte, 1},
      {"A = :R.IDX", "IDX", kMemberDte, 1},
      {"A = :IDX", "IDX", kMemberDte, 1},
      {"A = :IDXX", "IDX", kMemberDte, 0},
      {"A = 1; :IDX", "IDX", kMemberDte, 0},
      {"A = 1 /* :IDX\r\nB = 2", "IDX", kMemberDte, 0},
      {":REC.ITEM = ?X", "REC", kMemberRcd, 1},
      {":REC.ITEM = ?X", "ITEM", kMemberRcd, 0},
      {":REC.ITEM = ?X", "ITEM", kMemberDte, 1},
  };
  for (const auto& c : cases) {
    SqlTextBuffer b = bufferOf(c.text);
    EXPECT_EQ(SrcVarNameInSqlClause(&b, c.name, c.kind), c.found) << c.text << " / " << c.name;
    CmnFree(b.text);
  }
}

TEST_F(SqlReferences, Rename) {
  static const std::string kLong(100, 'N');
  // The new name of 100 characters in the last row is refused with 77, and the text must then be
  // exactly as before. The second row shows that a kMemberDte rename of ITEM leaves the qualifier
  // REC alone.
  struct {
    const char* text;
    const char* name;
    const char* newName;
    uint32_t kind;
    uint32_t rc;
    const char* after;
  } cases[] = {
      {":REC.ITEM = ?X", "REC", "NEWREC", kMemberRcd, 0, ":NEWREC.ITEM = ?X"},
      {":REC.ITEM = ?REC", "ITEM", "NI", kMemberDte, 0, ":REC.NI = ?REC"},
      {":A[IDX] = 1\r\n:IDX = 2", "IDX", "J", kMemberDte, 0, ":A[J] = 1\r\n:J = 2"},
      {"A = 1; :IDX", "IDX", "J", kMemberDte, 0, "A = 1; :IDX"},
      {":R.I[S] = 1", "R", kLong.c_str(), kMemberRcd, 77, ":R.I[S] = 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SqlTextBuffer b = bufferOf(c.text);
    // Starting from 9 proves that the call itself stores the result, including the 0 when nothing
    // matched or the new name was refused.
    uint32_t found = 9;
    EXPECT_EQ(ChgVarNameInSqlClause(&b, c.name, c.newName, c.kind, &found), c.rc);
    EXPECT_STREQ(b.text, c.after);
    // The size must follow the text. ":REC.ITEM = ?X" has size 15 with its NUL, and after REC
    // becomes NEWREC it is 18.
    EXPECT_EQ(b.size, std::strlen(b.text) + 1);
    // The result is a flag and not a count: the row that changes both IDX references still expects
    // 1.
    EXPECT_EQ(found, std::strcmp(c.text, c.after) != 0 ? 1u : 0u);
    CmnFree(b.text);
  }
}

// Forty references that each grow by thirty bytes: the new text is sized from
// what it holds, and the long line is broken between references.
TEST_F(SqlReferences, GrowingLinesBreakBetweenReferences) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += ":R.ITEM" + std::to_string(i) + " = " + std::string(30, '1') + " AND ";
  // One piece is 45 characters plus the digits of its number, so the line has 40 * 45 + 70 = 1870
  // characters and still fits within 2000 before the rename.
  ASSERT_LT(line.size(), 2000u);
  SqlTextBuffer b = bufferOf(line + "\r\nX = 1");
  const std::string newName = "R" + std::string(30, 'N');
  uint32_t found = 0;
  ASSERT_EQ(ChgVarNameInSqlClause(&b, "R", newName.c_str(), kMemberRcd, &found), 0u);
  EXPECT_EQ(found, 1u);
  std::string text = b.text;
  std::string expected;
  for (int i = 0; i < 40; ++i)
    expected += ":" + newName + ".ITEM" + std::to_string(i) + " = " + std::string(30, '1') + " AND ";
  // Forty references grow by 30 each, which makes 1870 + 1200 = 3070 characters. That no longer
  // fits on one line of 2000, so the rename has to break it.
  ASSERT_GT(expected.size(), 2000u);
  std::vector<std::string> lines;
  // Cuts the text at each CR LF. The last piece has no line end behind it, so npos both takes the
  // rest of the text and ends the loop.
  for (size_t at = 0;;) {
    size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  // Two lines come from the long one and the third is the untouched "X = 1".
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_LE(lines[0].size(), 2000u);
  EXPECT_EQ(lines[1][0], ':');  // broken before a reference
  // Joining the two halves gives the expected text again, so the break adds a CR LF and neither
  // drops nor doubles a character.
  EXPECT_EQ(lines[0] + lines[1], expected);
  EXPECT_EQ(lines[2], "X = 1");
  CmnFree(b.text);
}

// Statement trees of the current parser.
struct Parsed {
  SearchBlock* block = static_cast<SearchBlock*>(CmnMalloc(sizeof(SearchBlock)));
  void* trees = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messages = nullptr;
  uint32_t rc = 0;
  // The parser is handed a writable pointer into this copy instead of the caller's literal. As a
  // member it lives as long as the trees that come back from the parse.
  std::string text;
  Parsed(const char* source, const char* name, uint32_t kind, const char* newName = nullptr) : text(source) {
    std::strcpy(block->name, name);
    block->kindFor = kind;
    // Without a new name the block describes a plain search. With one, the name, its length
    // without the NUL (6 for "NEWREC") and the rename switch have to be set together before the
    // call.
    if (newName != nullptr) {
      std::strcpy(block->newName, newName);
      block->newLength = static_cast<uint16_t>(std::strlen(newName));
      block->rename = 1;
    }
    rc = ParseAndTraverseStatements(block, text.data(), 0, &trees, &comments, &arena, &messages, 1, 1);
  }
  // The arenas are released only if the parse handed them out, which a failed parse need not do.
  // The trees and comments get no release of their own here, so a test must finish with them while
  // its Parsed object is alive.
  ~Parsed() {
    if (arena != nullptr) KmxFreeMem(&arena);
    if (messages != nullptr) KmxFreeMem(&messages);
    CmnFree(block);
  }
};

TEST(TreeSearch, Statements) {
  // The kind of a name follows from where it stands. TBL alone is an operand and is found as
  // kMemberDte, and only the qualifier in TBL.COL is found as kMemberTbl. Words of the language
  // are not names: neither NUMERIC nor the verb MOVE is found, and MOVED is no match for MOVE.
  struct {
    const char* text;
    const char* name;
    uint32_t kind;
    uint32_t found;
  } cases[] = {
      {"MOVE TBL TO X;", "TBL", kMemberTbl, 0},
      {"MOVE TBL TO X;", "TBL", kMemberDte, 1},
      {"MOVE TBL.COL TO X;", "TBL", kMemberTbl, 1},
      {"CALL APP;", "APP", kMemberApp, 1},
      {"CALL APP;", "APP", kMemberDte, 0},
      {"IF X IS NUMERIC;\r\nEND;", "NUMERIC", kMemberDte, 0},
      {"IF X IS NUMERIC;\r\nEND;", "X", kMemberDte, 1},
      {"IF A = D;", "D", kMemberDte, 1},
      {"WHILE A < D;", "D", kMemberDte, 1},
      {"XFER APP REC, MAP;", "MAP", kMemberMap, 1},
      {"XFER APP REC, MAP;", "REC", kMemberRcd, 1},
      {"P1();", "P1", kMemberFun, 1},
      {"X = P1(A);", "A", kMemberDte, 1},
      {"X = P1(A);", "P1", kMemberFun, 1},
      {"MOVE MOVED TO X;", "MOVE", kMemberDte, 0},
  };
  for (const auto& c : cases) {
    Parsed p(c.text, c.name, c.kind);
    // The IF and WHILE rows without an END must parse without error too, since the search also has
    // to work on them.
    EXPECT_EQ(p.rc, 0u) << c.text;
    EXPECT_EQ(p.block->found, c.found) << c.text << " / " << c.name;
  }
}

TEST(TreeSearch, TestFindsEitherProcess) {
  // Both names in the TEST statement must be reached, so the search may not stop at the first one.
  for (const char* name : {"P1", "P2"}) {
    Parsed p("TEST A NUMERIC P1, P2;", name, kMemberFun);
    EXPECT_EQ(p.rc, 0u);
    EXPECT_EQ(p.block->found, 1u) << name;
  }
}

TEST(TreeSearch, RenamePointsTokensAtTheNewName) {
  Parsed p("MOVE REC.ITEM TO X;", "REC", kMemberRcd, "NEWREC");
  ASSERT_EQ(p.rc, 0u);
  EXPECT_EQ(p.block->found, 1u);
  // Formatting from the trees shows the rename, because the name is printed through the tokens.
  // The request is zeroed first, then the trees and comments of the same parse go in together, and
  // the text that comes out belongs to the caller.
  FormatRequest r{};
  r.trees = p.trees;
  r.comments = p.comments;
  r.objectName = "";
  r.delimiter = "\r\n";
  CmnFormatStmtsFromTrees(&r);
  ASSERT_EQ(r.code, 0u);
  EXPECT_STREQ(r.text, "MOVE NEWREC.ITEM TO X;");
  CmnFree(r.text);
}

TEST(TreeSearch, ParseErrorReported) {
  Parsed p("IF ;", "A", kMemberDte);
  // A failed parse is reported twice, by the return value and by the message number and position
  // in the block. The search result stays 0.
  EXPECT_NE(p.rc, 0u);
  EXPECT_NE(p.block->message, 0u);
  EXPECT_EQ(p.block->position1, 1u);
  EXPECT_EQ(p.block->found, 0u);
}

}  // namespace
