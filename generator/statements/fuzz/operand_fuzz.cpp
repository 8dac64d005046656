// Arbitrary bytes as operand trees: token nodes of any code and text (the text
// stored without a terminating NUL, so only its stated length may be read),
// qualified, subscripted, signed and parenthesised shapes, read as an operand,
// copied and freed as a working copy, and string texts unquoted under an
// arbitrary range of lead bytes.
//
// Input: bytes 0 and 1 the lowest and highest lead byte, then the tree program
// (one byte picks each node; texts are a length byte and that many bytes).
#include <cstdint>
#include <cstring>
#include <vector>

#include "YRBAYZ40.h"
#include "condition.h"
#include "entry.h"
#include "expr.h"
#include "partmem.h"
#include "taskset.h"

namespace {
YrbControlData control;
unsigned char codePage[128];

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  control.nlsSettings = codePage;
  taskSet.control = &control;
  Condition::setup(0);  // no message output
}

class TreeMaker {
 public:
  TreeMaker(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  ~TreeMaker() {
    for (void* b : blocks_) partmem::release(b);
  }
  Node* node(unsigned depth) {
    const uint8_t pick = next();
    if (depth > 40) return token(kTokenCodeName);
    switch (pick % 12) {
      case 0: return token(kTokenCodeName);
      case 1: return token(kTokenCodeString);
      case 2: return token(kTokenCodeDbcsString);
      case 3: return token(kTokenCodeInteger);
      case 4: return token(kTokenCodeDecimal);
      case 5: return token(static_cast<uint16_t>(next() | next() << 8));
      case 6: return two(kNodeDot, depth);
      case 7: {
        auto* n = make<SubscriptNode>(kNodeSubscript);
        n->array.set(node(depth + 1));
        n->subscript.set(node(depth + 1));
        return reinterpret_cast<Node*>(n);
      }
      case 8:
      case 9: {
        auto* n = make<OneOperandNode>(pick % 12 == 8 ? kNodeUnaryMinus : kNodeUnaryPlus);
        n->operand.set(node(depth + 1));
        return reinterpret_cast<Node*>(n);
      }
      case 10: {
        auto* n = make<ParenNode>(kNodeParen);
        n->inner.set(node(depth + 1));
        return reinterpret_cast<Node*>(n);
      }
      default: {
        if (pick & 0x80) return two(kNodeBinaryAdd + pick % 7, depth);
        auto* n = make<InvocationNode>(kNodeInvocation);
        n->name.set(token(kTokenCodeName));
        return reinterpret_cast<Node*>(n);
      }
    }
  }
  // A text of the stated length without a terminating NUL.
  std::vector<char> text() {
    std::vector<char> t(next());
    for (char& c : t) c = static_cast<char>(next());
    return t;
  }

 private:
  uint8_t next() { return p_ < end_ ? *p_++ : 0; }
  template <class T>
  T* make(uint32_t kind) {
    auto* n = static_cast<T*>(keep(partmem::allocate(sizeof(T))));
    n->kind = kind;
    return n;
  }
  void* keep(void* b) {
    blocks_.push_back(b);
    return b;
  }
  Node* token(uint16_t code) {
    auto* n = make<TokenNode>(kNodeToken);
    const std::vector<char> t = text();
    char* stored = static_cast<char*>(keep(partmem::allocate(t.size())));
    if (!t.empty()) std::memcpy(stored, t.data(), t.size());
    n->token.number = code;
    n->token.length = static_cast<uint16_t>(t.size());
    n->token.flags = t.size() >= 3 && std::memcmp(t.data(), "QYW", 3) == 0 ? 0x80 : 0;
    n->token.text.set(stored);
    return reinterpret_cast<Node*>(n);
  }
  Node* two(uint32_t kind, unsigned depth) {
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
  if (size < 2) return 0;
  codePage[10] = data[0];
  codePage[11] = data[1];
  TreeMaker maker(data + 2, size - 2);
  Node* tree = maker.node(0);
  try {
    Stmt_SimpleOperand op;
    op.reader(tree);
    // Unquoting never grows a token's text by more than its doubled quotes.
    const bool stringToken = tree->kind == kNodeToken && (op.form == Stmt_SimpleOperand::formString ||
                                                          op.form == Stmt_SimpleOperand::formDbcsString);
    if (stringToken) {
      if (op.literal.length() > 2 * tokenText(tree).length()) __builtin_trap();
    }
    (void)op.fullReference();
    (void)op.qualifiedName();
  } catch (const CndSevereError&) {
    // A malformed operand ends the run with an internal error.
  }
  try {
    ArithmeticExpr copy(tree);  // copied, then freed with the object
  } catch (const CndSevereError&) {
  }
  const std::vector<char> raw = maker.text();
  const AString text(std::string_view(raw.data(), raw.size()));
  for (uint8_t form : {Stmt_SimpleOperand::formString, Stmt_SimpleOperand::formDbcsString})
    if (Stmt_SimpleOperand::unquote(text, form).length() > 2 * text.length()) __builtin_trap();
  Condition::returnCode = 0;
  return 0;
}
