// The statement formatter: writes current-syntax statement trees back as text
// in the library's standard form, keeping the source's line structure.
#include "stmt_format.h"

#include <cstring>
#include <iterator>
#include <vector>
#include <new>
#include <string>

#include "format_lines.h"
#include "zvqcmn40.h"

using treefmt::FormattedLine;
using treefmt::GetNewNodeAndAddText;
using treefmt::IndenBeginOfStmt;
using treefmt::LineBuilder;
using treefmt::TextPiece;

// Delimiter shared by both formatters and the banner builder. format() copies in the caller's
// delimiter and migrate() sets CR LF, each before its walk begins. buildBanner() reads this global
// instead of taking a parameter, so a banner carries whatever delimiter the last run set.
char lineDelimiter[3] = {'\r', '\n', 0};
// One-based position in kQywWords of the program name of the call being migrated, 0 when the name
// is no special word. migrateStatement() sets it before the call is written, and walk() clears it
// after each migrated statement.
uint16_t qywWordPos = 0;
// Group flags of the same lookup. MFindQywWord() clears all three first and then sets at most one
// to 1. MTraverseCallTree() and migrateStatement() branch on them, so they hold only for the call
// that was just looked up.
uint32_t migGroup1 = 0;
uint32_t migGroup2 = 0;
uint32_t migGroup3 = 0;

namespace {

const treefmt::StringOps kOps = {NLS_StrLenSOSI, NLS_QueryStrNFit, NLS_IsChrDBCS1, NLS_IsChrBlank};
constexpr uint32_t kCommentWidth = 1997;
// The migration's copy: its own string operations and comment width.
const treefmt::StringOps kMigOps = {MIG_NLS_StrLenSOSI, MIG_NLS_QueryStrNFit, MIG_NLS_IsChrDBCS1, MIG_NLS_IsChrBlank};
constexpr uint32_t kMigCommentWidth = 1997;
// Line markers of the migration beside the empty statement's.
constexpr uint32_t kOptionMarker = kNodeProcessOption;
constexpr uint32_t kElseMarker = kNodeElse;
constexpr uint32_t kEndMarker = kNodeEnd;
// Rightmost column for a comment in level mode. A comment on its own line keeps a smaller column,
// while one behind a statement is put exactly here, except behind an empty statement.
constexpr uint32_t kCommentColumnCap = 34;
// Leftmost column for a comment behind a lone ";". A source column of 1 becomes 3, and a source
// column of 20 stays 20.
constexpr uint32_t kEmptyStatementCommentColumn = 3;
// Longest operand in bytes, without the terminator; the buffer in Operand is one byte larger to
// hold it.
constexpr uint32_t kOperandMax = 2000;
constexpr uint32_t kEmptyMarker = kNodeSemicolon;

template <typename T>
const T* as(const NodeLink& link) {
  return static_cast<const T*>(link.get());
}
// A null node yields kind 0, so the switches below fall to their default and missing subtrees need
// no test of their own. The cast relies on the node beginning with a NodeHead.
uint32_t kindOf(const void* node) { return node != nullptr ? static_cast<const NodeHead*>(node)->kind : 0; }

// A flattened operand.
struct Operand {
  // Not initialised. A length of 0 means nothing was collected yet, and the first appendTo()
  // writes both the text and its terminator.
  char text[kOperandMax + 1];
  uint16_t length = 0;
  // The column comes from the first token collected, whereas the line below is overwritten by each
  // token and so ends up as that of the last one.
  uint16_t column = 0;
  uint32_t line = 0;
  // The piece points into this operand's own buffer, so it may be used only while the operand is
  // alive and unchanged.
  TextPiece piece() const { return {text, length, column, line}; }
};

// Appends and terminates, or refuses and leaves the operand as it was. With 1999 bytes collected,
// one more fits and the terminator goes to text[2000]; two more would make 2001 and give
// kFormatOperandTooLong.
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
    // With no second operand supplied, only the true side is flattened and the false side is
    // dropped without an error. truePair() supplies both.
    case kNodeTrueFalse: {
      const auto* pair = static_cast<const TwoOperandNode*>(node);
      if (uint32_t rc = TraverseCmnTreesForFormat(pair->left.get(), piece, nullptr)) return rc;
      if (second != nullptr) return TraverseCmnTreesForFormat(pair->right.get(), second, nullptr);
      return 0;
    }
    // Other kinds, and null, add nothing and still succeed. Callers therefore have to look at the
    // length to tell whether there is something to write.
    default:
      return 0;
  }
}

// One walk: the line builder and the continuation indentation of the statement.
struct Walk {
  LineBuilder b;
  // Indentation for a line that continues the current statement, two more than where the statement
  // starts. It has to be set before a piece is added, because each piece passes it on to the line
  // builder.
  uint32_t cont = 2;
  bool migrate = false;  // older-syntax trees: the migration's walk

  Walk(const char* delimiter, bool levelMode, bool migration = false)
      : b(migration ? &kMigOps : &kOps, delimiter, levelMode && !migration), migrate(migration) {}
  // ELSE and END lines take the level's indentation in both modes.
  void levelIndent(uint32_t level) {
    // Writes straight to the start of the current line, so it must come right after newLine(),
    // before any text is appended. Level 3 gives six blanks and a continuation indentation of 8.
    // The cap at kLineWidth - 1 keeps a deep level from filling the line with blanks alone.
    uint32_t n = 2 * level < treefmt::kLineWidth ? 2 * level : treefmt::kLineWidth - 1;
    std::memset(b.current->text, ' ', n);
    b.bytes = b.display = n;
    b.current->text[n] = 0;
    cont = n + 2;
  }

  uint32_t add(const char* text, uint32_t line, uint16_t column, bool blank) {
    // Both the byte length and the source position travel with the piece. The blank flag asks for
    // a blank ahead of the text, not behind it.
    TextPiece p{text, static_cast<uint16_t>(std::strlen(text)), column, line};
    return GetNewNodeAndAddText(b, p, cont, blank);
  }
  uint32_t addOperand(const void* node, bool blank) {
    // A missing or empty operand is skipped with success, blank included. That is why the
    // statement forms below can pass optional parts here without testing them first.
    if (node == nullptr) return 0;
    Operand o;
    if (uint32_t rc = TraverseCmnTreesForFormat(node, &o, nullptr)) return rc;
    if (o.length == 0) return 0;
    return GetNewNodeAndAddText(b, o.piece(), cont, blank);
  }
  // Starts a statement with its keyword.
  void keyword(const char* word, uint32_t level, uint32_t line, uint16_t column) {
    // Indents the still empty line and takes over the continuation indentation. The line number
    // stored next is what the assembly later compares with the comments' line numbers.
    cont = IndenBeginOfStmt(b, level, column);
    b.current->sourceLine = line;
    uint32_t n = static_cast<uint32_t>(std::strlen(word));
    b.append(word, n, n);
  }
  // Lets the writers leave out the blank after an opening parenthesis by looking at what was
  // really written last, whichever call wrote it.
  bool lastIsParen() const { return b.lastChar() == '('; }

