// CmnParse end to end: nesting, trees, decisions, checks and the main procedure's
// internal codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn_internal.h"
#include "parser_fixture.h"
#include "zvqcmn40.h"

namespace {

using parser_test::collectMessages;
using parser_test::Message;

struct Parsed {
  uint32_t code = 0;
  void* list = nullptr;
  std::vector<Message> messages;
  ParseResult result{};
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  ParseResult* resultBlock = nullptr;
  Parsed() = default;
  Parsed(const Parsed&) = delete;
  ~Parsed() { CmnParseFree(&arena, &messageArena, &resultBlock); }
  std::vector<uint16_t> numbers() const {
    std::vector<uint16_t> out;
    for (const Message& m : messages) out.push_back(m.number);
    return out;
  }
};

void run(Parsed& p, const char* text, uint8_t parseKind = 0, uint8_t callerKind = 0, uint32_t start = 0xFFFFFFFFu,
         uint32_t end = 0xFFFFFFFFu) {
  std::string copy = text;
  MessageRecord* messages = nullptr;
  CommentCell* comments = nullptr;
  p.code = CmnParse(copy.data(), start, end, parseKind, callerKind, 0, nullptr, &p.list, &comments, &p.arena,
                    &p.messageArena, &messages, &p.resultBlock);
  p.messages = collectMessages(messages);
  if (p.resultBlock != nullptr) p.result = *p.resultBlock;
}

// The trees of a statement list, following the next links.
std::vector<NodeHead*> statements(const void* list) {
  std::vector<NodeHead*> out;
  for (auto* c = static_cast<const TreeListCell*>(list); c != nullptr; c = c->next.get())
    out.push_back(static_cast<NodeHead*>(c->tree.get()));
  return out;
}

uint32_t kindOf(const void* node) { return node != nullptr ? static_cast<const NodeHead*>(node)->kind : 0; }

std::string tokenText(const void* node) {
  const auto* t = static_cast<const TokenNode*>(node);
  return std::string(t->token.text.get(), t->token.length);
}

TEST(CmnParseNesting, IfElseEnd) {
  Parsed p;
  run(p, "IF A = 1;\n  B = 2;\nELSE;\n  B = 3;\nEND;\n");
  EXPECT_EQ(p.code, 0u);
  EXPECT_TRUE(p.messages.empty());
  auto list = statements(p.list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0]->kind, kNodeIf);
  const auto* n = reinterpret_cast<const IfNode*>(list[0]);
  auto thenList = statements(n->thenList.get());
  auto elseList = statements(n->elseList.get());
  ASSERT_EQ(thenList.size(), 1u);
  ASSERT_EQ(elseList.size(), 1u);
  EXPECT_EQ(thenList[0]->kind, kNodeAssign);
  EXPECT_EQ(elseList[0]->kind, kNodeAssign);
  EXPECT_EQ(n->lineElse, 3u);
  EXPECT_EQ(n->columnElse, 1u);
  EXPECT_EQ(n->lineElseEnd, 3u);
  EXPECT_EQ(n->columnElseEnd, 5u);
  EXPECT_EQ(n->lineEnd, 5u);
  EXPECT_EQ(n->columnEnd, 1u);
  EXPECT_EQ(n->lineEndEnd, 5u);
  EXPECT_EQ(n->columnEndEnd, 4u);
}

