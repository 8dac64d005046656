// The name reference check and the argument checks of CALL and of the special
// functions.
#include <cstring>
#include <new>

#include "checks.h"
#include "zvqcmn40.h"

namespace {

// Marks a part that a pattern does not allow. checkPart refuses such a part without calling the
// name validation and without a message.
constexpr uint8_t kNoName = 0xFF;
constexpr uint8_t kMap = 1, kItem = 3, kRecord = 4, kTable = 8, kProcess = 9, kApplication = 46;
constexpr uint8_t kNameOptions = 0x60;

// The class each part of an operand must validate as. A part the operand does not have is not
// tested, so a pattern with a qualifier also takes a bare name.
struct Pattern {
  uint8_t part[4];  // qualifier, name, subscript qualifier, subscript name
};
constexpr Pattern kNone{{kNoName, kNoName, kNoName, kNoName}};
// For REC.ITEM(REC2.IDX) the parts validate in this order as classes 4, 3, 4 and 3; for a bare
// ITEM only the second entry counts.
constexpr Pattern kDataItem{{kRecord, kItem, kRecord, kItem}};
constexpr Pattern kApplicationName{{kNoName, kApplication, kNoName, kNoName}};
constexpr Pattern kProcessName{{kNoName, kProcess, kNoName, kNoName}};
constexpr Pattern kMapItem{{kMap, kItem, kRecord, kItem}};
constexpr Pattern kPlainItem{{kRecord, kItem, kNoName, kNoName}};
constexpr Pattern kRecordName{{kNoName, kRecord, kNoName, kNoName}};
constexpr Pattern kTableName{{kNoName, kTable, kNoName, kNoName}};
constexpr Pattern kItemName{{kNoName, kItem, kNoName, kNoName}};
constexpr Pattern kMapName{{kNoName, kMap, kNoName, kNoName}};

struct ContextPatterns {
  Pattern first;
  Pattern second;
  bool two;
};

// The name patterns of each usage context 0 to 52.
constexpr ContextPatterns patternsOf(uint8_t context) {
  // Contexts not listed, such as 4, 7, 12 and 13, fall to the data item pattern, which allows a
  // record qualifier and a subscript.
  switch (context) {
    case 0: case 1: case 2: case 3: return {kNone, kNone, false};
    case 6: case 8: case 36: return {kApplicationName, kNone, false};
    case 10: case 11: case 14: case 15: case 34: case 35: case 41: return {kProcessName, kNone, false};
    case 16: case 29: case 32: return {kMapItem, kNone, false};
    // A subscripted operand cannot match the plain item and gets its chance with the map item
    // pattern, whose messages are the ones kept if both fail.
    case 17: case 33: return {kPlainItem, kMapItem, true};
    case 20: case 46: case 49: return {kPlainItem, kNone, false};
    case 21: case 37: case 45: case 48: case 50: case 51: return {kRecordName, kNone, false};
    case 38: case 42: return {kTableName, kNone, false};
    case 39: case 43: case 44: return {kItemName, kNone, false};
    case 47: case 52: return {kMapName, kNone, false};
    default: return {kDataItem, kNone, false};
  }
}

// A message held back until the patterns have failed; number 0 means that none is waiting.
struct Prepared {
  uint16_t number = 0;
  uint32_t line = 0;
  uint16_t column = 0;
  bool withColumn = false;
};

// The answer of the name validation for (text, class), asked once per parse.
uint32_t validated(ParserControl* control, const TokenRecord& t, uint8_t nameClass, ParserControl::NameAnswer* out) {
  const char* text = t.text.get();
  std::string key;
  try {
    key.reserve(size_t{t.length} + 1);
    // The class byte comes first in the key, so one text validated as an item and as a record has
    // two separate answers.
    key.push_back(static_cast<char>(nameClass));
    key.append(text, t.length);
    auto found = control->validatedNames.find(key);
    if (found != control->validatedNames.end()) {
      *out = found->second;
      return 0;
    }
    char destination[32];
    uint8_t options = kNameOptions, flags = 0, kind = 0;
    uint16_t length = 0, code = 0;
    uint32_t result = VALVNAME(control->messageContext, text, t.length, nameClass, &options, destination, &flags,
                               &length, &kind, &code);
    *out = ParserControl::NameAnswer{static_cast<uint16_t>(result), code};
    // Refusals are stored as well as acceptances, so a wrong name used many times is validated
    // once per class.
    control->validatedNames.emplace(std::move(key), *out);
  } catch (const std::bad_alloc&) {
    return kParseNoMemory;
  }
  return 0;
}

// One part of a pattern: sets `good` and may prepare a message.
uint32_t checkPart(ParserControl* control, const void* node, uint8_t nameClass, bool* good, Prepared* message) {
  // Comes before the token test, so a forbidden part is refused even if it is a literal. With no
  // message prepared, the failure shows only through good.
  if (nameClass == kNoName) {
    *good = false;
    return 0;
  }
  const TokenRecord* t = tokenOf(node);
  // Tokens that are not code names, carry flag 0x80 or 0x40, or have no text are not validated and
  // leave good as it was. This is how literals pass a name pattern.
  if (t == nullptr || t->number != kTokenCodeName || (t->flags & 0xC0) || t->text.get() == nullptr) return 0;
  ParserControl::NameAnswer answer{};
  uint32_t rc = validated(control, *t, nameClass, &answer);
  if (rc != 0) return rc;
  if (answer.result == 0) return 0;
  *good = false;
  // Codes 115 and 114 become messages 2010 and 2009 with the column; 113 is accepted although the
  // result was not zero; any other code is itself the message number and goes out without a
  // column.
  switch (answer.code) {
    case 115:
      *message = Prepared{2010, t->line, t->column, true};
      break;
    case 114:
      *message = Prepared{2009, t->line, t->column, true};
      break;
    case 113:
      *good = true;
      break;
    default:
      *message = Prepared{answer.code, t->line, t->column, false};
      break;
  }
  return 0;
}

// Tries one pattern on the operand; `matched` tells whether all four parts are good.
uint32_t tryPattern(ParserControl* control, const void* node, const Pattern& p, bool* matched, Prepared* messages) {
  // Parts start as good and only a test can clear them, so the parts an operand lacks do not stand
  // in the way of a match.
  bool good[4] = {true, true, true, true};
  uint32_t rc = 0;
  // Checks a bare or qualified name. The two numbers index the pattern, the good flags and the
  // messages alike: 0 and 1 for the operand, 2 and 3 for its subscript.
  auto nameParts = [&](const void* n, int qualifier, int name) -> uint32_t {
    if (kindOf(n) == kNodeToken) return checkPart(control, n, p.part[name], &good[name], &messages[name]);
    if (kindOf(n) != kNodeDot) return kParseCheckShape;
    const auto* dot = static_cast<const TwoOperandNode*>(n);
    uint32_t r = checkPart(control, dot->left.get(), p.part[qualifier], &good[qualifier], &messages[qualifier]);
    if (r == 0) r = checkPart(control, dot->right.get(), p.part[name], &good[name], &messages[name]);
    return r;
  };
  switch (kindOf(node)) {
    case kNodeToken:
    case kNodeDot:
      rc = nameParts(node, 0, 1);
      break;
    case kNodeSubscript: {
      const auto* s = static_cast<const SubscriptNode*>(node);
      rc = nameParts(s->array.get(), 0, 1);
      if (rc == 0) rc = nameParts(s->subscript.get(), 2, 3);
      break;
    }
    case kNodeInvocation:
      // An invocation is judged by its function name alone; its arguments are not looked at here.
      rc = checkPart(control, static_cast<const InvocationNode*>(node)->name.get(), p.part[1], &good[1], &messages[1]);
      break;
    // A signed operand has no name part tested, so it matches whatever the pattern, even kNone.
    case kNodeUnaryMinus:
    case kNodeUnaryPlus:
      break;
    default:
      return kParseCheckShape;
  }
  *matched = good[0] && good[1] && good[2] && good[3];
  return rc;
}

}  // namespace