  uint32_t expression(const void* node, uint32_t parentKind);
  uint32_t condition(const void* node);
  uint32_t list(const void* node, bool firstBlank, bool tokenOnly);
  uint32_t truePair(const void* node);
  uint32_t invocationArguments(const void* node, bool firstBlank);
  uint32_t statement(const void* node, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn);
  uint32_t walk(const void* list, uint32_t level);

  // The migration's own statement forms.
  void ownLine(const char* text, uint32_t level, uint32_t line, uint16_t column);
  uint32_t argumentPiece(const void* item, Operand* o);
  uint32_t MTraverseCallTree(const CallNode* n, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn);
  uint32_t MTraverseCallQywTree(const CallNode* n, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn);
  uint32_t MTraverseUncondBranchTree(const BranchNode* n, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn);
  uint32_t migrateStatement(const void* node, uint32_t kind, uint32_t level, const void* next, bool* handled);
};

// Writes the tree in order: left, operator, right. Parentheses come from paren nodes alone and are
// not added for precedence, so the grouping is exactly the one the tree records. For example, a
// paren node around -A plus B gives "(-A + B)".
uint32_t Walk::expression(const void* node, uint32_t parentKind) {
  uint32_t kind = kindOf(node);
  switch (kind) {
    case kNodeBinaryAdd:
    case kNodeBinaryDiv:
    case kNodeBinaryMinus:
    case kNodeBinaryMul:
    case kNodeBinaryRem: {
      const auto* n = static_cast<const TwoOperandNode*>(node);
      // Indexed by the node kind itself, so the entries have to stay at the numeric values of the
      // five operator kinds handled in this case. Renumbering one of those kinds means moving its
      // entry.
      static const char* const ops[] = {"", "", "+", "", "/", "-", "*", "", "//"};
      if (uint32_t rc = expression(n->left.get(), kind)) return rc;
      if (uint32_t rc = add(ops[kind], n->line, n->column, true)) return rc;
      return expression(n->right.get(), kind);
    }
    case kNodeDot:
    case kNodeSubscript:
    case kNodeToken:
      // No blank after "(" and none between a sign and its operand, so "-A" stays together;
      // elsewhere the operand is set off by a blank.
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
      // The older parser writes the short form, its column at another place.
      uint16_t column = migrate ? static_cast<const ShortUnaryNode*>(node)->column : n->columns[0];
      if (uint32_t rc = add(kind == kNodeUnaryMinus ? "-" : "+", n->lines[0], column, !lastIsParen()))
        return rc;
      return expression(n->operand.get(), kind);
    }
    default:
      return 0;
  }
}

