// The older statement language: QYWSMMS end to end, its vocabulary, its reductions
// and trees, its limits, and the trees it shares with the current language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "nls_double_byte.h"
#include "parser_fixture.h"
#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

using parser_test::collectMessages;
using parser_test::Message;

// Holds what one call of QYWSMMS gives back and releases it at the end of the scope. The list and
// its nodes lie in the arena, so they must not be used after this object is gone. Copying is ruled
// out because two destructors would free the same blocks.
struct Older {
  uint32_t code = 0;
  void* list = nullptr;
  std::vector<Message> messages;
  ParseResult result{};  // a copy of the completion area
  // Allocated with the object, before the call under test, because QYWSMMS fills an area that the
  // caller owns.
  ParseResult* area = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  Older() = default;
  Older(const Older&) = delete;
  ~Older() {
    CmnFree(area);
    if (arena != nullptr) KmxFreeMem(&arena);
    if (messageArena != nullptr) KmxFreeMem(&messageArena);
  }
  std::vector<uint16_t> numbers() const {
    std::vector<uint16_t> out;
    for (const Message& m : messages) out.push_back(m.number);
    return out;
  }
};

// Arguments of a call that most tests leave alone: mode 1, one text, lines counted from 1 and at
// most 2000 characters a line. A test names just the fields it changes.
struct OlderCall {
  uint8_t mode = 1;
  const char* second = nullptr;
  uint32_t firstLine = 1;
  uint16_t longestLine = 2000;
  uint32_t secondFirstLine = 0;
  const LineMapEntry* map1 = nullptr;
  const LineMapEntry* map2 = nullptr;
  bool nullText = false;
};

// Runs QYWSMMS on private writable copies of the texts and gathers its outputs in o. The copies
// end with this function, so nothing that a test reads from the tree later may point into them.
void runOlder(Older& o, const char* text, OlderCall call = {}) {
  std::string copy = text != nullptr ? text : "";
  std::string second = call.second != nullptr ? call.second : "";
  ParseTextsMode1 d{};
  // A null text and an empty one are different inputs, so the null is passed on instead of the
  // empty copy.
  d.first = call.nullText || text == nullptr ? nullptr : copy.data();
  d.second = call.second != nullptr ? second.data() : nullptr;
  d.lineMap1 = call.map1;
  d.lineMap2 = call.map2;
  d.secondFirstLine = call.secondFirstLine;
  uint8_t notSign = 0;
  CommentCell* comments = nullptr;
  MessageRecord* messages = nullptr;
  QYWSMMS(call.mode, &d, 0, call.firstLine, call.longestLine, 0, 1, "#@$^~.", &notSign, &o.list, &comments,
          &o.arena, &o.messageArena, &messages, o.area, &o.code);
  // The messages are copied into plain values while their arena still exists; the arena itself
  // stays with o.
  o.messages = collectMessages(messages);
  o.result = *o.area;
}

// Flattens the statement list, in order, into a vector. A null list gives an empty vector, and a
// cell without a tree gives a null element, which kinds turns into 0.
std::vector<NodeHead*> statements(const void* list) {
  std::vector<NodeHead*> out;
  for (auto* c = static_cast<const TreeListCell*>(list); c != nullptr; c = c->next.get())
    out.push_back(static_cast<NodeHead*>(c->tree.get()));
  return out;
}

std::vector<uint32_t> kinds(const void* list) {
  std::vector<uint32_t> out;
  for (const NodeHead* n : statements(list)) out.push_back(n != nullptr ? n->kind : 0);
  return out;
}

uint32_t kindOf(const void* node) { return node != nullptr ? static_cast<const NodeHead*>(node)->kind : 0; }

// The length comes from the token, so the text needs no terminating null. The caller must make
// sure that the node is a token, as the kind is not looked at.
std::string textOf(const void* node) {
  const auto* t = static_cast<const TokenNode*>(node);
  return std::string(t->token.text.get(), t->token.length);
}

std::string insertText(const ParseResultInsert& in) {
  return std::string(reinterpret_cast<const char*>(in.data.get()), in.length);
}

// ---------------------------------------------------------------------------
// The driver run directly over the older set-up, recording every reduction
// (those the reduction procedure gets and those the driver's default step does).
// ---------------------------------------------------------------------------
struct Trace {
  std::vector<uint16_t> productions;
};

// Stands in for the reduction procedure: it notes the production, then does what the driver would
// have done without tracing. The flags of the unchanged dialect decide between QYWSMRD1 and the
// default step. Productions count from 1 and the flags from 0, hence the - 1.
uint32_t tracingReduce(ParserControl* control, uint32_t production, uint32_t lhs) {
  static_cast<Trace*>(control->reduceData)->productions.push_back(static_cast<uint16_t>(production));
  if (kOlderDialect.reductionFlags[production - 1]) return QYWSMRD1(control, production, lhs);
  return parserDefaultStep(control, production, lhs);
}

