// The statement formatter: writes current-syntax statement trees back as text
// in the library's standard form, keeping the source's line structure.
#include "stmt_format.h"

#include <cstring>
#include <new>
#include <string>

#include "format_lines.h"
#include "zvqcmn40.h"

using treefmt::FormattedLine;
using treefmt::GetNewNodeAndAddText;
using treefmt::IndenBeginOfStmt;
using treefmt::LineBuilder;
using treefmt::TextPiece;

char lineDelimiter[3] = {'\r', '\n', 0};

namespace {

const treefmt::StringOps kOps = {NLS_StrLenSOSI, NLS_QueryStrNFit, NLS_IsChrDBCS1, NLS_IsChrBlank};
constexpr uint32_t kCommentWidth = 1997;
constexpr uint32_t kCommentColumnCap = 34;
constexpr uint32_t kEmptyStatementCommentColumn = 3;
constexpr uint32_t kOperandMax = 2000;
constexpr uint32_t kEmptyMarker = kNodeSemicolon;

template <typename T>
const T* as(const NodeLink& link) {
  return static_cast<const T*>(link.get());
}
uint32_t kindOf(const void* node) { return node != nullptr ? static_cast<const NodeHead*>(node)->kind : 0; }

// A flattened operand.
struct Operand {
  char text[kOperandMax + 1];
  uint16_t length = 0;
  uint16_t column = 0;
  uint32_t line = 0;
  TextPiece piece() const { return {text, length, column, line}; }
};

uint32_t appendTo(Operand& o, const char* text, uint32_t length) {
  if (o.length + length > kOperandMax) return kFormatOperandTooLong;
  std::memcpy(o.text + o.length, text, length);
  o.length = static_cast<uint16_t>(o.length + length);
  o.text[o.length] = 0;
  return 0;
}

// Flattens a data reference into one piece (two for a true/false pair).
uint32_t TraverseCmnTreesForFormat(const void* node, Operand* piece, Operand* second) {
  switch (kindOf(node)) {
    case kNodeToken: {
      const auto* t = static_cast<const TokenNode*>(node);
      const char* text = t->token.text.get();
      uint32_t length = text != nullptr ? t->token.length : 0;
      if (piece->length == 0) piece->column = t->token.column;
      if (appendTo(*piece, text, length) != 0) return kFormatOperandTooLong;
      piece->line = t->token.line;
      return 0;
    }
    case kNodeDot:
    case kNodeSubscript: {
      bool dot = kindOf(node) == kNodeDot;
      const auto* left = dot ? static_cast<const TwoOperandNode*>(node)->left.get()
                             : static_cast<const SubscriptNode*>(node)->array.get();
      const auto* right = dot ? static_cast<const TwoOperandNode*>(node)->right.get()
                              : static_cast<const SubscriptNode*>(node)->subscript.get();
      if (uint32_t rc = TraverseCmnTreesForFormat(left, piece, nullptr)) return rc;
      if (appendTo(*piece, dot ? "." : "[", 1) != 0) return kFormatOperandTooLong;
      if (uint32_t rc = TraverseCmnTreesForFormat(right, piece, nullptr)) return rc;
      if (!dot && appendTo(*piece, "]", 1) != 0) return kFormatOperandTooLong;
      return 0;
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus:
      if (appendTo(*piece, kindOf(node) == kNodeUnaryMinus ? "-" : "+", 1) != 0) return kFormatOperandTooLong;
      return TraverseCmnTreesForFormat(static_cast<const OneOperandNode*>(node)->operand.get(), piece, nullptr);
    case kNodeTrueFalse: {
      const auto* pair = static_cast<const TwoOperandNode*>(node);
      if (uint32_t rc = TraverseCmnTreesForFormat(pair->left.get(), piece, nullptr)) return rc;
      if (second != nullptr) return TraverseCmnTreesForFormat(pair->right.get(), second, nullptr);
      return 0;
    }
    default:
      return 0;
  }
}

// One walk: the line builder and the continuation indentation of the statement.
struct Walk {
  LineBuilder b;
  uint32_t cont = 2;

  Walk(const char* delimiter, bool levelMode) : b(&kOps, delimiter, levelMode) {}
  // ELSE and END lines take the level's indentation in both modes.
  void levelIndent(uint32_t level) {
    uint32_t n = 2 * level < treefmt::kLineWidth ? 2 * level : treefmt::kLineWidth - 1;
    std::memset(b.current->text, ' ', n);
    b.bytes = b.display = n;
    b.current->text[n] = 0;
    cont = n + 2;
  }

  uint32_t add(const char* text, uint32_t line, uint16_t column, bool blank) {
    TextPiece p{text, static_cast<uint16_t>(std::strlen(text)), column, line};
    return GetNewNodeAndAddText(b, p, cont, blank);
  }
  uint32_t addOperand(const void* node, bool blank) {
    if (node == nullptr) return 0;
    Operand o;
    if (uint32_t rc = TraverseCmnTreesForFormat(node, &o, nullptr)) return rc;
    if (o.length == 0) return 0;
    return GetNewNodeAndAddText(b, o.piece(), cont, blank);
  }
  // Starts a statement with its keyword.
  void keyword(const char* word, uint32_t level, uint32_t line, uint16_t column) {
    cont = IndenBeginOfStmt(b, level, column);
    b.current->sourceLine = line;
    uint32_t n = static_cast<uint32_t>(std::strlen(word));
    b.append(word, n, n);
  }
  bool lastIsParen() const { return b.lastChar() == '('; }

  uint32_t expression(const void* node, uint32_t parentKind);
  uint32_t condition(const void* node);
  uint32_t list(const void* node, bool firstBlank, bool tokenOnly);
  uint32_t truePair(const void* node);
  uint32_t invocationArguments(const void* node, bool firstBlank);
  uint32_t statement(const void* node, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn);
  uint32_t walk(const void* list, uint32_t level);
};

uint32_t Walk::expression(const void* node, uint32_t parentKind) {
  uint32_t kind = kindOf(node);
  switch (kind) {
    case kNodeBinaryAdd:
    case kNodeBinaryDiv:
    case kNodeBinaryMinus:
    case kNodeBinaryMul:
    case kNodeBinaryRem: {
      const auto* n = static_cast<const TwoOperandNode*>(node);
      static const char* const ops[] = {"", "", "+", "", "/", "-", "*", "", "//"};
      if (uint32_t rc = expression(n->left.get(), kind)) return rc;
      if (uint32_t rc = add(ops[kind], n->line, n->column, true)) return rc;
      return expression(n->right.get(), kind);
    }
    case kNodeDot:
    case kNodeSubscript:
    case kNodeToken:
      return addOperand(node, !(lastIsParen() || parentKind == kNodeUnaryMinus || parentKind == kNodeUnaryPlus));
    case kNodeParen: {
      const auto* n = static_cast<const ParenNode*>(node);
      if (uint32_t rc = add("(", n->lineOpen, n->columnOpen, !lastIsParen())) return rc;
      if (uint32_t rc = expression(n->inner.get(), kind)) return rc;
      return add(")", n->lineClose, n->columnClose, false);
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus: {
      const auto* n = static_cast<const OneOperandNode*>(node);
      if (uint32_t rc = add(kind == kNodeUnaryMinus ? "-" : "+", n->lines[0], n->columns[0], !lastIsParen()))
        return rc;
      return expression(n->operand.get(), kind);
    }
    default:
      return 0;
  }
}

uint32_t Walk::condition(const void* node) {
  switch (kindOf(node)) {
    case kNodeBinaryAnd:
    case kNodeBinaryOr: {
      const auto* n = static_cast<const TwoOperandNode*>(node);
      if (uint32_t rc = condition(n->left.get())) return rc;
      if (uint32_t rc = add(n->kind == kNodeBinaryAnd ? "AND" : "OR", n->line, n->column, true)) return rc;
      return condition(n->right.get());
    }
    case kNodeCondition: {
      const auto* n = static_cast<const ConditionNode*>(node);
      if (uint32_t rc = addOperand(n->left.get(), !lastIsParen())) return rc;
      if (uint32_t rc = addOperand(n->op.get(), true)) return rc;
      return addOperand(n->right.get(), true);
    }
    case kNodeParen: {
      const auto* n = static_cast<const ParenNode*>(node);
      if (uint32_t rc = add("(", n->lineOpen, n->columnOpen, !lastIsParen())) return rc;
      if (uint32_t rc = condition(n->inner.get())) return rc;
      return add(")", n->lineClose, n->columnClose, false);
    }
    default:
      return 0;
  }
}

// A linked list: first item (b or n), then "," n at the position recorded with
// the item before and the item n.
uint32_t Walk::list(const void* node, bool firstBlank, bool) {
  const auto* header = static_cast<const LinkedListHeader*>(node);
  bool first = true;
  const LinkedListCell* previous = nullptr;
  for (const LinkedListCell* cell = header->first.get(); cell != nullptr; cell = cell->next.get()) {
    if (!first) {
      if (uint32_t rc = add(",", previous->line, previous->column, false)) return rc;
    }
    const void* item = cell->item.get();
    bool blank = first ? firstBlank : false;
    uint32_t k = kindOf(item);
    uint32_t rc = (k == kNodeToken || k == kNodeDot || k == kNodeSubscript || k == kNodeUnaryMinus ||
                   k == kNodeUnaryPlus)
                      ? addOperand(item, blank)
                      : expression(item, 0);
    if (rc != 0) return rc;
    first = false;
    previous = cell;
  }
  return 0;
}

uint32_t Walk::truePair(const void* node) {
  if (kindOf(node) != kNodeTrueFalse) return 0;
  const auto* pair = static_cast<const TwoOperandNode*>(node);
  Operand t, f;
  if (uint32_t rc = TraverseCmnTreesForFormat(node, &t, &f)) return rc;
  bool haveTrue = pair->left.get() != nullptr;
  if (haveTrue && t.length != 0)
    if (uint32_t rc = GetNewNodeAndAddText(b, t.piece(), cont, true)) return rc;
  if (pair->right.get() != nullptr) {
    if (uint32_t rc = add(",", pair->line, pair->column, !haveTrue)) return rc;
    if (f.length != 0)
      if (uint32_t rc = GetNewNodeAndAddText(b, f.piece(), cont, false)) return rc;
  }
  return 0;
}

// The arguments of an invocation: a numeric literal gets a blank on each side
// when the decimal separator is not ".", so a decimal comma stays one argument.
uint32_t Walk::invocationArguments(const void* node, bool firstBlank) {
  char separator = pNlsVars != nullptr && pNlsVars->achNationalChars[5] != 0 ? pNlsVars->achNationalChars[5] : '.';
  auto token = [&](const void* item, bool blank) -> uint32_t {
    if (kindOf(item) == kNodeToken && separator != '.') {
      Operand o;
      if (uint32_t rc = TraverseCmnTreesForFormat(item, &o, nullptr)) return rc;
      if (IsNumericLiteral(o.text) != 0) {
        Operand spaced;
        spaced.column = o.column;
        spaced.line = o.line;
        if (appendTo(spaced, " ", 1) || appendTo(spaced, o.text, o.length) || appendTo(spaced, " ", 1))
          return kFormatOperandTooLong;
        return GetNewNodeAndAddText(b, spaced.piece(), cont, blank);
      }
    }
    uint32_t k = kindOf(item);
    if (k == kNodeToken || k == kNodeDot || k == kNodeSubscript || k == kNodeUnaryMinus || k == kNodeUnaryPlus)
      return addOperand(item, blank);
    return expression(item, kNodeInvocation);
  };
  if (kindOf(node) != kNodeLinkedList) return node != nullptr ? token(node, firstBlank) : 0;
  const auto* header = static_cast<const LinkedListHeader*>(node);
  const LinkedListCell* previous = nullptr;
  for (const LinkedListCell* cell = header->first.get(); cell != nullptr; cell = cell->next.get()) {
    if (previous != nullptr)
      if (uint32_t rc = add(",", previous->line, previous->column, false)) return rc;
    if (uint32_t rc = token(cell->item.get(), previous == nullptr)) return rc;
    previous = cell;
  }
  return 0;
}

bool isBareProcess(const TokenNode* name) {
  if (name == nullptr || name->token.text.get() == nullptr) return false;
  std::string text(name->token.text.get(), name->token.length);
  return text == "QYWFLO" || text == "QYWCLOS";
}

uint32_t Walk::statement(const void* node, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn) {
  switch (kindOf(node)) {
    case kNodeAssign: {
      const auto* n = static_cast<const AssignNode*>(node);
      b.current->sourceLine = 0;
      Operand target;
      if (uint32_t rc = TraverseCmnTreesForFormat(n->target.get(), &target, nullptr)) return rc;
      uint32_t width = treefmt::displayLength(kOps, target.text, target.length);
      uint32_t indent = b.levelMode ? 2 * level : (target.column > 0 ? target.column - 1u : 0u);
      if (indent > treefmt::kLineWidth) indent = treefmt::kLineWidth;
      while (indent != 0 && indent + width > treefmt::kLineWidth) --indent;
      std::memset(b.current->text, ' ', indent);
      b.bytes = b.display = indent;
      b.current->text[indent] = 0;
      cont = indent + 2;
      if (uint32_t rc = GetNewNodeAndAddText(b, target.piece(), cont, false)) return rc;
      if (uint32_t rc = add("=", n->lineEquals, n->columnEquals, true)) return rc;
      const void* source = n->source.get();
      if (kindOf(source) == kNodeInvocation) {
        const auto* inv = static_cast<const InvocationNode*>(source);
        if (uint32_t rc = addOperand(inv->name.get(), true)) return rc;
        if (uint32_t rc = add("(", inv->lineOpen, inv->columnOpen, false)) return rc;
        if (uint32_t rc = invocationArguments(inv->arguments.get(), true)) return rc;
        if (uint32_t rc = add(")", inv->lineClose, inv->columnClose, false)) return rc;
      } else {
        if (uint32_t rc = expression(source, kNodeAssign)) return rc;
        if (n->lineParen != 0) {
          if (uint32_t rc = add("(", n->lineParen, n->columnParen, true)) return rc;
          if (uint32_t rc = add("R", n->lineRounding, n->columnRounding, false)) return rc;
        }
      }
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeCall: {
      const auto* n = static_cast<const CallNode*>(node);
      keyword("CALL", level, n->lineCall, n->columnCall);
      if (uint32_t rc = addOperand(n->program.get(), true)) return rc;
      const void* args = n->arguments.get();
      if (kindOf(args) == kNodeLinkedList) {
        if (uint32_t rc = list(args, true, false)) return rc;
      } else if (args != nullptr) {
        if (uint32_t rc = addOperand(args, true)) return rc;
      }
      const void* options = n->options.get();
      if (options != nullptr) {
        if (uint32_t rc = add("(", n->lineParen, n->columnParen, true)) return rc;
        if (kindOf(options) == kNodeLinkedList) {
          if (uint32_t rc = list(options, false, true)) return rc;
        } else if (uint32_t rc = addOperand(options, false)) {
          return rc;
        }
      }
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeDxfr: {
      const auto* n = static_cast<const DxfrNode*>(node);
      keyword("DXFR", level, n->lineDxfr, n->columnDxfr);
      if (uint32_t rc = addOperand(n->target.get(), true)) return rc;
      if (uint32_t rc = addOperand(n->record.get(), true)) return rc;
      if (n->lineParen != 0) {
        if (uint32_t rc = add("(", n->lineParen, n->columnParen, true)) return rc;
        if (uint32_t rc = add("NONTVL", n->lineNontvl, n->columnNontvl, false)) return rc;
      }
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeFind: {
      const auto* n = static_cast<const FindNode*>(node);
      keyword("FIND", level, n->lineFind, n->columnFind);
      if (uint32_t rc = addOperand(n->value.get(), true)) return rc;
      if (uint32_t rc = addOperand(n->name.get(), true)) return rc;
      if (n->qualified.get() != nullptr) {
        if (uint32_t rc = add(".", n->lineDot, n->columnDot, false)) return rc;
        if (uint32_t rc = addOperand(n->qualified.get(), false)) return rc;
      }
      if (uint32_t rc = truePair(n->processes.get())) return rc;
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeMove:
    case kNodeMovea: {
      bool movea = kindOf(node) == kNodeMovea;
      const auto* m = static_cast<const MoveNode*>(node);
      const auto* ma = static_cast<const MoveaNode*>(node);
      if (movea)
        keyword("MOVEA", level, ma->lineMovea, ma->columnMovea);
      else
        keyword("MOVE", level, m->lineMove, m->columnMove);
      if (uint32_t rc = addOperand(movea ? ma->source.get() : m->source.get(), true)) return rc;
      uint16_t columnTo = movea ? ma->columnTo : m->columnTo;
      if (columnTo != 0)
        if (uint32_t rc = add("TO", movea ? ma->lineTo : m->lineTo, columnTo, true)) return rc;
      if (uint32_t rc = addOperand(movea ? ma->target.get() : m->target.get(), true)) return rc;
      if (movea && ma->count.get() != nullptr) {
        if (uint32_t rc = add("FOR", ma->lineFor, ma->columnFor, true)) return rc;
        if (uint32_t rc = addOperand(ma->count.get(), true)) return rc;
      }
      *semiLine = movea ? ma->lineSemicolon : m->lineSemicolon;
      *semiColumn = movea ? ma->columnSemicolon : m->columnSemicolon;
      return 0;
    }
    case kNodeRetr: {
      const auto* n = static_cast<const RetrNode*>(node);
      keyword("RETR", level, n->lineRetr, n->columnRetr);
      if (uint32_t rc = addOperand(n->trees[0].get(), true)) return rc;
      if (uint32_t rc = addOperand(n->trees[1].get(), true)) return rc;
      if (n->trees[2].get() != nullptr) {
        if (uint32_t rc = add(".", n->lineDot, n->columnDot, false)) return rc;
        if (uint32_t rc = addOperand(n->trees[2].get(), false)) return rc;
      }
      if (uint32_t rc = addOperand(n->trees[3].get(), true)) return rc;
      if (uint32_t rc = addOperand(n->trees[4].get(), true)) return rc;
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeSet: {
      const auto* n = static_cast<const SetNode*>(node);
      keyword("SET", level, n->lineSet, n->columnSet);
      if (uint32_t rc = addOperand(n->target.get(), true)) return rc;
      if (kindOf(n->value.get()) == kNodeLinkedList) {
        if (uint32_t rc = list(n->value.get(), true, true)) return rc;
      } else if (uint32_t rc = addOperand(n->value.get(), true)) {
        return rc;
      }
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeTest: {
      const auto* n = static_cast<const TestNode*>(node);
      keyword("TEST", level, n->lineTest, n->columnTest);
      if (uint32_t rc = addOperand(n->item.get(), true)) return rc;
      if (uint32_t rc = addOperand(n->word.get(), true)) return rc;
      if (uint32_t rc = truePair(n->processes.get())) return rc;
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeXfer: {
      const auto* n = static_cast<const XferNode*>(node);
      keyword("XFER", level, n->lineXfer, n->columnXfer);
      if (uint32_t rc = addOperand(n->first.get(), true)) return rc;
      bool record = n->second.get() != nullptr;
      if (uint32_t rc = addOperand(n->second.get(), true)) return rc;
      if (n->third.get() != nullptr) {
        if (uint32_t rc = add(",", n->lineComma, n->columnComma, !record)) return rc;
        if (uint32_t rc = addOperand(n->third.get(), false)) return rc;
      }
      if (n->lineParen != 0) {
        if (uint32_t rc = add("(", n->lineParen, n->columnParen, true)) return rc;
        if (uint32_t rc = add("NONTVL", n->lineNontvl, n->columnNontvl, false)) return rc;
      }
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    case kNodeInvocation: {
      const auto* n = static_cast<const InvocationNode*>(node);
      const auto* name = as<TokenNode>(n->name);
      if (kindOf(name) != kNodeToken) name = nullptr;
      cont = IndenBeginOfStmt(b, level, name != nullptr ? name->token.column : 0);
      if (name != nullptr) b.current->sourceLine = name->token.line;
      if (uint32_t rc = addOperand(name, false)) return rc;
      if (!isBareProcess(name)) {
        if (uint32_t rc = add("(", n->lineOpen, n->columnOpen, false)) return rc;
        const void* args = n->arguments.get();
        if (uint32_t rc = invocationArguments(args, kindOf(args) == kNodeLinkedList)) return rc;
        if (uint32_t rc = add(")", n->lineClose, n->columnClose, false)) return rc;
      }
      *semiLine = n->lineSemicolon;
      *semiColumn = n->columnSemicolon;
      return 0;
    }
    default:
      return 0;
  }
}

uint32_t Walk::walk(const void* listNode, uint32_t level) {
  for (const auto* cell = static_cast<const TreeListCell*>(listNode); cell != nullptr; cell = cell->next.get()) {
    if (uint32_t rc = b.newLine()) return rc;
    const void* node = cell->tree.get();
    uint32_t kind = kindOf(node);
    cont = 2 * level + 2;
    switch (kind) {
      case kNodeIf:
      case kNodeWhile: {
        bool isIf = kind == kNodeIf;
        const auto* i = static_cast<const IfNode*>(node);
        const auto* w = static_cast<const WhileNode*>(node);
        if (isIf)
          keyword("IF", level, i->lineIf, i->columnIf);
        else
          keyword("WHILE", level, w->lineWhile, w->columnWhile);
        if (uint32_t rc = condition(isIf ? i->condition.get() : w->condition.get())) return rc;
        if (uint32_t rc = add(";", isIf ? i->lineConditionEnd : w->lineConditionEnd,
                              isIf ? i->columnConditionEnd : w->columnConditionEnd, false))
          return rc;
        const void* body = isIf ? i->thenList.get() : w->body.get();
        b.endLine();
        if (body != nullptr)
          if (uint32_t rc = walk(body, level + 1)) return rc;
        if (isIf && i->lineElse != 0) {
          if (uint32_t rc = b.newLine()) return rc;
          levelIndent(level);
          b.current->sourceLine = i->lineElse;
          b.append("ELSE", 4, 4);
          if (uint32_t rc = add(";", i->lineElseEnd, i->columnElseEnd, false)) return rc;
          b.endLine();
          if (i->elseList.get() != nullptr)
            if (uint32_t rc = walk(i->elseList.get(), level + 1)) return rc;
        }
        uint32_t endLine = isIf ? i->lineEnd : w->lineEnd;
        if (endLine != 0) {
          if (uint32_t rc = b.newLine()) return rc;
          levelIndent(level);
          b.current->sourceLine = endLine;
          b.append("END", 3, 3);
          if (uint32_t rc = add(";", isIf ? i->lineEndEnd : w->lineEndEnd,
                                isIf ? i->columnEndEnd : w->columnEndEnd, false))
            return rc;
        }
        break;
      }
      case kNodeProcessOption:
        b.current->sourceLine = static_cast<const ProcessOptionNode*>(node)->line;
        break;
      case kNodeSemicolon: {
        const auto* s = static_cast<const SemicolonNode*>(node);
        cont = IndenBeginOfStmt(b, level, s->column);
        b.current->sourceLine = s->line;
        b.current->marker = kEmptyMarker;
        b.append(";", 1, 1);
        break;
      }
      default: {
        uint32_t semiLine = 0;
        uint16_t semiColumn = 0;
        if (uint32_t rc = statement(node, level, &semiLine, &semiColumn)) return rc;
        if (uint32_t rc = add(";", semiLine, semiColumn, false)) return rc;
        break;
      }
    }
    if (kind != kNodeProcessOption) b.endLine();
  }
  return 0;
}

// The comments of the block as prepared texts.
struct Comment {
  uint32_t line;
  uint16_t column;
  std::string text;
};

Comment prepare(const CommentCell* cell) {
  const CommentRecord* record = cell->record.get();
  Comment c{record->line, record->column, {}};
  const char* text = reinterpret_cast<const char*>(record + 1);
  std::string copy(record->length + 2u, '\0');
  NLS_StrNCpy(copy.data(), text, record->length);
  copy[record->length] = 0;
  StripDelimiterFromComment(copy.data());
  c.text = copy.c_str();
  if (c.text.empty()) c.text = " ";
  return c;
}

// Puts the lines and comments together.
struct Assembly {
  std::string out;
  const char* delimiter;
  bool levelMode;
  uint32_t last = 0;
  size_t lineStart = 0;  // of the last line written

  void skipTo(uint32_t line) {
    if (last < line) {
      for (uint32_t i = last + 1; i < line; ++i) out += delimiter;
      last = line;
    }
  }
  void place(const Comment& c, uint32_t column) {
    treefmt::AddCommentAndSplitLine(kOps, kCommentWidth, delimiter, out, c.text.data(),
                                    static_cast<uint32_t>(c.text.size()), &lineStart, column);
    out += delimiter;
  }
  void ownLine(const Comment& c) {
    skipTo(c.line);
    lineStart = out.size();
    uint32_t column = c.column;
    if (levelMode && column > kCommentColumnCap) column = kCommentColumnCap;
    place(c, column);
  }
  void afterLine(const Comment& c, const FormattedLine* line) {
    size_t n = std::strlen(delimiter);
    if (out.size() >= n && n != 0 && out.compare(out.size() - n, n, delimiter) == 0) out.resize(out.size() - n);
    uint32_t column;
    if (line->marker == kEmptyMarker && c.column <= kCommentColumnCap)
      column = c.column < kEmptyStatementCommentColumn ? kEmptyStatementCommentColumn : c.column;
    else
      column = levelMode ? kCommentColumnCap : c.column;
    place(c, column);
  }
};

void format(FormatRequest* request) {
  const char* delimiter = request->delimiter != nullptr ? request->delimiter : "";
  std::strncpy(lineDelimiter, delimiter, 2);
  lineDelimiter[2] = 0;
  Walk w(lineDelimiter, request->levelMode != 0);
  request->code = w.walk(request->trees, 0);
  if (request->code == 0) request->code = w.b.finish();
  if (request->code != 0) return;

  Assembly a{{}, lineDelimiter, request->levelMode != 0};
  const CommentCell* cell = request->comments;
  const FormattedLine* first = w.b.head.next;
  while (cell != nullptr && cell->record.get() != nullptr &&
         (first == nullptr || cell->record.get()->line < first->sourceLine)) {
    a.ownLine(prepare(cell));
    cell = cell->next.get();
  }
  const FormattedLine* previous = nullptr;
  bool bannerLast = false;
  for (const FormattedLine* line = first; line != nullptr; line = line->next) {
    if (line->sourceLine != 0 && previous != nullptr) {
      bool firstComment = true;
      while (cell != nullptr && cell->record.get() != nullptr && cell->record.get()->line < line->sourceLine) {
        Comment c = prepare(cell);
        if (firstComment && c.line == previous->sourceLine)
          a.afterLine(c, previous);
        else
          a.ownLine(c);
        firstComment = false;
        cell = cell->next.get();
      }
    }
    bannerLast = request->optionLine != 0 && line->sourceLine == request->optionLine;
    std::string banner;
    if (bannerLast) {
      const char* option = CmnCvtFunOption(request->option);
      const char* object = request->objectName != nullptr ? request->objectName : "";
      banner.assign(std::strlen(option) + std::strlen(object) + 64, '\0');
      BuildOptionObjectLine(option, object, banner.data(), 0);
    }
    a.skipTo(line->sourceLine);
    a.lineStart = a.out.size();
    a.out += bannerLast ? banner.c_str() : line->text;
    previous = line;
  }
  bool leftOver = false;
  for (; cell != nullptr && cell->record.get() != nullptr; cell = cell->next.get()) {
    leftOver = true;
    Comment c = prepare(cell);
    if (previous != nullptr && previous->sourceLine == c.line)
      a.afterLine(c, previous);
    else
      a.ownLine(c);
  }
  size_t n = std::strlen(lineDelimiter);
  if ((leftOver || first == nullptr || !bannerLast) && n != 0 && a.out.size() >= n &&
      a.out.compare(a.out.size() - n, n, lineDelimiter) == 0)
    a.out.resize(a.out.size() - n);
  auto* text = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(a.out.size() + 1)));
  if (text == nullptr) {
    request->code = kFormatNoMemory;
    return;
  }
  std::memcpy(text, a.out.c_str(), a.out.size() + 1);
  request->text = text;
}

}  // namespace

extern "C" void CmnFormatStmtsFromTrees(FormatRequest* request) {
  if (request == nullptr) return;
  try {
    format(request);
  } catch (const std::bad_alloc&) {
    request->code = kFormatNoMemory;
  }
}

extern "C" uint32_t IsNumericLiteral(const char* text) {
  if (text == nullptr) return 1;
  for (const char* p = text; *p != 0; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == ',' || *p == '.' || *p == '-' || *p == '+')) return 0;
  return 1;
}

extern "C" void BuildOptionObjectLine(const char* option, const char* object, char* destination, uint32_t lead) {
  if (destination == nullptr) return;
  std::string s;
  if (lead != 0) s += lineDelimiter;
  s += "***";
  s.append(19, '-');
  s += "  ";
  s += option != nullptr ? option : "";
  s += " ";
  if (object != nullptr && *object != 0) s += object;
  s += "  ";
  s.append(19, '-');
  s += "***";
  s += lineDelimiter;
  std::memcpy(destination, s.c_str(), s.size() + 1);
}

extern "C" uint32_t SplitStringFormed(char* text, uint32_t room, uint32_t width, uint32_t* count,
                                      uint32_t doubleByte) {
  uint32_t n = 0;
  uint32_t rc = text != nullptr ? treefmt::splitStringFormed(kOps, text, room, width, &n, doubleByte != 0) : 0;
  if (count != nullptr) *count = n;
  return rc;
}

extern "C" void StripDelimiterFromComment(char* text) {
  if (text != nullptr) treefmt::stripDelimiterFromComment(kOps, text);
}