// Returns 0 when the operand fits a pattern and also when its messages were issued; other codes
// end the parse. Nothing is issued while patterns are being tried, so a failure of the first
// leaves no message behind if the second fits.
uint32_t QYWPLTCK(ParserControl* control, const void* node, uint8_t context) {
  if (node == nullptr) return 0;
  uint32_t rc = QYWPLVEZ(control, node, context);
  if (rc != 0) return rc;
  const ContextPatterns patterns = patternsOf(context);
  Prepared messages[4];
  for (int i = 0; i < (patterns.two ? 2 : 1); ++i) {
    // Cleared for each pattern, so that after a double failure only the last pattern's messages
    // remain.
    for (Prepared& m : messages) m = Prepared{};
    bool matched = false;
    rc = tryPattern(control, node, i == 0 ? patterns.first : patterns.second, &matched, messages);
    if (rc != 0) return rc;
    if (matched) return 0;
  }
  bool any = false;
  for (const Prepared& m : messages) {
    if (m.number == 0) continue;
    any = true;
    rc = checkMessage(control, m.number, m.line, m.column, m.withColumn);
    if (rc != 0) return rc;
  }
  if (any) return 0;
  // Reached when the operand was refused but no part prepared a message. An example is a qualified
  // name in context 10 whose right side is a good process name: the qualifier is refused silently.
  parserFillResult(control->result, 101, "QYWPLTCK", 1, 2);
  return kParseNameCheck;
}