// Parses the text and returns the numbers of all productions reduced, in order.
std::vector<uint16_t> traceOlder(const char* text) {
  // One flag for each of the 524 productions: 32 x 16 + 12. With every flag set the driver calls
  // the reduction procedure each time, so no reduction goes unrecorded. A missing element would
  // silently become 0 and hide its production.
  static const unsigned char kAll[524] = {
#define ONE16 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1
      ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16,
      ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16, ONE16,
      ONE16, ONE16, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1
#undef ONE16
  };
  // A copy is changed, not kOlderDialect itself, since tracingReduce still reads the real flags
  // from there.
  ParserDialect traced = kOlderDialect;
  traced.reductionFlags = kAll;
  ParserTexts texts;
  texts.mode = 1;
  texts.text = text;
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  std::memset(result, 0, sizeof *result);
  Trace trace;
  ParserSetup setup;
  setup.texts = &texts;
  setup.result = result;
  setup.reduce = tracingReduce;
  setup.reduceData = &trace;
  setup.dialect = &traced;
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  uint32_t rc = parserOpen(setup, &control, &lexer);
  void* list = nullptr;
  CommentCell* comments = nullptr;
  // The driver runs just after a successful open, but closing and freeing below happen on both
  // paths.
  if (rc == 0) rc = QYWSMPRS(control, lexer, &list, &comments);
  // EXPECT and not ASSERT: a function that returns a value cannot use ASSERT, and the blocks below
  // must be freed in any case.
  EXPECT_EQ(rc, 0u) << text;
  ParserOutputs out = parserClose(control, lexer);
  CmnFree(result);
  KmxFreeMem(&out.arenaFirst);
  KmxFreeMem(&out.messageArena);
  return trace.productions;
}

bool traced(const std::vector<uint16_t>& productions, uint16_t p) {
  for (uint16_t q : productions)
    if (q == p) return true;
  return false;
}

// Tokens of the older lexer.
std::vector<uint16_t> olderTokens(const char* text) {
  ParserTexts texts;
  texts.mode = 1;
  texts.text = text;
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  std::memset(result, 0, sizeof *result);
  ParserSetup setup;
  setup.texts = &texts;
  setup.result = result;
  setup.dialect = &kOlderDialect;
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  std::vector<uint16_t> out;
  uint32_t rc = parserOpen(setup, &control, &lexer);
  TokenRecord t{};
  // The token of this first call is dropped; the tokens of the text begin with the second call.
  // "PERFORM QYWSQRT R" thus gives three numbers.
  if (rc == 0) rc = QYWSMTKN(control, lexer, &t);
  // The bound of 1000 tokens ends the loop even if the end token 209 never came.
  while (rc == 0 && out.size() < 1000) {
    rc = QYWSMTKN(control, lexer, &t);
    if (rc != 0 || t.number == 209) break;
    out.push_back(t.number);
  }
  ParserOutputs o = parserClose(control, lexer);
  CmnFree(result);
  KmxFreeMem(&o.arenaFirst);
  KmxFreeMem(&o.messageArena);
  return out;
}

// The statement-start list of each open is that of the open's dialect, whichever
// dialect the thread's previous opens used; a dialect without PERFORM among its
// start words gives a shorter list.
TEST(OlderParse, StartTokensFollowTheDialectOfEachOpen) {
  // The copy differs from the older dialect in its start words alone. The array fewer has to
  // outlive the opens below, as the dialect just points to it.
  ParserDialect noPerform = kOlderDialect;
  const char* const fewer[] = {"IF", "WHILE", "MOVE"};
  noPerform.startWords = fewer;
  noPerform.startWordCount = 3;
  // The order puts the short list after a longer one and the longer ones after the short one, so
  // anything left over from the previous open would show.
  const ParserDialect* order[] = {&kCurrentDialect, &kOlderDialect, &noPerform, &kCurrentDialect, &noPerform,
                                  &kOlderDialect};
  for (const ParserDialect* dialect : order) {
    ParserTexts texts;
    texts.mode = 1;
    texts.text = "";
    auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    std::memset(result, 0, sizeof *result);
    ParserSetup setup;
    setup.texts = &texts;
    setup.result = result;
    setup.dialect = dialect;
    ParserControl* control = nullptr;
    LexerState* lexer = nullptr;
    ASSERT_EQ(parserOpen(setup, &control, &lexer), 0u);
    // Layout of the list: first the number of tokens that follow, then the semicolon, then the
    // start words in the dialect's order. For the three words of noPerform that is 4, the
    // semicolon, IF, WHILE and MOVE.
    std::vector<uint16_t> expected = {static_cast<uint16_t>(dialect->startWordCount + 1), lexer->semicolon.number};
    uint16_t ifToken = 0, whileToken = 0;
    for (uint8_t i = 0; i < dialect->startWordCount; ++i) {
      const char* word = dialect->startWords[i];
      uint16_t number = 0;
      uint8_t found = 0;
      ASSERT_EQ(QYWPLKWD(control, lexer, word, static_cast<uint16_t>(std::strlen(word)), &number, &found), 0u);
      // The high bit of found says that the word is a keyword; without it the number means nothing
      // here.
      ASSERT_TRUE(found & 0x80) << word;
      expected.push_back(number);
      // The lexer also keeps the tokens of IF and WHILE on their own, so they are noted for the
      // comparison below.
      if (std::strcmp(word, "IF") == 0) ifToken = number;
      if (std::strcmp(word, "WHILE") == 0) whileToken = number;
    }
    EXPECT_EQ(std::vector<uint16_t>(lexer->startTokens, lexer->startTokens + expected.size()), expected);
    EXPECT_EQ(lexer->ifToken, ifToken);
    EXPECT_EQ(lexer->whileToken, whileToken);
    ParserOutputs o = parserClose(control, lexer);
    CmnFree(result);
    KmxFreeMem(&o.arenaFirst);
    KmxFreeMem(&o.messageArena);
  }
}

