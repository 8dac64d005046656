// Message filing with the message limit, member line numbers, the line reader of
// the lexer, the ";" of ELSE and END statements, and the special-word check.
#include <cstring>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace {

// Up to 255 messages are filed as they are; further ones are replaced by message 2003.
constexpr uint16_t kMessageLimit = 255;

// Files a message whose only insert is the column. The insert points to a local variable, which is
// enough because the bytes are copied into the list before the call returns.
uint32_t fileWithColumn(ParserControl* control, uint16_t number, uint32_t line, uint16_t column) {
  uint16_t value = column;
  MessageInsert insert{nullptr, &value, 2, 'X', 0};
  return parserFileError(control, number, line, column, &insert, 1);
}

}  // namespace

uint32_t parserFileError(ParserControl* control, uint16_t number, uint32_t line, uint16_t column,
                         const MessageInsert* inserts, uint16_t count) {
  // Raises the severity to 8 but leaves a higher one alone. This happens before filing, so it
  // holds even when the message cannot be stored.
  if (control->highestSeverity < 8) control->highestSeverity = 8;
  MessageBlock block{{'C', 'M'}, number, line, column, count, inserts};
  return QYWPLERM(control, &block);
}

extern "C" {

// Works on a copy, so the line mapping below does not change the caller's block. Returns 0,
// kParseMessageLimit or kParseNoMemory.
uint32_t QYWPLERM(ParserControl* control, const MessageBlock* block) {
  MessageBlock copy = *block;
  bool limit = false;
  if (control->messageCount >= kMessageLimit) {
    copy = MessageBlock{{'C', 'M'}, 2003, 0, 0, 0, nullptr};
    limit = true;
  } else {
    ++control->messageCount;
  }
  QYWPLULN(control, &copy.line);
  // Without source text a new line record holds just the number, and without a part name the
  // current part keeps the name it has.
  uint32_t rc = QYWUTY4M(control->messageContext, nullptr, nullptr, &copy, "1");
  // A filing failure takes precedence over the limit, and each kind of failure is reported as lack
  // of memory.
  if (control->messageContext == nullptr || control->messageContext->status == nullptr ||
      control->messageContext->status->returnCode != 0 || rc != 0)
    return kParseNoMemory;
  return limit ? uint32_t{kParseMessageLimit} : 0u;
}

void QYWPLULN(ParserControl* control, uint32_t* line) {
  const ParserTexts* texts = control->texts;
  // The line stays as it is when there is no mode, no text, or a dialect without line mapping.
  if (control->mode == 0 || texts == nullptr || !dialectOf(control).lineMapping) return;
  const LineMapEntry* map =
      texts->secondText != nullptr && *line >= texts->secondFirstLine ? texts->lineMap2 : texts->lineMap1;
  // Entries name lines of the text, so each is compared with the text line.
  const uint32_t textLine = *line;
  uint32_t previous = 0;
  bool first = true;
  for (const LineMapEntry* e = map; e != nullptr; e = e->next) {
    // The map is in ascending line order; anything else (a loop included) ends the walk.
    if (!first && e->line <= previous) break;
    first = false;
    previous = e->line;
    if (textLine <= e->line) break;
    if (e->count > 1) *line += e->count - 1;
  }
}

// Reads one line into line[1] onwards, closed by a zero, with its length in lineLength. A nonzero
// return comes from filing a message, which includes reaching the message limit.
uint32_t QYWPLRL1(ParserControl* control, LexerState* lexer) {
  lexer->lineLength = 0;
  lexer->line[1] = 0;
  const char* text = lexer->text;
  const uint32_t lineNumber = lexer->lineCounter + 1;
  const uint32_t longest = lexer->longestLine;
  if (lexer->offset != lexer->optionStart && text[lexer->offset] == 0) {
    lexer->flags |= 0x80;
  } else {
    // count is the length the line has in the text, stored the part that fits in the buffer.
    // Reading goes on past the limit, so the offset still ends up at the next line.
    uint32_t count = 0;
    uint32_t stored = 0;
    for (;;) {
      uint32_t at = lexer->offset;
      // The option text acts as a line end. If bytes were already read, the line closes here and
      // the next call finds count 0, skips the options and returns an empty line with flag 0x40.
      if (at == lexer->optionStart) {
        if (count == 0) {
          lexer->flags |= 0x40;
          lexer->offset = lexer->optionEnd + 1;
        }
        break;
      }
      char c = text[at];
      if (c == 0) break;
      if (c == '\r') {
        ++lexer->offset;
        // CR and LF together count as one line end, unless the option text begins at the LF.
        if (text[lexer->offset] == '\n' && lexer->offset != lexer->optionStart) ++lexer->offset;
        break;
      }
      if (c == '\n') {  // lines that end with LF alone are read as well
        ++lexer->offset;
        break;
      }
      if (count == 0) lexer->lineStart = &text[at];
      if (lexer->leadBytes[static_cast<unsigned char>(c)]) {
        uint32_t next = at + 1;
        // The second byte of the pair is missing. The single byte is kept and the line is closed
        // before message 112 is filed, so that the early return leaves a complete line.
        if (text[next] == 0 || next == lexer->optionStart) {
          ++count;
          if (count <= longest) lexer->line[++stored] = c;
          lexer->offset = next;
          lexer->lineLength = stored;
          lexer->line[stored + 1] = 0;
          uint32_t rc = fileWithColumn(control, 112, lineNumber, static_cast<uint16_t>(count));
          if (rc != 0) return rc;
          break;
        }
        count += 2;
        // A pair is stored whole or not at all. With a limit of 72 and 71 bytes read, count
        // becomes 73 and the pair is dropped; since count stays above the limit, no later byte is
        // stored either.
        if (count <= longest) {
          lexer->line[++stored] = c;
          lexer->line[++stored] = text[next];
        }
        lexer->offset = next + 1;
        continue;
      }
      ++count;
      if (count <= longest) lexer->line[++stored] = c;
      ++lexer->offset;
    }
    lexer->lineLength = stored;
    lexer->line[stored + 1] = 0;
    // Filed once for a line, after it was read to its end, however many bytes were left out.
    if (count > longest) {
      uint16_t longest16 = static_cast<uint16_t>(longest);
      uint32_t line32 = lineNumber;
      MessageInsert second{nullptr, &line32, 4, 'X', 0};
      MessageInsert first{&second, &longest16, 2, 'X', 0};
      uint32_t rc = parserFileError(control, 111, lineNumber, 1, &first, 2);
      if (rc != 0) return rc;
    }
    if (stored > 0 && dialectOf(lexer).strLenSosi(&lexer->line[1]) > longest) {
      // The message is filed at the text line (mapped once when it is filed); the
      // insert names the member line.
      uint32_t memberLine = lineNumber;
      QYWPLULN(control, &memberLine);
      uint16_t longest16 = static_cast<uint16_t>(longest);
      MessageInsert second{nullptr, &longest16, 2, 'X', 0};
      MessageInsert first{&second, &memberLine, 4, 'X', 0};
      uint32_t rc = parserFileError(control, 2048, lineNumber, 1, &first, 2);
      if (rc != 0) return rc;
    }
  }
  const ParserTexts* texts = control->texts;
  // At the end of the first text the reader moves on to the second. Flag 0x10 records the change,
  // so it happens once, and clearing 0x80 hides the end of the first text from the caller.
  if ((lexer->flags & 0x80) && control->mode == 1 && texts != nullptr && texts->secondText != nullptr &&
      !(lexer->flags & 0x10)) {
    lexer->text = texts->secondText;
    lexer->offset = 0;
    control->lineMap = texts->lineMap2;
    // Lines are numbered lineCounter + 1, so two less leaves room for one step of the counter
    // between calls. With a first line of 101 the counter is set to 99, one step makes it 100, and
    // the next line is 101.
    lexer->lineCounter = texts->secondFirstLine - 2;
    lexer->flags = static_cast<uint8_t>((lexer->flags & ~0x80) | 0x40 | 0x10);
  }
  return 0;
}

// Takes the ";" that should follow the statement from the list. If it is there, its position goes
// into slot 3 of the node and *next moves past it; otherwise message 2004 is filed at the node's
// first position and *next stays.
uint32_t QYWPLEES(ParserControl* control, OneOperandNode* node, TreeListCell** next) {
  TreeListCell* cell = next != nullptr ? *next : nullptr;
  auto* tree = cell != nullptr ? static_cast<NodeHead*>(cell->tree.get()) : nullptr;
  if (tree != nullptr && tree->kind == kNodeSemicolon) {
    auto* semicolon = reinterpret_cast<SemicolonNode*>(tree);
    node->lines[3] = semicolon->line;
    node->columns[3] = semicolon->column;
    *next = cell->next.get();
    return 0;
  }
  uint16_t column = node->columns[0];
  MessageInsert second{nullptr, &column, 2, 'X', 0};
  MessageInsert first{&second, ";", 1, 'C', 0};
  return parserFileError(control, 2004, node->lines[0], column, &first, 2);
}

uint32_t QYWPLQYW(ParserControl* control, LexerState* /*lexer*/, TokenRecord* token, const char* text) {
  // Cleared first, so that each return without a match leaves the token unmarked.
  token->flags &= static_cast<uint8_t>(~0x80);
  size_t length = std::strlen(text);
  if (length < 3 || std::memcmp(text, "QYW", 3) != 0) return 0;
  // Names are compared over 8 bytes padded with blanks, "QYWA" as "QYWA" and four blanks. A longer
  // name cannot match and goes straight to message 2033.
  if (length <= 8) {
    char padded[9] = "        ";
    std::memcpy(padded, text, length);
    // The list is in its own order (not sorted), so it is searched word by word.
    for (uint16_t i = 0; i < 111; ++i) {
      if (std::memcmp(kSpecialWords[i], padded, 8) == 0) {
        token->flags |= 0x80;
        token->specialIndex = i;
        return 0;
      }
    }
  }
  return fileWithColumn(control, 2033, token->line, token->column);
}

}  // extern "C"
