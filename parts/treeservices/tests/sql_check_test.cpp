// The SQL clause checker: both kinds over clause chains, with messages read
// back from a real message list.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cmn_internal.h"
#include "sql_check_internal.h"
#include "zvqcmn40.h"

namespace {

// One clause to build. An empty text means a clause without any text block, which is not the same
// as a clause whose text is "".
struct ClauseSpec {
  uint8_t type;
  std::string text;
  // With 0 the marks from the NLS settings apply. Another character replaces the host mark for
  // this clause, so that "%a(1)" with '%' is read as a host variable.
  char hostMark = 0;
  uint32_t firstLine = 0;
};

// The first clause becomes the head and later ones are added behind it, so the chain has the order
// of the specification. Text and textSize are set together, and the size includes the NUL. An
// empty text leaves the clause as SQLGetStubClause made it.
SqlClause* build(const std::vector<ClauseSpec>& spec) {
  SqlClause* head = nullptr;
  for (const auto& c : spec) {
    SqlClause* clause = SQLGetStubClause(c.type);
    if (!c.text.empty()) {
      auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(c.text.size() + 1)));
      std::memcpy(block, c.text.c_str(), c.text.size() + 1);
      clause->text = block;
      clause->textSize = static_cast<uint32_t>(c.text.size() + 1);
    }
    clause->hostMark = c.hostMark;
    clause->firstLine = c.firstLine;
    if (head == nullptr)
      head = clause;
    else
      SQLAddClause(clause, head);
  }
  return head;
}

// SQLRemClause is given the address of head and moves it on to the next clause. The loop ends only
// because of that update.
void release(SqlClause* head) {
  while (head != nullptr) SQLRemClause(head, &head);
}

std::string textOf(const SqlClause* c) { return c != nullptr && c->textSize != 0 ? c->text.get() : "<none>"; }

// The defaulted comparison lets whole lists of messages be compared with EXPECT_EQ.
struct Message {
  uint32_t number;
  uint32_t line;
  std::string insert;
  bool operator==(const Message&) const = default;
};

// Messages of a finished list, in list order.
std::vector<Message> readList(MessageRecord* head) {
  std::vector<Message> out;
  for (MessageRecord* r = head; r != nullptr; r = r->next.get()) {
    // Only records of types '4' and '5' are read as messages. The cast below would misread any
    // other kind of record.
    if (r->type != '4' && r->type != '5') continue;
    // The message block lies directly behind its MessageRecord in the same piece of storage, so
    // its address is the record's address plus the size of the record.
    auto* block = reinterpret_cast<StoredMessageBlock*>(reinterpret_cast<char*>(r) + sizeof(MessageRecord));
    // Only the first insert is kept. It is copied by its stored length, not up to a NUL, and a
    // message without inserts gives an empty string.
    std::string insert;
    if (StoredInsert* in = block->firstInsert.get())
      insert.assign(reinterpret_cast<const char*>(in->data.get()), in->length);
    out.push_back({block->number, block->line, insert});
  }
  // The strings are copies, so the result stays valid after the list is released. A null head
  // gives an empty vector.
  return out;
}

// A message context of its own, as the import would pass.
struct Operation {
  ProcedureContext* context = nullptr;
  // Call code 1 opens the context and stores its pointer, and code 2 in the destructor closes it
  // again.
  Operation() { EXPECT_EQ(QYWPLBES(1, &context, 0, nullptr, nullptr), 0u); }
  ~Operation() {
    uint32_t code = 0;
    // The import arena is released and the list head cleared before the context is closed, so the
    // closing call does not find a head that points to released records.
    QYWPLFRM(&context->importArena, &code);
    contextState(context)->messageListHead = nullptr;
    QYWPLBES(2, &context, 0, nullptr, nullptr);
  }
  std::vector<Message> messages() {
    // This call has to come before the list is read, because it puts the collected messages into
    // the finished list that messageListHead points to.
    QYWUTY4M(context, nullptr, nullptr, nullptr, "3");
    return readList(contextState(context)->messageListHead);
  }
};

