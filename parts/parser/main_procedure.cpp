// The parser's front door: CmnParse and CmnParseFree, the main procedure QYWPLMS
// and the nesting of the flat statement list into IF and WHILE blocks.
#include <cstring>
#include <vector>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// Runs a whole parse and hands its results to the caller. QYWPLMS opens the control and lexer,
// lets QYWPLPRS build a flat statement list, and has QYWPLMIF nest it into IF and WHILE blocks.
// One code variable carries failure: each stage runs only while it is 0, but the finishing steps
// run in every case. CmnParse wraps this with a result block of its own and fixed line settings,
// and CmnParseFree releases what it handed out.
constexpr uint16_t kMessageNoMemory = 102;
constexpr uint16_t kMessageInternal = 101;
constexpr uint16_t kLongestLineOfCmnParse = 2000;
constexpr uint32_t kFirstBlockStack = 16;   // entries 0 to 15
constexpr uint8_t kBlockIf = 0x80;
constexpr uint8_t kBlockInElse = 0x40;
// These two are bits of control->flags, not of Block::flags, where 0x40 means something else.
constexpr uint8_t kFlagReturnWithValue = 0x40;
constexpr uint8_t kFlagReturnWithoutValue = 0x20;

}  // namespace

// The ParseResult entry of an internal code that no procedure described itself.
void parserDescribeInternalCode(ParseResult* result, uint32_t code, const ParserDialect& dialect) {
  // The small numbers 1 to 5 are inserts that tell apart failures sharing message 101.
  // parserFinishEntry calls this only while the result has no number, so a more exact entry is
  // never overwritten.
  const char* name = dialect.mainName;
  switch (code) {
    case kParseBadSize:
      parserFillResult(result, kMessageInternal, dialect.allocatorName, 1, 4);
      break;
    case kParseStackLimit:
    case kParseNoMemory:
    case kParsePushFailed:
      parserFillResult(result, kMessageNoMemory, nullptr, 0, 0);
      break;
    case kParseNoSemicolon:
      parserFillResult(result, kMessageInternal, name, 1, 4);
      break;
    case kParseNoKeyword:
      parserFillResult(result, kMessageInternal, name, 2, 4);
      break;
    case kParseNoEquals:
      parserFillResult(result, kMessageInternal, name, 3, 4);
      break;
    case kParseLineTooLong:
      parserFillResult(result, kMessageInternal, name, 4, 4);
      break;
    case kParseNoOutput:
      parserFillResult(result, kMessageInternal, name, 5, 4);
      break;
    // A code without a case of its own appears as the insert itself.
    default:
      parserFillResult(result, kMessageInternal, name, code, 4);
      break;
  }
}

// Replaces each number insert of the ParseResult by its decimal digits.
void parserNumbersToDigits(ParseResult* result) {
  // Works in place, so the memory behind an insert must have room for ten digits and a NUL,
  // however short the number was. The type becomes C, so a second call changes nothing.
  ParseResultInsert* inserts[2] = {&result->insert1, &result->insert2};
  for (int i = 0; i < result->insertCount && i < 2; ++i) {
    ParseResultInsert* in = inserts[i];
    if (in->type != 'X') continue;
    unsigned char* data = in->data.get();
    if (data == nullptr) continue;
    uint32_t value = 0;
    if (in->length == 1) {
      value = data[0];
    } else if (in->length == 2) {
      uint16_t v;
      std::memcpy(&v, data, 2);
      value = v;
    } else {
      // Lengths other than 1 and 2 are read as four bytes.
      std::memcpy(&value, data, 4);
    }
    char field[12];
    // Unsigned and left-justified: a two-byte 2010 becomes four characters.
    uint16_t n = QYWPLD2C(value, 0, 0, 0x80, field);
    std::memcpy(data, field, n);
    data[n] = 0;
    in->type = 'C';
    in->length = n;
  }
}

