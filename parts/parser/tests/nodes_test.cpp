// Parse stack, stack growth, node builders, message limit, member lines and the
// ";" of ELSE and END statements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "parser_fixture.h"
#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// Opens a parser over default texts and lets a test call the builders directly: the test pushes
// entries as the driver would, calls one builder and looks at the node it returns. Nodes lie in
// the parser's arena, so their addresses hold until TearDown frees it.
class TreeBuilders : public ::testing::Test {
 protected:
  void SetUp() override {
    result_ = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    setup_.texts = &texts_;
    setup_.result = result_;
    ASSERT_EQ(parserOpen(setup_, &control_, &lexer_), 0u);
  }
  void TearDown() override {
    // parserClose hands the two arenas to the caller, who then has to free them; the completion
    // area came from CmnMalloc and is freed apart from them.
    ParserOutputs out = parserClose(control_, lexer_);
    KmxFreeMem(&out.arenaFirst);
    KmxFreeMem(&out.messageArena);
    CmnFree(result_);
  }
  // Pushes a token with a tree.
  void push(uint16_t number, uint32_t line, uint16_t column, void* tree = nullptr) {
    TokenRecord t{};
    t.number = number;
    t.line = line;
    t.column = column;
    ASSERT_EQ(QYWPLPSH(control_, &t), 0u);
    // The push moves parseTop to the new entry, so the tree is set after it; set earlier, it would
    // land on the entry below.
    parseEntry(control_, control_->parseTop).tree.set(tree);
  }
  // Makes a stand-alone operand of 8 bytes with just its kind filled in. The tests compare its
  // address, not its contents.
  void* node(uint32_t kind) {
    uint32_t rc = 0;
    auto* n = static_cast<NodeHead*>(parserAllocate(control_, 8, &rc));
    n->kind = kind;
    return n;
  }
  // Follows the part's first chain, where messages without a line hang; those with a line are
  // reached through word4 instead. No part exists until something is filed, hence the empty
  // result.
  std::vector<MessageRecord*> messages() {
    ImportState* state = contextState(control_->messageContext);
    std::vector<MessageRecord*> out;
    if (state->currentPart == nullptr) return out;
    for (MessageRecord* m = state->currentPart->first.get(); m != nullptr; m = m->sibling.get()) out.push_back(m);
    return out;
  }

  ParserTexts texts_;
  ParserSetup setup_;
  ParseResult* result_ = nullptr;
  ParserControl* control_ = nullptr;
  LexerState* lexer_ = nullptr;
};

TEST_F(TreeBuilders, TokenNode) {
  push(kTokName, 7, 3);
  void* n = nullptr;
  ASSERT_EQ(QYWPLMTK(control_, kTokenCodeName, &n), 0u);
  auto* token = static_cast<TokenNode*>(n);
  EXPECT_EQ(token->kind, kNodeToken);
  uint16_t number = token->token.number;
  uint32_t line = token->token.line;
  // The pushed number kTokName becomes kTokenCodeName in the node, while the line is taken over as
  // it was.
  EXPECT_EQ(number, kTokenCodeName);
  EXPECT_EQ(line, 7u);
}

TEST_F(TreeBuilders, TwoOperandNode) {
  void* left = node(26);
  void* right = node(26);
  push(164, 1, 1, left);
  push(135, 1, 3);
  push(164, 1, 5, right);
  void* n = nullptr;
  ASSERT_EQ(QYWPLBIN(control_, kNodeBinaryAdd, 3, 1, 2, &n), 0u);
  auto* bin = static_cast<TwoOperandNode*>(n);
  EXPECT_EQ(bin->left.get(), left);
  EXPECT_EQ(bin->right.get(), right);
  uint32_t line = bin->line;
  uint16_t column = bin->column;
  EXPECT_EQ(line, 1u);
  EXPECT_EQ(column, 3);
  // Position 0: no subtree and no position.
  ASSERT_EQ(QYWPLBIN(control_, kNodeTrueFalse, 0, 1, 0, &n), 0u);
  bin = static_cast<TwoOperandNode*>(n);
  EXPECT_FALSE(bin->left);
  line = bin->line;
  column = bin->column;
  EXPECT_EQ(line, 0u);
  EXPECT_EQ(column, 0);
}