// The host marks and national characters of these tests: host ":", column "?",
// special character "^", not-sign "~".
class SqlCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = *pNlsVars;
    pNlsVars->chSqlHostMark1 = ':';
    pNlsVars->chSqlHostMark2 = '?';
    pNlsVars->achNationalChars[3] = '^';
    pNlsVars->achNationalChars[4] = '~';
    record_ = static_cast<ExpandedRcd*>(CmnMalloc(sizeof(ExpandedRcd)));
    // Items are put in at the front, so the record holds KEY and then COL. Column references other
    // than these two, such as ?NOPE, draw message 905. The loop reads record_->items before
    // anything was stored there, so it depends on CmnMalloc returning zeroed storage.
    for (const char* name : {"COL", "KEY"}) {
      auto* item = static_cast<RecordItem*>(CmnMalloc(sizeof(RecordItem)));
      std::strcpy(item->name, name);
      item->next = record_->items.get();
      record_->items = item;
    }
  }
  void TearDown() override {
    // Releases the record together with the items that SetUp linked into it.
    CmnFreeExpandedRcd(record_);
    *pNlsVars = saved_;
  }
  NlsVars saved_{};
  ExpandedRcd* record_ = nullptr;
};

// One row of a table: the clauses to check, then the messages, result and texts that must come
// out.
struct Case {
  const char* name;
  std::vector<ClauseSpec> clauses;
  std::vector<uint32_t> numbers;  // messages expected, in order
  uint32_t minSeverity;           // result at least this (0: exactly 0)
  std::vector<std::string> texts = {};  // clause texts afterwards (empty: not checked)
};

void runTable(const std::vector<Case>& cases, uint32_t kind, ExpandedRcd* record, const char* level = "400") {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own context, so the messages of one row cannot show up in the next.
    Operation op;
    SqlClause* head = build(c.clauses);
    // The checker gets the address of head because it may change the chain as well as the texts.
    // The head must be read again after the call, as the loop over the texts does.
    uint32_t rc = SQLValidateStatement(kind, &head, record, level, op.context, 0, 1);
    if (c.minSeverity == 0)
      EXPECT_EQ(rc, 0u);
    else
      EXPECT_GE(rc, c.minSeverity);
    std::vector<uint32_t> numbers;
    for (const Message& m : op.messages()) numbers.push_back(m.number);
    EXPECT_EQ(numbers, c.numbers);
    if (!c.texts.empty()) {
      std::vector<std::string> texts;
      for (const SqlClause* x = head; x != nullptr; x = x->next.get()) texts.push_back(textOf(x));
      EXPECT_EQ(texts, c.texts);
    }
    release(head);
  }
}

