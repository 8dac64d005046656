// The run records of one exchange import: set-up with the header check, the
// release at the end, the class table and the message protocol.
#include <array>
#include <cstring>

#include "esf_internal.h"
#include "ywpefpt.h"
#include "text_block.h"

namespace {

// A scan finds the class of a byte by looking it up in ALPEXCT. The numbers are stored table
// values, and 6 is not given by makeClasses: it appears only when a run set-up enters the national
// letters.
constexpr unsigned char kClassOther = 0, kClassLetter = 1, kClassDigit = 2, kClassSpecial = 3,
                        kClassNational = 6;
constexpr unsigned char kNotSign = 0xAA;

// Builds the table at compile time, so ALPEXCT has its start values before any code runs. The
// bytes '#', '$' and '@' are left out of the special ranges on purpose: they fall between 0x22 and
// 0x25 or at 0x40 and stay class 0 until a set-up names them as national letters. Brackets, '^',
// the grave accent and control bytes stay class 0 as well.
constexpr std::array<unsigned char, 256> makeClasses() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    unsigned char k = kClassOther;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) k = kClassLetter;
    else if (c >= '0' && c <= '9') k = kClassDigit;
    else if ((c >= 0x20 && c <= 0x22) || (c >= 0x25 && c <= 0x2F) || (c >= 0x3A && c <= 0x3F) || c == 0x5C ||
             c == 0x5F || (c >= 0x7B && c <= 0x7E) || c == kNotSign)
      k = kClassSpecial;
    t[static_cast<size_t>(c)] = k;
  }
  return t;
}
constexpr std::array<unsigned char, 256> kInitialClasses = makeClasses();

void blank(char* field, size_t n) { std::memset(field, ' ', n); }

// Fills a fixed-width field: blanks first, then the text over them, cut at N. No ending zero is
// written, so readers must go by the field's width. "INDEXED" puts 7 characters in the field and
// leaves the rest blank.
template <size_t N>
void setText(char (&field)[N], const char* text) {
  size_t n = std::strlen(text);
  blank(field, N);
  std::memcpy(field, text, n < N ? n : N);
}

}  // namespace

extern "C" {
// Changed in place by every run set-up (national letters become class 6) and
// never changed back.
unsigned char ALPEXCT[256] = {
#define ROW(i) kInitialClasses[i], kInitialClasses[i + 1], kInitialClasses[i + 2], kInitialClasses[i + 3]
#define ROW16(i) ROW(i), ROW(i + 4), ROW(i + 8), ROW(i + 12)
    ROW16(0),   ROW16(16),  ROW16(32),  ROW16(48),  ROW16(64),  ROW16(80),  ROW16(96),  ROW16(112),
    ROW16(128), ROW16(144), ROW16(160), ROW16(176), ROW16(192), ROW16(208), ROW16(224), ROW16(240),
#undef ROW16
#undef ROW
};
}

namespace esf {

EsfScanners builtInScanners() {
  EsfScanners scanners;
  scanners.textBlock = qywpefss;
  scanners.fieldValue = QYWPEFSM;
  scanners.prologue = QYWPEFSP;
  scanners.row = QYWPEFST;
  scanners.encoded = QYWPEFSG;
  scanners.script = QYWPEFSU;
  return scanners;
}

// One state for the whole process, made on first use. Scanners and the continuation note set here
// therefore apply to all runs, not to one context.
ExchangeState& exchangeState() {
  static ExchangeState state;
  return state;
}

// Does nothing when the context has no status or the status has no message area, so callers need
// not test for either. The tag is two bytes without an ending zero.
void setMessageArea(ProcedureContext* env, uint16_t number) {
  LastMessageRecord* area = env->status != nullptr ? env->status->lastMessage : nullptr;
  if (area == nullptr) return;
  area->number = number;
  std::memcpy(area->tag, "CM", 2);
}

// Once a stop has been recorded, further messages are dropped: the result is 0, and neither the
// flags nor lastResult change. Otherwise the part is marked before the message goes out, so the
// mark stands whatever the message service answers. Only a stop answer raises highestSeverity
// here.
uint32_t issue(ProcedureContext* env, const char* record, uint32_t line, uint16_t number, uint16_t column,
               const MessageInsert* inserts, uint16_t count, bool mark) {
  ImportWork* work = esfParseState(env);
  if (work->highestSeverity == kEsfStop) return 0;
  if (mark) work->flags |= kEsfParseMemberError | kEsfParseIssued;
  MessageBlock block{{'C', 'M'}, number, line, column, count, inserts};
  uint32_t rc = QYWUTY4M(env, record, nullptr, &block, "1");
  env->lastResult = rc;
  if (rc == kEsfStop) work->highestSeverity = kEsfStop;
  return rc;
}

}  // namespace esf