namespace {

// The arguments of a CALL or an invocation, in order.
template <typename Visit>
uint32_t forEachArgument(const void* arguments, Visit visit) {
  // No arguments means no visits and 0. A single argument may come without a list around it and is
  // visited directly; in a list the first nonzero code stops the walk.
  if (arguments == nullptr) return 0;
  if (kindOf(arguments) != kNodeLinkedList) return visit(arguments);
  for (const LinkedListCell* cell = static_cast<const LinkedListHeader*>(arguments)->first.get(); cell != nullptr;
       cell = cell->next.get()) {
    uint32_t rc = visit(cell->item.get());
    if (rc != 0) return rc;
  }
  return 0;
}

// True when t starts in the column right after end on the same line, with no blank between. A line
// or column of 0 means an unknown position and never counts as touching.
bool touchesEnd(const SourcePosition& end, const TokenRecord& t) {
  return end.line != 0 && end.column != 0 && t.line != 0 && t.column != 0 && end.line == t.line &&
         uint32_t{t.column} == uint32_t{end.column} + 1;
}

// Gives the column of the last character: a name of 5 characters at column 6 ends at 10, so an
// argument at column 11 touches it. A name that is not a token leaves the line at 0, which
// switches the test off for the first argument.
SourcePosition nameEnd(const void* name) {
  SourcePosition p;
  if (const TokenRecord* t = tokenOf(name)) {
    p.line = t->line;
    p.column = static_cast<uint16_t>(t->column + (t->length > 0 ? t->length - 1 : 0));
    p.found = true;
  }
  return p;
}

}  // namespace