// The older language does not nest: IF, ELSE and END are statements of their own in one list,
// beside the statements they enclose. The semicolon after END or ELSE becomes an empty statement,
// kind 22, while "END" at the end of the text without one gives just kind 30.
TEST(OlderParse, FlatLists) {
  struct Case {
    const char* text;
    std::vector<uint32_t> kinds;
  } cases[] = {
      {"IF A = B;\r\nX = 1;\r\nELSE\r\nX = 2;\r\nEND;", {14, 1, 29, 1, 30, 22}},
      {"ELSE;", {29, 22}},
      {"", {}},
      {"X = 1;\r\nEND", {1, 30}},
      {";", {22}},
  };
  for (const Case& c : cases) {
    Older o;
    runOlder(o, c.text);
    EXPECT_EQ(o.code, 0u) << c.text;
    EXPECT_TRUE(o.messages.empty()) << c.text;
    EXPECT_EQ(kinds(o.list), c.kinds) << c.text;
  }
  Older o;
  // Text after a ";" is a comment: one statement a line.
  runOlder(o, "IF A = B;\r\nX = 1;\r\nELSE\r\nX = 2;\r\nEND;");
  EXPECT_EQ(o.code, 0u);
  for (const Message& m : o.messages) ADD_FAILURE() << m.number << " at " << m.line << "/" << m.column;
  std::vector<NodeHead*> s = statements(o.list);
  ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{14, 1, 29, 1, 30, 22}));
  const auto* ifNode = reinterpret_cast<const IfNode*>(s[0]);
  // Both branches stay empty because the enclosed statements are later cells of the same list.
  EXPECT_FALSE(ifNode->thenList);
  EXPECT_FALSE(ifNode->elseList);
  EXPECT_EQ(kindOf(ifNode->condition.get()), uint32_t{kNodeCondition});
  const auto* elseNode = reinterpret_cast<const ShortUnaryNode*>(s[2]);
  EXPECT_EQ(elseNode->line, 3u);
  EXPECT_EQ(elseNode->column, 1);
  EXPECT_EQ(elseNode->secondLine, 0u);
  EXPECT_FALSE(elseNode->operand);

  Older empty;
  // No text at all is valid input: code 0 and no list, the same as for an empty text.
  runOlder(empty, nullptr, OlderCall{.nullText = true});
  EXPECT_EQ(empty.code, 0u);
  EXPECT_EQ(empty.list, nullptr);
}

TEST(OlderParse, ProcessOptionText) {
  Older o;
  // The second text is parsed after the first, and a node of its own marks the border between
  // them, so two statements give a list of three.
  runOlder(o, "A = B;", OlderCall{.second = "X = 1;", .secondFirstLine = 20});
  ASSERT_EQ(o.code, 0u);
  std::vector<NodeHead*> s = statements(o.list);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1]->kind, uint32_t{kNodeProcessOption});
  // The border node takes the line before the second text: 20 - 1 = 19.
  EXPECT_EQ(reinterpret_cast<const ProcessOptionNode*>(s[1])->line, 19u);
  // Mode 0 ignores the second text.
  Older first;
  runOlder(first, "A = B;", OlderCall{.mode = 0, .second = "X = 1;", .secondFirstLine = 20});
  EXPECT_EQ(kinds(first.list), (std::vector<uint32_t>{1}));
}

// Pins the exact sequence for the smallest assignment. The run 349, 291, 168, 166 comes twice,
// once for each operand, and 22 follows when both sides are complete. A change to the grammar
// tables that renumbers productions shows up here first.
TEST(OlderParse, ReductionOrder) {
  EXPECT_EQ(traceOlder("A = B;"),
            (std::vector<uint16_t>{523, 349, 291, 168, 166, 349, 291, 168, 166, 22, 2, 524, 1}));
}

TEST(OlderParse, Decisions) {
  // IF followed by "(": a parenthesised condition, or a data item named IF.
  {
    Older o;
    runOlder(o, "IF (A = B);");
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{14}));
    // What follows the closing parenthesis decides: with nothing but the semicolon, the text in
    // parentheses is the condition of an IF.
    const auto* n = reinterpret_cast<const IfNode*>(statements(o.list)[0]);
    EXPECT_EQ(kindOf(n->condition.get()), uint32_t{kNodeParen});
  }
  for (const char* text : {"IF(1) = 2;", "WHILE (A) = 1;"}) {
    Older o;
    runOlder(o, text);
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{1})) << text;
    // Here "=" follows the closing parenthesis, so the word before it is a data item with a
    // subscript, and the statement is an assignment to it.
    const auto* n = reinterpret_cast<const AssignNode*>(statements(o.list)[0]);
    EXPECT_EQ(kindOf(n->target.get()), uint32_t{kNodeSubscript}) << text;
  }
  // Pairs of texts that start alike and part at a later word. A false entry checks that the
  // production of the other reading was not used: PF3 after QYWAID IS leads to 200, NUMERIC to
  // 375.
  struct Case {
    const char* text;
    uint16_t production;
    bool taken;
  } cases[] = {
      {"IF F IS EOF;", 199, true},        {"IF QYWAID IS PF3;", 200, true},
      {"IF QYWAID IS NUMERIC;", 200, false}, {"IF QYWAID IS NUMERIC;", 375, true},
      {"SET M EMPTY, SCAN;", 103, true},  {"SET M EMPTY, PAGE;", 120, true},
      {"MOVEA A TO FOR 5;", 461, true},   {"MOVEA A TO FOR;", 461, false},
      {"A = B (R;", 24, true},            {"A = B(R);", 167, true},
  };
  // The trace tells the two readings apart even where the finished trees would look much the same.
  for (const Case& c : cases) EXPECT_EQ(traced(traceOlder(c.text), c.production), c.taken) << c.text;

  Older movea;
  runOlder(movea, "MOVEA A TO FOR 5;");
  ASSERT_EQ(kinds(movea.list), (std::vector<uint32_t>{17}));
  const auto* m = reinterpret_cast<const MoveaNode*>(statements(movea.list)[0]);
  // TO is the target here, because FOR with a number after it is taken as the count.
  EXPECT_EQ(textOf(m->target.get()), "TO");
  EXPECT_EQ(textOf(m->count.get()), "5");
  Older moveaFor;
  runOlder(moveaFor, "MOVEA A TO FOR;");
  ASSERT_EQ(kinds(moveaFor.list), (std::vector<uint32_t>{17}));
  // With nothing after it, FOR cannot start a count and becomes the target, while TO is the
  // keyword.
  EXPECT_EQ(textOf(reinterpret_cast<const MoveaNode*>(statements(moveaFor.list)[0])->target.get()), "FOR");
}