// Counterpart of expression() for logical trees. AND, OR and parentheses recurse, while a
// comparison is written as three flattened operands. Only its left operand can follow an opening
// parenthesis, so only that one tests for it.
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
  // An empty list has no first cell and writes nothing. The separator is written before an item
  // and not after it, so the last item gets no trailing comma.
  for (const LinkedListCell* cell = header->first.get(); cell != nullptr; cell = cell->next.get()) {
    if (!first) {
      if (uint32_t rc = add(",", previous->line, previous->column, false)) return rc;
    }
    const void* item = cell->item.get();
    bool blank = first ? firstBlank : false;
    uint32_t k = kindOf(item);
    // These kinds flatten into one piece and take the blank chosen here. Other kinds go through
    // expression(), which decides about blanks itself.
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

// Writes the process pair of FIND and TEST. Both sides give " P1,P2" and the true side alone gives
// " P1". The false side alone gives " ,P2", where the comma has to stay because it is what marks
// P2 as the false side. Any other node kind writes nothing.
uint32_t Walk::truePair(const void* node) {
  if (kindOf(node) != kNodeTrueFalse) return 0;
  const auto* pair = static_cast<const TwoOperandNode*>(node);
  Operand t, f;
  if (uint32_t rc = TraverseCmnTreesForFormat(node, &t, &f)) return rc;
  bool haveTrue = pair->left.get() != nullptr;
  if (haveTrue && t.length != 0)
    if (uint32_t rc = GetNewNodeAndAddText(b, t.piece(), cont, true)) return rc;
  if (pair->right.get() != nullptr) {
    // The comma takes over the leading blank only when no true side precedes it.
    if (uint32_t rc = add(",", pair->line, pair->column, !haveTrue)) return rc;
    if (f.length != 0)
      if (uint32_t rc = GetNewNodeAndAddText(b, f.piece(), cont, false)) return rc;
  }
  return 0;
}

// The arguments of an invocation: a numeric literal gets a blank on each side
// when the decimal separator is not ".", so a decimal comma stays one argument.
uint32_t Walk::invocationArguments(const void* node, bool firstBlank) {
  // Writes one argument. Tokens go through argumentPiece() for the padding of numbers, other
  // simple operands are flattened as they are, and anything else is treated as an expression.
  auto token = [&](const void* item, bool blank) -> uint32_t {
    uint32_t k = kindOf(item);
    if (k == kNodeToken) {
      Operand o;
      if (uint32_t rc = argumentPiece(item, &o)) return rc;
      return o.length != 0 ? GetNewNodeAndAddText(b, o.piece(), cont, blank) : 0;
    }
    if (k == kNodeDot || k == kNodeSubscript || k == kNodeUnaryMinus || k == kNodeUnaryPlus)
      return addOperand(item, blank);
    return expression(item, kNodeInvocation);
  };
  // firstBlank matters only for a single argument that is not in a list. In a list the first item
  // gets the blank and the later ones follow their comma directly, as in "F( A,B)".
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

// These two names are written without parentheses, both in current statements and when a process
// name is migrated. The comparison uses the token's recorded length and is case-sensitive.
bool isBareProcess(const TokenNode* name) {
  if (name == nullptr || name->token.text.get() == nullptr) return false;
  std::string text(name->token.text.get(), name->token.length);
  return text == "QYWFLO" || text == "QYWCLOS";
}

// Writes one simple statement up to but not including its ";". The position of the ";" is handed
// back so that walk() can add it in one place for all forms. The line must have been started by
// newLine(), and on an error the two outputs may be left unset.
uint32_t Walk::statement(const void* node, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn) {
  switch (kindOf(node)) {
    case kNodeAssign: {
      const auto* n = static_cast<const AssignNode*>(node);
      // Zero marks a line without a source position. The assembly puts no comments ahead of such a
      // line and writes no blank lines to reach it.
      b.current->sourceLine = 0;
      Operand target;
      if (uint32_t rc = TraverseCmnTreesForFormat(n->target.get(), &target, nullptr)) return rc;
      uint32_t width = treefmt::displayLength(kOps, target.text, target.length);
      // In level mode the indentation is two blanks per level, otherwise the target's own column
      // is kept: column 9 gives 8 blanks. The indentation then shrinks until the whole target fits
      // the line, so a target 10 wide starts no further right than kLineWidth - 10 blanks.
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
      // Only current syntax writes an invocation as the source of an assignment; the migration
      // takes the expression path for its sources.
      if (kindOf(source) == kNodeInvocation && !migrate) {
        const auto* inv = static_cast<const InvocationNode*>(source);
        if (uint32_t rc = addOperand(inv->name.get(), true)) return rc;
        if (uint32_t rc = add("(", inv->lineOpen, inv->columnOpen, false)) return rc;
        if (uint32_t rc = invocationArguments(inv->arguments.get(), true)) return rc;
        if (uint32_t rc = add(")", inv->lineClose, inv->columnClose, false)) return rc;
      } else {
        if (uint32_t rc = expression(source, kNodeAssign)) return rc;
        // A nonzero line number means that the rounding option was given. It opens with "(" and
        // has no closing one, as in "A = B / C (R;".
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
      // Options, too, have an opening parenthesis only: "CALL P A,B (X;". The first option follows
      // the parenthesis directly, hence no blank for it.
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
      // The recorded parenthesis line serves as the presence flag; 0 means the option was not
      // given.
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
      // The "." is kept out of both names as a piece with its own source position, and neither it
      // nor the name after it takes a blank: "FIND V T.C P1,P2;".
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
      // Both pointers refer to the same node, but only the one that matches the kind may be read,
      // since the two layouts differ. Each access below therefore goes through movea.
      const auto* ma = static_cast<const MoveaNode*>(node);
      if (movea)
        keyword("MOVEA", level, ma->lineMovea, ma->columnMovea);
      else
        keyword("MOVE", level, m->lineMove, m->columnMove);
      if (uint32_t rc = addOperand(movea ? ma->source.get() : m->source.get(), true)) return rc;
      // Column 0 means the source had no TO. The word is then left out and not supplied, so "MOVE
      // A B" stays as it was.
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
      // The third tree qualifies the second and is joined to it by ".". The last two are optional
      // and simply vanish when null.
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
        // Without a record the comma needs its own blank, and it must still be written to show
        // that the next operand is the third one: "XFER M R,U;" against "XFER M ,U;".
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
      if (migrate) return 0;
      const auto* n = static_cast<const InvocationNode*>(node);
      const auto* name = as<TokenNode>(n->name);
      if (kindOf(name) != kNodeToken) name = nullptr;
      cont = IndenBeginOfStmt(b, level, name != nullptr ? name->token.column : 0);
      if (name != nullptr) b.current->sourceLine = name->token.line;
      if (uint32_t rc = addOperand(name, false)) return rc;
      // Other invocations get their parentheses even when there is no argument, while QYWFLO and
      // QYWCLOS end right after the name.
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

// Writes a statement list, one newLine() per statement, and recurses for the bodies of IF and
// WHILE with the level raised by one. The first error stops the walk and is passed up unchanged;
// text already written stays in the builder, and the callers then build no output from it.
uint32_t Walk::walk(const void* listNode, uint32_t level) {
  for (const auto* cell = static_cast<const TreeListCell*>(listNode); cell != nullptr; cell = cell->next.get()) {
    if (uint32_t rc = b.newLine()) return rc;
    const void* node = cell->tree.get();
    uint32_t kind = kindOf(node);
    cont = 2 * level + 2;
    if (migrate) {
      // The migration's own forms get the first try, along with the node that follows, which ELSE
      // and END need. Kinds that are not handled there go on to the shared switch below.
      bool handled = false;
      const TreeListCell* following = cell->next.get();
      uint32_t rc = migrateStatement(node, kind, level, following != nullptr ? following->tree.get() : nullptr,
                                     &handled);
      // Cleared before the result is tested, so that neither an error nor the next statement finds
      // the word and group of this call still set.
      qywWordPos = 0;
      migGroup1 = migGroup2 = migGroup3 = 0;
      if (rc != 0) return rc;
      if (handled) continue;
    }
    switch (kind) {
      case kNodeIf:
      case kNodeWhile: {
        // The two node types share this block, and as with MOVE only the pointer that matches the
        // kind may be read.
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
        // The condition's line has to be finished before the body is walked, because the body
        // starts a new line for each of its statements.
        b.endLine();
        if (body != nullptr)
          if (uint32_t rc = walk(body, level + 1)) return rc;
        // ELSE is recognised by its line number and not by its list, so an ELSE without statements
        // is still written.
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
        // A line number of 0 means there is no END to write.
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
      // Only the line number is recorded and the text stays blank. format() puts the banner here
      // when this line equals the request's optionLine.
      case kNodeProcessOption:
        b.current->sourceLine = static_cast<const ProcessOptionNode*>(node)->line;
        break;
      case kNodeSemicolon: {
        const auto* s = static_cast<const SemicolonNode*>(node);
        cont = IndenBeginOfStmt(b, level, s->column);
        b.current->sourceLine = s->line;
        // afterLine() reads the marker to choose the column of a comment that follows a lone ";".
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
    // The option line is not ended here, because the banner that takes its place already brings
    // its own delimiter.
    if (kind != kNodeProcessOption) b.endLine();
  }
  return 0;
}


// ---------------------------------------------------------------------------
// The migration's statement forms (older-syntax trees).
// ---------------------------------------------------------------------------
const TokenNode* tokenOf(const void* node) {
  // Yields null for any other kind, which lets the migration forms treat a program name that is
  // not a plain token as having no position.
  return kindOf(node) == kNodeToken ? static_cast<const TokenNode*>(node) : nullptr;
}
// Stops at the recorded length or at an earlier terminator, whichever comes first; without a token
// or text the result has no characters.
std::string tokenText(const TokenNode* t) {
  if (t == nullptr || t->token.text.get() == nullptr) return {};
  const char* text = t->token.text.get();
  return std::string(text, strnlen(text, t->token.length));
}

// A line of its own at the statement's position.
void Walk::ownLine(const char* text, uint32_t level, uint32_t line, uint16_t column) {
  // Writes and also ends the line, so a caller that has more to write must call newLine() first.
  cont = IndenBeginOfStmt(b, level, column);
  b.current->sourceLine = line;
  uint32_t n = static_cast<uint32_t>(std::strlen(text));
  b.append(text, n, treefmt::displayLength(*b.ops, text, n));
  b.endLine();
}

// An argument flattened; a numeric literal gets a blank on each side when the
// decimal separator is not ".", so a decimal comma stays one argument.
uint32_t Walk::argumentPiece(const void* item, Operand* o) {
  if (uint32_t rc = TraverseCmnTreesForFormat(item, o, nullptr)) return rc;
  // The decimal separator is read from the national characters and falls back to "." when the
  // table or the entry is not there.
  char separator = pNlsVars != nullptr && pNlsVars->achNationalChars[5] != 0 ? pNlsVars->achNationalChars[5] : '.';
  // Only plain numeric tokens are padded. With "," as separator, 1,5 becomes " 1,5 "; with "." the
  // operand is returned as flattened.
  if (kindOf(item) != kNodeToken || separator == '.' || IsNumericLiteral(o->text) == 0) return 0;
  Operand spaced;
  spaced.column = o->column;
  spaced.line = o->line;
  if (appendTo(spaced, " ", 1) || appendTo(spaced, o->text, o->length) || appendTo(spaced, " ", 1))
    return kFormatOperandTooLong;
  *o = spaced;
  return 0;
}

// Gives index access to a list, which the migration needs to recognise the last argument. A node
// that is no list yields an empty vector, so a single argument outside a list counts as zero here.
std::vector<const LinkedListCell*> cellsOf(const void* node) {
  std::vector<const LinkedListCell*> cells;
  if (kindOf(node) != kNodeLinkedList) return cells;
  for (const LinkedListCell* c = static_cast<const LinkedListHeader*>(node)->first.get(); c != nullptr;
       c = c->next.get())
    cells.push_back(c);
  return cells;
}

// Migrates a call that keeps its argument order. An ordinary program stays a CALL, while a special
// word loses CALL and gets parentheses. For example, CALL QYWCOMIT with an option becomes
// "QYWREPLY = 1;" followed by "QYWCOMIT();", and CALL QYWSSET A,B becomes "QYWREPLY = 0;" and
// "QYWSSET( A,B);".
uint32_t Walk::MTraverseCallTree(const CallNode* n, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn) {
  const TokenNode* name = tokenOf(n->program.get());
  const bool special = qywWordPos != 0;
  // Both values at 0 mean that the word CALL has no position; the statement then starts where the
  // program name stands.
  const bool hasCall = n->columnCall != 0 || n->lineCall != 0;
  const uint32_t line = hasCall ? n->lineCall : (name != nullptr ? name->token.line : 0);
  const uint16_t column = hasCall ? n->columnCall : (name != nullptr ? name->token.column : 0);
  const void* args = n->arguments.get();
  const void* options = n->options.get();
  // Group 2 words express the option as an assignment ahead of the call. That line must be written
  // and ended first, and a new one started for the call itself.
  if (migGroup2 != 0) {
    ownLine(options != nullptr ? "QYWREPLY = 1;" : "QYWREPLY = 0;", level, line, column);
    if (uint32_t rc = b.newLine()) return rc;
  }
  cont = IndenBeginOfStmt(b, level, column);
  b.current->sourceLine = line;
  const bool wroteCall = hasCall && !special;
  if (wroteCall) b.append("CALL", 4, 4);
  if (special) {
    Operand word;
    if (uint32_t rc = TraverseCmnTreesForFormat(name, &word, nullptr)) return rc;
    if (appendTo(word, args != nullptr ? "(" : "()", args != nullptr ? 1 : 2) != 0) return kFormatOperandTooLong;
    TextPiece p = word.piece();
    // The special word moves to where the statement began, because CALL is gone. Its line is the
    // later of the two, for a source that put the name below CALL.
    p.column = column;
    p.line = name != nullptr && name->token.line > line ? name->token.line : line;
    if (uint32_t rc = GetNewNodeAndAddText(b, p, cont, false)) return rc;
  } else if (uint32_t rc = addOperand(name, wroteCall)) {
    return rc;
  }
  // Arguments; after a special word the last one closes the parenthesis.
  auto argument = [&](const void* item, bool blank, bool last) -> uint32_t {
    Operand o;
    if (uint32_t rc = argumentPiece(item, &o)) return rc;
    // The parenthesis becomes part of the last argument's piece and is not added on its own; a
    // limit on operand length therefore counts it too.
    if (special && last && appendTo(o, ")", 1) != 0) return kFormatOperandTooLong;
    if (o.length == 0) return 0;
    return GetNewNodeAndAddText(b, o.piece(), cont, blank);
  };
  if (kindOf(args) == kNodeLinkedList) {
    std::vector<const LinkedListCell*> cells = cellsOf(args);
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0)
        if (uint32_t rc = add(",", cells[i - 1]->line, cells[i - 1]->column, false)) return rc;
      if (uint32_t rc = argument(cells[i]->item.get(), i == 0, i + 1 == cells.size())) return rc;
    }
  } else if (args != nullptr) {
    if (uint32_t rc = argument(args, true, true)) return rc;
  }
  // For groups 1 and 2 the option is not written behind the call: group 2 has turned it into the
  // reply line above and group 1 drops it. Ordinary programs, and group 3 words with fewer than
  // two listed arguments, keep it.
  if (options != nullptr && migGroup1 == 0 && migGroup2 == 0) {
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

// A function word whose last argument receives the result: the reply line,
// "result = " and the word applied to the other arguments.
uint32_t Walk::MTraverseCallQywTree(const CallNode* n, uint32_t level, uint32_t* semiLine, uint16_t* semiColumn) {
  const TokenNode* name = tokenOf(n->program.get());
  const bool hasCall = n->columnCall != 0 || n->lineCall != 0;
  const uint32_t line = hasCall ? n->lineCall : (name != nullptr ? name->token.line : 0);
  const uint16_t column = hasCall ? n->columnCall : (name != nullptr ? name->token.column : 0);
  // The caller has made sure of at least two cells, which the access to the last cell below
  // depends on. CALL QYWABS X,Y gives three lines: "QYWREPLY = 0;", "Y = " and "QYWABS(X);".
  std::vector<const LinkedListCell*> cells = cellsOf(n->arguments.get());
  ownLine(n->options.get() != nullptr ? "QYWREPLY = 1;" : "QYWREPLY = 0;", level, line, column);
  if (uint32_t rc = b.newLine()) return rc;
  Operand target;
  if (uint32_t rc = TraverseCmnTreesForFormat(cells.back()->item.get(), &target, nullptr)) return rc;
  if (appendTo(target, " = ", 3) != 0) return kFormatOperandTooLong;
  // The result goes on a line of its own. The three lines start with the same source line number,
  // so the assembly puts no blank lines between them.
  ownLine(target.text, level, line, column);
  if (uint32_t rc = b.newLine()) return rc;
  cont = IndenBeginOfStmt(b, level, column);
  b.current->sourceLine = line;
  Operand word;
  if (uint32_t rc = TraverseCmnTreesForFormat(name, &word, nullptr)) return rc;
  if (appendTo(word, "(", 1) != 0) return kFormatOperandTooLong;
  TextPiece p = word.piece();
  p.column = column;
  p.line = line;
  if (uint32_t rc = GetNewNodeAndAddText(b, p, cont, false)) return rc;
  // Stops before the last cell, which is already written as the result. The comma recorded ahead
  // of that cell is left out with it.
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    if (i > 0)
      if (uint32_t rc = add(",", cells[i - 1]->line, cells[i - 1]->column, false)) return rc;
    Operand o;
    if (uint32_t rc = argumentPiece(cells[i]->item.get(), &o)) return rc;
    // With n cells the last argument written has index n - 2, and it carries the closing
    // parenthesis. For three cells that is index 1, giving "QYWPOW(A,B);".
    if (i + 2 == cells.size() && appendTo(o, ")", 1) != 0) return kFormatOperandTooLong;
    if (uint32_t rc = GetNewNodeAndAddText(b, o.piece(), cont, false)) return rc;
  }
  *semiLine = n->lineSemicolon;
  *semiColumn = n->columnSemicolon;
  // The ";" stays on the invocation's line when the source put it one line below.
  if (b.current->sourceLine < *semiLine) --*semiLine;
  return 0;
}

// A process name standing alone: an invocation with "()".
uint32_t Walk::MTraverseUncondBranchTree(const BranchNode* n, uint32_t, uint32_t* semiLine, uint16_t* semiColumn) {
  const TokenNode* name = tokenOf(n->name.get());
  Operand o;
  if (uint32_t rc = TraverseCmnTreesForFormat(name, &o, nullptr)) return rc;
  // The parentheses are part of the operand before the width is measured, so the indentation below
  // makes room for the name together with its "()".
  if (!isBareProcess(name) && appendTo(o, "()", 2) != 0) return kFormatOperandTooLong;
  uint32_t width = treefmt::displayLength(*b.ops, o.text, o.length);
  // Follows the name's own column and not the level, and then moves left until the piece fits, in
  // the same way as an assignment's target.
  uint32_t indent = name != nullptr && name->token.column > 0 ? name->token.column - 1u : 0u;
  if (indent > treefmt::kLineWidth) indent = treefmt::kLineWidth;
  while (indent != 0 && indent + width > treefmt::kLineWidth) --indent;
  std::memset(b.current->text, ' ', indent);
  b.bytes = b.display = indent;
  b.current->text[indent] = 0;
  cont = indent + 2;
  b.current->sourceLine = name != nullptr ? name->token.line : 0;
  if (o.length != 0)
    if (uint32_t rc = GetNewNodeAndAddText(b, o.piece(), cont, false)) return rc;
  *semiLine = n->lineSemicolon;
  *semiColumn = n->columnSemicolon;
  return 0;
}

// Writes the forms that differ in the older syntax. Calls, PERFORM and process names leave the
// switch to share the ";" at the end, while the others finish their line themselves and return.
// When handled comes back false, nothing has been written and walk() continues with the shared
// forms.
uint32_t Walk::migrateStatement(const void* node, uint32_t kind, uint32_t level, const void* next,
                                bool* handled) {
  uint32_t semiLine = 0;
  uint16_t semiColumn = 0;
  *handled = true;
  switch (kind) {
    case kNodeCall: {
      const auto* n = static_cast<const CallNode*>(node);
      // This lookup must come first: besides the position it sets the group flags that the next
      // statement and both call writers test.
      qywWordPos = static_cast<uint16_t>(MFindQywWord(tokenText(tokenOf(n->program.get())).c_str()));
      // The result form needs one argument for the result and at least one more to apply the word
      // to. With fewer than two list cells, a group 3 word is written as a plain invocation.
      uint32_t rc = migGroup3 != 0 && cellsOf(n->arguments.get()).size() >= 2
                        ? MTraverseCallQywTree(n, level, &semiLine, &semiColumn)
                        : MTraverseCallTree(n, level, &semiLine, &semiColumn);
      if (rc != 0) return rc;
      break;
    }
    // PERFORM P becomes "P();". The keyword disappears, and both the name and the ";" take over
    // its source position.
    case kNodePerform: {
      const auto* n = static_cast<const PerformNode*>(node);
      cont = IndenBeginOfStmt(b, level, n->columnPerform);
      b.current->sourceLine = n->linePerform;
      Operand o;
      if (uint32_t rc = TraverseCmnTreesForFormat(n->name.get(), &o, nullptr)) return rc;
      if (appendTo(o, "()", 2) != 0) return kFormatOperandTooLong;
      TextPiece p = o.piece();
      p.line = n->linePerform;
      if (uint32_t rc = GetNewNodeAndAddText(b, p, cont, false)) return rc;
      semiLine = n->linePerform;
      semiColumn = n->columnPerform;
      break;
    }
    case kNodeProcessOption:
      // Leaves a blank line entry with a marker. migrate() splits its output at the first such
      // entry, so it must be kept although it has no text.
      b.current->sourceLine = static_cast<const ProcessOptionNode*>(node)->line;
      b.current->marker = kOptionMarker;
      return 0;
    case kNodeSemicolon: {
      // At column 1, so an ELSE or END just before it is followed directly by it.
      const auto* s = static_cast<const SemicolonNode*>(node);
      b.current->sourceLine = s->line;
      b.current->marker = kEmptyMarker;
      b.append(";", 1, 1);
      b.endLine();
      return 0;
    }
    case kNodeElse:
    case kNodeEnd: {
      const auto* n = static_cast<const ShortUnaryNode*>(node);
      cont = IndenBeginOfStmt(b, level, n->column);
      b.current->sourceLine = n->line;
      b.current->marker = kind == kNodeElse ? kElseMarker : kEndMarker;
      if (kind == kNodeElse)
        b.append("ELSE", 4, 4);
      else
        b.append("END", 3, 3);
      // The older syntax lets ELSE and END go without ";": the ";" a following
      // empty statement brings joins the word; without one the word gets its
      // own, so the next statement is not read as part of it.
      if (kindOf(next) == kNodeSemicolon) return 0;
      b.append(";", 1, 1);
      b.endLine();
      return 0;
    }
    case kNodeBranch:
      if (uint32_t rc = MTraverseUncondBranchTree(static_cast<const BranchNode*>(node), level, &semiLine, &semiColumn))
        return rc;
      break;
    default:
      *handled = false;
      return 0;
  }
  // Common end of the forms that left the switch with break; they have set the position of the ";"
  // by now.
  if (uint32_t rc = add(";", semiLine, semiColumn, false)) return rc;
  b.endLine();
  return 0;
}

// The comments of the block as prepared texts.
struct Comment {
  uint32_t line;
  uint16_t column;
  std::string text;
};

// Turns a stored comment into text ready for placing. The characters lie directly behind the
// record, so the record and its text have to be one contiguous block.
Comment prepare(const CommentCell* cell, bool migrate = false) {
  const CommentRecord* record = cell->record.get();
  Comment c{record->line, record->column, {}};
  const char* text = reinterpret_cast<const char*>(record + 1);
  // Two bytes of spare room, filled with zeros. The terminator is then set again at the recorded
  // length, so the stripping and the copy into c.text find an end within the buffer.
  std::string copy(record->length + 2u, '\0');
  (migrate ? MIG_NLS_StrNCpy : NLS_StrNCpy)(copy.data(), text, record->length);
  copy[record->length] = 0;
  treefmt::stripDelimiterFromComment(migrate ? kMigOps : kOps, copy.data());
  c.text = copy.c_str();
  // Makes sure there is at least one character, so that a comment without text is still placed.
  if (c.text.empty()) c.text = " ";
  return c;
}

// Puts the lines and comments together.
struct Assembly {
  std::string out;
  const char* delimiter;
  bool levelMode;
  // Highest source line reached so far; skipTo() and migrate() compare with it to see how many
  // blank lines are due.
  uint32_t last = 0;
  size_t lineStart = 0;  // of the last line written
  bool migrate = false;
  bool capOwnLine = false;  // the migration caps comments before the first statement line

  void skipTo(uint32_t line) {
    if (last < line) {
      for (uint32_t i = last + 1; i < line; ++i) out += delimiter;
      last = line;
    }
  }
  void place(const Comment& c, uint32_t column) {
    // Takes the start of the current output line, by address, along with the target column;
    // lineStart must therefore be right before a comment is placed.
    treefmt::AddCommentAndSplitLine(migrate ? kMigOps : kOps, migrate ? kMigCommentWidth : kCommentWidth,
                                    delimiter, out, c.text.data(),
                                    static_cast<uint32_t>(c.text.size()), &lineStart, column);
    out += delimiter;
  }
  void ownLine(const Comment& c, bool skipped = false) {
    // The migration passes skipped because it has already written the blank lines by its own base
    // line rule; doing it here as well would use the wrong count for a section's first item.
    if (!skipped) skipTo(c.line);
    lineStart = out.size();
    uint32_t column = c.column;
    if ((levelMode || capOwnLine) && column > kCommentColumnCap) column = kCommentColumnCap;
    place(c, column);
  }
  void afterLine(const Comment& c, const FormattedLine* line) {
    // The line has already been ended, so its delimiter is taken off again to let the comment join
    // it. place() then ends the combined line.
    size_t n = std::strlen(delimiter);
    if (out.size() >= n && n != 0 && out.compare(out.size() - n, n, delimiter) == 0) out.resize(out.size() - n);
    uint32_t column;
    // Behind an empty statement the source column is kept between 3 and 34. Beyond 34 the normal
    // rule applies: column 50 becomes 34 in level mode and stays 50 otherwise.
    if (line->marker == kEmptyMarker && c.column <= kCommentColumnCap)
      column = c.column < kEmptyStatementCommentColumn ? kEmptyStatementCommentColumn : c.column;
    else
      column = levelMode ? kCommentColumnCap : c.column;
    place(c, column);
  }
};

bool endsWith(const std::string& out, const char* delimiter) {
  size_t n = std::strlen(delimiter);
  return n != 0 && out.size() >= n && out.compare(out.size() - n, n, delimiter) == 0;
}
// Removes one delimiter at most, so blank lines at the end of the text lose only their last line
// end.
void dropDelimiter(std::string& out, const char* delimiter) {
  if (endsWith(out, delimiter)) out.resize(out.size() - std::strlen(delimiter));
}

// Copies the text with its terminator into a CmnMalloc block that is handed to the caller. Null
// signals that the allocation failed, and the callers test for it.
char* copyText(const std::string& text) {
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
  if (block != nullptr) std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

// The migration's assembly: two sections split at the option statement, and
// the first item of each section placed by the caller's base line.
void migrate(MigrateRequest* request) {
  std::strcpy(lineDelimiter, "\r\n");
  Walk w(lineDelimiter, false, true);
  uint32_t code = w.walk(request->trees, 0);
  if (code == 0) code = w.b.finish();
  if (code != 0) {
    // Even on failure the caller gets a text1 block, if memory allows, and text2 is null. The code
    // is thrown as uint32_t and becomes the return value of CmnMigrateStatements().
    request->text1 = copyText("");
    request->size1 = request->text1 != nullptr ? 1 : 0;
    request->text2 = nullptr;
    throw code;
  }
  Assembly a{{}, lineDelimiter, false};
  a.migrate = true;
  int section = 1;
  bool firstUsed = false;
  bool optionMet = false;
  size_t split = 0;
  // Blank lines before an item: the first of a section counts from its base line.
  auto blankLines = [&](uint32_t line, bool comment) {
    if (!firstUsed && line != 0) {
      uint64_t count = 0;
      bool applies = false;
      if (section == 1 && line >= request->baseLine1) {
        applies = true;
        count = line - request->baseLine1;
      } else if (section == 2 && !comment && uint64_t{line} + 1 >= request->baseLine2) {
        applies = true;
        count = uint64_t{line} + 1 - request->baseLine2;
      } else if (section == 2 && comment && line >= request->baseLine2) {
        applies = true;
        count = line - request->baseLine2;
      }
      if (applies) {
        firstUsed = true;
        for (uint64_t i = 0; i < count; ++i) a.out += lineDelimiter;
        // Moves the reached line forward, so that later items measure their gap from this one.
        if (a.last < line) a.last = line;
        return;
      }
    }
    a.skipTo(line);
  };
  auto ownLine = [&](const Comment& c) {
    blankLines(c.line, true);
    a.ownLine(c, true);
  };

  // Comments ahead of the first statement line come first, with their column capped. If there is
  // no statement line at all, this loop writes every comment up to the end of the list or a
  // missing record.
  const CommentCell* cell = request->comments;
  const FormattedLine* first = w.b.head.next;
  a.capOwnLine = true;
  while (cell != nullptr && cell->record.get() != nullptr &&
         (first == nullptr || cell->record.get()->line < first->sourceLine)) {
    ownLine(prepare(cell, true));
    cell = cell->next.get();
  }
  a.capOwnLine = false;
  const FormattedLine* previous = nullptr;
  for (const FormattedLine* line = first; line != nullptr; line = line->next) {
    // Before a line is written, the comments from source lines above it are placed. This expects
    // both the comments and the lines in ascending source order, since the list is passed through
    // once.
    if (line->sourceLine != 0 && previous != nullptr) {
      bool firstComment = true;
      while (cell != nullptr && cell->record.get() != nullptr && cell->record.get()->line < line->sourceLine) {
        Comment c = prepare(cell, true);
        // Only the first comment of a batch can join the previous line, and only when it stood on
        // that same source line. The rest get lines of their own.
        if (firstComment && c.line == previous->sourceLine)
          a.afterLine(c, previous);
        else
          ownLine(c);
        firstComment = false;
        cell = cell->next.get();
      }
    }
    // Only the first option line divides the output. The delimiter before it is dropped before
    // split is taken, so the first text ends without a line end, and the base line rule starts
    // afresh for the second.
    if (line->marker == kOptionMarker && !optionMet) {
      optionMet = true;
      section = 2;
      firstUsed = false;
      dropDelimiter(a.out, lineDelimiter);
      split = a.out.size();
    }
    blankLines(line->sourceLine, false);
    a.lineStart = a.out.size();
    a.out += line->text;
    previous = line;
  }
  bool leftOver = false;
  for (; cell != nullptr && cell->record.get() != nullptr; cell = cell->next.get()) {
    leftOver = true;
    Comment c = prepare(cell, true);
    if (previous != nullptr && previous->sourceLine == c.line)
      a.afterLine(c, previous);
    else
      ownLine(c);
  }
  // When the option line is the last entry and no comment follows, the final delimiter is kept; in
  // other cases the text ends without it.
  bool optionLast = previous != nullptr && previous->marker == kOptionMarker;
  if (leftOver || first == nullptr || !optionLast) dropDelimiter(a.out, lineDelimiter);

  request->text1 = nullptr;
  request->text2 = nullptr;
  std::string part1, part2;
  bool has1 = true, has2 = false;
  if (optionMet) {
    // A split at 0 means nothing came before the option line: text1 then stays null and the whole
    // output becomes text2. Otherwise a second part just as long as one delimiter counts as
    // nothing, and text2 stays null.
    if (split != 0) {
      part1 = a.out.substr(0, split);
      part2 = a.out.substr(split);
      has2 = part2.size() != std::strlen(lineDelimiter);
    } else {
      has1 = false;
      part2 = a.out;
      has2 = !part2.empty();
    }
  } else {
    part1 = a.out;
  }
  if (has1) {
    request->text1 = copyText(part1);
    // The sizes include the terminator, so a text of 10 characters reports 11.
    if (request->text1 != nullptr) request->size1 = static_cast<uint32_t>(part1.size() + 1);
  }
  if (has2) {
    request->text2 = copyText(part2);
    if (request->text2 != nullptr) request->size2 = static_cast<uint32_t>(part2.size() + 1);
  }
  if ((has1 && request->text1 == nullptr) || (has2 && request->text2 == nullptr)) throw static_cast<uint32_t>(kFormatNoMemory);
}

void format(FormatRequest* request) {
  const char* delimiter = request->delimiter != nullptr ? request->delimiter : "";
  // Takes at most two characters, and the next line terminates the copy because strncpy does not
  // when the source is longer. This must come before the walk and the banner, which both read the
  // global.
  std::strncpy(lineDelimiter, delimiter, 2);
  lineDelimiter[2] = 0;
  Walk w(lineDelimiter, request->levelMode != 0);
  request->code = w.walk(request->trees, 0);
  if (request->code == 0) request->code = w.b.finish();
  // On an error only the code is set; request->text is left as it was.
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
    // Remembered beyond the loop, because a text that ends with the banner keeps its final
    // delimiter, provided no comment follows.
    bannerLast = request->optionLine != 0 && line->sourceLine == request->optionLine;
    std::string banner;
    if (bannerLast) {
      const char* option = CmnCvtFunOption(request->option);
      const char* object = request->objectName != nullptr ? request->objectName : "";
      // Room for both names plus 64. The fixed parts of the banner take 49 characters, and a
      // two-character delimiter and the terminator bring that to 52.
      banner.assign(std::strlen(option) + std::strlen(object) + 64, '\0');
      BuildOptionObjectLine(option, object, banner.data(), 0);
    }
    a.skipTo(line->sourceLine);
    a.lineStart = a.out.size();
    // The buffer is longer than the banner, so it is appended as a C string, which stops at the
    // terminator.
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
  // The caller receives a CmnMalloc block; it is stored only after the copy is complete.
  request->text = text;
}

}  // namespace

extern "C" void CmnFormatStmtsFromTrees(FormatRequest* request) {
  if (request == nullptr) return;
  // Turns an allocation failure of the containers into a result code, so that it does not pass
  // through the C interface as an exception.
  try {
    format(request);
  } catch (const std::bad_alloc&) {
    request->code = kFormatNoMemory;
  }
}

extern "C" uint32_t CmnMigrateStatements(MigrateRequest* request) {
  // Without a request there is nowhere to put a text, so the memory code is all that is reported.
  if (request == nullptr) return kFormatNoMemory;
  uint32_t code = 0;
  try {
    migrate(request);
  } catch (uint32_t failed) {
    code = failed;
  } catch (const std::bad_alloc&) {
    CmnFree(request->text1);
    CmnFree(request->text2);
    request->text1 = copyText("");
    request->size1 = request->text1 != nullptr ? 1 : 0;
    request->text2 = nullptr;
    code = kFormatNoMemory;
  }
  // Cleared on success and on failure alike, so no word or group is carried into a later run.
  qywWordPos = 0;
  migGroup1 = migGroup2 = migGroup3 = 0;
  return code;
}

namespace {
// Special words, in table order: group 1 at 0 to 9, group 2 at 10 to 15,
// group 3 from 16.
constexpr const char* kQywWords[] = {
    "QYWCONCT", "QYWCONV",  "QYWFLO",   "QYWPURGE", "QYWRTN",   "QYWWAIT",  "QYWC10",   "QYWC11",   "QYWG10",
    "QYWG11",   "QYWCOMIT", "QYWROLLB", "QYWSBLKT", "QYWSCOPY", "QYWSNULT", "QYWSSET",  "QYWABS",   "QYWACOS",
    "QYWASIN",  "QYWATAN",  "QYWATAN2", "QYWCEIL",  "QYWCOS",   "QYWCOSH",  "QYWEXP",   "QYWFLADD", "QYWFLDIV",
    "QYWFLMOD", "QYWFLMUL", "QYWFLOOR", "QYWFLSET", "QYWFLSUB", "QYWFREXP", "QYWLDEXP", "QYWLOG",   "QYWLOG10",
    "QYWMAX",   "QYWMIN",   "QYWMODF",  "QYWNCMPR", "QYWPOW",   "QYWPRCSN", "QYWROUND", "QYWSIN",   "QYWSINH",
    "QYWSQRT",  "QYWTAN",   "QYWTANH",  "QYWBYTES", "QYWSCCWS", "QYWSCMPR", "QYWSCNCT", "QYWSFIND", "QYWSTLEN",
    "QYWSTOKN",
};
// Guards the count, but not the order. The group of a word follows from its index alone, so a word
// added to the first or second group also shifts the two limits below.
static_assert(std::size(kQywWords) == 55);
constexpr uint32_t kGroup2First = 10, kGroup3First = 16;
}  // namespace

extern "C" uint32_t MFindQywWord(const char* word) {
  // Cleared before anything else, so an unknown or null word leaves no group set. The comparison
  // is exact and case-sensitive. QYWCOMIT at index 10 sets group 2 and returns 11; QYWABS at index
  // 16 sets group 3 and returns 17.
  migGroup1 = migGroup2 = migGroup3 = 0;
  if (word == nullptr) return 0;
  for (uint32_t i = 0; i < std::size(kQywWords); ++i) {
    if (std::strcmp(word, kQywWords[i]) != 0) continue;
    if (i < kGroup2First)
      migGroup1 = 1;
    else if (i < kGroup3First)
      migGroup2 = 1;
    else
      migGroup3 = 1;
    // One-based, which leaves 0 free to mean that the word is not in the table.
    return i + 1;
  }
  return 0;
}

extern "C" uint32_t IsNumericLiteral(const char* text) {
  // Null counts as numeric, and so does a text without characters, because nothing in it speaks
  // against it. The loop looks at characters one by one and not at their order: digits, comma,
  // point and signs pass, and anything else gives 0.
  if (text == nullptr) return 1;
  for (const char* p = text; *p != 0; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == ',' || *p == '.' || *p == '-' || *p == '+')) return 0;
  return 1;
}

// Builds the banner line for both syntaxes. The destination must hold 49 fixed characters, both
// names, one delimiter, a second one if lead is set, and the terminator, because the length is not
// passed and so cannot be checked here.
static void buildBanner(const char* option, const char* object, char* destination, uint32_t lead, bool migrate) {
  if (destination == nullptr) return;
  std::string s;
  if (lead != 0) s += lineDelimiter;
  s += "***";
  s.append(19, '-');
  s += "  ";
  s += option != nullptr ? option : "";
  bool named = object != nullptr && *object != 0;
  // The migration leaves out the separating blank when there is no object name. So without an
  // object, two blanks follow the option there and three in the current form.
  if (!migrate || named) s += " ";
  if (named) s += object;
  s += "  ";
  s.append(19, '-');
  s += "***";
  s += lineDelimiter;
  std::memcpy(destination, s.c_str(), s.size() + 1);
}

extern "C" uint32_t SplitStringFormed(char* text, uint32_t room, uint32_t width, uint32_t* count,
                                      uint32_t doubleByte) {
  uint32_t n = 0;
  // Null text is accepted and gives a count and result of 0. The count goes through a local
  // variable, so the caller may pass null for it.
  uint32_t rc = text != nullptr ? treefmt::splitStringFormed(kOps, text, room, width, &n, doubleByte != 0) : 0;
  if (count != nullptr) *count = n;
  return rc;
}

extern "C" void StripDelimiterFromComment(char* text) {
  // Changes the caller's buffer in place; null is ignored.
  if (text != nullptr) treefmt::stripDelimiterFromComment(kOps, text);
}

extern "C" void BuildOptionObjectLine(const char* option, const char* object, char* destination, uint32_t lead) {
  buildBanner(option, object, destination, lead, false);
}

extern "C" void MBuildOptionObjectLine(const char* option, const char* object, char* destination, uint32_t lead) {
  buildBanner(option, object, destination, lead, true);
}

extern "C" uint32_t MIsNumericLiteral(const char* text) { return IsNumericLiteral(text); }

extern "C" uint32_t MSplitStringFormed(char* text, uint32_t room, uint32_t width, uint32_t* count,
                                       uint32_t doubleByte) {
  uint32_t n = 0;
  // Same contract as SplitStringFormed(), but with the migration's string operations.
  uint32_t rc = text != nullptr ? treefmt::splitStringFormed(kMigOps, text, room, width, &n, doubleByte != 0) : 0;
  if (count != nullptr) *count = n;
  return rc;
}

extern "C" void MStripDelimiterFromComment(char* text) {
  if (text != nullptr) treefmt::stripDelimiterFromComment(kMigOps, text);
}
