/*
 * Feeds a text to the parser under test and turns what comes back into plain vectors and strings
 * that a test can keep. Both entry points follow one path: build a setup, call parserOpen, read
 * tokens or run the driver, call parserClose, copy the messages, then free the result block and
 * the two arenas. That order matters, because the copies have to be made before the arenas go.
 * parserClose is also reached when parserOpen returned an error.
 */
#include "parser_fixture.h"

#include <cstring>

#include "parser_internal.h"
#include "zvqcmn40.h"

namespace parser_test {

std::vector<Message> collectMessages(const MessageRecord* head) {
  std::vector<Message> out;
  for (const MessageRecord* r = head; r != nullptr; r = r->next.get()) {
    if (r->type != '4' && r->type != '5') continue;
    // The message block is overlaid 20 bytes past the start of the record, so this offset has to
    // stay in step with the record layout.
    const auto* block = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + 20);
    Message m;
    m.number = block->number;
    m.line = block->line;
    m.column = block->column;
    for (const StoredInsert* in = block->firstInsert.get(); in != nullptr; in = in->next.get()) {
      const unsigned char* data = in->data.get();
      uint16_t length = in->length;
      if (in->type == 'C') {
        m.texts.emplace_back(reinterpret_cast<const char*>(data), length);
      } else {
        // Starting from zero keeps the unused bytes clear when an insert is shorter than four
        // bytes. On a little-endian machine the bytes 05 00 with length 2 give the number 5 and
        // width 2. An insert of length 8 gives its first four bytes, but width 8.
        uint32_t v = 0;
        std::memcpy(&v, data, length > 4 ? 4 : length);
        m.numbers.push_back(v);
        m.widths.push_back(length);
      }
    }
    out.push_back(m);
  }
  return out;
}

namespace {

struct Recorder {
  std::vector<uint16_t> reductions;
};

// A text already set in the options wins over the argument. Just the pointer is taken, so the
// characters must outlive the parse.
ParserTexts textsFor(const char* text, const Options& options) {
  ParserTexts texts = options.texts;
  if (texts.text == nullptr) texts.text = text;
  return texts;
}

// The setup keeps the address of texts, so the caller holds texts in a local that lives until
// parserClose.
ParserSetup setupFor(const ParserTexts& texts, const Options& options, ParseResult* result) {
  ParserSetup setup;
  setup.texts = &texts;
  setup.parseKind = options.parseKind;
  setup.firstLine = options.firstLine;
  setup.longestLine = options.longestLine;
  setup.callerKind = options.callerKind;
  setup.keepComments = options.keepComments;
  setup.nationalChars = options.nationalChars;
  setup.result = result;
  return setup;
}

}  // namespace

uint32_t recordingReduce(ParserControl* control, uint32_t production, uint32_t lhs) {
  auto* recorder = static_cast<Recorder*>(control->reduceData);
  if (recorder != nullptr) recorder->reductions.push_back(static_cast<uint16_t>(production));
  if (production == 487) {
    // The list is fetched before the default step but attached after it, to the entry that
    // parseTop names by then. An error from either call returns before anything is attached.
    void* list = nullptr;
    uint32_t rc = QYWPLLST(control, &list);
    if (rc != 0) return rc;
    rc = parserDefaultStep(control, production, lhs);
    if (rc != 0) return rc;
    parseEntry(control, control->parseTop).tree.set(list);
    return 0;
  }
  return parserDefaultStep(control, production, lhs);
}

std::vector<Token> tokenize(const char* text, Options options, std::vector<Message>* messages, ParseResult* result,
                            uint32_t* code) {
  ParserTexts texts = textsFor(text, options);
  auto* pr = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  ParserSetup setup = setupFor(texts, options, pr);
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  std::vector<Token> tokens;
  uint32_t rc = parserOpen(setup, &control, &lexer);
  TokenRecord t{};
  // The first read yields no token for the caller: its record is overwritten by the first read in
  // the loop.
  if (rc == 0) rc = QYWPLTKN(control, lexer, &t);
  for (int guard = 0; rc == 0 && guard < 100000; ++guard) {
    rc = QYWPLTKN(control, lexer, &t);
    if (rc != 0) break;
    tokens.push_back(Token{t.number, std::string(t.text.get() ? t.text.get() : "", t.length), t.line, t.column,
                           t.flags, t.specialIndex});
    if (t.number == kTokEof) break;
  }
  if (code != nullptr) *code = rc;
  ParserOutputs out = parserClose(control, lexer);
  if (messages != nullptr) *messages = collectMessages(out.messageList);
  if (result != nullptr) *result = *pr;
  CmnFree(pr);
  KmxFreeMem(&out.arenaFirst);
  KmxFreeMem(&out.messageArena);
  return tokens;
}

Outcome parse(const char* text, Options options) {
  Outcome outcome;
  ParserTexts texts = textsFor(text, options);
  auto* pr = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  ParserSetup setup = setupFor(texts, options, pr);
  Recorder recorder;
  setup.reduce = recordingReduce;
  setup.reduceData = &recorder;
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  uint32_t rc = parserOpen(setup, &control, &lexer);
  if (rc == 0) rc = QYWPLPRS(control, lexer, &outcome.statements, &outcome.comments);
  outcome.code = rc;
  // These values are read before parserClose takes the control block; it can still be null if the
  // open failed.
  if (control != nullptr) {
    outcome.severity = control->highestSeverity;
    outcome.parseCapacity = control->parseCapacity;
    outcome.stateCapacity = control->stateCapacity;
  }
  if (outcome.statements != nullptr) {
    auto* head = static_cast<TreeListHead*>(outcome.statements);
    // The head counts as the first cell, so a head with two further cells gives 3.
    outcome.listCells = 1;
    for (TreeListCell* c = head->next.get(); c != nullptr; c = c->next.get()) ++outcome.listCells;
  }
  for (CommentCell* c = outcome.comments; c != nullptr; c = c->next.get()) {
    // The comment's characters follow directly after its record, which is why r + 1 points at
    // them; the length comes from the record.
    const CommentRecord* r = c->record.get();
    outcome.comments_text.emplace_back(reinterpret_cast<const char*>(r + 1), r->length);
  }
  ParserOutputs out = parserClose(control, lexer);
  outcome.messages = collectMessages(out.messageList);
  outcome.reductions = recorder.reductions;
  outcome.result = *pr;
  CmnFree(pr);
  KmxFreeMem(&out.arenaFirst);
  KmxFreeMem(&out.messageArena);
  outcome.statements = nullptr;  // lived in the arena
  return outcome;
}

}  // namespace parser_test