TEST(CmnParseNesting, Messages) {
  struct Row {
    std::string text;
    std::vector<uint16_t> numbers;
    std::vector<uint32_t> lines;
    bool nullList;
  };
  std::string ifs, whiles;
  for (int i = 0; i < 16; ++i) ifs += "IF A = 1;\n";
  for (int i = 0; i < 16; ++i) ifs += "END;\n";
  for (int i = 0; i < 17; ++i) whiles += "WHILE A = 1;\n";
  for (int i = 0; i < 17; ++i) whiles += "END;\n";
  const Row rows[] = {
      {"END;", {2025}, {1}, true},
      {ifs, {2024}, {16}, false},
      {whiles, {2024, 2024}, {16, 17}, false},
      {"A = 1;\nWHILE A = 1;\n B = 1;\n", {2026}, {2}, false},
      {"ELSE;", {2025}, {1}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Parsed p;
    run(p, r.text.c_str());
    EXPECT_EQ(p.code, 8u);
    ASSERT_EQ(p.numbers(), r.numbers);
    for (size_t i = 0; i < r.lines.size(); ++i) EXPECT_EQ(p.messages[i].line, r.lines[i]);
    EXPECT_EQ(p.list == nullptr, r.nullList);
  }
}

TEST(CmnParseNesting, DeepNestingIsLimitedByMemoryOnly) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "IF A = 1;\n";
  for (int i = 0; i < 10000; ++i) text += "END;\n";
  Parsed p;
  run(p, text.c_str());
  EXPECT_EQ(p.numbers(), std::vector<uint16_t>{2024});
}

TEST(CmnParseKinds, FirstStatementOnly) {
  Parsed p;
  run(p, "ELSE\n;\nA = 1;", 1);
  EXPECT_EQ(p.code, 0u);
  auto list = statements(p.list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0]->kind, kNodeElse);
  const auto* e = reinterpret_cast<const OneOperandNode*>(list[0]);
  EXPECT_EQ(e->lines[3], 2u);
  EXPECT_EQ(e->columns[3], 1u);
}

TEST(CmnParseTrees, Expression) {
  Parsed p;
  run(p, "A = B * (C + D) // 2;", 2);
  ASSERT_EQ(p.code, 0u);
  auto list = statements(p.list);
  ASSERT_EQ(list.size(), 1u);
  const auto* a = reinterpret_cast<const AssignNode*>(list[0]);
  EXPECT_EQ(a->flags & 0x80, 0);
  const auto* rem = static_cast<const TwoOperandNode*>(a->source.get());
  ASSERT_EQ(rem->kind, kNodeBinaryRem);
  const auto* mul = static_cast<const TwoOperandNode*>(rem->left.get());
  ASSERT_EQ(mul->kind, kNodeBinaryMul);
  EXPECT_EQ(tokenText(mul->left.get()), "B");
  const auto* paren = static_cast<const ParenNode*>(mul->right.get());
  ASSERT_EQ(paren->kind, kNodeParen);
  const auto* add = static_cast<const TwoOperandNode*>(paren->inner.get());
  ASSERT_EQ(add->kind, kNodeBinaryAdd);
  EXPECT_EQ(tokenText(add->left.get()), "C");
  EXPECT_EQ(tokenText(add->right.get()), "D");
  const auto* two = static_cast<const TokenNode*>(rem->right.get());
  EXPECT_EQ(two->token.number, kTokenCodeInteger);
  EXPECT_EQ(tokenText(two), "2");

  Parsed checked;
  run(checked, "A = B * (C + D) // 2;", 0);
  ASSERT_EQ(checked.numbers(), std::vector<uint16_t>{2032});
  EXPECT_EQ(checked.messages[0].column, 17);
}