// Blanks may follow a comma in INTO but not precede it, so ":A, :B" passes and ":A ,:B" gives 907.
// Comments and text behind a semicolon do not count as content, which is why such a SELECT gives
// 909. The last row has errors in both clauses but expects only 907, since this kind stops at the
// first error.
TEST_F(SqlCheck, EditorKind) {
  runTable(
      {
          {"into with comma and blank", {{kSqlInto, ":A, :B"}}, {}, 0, {":A, :B"}},
          {"blank before comma", {{kSqlInto, ":A ,:B"}}, {907}, 8},
          {"no comma", {{kSqlInto, ":A :B"}}, {907}, 8},
          {"into of a literal", {{kSqlInto, "'X'"}}, {907}, 8},
          {"select with a comment only", {{kSqlSelect, "/* nothing */"}}, {909}, 8},
          {"select after a semicolon", {{kSqlSelect, "; rest"}}, {909}, 8},
          {"where of blanks is emptied", {{kSqlWhere, "   \r\n  \r\n"}}, {}, 0, {""}},
          {"where without text keeps none", {{kSqlWhere, ""}}, {}, 0, {"<none>"}},
          {"where of a comment keeps it", {{kSqlWhere, "/* why */"}}, {}, 0, {"/* why */"}},
          {"open literal", {{kSqlWhere, "A = 'abc\r\nB = 1"}}, {910}, 8},
          {"doubled apostrophe", {{kSqlWhere, "A = 'it''s'"}}, {}, 0},
          {"double-quoted identifier", {{kSqlWhere, "\"A B\" = 1"}}, {}, 0},
          {"column not in the record", {{kSqlWhere, "?NOPE = 1"}}, {905}, 8},
          {"column upper-cased", {{kSqlWhere, "?col = :key"}}, {}, 0, {"?COL = :KEY"}},
          {"qualified column", {{kSqlWhere, "?R.COL = 1"}}, {905}, 8},
          {"empty host variable", {{kSqlWhere, "A = : "}}, {901}, 8},
          {"not-sign kept in kind 7", {{kSqlWhere, "A ~= 1"}}, {}, 0, {"A ~= 1"}},
          {"special character between tokens", {{kSqlInto, ":A,^:B"}}, {}, 0},
          {"slash inside a reference", {{kSqlWhere, ":A/2 = 1"}}, {1310}, 8},
          {"first error ends the check",
           {{kSqlInto, ":A :B"}, {kSqlSelect, "/* x */"}}, {907}, 8},
      },
      kSqlCheckEditor, record_);
}

// This kind goes on after an error: the open literal in WHERE gives 910 and the empty SELECT still
// gives 909. Within one INTO only the first error is filed. The not-sign pairs are rewritten as
// "~=" to "<>", "~<" to ">=" and "~>" to "<=", with a single 1305 for three of them. Parentheses
// become brackets even where the reference is then refused.
TEST_F(SqlCheck, ImportKind) {
  runTable(
      {
          {"only the first into error", {{kSqlInto, ":A :B :C ,:D"}}, {907}, 8},
          {"another host mark", {{kSqlWhere, "%a(1) = 2", '%'}}, {}, 0, {":A[1] = 2"}},
          {"into subscript", {{kSqlInto, "%A(B)", '%'}}, {}, 0, {":A[B]"}},
          {"not-sign rewritten, one message",
           {{kSqlWhere, "A ~= 1 AND B ~< 2 AND C ~> 3"}}, {1305}, 4, {"A <> 1 AND B >= 2 AND C <= 3"}},
          {"not-sign after a reference", {{kSqlWhere, ":A~=1"}}, {1305}, 4, {":A<>1"}},
          {"errors go on", {{kSqlWhere, "A = 'x"}, {kSqlSelect, "/* y */"}}, {910, 909}, 8},
          {"column with parentheses refused", {{kSqlWhere, "?COL(1) = 2"}}, {905}, 8, {"?COL[1] = 2"}},
      },
      kSqlCheckImport, record_);
}

TEST_F(SqlCheck, LevelMinusRule) {
  Operation op;
  // With level "322" a minus ends the reference and gets a blank on both sides unless one is there
  // already. ":A-B" grows by two characters and ":C- D" by one.
  SqlClause* head = build({{kSqlWhere, ":A-B = 1 AND :C- D = 2"}});
  EXPECT_EQ(SQLValidateStatement(kSqlCheckImport, &head, record_, "322", op.context, 0, 1), 0u);
  EXPECT_EQ(textOf(head), ":A - B = 1 AND :C - D = 2");
  // The text went from 22 to 25 characters, so the size must now be 26. A stale size would cut the
  // text or lose its NUL.
  EXPECT_EQ(head->textSize, std::strlen(head->text.get()) + 1);
  release(head);

  // Other levels keep the minus inside the reference.
  Operation other;
  // The same kind of text at level "400" is one name with a minus in it. It is only changed to
  // upper case.
  head = build({{kSqlWhere, ":a-b = 1"}});
  SQLValidateStatement(kSqlCheckImport, &head, record_, "400", other.context, 0, 1);
  EXPECT_EQ(textOf(head), ":A-B = 1");
  release(head);
}

