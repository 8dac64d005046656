// The older statement language's main procedure QYWSMMS, the exported names of its
// family over the shared parser code, and its expression counter QYWSMS1A.
#include <cstring>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// The count stops only when more entries than this are pending, so 510 is still accepted and 511
// is not.
constexpr uint32_t kMostPendingEntries = 510;
constexpr uint16_t kMessageTooDeep = 2002;

}  // namespace

extern "C" {

// The lexical class of each byte: 1 for letters, 2 for the other characters listed, 0 for the
// rest. The rows end at 0x7F, and the language sets the remaining 128 entries to 0. Index it with
// an unsigned byte, since a negative char would read before the table.
const unsigned char YWSMIDS[256] = {
    // 0x00 - 0x2F: "-" (0x2D) is class 2
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0,
    // 0x30 - 0x3F: digits
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0,
    // 0x40 - 0x5F: "A" to "Z", "_"
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2,
    // 0x60 - 0x7F: "a" to "z"
    0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    // 0x80 - 0xFF
};

void QYWSMMS(uint8_t mode, void* descriptor, uint8_t parseKind, uint32_t firstLine, uint16_t longestLine,
             uint8_t callerKind, uint8_t keepComments, const char* nationalChars, uint8_t* notSignUsed,
             void** statements, CommentCell** comments, ArenaBlock** arenaFirst, ArenaBlock** messageArena,
             MessageRecord** messages, ParseResult* result, uint32_t* returnCode) {
  const ParserEntryOutputs outputs{notSignUsed, statements, comments, arenaFirst,
                                  messageArena, messages,   result,   returnCode};
  parserClearOutputs(outputs);

  // The descriptor is read in its two-text form only; nothing is written into it.
  ParserTexts texts;
  // This stays 1 whatever mode the caller passed; the caller's mode only decides whether the
  // second text is taken over.
  texts.mode = 1;
  ProcedureContext* context = nullptr;
  if (descriptor != nullptr) {
    const auto* d = static_cast<const ParseTextsMode1*>(descriptor);
    texts.text = d->first;
    texts.secondText = mode == 1 ? d->second : nullptr;
    texts.lineMap1 = d->lineMap1;
    texts.lineMap2 = d->lineMap2;
    texts.secondFirstLine = d->secondFirstLine;
    context = d->context;
  }

  ParserSetup setup = parserEntrySetup(&texts, parseKind, firstLine, longestLine, callerKind, keepComments,
                                       nationalChars, context, outputs);
  // The reduction step and the dialect belong together: QYWSMRD1 expects production numbers of the
  // older grammar. Both must be in the set-up before parserOpen receives it.
  setup.reduce = QYWSMRD1;
  setup.dialect = &kOlderDialect;

  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  uint32_t code = 0;
  // Without any one of these three outputs nothing is parsed: control and lexer stay null, and the
  // code goes straight to the common finish.
  if (statements == nullptr || result == nullptr || returnCode == nullptr) code = kParseNoOutput;
  if (code == 0) code = parserOpen(setup, &control, &lexer);
  void* list = nullptr;
  CommentCell* commentList = nullptr;
  if (code == 0) code = QYWSMPRS(control, lexer, &list, &commentList);

  // Finish: the flat list as the grammar built it.
  if (statements != nullptr) *statements = code == 0 || code == kParseMessageLimit ? list : nullptr;
  // The comment list is handed out whatever the code, while the statement list is kept only on
  // success or at the message limit.
  if (comments != nullptr) *comments = commentList;
  // The lexer's flag has to be read before parserFinishEntry closes the parse.
  if (lexer != nullptr && (lexer->flags & 0x08) && notSignUsed != nullptr) *notSignUsed = 1;
  parserFinishEntry(control, lexer, setup, code, outputs);
}

uint32_t QYWSMBES(uint8_t action, ProcedureContext** context, uint32_t word, MessageRecord** listOut,
                  ArenaBlock** arenaOut) {
  return QYWPLBES(action, context, word, listOut, arenaOut);
}
// Like its neighbours, this passes its arguments on unchanged. The shared code tells the languages
// apart by the dialect record in the control or lexer block, and a block without one is treated as
// the current language.
uint32_t QYWSMPRS(ParserControl* control, LexerState* lexer, void** statements, CommentCell** comments) {
  return QYWPLPRS(control, lexer, statements, comments);
}
uint32_t QYWSMTKN(ParserControl* control, LexerState* lexer, TokenRecord* out) {
  return QYWPLTKN(control, lexer, out);
}
uint32_t QYWSMKWD(ParserControl* control, LexerState* lexer, const char* text, uint16_t length, uint16_t* token,
                  uint8_t* found) {
  return QYWPLKWD(control, lexer, text, length, token, found);
}
uint8_t QYWSMSPC(LexerState* lexer, const char* text, uint16_t* length, uint16_t* token) {
  return QYWPLSPC(lexer, text, length, token);
}
// The return code alone does not tell whether parsing can go on: proceed is cleared first and
// becomes 0x80 only when recovery has succeeded, with the next token in current.
uint32_t QYWSMERR(ParserControl* control, LexerState* lexer, TokenRecord* current, const TokenRecord* previous,
                  uint8_t* proceed) {
  return QYWPLERR(control, lexer, current, previous, proceed);
}
uint32_t QYWSMERM(ParserControl* control, const MessageBlock* block) { return QYWPLERM(control, block); }
uint32_t QYWSMRL1(ParserControl* control, LexerState* lexer) { return QYWPLRL1(control, lexer); }
uint16_t QYWSMD2C(uint32_t value, uint8_t signedFlag, uint8_t zeroFill, uint8_t leftJustify, char* field) {
  return QYWPLD2C(value, signedFlag, zeroFill, leftJustify, field);
}
void QYWSMC2D(const char* text, uint16_t length, uint32_t* value, uint32_t* code) {
  QYWPLC2D(text, length, value, code);
}
uint32_t QYWSMBIN(ParserControl* control, uint32_t kind, uint16_t left, uint16_t right, uint16_t op, void** node) {
  return QYWPLBIN(control, kind, left, right, op, node);
}
uint32_t QYWSMLST(ParserControl* control, void** node) { return QYWPLLST(control, node); }
uint32_t QYWSMMTK(ParserControl* control, uint16_t code, void** node) { return QYWPLMTK(control, code, node); }
uint32_t QYWSMULT(ParserControl* control, void** node) { return QYWPLULT(control, node); }
uint32_t QYWSMPSH(ParserControl* control, const TokenRecord* token) { return QYWPLPSH(control, token); }
uint32_t QYWSMSKI(ParserControl* control, uint8_t flags) { return QYWPLSKI(control, flags); }
void QYWSMFRM(ParserArena* arena, uint32_t* code) { QYWPLFRM(arena, code); }

// Walks the tree with a stack of its own instead of recursion. The line and column passed in only
// place the too-deep message. If the walk stops early, the outputs hold the counts reached so far.
uint32_t QYWSMS1A(ParserControl* control, const void* expression, uint32_t line, uint16_t column,
                  uint16_t* operands, uint16_t* remainders, uint32_t* remainderLine, uint16_t* remainderColumn) {
  *operands = 0;
  *remainders = 0;
  *remainderLine = 0;
  *remainderColumn = 0;
  // A pending entry is a node, or null for a separator; one more slot than the
  // limit lets the walk see the limit passed.
  constexpr uint32_t kCapacity = kMostPendingEntries + 3;
  // A step starts with at most 510 entries and a two-operand node adds two, so at most 512 of the
  // 513 slots are used.
  auto* stack = static_cast<const NodeHead**>(CmnMalloc(kCapacity * sizeof(const NodeHead*)));
  if (stack == nullptr) return kParseNoMemory;
  uint32_t top = 0;
  uint32_t rc = 0;
  // A null expression looks like a separator, so it is popped at once and all counts stay 0.
  stack[top++] = static_cast<const NodeHead*>(expression);
  while (top > 0) {
    // Nesting on the left costs two entries a level: 254 levels reach 509 entries and pass, while
    // 255 reach 511 and stop here.
    if (top > kMostPendingEntries) {
      rc = parserFileError(control, kMessageTooDeep, line, column, nullptr, 0);
      break;
    }
    const NodeHead* node = stack[top - 1];
    if (node == nullptr) {
      --top;
      continue;
    }
    switch (node->kind) {
      case kNodeToken:
      case kNodeDot:
      case kNodeSubscript:
      case kNodeCondition:
        // Each of these kinds counts as one operand, and nothing inside it is visited, so an
        // expression within a subscript adds nothing.
        ++*operands;
        --top;
        break;
      case kNodeParen:
        // The node's slot becomes a separator before its child is pushed; otherwise the node would
        // be expanded again when it came back to the top.
        stack[top - 1] = nullptr;
        stack[top++] = static_cast<const NodeHead*>(reinterpret_cast<const ParenNode*>(node)->inner.get());
        break;
      case kNodeUnaryMinus:
      case kNodeUnaryPlus:
        stack[top - 1] = nullptr;
        // The cast relies on the short unary form that QYWSMRD1 builds; the current language's
        // long form has another layout.
        stack[top++] = static_cast<const NodeHead*>(reinterpret_cast<const ShortUnaryNode*>(node)->operand.get());
        break;
      case kNodeBinaryAdd: case kNodeBinaryAnd: case kNodeBinaryDiv: case kNodeBinaryMinus:
      case kNodeBinaryMul: case kNodeBinaryOr: case kNodeBinaryRem: case kNodeTrueFalse: {
        const auto* n = reinterpret_cast<const TwoOperandNode*>(node);
        if (node->kind == kNodeBinaryRem) {
          // The position is overwritten each time, so the last remainder visited wins. For (A rem
          // B) rem C the count is 2, with three operands, and the position is that of the inner
          // node, visited after the outer one.
          ++*remainders;
          *remainderLine = n->line;
          *remainderColumn = n->column;
        }
        stack[top - 1] = nullptr;
        // Right goes in first so that left is on top and walked first; swapping them would change
        // which remainder's position is reported.
        stack[top++] = static_cast<const NodeHead*>(n->right.get());
        stack[top++] = static_cast<const NodeHead*>(n->left.get());
        break;
      }
      default:  // no expression node: nothing to count below it
        --top;
        break;
    }
  }
  CmnFree(stack);
  return rc;
}

}  // extern "C"