TEST(CmnParseTrees, Decisions) {
  Parsed rounded, invoked, err, numeric, aid, aidItem, scan, page, movea;
  run(rounded, "A = B (R;", 2);
  run(invoked, "A = B(R);", 2);
  const auto* r1 = reinterpret_cast<const AssignNode*>(statements(rounded.list).at(0));
  EXPECT_NE(r1->columnRounding, 0);
  EXPECT_EQ(kindOf(r1->source.get()), kNodeToken);
  const auto* r2 = reinterpret_cast<const AssignNode*>(statements(invoked.list).at(0));
  EXPECT_EQ(kindOf(r2->source.get()), kNodeInvocation);

  auto conditionRight = [](const Parsed& p) {
    const auto* n = reinterpret_cast<const IfNode*>(statements(p.list).at(0));
    const auto* c = static_cast<const ConditionNode*>(n->condition.get());
    return std::make_pair(tokenText(c->left.get()), tokenText(c->right.get()));
  };
  run(err, "IF A IS ERR;\nEND;", 2);
  run(numeric, "IF A IS NUMERIC;\nEND;", 2);
  run(aid, "IF QYWAID IS PF1;\nEND;", 2);
  run(aidItem, "IF QYWAID IS NUMERIC;\nEND;", 2);
  EXPECT_EQ(conditionRight(err).second, "ERR");
  EXPECT_EQ(conditionRight(numeric).second, "NUMERIC");
  EXPECT_EQ(conditionRight(aid).second, "PF1");
  EXPECT_EQ(conditionRight(aidItem).second, "NUMERIC");
  EXPECT_EQ(static_cast<const TokenNode*>(reinterpret_cast<const ConditionNode*>(
                reinterpret_cast<const IfNode*>(statements(aid.list).at(0))->condition.get())->left.get())
                ->token.number,
            kTokenCodeWord);
  EXPECT_EQ(static_cast<const TokenNode*>(reinterpret_cast<const ConditionNode*>(
                reinterpret_cast<const IfNode*>(statements(aidItem.list).at(0))->condition.get())->left.get())
                ->token.number,
            kTokenCodeName);

  run(scan, "SET M EMPTY, SCAN;", 2);
  run(page, "SET M EMPTY, PAGE;", 2);
  for (Parsed* p : {&scan, &page}) {
    ASSERT_EQ(p->code, 0u);
    const auto* s = reinterpret_cast<const SetNode*>(statements(p->list).at(0));
    ASSERT_EQ(kindOf(s->value.get()), kNodeLinkedList);
  }
  run(movea, "MOVEA A TO FOR FOR 5;", 2);
  ASSERT_EQ(movea.code, 0u);
  const auto* m = reinterpret_cast<const MoveaNode*>(statements(movea.list).at(0));
  EXPECT_EQ(tokenText(m->target.get()), "FOR");
  EXPECT_EQ(tokenText(m->count.get()), "5");
  EXPECT_NE(m->columnTo, 0);
}

TEST(CmnParseTrees, ProcessOptionSegment) {
  const char* text = "A = 1;\nXYZ\nB = 2;";
  Parsed segment, plain;
  run(segment, text, 2, 0, 7, 9);
  auto list = statements(segment.list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]->kind, kNodeProcessOption);
  run(plain, text, 2, 1, 7, 9);
  EXPECT_EQ(plain.code, 8u);  // "XYZ B = 2;" is not a statement
  // Offsets past the text's end, or a start after the end, mean no segment.
  for (auto offsets : {std::make_pair(7u, 400u), std::make_pair(9u, 7u), std::make_pair(400u, 500u)}) {
    Parsed none;
    run(none, text, 2, 0, offsets.first, offsets.second);
    EXPECT_EQ(none.code, 8u);
    for (const NodeHead* s : statements(none.list)) EXPECT_NE(s->kind, kNodeProcessOption);
  }
}

