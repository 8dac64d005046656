// The text-block scanner, the condition line join and the statement delimiter
// search, on exchange texts made by code in CR LF and LF-only form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "exchange_fixture.h"
#include "zvqcmn40.h"
#include "text_block.h"

namespace {

using esf_test::numbered;
using esf_test::text;
using Spans = std::vector<std::pair<uint32_t, uint32_t>>;
using Messages = std::vector<std::pair<unsigned, unsigned>>;

class TextBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    // Exactly six characters are copied, without a terminator; the rest of the structure stays
    // zero from its initialiser.
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

// The block and lexer tests run with both endings against the same expectations, so the gathered
// text must not depend on the input's line ends.
const char* const kEnds[] = {"\r\n", "\n"};

Spans spansOf(uint32_t head) {
  Spans out;
  Link32<TextLineSpan> link;
  // The scanner hands the list back as a bare offset, which a Link32 turns into a pointer. The
  // tests expect offset 0, meaning nothing was mapped, to give an empty result.
  link.setOffset(head);
  for (TextLineSpan* n = link.get(); n != nullptr; n = n->next.get()) out.emplace_back(n->record, n->count);
  return out;
}

struct Scan {
  uint32_t rc = 0;
  bool null = true;
  std::string text;
  uint32_t size = 0;
  uint32_t first = 0;
  Spans spans;
  Messages messages;
  std::string endRecord;  // the first 10 columns handed back
  uint32_t lastLine = 0;
};

// Runs the scanner over a start-tag record and the records after it (the
// header ":QYWE <level>" is record 1, the start-tag record record 2).
Scan scan(const std::string& level, const std::vector<std::string>& records, const char* endTag, uint16_t position,
          const char* end) {
  std::vector<std::string> all{":QYWE " + level};
  all.insert(all.end(), records.begin(), records.end());
  esf_test::Run run(text(all, end));
  EXPECT_EQ(run.openCode, 0u);
  Scan out;
  // A function that returns a value cannot use ASSERT, so the failure is recorded above and the
  // early return is written out. The caller then sees the default Scan.
  if (run.openCode != 0) return out;
  // Reads record 2, the start tag, into the text buffer. The scanner expects it there, with
  // position pointing just behind the tag: 7 for ":STMTS." and 5 for ":SQL.".
  EXPECT_EQ(QYWPEFIO(run.env, run.file, run.state()->currentRecord), 0u);
  uint32_t line = 2, spans = 0, lastLine = 0;
  Link32<char> txt{};
  uint32_t size = 0;
  out.rc = qywpefss(run.env, run.file, run.env->textBuffer, &position, &line, endTag, level.c_str(), &txt, &size,
                    &out.first, &spans, &lastLine);
  EXPECT_EQ(position, 0);
  out.null = !txt;
  if (txt) {
    // The size includes the closing NUL, so the text is one byte shorter.
    out.text.assign(txt.get(), size - 1);
    EXPECT_EQ(txt.get()[size - 1], 0);
    // The text belongs to the caller, and it is released here after being copied.
    CmnFree(txt.get());
  }
  out.size = size;
  out.spans = spansOf(spans);
  out.messages = run.messages();
  // The scanner leaves the record with the end tag in the buffer for whoever reads on.
  out.endRecord.assign(run.env->textBuffer, 10);
  out.lastLine = lastLine;
  return out;
}

struct BlockCase {
  const char* name;
  const char* level;
  std::vector<std::string> records;
  const char* endTag;
  uint16_t position;
  uint32_t rc;
  bool null;
  std::string text;
  uint32_t first;
  Spans spans;
  Messages messages;
};

std::string columns(const std::string& text, char at72) {
  std::string s = text;
  // Cuts or pads to 71 columns, so that the added character lands in column 72, where a non-blank
  // one continues the record on the next.
  s.resize(71, ' ');
  return s + at72;
}

TEST_F(TextBlock, GathersTheBlockInBothLineEndForms) {
  const std::string seventyOne(71, 'a');
  // Record 1 is the header and 2 the start tag, so the first text record is 3. A span {record,
  // count} says that the line after the one from that record lies count records further on: {3, 3}
  // stands for records 3, 4 and 5 joined into one line. An overlong line is replaced by a comment
  // opener and reported on the last record it was joined from, so the result is 1 and the scan
  // goes on. Result 3 means the input ended first, with the text so far still handed back.
  const BlockCase cases[] = {
      {"level 322 statements get upper case and a semicolon per line",
       "322",
       {":STMTS. move a to b", "  x = \"abc\" /* note */", "y = 1; /* kept */", "", ":ESTMTS."},
       ":ESTMTS  ",
       7,
       0,
       false,
       " MOVE A TO B;\r\n  X = \"abc\" /* note */;\r\nY = 1; /* kept */\r\n",
       2,
       {},
       {}},
      {"a 73-character level 322 line gets a semicolon line of its own",
       "322",
       {":STMTS.", columns(seventyOne, 'X'), "bb", ":ESTMTS"},
       ":ESTMTS  ",
       7,
       0,
       false,
       std::string(71, 'A') + "BB\r\n;",
       3,
       {{3, 1}},
       {}},
      {"level 440 statements get no semicolon",
       "440",
       {":STMTS.", "move a to b", ":ESTMTS."},
       ":ESTMTS  ",
       7,
       0,
       false,
       "MOVE A TO B",
       3,
       {},
       {}},
      {"an empty title block gives one blank line",
       "440", {":TITLE.", ":ETITLE."}, ":ETITLE  ", 7, 0, false, " ", 0, {}, {}},
      {"an empty SQL block gives no text", "440", {":SQL.", ":ESQL."}, ":ESQL    ", 5, 0, true, "", 0, {}, {}},
      {"three records continued in column 72 make one line (too long for the short form)",
       "322",
       {":SQL.", columns("select a", 'X'), columns(" from b", 'X'), " where c", ":ESQL."},
       ":ESQL    ",
       5,
       1,
       false,
       "/*",
       3,
       {{3, 3}},
       {{2023, 5}}},
      {"a lower-case end tag ends the block",
       "322", {":SQL.", "a", ":esql.", "b", ":ESQL."}, ":ESQL    ", 5, 0, false, "a", 3, {}, {}},
      {"an end tag followed by a letter does not end the block",
       "322", {":SQL.", ":ESQLX", ":ESQL"}, ":ESQL    ", 5, 0, false, ":ESQLX", 3, {}, {}},
      {"an end tag in a continued record does not end the block",
       "322", {":SQL.", columns("a", 'X'), ":ESQL.", ":ESQL."}, ":ESQL    ", 5, 1, false,
       "/*", 3, {{3, 2}}, {{2023, 4}}},
      {"an end tag on the start-tag record is text",
       "322", {":SQL. x :ESQL.", ":ESQL."}, ":ESQL    ", 5, 0, false, " x :ESQL.", 2, {}, {}},
      {"a shift fault replaces the line by a comment opener",
       "322", {":SQL.", "ab\x0f" "cd", "ok", ":ESQL."}, ":ESQL    ", 5, 1, false, "/*\r\nok", 3, {}, {{112, 3}}},
      {"a 74-character short-form line is too long",
       "322", {":SQL.", columns(seventyOne, 'X'), "bcd", ":ESQL."}, ":ESQL    ", 5, 1, false, "/*", 3, {{3, 2}},
       {{2023, 4}}},
      {"a numbered start-tag record at 440 never gives its number as text",
       "440", {numbered(":STMTS.", 1234), "move", ":ESTMTS."}, ":ESTMTS  ", 7, 0, false, "MOVE", 3, {}, {}},
      {"the input ends before the end tag",
       "440", {":SQL.", "a", "b"}, ":ESQL    ", 5, 3, false, "a\r\nb", 3, {}, {}},
  };
  for (const BlockCase& c : cases) {
    for (const char* end : kEnds) {
      SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? " (CR LF)" : " (LF)"));
      Scan s = scan(c.level, c.records, c.endTag, c.position, end);
      EXPECT_EQ(s.rc, c.rc);
      EXPECT_EQ(s.null, c.null);
      EXPECT_EQ(s.text, c.text);
      // With no text there is no first line to compare.
      if (!c.null) {
        EXPECT_EQ(s.first, c.first);
      }
      EXPECT_EQ(s.spans, c.spans);
      // Entries with number 0 are left out; the cases list the numbered messages.
      Messages numbers;
      for (auto m : s.messages)
        if (m.first != 0) numbers.push_back(m);
      EXPECT_EQ(numbers, c.messages);
    }
  }
}