// Checks the arguments of a CALL one by one, then the rules that concern the whole list. The
// variable before holds where the previous operand ended, at first the program name, so the blank
// test depends on its update at the end of each visit.
uint32_t QYWPLS15(ParserControl* control, const void* name, const void* arguments) {
  uint32_t count = 0;
  SourcePosition before = nameEnd(name);
  bool pcb = false, psb = false;
  uint32_t wordLine = 0;
  uint16_t wordColumn = 0;
  uint32_t rc = forEachArgument(arguments, [&](const void* argument) -> uint32_t {
    ++count;
    uint32_t kind = kindOf(argument);
    if (kind != kNodeToken && kind != kNodeDot && kind != kNodeSubscript) {
      // Other expressions are not allowed as arguments. The severity goes up even when the
      // position is 0 and no message is issued; the walk then goes on with the next argument.
      if (control->highestSeverity < 8) control->highestSeverity = 8;
      SourcePosition at = QYWPLDIF(control, argument);
      if (!at.found) return kParseCheckShape;
      return at.line != 0 && at.column != 0 ? checkMessage(control, 2039, at.line, at.column, true) : 0;
    }
    uint32_t r = 0;
    // Tests for equality, so a list of 40 plain arguments gets the message once, at the 31st.
    if (count == 31) {
      SourcePosition at = QYWPLDIF(control, argument);
      r = checkMessage(control, 2040, at.line, at.column, false);
      if (r != 0) return r;
    }
    const TokenRecord* t = tokenOf(argument);
    // The two words differ at index 6, C against S. The position kept is that of the last one
    // seen, where message 2037 is placed.
    if (t != nullptr && (tokenTextIs(*t, "QYWDLPCB") || tokenTextIs(*t, "QYWDLPSB"))) {
      (t->text.get()[6] == 'C' ? pcb : psb) = true;
      wordLine = t->line;
      wordColumn = t->column;
    }
    r = QYWPLTCK(control, argument, 7);
    if (r != 0) return r;
    if (t != nullptr && touchesEnd(before, *t)) r = checkMessage(control, 2013, t->line, t->column, true);
    if (r != 0) return r;
    before = QYWPLDIL(control, argument);
    return before.found ? 0u : uint32_t{kParseCheckShape};
  });
  if (rc != 0) return rc;
  const TokenRecord* program = tokenOf(name);
  // Unless the program token carries flag 0x80, integer literals are refused and the first one is
  // reported. That return comes before the test for the two words, so message 2037 is not issued
  // as well.
  if (program == nullptr || !(program->flags & 0x80)) {
    const TokenRecord* integer = nullptr;
    forEachArgument(arguments, [&](const void* argument) -> uint32_t {
      const TokenRecord* t = tokenOf(argument);
      if (integer == nullptr && t != nullptr && t->number == kTokenCodeInteger) integer = t;
      return 0;
    });
    if (integer != nullptr) return checkMessage(control, 2039, integer->line, integer->column, true);
  }
  if (pcb && psb) return checkMessage(control, 2037, wordLine, wordColumn, false);
  return 0;
}

