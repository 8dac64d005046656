/*
 * Generates COBOL from small statement trees and hand-made statements and compares the complete
 * list of lines with the expected one. A GenSink catches what is written while it is in scope, so
 * each helper opens one just before the call it measures. The writer of source lines keeps its
 * text, position and last line number in static members of Tvl_Statement, so tests must set these
 * back before they write the same text again. OptionGen and BranchGen build on StmtGen and feed
 * single statements, without a tree, to the same sink.
 */
#include <cstring>

#include "parts.h"
#include "records.h"
#include "stmtfixture.h"

namespace {

// The code page and the text are members because control_ and Tvl_Statement keep pointers into
// them after the helper that set them has returned.
class StmtGen : public StatementRun {
 protected:
  void SetUp() override {
    StatementRun::SetUp();
    // The array has no initializer, so it must be cleared here. A test that needs double-byte
    // characters calls doubleByteCodePage itself.
    std::memset(codePage_, 0, sizeof codePage_);
    control_.nlsSettings = codePage_;
  }
  // Lead bytes 0x81 to 0x9F.
  void doubleByteCodePage() {
    // With this range in place 0x81 takes the byte after it as its second half, whatever that byte
    // is, even a CR or LF.
    codePage_[10] = 0x81;
    codePage_[11] = 0x9F;
  }
  // Fixes the line numbers before the sink opens, then writes the block's whole tree. It does not
  // set lastWrittenLineNumber back, so a test that generates twice does that between the calls.
  std::vector<std::string> generate(TestBlock& b) {
    Tvl_StmtBlock::stmtOffset = 0;
    b.fixLineNumbers();
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    return sink.lines();
  }
  // The comment lines of `text` up to `line`, written from the start of the text.
  std::vector<std::string> sourceLines(const std::string& text, uint32_t line) {
    // The copy is needed because mlecBuffer is a raw pointer that stays in use after the return:
    // LineNumbersAndLimits calls writeSourceLines again on the same text. lastLineOfBlock is left
    // alone, so a test can set that limit beforehand. The lines come out although SetUp leaves
    // commentLvl at 0, so the level is not applied on this direct path.
    text_ = text;
    Tvl_Statement::mlecBuffer = text_.data();
    Tvl_Statement::mlecBufferLength = static_cast<uint32_t>(text_.size());
    Tvl_Statement::offsetOfStartOfNextLine = 0;
    Tvl_Statement::lastWrittenLineNumber = 0;
    testkit::GenSink sink;
    Tvl_Statement::writeSourceLines(line);
    return sink.lines();
  }
  // The expected lines for one piece of trace text. The count is passed apart from the chunk since
  // a doubled quote takes two characters in the literal but one in the field. The PERFORM belongs
  // only to the piece that completes a request.
  static std::vector<std::string> traceLines(const std::string& chunk, size_t position, size_t count,
                                             bool perform) {
    std::vector<std::string> out = {at(12, "MOVE"), at(12, "\"" + chunk + "\""),
                                    at(12, "TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK(" +
                                               std::to_string(position) + ":" + std::to_string(count) + ")")};
    if (perform) out.push_back(at(12, "PERFORM QYWAPP-STATEMENT-TRACE"));
    return out;
  }

