// Random arithmetic assignments through both analysis phases and generation:
// every operator, operands of several shapes (numeric literals among them),
// nesting up to 64 deep, both arithmetic options, overflow checking on and
// off, rounded or not. Each run must end normally or with the internal-error
// message, never crash, and leave the code writer's indentation as it found it.
//
// Input: byte 0 the options (bit 0 MATH 2, bit 1 overflow checks, bit 2
// rounded, bits 3-5 the target), then the tree program (one byte per node).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "fuzzrun.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "expr.h"
#include "funcfixup.h"
#include "items.h"
#include "partmem.h"
#include "shapesymbol.h"
#include "sink.h"
#include "statement.h"
#include "taskset.h"

namespace {
YrbControlData control;
std::deque<testkit::ShapeSymbol> symbols;
const char* const kNames[] = {"A", "B", "C", "D", "E", "F"};

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  startStatementFuzzRun(control, 3);
  // NUM 5.2, BIN 9.2, PACK 3.0, BIN 16.2, NUM 0.18, NUM 18.0.
  symbols.emplace_back(sym_Item, dt_NUM, 7, 2, "A");
  symbols.emplace_back(sym_Item, dt_BIN, 11, 2, "B");
  symbols.emplace_back(sym_Item, dt_PACK, 3, 0, "C");
  symbols.emplace_back(sym_Item, dt_BIN, 18, 2, "D");
  symbols.emplace_back(sym_Item, dt_NUM, 18, 18, "E");
  symbols.emplace_back(sym_Item, dt_NUM, 18, 0, "F");
}

class TreeMaker {
 public:
  TreeMaker(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  ~TreeMaker() {
    for (void* b : blocks_) partmem::release(b);
  }
  Node* node(unsigned depth) {
    const uint8_t pick = next();
    if (depth >= 64) return operand(pick);
    switch (pick % 10) {
      case 0:
      case 1: return operand(pick / 10);
      case 2: return binary(kNodeBinaryAdd, depth);
      case 3: return binary(kNodeBinaryMinus, depth);
      case 4: return binary(kNodeBinaryMul, depth);
      case 5: return binary(kNodeBinaryDiv, depth);
      case 6: return binary(kNodeBinaryRem, depth);
      case 7: {
        auto* n = make<ParenNode>(kNodeParen);
        n->inner.set(node(depth + 1));
        return reinterpret_cast<Node*>(n);
      }
      default: {
        auto* n = make<ShortUnaryNode>(pick % 10 == 8 ? kNodeUnaryMinus : kNodeUnaryPlus);
        n->operand.set(node(depth + 1));
        return reinterpret_cast<Node*>(n);
      }
    }
  }
  Node* name(const char* text) { return keep(newTokenTree(text)); }

 private:
  uint8_t next() { return p_ < end_ ? *p_++ : 0; }
  template <class T>
  T* make(uint32_t kind) {
    auto* n = static_cast<T*>(partmem::allocate(sizeof(T)));
    std::memset(n, 0, sizeof(T));
    n->kind = kind;
    blocks_.push_back(n);
    return n;
  }
  Node* keep(Node* token) {
    blocks_.push_back(reinterpret_cast<TokenNode*>(token)->token.text.get());
    blocks_.push_back(token);
    return token;
  }
  Node* operand(uint8_t pick) {
    static const char* const kLiterals[] = {"0", "7", "12345", "3"};
    if (pick % 8 < 6) return name(kNames[pick % 8]);
    Node* n = name(kLiterals[pick % 4]);
    reinterpret_cast<TokenNode*>(n)->token.number = kTokenCodeInteger;
    return n;
  }
  Node* binary(uint32_t kind, unsigned depth) {
    auto* n = make<TwoOperandNode>(kind);
    n->left.set(node(depth + 1));
    n->right.set(node(depth + 1));
    return reinterpret_cast<Node*>(n);
  }

  const uint8_t* p_;
  const uint8_t* end_;
  std::vector<void*> blocks_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 1) return 0;
  const uint8_t options = data[0];
  control.math = (options & 1) ? 2 : 1;
  control.useNumOverflow = (options >> 1) & 1;
  TreeMaker maker(data + 1, size - 1);
  Node* source = maker.node(0);
  Node* tree = newAssignTree(maker.name(kNames[(options >> 3) % 6]), source, 0);
  if (options & 4) reinterpret_cast<AssignNode*>(tree)->columnRounding = 1;
  const uint32_t indent = gen.indentWidth();
  {
    FuncFixUpProcessor none;
    Tvl_AssignmentStatement s(tree, 1);
    testkit::GenSink sink;
    try {
      s.analyzePhase1(*taskSet.appl, none, nullptr);
      s.analyzePhase1Usage(*taskSet.appl, nullptr);
      s.analyzePhase2(*taskSet.appl, nullptr);
      Tvl_TempVarsHelper::declareItems();
      Tvl_Symbol::assignCobolNames();
      s.generate(*taskSet.appl, nullptr, nullptr);
    } catch (const CndSevereError&) {
      // the internal-error message of an expression the statement refuses
    }
    if (gen.indentWidth() != indent) std::abort();
  }
  partmem::release(tree);
  Condition::returnCode = 0;
  return 0;
}