TEST(OlderParse, Trees) {
  for (const char* text : {"QYWSQRT A;", "CALL QYWSQRT A;"}) {
    Older o;
    runOlder(o, text);
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{9})) << text;
    const auto* n = reinterpret_cast<const CallNode*>(statements(o.list)[0]);
    const auto* program = static_cast<const TokenNode*>(n->program.get());
    ASSERT_EQ(kindOf(program), uint32_t{kNodeToken});
    // QYWSQRT has a token number of its own in the lexer, 200, but as the program of a call the
    // node stores it as an ordinary name.
    EXPECT_EQ(program->token.number, kTokenCodeName);
    EXPECT_EQ(textOf(program), "QYWSQRT");
    EXPECT_EQ(textOf(n->arguments.get()), "A");
    // The short form without CALL builds the same node; zeros in the position of CALL are what
    // tell the two forms apart.
    bool withCall = text[0] == 'C';
    EXPECT_EQ(n->lineCall, withCall ? 1u : 0u);
    EXPECT_EQ(n->columnCall, withCall ? 1 : 0);
  }
  {
    Older o;
    runOlder(o, "PERFORM MOVE;");
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{19}));
    const auto* n = reinterpret_cast<const PerformNode*>(statements(o.list)[0]);
    // MOVE is a keyword, yet after PERFORM it serves as a name and is stored with the token number
    // of one.
    EXPECT_EQ(static_cast<const TokenNode*>(n->name.get())->token.number, kTokenCodeName);
    EXPECT_EQ(textOf(n->name.get()), "MOVE");
    EXPECT_EQ(n->columnPerform, 1);
    EXPECT_EQ(n->columnSemicolon, 13);
  }
  {
    Older o;
    // A name standing alone before the semicolon gives a branch node, not a call.
    runOlder(o, "P1;");
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{33}));
    const auto* n = reinterpret_cast<const BranchNode*>(statements(o.list)[0]);
    EXPECT_EQ(textOf(n->name.get()), "P1");
    EXPECT_EQ(n->columnSemicolon, 3);
  }
  {
    Older o;
    runOlder(o, "CALL P A, B (REPLY;");
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{9}));
    const auto* n = reinterpret_cast<const CallNode*>(statements(o.list)[0]);
    // Two arguments separated by a comma form a linked list; a single one, as in the QYWSQRT texts
    // above, hangs in the node directly as a token.
    const auto* args = static_cast<const LinkedListHeader*>(n->arguments.get());
    ASSERT_EQ(kindOf(args), uint32_t{kNodeLinkedList});
    const LinkedListCell* first = args->first.get();
    EXPECT_EQ(first->column, 9);  // the comma
    EXPECT_EQ(textOf(first->next.get()->item.get()), "B");
    EXPECT_EQ(textOf(n->options.get()), "REPLY");
    // The option after "(" needs no closing parenthesis; column 13 is that of the opening one.
    EXPECT_EQ(n->columnParen, 13);
  }
  {
    Older o;
    runOlder(o, "A = -5;");
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{1}));
    const auto* n = reinterpret_cast<const AssignNode*>(statements(o.list)[0]);
    EXPECT_EQ(n->flags & 0x80, 0x80);
    const auto* minus = static_cast<const ShortUnaryNode*>(n->source.get());
    EXPECT_EQ(minus->kind, uint32_t{kNodeUnaryMinus});
    EXPECT_EQ(minus->column, 5);
    EXPECT_EQ(textOf(minus->operand.get()), "5");
  }
  {
    Older o;
    runOlder(o, "A = -(B) + C;");
    ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{1}));
    const auto* n = reinterpret_cast<const AssignNode*>(statements(o.list)[0]);
    // The minus belongs to the parenthesised B alone: the addition is the root, with the minus as
    // its left operand, so the text means (-(B)) + C.
    const auto* add = static_cast<const TwoOperandNode*>(n->source.get());
    ASSERT_EQ(add->kind, uint32_t{kNodeBinaryAdd});
    const auto* minus = static_cast<const ShortUnaryNode*>(add->left.get());
    EXPECT_EQ(minus->kind, uint32_t{kNodeUnaryMinus});
    EXPECT_EQ(kindOf(minus->operand.get()), uint32_t{kNodeParen});
  }
}