TEST(CmnParseChecks, Table) {
  struct Row {
    const char* text;
    std::vector<uint16_t> numbers;
    uint16_t column;  // of the first message (0: not checked)
  };
  const Row rows[] = {
      {"A=B;", {2012}, 2},
      {"A = X[0];", {2019}, 7},
      {"A = QYWDLPCB[0];", {}, 0},
      {"A = X[65536];", {2019}, 7},
      {"SET F BRIGHT DARK;", {2030}, 14},
      {"SET F DEFINED CURSOR;", {}, 0},
      {"QYWSTLEN(X);", {2035}, 1},
      {"QYWSCOPY(A, B, C, D, E, F);", {}, 0},
      {"QYWREPLY = 2;", {2034}, 1},
      {"QYWOVER = 2;", {}, 0},
      {"CALL PROG-X;", {2009}, 6},
      {"CALL ABCDEFGHI;", {2010}, 6},
      {"QYWRTN;\nQYWRTN(X);", {2027}, 0},
      {"MOVE A TO B;", {}, 0},
      {"A = B + 1;", {}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Parsed p;
    run(p, r.text, 0);
    EXPECT_EQ(p.numbers(), r.numbers);
    if (r.column != 0 && !p.messages.empty()) {
      EXPECT_EQ(p.messages[0].column, r.column);
    }
    for (uint8_t kind : {2, 3}) {
      Parsed q;
      run(q, r.text, kind);
      // Kinds 2 and 3 run no checks; the return-flag message is filed in every kind.
      bool both = std::string(r.text).find("QYWRTN(X)") != std::string::npos;
      EXPECT_EQ(q.numbers(), both ? std::vector<uint16_t>{2027} : std::vector<uint16_t>{});
    }
  }
  Parsed range;
  run(range, "A = X[0];", 0);
  ASSERT_EQ(range.messages.size(), 1u);
  EXPECT_EQ(range.messages[0].numbers, (std::vector<uint32_t>{1, 65535}));
  EXPECT_EQ(range.messages[0].widths, (std::vector<uint16_t>{4, 4}));
  Parsed reply;
  run(reply, "QYWREPLY = 2;", 0);
  ASSERT_EQ(reply.messages.size(), 1u);
  EXPECT_EQ(reply.messages[0].texts, std::vector<std::string>{"QYWREPLY"});
  Parsed noPosition;
  run(noPosition, "QYWRTN;\nQYWRTN(X);", 0);
  ASSERT_EQ(noPosition.messages.size(), 1u);
  EXPECT_EQ(noPosition.messages[0].line, 0u);
  EXPECT_EQ(noPosition.messages[0].column, 0);
}

// The string and arithmetic functions are invocations the generator turns
// into calls of their services; it reads the invocation's mark, which must be
// set in every parse kind, the checked one and the two that run no checks,
// and also when a check of the invocation fails.
TEST(CmnParseChecks, CallFormMarkOfTheStringAndArithmeticFunctions) {
  struct Row {
    const char* text;
    char mark;
  };
  const Row rows[] = {
      {"A = QYWSQRT(B);", '1'},
      {"A = QYWATAN2(B, C);", '1'},
      {"N = QYWSTLEN(C);", '1'},
      {"N = QYWSFIND(C, P, L, 'AB');", '1'},
      {"N = QYWSTOKN(T, C, P, L, ',');", '1'},
      {"N = QYWSCNCT(T, C);", '1'},
      {"QYWSNULT(C);", '1'},
      {"QYWSCOPY(A, B, C, D, E, F);", '1'},
      {"QYWSSET(A, B, C, 'X');", '1'},
      {"A = QYWSQRT(B, C);", '1'},  // two arguments: 2059, marked all the same
      {"QYWWAIT(S);", '0'},          // a service, but no call form
      {"QYWCOMIT();", '0'},
      {"A = ANY-PROC(B);", '0'},     // a process of the application
  };
  for (const Row& r : rows) {
    for (uint8_t kind : {0, 2, 3}) {
      SCOPED_TRACE(std::string(r.text) + " kind " + std::to_string(kind));
      Parsed p;
      run(p, r.text, kind);
      auto list = statements(p.list);
      if (kind == 0 && !p.messages.empty()) {
        // The check stops the parse: no tree is left to look at.
        EXPECT_EQ(r.mark, '1');
        continue;
      }
      ASSERT_EQ(list.size(), 1u);
      const void* invocation = list[0];
      if (list[0]->kind == kNodeAssign) invocation = reinterpret_cast<const AssignNode*>(list[0])->source.get();
      ASSERT_EQ(kindOf(invocation), kNodeInvocation);
      EXPECT_EQ(static_cast<const InvocationNode*>(invocation)->special, r.mark);
    }
  }
}

TEST(CmnParseMain, EmptyTextAndNullText) {
  for (const char* text : {"", "   \n"}) {
    Parsed p;
    run(p, text);
    EXPECT_EQ(p.code, 0u);
    EXPECT_EQ(p.list, nullptr);
    EXPECT_EQ(p.result.number, 0);
  }
  void* list = reinterpret_cast<void*>(1);
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  EXPECT_EQ(CmnParse(nullptr, 0, 0, 0, 0, 0, nullptr, &list, nullptr, &arena, &messageArena, &messages, &result), 0u);
  EXPECT_EQ(list, nullptr);
  CmnParseFree(&arena, &messageArena, &result);
  EXPECT_EQ(result, nullptr);
}

TEST(CmnParseMain, LongestLine) {
  std::string text = "A = 1;";
  char copy[16];
  std::snprintf(copy, sizeof copy, "%s", text.c_str());
  for (uint16_t longest : {3000, 3001}) {
    ParseTextsMode0 descriptor{copy, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
    ParseResult& result = *static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    void* list = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    uint8_t notSign = 0;
    uint32_t code = 0;
    QYWPLMS(0, &descriptor, 0, 1, longest, 0, 0, nullptr, &notSign, &list, &comments, &arena, &messageArena,
            &messages, &result, &code);
    if (longest == 3000) {
      EXPECT_EQ(code, 0u);
      EXPECT_NE(list, nullptr);
    } else {
      EXPECT_EQ(code, 34u);
      EXPECT_EQ(result.number, 101);
      ASSERT_EQ(result.insertCount, 2);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.insert1.data.get()), result.insert1.length),
                "QYWPLMS");
      EXPECT_EQ(result.insert2.type, 'C');
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.insert2.data.get()), result.insert2.length), "4");
    }
    KmxFreeMem(&arena);
    KmxFreeMem(&messageArena);
    CmnFree(&result);
  }
}