  unsigned char codePage_[128];
  std::string text_;
};

TEST_F(StmtGen, SourceLinesStandBeforeTheStatementsCode) {
  taskSet.commentLvl = 4;
  TestBlock& b = block(";\r\n\r\n;\r\n\r\nQYWRTN;\r\n;\r\n");
  EXPECT_EQ(generate(b), (std::vector<std::string>{"000001* ;", "000002* ", "000003* ;", "000004* ",
                                                    "000005* QYWRTN;", at(12, "GO TO QYW-B1GEN-X"), "000006* ;",
                                                    "000007* "}));
  // Without comments the same block writes its code only.
  taskSet.commentLvl = 3;
  // The first pass moved this static number on to its last source line; the second has to start
  // from the top again.
  Tvl_Statement::lastWrittenLineNumber = 0;
  EXPECT_EQ(generate(b), (std::vector<std::string>{at(12, "GO TO QYW-B1GEN-X")}));
}

// A place in COBOL that needs a statement may not be left empty, so a tree whose statements
// produce no code writes CONTINUE.
TEST_F(StmtGen, EmptyTreesContinue) {
  taskSet.commentLvl = 0;
  // No list, and below no block either: the tree must reach its CONTINUE without touching the
  // block it is given.
  Tvl_StmtTree none(nullptr, 1, 0);
  testkit::GenSink sink;
  none.generate(*appl_, nullptr, nullptr);
  EXPECT_EQ(sink.lines(), (std::vector<std::string>{at(12, "CONTINUE")}));
  EXPECT_EQ(generate(block(";\r\n;")), (std::vector<std::string>{at(12, "CONTINUE")}));
  taskSet.commentLvl = 4;
  // Source lines are comments and do not count as code, so CONTINUE follows them here too.
  Tvl_Statement::lastWrittenLineNumber = 0;
  EXPECT_EQ(generate(block(";\r\n;")), (std::vector<std::string>{"000001* ;", "000002* ;", at(12, "CONTINUE")}));
}

// The prefix takes 8 columns (six digits, the asterisk, a blank) and the text 64, which together
// end at column 72, the last one for program text in fixed-format COBOL. A longer line goes on in
// further pieces that repeat the same number.
TEST_F(StmtGen, LongLinesAreCutOnce) {
  doubleByteCodePage();
  const std::string a64(64, 'A');
  EXPECT_EQ(sourceLines(a64, 1), (std::vector<std::string>{"000001* " + a64}));
  EXPECT_EQ(sourceLines(a64 + "B", 1), (std::vector<std::string>{"000001* " + a64, "000001* B"}));
  // A double-byte character at column 64 moves whole to the rest.
  const std::string dbcs = std::string(62, 'A') + "\x0E\x81\x40\x0F" + "B";
  // The 62 letters put the shift-out 0x0E at column 63 and the lead byte at 64. The first piece
  // closes its double-byte run with a shift-in, which gives 62 + 2 = 64 columns, and the rest
  // opens a new run with its own shift-out.
  EXPECT_EQ(sourceLines(dbcs, 1),
            (std::vector<std::string>{"000001* " + std::string(62, 'A') + "\x0E\x0F", "000001* \x0E\x81\x40\x0F" "B"}));
  // Its second byte at column 64: the character still stays whole.
  const std::string second = std::string(61, 'A') + "\x0E\x81\x40\x0F" + "B";
  // Here the character fills columns 63 and 64, but the shift-in that must follow it would need
  // column 65. The character therefore moves on and the first piece is only 63 long.
  EXPECT_EQ(sourceLines(second, 1), (std::vector<std::string>{"000001* " + std::string(61, 'A') + "\x0E\x0F",
                                                              "000001* \x0E\x81\x40\x0F" "B"}));
  // A long double-byte run goes on in pieces that keep every character whole.
  auto pairs = [](size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += "\x81\x40";
    return out;
  };
  // Each piece needs room for its own shift characters. The first holds A, shift-out, 30 pairs and
  // shift-in, 63 columns, as a 31st pair would leave no place for the shift-in. The second holds 1
  // + 62 + 1 = 64, and the last takes the remaining 80 - 30 - 31 = 19 pairs.
  EXPECT_EQ(sourceLines("A\x0E" + pairs(80) + "\x0F", 1),
            (std::vector<std::string>{"000001* A\x0E" + pairs(30) + "\x0F", "000001* \x0E" + pairs(31) + "\x0F",
                                      "000001* \x0E" + pairs(19) + "\x0F"}));
  // A shift-out at column 64 opens the next piece.
  EXPECT_EQ(sourceLines(std::string(63, 'A') + "\x0E\x81\x40\x0F", 1),
            (std::vector<std::string>{"000001* " + std::string(63, 'A'), "000001* \x0E\x81\x40\x0F"}));
  // 200 characters: 64, then the 136 of the rest under the same prefix.
  const std::string long200 = std::string(64, 'A') + std::string(136, 'B');
  // The rest is cut again by the same width: 136 = 64 + 64 + 8.
  EXPECT_EQ(sourceLines(long200, 1),
            (std::vector<std::string>{"000001* " + a64, "000001* " + std::string(64, 'B'),
                                      "000001* " + std::string(64, 'B'), "000001* " + std::string(8, 'B')}));
}

TEST_F(StmtGen, TabsAndLineFeedsOfTheTextBecomeBlanks) {
  doubleByteCodePage();
  // A line feed without a CR does not end the line, so it has to be blanked or it would break the
  // comment in the output.
  EXPECT_EQ(sourceLines("A\tB\nC", 1), (std::vector<std::string>{"000001* A B C"}));
  // 0x81 takes the line feed as its second byte, and both bytes of the pair become blanks, which
  // keeps the width. With a CR in that place the result is the same: it is not taken for a line
  // end.
  EXPECT_EQ(sourceLines("A\x81\nB", 1), (std::vector<std::string>{"000001* A  B"}));
  EXPECT_EQ(sourceLines("A\x81\rB", 1), (std::vector<std::string>{"000001* A  B"}));
}

TEST_F(StmtGen, LineNumbersAndLimits) {
  taskSet.commentLvl = 4;
  // Numbers above 999999 keep their last six digits.
  text_ = "X\r\nY";
  // Set by hand and not through sourceLines, which would put the last line number back to 0.
  Tvl_Statement::mlecBuffer = text_.data();
  Tvl_Statement::mlecBufferLength = static_cast<uint32_t>(text_.size());
  Tvl_Statement::offsetOfStartOfNextLine = 0;
  Tvl_Statement::lastWrittenLineNumber = 999999;
  {
    testkit::GenSink sink;
    // The next numbers are 1000000 and 1000001, whose last six digits are 000000 and 000001.
    Tvl_Statement::writeSourceLines(1000001);
    EXPECT_EQ(sink.lines(), (std::vector<std::string>{"000000* X", "000001* Y"}));
  }
  // Nothing is written past the block's end line, however far a tree asks.
  Tvl_Statement::lastLineOfBlock = 3;
  // The text has two lines and the limit is 3, so the third line comes out empty: a text that has
  // run out gives blank lines until the limit is reached.
  EXPECT_EQ(sourceLines("A\r\nB", 5000000), (std::vector<std::string>{"000001* A", "000002* B", "000003* "}));
  EXPECT_EQ(Tvl_Statement::lastWrittenLineNumber, 3u);
  // Lines already written are not written again.
  testkit::GenSink sink;
  Tvl_Statement::writeSourceLines(2);
  EXPECT_TRUE(sink.lines().empty());
}

// The offset goes in as the start of a line and comes out as the start of the next; the line is
// returned without its ending. For "AB\r\nC" that is 0 to 4, then 4 to 5, the text's length, where
// further calls return an empty line and stay. A CR alone also ends a line, a line feed alone does
// not.
TEST_F(StmtGen, NextLineOfTheText) {
  struct Case {
    std::string text;
    uint32_t from;
    std::string line;
    uint32_t next;
  } cases[] = {
      {"AB\r\nC", 0, "AB", 4}, {"AB\r\nC", 4, "C", 5}, {"AB\r\nC", 5, "", 5}, {"A\rB", 0, "A", 2},
      {"A\r", 0, "A", 1},      {"A\nB", 0, "A\nB", 3}, {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    uint32_t offset = c.from;
    EXPECT_EQ(getNextMLECLine(offset, c.text.c_str()).str(), c.line) << c.text;
    EXPECT_EQ(offset, c.next) << c.text;
  }
  // A second byte that looks like a CR belongs to its character.
  doubleByteCodePage();
  uint32_t offset = 0;
  // The first CR is the second half of 0x81; the line ends at the CR LF after the A.
  EXPECT_EQ(getNextMLECLine(offset, "\x81\rA\r\nB").str(), "\x81\rA");
  // A lead byte as the text's last byte stops the run.
  offset = 0;
  EXPECT_THROW(getNextMLECLine(offset, "AB\x81"), CndSevereError);
  EXPECT_NE(messages().find("Invalid DBCS string in getNextMLECLine"), std::string::npos);
}

// With this trace level each source line is also moved into a run-time request: blanks first, then
// the text as literals, then a PERFORM. The 38 is the 8-column prefix plus the 30 letters.
TEST_F(StmtGen, StatementTraceMovesTheLineInPieces) {
  taskSet.qywTrace = 4;
  const std::string thirty(30, 'T');
  std::vector<std::string> expected = {"000001* " + thirty,
                                       at(12, "MOVE SPACES TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK")};
  for (auto& l : traceLines("000001* " + thirty, 1, 38, true)) expected.push_back(l);
  EXPECT_EQ(sourceLines(thirty, 1), expected);

  // A doubled quote counts once.
  std::vector<std::string> quoted = sourceLines("A\"B", 1);
  // Comment line, MOVE SPACES, MOVE, literal, TO and PERFORM. The assertion ends the test before
  // the indexes below could run past a shorter list.
  ASSERT_EQ(quoted.size(), 6u);
  EXPECT_EQ(quoted[3], at(12, "\"000001* A\"\"B\""));
  // 8 for the prefix and 3 for the letters and the quote, although the literal spells the quote
  // twice.
  EXPECT_EQ(quoted[4], at(12, "TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK(1:11)"));

  // 150 characters: 59, then 51 fill the 110, then the rest after the number.
  const std::string text = std::string(51, 'A') + std::string(99, 'B');
  std::vector<std::string> lines = sourceLines(text, 1);
  std::vector<std::string> trace(lines.begin() + 4, lines.end());  // after the three comment lines and MOVE SPACES
  std::vector<std::string> want;
  // 59 characters between two quotes fill columns 12 to 72. They are the prefix and 51 letters, so
  // the next piece starts at position 60, and 51 more reach 110, where the request is full and
  // performed.
  for (auto& l : traceLines("000001* " + std::string(51, 'A'), 1, 59, false)) want.push_back(l);
  for (auto& l : traceLines(std::string(51, 'B'), 60, 51, true)) want.push_back(l);
  want.push_back(at(12, "MOVE SPACES TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK"));
  // Of the 99 Bs 48 are left. They start at position 9, so the columns of the line number stay
  // blank in the follow-up request.
  for (auto& l : traceLines(std::string(48, 'B'), 9, 48, true)) want.push_back(l);
  EXPECT_EQ(trace, want);
}

// The text keeps at most n bytes and the rest receives what follows. A cut inside a doubled quote
// would leave a lone quote in each literal, so a pair that starts at the cut moves whole. A cut in
// a double-byte run adds a shift-in to the first part and a shift-out to the rest; with n = 3 the
// pair moves too, as it would need a fourth byte for its shift-in.
TEST_F(StmtGen, SplitTraceTextKeepsPairsAndCharactersWhole) {
  doubleByteCodePage();
  struct Case {
    std::string text;
    size_t n;
    std::string keep, rest;
  } cases[] = {
      {"ABCDE", 3, "ABC", "DE"},
      {"A\"\"BC", 3, "A\"\"", "BC"},   // the quote closes a pair
      {"AB\"\"C", 3, "AB", "\"\"C"},   // the quote opens one
      {"AB\x0E\x81\x40", 3, "AB", "\x0E\x81\x40"},
      {"A\x81\x40" "B", 2, "A\x0F", "\x0E\x81\x40" "B"},
      {"A\x81\x40" "B", 3, "A\x0F", "\x0E\x81\x40" "B"},
      {"AB", 5, "AB", ""},
  };
  for (const Case& c : cases) {
    // The old content shows that the rest is overwritten even when nothing is left over, as for
    // "AB" with 5.
    AString text(c.text), rest("OLD");
    splitTraceText(text, rest, c.n);
    EXPECT_EQ(text.str(), c.keep) << c.text << " " << c.n;
    EXPECT_EQ(rest.str(), c.rest) << c.text << " " << c.n;
  }
}

TEST_F(StmtGen, TableAddressing) {
  auto* message = new Tvl_Table(AString("MSGS"), 4);
  message->tableNumber = 2;
  auto* valid = new Tvl_Table(AString("CODES"), 1);
  valid->tableNumber = 1;
  Tvl_EmptyStatement s(nodes_.bare(22, 8), 0);
  // The lines follow the order of this list. The table made with 4 is addressed without a test;
  // the one made with 1 is wrapped in a test of its ACCESSED condition, so that its address is not
  // fetched a second time.
  seqAppend<Tvl_Table*>(s.tablesUsed, message);
  seqAppend<Tvl_Table*>(s.tablesUsed, valid);
  testkit::GenSink sink;
  s.generateTableAddressing();
  EXPECT_EQ(sink.lines(),
            (std::vector<std::string>{at(12, "MOVE 2 TO QYWTBL-INDEX"), at(12, "PERFORM QYWTBL-GET-ADDRESS"),
                                      at(12, "IF NOT QYWTBL-CODES-ACCESSED"), at(14, "MOVE 1 TO QYWTBL-INDEX"),
                                      at(14, "PERFORM QYWTBL-GET-ADDRESS"), at(12, "END-IF")}));
}

// ---- process option --------------------------------------------------------------------

class OptionGen : public StmtGen {
 protected:
  // Writes one process option statement for P1. The flags are set by hand because no tree is there
  // to set them. The process is made on the first call and kept, so what a test sets on it carries
  // over to later calls.
  std::vector<std::string> option(uint8_t procOption, bool last = false, bool top = true, size_t indent = 0) {
    if (!process_) {
      process_ = new Tvl_Process(AString("P1"));
      process_->setGenName("P1G");
    }
    process_->procOption = procOption;
    Tvl_ProcessOptionStatement s(reinterpret_cast<Node*>(nodes_.make<ProcessOptionNode>(20)), 0);
    s.lastInTree = last;
    s.topLevel = top;
    testkit::GenSink sink;
    if (indent) gen.pushRelativeIndent(indent);
    s.generate(*appl_, nullptr, process_);
    if (indent) gen.popIndent();
    return sink.lines();
  }
  Tvl_Process* process_ = nullptr;
};

TEST_F(OptionGen, PerformsTheIoRoutine) {
  EXPECT_EQ(option(7), (std::vector<std::string>{at(12, "PERFORM QYWINQU-P1G")}));
  EXPECT_TRUE(option(6).empty());  // EXECUTE
  EXPECT_EQ(option(1), (std::vector<std::string>{at(12, "PERFORM QYWADD-P1G")}));
}

TEST_F(OptionGen, SqlExecWritesNothingWithoutItsClauseText) {
  // Called only to create process_, which the lines below change.
  option(13);
  auto* fun = static_cast<ExpandedFun*>(nodes_.alloc(sizeof(ExpandedFun)));
  auto* clause = static_cast<FunSqlClause*>(nodes_.alloc(sizeof(FunSqlClause)));
  clause->clause = 5;  // the SQLEXEC clause, without text
  fun->sqlClauses.set(clause);
  // A local that process_ points to, so the pointer is cleared at the end of the test.
  YrbStmtBlockMemberDefinition member{{fun, "P1", "", ""}, nullptr};
  process_->member = &member;
  process_->hasSqlClause = 1;  // as the model marks a process with clauses
  EXPECT_TRUE(option(13).empty());
  char* text = static_cast<char*>(nodes_.alloc(16));
  std::strcpy(text, "UPDATE T");
  clause->clauseText.set(text);
  // Eight characters and the terminating null that strcpy writes.
  clause->clauseLength = 9;
  EXPECT_EQ(option(13), (std::vector<std::string>{at(12, "PERFORM QYWSQLE-P1G")}));
  clause->clause = 1;  // no SQLEXEC clause at all
  EXPECT_TRUE(option(13).empty());
  process_->member = nullptr;
}

// The test jumps to the process's exit. The last statement of the top-level tree reaches that exit
// anyway; the last one of a nested tree may still have code of the enclosing statements after it,
// so it keeps the test.
TEST_F(OptionGen, FlowTestLeftOutForTheLastStatementOfTheBlock) {
  appl_->hasFlowErrorRoutine = 1;
  const std::vector<std::string> withTest = {at(12, "PERFORM QYWINQU-P1G"), at(12, "IF QYWFLO-YES"),
                                             at(14, "GO TO QYW-P1G-X"), at(12, "END-IF")};
  EXPECT_EQ(option(7, true, true), std::vector<std::string>{at(12, "PERFORM QYWINQU-P1G")});
  EXPECT_EQ(option(7, true, false), withTest);
  EXPECT_EQ(option(7, false, true), withTest);
}

TEST_F(OptionGen, TracebackFormReturnsThroughALabel) {
  appl_->requiresTraceBack = 1;
  appl_->tracebackEntryCount = 3;
  // The count goes from 3 to 4, and 4 becomes both the entry moved and the number of the label.
  // The indent of 4 shifts the code from column 12 to 16, but the label stays at 8, where COBOL
  // paragraph names begin. The period after GO TO ends the sentence before that new paragraph.
  EXPECT_EQ(option(7, false, true, 4),
            (std::vector<std::string>{at(16, "PERFORM QYWINCR-TRACEBACK-PTR"),
                                      at(16, "MOVE 4 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"),
                                      at(16, "GO TO QYWINQU-P1G."), at(8, "QYWLABEL-4.")}));
  EXPECT_EQ(appl_->tracebackEntryCount, 4u);
  // The flow test only in a main process, with a period.
  appl_->hasFlowErrorRoutine = 1;
  process_->isMainProcess = 1;
  std::vector<std::string> lines = option(7);
  // Four traceback lines, then the three of the flow test.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6], at(12, "END-IF."));
}

TEST_F(OptionGen, LaterCommentsComeFromTheTextAfterTheOption) {
  taskSet.commentLvl = 4;
  const std::string after = "AFTER1\r\nAFTER2";
  TestBlock b(nodes_.list({nodes_.make<ProcessOptionNode>(20)}), "BEFORE", stmtBlock_Process, 7, &after);
  nth<Tvl_ProcessOptionStatement>(*b.tree, 0)->lastLineNumber = 1;
  std::vector<std::string> lines = generate(b);
  EXPECT_EQ(lines, (std::vector<std::string>{"000001* BEFORE", "000002* AFTER1", "000003* AFTER2", "000004* "}));
}

// ---- unconditional branch --------------------------------------------------------------

class BranchGen : public StmtGen {
 protected:
  // Phase 1 has to run before generate, as the statement starts with nothing but the target's
  // name. The block passed in gives the exit label its name.
  std::vector<std::string> branch(const std::string& target, Tvl_StmtBlock& in) {
    Tvl_BranchStatement s(reinterpret_cast<Node*>(nodes_.branch(target, 1)), 0);
    FuncFixUpProcessor none;
    s.analyzePhase1(*appl_, none, nullptr);
    testkit::GenSink sink;
    s.generate(*appl_, nullptr, &in);
    return sink.lines();
  }
  void SetUp() override {
    StmtGen::SetUp();
    // The branch finds words, processes and groups by name, so they must exist before its
    // analysis. The generated names differ from the source names to show which of the two is
    // written.
    createSpecialWords();
    auto* p2 = new Tvl_Process(AString("P2"));
    p2->setGenName("P2G");
    auto* g2 = new Tvl_StmtGrp(AString("G2"));
    g2->setGenName("G2G");
  }
};

TEST_F(BranchGen, SpecialWords) {
  TestBlock& g1 = block(";");
  EXPECT_EQ(branch("QYWRTN", g1), (std::vector<std::string>{at(12, "GO TO QYW-B1GEN-X")}));
  // A called program goes straight to its termination; the other types first set the QYWCLOS flag.
  appl_->appType = 2;  // CALLED
  EXPECT_EQ(branch("QYWCLOS", g1), (std::vector<std::string>{at(12, "GO TO QYWTERMINATE")}));
  for (uint8_t type : {0, 1, 4})  {
    appl_->appType = type;
    EXPECT_EQ(branch("QYWCLOS", g1),
              (std::vector<std::string>{at(12, "SET QYWRTS-QYWCLOS TO TRUE"), at(12, "GO TO QYWTERMINATE")}));
  }
  EXPECT_EQ(branch("QYWFLO", g1),
            (std::vector<std::string>{at(12, "SET QYWFLO-YES TO TRUE"), at(12, "GO TO QYW-B1GEN-X")}));
  // With traceback the flow error does not leave through the block's exit: the pointer goes back
  // to the first entry and control passes to the common traceback code.
  appl_->requiresTraceBack = 1;
  EXPECT_EQ(branch("QYWFLO", g1), (std::vector<std::string>{at(12, "SET QYWFLO-YES TO TRUE"),
                                                            at(12, "MOVE 1 TO QYWTRACEBACK-PTR"),
                                                            at(12, "GO TO QYWTRACEBACK")}));
}

TEST_F(BranchGen, ProcessesAndGroups) {
  // A main-function entry comes back from the branch's target as a process
  // does; a flow error routine leaves it through its flow section's exit.
  TestBlock& mainBlock = block(";", stmtBlock_MainProc);
  EXPECT_EQ(branch("P2", mainBlock), (std::vector<std::string>{at(12, "PERFORM P2G")}));
  appl_->hasFlowErrorRoutine = 1;
  // The exit label depends on the kind of block: QYWFLOW-B1GEN-X in a main process, QYW-B1GEN-X in
  // the group below.
  EXPECT_EQ(branch("P2", mainBlock), (std::vector<std::string>{at(12, "PERFORM P2G"), at(12, "IF QYWFLO-YES"),
                                                               at(14, "GO TO QYWFLOW-B1GEN-X"), at(12, "END-IF")}));
  appl_->hasFlowErrorRoutine = 0;
  TestBlock& group = block(";");
  EXPECT_EQ(branch("G2", group), (std::vector<std::string>{at(12, "PERFORM G2G")}));
  appl_->hasFlowErrorRoutine = 1;
  EXPECT_EQ(branch("P2", group), (std::vector<std::string>{at(12, "PERFORM P2G"), at(12, "IF QYWFLO-YES"),
                                                           at(14, "GO TO QYW-B1GEN-X"), at(12, "END-IF")}));
  appl_->hasFlowErrorRoutine = 0;
  appl_->requiresTraceBack = 1;
  // Moves the code to column 14 and leaves the label at 8. This is the application's first
  // traceback entry, hence the 1.
  gen.pushRelativeIndent(2);
  EXPECT_EQ(branch("G2", group),
            (std::vector<std::string>{at(14, "PERFORM QYWINCR-TRACEBACK-PTR"),
                                      at(14, "MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"), at(14, "GO TO G2G."),
                                      at(8, "QYWLABEL-1.")}));
  gen.popIndent();
}

}  // namespace