TEST_F(TreeBuilders, ListOfTrees) {
  void* first = node(22);
  void* second = node(22);
  // An entry with a null tree stands for the still empty list; the builder joins it with the tree
  // on top of the stack.
  push(216, 0, 0);
  push(217, 1, 1, first);
  void* head = nullptr;
  ASSERT_EQ(QYWPLLST(control_, &head), 0u);
  auto* h = static_cast<TreeListHead*>(head);
  EXPECT_EQ(h->kind, kNodeTreeList);
  EXPECT_EQ(h->tree.get(), first);
  // With a single tree the head is its own last element, so appending needs no special case for
  // finding the end.
  EXPECT_EQ(h->last.get(), head);
  // Does by hand what the driver does after a reduction: two entries shrink to one, and that one
  // carries the new tree. Without it the next call would not find the head below the top.
  control_->parseTop -= 1;
  parseEntry(control_, control_->parseTop).tree.set(head);
  push(217, 2, 1, second);
  void* again = nullptr;
  ASSERT_EQ(QYWPLLST(control_, &again), 0u);
  EXPECT_EQ(again, head);
  TreeListCell* cell = h->next.get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->tree.get(), second);
  EXPECT_EQ(h->last.get(), cell);
  // The cell directly follows the 16-byte head in the arena: a 12-byte cell.
  EXPECT_EQ(reinterpret_cast<char*>(cell) - static_cast<char*>(head), 16);
}

TEST_F(TreeBuilders, LinkedListOfThreeItems) {
  void* items[3] = {node(26), node(26), node(26)};
  push(164, 1, 1, items[0]);
  push(132, 1, 2);
  push(164, 1, 4, items[1]);
  void* header = nullptr;
  ASSERT_EQ(QYWPLULT(control_, &header), 0u);
  // Three entries, item, separator and item, give way to one that holds the header. The second
  // call then meets a list instead of a plain item and extends it, returning the same header.
  control_->parseTop -= 2;
  parseEntry(control_, control_->parseTop).tree.set(header);
  push(132, 1, 5);
  push(164, 1, 7, items[2]);
  void* again = nullptr;
  ASSERT_EQ(QYWPLULT(control_, &again), 0u);
  EXPECT_EQ(again, header);
  auto* h = static_cast<LinkedListHeader*>(header);
  EXPECT_EQ(h->kind, kNodeLinkedList);
  LinkedListCell* c = h->first.get();
  // A cell keeps the position of the separator that follows its item: columns 2 and 5 for the
  // first two, and zeros for the last, which has none.
  uint16_t expectedColumns[3] = {2, 5, 0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->item.get(), items[i]);
    uint16_t column = c->column;
    uint32_t line = c->line;
    EXPECT_EQ(column, expectedColumns[i]);
    EXPECT_EQ(line, i < 2 ? 1u : 0u);
    if (i == 2) {
      EXPECT_EQ(h->last.get(), c);
    }
    c = c->next.get();
  }
  EXPECT_EQ(c, nullptr);
}

TEST_F(TreeBuilders, ParseStackGrowsAndStops) {
  std::vector<uint16_t> capacities;
  uint16_t last = control_->parseCapacity;
  capacities.push_back(control_->parseSize);
  uint32_t rc = 0;
  // 5000 pushes are more than enough: 83 entries in 2000 bytes means 24 bytes an entry, so the
  // last size of 51255 bytes holds about 2135.
  for (int i = 0; i < 5000 && rc == 0; ++i) {
    TokenRecord t{};
    t.number = 1;
    rc = QYWPLPSH(control_, &t);
    if (control_->parseCapacity != last) {
      capacities.push_back(control_->parseSize);
      last = control_->parseCapacity;
    }
  }
  EXPECT_EQ(rc, 30u);
  // Sizes grow by half, rounded down: 10125 gives 15187 and 15187 gives 22780. After 51255 the
  // next step would be 76882, which no longer fits the 16-bit size, so growth stops with code 30.
  EXPECT_EQ(capacities, (std::vector<uint16_t>{2000, 3000, 4500, 6750, 10125, 15187, 22780, 34170, 51255}));
  EXPECT_EQ(result_->number, 2001);
  EXPECT_EQ(std::string(result_->text1), "QYWPLSKI");
  uint16_t reason = 0;
  std::memcpy(&reason, result_->data2, 2);
  EXPECT_EQ(reason, 1);
}