TEST_F(TextBlock, HandsTheEndTagRecordBack) {
  Scan s = scan("322", {":SQL.", "a", ":ESQL. 12345678901234567890123456789012345678901234567890123456789012345678"},
                ":ESQL    ", 5, "\n");
  EXPECT_EQ(s.endRecord, ":ESQL. 123");
  // The last text record, not the end tag in record 4. A later block needs this value to work out
  // the gap.
  EXPECT_EQ(s.lastLine, 3u);
}

TEST_F(TextBlock, ContinuesAnEarlierTextAndKeepsItsRecordsCounted) {
  esf_test::Run run(text({":QYWE 440", ":STMTS.", "a", ":ESTMTS.", "", ":STMTS.", "b", ":ESTMTS."}, "\n"));
  ASSERT_EQ(run.openCode, 0u);
  Link32<char> txt{};
  uint32_t size = 0, first = 0, spans = 0, lastLine = 0, line = 2;
  uint16_t position = 7;
  // As in scan(), the start tag must be in the buffer before the scanner is called.
  ASSERT_EQ(QYWPEFIO(run.env, run.file, run.state()->currentRecord), 0u);
  ASSERT_EQ(qywpefss(run.env, run.file, run.env->textBuffer, &position, &line, ":ESTMTS", "440", &txt, &size, &first,
                     &spans, &lastLine), 0u);
  EXPECT_EQ(lastLine, 3u);
  ASSERT_EQ(QYWPEFIO(run.env, run.file, run.state()->currentRecord), 0u);  // the blank record
  ASSERT_EQ(QYWPEFIO(run.env, run.file, run.state()->currentRecord), 0u);  // the second start tag
  // The two reads above do not touch this counter, so it is set by hand to the record now in the
  // buffer.
  line = 6;
  position = 7;
  uint32_t second = 0;
  // Text, size, spans and last line go in as the first call left them, which makes this block an
  // addition to that text. Only the first-line result gets a fresh variable.
  ASSERT_EQ(qywpefss(run.env, run.file, run.env->textBuffer, &position, &line, ":ESTMTS", "440", &txt, &size, &second,
                     &spans, &lastLine), 0u);
  EXPECT_EQ(std::string(txt.get()), "A\r\nB");
  // Four characters, A, CR, LF and B, plus the NUL.
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(second, 7u);
  // A came from record 3 and B from record 7, so the step is 4 instead of the usual 1.
  EXPECT_EQ(spansOf(spans), (Spans{{3, 4}}));
  CmnFree(txt.get());
}