TEST_F(SqlCheck, ImportLineNumbers) {
  Operation op;
  SqlClause* head = build({{kSqlWhere, "X = 'a\r\nY = 1\r\nZ = 'b", 0, 10}});
  // Line 11 of the clause stood for three records of the file.
  auto* skip = static_cast<SqlLineSkip*>(CmnMalloc(sizeof(SqlLineSkip)));
  skip->line = 11;
  skip->increment = 3;
  head->lineSkips = skip;
  EXPECT_GE(SQLValidateStatement(kSqlCheckImport, &head, record_, "400", op.context, 0, 1), 8u);
  std::vector<Message> got = op.messages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (Message{910, 10, "X = 'a"}));
  EXPECT_EQ(got[1], (Message{910, 14, "Z = 'b"}));
  // The skip entry belongs to the test. It is taken off the clause before it is freed, so that
  // release does not meet a dangling pointer.
  head->lineSkips = nullptr;
  CmnFree(skip);
  release(head);
}

TEST_F(SqlCheck, LiteralInsertIsCut) {
  Operation op;
  // The line has 5 + 300 = 305 characters, more than a name buffer holds.
  std::string text = "A = '" + std::string(300, 'x');
  SqlClause* head = build({{kSqlWhere, text}});
  EXPECT_GE(SQLValidateStatement(kSqlCheckEditor, &head, record_, nullptr, op.context, 0, 1), 8u);
  std::vector<Message> got = op.messages();
  ASSERT_EQ(got.size(), 1u);
  // The insert is cut to one less than the buffer size, which leaves room for the NUL.
  EXPECT_EQ(got[0].insert, text.substr(0, kSqlNameBuffer - 1));
  release(head);
}

TEST_F(SqlCheck, SingleRowOrderBy) {
  {
    Operation op;
    SqlClause* head = build({{kSqlWhere, "A = 1 ORDER BY B"}, {kSqlInto, "'x'"}});
    // For the editor kind an ORDER BY inside WHERE gives 919 and result 4 before any clause is
    // scanned.
    EXPECT_EQ(SQLValidateStatement(kSqlCheckEditor, &head, record_, nullptr, op.context, 1, 0), 4u);
    std::vector<Message> got = op.messages();
    ASSERT_EQ(got.size(), 1u);  // nothing scanned: the INTO error is not seen
    EXPECT_EQ(got[0].number, 919u);
    release(head);
  }
  {
    Operation op;
    SqlClause* head = build({{kSqlInto, ":A :B"}, {kSqlWhere, "A = 1 ORDER BY B"}});
    // The import kind scans first and files 907, then adds 1084 for the ORDER BY. The larger
    // result wins, so the 4 of the ORDER BY does not hide the 8.
    EXPECT_GE(SQLValidateStatement(kSqlCheckImport, &head, record_, "400", op.context, 1, 0), 8u);
    std::vector<uint32_t> numbers;
    for (const Message& m : op.messages()) numbers.push_back(m.number);
    EXPECT_EQ(numbers, (std::vector<uint32_t>{907, 1084}));
    // The ORDER BY has been moved out of the WHERE text into a clause of its own, marked as split.
    const SqlClause* order = SQLSearchForClause(head, kSqlOrderBy);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->split, 1u);
    release(head);
  }
  {
    Operation op;
    SqlClause* head = build({{kSqlWhere, "A = 1 ORDER BY B"}});
    // With nothing else wrong, the ORDER BY alone gives exactly 4.
    EXPECT_EQ(SQLValidateStatement(kSqlCheckImport, &head, record_, "400", op.context, 1, 0), 4u);
    release(head);
  }
}

TEST_F(SqlCheck, StateTableAndHelpers) {
  const SqlStateRoutine expected[10] = {s0, s1, s2, s3, s4, s5, s6, s7, s8, s9};
  // The position in the table is the state number, so entry i has to be routine s<i>. Putting in a
  // routine or changing the order shifts the states behind it.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(SQLClauseStates[i], expected[i]);
  SqlClause* empty = SQLGetStubClause(kSqlWhere);
  EXPECT_EQ(CallNLS_Whatitis(empty, 0), 1u);
  // This clause has no text and is in no chain, so freeing the block itself is enough.
  CmnFree(empty);
  EXPECT_EQ(SQLValidateHostForm("COL", record_), 0u);
}