TEST(OlderParse, SetAttributeListWithoutCommas) {
  Older o;
  runOlder(o, "SET A PAGE ALARM;");
  ASSERT_EQ(o.code, 0u);
  ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{23}));
  const auto* set = reinterpret_cast<const SetNode*>(statements(o.list)[0]);
  // Attributes separated by blanks alone still form a linked list, in the order written.
  const auto* list = static_cast<const LinkedListHeader*>(set->value.get());
  ASSERT_EQ(kindOf(list), uint32_t{kNodeLinkedList});
  const LinkedListCell* first = list->first.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->line, 0u);  // no comma before the first attribute
  EXPECT_EQ(first->column, 0);
  EXPECT_EQ(textOf(first->item.get()), "PAGE");
  const LinkedListCell* second = first->next.get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(textOf(second->item.get()), "ALARM");
  EXPECT_EQ(second->next.get(), nullptr);
}

TEST(OlderLexer, IdentifierClassesEqualTheCurrentOnes) {
  // The size is that of the whole table, so one differing byte anywhere fails the test.
  EXPECT_EQ(std::memcmp(YWSMIDS, YWPLIDS, sizeof YWSMIDS), 0);
}

TEST(OlderLexer, Vocabulary) {
  // R is a token of its own, 107, where other single letters such as A, B and C give the name
  // token 131.
  EXPECT_EQ(olderTokens("PERFORM QYWSQRT R"), (std::vector<uint16_t>{124, 200, 107}));
  // These three are plain names to the older lexer, although they begin like its built-in words.
  EXPECT_EQ(olderTokens("QYWRTN QYWREPLY QYWFLOORX"), (std::vector<uint16_t>{131, 131, 131}));
  // The prefix and the quoted text form one token, not a name followed by a literal.
  EXPECT_EQ(olderTokens("G'AB'"), (std::vector<uint16_t>{139}));
  EXPECT_EQ(olderTokens("A // B ^= C"), (std::vector<uint16_t>{131, 144, 131, 153, 131}));
  // "[" is no operator here: it is skipped as any unknown character with a message.
  std::vector<parser_test::Message> messages;
  Older o;
  runOlder(o, "A = [B;");
  // An unknown character does not stop the parse with a fatal code; the call ends with 8 and a
  // message.
  EXPECT_EQ(o.code, 8u);
  EXPECT_FALSE(o.messages.empty());
}

TEST(OlderParse, LinesAndCodes) {
  // Lines counted from the first line, never mapped.
  LineMapEntry map{1, 100, nullptr};
  std::string longLine(2001, 'A');
  std::string text = "A = B;\r\nC = D;\r\n" + longLine + " = 1;";
  Older o;
  runOlder(o, text.c_str(), OlderCall{.firstLine = 10, .map1 = &map});
  ASSERT_FALSE(o.messages.empty());
  EXPECT_EQ(o.messages[0].number, 111);
  EXPECT_EQ(o.messages[0].line, 12u);

  // Both sides of the limit: 3000 is accepted, 3001 ends with code 34. Message 101 then names the
  // entry routine and gives a reason, here "4".
  for (uint16_t longest : {uint16_t{3000}, uint16_t{3001}}) {
    Older l;
    runOlder(l, "A = B;", OlderCall{.longestLine = longest});
    if (longest == 3000) {
      EXPECT_EQ(l.code, 0u);
    } else {
      EXPECT_EQ(l.code, 34u);
      EXPECT_EQ(l.result.number, 101);
      EXPECT_EQ(insertText(l.result.insert1), "qywsmMS");
      EXPECT_EQ(insertText(l.result.insert2), "4");
    }
  }

  // A null output reference: code 35.
  ParseTextsMode1 d{};
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  uint32_t code = 0;
  // All outputs except the completion area and the code are null. These two are enough for the
  // call to report the error, with reason "5".
  QYWSMMS(1, &d, 0, 1, 2000, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, result, &code);
  EXPECT_EQ(code, 35u);
  EXPECT_EQ(result->number, 101);
  EXPECT_EQ(insertText(result->insert1), "qywsmMS");
  EXPECT_EQ(insertText(result->insert2), "5");
  CmnFree(result);
}

// Runs the older parser under the double-byte settings, which the base class sets up and takes
// down around each test.
class OlderDoubleByte : public DoubleByteNls {};

TEST_F(OlderDoubleByte, ShiftCharactersMakeTheThirdLineTooLong) {
  // 1997 + 2 bytes fit, but the shift-out and shift-in characters pass the limit.
  std::string text = "A = B;\r\nC = D;\r\n" + std::string(1997, 'A') + "\x82\x60";
  Older o;
  runOlder(o, text.c_str(), OlderCall{.firstLine = 10});
  ASSERT_FALSE(o.messages.empty());
  EXPECT_EQ(o.messages[0].number, 2048);
  EXPECT_EQ(o.messages[0].line, 12u);
}