namespace {

constexpr uint32_t kMarkedArguments = 7;

struct ArgumentInfo {
  const void* node;
  bool string;
  bool integer;
  uint16_t stringLength;  // characters between the delimiters, a doubled delimiter once
};

// Counts what lies between the delimiters: 'IT''S' is 7 long and gives 4. The bound on i + 2 keeps
// the closing delimiter from being taken as the second half of a doubled one. When the first
// character is not the delimiter, counting starts one place later.
uint16_t literalLength(const TokenRecord& t) {
  const char* text = t.text.get();
  if (text == nullptr || t.length < 2) return 0;
  char quote = text[t.number == kTokenCodeDbcsString && t.length > 2 ? 1 : 0];
  uint32_t start = text[0] == quote ? 1 : 2;
  uint16_t n = 0;
  for (uint32_t i = start; i + 1 < t.length; ++i) {
    if (text[i] == quote && i + 2 < t.length && text[i + 1] == quote) ++i;
    ++n;
  }
  return n;
}

// The rules of the special functions; each returns true when it found an error and
// moves *at to the argument it names (0: the function name).
struct RuleState {
  const ArgumentInfo* args;
  uint32_t n;
  uint32_t at = 0;
  bool error = false;
  // k counts from 1. Testing n and the recorded limit first keeps the index inside args, and an
  // absent argument does not count as a literal.
  bool literal(uint32_t k) const { return k <= n && k <= kMarkedArguments && (args[k - 1].string || args[k - 1].integer); }
  bool integer(uint32_t k) const { return k <= n && k <= kMarkedArguments && args[k - 1].integer; }
  bool string(uint32_t k) const { return k <= n && k <= kMarkedArguments && args[k - 1].string; }
  void fail(uint32_t k) {
    error = true;
    at = k;
  }
  // n must be exactly `count` (fewer: error at the name; more: at argument count + 1).
  bool exactly(uint32_t count) {
    if (n < count) fail(0);
    else if (n > count) fail(count + 1);
    return !error;
  }
  // The first argument of a group must not be an integer literal, nor a string if target is set;
  // the others must not be strings. The loop runs on after an error, so the last bad argument is
  // the one reported.
  void group(bool target, uint32_t first, uint32_t count) {
    for (uint32_t k = first; k < first + count; ++k) {
      bool bad = k == first ? (target ? literal(k) : integer(k)) : string(k);
      if (bad) fail(k);
    }
  }
};

enum class Rule { None, Conv, Wait, Rtn, Conct, Purge, Commit, Scrpt, Scopy, Scmpr, Stlen, Sset, Sfind, Scnct, Sccws,
                  Stokn, Snult, OneArith, TwoArith, Uierr, Uiloc };

struct FunctionRule {
  const char* name;
  Rule rule;
  uint16_t message;
};

// Names match in full, so the order does not matter and QYWLOG and QYWLOG10 stay apart. A function
// without an entry has no argument rule.
constexpr FunctionRule kRules[] = {
    {"QYWCONV", Rule::Conv, 2045},     {"QYWWAIT", Rule::Wait, 2044},     {"QYWRTN", Rule::Rtn, 2060},
    {"QYWCONCT", Rule::Conct, 2043},   {"QYWPURGE", Rule::Purge, 2046},   {"QYWC10", Rule::Commit, 2039},
    {"QYWC11", Rule::Commit, 2039},    {"QYWCOMIT", Rule::Commit, 2039},  {"QYWG10", Rule::Commit, 2039},
    {"QYWG11", Rule::Commit, 2039},    {"QYWROLLB", Rule::Commit, 2039},  {"QYWSCRPT", Rule::Scrpt, 2060},
    {"QYWSCOPY", Rule::Scopy, 2050},   {"QYWSCMPR", Rule::Scmpr, 2051},   {"QYWSTLEN", Rule::Stlen, 2052},
    {"QYWSSET", Rule::Sset, 2053},     {"QYWSFIND", Rule::Sfind, 2054},   {"QYWSCNCT", Rule::Scnct, 2055},
    {"QYWSCCWS", Rule::Sccws, 2056},   {"QYWSTOKN", Rule::Stokn, 2057},   {"QYWSNULT", Rule::Snult, 2058},
    {"QYWSBLKT", Rule::Snult, 2058},   {"QYWABS", Rule::OneArith, 2059},  {"QYWACOS", Rule::OneArith, 2059},
    {"QYWASIN", Rule::OneArith, 2059}, {"QYWATAN", Rule::OneArith, 2059}, {"QYWBYTES", Rule::OneArith, 2059},
    {"QYWCEIL", Rule::OneArith, 2059}, {"QYWCOS", Rule::OneArith, 2059},  {"QYWCOSH", Rule::OneArith, 2059},
    {"QYWEXP", Rule::OneArith, 2059},  {"QYWFLOOR", Rule::OneArith, 2059}, {"QYWFLSET", Rule::OneArith, 2059},
    {"QYWLOG", Rule::OneArith, 2059},  {"QYWLOG10", Rule::OneArith, 2059}, {"QYWPRCSN", Rule::OneArith, 2059},
    {"QYWSIN", Rule::OneArith, 2059},  {"QYWSINH", Rule::OneArith, 2059}, {"QYWSQRT", Rule::OneArith, 2059},
    {"QYWTAN", Rule::OneArith, 2059},  {"QYWTANH", Rule::OneArith, 2059}, {"QYWATAN2", Rule::TwoArith, 2060},
    {"QYWFLADD", Rule::TwoArith, 2060}, {"QYWFLDIV", Rule::TwoArith, 2060}, {"QYWFLMOD", Rule::TwoArith, 2060},
    {"QYWFLMUL", Rule::TwoArith, 2060}, {"QYWFLSUB", Rule::TwoArith, 2060}, {"QYWFREXP", Rule::TwoArith, 2060},
    {"QYWLDEXP", Rule::TwoArith, 2060}, {"QYWMAX", Rule::TwoArith, 2060},  {"QYWMIN", Rule::TwoArith, 2060},
    {"QYWMODF", Rule::TwoArith, 2060}, {"QYWNCMPR", Rule::TwoArith, 2060}, {"QYWPOW", Rule::TwoArith, 2060},
    {"QYWROUND", Rule::TwoArith, 2060}, {"QYWUIERR", Rule::Uierr, 2060},  {"QYWUILOC", Rule::Uiloc, 2060},
};

// The string and arithmetic functions: the called service hands its value
// back through a last argument.
bool callForm(Rule rule) {
  switch (rule) {
    case Rule::Scopy: case Rule::Scmpr: case Rule::Stlen: case Rule::Sset: case Rule::Sfind: case Rule::Scnct:
    case Rule::Sccws: case Rule::Stokn: case Rule::Snult: case Rule::OneArith: case Rule::TwoArith:
      return true;
    default:
      return false;
  }
}

// Applies the function's rule; returns the message number, or 0 when it holds.
uint16_t applyRule(const FunctionRule& f, RuleState& s, char* serviceByte) {
  // Set before the rule is tested, so the byte is '1' even when the arguments are refused.
  if (callForm(f.rule)) *serviceByte = '1';
  uint16_t message = f.message;
  switch (f.rule) {
    case Rule::Conv: {
      if (s.n == 0) { s.fail(0); break; }
      if (s.n > 3) { s.fail(4); break; }
      if (s.literal(1)) { s.fail(1); break; }
      // The optional second argument must be the literal 'R' or 'L' in single quotes, three
      // characters in all; a data item is refused too. The third may be a data item or a string of
      // up to 8 characters.
      if (s.n >= 2) {
        const TokenRecord* t = tokenOf(s.args[1].node);
        const char* text = t != nullptr && s.args[1].string ? t->text.get() : nullptr;
        bool ok = text != nullptr && t->length == 3 && text[0] == '\'' && (text[1] == 'R' || text[1] == 'L') &&
                  text[2] == '\'';
        if (!ok) { s.fail(2); break; }
      }
      if (s.n == 3 && (s.integer(3) || (s.string(3) && s.args[2].stringLength > 8))) s.fail(3);
      break;
    }
    case Rule::Wait:
      if (s.exactly(1) && s.literal(1)) s.fail(1);
      break;
    case Rule::Rtn:
      if (s.n > 1) s.fail(2);
      break;
    case Rule::Conct:
      // Takes three, five or six arguments, and a wrong count has its own message. The first five
      // must not be literals, while the sixth may be a string.
      if (s.n != 3 && s.n != 5 && s.n != 6) { s.fail(0); message = 2041; break; }
      for (uint32_t k = 1; k <= 5 && k <= s.n; ++k)
        if (s.literal(k)) s.fail(k);
      if (s.n == 6 && s.integer(6)) s.fail(6);
      break;
    case Rule::Purge:
      if (s.n != 1) s.fail(0);
      else if (s.string(1) && s.args[0].stringLength > 8) { s.fail(1); message = 2047; }
      // Tested whatever the count, so an integer as first argument moves the error from the name
      // to itself and changes the message.
      if (s.integer(1)) { s.fail(1); message = 2047; }
      break;
    case Rule::Commit:
      for (uint32_t k = 1; k <= s.n && k <= kMarkedArguments; ++k)
        if (s.integer(k)) { s.fail(k); break; }
      break;
    case Rule::Scrpt:
      if (s.exactly(1) && s.integer(1)) s.fail(1);
      break;
    case Rule::Scopy: case Rule::Scmpr:
      if (s.exactly(6)) {
        s.group(true, 1, 3);
        if (!s.error) s.group(false, 4, 3);
      }
      break;
    case Rule::Stlen:
      if (s.exactly(1)) s.group(false, 1, 1);
      break;
    case Rule::Sset:
      if (s.exactly(4)) {
        s.group(true, 1, 3);
        if (!s.error && (s.integer(4) || (s.string(4) && s.args[3].stringLength > 1))) s.fail(4);
      }
      break;
    case Rule::Sfind:
      if (s.exactly(4)) {
        s.group(false, 1, 3);
        // The group has already refused a string as second argument; this refuses an integer as
        // well, leaving no such literal there.
        if (!s.error && s.integer(2)) s.fail(2);
        if (!s.error) s.group(false, 4, 1);
      }
      break;
    case Rule::Scnct:
      if (s.exactly(2)) {
        s.group(true, 1, 1);
        if (!s.error) s.group(false, 2, 1);
      }
      break;
    case Rule::Sccws:
      if (s.exactly(3)) {
        s.group(true, 1, 1);
        if (!s.error) s.group(false, 2, 1);
        if (!s.error) s.group(false, 3, 1);
      }
      break;
    case Rule::Stokn:
      if (s.exactly(5)) {
        s.group(true, 1, 1);
        if (!s.error) s.group(false, 2, 3);
        if (!s.error) {
          // Arguments 3 and 4 are known not to be strings by now; if both are integers, the fourth
          // is reported.
          if (s.integer(3)) s.fail(3);
          if (s.integer(4)) s.fail(4);
        }
        if (!s.error) s.group(false, 5, 1);
      }
      break;
    case Rule::Snult:
      if (s.exactly(1)) s.group(true, 1, 1);
      break;
    case Rule::OneArith:
      if (s.exactly(1) && s.literal(1)) s.fail(1);
      break;
    case Rule::TwoArith:
      if (s.exactly(2)) {
        if (s.literal(1)) s.fail(1);
        if (!s.error && s.literal(2)) s.fail(2);
      }
      break;
    case Rule::Uierr:
      if (s.n < 2) { s.fail(0); break; }
      if (s.literal(1)) s.fail(1);
      if (s.integer(2)) s.fail(2);
      break;
    case Rule::Uiloc:
      // Takes two or three arguments, none an integer literal; with more, the error is placed at
      // the fourth.
      if (s.n < 2) s.fail(0);
      else if (s.n > 3) s.fail(4);
      else
        for (uint32_t k = 1; k <= 3; ++k)
          if (s.integer(k)) s.fail(k);
      break;
    case Rule::None:
      break;
  }
  return s.error ? message : 0;
}

}  // namespace