// The editor's check of stored members hands out the collected list.
TEST_F(SqlCheck, EditorSyntaxCheckOfStoredMembers) {
  auto* fun = static_cast<ExpandedFun*>(CmnMalloc(sizeof(ExpandedFun)));
  // The process holds its clauses as FunSqlClause while build makes SqlClause. The two are cast
  // into each other, so their layouts must stay alike.
  fun->sqlClauses = reinterpret_cast<FunSqlClause*>(build({{kSqlSelect, "?COL"}, {kSqlWhere, "?NOPE = 1"}}));
  void* processFlat = nullptr;
  uint32_t processSize = 0;
  // The syntax check takes the flat stored form of both members and not the expanded ones, so both
  // are flattened first.
  ASSERT_EQ(CmnPutExpandedFun(fun, &processFlat, &processSize, 0), 0u);
  void* recordFlat = nullptr;
  uint32_t recordSize = 0;
  ASSERT_EQ(CmnPutExpandedRcd(record_, &recordFlat, &recordSize, 0), 0u);

  MessageRecord* list = nullptr;
  ParseResult* buffer = nullptr;
  EXPECT_GE(SQLValidateStatementSyntax(processFlat, recordFlat, 0, &list, &buffer, 0), 8u);
  ASSERT_NE(buffer, nullptr);
  // The messages are copied out before the buffer is released. After
  // SQLValidateStatementSyntaxFree the list is not read again.
  std::vector<Message> got = readList(list);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Message{905, 0, "NOPE"}));
  SQLValidateStatementSyntaxFree(buffer);

  // A clean statement collects nothing.
  CmnFreeExpandedFun(fun);
  fun = static_cast<ExpandedFun*>(CmnMalloc(sizeof(ExpandedFun)));
  fun->sqlClauses = reinterpret_cast<FunSqlClause*>(build({{kSqlWhere, "?COL = :A"}}));
  CmnFree(processFlat);
  ASSERT_EQ(CmnPutExpandedFun(fun, &processFlat, &processSize, 0), 0u);
  // A result of 0 still hands out a buffer to release, and the list must read as empty instead of
  // keeping the message of the first round.
  EXPECT_EQ(SQLValidateStatementSyntax(processFlat, recordFlat, 0, &list, &buffer, 0), 0u);
  EXPECT_TRUE(readList(list).empty());
  SQLValidateStatementSyntaxFree(buffer);

  CmnFreeExpandedFun(fun);
  CmnFree(processFlat);
  CmnFree(recordFlat);
}

// The checker passes runs of quiet characters over in one loop; with that off
// it calls one state routine per character. Both must give the same result,
// texts and messages on any clause chain.
struct CheckOutcome {
  uint32_t result;
  std::vector<std::string> texts;
  std::vector<Message> messages;
  bool operator==(const CheckOutcome&) const = default;
};

CheckOutcome checkOnce(const std::vector<ClauseSpec>& spec, uint32_t kind, ExpandedRcd* record, const char* level,
                       bool skipping) {
  // The switch is global. It is set for each run and turned on again at the end, so that later
  // tests run with skipping on.
  sqlcheck::setQuietRunSkipping(skipping);
  Operation op;
  SqlClause* head = build(spec);
  // Members in a braced list are evaluated from left to right, so the check runs before its
  // messages are read. The texts are filled in afterwards because the checker may change them and
  // the chain.
  CheckOutcome out{SQLValidateStatement(kind, &head, record, level, op.context, 0, 1), {}, op.messages()};
  for (const SqlClause* x = head; x != nullptr; x = x->next.get()) out.texts.push_back(textOf(x));
  release(head);
  sqlcheck::setQuietRunSkipping(true);
  return out;
}