TEST_F(TextBlock, SkipsTheRestOfAnOverlongRecord) {
  for (const char* end : kEnds) {
    // The record has 93 characters. Its excess is reported as 105 and dropped along with the
    // trailing blanks, and the next record is read as a line of its own.
    Scan s = scan("322", {":SQL.", "a" + std::string(90, ' ') + "zz", "b", ":ESQL."}, ":ESQL    ", 5, end);
    EXPECT_EQ(s.rc, 1u);
    EXPECT_EQ(s.text, "a\r\nb");
    EXPECT_EQ(s.messages, (Messages{{105, 3}}));
  }
}

// --- Condition line join ----------------------------------------------------------

std::string join(const std::string& in, uint32_t* spans = nullptr, ProcedureContext* env = nullptr,
                 uint32_t* rc = nullptr) {
  char* t = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(in.size() + 1)));
  std::memcpy(t, in.c_str(), in.size() + 1);
  // The join may put a new text in t. Keeping the first pointer lets both be freed when that
  // happens, and the one text be freed once when it does not.
  char* original = t;
  uint32_t length = static_cast<uint32_t>(in.size() + 1);
  // A value that is not a success code, so the check below fails if the join does not set it.
  uint32_t code = 99;
  // The 10 is the record number of the first line, which comes back in the spans; a null spans
  // pointer asks for no mapping.
  QYWINT8C(&t, &length, 1, spans, 10, env, &code);
  if (rc != nullptr) *rc = code;
  EXPECT_EQ(code, 0u);
  std::string out(t);
  EXPECT_EQ(length, out.size() + 1);
  if (t != original) CmnFree(t);
  CmnFree(original);
  return out;
}