namespace {

// One open block during nesting. first and last chain the statements gathered so far, and start
// again at an ELSE.
struct Block {
  TreeListCell* statement;  // the IF or WHILE cell (null for block 0)
  TreeListCell* first;
  TreeListCell* last;
  uint8_t flags;
};

// Cuts the cell's link to its old neighbour, so the caller must already have fetched the following
// cell.
void append(Block& block, TreeListCell* cell) {
  cell->next.set(nullptr);
  if (block.last == nullptr)
    block.first = cell;
  else
    block.last->next.set(cell);
  block.last = cell;
}

NodeHead* treeOf(const TreeListCell* cell) { return static_cast<NodeHead*>(cell->tree.get()); }

// Closes a block into its IF or WHILE node with the given END positions.
void closeBlock(Block& block, uint32_t endLine, uint16_t endColumn, uint32_t semiLine, uint16_t semiColumn) {
  // The gathered list becomes the ELSE part only if an ELSE was seen, since the THEN part was
  // stored at that point. An empty block stores null. Block 0 has no statement and must not come
  // here.
  NodeHead* node = treeOf(block.statement);
  if (node->kind == kNodeIf) {
    auto* n = reinterpret_cast<IfNode*>(node);
    if (block.flags & kBlockInElse)
      n->elseList.set(block.first);
    else
      n->thenList.set(block.first);
    n->lineEnd = endLine;
    n->columnEnd = endColumn;
    n->lineEndEnd = semiLine;
    n->columnEndEnd = semiColumn;
  } else {
    auto* n = reinterpret_cast<WhileNode*>(node);
    n->body.set(block.first);
    n->lineEnd = endLine;
    n->columnEnd = endColumn;
    n->lineEndEnd = semiLine;
    n->columnEndEnd = semiColumn;
  }
}

uint32_t fileAt(ParserControl* control, uint16_t number, uint32_t line, uint16_t column) {
  return parserFileError(control, number, line, column, nullptr, 0);
}

// Walks the statement list: through the cells the parse noted as it appended
// them when they are this list's (the walk then reads no cell or tree of a plain
// statement: the arena would be read line by line out of order), else through
// the links.
class StatementCursor {
 public:
  StatementCursor(const ParserControl* control, TreeListCell* head) : cell_(head) {
    const auto& cells = control->statementCells;
    // The notes are trusted only if they were kept and their first and last cells match this list;
    // otherwise the walk follows the links.
    if (control->statementCellsKept && control->statementHead == head && !cells.empty() && cells[0].cell == head &&
        cells.back().cell == reinterpret_cast<const TreeListHead*>(head)->last.get())
      cells_ = &cells;
  }
  bool done() const { return cell_ == nullptr; }
  TreeListCell* cell() const { return cell_; }
  // The cell after this one, as the list stood before the walk changed it.
  TreeListCell* following() const {
    // Without notes this reads the live link, so it must be called before append clears it.
    if (cells_ == nullptr) return cell_->next.get();
    return index_ + 1 < cells_->size() ? (*cells_)[index_ + 1].cell : nullptr;
  }
  NodeHead* tree() const { return cells_ != nullptr ? (*cells_)[index_].tree : treeOf(cell_); }
  uint32_t kind() const {
    if (cells_ != nullptr) return (*cells_)[index_].kind;
    NodeHead* t = treeOf(cell_);
    // A cell without a tree counts as kind 0 and is handled like a plain statement.
    return t != nullptr ? t->kind : 0;
  }
  // Moves to `next`: the following cell, or one further on when the cell after an
  // ELSE or END was taken with it.
  void moveTo(TreeListCell* next) {
    cell_ = next;
    if (cells_ == nullptr) return;
    // Skips the notes of cells taken along with an ELSE or END: from index 3, a `next` noted at
    // index 5 takes two steps. A null `next` runs off the end and finishes the walk.
    do {
      ++index_;
    } while (index_ < cells_->size() && (*cells_)[index_].cell != next);
    if (index_ >= cells_->size()) cell_ = nullptr;
  }

 private:
  const std::vector<ParserControl::StatementCell>* cells_ = nullptr;
  size_t index_ = 0;
  TreeListCell* cell_;
};

}  // namespace

// Every output may be null. arenaFirst is left alone because it is also an input, which
// parserEntrySetup reads afterwards. The zeroed result number later means that no procedure
// described a failure.
void parserClearOutputs(const ParserEntryOutputs& out) {
  if (out.notSignUsed != nullptr) *out.notSignUsed = 0;
  if (out.statements != nullptr) *out.statements = nullptr;
  if (out.comments != nullptr) *out.comments = nullptr;
  if (out.messageArena != nullptr) *out.messageArena = nullptr;
  if (out.messages != nullptr) *out.messages = nullptr;
  if (out.returnCode != nullptr) *out.returnCode = 0;
  if (out.result != nullptr) std::memset(out.result, 0, sizeof *out.result);
}