// Each allocation in turn fails: the completion area tells 102, and everything
// built so far is released (LeakSanitizer watches that).
TEST(OlderParse, NoMemory) {
  std::string text;
  // The nesting and the mix of statements make the parse allocate in many places, so that a
  // refusal falls on many different paths.
  for (int i = 0; i < 17; ++i) text += "IF A = 1;\r\n";
  text += "A = B + C;\r\nSET M PAGE ALARM;\r\n";
  for (int i = 0; i < 17; ++i) text += "END;\r\n";
  bool completed = false;
  // Every round allows one allocation more than the one before, until the parse gets through. The
  // upper bound keeps the loop finite; reaching it leaves completed false and fails the test.
  for (int64_t allowed = 0; allowed < 10000 && !completed; ++allowed) {
    SCOPED_TRACE(allowed);
    Older o;
    // Set after o exists, so that the completion area is not counted and the refusal falls within
    // the call itself.
    cmn::allocationLimit().remaining = allowed;
    runOlder(o, text.c_str());
    // Lifted at once, before the checks and before the next round allocates its own completion
    // area.
    cmn::allocationLimit().reset();
    if (o.code == 0) {
      completed = true;
      EXPECT_EQ(o.result.number, 0);
      // 17 IF statements, 2 statements inside and 17 times END with its empty statement: 17 + 2 +
      // 34 = 53.
      EXPECT_EQ(kinds(o.list).size(), 53u);  // each END; is followed by an empty statement
    } else {
      // Which code comes back depends on which allocation was refused; message 102 and the null
      // list are the same for all three.
      EXPECT_TRUE(o.code == 27 || o.code == 29 || o.code == 30) << o.code;
      EXPECT_EQ(o.result.number, 102);
      EXPECT_EQ(o.list, nullptr);
    }
  }
  EXPECT_TRUE(completed);
}

TEST(OlderParse, BadInputLimits) {
  {
    // 255 messages, then 2003 and the parse stops.
    std::string text;
    // 300 faulty lines are more than the 255 messages allowed, so the limit is met before the text
    // ends.
    for (int i = 0; i < 300; ++i) text += "A = = ;\r\n";
    Older o;
    runOlder(o, text.c_str());
    std::vector<uint16_t> numbers = o.numbers();
    ASSERT_EQ(numbers.size(), 256u);
    // 2003 is filed last but carries no line, and messages without a line come out ahead of those
    // with one.
    EXPECT_EQ(numbers.front(), 2003);
    EXPECT_EQ(numbers.back(), 2006);
  }
  {
    // Deep nesting ends at the parse-stack limit.
    std::string text = "A = ";
    // 10,000 open parentheses, far more than the largest parse stack can hold, spread over lines
    // of 100 so that the limit on line length is not met first.
    for (int i = 0; i < 100; ++i) text += std::string(100, '(') + "\r\n";
    text += "1";
    for (int i = 0; i < 100; ++i) text += std::string(100, ')') + "\r\n";
    text += ";\r\n";
    Older o;
    runOlder(o, text.c_str());
    EXPECT_TRUE(o.code == 27 || o.code == 30) << o.code;
    EXPECT_EQ(o.list, nullptr);
    EXPECT_EQ(o.result.number, 2001);
  }
  {
    // A literal over 2,000 characters on a line the limit allows.
    std::string text = "A = '" + std::string(2001, 'X') + "';";
    Older o;
    // The line is a little longer than 2001 characters; raising its limit to 3000 makes sure that
    // the literal's own limit is the one that ends the parse, with code 38.
    runOlder(o, text.c_str(), OlderCall{.longestLine = 3000});
    EXPECT_EQ(o.code, 38u);
    EXPECT_EQ(o.list, nullptr);
  }
}