TEST_F(TextBlock, JoinsConditionsContinuedOnTheNextLine) {
  struct Case {
    const char* name;
    std::string in, out;
  } const cases[] = {
      {"IF then AND", "IF A = B;\r\nAND C = D;\r\nX = 1;", "IF A = B \r\nAND C = D;\r\nX = 1;"},
      {"WHILE with a further statement, then OR", "WHILE A = B; X = 1;\r\nOR C = D;",
       "WHILE A = B /* X = 1;\r\nOR C = D;"},
      {"assignments to IF and AND", "IF = 1;\r\nAND = 2;", "IF = 1;\r\nAND = 2;"},
      {"comments and blank lines between", "IF A = B;\r\n\r\n/* why */\r\n  and C = D;",
       "IF A = B \r\n\r\n/* why */\r\n  and C = D;"},
      {"a chain joins completely", "IF A;\r\nAND B;\r\nOR C;\r\nX = 1;", "IF A \r\nAND B \r\nOR C;\r\nX = 1;"},
      {"a comment after the semicolon stays", "IF A; /* c */\r\nAND B;", "IF A  /* c */\r\nAND B;"},
      {"a condition over two lines", "IF A = B\r\n  OR E;\r\nAND C;", "IF A = B\r\n  OR E \r\nAND C;"},
      {"no pair leaves the text as it is", "X = 1;\r\nIF A;\r\nY = 2;", "X = 1;\r\nIF A;\r\nY = 2;"},
      {"IF directly followed by a semicolon is no condition", "IF;\r\nAND B;", "IF;\r\nAND B;"},
      {"a line over 2000 characters is copied", "IF A;\r\nAND " + std::string(2100, 'B') + ";",
       "IF A \r\nAND " + std::string(2100, 'B') + ";"},
      {"LF-only lines", "IF A;\nAND B;", "IF A \r\nAND B;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(join(c.in), c.out);
  }
}

TEST_F(TextBlock, SplitsAJoinedLineThatWouldOutgrowTheLimitAndMapsIt) {
  esf_test::Run run(text({":QYWE 322"}, "\n"));
  ASSERT_EQ(run.openCode, 0u);
  std::string longLine = "IF A; " + std::string(1988, 'X') + " = 1;";  // 1999 characters
  uint32_t spans = 0;
  std::string out = join(longLine + "\r\nAND B;", &spans, run.env);
  size_t cut = out.find("\r\n");
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ(out.substr(0, cut), "IF A ");
  EXPECT_EQ(out.substr(cut + 2, 4), "/*XX");
  EXPECT_EQ(out.substr(out.size() - 8), "\r\nAND B;");
  // The split puts both pieces on record 10, so the step to the next line is 0.
  EXPECT_EQ(spansOf(spans), (Spans{{10, 0}}));
}

TEST_F(TextBlock, DelimiterSearchFindsTheStatementEnd) {
  // A semicolon inside quotes does not count, and a doubled quote stays inside the string: in
  // 'it''s;'; the one at index 8 is found. A comment ahead of the semicolon ends the search
  // without a find and leaves the pointer alone, while running out of text sets it to null.
  struct Case {
    const char* text;
    uint32_t found;
    int at;  // -1: null, -2: unchanged
  } const cases[] = {
      {"\"X;Y\";", 1, 5},       {"'it''s;';", 1, 8},    {"/* a; */ b;", 0, -2}, {"a/b;", 1, 3},
      {"a /* c */ ;", 0, -2},   {"'open;", 0, -1},      {"plain", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A known non-null start value tells a pointer set to null from one that was not written.
    const char* sentinel = "s";
    const char* at = sentinel;
    EXPECT_EQ(DelimiterFound(c.text, static_cast<uint32_t>(std::strlen(c.text)), 2, &at), c.found);
    if (c.at >= 0) EXPECT_EQ(at, c.text + c.at);
    else if (c.at == -1) EXPECT_EQ(at, nullptr);
    else EXPECT_EQ(at, sentinel);
  }
  const char* at = nullptr;
  EXPECT_EQ(DelimiterFound("a;b", 1, 2, &at), 0u);  // the length bounds the search
  // Held in a variable so that the address compared below is certain to be in the same string that
  // was searched.
  const char* line = "a;b";
  EXPECT_EQ(DelimiterFound(line, 3, 1, &at), 1u);  // the comment kind: the byte after the ";"
  EXPECT_EQ(at, line + 2);
}

// Without readers of its own set by the caller, the lexer hands a text block to
// the library's text-block scanner: the statements land in the process part.
TEST_F(TextBlock, TheLexerGathersStatementsByDefault) {
  for (const char* end : kEnds) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    // Comes before the run is opened, so no reader set elsewhere takes part.
    EsfSetScanners(nullptr);
    esf_test::Run run(text({":QYWE 440", ":STMTS.", "a = 1;", ":ESTMTS."}, end));
    ASSERT_EQ(run.openCode, 0u);
    auto* fun = static_cast<ExpandedFun*>(CmnMalloc(sizeof(ExpandedFun)));
    run.state()->memberRecords[0] = fun;
    run.state()->partKind = 9;
    EsfToken token{};
    run.lex(token);
    // Nine bytes: the tag padded with blanks, without the literal's NUL.
    std::memcpy(run.work()->currentTag, ":STMTS   ", 9);
    run.lex(token);
    ASSERT_EQ(token.number, 3);
    // The start tag has to stand as the open tag on the nesting stack, with the depth raised to
    // match. The next call to the lexer then gathers the block and returns the end tag as its
    // token.
    esfNestingStack(run.env)[0] = token;
    run.work()->nestingDepth = 1;
    run.lex(token);
    EXPECT_EQ(std::string(token.text, token.length), ":ESTMTS");
    ASSERT_NE(fun->before.get(), nullptr);
    // At level 440 the statement is put in upper case and gets no semicolon beyond its own.
    EXPECT_STREQ(fun->before.get(), "A = 1;");
    CmnFree(fun);
  }
}

}  // namespace

// The scanner plugs into the lexer's hand-off as it is.
static_assert(std::is_same_v<decltype(&qywpefss), EsfTextBlockReader>);