void EsfSetScanners(const EsfScanners* scanners) {
  if (scanners == nullptr)
    esf::exchangeState().scanners = esf::builtInScanners();
  else
    esf::exchangeState().scanners = *scanners;
}

// Only the earlier function is returned, not its data pointer. A caller that wants to put the old
// note back has to keep that pointer itself.
EsfContinuationNote EsfSetContinuationNote(EsfContinuationNote note, void* data) {
  esf::ExchangeState& s = esf::exchangeState();
  const EsfContinuationNote previous = s.continuationNote;
  s.continuationNote = note;
  s.continuationNoteData = data;
  return previous;
}

// Two kinds of failure differ for the caller. When memory runs out, everything is released here
// and *out stays null. When the header is refused, *out already holds the context, so the caller
// still has to pass it to EsfRunClose although the result is kEsfStop.
uint32_t EsfRunOpen(const EsfRunSetup& setup, ProcedureContext** out) {
  *out = nullptr;
  ParseResult* area = setup.returnArea;
  if (area != nullptr) std::memset(area, 0, sizeof *area);
  auto fail = [&](uint16_t number) {
    if (area != nullptr) {
      area->number = number;
      std::memcpy(area->tag, "CM", 2);
    }
    return uint32_t{kEsfStop};
  };

  ProcedureContext* env = nullptr;
  if (QYWPLBES(1, &env, 0, nullptr, nullptr) != 0 || env == nullptr) return fail(kEsfNoMemory);
  ImportState* state = contextState(env);
  env->textBuffer = static_cast<char*>(CmnMalloc(kEsfWorkBufferBytes));
  env->memberDescriptor = static_cast<MemberDescriptor*>(CmnMalloc(sizeof(MemberDescriptor)));
  state->currentRecord = static_cast<char*>(CmnMalloc(kEsfRecordBytes));
  state->work = static_cast<ImportWork*>(CmnMalloc(sizeof(ImportWork)));
  // The nesting table is held in a local pointer until the work record is known to exist. That is
  // why the failure branch frees it separately, before EsfRunClose.
  void* nesting = CmnMalloc(kEsfNestCapacity * sizeof(EsfNestEntry));
  if (env->textBuffer == nullptr || env->memberDescriptor == nullptr || state->currentRecord == nullptr ||
      state->work == nullptr || nesting == nullptr) {
    CmnFree(nesting);
    EsfRunClose(env, nullptr, nullptr);
    return fail(kEsfNoMemory);
  }
  ImportWork* work = state->work;
  work->nestingTable = nesting;

  // The context keeps the pointer to the caller's return area, so that area must live as long as
  // the run.
  env->completion = area;
  env->messageExit = setup.messageExit;
  env->saveExit = setup.saveExit;
  env->saveExitData = setup.saveExitData;
  const NlsVars* nls = pNlsVars;
  // Static because the context keeps a pointer to it after this function returns. Its zeros make
  // the national letter loop below skip all three places.
  static const char kNoNational[6] = {};
  env->nationalChars = nls != nullptr ? nls->achNationalChars : kNoNational;
  if (nls != nullptr) {
    env->nlsBytes[0] = static_cast<unsigned char>(nls->chSqlHostMark1);
    env->nlsBytes[1] = static_cast<unsigned char>(nls->chSqlHostMark2);
    if (nls->fDbcs) env->flags |= kEsfRunDoubleByte;
  }
  // Only a to z are folded; other bytes map to themselves, so a small national letter is not
  // raised by this table.
  for (int c = 0; c < 256; ++c)
    env->upperCase[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  std::memcpy(env->status->eyeCatcher, "DECT", 4);
  blank(env->status->partName, sizeof env->status->partName);
  blank(env->status->mapName, sizeof env->status->mapName);

  // National letters count as letters of names from now on, with their small
  // forms when the code page has them. The writes store the same value each
  // time, so two runs at once may make them.
  for (int i = 0; i < 3; ++i) {
    unsigned char c = static_cast<unsigned char>(env->nationalChars[i]);
    // An unused place must be skipped: entering a blank would turn the blank from a special
    // character into a letter of names.
    if (c == 0 || c == ' ') continue;
    ALPEXCT[c] = kClassNational;
    const char national = static_cast<char>(c);
    // The upper limit keeps the index inside the 256 entries of ALPEXCT, and 0 is taken as having
    // no small form.
    if (const uint32_t lower = CmnFindLowerCaseEquivalent(&national); lower != 0 && lower <= 0xFF)
      ALPEXCT[lower] = kClassNational;
  }

  work->tables = &YWPEFPT;
  work->classes = ALPEXCT;
  work->flags = kEsfParseKeywords;
  work->lastTextIndex = kEsfLastTextIndex;
  work->columnIndex = 0;
  // Character and class are set as a pair that agrees with the class table, where a blank is
  // special. The scan starts as if a blank had just been read.
  work->currentChar = ' ';
  work->currentClass = kClassSpecial;
  blank(work->keyword, sizeof work->keyword);
  work->syntaxMessage = kEsfSyntaxAtTag;
  setText(work->partTag, "????????");
  blank(work->currentTag, sizeof work->currentTag);
  blank(work->actionChars, sizeof work->actionChars);
  blank(work->processOptions, sizeof work->processOptions);
  blank(work->actionChars2, sizeof work->actionChars2);
  blank(work->previousRecord, sizeof work->previousRecord);
  setText(work->organisation, "INDEXED");
  std::memcpy(work->headerLevel, "440", 3);
  std::memcpy(work->headerLevelCopy, "440", 3);
  work->byte40 = '@';

  // Blanked before the read, so a record the read leaves untouched fails the header test instead
  // of being compared with leftover bytes.
  blank(state->currentRecord, kEsfRecordBytes);
  state->flags = 0x01 | 0x40;  // every member so far stored; the member may be stored
  std::memcpy(state->level, "440", 3);

  // The header record is line 1.
  work->inputLine = 0;
  uint32_t rc = QYWPEFIO(env, setup.file, state->currentRecord);
  env->lastResult = rc;
  work->inputLine = 1;
  *out = env;
  char head[5];
  // Folding makes the test independent of case, so ":qywe" passes too. Only these five characters
  // decide; the level behind them is not looked at here.
  for (int i = 0; i < 5; ++i)
    head[i] = static_cast<char>(env->upperCase[static_cast<unsigned char>(state->currentRecord[i])]);
  if (std::memcmp(head, ":QYWE", 5) != 0) return fail(kEsfNoHeader);
  // Lines ended by a lone carriage return read as one line: every member of
  // the file would sit unread behind the header. Such a file is no exchange
  // file this reader can take.
  if (work->readFlags & kEsfInputLoneCarriageReturn) return fail(kEsfNoHeader);
  return 0;
}

// Releases in order of dependence: what the records point to goes before the records, and the
// context goes last. The message list lies in the run arena, so list and arena are handed over
// together or not at all.
void EsfRunClose(ProcedureContext* env, MessageRecord** messageList, ArenaBlock** runArena) {
  if (messageList != nullptr) *messageList = nullptr;
  if (runArena != nullptr) *runArena = nullptr;
  if (env == nullptr) return;
  uint32_t code = 0;
  QYWPLFRM(&env->partArena, &code);
  ImportState* state = contextState(env);
  if (state != nullptr) {
    if (state->work != nullptr) CmnFree(state->work->nestingTable);
    CmnFree(state->work);
    CmnFree(state->currentRecord);
  }
  // The data hangs on the descriptor and has to be freed while the descriptor can still be read.
  if (env->memberDescriptor != nullptr) CmnFree(env->memberDescriptor->data.get());
  CmnFree(env->memberDescriptor);
  CmnFree(env->textBuffer);
  // The run arena holds the member result list as well as the messages; it goes
  // to the caller whenever it was used.
  ArenaBlock* arena = env->importArena.first;
  MessageRecord* list = state != nullptr ? state->messageListHead : nullptr;
  if (list != nullptr) QYWUTY4M(env, nullptr, nullptr, nullptr, "3");
  // The context must let go of the arena before it is ended, because the local pointer is now the
  // only owner.
  env->importArena = ParserArena{};
  if (state != nullptr) state->messageListHead = nullptr;
  QYWPLBES(2, &env, 0, nullptr, nullptr);
  // A caller that passes just one of the two pointers gets null in it, and the arena is freed
  // here. A list without its arena would have no owner.
  if (runArena != nullptr && messageList != nullptr) {
    *messageList = list;
    *runArena = arena;
  } else {
    KmxFreeMem(&arena);
  }
}