ParserSetup parserEntrySetup(ParserTexts* texts, uint8_t parseKind, uint32_t firstLine, uint16_t longestLine,
                             uint8_t callerKind, uint8_t keepComments, const char* nationalChars,
                             ProcedureContext* context, const ParserEntryOutputs& out) {
  // Keeps a pointer to the texts, so they must outlive the setup. The reduce procedure is not set
  // here; the caller has to add it.
  ParserSetup setup;
  setup.texts = texts;
  setup.parseKind = parseKind;
  setup.firstLine = firstLine;
  setup.longestLine = longestLine;
  setup.callerKind = callerKind;
  setup.keepComments = keepComments != 0;
  setup.nationalChars = nationalChars;
  setup.result = out.result;
  setup.messageContext = context;
  setup.arenaFirst = out.arenaFirst != nullptr ? *out.arenaFirst : nullptr;
  return setup;
}

void parserFinishEntry(ParserControl* control, LexerState* lexer, const ParserSetup& setup, uint32_t code,
                       const ParserEntryOutputs& out) {
  // Read before parserClose, which takes the control; it isn't used after that.
  uint16_t severity = control != nullptr ? control->highestSeverity : 0;
  bool ownsContext = control != nullptr && control->ownsContext;
  bool opened = control != nullptr;
  ParserOutputs closed = parserClose(control, lexer);
  // If opening failed, the caller gets back the arena it passed in.
  if (out.arenaFirst != nullptr) *out.arenaFirst = opened ? closed.arenaFirst : setup.arenaFirst;
  // With a context supplied by the caller, both message outputs keep the null set at entry.
  if (ownsContext) {
    if (out.messages != nullptr) *out.messages = closed.messageList;
    if (out.messageArena != nullptr) *out.messageArena = closed.messageArena;
    // A failure while closing counts only when nothing failed earlier.
    if (code == 0 && closed.code != 0) code = closed.code;
  }
  if (out.returnCode != nullptr) *out.returnCode = severity;
  // Reaching the message limit is not an internal failure: the caller then sees the highest
  // severity, as after a normal parse.
  if (code != 0 && code != kParseMessageLimit) {
    if (out.returnCode != nullptr) *out.returnCode = code;
    if (out.result != nullptr) {
      const ParserDialect& dialect = setup.dialect != nullptr ? *setup.dialect : kCurrentDialect;
      if (out.result->number == 0) parserDescribeInternalCode(out.result, code, dialect);
      // Must follow the description above, which may itself add number inserts.
      parserNumbersToDigits(out.result);
    }
  }
}