// An arena request the allocator refuses ends the parse with message 101; the
// allocator is shared, but each language names it in its own spelling.
TEST(OlderParse, RefusedArenaRequestNamesTheAllocator) {
  struct Case {
    const ParserDialect* dialect;
    // The spelling depends on the dialect passed at open, as both rows make the same request to
    // the same allocator.
    const char* name;
  } cases[] = {{&kOlderDialect, "qywplMAL"}, {&kCurrentDialect, "QYWPLMAL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "A = B;";
    ParserTexts texts;
    texts.mode = 1;
    texts.text = text.c_str();
    auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    std::memset(result, 0, sizeof *result);
    ParserSetup setup;
    setup.texts = &texts;
    setup.result = result;
    setup.dialect = c.dialect;
    ParserControl* control = nullptr;
    LexerState* lexer = nullptr;
    ASSERT_EQ(parserOpen(setup, &control, &lexer), 0u);
    uint32_t code = 0;
    // One byte over the largest request: nothing is allocated, and the refusal is told through the
    // code as well as the null pointer.
    EXPECT_EQ(parserAllocate(control, kArenaLargestRequest + 1, &code), nullptr);
    ASSERT_EQ(code, uint32_t{kParseBadSize});

    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    uint32_t returnCode = 0;
    ParserEntryOutputs outputs{nullptr, nullptr, nullptr, &arena, &messageArena, &messages, result, &returnCode};
    // Takes the place of parserClose here: it gets the control block and the lexer, turns the
    // inner code into the caller's return code 20, fills in message 101 and hands out the arenas,
    // which are freed below.
    parserFinishEntry(control, lexer, setup, code, outputs);
    EXPECT_EQ(returnCode, 20u);
    EXPECT_EQ(result->number, 101);
    EXPECT_EQ(insertText(result->insert1), c.name);
    EXPECT_EQ(insertText(result->insert2), "1");
    CmnFree(result);
    if (arena != nullptr) KmxFreeMem(&arena);
    if (messageArena != nullptr) KmxFreeMem(&messageArena);
  }
}

TEST(OlderParse, ExpressionCounterPendingLimit) {
  // 509 nested parentheses are the most that the counter can keep pending; 510 is one too many.
  // The parser itself accepts both, so the limit met is the counter's.
  for (int depth : {509, 510}) {
    std::string text = "X = " + std::string(static_cast<size_t>(depth), '(') + "B" +
                       std::string(static_cast<size_t>(depth), ')') + ";";
    ParserTexts texts;
    texts.mode = 1;
    texts.text = text.c_str();
    auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    std::memset(result, 0, sizeof *result);
    ParserSetup setup;
    setup.texts = &texts;
    setup.result = result;
    // The real reduction procedure is needed here, since the counter works on the finished tree.
    setup.reduce = QYWSMRD1;
    setup.dialect = &kOlderDialect;
    ParserControl* control = nullptr;
    LexerState* lexer = nullptr;
    ASSERT_EQ(parserOpen(setup, &control, &lexer), 0u);
    void* list = nullptr;
    CommentCell* comments = nullptr;
    ASSERT_EQ(QYWSMPRS(control, lexer, &list, &comments), 0u) << depth;
    const auto* n = reinterpret_cast<const AssignNode*>(statements(list)[0]);
    uint16_t operands = 0, remainders = 0, column = 0;
    uint32_t line = 0;
    // The 1 and 5 are the line and column to report; column 5 is where the expression starts in
    // the text. Passing the limit still returns 0, so the message is the only sign of it.
    EXPECT_EQ(QYWSMS1A(control, n->source.get(), 1, 5, &operands, &remainders, &line, &column), 0u);
    ParserOutputs out = parserClose(control, lexer);
    // The list comes from parserClose and must be read before its arena is freed at the end of the
    // round.
    std::vector<Message> messages = collectMessages(out.messageList);
    if (depth == 509) {
      EXPECT_EQ(operands, 1) << depth;
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].number, 2002);
      EXPECT_EQ(messages[0].column, 5);
    }
    CmnFree(result);
    KmxFreeMem(&out.arenaFirst);
    KmxFreeMem(&out.messageArena);
  }
}