TEST_F(TreeBuilders, StateStacksGrowTogether) {
  EXPECT_EQ(control_->stateCapacity, 33);
  EXPECT_EQ(control_->tempCapacity, 33);
  ASSERT_EQ(QYWPLSKI(control_, 0), 0u);
  EXPECT_EQ(control_->stateSize, 300);
  // 300 bytes for 50 states is 6 bytes a state, and 100 bytes for 50 temporary entries is 2. Both
  // stacks must keep the same number of entries, so one call enlarges them together.
  EXPECT_EQ(control_->stateCapacity, 50);
  EXPECT_EQ(control_->tempCapacity, 50);
  EXPECT_EQ(control_->tempSize, 100);
}

TEST_F(TreeBuilders, MessageLimit) {
  for (int i = 0; i < 255; ++i) ASSERT_EQ(parserFileError(control_, 2008, 1 + i, 1, nullptr, 0), 0u);
  // The 256th message is not filed: 2003 takes its place, without a line, and code 40 tells the
  // caller to stop.
  EXPECT_EQ(parserFileError(control_, 2008, 300, 1, nullptr, 0), 40u);
  EXPECT_EQ(control_->highestSeverity, 8);
  std::vector<MessageRecord*> withoutLine = messages();
  ASSERT_EQ(withoutLine.size(), 1u);
  // The stored message block begins 20 bytes into its record.
  auto* block = reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(withoutLine[0]) + 20);
  uint16_t number = block->number;
  EXPECT_EQ(number, 2003);
}

TEST_F(TreeBuilders, ElseTakesTheFollowingSemicolon) {
  uint32_t rc = 0;
  auto* elseNode = static_cast<OneOperandNode*>(parserAllocate(control_, sizeof(OneOperandNode), &rc));
  elseNode->kind = kNodeElse;
  elseNode->lines[0] = 4;
  elseNode->columns[0] = 2;
  auto* semicolon = static_cast<SemicolonNode*>(parserAllocate(control_, sizeof(SemicolonNode), &rc));
  semicolon->kind = kNodeSemicolon;
  semicolon->line = 4;
  semicolon->column = 6;
  auto* cell = static_cast<TreeListCell*>(parserAllocate(control_, sizeof(TreeListCell), &rc));
  cell->kind = kNodeTreeList;
  cell->tree.set(semicolon);
  // The call gets the cell after the ELSE by reference. When it takes the semicolon it moves the
  // pointer on to the following cell, here null, and notes the semicolon's position in the fourth
  // line and column slots.
  TreeListCell* next = cell;
  ASSERT_EQ(QYWPLEES(control_, elseNode, &next), 0u);
  EXPECT_EQ(next, nullptr);
  uint32_t line = elseNode->lines[3];
  uint16_t column = elseNode->columns[3];
  EXPECT_EQ(line, 4u);
  EXPECT_EQ(column, 6);
  // Not followed by a lone ";": message 2004 at the keyword.
  next = nullptr;
  ASSERT_EQ(QYWPLEES(control_, elseNode, &next), 0u);
  ImportState* state = contextState(control_->messageContext);
  ASSERT_NE(state->currentPart, nullptr);
  auto* lineRecord = reinterpret_cast<MessageRecord*>(partmem::fromLink(state->currentPart->word4));
  ASSERT_NE(lineRecord, nullptr);
  EXPECT_EQ(lineRecord->word4, 4u);
}