// Uses the same table as QYWPLS22 but touches only the byte; a name without flag 0x80 or without
// an entry leaves it unchanged.
void markCallForm(const void* name, char* serviceByte) {
  const TokenRecord* function = tokenOf(name);
  if (function == nullptr || !(function->flags & 0x80)) return;
  for (const FunctionRule& f : kRules)
    if (tokenTextIs(*function, f.name)) {
      if (callForm(f.rule)) *serviceByte = '1';
      return;
    }
}

// Checks each argument by itself, then applies the function's rule to the list as a whole. A
// function name without flag 0x80 gets only the first part.
uint32_t QYWPLS22(ParserControl* control, const void* name, const void* arguments, char* serviceByte) {
  const TokenRecord* function = tokenOf(name);
  // Compares the first six characters only, so longer names that begin with QYWRTN also use
  // context 13.
  const bool returnFunction =
      function != nullptr && function->text.get() != nullptr && function->length >= 6 &&
      std::memcmp(function->text.get(), "QYWRTN", 6) == 0;
  ArgumentInfo args[kMarkedArguments] = {};
  uint32_t count = 0;
  bool number = false;
  uint32_t numberLine = 0;
  uint16_t numberColumn = 0;
  SourcePosition before = nameEnd(name);
  uint32_t rc = forEachArgument(arguments, [&](const void* argument) -> uint32_t {
    ++count;
    const TokenRecord* t = tokenOf(argument);
    uint32_t kind = kindOf(argument);
    if (count <= kMarkedArguments) {
      ArgumentInfo& info = args[count - 1];
      info.node = argument;
      info.string = t != nullptr && (t->number == kTokenCodeString || t->number == kTokenCodeDbcsString);
      info.integer = t != nullptr && t->number == kTokenCodeInteger;
      if (info.string) info.stringLength = literalLength(*t);
    }
    // A decimal or signed argument is only noted here, since it is refused just for functions with
    // flag 0x80, which is tested after the walk. With several, the last one is reported.
    if ((t != nullptr && t->number == kTokenCodeDecimal) || kind == kNodeUnaryMinus || kind == kNodeUnaryPlus) {
      SourcePosition at = QYWPLDIF(control, argument);
      number = true;
      numberLine = at.line;
      numberColumn = at.column;
    }
    if (kind != kNodeToken && kind != kNodeDot && kind != kNodeSubscript && kind != kNodeUnaryMinus &&
        kind != kNodeUnaryPlus) {
      if (control->highestSeverity < 8) control->highestSeverity = 8;
      SourcePosition at = QYWPLDIF(control, argument);
      if (!at.found) return kParseCheckShape;
      return at.line != 0 && at.column != 0 ? checkMessage(control, 2039, at.line, at.column, true) : 0;
    }
    uint32_t r = QYWPLTCK(control, argument, returnFunction ? 13 : 12);
    if (r != 0) return r;
    if (t != nullptr && touchesEnd(before, *t)) r = checkMessage(control, 2013, t->line, t->column, true);
    if (r != 0) return r;
    before = QYWPLDIL(control, argument);
    return before.found ? 0u : uint32_t{kParseCheckShape};
  });
  if (rc != 0) return rc;
  if (function == nullptr || !(function->flags & 0x80)) return 0;
  // Returns before the rules, which tell strings and integers apart but do not know decimals or
  // signs.
  if (number) return checkMessage(control, 2039, numberLine, numberColumn, true);
  const char* text = function->text.get();
  for (const FunctionRule& f : kRules) {
    if (!tokenTextIs(*function, f.name)) continue;
    RuleState state{args, count};
    uint16_t message = applyRule(f, state, serviceByte);
    if (message == 0) return 0;
    // An error at 0 keeps the function's own position; otherwise the message moves to the argument
    // it concerns.
    uint32_t line = function->line;
    uint16_t column = function->column;
    if (state.at != 0) {
      const TokenRecord* t = state.at <= kMarkedArguments ? tokenOf(args[state.at - 1].node) : nullptr;
      if (t == nullptr) {
        // Arguments past the seventh are found by walking the list.
        uint32_t k = 0;
        forEachArgument(arguments, [&](const void* a) -> uint32_t {
          if (++k == state.at) t = tokenOf(a);
          return 0;
        });
      }
      if (t == nullptr) return kParseCheckShape;
      line = t->line;
      column = t->column;
    }
    if (control->highestSeverity < 8) control->highestSeverity = 8;
    if (message == 2039) return checkMessage(control, message, line, column, true);
    if (message == 2059 || message == 2060) {
      // The insert is the function name in exactly 8 characters, filled up with blanks: QYWABS
      // gets two.
      char padded[8];
      std::memset(padded, ' ', sizeof padded);
      std::memcpy(padded, text, function->length < 8 ? function->length : 8);
      MessageInsert insert{nullptr, padded, 8, 'C', 0};
      return parserFileError(control, message, line, column, &insert, 1);
    }
    return checkMessage(control, message, line, column, false);
  }
  return 0;
}