TEST(CmnParseMain, NullOutputReference) {
  char text[] = "A = 1;";
  ParseTextsMode0 descriptor{text, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
  ParseResult& result = *static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  uint32_t code = 0;
  ArenaBlock* arena = nullptr;
  QYWPLMS(0, &descriptor, 0, 1, 2000, 0, 0, nullptr, nullptr, nullptr, nullptr, &arena, nullptr, nullptr, &result,
          &code);
  EXPECT_EQ(code, 35u);
  EXPECT_EQ(result.number, 101);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(result.insert2.data.get()), result.insert2.length), "5");
  EXPECT_EQ(arena, nullptr);
  CmnFree(&result);
}

TEST(CmnParseMain, SecondNotSignIsWrittenBack) {
  char text[] = "IF A ~= B;\nEND;";
  ParseTextsMode0 descriptor{text, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0};
  ParseResult& result = *static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  uint8_t notSign = 0;
  uint32_t code = 0;
  QYWPLMS(0, &descriptor, 2, 1, 2000, 0, 0, "#@$^~.", &notSign, &list, &comments, &arena, &messageArena, &messages,
          &result, &code);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(notSign, 1);
  EXPECT_STREQ(text, "IF A ^= B;\nEND;");
  KmxFreeMem(&arena);
  KmxFreeMem(&messageArena);
  CmnFree(&result);
}