TEST(ParserMemberLines, LineMapOfModeOne) {
  LineMapEntry later{40, 2, nullptr};
  LineMapEntry entry{10, 3, &later};
  LineMapEntry second{5, 4, nullptr};
  ParserTexts texts;
  texts.mode = 1;
  texts.text = "";
  texts.lineMap1 = &entry;
  texts.secondText = "";
  texts.lineMap2 = &second;
  texts.secondFirstLine = 100;
  // A zeroed control block with mode and texts is all that the line mapping needs, so no parser is
  // opened.
  ParserControl control{};
  control.mode = 1;
  control.texts = &texts;
  struct Case {
    uint32_t in, out;
  } cases[] = {{12, 14}, {10, 10}, {1, 1}, {39, 41}, {41, 44}, {100, 103}};
  for (const Case& c : cases) {
    uint32_t line = c.in;
    QYWPLULN(&control, &line);
    EXPECT_EQ(line, c.out) << c.in;
  }
  // Mode 0 keeps the line; a map that loops back ends the walk.
  LineMapEntry loop{10, 3, nullptr};
  loop.next = &loop;
  texts.lineMap1 = &loop;
  uint32_t line = 12;
  QYWPLULN(&control, &line);
  // The looping entry is applied once: 12 + 2 = 14.
  EXPECT_EQ(line, 14u);
  control.mode = 0;
  line = 12;
  QYWPLULN(&control, &line);
  EXPECT_EQ(line, 12u);
}

TEST(ParserMemberLines, MessagesCarryMemberLines) {
  LineMapEntry entry{1, 3, nullptr};
  parser_test::Options o;
  o.texts.mode = 1;
  o.texts.text = "A = 1;\r\nB ? 2;\r\n";
  o.texts.lineMap1 = &entry;
  parser_test::Outcome out = parser_test::parse(nullptr, o);
  ASSERT_FALSE(out.messages.empty());
  EXPECT_EQ(out.messages[0].number, 2008);
  EXPECT_EQ(out.messages[0].line, 4u);
}

TEST(ParserStacks, HundredAssignmentsKeepTheFirstSizes) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "A = B + 1;\r\n";
  parser_test::Outcome o = parser_test::parse(text.c_str());
  EXPECT_EQ(o.code, 0u);
  EXPECT_EQ(o.listCells, 100u);
  // A finished statement is reduced into the list before the next is read, so the stack depth does
  // not depend on the number of statements.
  EXPECT_EQ(o.parseCapacity, 83);
  EXPECT_EQ(o.stateCapacity, 33);
}

TEST(ParserStacks, NestedParenthesesGrowTheStacks) {
  // None of the 100 opening parentheses can be reduced before its partner comes, so all wait on
  // the stacks, more than the 83 and 33 entries of the first sizes.
  std::string text = "A = " + std::string(100, '(') + "1" + std::string(100, ')') + ";\r\n";
  parser_test::Outcome o = parser_test::parse(text.c_str());
  EXPECT_EQ(o.code, 0u);
  EXPECT_TRUE(o.messages.empty());
  EXPECT_GT(o.parseCapacity, 83);
  EXPECT_GT(o.stateCapacity, 33);
}

TEST(ParserOpen, LongestLineOverTheLimit) {
  ParserTexts texts;
  ParserSetup setup;
  setup.texts = &texts;
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  setup.longestLine = 3001;
  EXPECT_EQ(parserOpen(setup, &control, &lexer), 34u);
  // A failed open still leaves a control block and a lexer to close, and an arena to free.
  ParserOutputs out = parserClose(control, lexer);
  KmxFreeMem(&out.arenaFirst);
  setup.longestLine = 3000;
  EXPECT_EQ(parserOpen(setup, &control, &lexer), 0u);
  out = parserClose(control, lexer);
  KmxFreeMem(&out.arenaFirst);
}

}  // namespace