TEST_F(SqlCheck, RunSkippingEqualsOneRoutinePerCharacter) {
  // A fixed seed with std::mt19937 gives the same sequence on each run, so a failing chain number
  // can be looked up again.
  std::mt19937 random(46);
  // The alphabet mixes quiet characters with ones that change the state: marks, quotes, comment
  // signs, line ends, brackets and the not-sign.
  const std::string alphabet = "abcXYZ019_.#@$ \r\n\"'/*;,:?^~-()[]=<>+!";
  const uint8_t types[] = {kSqlSelect, kSqlInto, kSqlSet, kSqlWhere, kSqlOrderBy, kSqlValues, kSqlFrom};
  std::vector<std::vector<ClauseSpec>> chains = {
      {{kSqlWhere, "CUSTNO = :CUST.NO7 AND NAME = 'O''NEIL 7' /* by name\r\n  AND BAL > :LIMIT[8] ; balance\r\n"
                   "  AND \"REGION\" IN ('N', 'S') OR ID = :rec.id", 0, 3}},
      {{kSqlSelect, "?col, ?key"}, {kSqlInto, ":a , :b(1) :c"}, {kSqlWhere, "?col ~= :x-y and ?nope = 1"}},
      {{kSqlSelect, "?col AS c,?nope,?key"}}, {{kSqlSet, "?col = :a.b[c],^?nope = 'x'"}},
      {{kSqlInto, ":a,:b ^ :c /* n */"}, {kSqlWhere, "\"q\" = :d.e(f) -- x\r\n^?key>:g;h\r\n"}},
      {{kSqlWhere, ":abc/def = ?key/*c*/ AND :x[1]=:y(2)"}, {kSqlOrderBy, "  \r\n "}},
      {{kSqlOrderBy, "(( c(x>y", '('}}, {{kSqlWhere, "a[b] = c[d", '['}},
  };
  // Adds 400 chains of one to three clauses to the eight written out above. With two kinds and two
  // levels that makes 408 * 4 = 1632 comparisons.
  for (int n = 0; n < 400; ++n) {
    std::vector<ClauseSpec> chain;
    for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k) {
      // The types are single bytes, so sizeof gives their number. The draws happen in the order of
      // the members, which keeps the chains repeatable. Texts have 0 to 59 characters, and about
      // one clause in four uses '!' as its host mark.
      ClauseSpec c{types[random() % sizeof types], std::string(random() % 60, ' '), random() % 4 == 0 ? '!' : '\0',
                   static_cast<uint32_t>(random() % 5)};
      for (char& ch : c.text) ch = alphabet[random() % alphabet.size()];
      chain.push_back(c);
    }
    chains.push_back(chain);
  }
  for (size_t i = 0; i < chains.size(); ++i)
    for (uint32_t kind : {kSqlCheckEditor, kSqlCheckImport})
      for (const char* level : {"400", "322"}) {
        SCOPED_TRACE(testing::Message() << "chain " << i << " kind " << kind << " level " << level);
        // The order in which the two calls are evaluated does not matter, because checkOnce sets
        // the switch itself each time.
        EXPECT_EQ(checkOnce(chains[i], kind, record_, level, true), checkOnce(chains[i], kind, record_, level, false));
      }
}

TEST_F(SqlCheck, NoMemoryWhileSpacingAMinus) {
  Operation op;
  SqlClause* head = build({{kSqlWhere, ":A-B = 1"}});
  // The limit is set only after the chain is built and is lifted right after the call, so the
  // failure can hit nothing but the checker. Spacing the minus needs two more characters and
  // therefore a new block.
  cmn::allocationLimit().remaining = 0;
  uint32_t rc = SQLValidateStatement(kSqlCheckImport, &head, record_, "322", op.context, 0, 1);
  cmn::allocationLimit().reset();
  EXPECT_GE(rc, 8u);
  EXPECT_EQ(textOf(head), ":A-B = 1");  // the text stays as it was
  release(head);
}

}  // namespace