TEST(CmnParseMain, ValidatesEachNameOnce) {
  struct Row {
    const char* text;
    size_t answers;  // distinct (class, name) pairs asked of the name validation
    std::vector<uint16_t> numbers;
  };
  const std::string longName(33, 'N');
  const std::string twice = "MOVE 1 TO " + longName + ";\nMOVE 2 TO " + longName + ";";
  const Row rows[] = {
      {"MOVE 1 TO A; MOVE 2 TO A;", 1, {}},
      {"MOVE B TO A; MOVE A TO B;", 2, {}},
      {"A = R.B;", 3, {}},                // A as item; R as record, B as item
      {twice.c_str(), 1, {2010, 2010}},  // the stored answer still reports each use
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ParserTexts texts;
    texts.text = r.text;
    ParseResult* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    ParserSetup setup;
    setup.texts = &texts;
    setup.result = result;
    setup.reduce = QYWPLRD1;
    ParserControl* control = nullptr;
    LexerState* lexer = nullptr;
    ASSERT_EQ(parserOpen(setup, &control, &lexer), 0u);
    void* list = nullptr;
    CommentCell* comments = nullptr;
    EXPECT_EQ(QYWPLPRS(control, lexer, &list, &comments), 0u);
    EXPECT_EQ(control->validatedNames.size(), r.answers);
    ParserOutputs out = parserClose(control, lexer);
    std::vector<uint16_t> numbers;
    for (const Message& m : collectMessages(out.messageList)) numbers.push_back(m.number);
    EXPECT_EQ(numbers, r.numbers);
    KmxFreeMem(&out.arenaFirst);
    KmxFreeMem(&out.messageArena);
    CmnFree(result);
  }
}

TEST(CmnParseMain, ManyDistinctNames) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "MOVE 1 TO N" + std::to_string(i) + ";\n";
  Parsed p;
  run(p, text.c_str());
  EXPECT_EQ(p.code, 0u);
  EXPECT_TRUE(p.messages.empty());
}

// Every allocation of a call in turn fails. When CmnParse cannot get its own
// result block it reports 102 and writes no output at all; a later failure is
// reported through the result block, and whatever was built is still released
// by CmnParseFree (LeakSanitizer watches that).
TEST(CmnParseMain, NoMemory) {
  std::string text;
  for (int i = 0; i < 17; ++i) text += "IF A = 1;\n";  // the block stack grows
  text += "A=B;\n";                                      // a message is filed
  for (int i = 0; i < 17; ++i) text += "END;\n";
  void* const sentinel = reinterpret_cast<void*>(0x10);
  bool completed = false;
  for (int64_t allowed = 0; allowed < 10000 && !completed; ++allowed) {
    SCOPED_TRACE(allowed);
    std::string copy = text;
    void* list = sentinel;
    auto* comments = static_cast<CommentCell*>(sentinel);
    ArenaBlock* arena = nullptr;
    auto* messageArena = static_cast<ArenaBlock*>(sentinel);
    auto* messages = static_cast<MessageRecord*>(sentinel);
    auto* result = static_cast<ParseResult*>(sentinel);
    cmn::allocationLimit().remaining = allowed;
    uint32_t code = CmnParse(copy.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, nullptr, &list, &comments, &arena,
                             &messageArena, &messages, &result);
    cmn::allocationLimit().reset();
    if (allowed == 0) {
      EXPECT_EQ(code, 102u);
      EXPECT_EQ(result, sentinel);
      EXPECT_EQ(list, sentinel);
      EXPECT_EQ(comments, sentinel);
      EXPECT_EQ(arena, nullptr);
      EXPECT_EQ(messageArena, sentinel);
      EXPECT_EQ(messages, sentinel);
      continue;
    }
    ASSERT_NE(result, sentinel);
    ASSERT_NE(result, nullptr);
    if (code == 8) {
      // Enough memory: the two messages of the text and no result message.
      completed = true;
      EXPECT_EQ(result->number, 0);
      EXPECT_NE(list, nullptr);
      std::vector<uint16_t> numbers;
      for (const Message& m : collectMessages(messages)) numbers.push_back(m.number);
      EXPECT_EQ(numbers, (std::vector<uint16_t>{2024, 2012}));
    } else {
      EXPECT_TRUE(code == 27 || code == 29 || code == 30) << code;
      EXPECT_EQ(result->number, 102);
      EXPECT_EQ(result->insertCount, 0);
      EXPECT_EQ(list, nullptr);
    }
    CmnParseFree(&arena, &messageArena, &result);
  }
  EXPECT_TRUE(completed);
}

}  // namespace