// 4294967295 is the largest value that fits 32 bits, and one more gives code 25. An empty text or
// a character that is no digit gets the same code.
TEST(OlderParse, Conversions) {
  struct Case {
    const char* text;
    uint32_t code;
    uint32_t value;
  } cases[] = {{"4294967295", 0, 4294967295u}, {"4294967296", 25, 0}, {"", 25, 0}, {"1a", 25, 0}, {"17", 0, 17}};
  for (const Case& c : cases) {
    uint32_t value = 1, code = 0;
    QYWSMC2D(c.text, static_cast<uint16_t>(std::strlen(c.text)), &value, &code);
    EXPECT_EQ(code, c.code) << c.text;
    // After an error the value is left unchecked, since the callers may not rely on it.
    if (c.code == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(OlderParse, ExpressionCounter) {
  Older o;
  runOlder(o, "X = A + B // C;");
  ASSERT_EQ(kinds(o.list), (std::vector<uint32_t>{1}));
  const auto* n = reinterpret_cast<const AssignNode*>(statements(o.list)[0]);
  uint16_t operands = 0, remainders = 0, column = 0;
  uint32_t line = 0;
  // No control block is passed: none is needed as long as no message has to be filed.
  EXPECT_EQ(QYWSMS1A(nullptr, n->source.get(), 1, 1, &operands, &remainders, &line, &column), 0u);
  EXPECT_EQ(operands, 3);
  EXPECT_EQ(remainders, 1);
  EXPECT_EQ(line, 1u);
  // The reported position is that of the remainder operator "//", at column 11 of the text.
  EXPECT_EQ(column, 11);
}

// Statements both languages write alike give equal trees.
void expectSameTree(const void* a, const void* b, const std::string& where);

// Tells expectSameTree how many bytes to compare. Kinds without a case are taken as two-operand
// nodes, so a kind of another layout needs a case here as well as in linkOffsets.
size_t nodeSize(uint32_t kind) {
  switch (kind) {
    case kNodeAssign: return sizeof(AssignNode);
    case kNodeCall: return sizeof(CallNode);
    case kNodeCondition: return sizeof(ConditionNode);
    case kNodeDxfr: return sizeof(DxfrNode);
    case kNodeFind: return sizeof(FindNode);
    case kNodeMove: return sizeof(MoveNode);
    case kNodeMovea: return sizeof(MoveaNode);
    case kNodeParen: return sizeof(ParenNode);
    case kNodeRetr: return sizeof(RetrNode);
    case kNodeSet: return sizeof(SetNode);
    case kNodeSubscript: return sizeof(SubscriptNode);
    case kNodeTest: return sizeof(TestNode);
    case kNodeXfer: return sizeof(XferNode);
    case kNodeLinkedList: return sizeof(LinkedListHeader);
    default: return sizeof(TwoOperandNode);  // binary kinds, DOT, TRUE FALSE
  }
}

// Offsets of the tree links of each kind.
std::vector<size_t> linkOffsets(uint32_t kind) {
  switch (kind) {
    case kNodeAssign: return {4, 8};
    case kNodeCall: return {4, 8, 12};
    case kNodeCondition: return {4, 8, 12};
    case kNodeDxfr: return {4, 8};
    case kNodeFind: return {4, 8, 12, 16};
    case kNodeMove: return {4, 8};
    case kNodeMovea: return {4, 8, 12};
    case kNodeParen: return {12};
    case kNodeRetr: return {4, 8, 12, 16, 20};
    case kNodeSet: return {4, 8};
    case kNodeSubscript: return {offsetof(SubscriptNode, array), offsetof(SubscriptNode, subscript)};
    case kNodeTest: return {4, 8, 12};
    case kNodeXfer: return {4, 8, 12};
    default: return {4, 8};
  }
}

// Compares two trees from different arenas: kinds first, then all bytes outside the links, then
// the subtrees by recursion. The where text grows on the way down, so a failure names its place:
// "A = B;/1@4" is the link at offset 4 of the assignment.
void expectSameTree(const void* a, const void* b, const std::string& where) {
  ASSERT_EQ(a == nullptr, b == nullptr) << where;
  if (a == nullptr) return;
  uint32_t kind = kindOf(a);
  ASSERT_EQ(kind, kindOf(b)) << where;
  // Tokens are compared field by field, because their text is held through a link that differs
  // between arenas even when the text is the same.
  if (kind == kNodeToken) {
    const auto* x = static_cast<const TokenNode*>(a);
    const auto* y = static_cast<const TokenNode*>(b);
    EXPECT_EQ(x->token.number, y->token.number) << where;
    EXPECT_EQ(x->token.line, y->token.line) << where;
    EXPECT_EQ(x->token.column, y->token.column) << where;
    EXPECT_EQ(textOf(x), textOf(y)) << where;
    return;
  }
  if (kind == kNodeLinkedList) {
    const LinkedListCell* x = static_cast<const LinkedListHeader*>(a)->first.get();
    const LinkedListCell* y = static_cast<const LinkedListHeader*>(b)->first.get();
    for (; x != nullptr && y != nullptr; x = x->next.get(), y = y->next.get()) {
      EXPECT_EQ(x->line, y->line) << where;
      EXPECT_EQ(x->column, y->column) << where;
      expectSameTree(x->item.get(), y->item.get(), where + "/cell");
    }
    // The loop stops at the end of the shorter list; both must have ended there, or one list has
    // more items.
    EXPECT_EQ(x == nullptr, y == nullptr) << where;
    return;
  }
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  std::vector<size_t> links = linkOffsets(kind);
  // Starts after the 4 bytes of the kind, which was compared above. Lines, columns and flags are
  // covered without being named.
  for (size_t i = 4; i < nodeSize(kind); ++i) {
    bool inLink = false;
    for (size_t l : links) inLink = inLink || (i >= l && i < l + 4);
    if (!inLink) {
      EXPECT_EQ(pa[i], pb[i]) << where << " kind " << kind << " byte " << i;
    }
  }
  for (size_t l : links) {
    // The link is copied out by value before it is followed, as the offsets give just a byte
    // position inside the node.
    NodeLink x, y;
    std::memcpy(&x, pa + l, 4);
    std::memcpy(&y, pb + l, 4);
    expectSameTree(x.get(), y.get(), where + "/" + std::to_string(kind) + "@" + std::to_string(l));
  }
}

TEST(OlderParse, SharedStatementsMatchTheCurrentParser) {
  const char* texts[] = {
      "A = B;", "A = B + C * D - E / F;", "A = (B + C) // D;", "A = B (R;", "A.B = C.D;", "A = 'XY';",
      "A = 1.5;", "MOVE A TO B;", "MOVE A B;", "MOVEA A TO B FOR 3;", "SET M CLEAR;", "SET M.F CURSOR;",
      "SET M PAGE, ALARM;", "DXFR P;", "DXFR P R;", "XFER P R;",       "RETR R.A B C;", "CALL P A, B;",
      "FIND A R.C P1 P2;", "FIND 'X' R P1;", "FIND A R , P2;", "TEST A NUMERIC P1;", "TEST A BLANKS P1, P2;",
      "TEST F EOF P1;", "TEST A NULL P1 P2;", "TEST A TRUNC , P2;",
  };
  for (const char* text : texts) {
    Older o;
    runOlder(o, text);
    ASSERT_EQ(o.code, 0u) << text;
    // CmnParse gets a writable copy, since the literals in the table are constant.
    std::string copy = text;
    void* list = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    ParseResult* result = nullptr;
    uint32_t code = CmnParse(copy.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 3, 0, 0, nullptr, &list, &comments, &arena,
                             &messageArena, &messages, &result);
    EXPECT_EQ(code, 0u) << text;
    std::vector<NodeHead*> older = statements(o.list);
    std::vector<NodeHead*> current = statements(list);
    // Each text is a single statement, so comparing the first elements covers the whole result.
    // The size check has to come first, as an empty list has no element 0.
    ASSERT_EQ(older.size(), 1u) << text;
    ASSERT_EQ(current.size(), 1u) << text;
    expectSameTree(older[0], current[0], text);
    // Released after the comparison because the current tree lies in this arena; the older tree
    // stays with o until the round ends.
    CmnParseFree(&arena, &messageArena, &result);
  }
}

}  // namespace
