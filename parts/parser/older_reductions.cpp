// QYWSMRD1: the actions of the older statement grammar. The productions the older
// language shares with the current one (same left side, same right side) build the
// same trees, so they run the current action with the checks off; the older
// language's own productions and its short unary form are built here.
#include <cstring>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

constexpr uint32_t kBadProduction = 28;
constexpr uint32_t kLastProduction = 524;
constexpr uint8_t kChecksOn = 0x80;

// For each older production (index p - 1), the current production with the same
// rule, or 0 for a production of the older language's own. The grammar files'
// agreement with this table is checked by the parser's tests.
constexpr uint16_t kSharedProduction[kLastProduction] = {
    1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 0, 12, 13, 14, 15, 16,
    0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 0, 0, 58, 59, 62, 63, 64,
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
    81, 82, 83, 86, 87, 88, 89, 90, 91, 92, 93, 94, 0, 95, 96, 97,
    98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
    114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145,
    146, 147, 149, 150, 151, 152, 153, 0, 155, 156, 157, 158, 159, 160, 161, 162,
    163, 164, 165, 167, 0, 168, 169, 172, 173, 0, 0, 176, 177, 178, 179, 181,
    182, 183, 184, 186, 0, 188, 189, 190, 191, 0, 193, 194, 195, 196, 197, 198,
    199, 200, 202, 203, 204, 205, 206, 207, 208, 209, 0, 0, 0, 212, 213, 214,
    215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230,
    231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246,
    247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262,
    263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278,
    279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 293, 294, 295, 296, 297,
    298, 299, 0, 326, 328, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 435, 436, 437, 438,
    439, 440, 441, 442, 443, 444, 445, 446, 447, 448, 452, 453, 454, 455, 456, 457,
    458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470, 471, 472, 473,
    474, 475, 476, 477, 478, 479, 480, 481, 484, 485, 486, 487,
};

// The code of the TOKEN node an older production of the language's own builds
// from its one symbol (routine words and statement-group names are names); 0
// for its other productions.
constexpr uint16_t ownTokenCode(uint32_t p) {
  if (p == 171) return kTokenCodeInteger;
  if (p == 181 || p == 186) return kTokenCodeString;
  if (p >= 296 && p <= 476) return kTokenCodeName;
  return 0;
}

struct Action {
  ParserControl* control;
  ParseStackEntry* first;  // the right side's first entry; nothing an action does moves the stack
  uint32_t rc = 0;

  ParseStackEntry& entry(uint32_t k) const { return first[k - 1]; }
  void* T(uint32_t k) const { return entry(k).tree.get(); }
  uint32_t L(uint32_t k) const { return entry(k).token.line; }
  uint16_t C(uint32_t k) const { return entry(k).token.column; }

  template <typename N>
  N* make(uint32_t kind) {
    auto* n = static_cast<N*>(parserAllocateQuick(control, sizeof(N), &rc));
    if (n != nullptr) n->kind = kind;
    return n;
  }
  TokenNode* token(uint32_t k, uint16_t code) { return parserTokenNode(control, entry(k).token, code, &rc); }
  // The current action's long unary node rebuilt in the older short form.
  void* shortUnary(void* tree) {
    auto* head = static_cast<NodeHead*>(tree);
    if (head == nullptr || head->kind < kNodeElse || head->kind > kNodeUnaryPlus) return tree;
    const auto* longForm = static_cast<const OneOperandNode*>(tree);
    auto* n = make<ShortUnaryNode>(head->kind);
    if (n == nullptr) return nullptr;
    n->operand = longForm->operand;
    n->line = longForm->lines[0];
    n->column = longForm->columns[0];
    return n;
  }
  // CALL of a routine word written without CALL: the CALL position stays 0/0.
  void* routineCall(bool options) {
    auto* n = make<CallNode>(kNodeCall);
    if (n == nullptr) return nullptr;
    n->program.set(T(1));
    n->arguments.set(T(2));
    if (options) {
      n->options.set(T(4));
      n->lineParen = L(3);
      n->columnParen = C(3);
    }
    uint32_t semi = options ? 5 : 3;
    n->lineSemicolon = L(semi);
    n->columnSemicolon = C(semi);
    return n;
  }
};

void* olderAction(Action& a, uint32_t p) {
  switch (p) {
    case 58:
      return a.routineCall(false);
    case 59:
      return a.routineCall(true);
    case 93: {
      auto* n = a.make<PerformNode>(kNodePerform);
      if (n == nullptr) return nullptr;
      n->name.set(a.T(2));
      n->linePerform = a.L(1);
      n->columnPerform = a.C(1);
      n->lineSemicolon = a.L(3);
      n->columnSemicolon = a.C(3);
      return n;
    }
    case 165: {
      auto* n = a.make<BranchNode>(kNodeBranch);
      if (n == nullptr) return nullptr;
      n->name.set(a.T(1));
      n->lineSemicolon = a.L(2);
      n->columnSemicolon = a.C(2);
      return n;
    }
    default:
      break;
  }
  if (uint16_t code = ownTokenCode(p); code != 0) return a.token(1, code);
  return nullptr;  // a pass production
}

}  // namespace

extern "C" uint32_t QYWSMRD1(ParserControl* control, uint32_t production, uint32_t lhsSymbol) {
  if (production < 2 || production > kLastProduction) return kBadProduction;
  return parserReduceWith(control, production, lhsSymbol, [&](ParseStackEntry* first, uint32_t length, uint32_t* rc) {
    const uint16_t shared = kSharedProduction[production - 1];
    // The most frequent action, without the dispatch over all of them (a TOKEN
    // node has no long unary form to shorten).
    if (uint16_t code = shared != 0 ? parserTokenProductionCode(shared) : ownTokenCode(production); code != 0)
      return static_cast<void*>(parserTokenNode(control, first->token, code, rc));
    Action a{control, first};
    void* tree;
    if (shared != 0) {
      // The older parser runs no semantic checks; its flag bit 7 only governs the
      // lexer's graphic-literal check.
      const uint8_t flags = control->flags;
      control->flags = static_cast<uint8_t>(flags & ~kChecksOn);
      tree = parserCurrentAction(control, shared, length, rc);
      control->flags = flags;
      if (*rc != 0) return tree;
      tree = a.shortUnary(tree);
    } else {
      tree = olderAction(a, production);
    }
    *rc = a.rc;
    return tree;
  });
}