extern "C" {

// Walks the flat list with a stack of open blocks. For IF, a, ELSE, b, END the IF cell stays in
// block 0 with a as its THEN list and b as its ELSE list. The ELSE and END cells are not linked
// in; their positions go into the IF node.
uint32_t QYWPLMIF(ParserControl* control, void** statements) {
  auto* head = static_cast<TreeListCell*>(*statements);
  if (head == nullptr) return 0;
  StatementCursor cursor(control, head);
  control->statementCellsKept = false;  // the walk below relinks the cells: the notes are spent
  uint32_t capacity = kFirstBlockStack;
  auto* stack = static_cast<Block*>(CmnMalloc(capacity * sizeof(Block)));
  if (stack == nullptr) return kParseNoMemory;
  uint32_t depth = 0;  // open IF and WHILE blocks; stack[0] is the whole text
  stack[0] = Block{nullptr, nullptr, nullptr, 0};
  uint32_t rc = 0;
  while (!cursor.done() && rc == 0) {
    TreeListCell* cell = cursor.cell();
    // Fetched before append, which clears the cell's link.
    TreeListCell* next = cursor.following();
    NodeHead* tree = cursor.tree();
    uint32_t kind = cursor.kind();
    if (kind == kNodeIf || kind == kNodeWhile) {
      // The IF or WHILE itself belongs to the enclosing block, so it is appended before depth goes
      // up.
      append(stack[depth], cell);
      if (depth + 1 >= capacity) {
        // Grows from 16 entries to 31, then 61. If memory runs out, the old stack is still valid
        // and is freed at the end.
        uint32_t grown = (capacity - 1) * 2 + 1;
        auto* bigger = static_cast<Block*>(CmnMalloc(grown * sizeof(Block)));
        if (bigger == nullptr) {
          rc = kParseNoMemory;
          break;
        }
        std::memcpy(bigger, stack, capacity * sizeof(Block));
        CmnFree(stack);
        stack = bigger;
        capacity = grown;
      }
      ++depth;
      stack[depth] = Block{cell, nullptr, nullptr, static_cast<uint8_t>(kind == kNodeIf ? kBlockIf : 0)};
      if (kind == kNodeIf) {
        const auto* n = reinterpret_cast<const IfNode*>(tree);
        if (depth == 16) rc = fileAt(control, 2024, n->lineIf, n->columnIf);
      } else {
        const auto* n = reinterpret_cast<const WhileNode*>(tree);
        if (depth > 15) rc = fileAt(control, 2024, n->lineWhile, n->columnWhile);
      }
    } else if (kind == kNodeElse || kind == kNodeEnd) {
      auto* n = reinterpret_cast<OneOperandNode*>(tree);
      // May move `next` past a further cell, which is why the cursor is told where to go instead
      // of just stepping on.
      rc = QYWPLEES(control, n, &next);
      if (rc != 0) break;
      Block& current = stack[depth];
      if (kind == kNodeElse) {
        // An ELSE is accepted only when the innermost open block is an IF without one. Otherwise
        // it is reported and dropped, and the walk goes on unless filing the message fails.
        if (depth > 0 && (current.flags & kBlockIf) && !(current.flags & kBlockInElse)) {
          auto* ifNode = reinterpret_cast<IfNode*>(treeOf(current.statement));
          ifNode->lineElse = n->lines[0];
          ifNode->columnElse = n->columns[0];
          ifNode->lineElseEnd = n->lines[3];
          ifNode->columnElseEnd = n->columns[3];
          ifNode->thenList.set(current.first);
          // The THEN list is stored, so gathering starts afresh for the ELSE part.
          current.first = current.last = nullptr;
          current.flags |= kBlockInElse;
        } else {
          rc = fileAt(control, 2025, n->lines[0], n->columns[0]);
        }
      } else if (depth > 0) {
        // An END closes the innermost block of either kind.
        closeBlock(current, n->lines[0], n->columns[0], n->lines[3], n->columns[3]);
        --depth;
      } else {
        rc = fileAt(control, 2025, n->lines[0], n->columns[0]);
      }
    } else {
      append(stack[depth], cell);
    }
    cursor.moveTo(next);
  }
  // Blocks still open at the end, innermost first.
  for (; rc == 0 && depth > 0; --depth) {
    // Each open block is reported at the statement that began it and then closed with zero
    // positions, so its statements still hang in the tree.
    NodeHead* node = treeOf(stack[depth].statement);
    if (node->kind == kNodeIf) {
      const auto* n = reinterpret_cast<const IfNode*>(node);
      rc = fileAt(control, 2026, n->lineIf, n->columnIf);
    } else {
      const auto* n = reinterpret_cast<const WhileNode*>(node);
      rc = fileAt(control, 2026, n->lineWhile, n->columnWhile);
    }
    closeBlock(stack[depth], 0, 0, 0, 0);
  }
  // Set only on success. The result can be null, for instance when the list held nothing but a
  // stray END.
  if (rc == 0) *statements = stack[0].first;
  CmnFree(stack);
  return rc;
}

void QYWPLMS(uint8_t mode, void* descriptor, uint8_t parseKind, uint32_t firstLine, uint16_t longestLine,
             uint8_t callerKind, uint8_t keepComments, const char* nationalChars, uint8_t* notSignUsed,
             void** statements, CommentCell** comments, ArenaBlock** arenaFirst, ArenaBlock** messageArena,
             MessageRecord** messages, ParseResult* result, uint32_t* returnCode) {
  const ParserEntryOutputs outputs{notSignUsed, statements, comments, arenaFirst,
                                  messageArena, messages,   result,   returnCode};
  parserClearOutputs(outputs);

  ParserTexts texts;
  // Any nonzero mode means two texts.
  texts.mode = mode == 0 ? 0 : 1;
  ProcedureContext* context = nullptr;
  auto* d0 = static_cast<ParseTextsMode0*>(descriptor);
  auto* d1 = static_cast<ParseTextsMode1*>(descriptor);
  // A null descriptor leaves the texts at their defaults, and no return flags are written back
  // below.
  if (descriptor != nullptr) {
    if (texts.mode == 0) {
      texts.text = d0->text;
      texts.optionStart = d0->optionStart;
      texts.optionEnd = d0->optionEnd;
    } else {
      texts.text = d1->first;
      texts.secondText = d1->second;
      texts.lineMap1 = d1->lineMap1;
      texts.lineMap2 = d1->lineMap2;
      texts.secondFirstLine = d1->secondFirstLine;
      context = d1->context;
    }
  }

  ParserSetup setup = parserEntrySetup(&texts, parseKind, firstLine, longestLine, callerKind, keepComments,
                                       nationalChars, context, outputs);
  setup.reduce = QYWPLRD1;

  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  uint32_t code = 0;
  // These three outputs are required. Without them nothing is opened, but the finishing steps
  // still report through whatever was supplied.
  if (statements == nullptr || result == nullptr || returnCode == nullptr) code = kParseNoOutput;
  if (code == 0) code = parserOpen(setup, &control, &lexer);
  void* list = nullptr;
  CommentCell* commentList = nullptr;
  // Only kinds that go through QYWPLMIF need the notes.
  if (code == 0) control->noteStatementCells = parseKind != 1 && parseKind != 3;
  if (code == 0) code = QYWPLPRS(control, lexer, &list, &commentList);
  if (code == 0) {
    // Kinds 1 and 3 keep just the first statement. A leading ELSE or END is checked while its
    // neighbour is still linked; then the list is cut to one cell whose last pointer is itself.
    if (parseKind == 1 || parseKind == 3) {
      auto* head = static_cast<TreeListHead*>(list);
      if (head != nullptr) {
        auto* first = static_cast<NodeHead*>(head->tree.get());
        TreeListCell* next = head->next.get();
        if (first != nullptr && (first->kind == kNodeElse || first->kind == kNodeEnd))
          code = QYWPLEES(control, reinterpret_cast<OneOperandNode*>(first), &next);
        head->next.set(nullptr);
        head->last.set(head);
      }
    } else {
      code = QYWPLMIF(control, &list);
    }
  }
  if (code == 0 && control != nullptr &&
      (control->flags & (kFlagReturnWithValue | kFlagReturnWithoutValue)) ==
          (kFlagReturnWithValue | kFlagReturnWithoutValue))
    code = parserFileError(control, 2027, 0, 0, nullptr, 0);

  // Finish.
  if (statements != nullptr) *statements = code == 0 || code == kParseMessageLimit ? list : nullptr;
  // Handed out even after a failure, holding what was gathered until then.
  if (comments != nullptr) *comments = commentList;
  if (lexer != nullptr) {
    // Has to happen before parserFinishEntry closes the lexer that holds the places. The caller's
    // text must therefore be writable.
    if (lexer->flags & 0x08) {
      if (notSignUsed != nullptr) *notSignUsed = 1;
      // The caller's text shows the not-sign the parse read.
      for (const char* place : lexer->notSignPlaces) *const_cast<char*>(place) = lexer->notSign;
    }
  }
  if (control != nullptr && descriptor != nullptr) {
    uint8_t withValue = (control->flags & kFlagReturnWithValue) ? 1 : 0;
    uint8_t withoutValue = (control->flags & kFlagReturnWithoutValue) ? 1 : 0;
    if (texts.mode == 0) {
      d0->returnWithValue = withValue;
      d0->returnWithoutValue = withoutValue;
    } else {
      d1->returnWithValue = withValue;
      d1->returnWithoutValue = withoutValue;
    }
  }
  parserFinishEntry(control, lexer, setup, code, outputs);
}

// Returns the highest message severity, or an internal code on failure. *arenaFirst is read as
// well as written, so it must be set before the call. The result block passes to the caller, who
// releases it with CmnParseFree.
uint32_t CmnParse(char* text, uint32_t optionStart, uint32_t optionEnd, uint8_t parseKind, uint8_t callerKind,
                  uint8_t keepComments, void* /*unused*/, void** statements, CommentCell** comments,
                  ArenaBlock** arenaFirst, ArenaBlock** messageArena, MessageRecord** messages,
                  ParseResult** result) {
  auto* parseResult = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  // The other outputs are still untouched at this point.
  if (parseResult == nullptr) return kMessageNoMemory;
  ParseTextsMode0 descriptor{text, optionStart, optionEnd, 0, 0};
  const char* national = pNlsVars != nullptr ? pNlsVars->achNationalChars : nullptr;
  uint8_t notSign = 0;
  uint32_t code = 0;
  QYWPLMS(0, &descriptor, parseKind, 1, kLongestLineOfCmnParse, callerKind, keepComments, national, &notSign,
          statements, comments, arenaFirst, messageArena, messages, parseResult, &code);
  if (result != nullptr)
    *result = parseResult;
  else
    CmnFree(parseResult);
  return code;
}

// Takes the addresses of the caller's pointers and nulls them, so a repeated call skips arenas
// already released. Each argument may be null.
uint32_t CmnParseFree(ArenaBlock** arenaFirst, ArenaBlock** messageArena, ParseResult** result) {
  if (arenaFirst != nullptr) {
    if (*arenaFirst != nullptr) KmxFreeMem(arenaFirst);
    *arenaFirst = nullptr;
  }
  if (messageArena != nullptr) {
    if (*messageArena != nullptr) KmxFreeMem(messageArena);
    *messageArena = nullptr;
  }
  if (result != nullptr) {
    CmnFree(*result);
    *result = nullptr;
  }
  return 0;
}

}  // extern "C"
