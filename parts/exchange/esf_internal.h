// Helpers shared by the exchange import's units (private to this folder).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zvqcmn40.h"
#include "entity_start.h"
#include "value_check.h"
#include "part_checks.h"
#include "esf_actions.h"

namespace esf {

// Issues a message through the message service with the message protocol of the
// import: nothing while the stop word is 20; `mark` sets the member-error and
// message-issued bits first; a service answer of 20 sets the stop word.
uint32_t issue(ProcedureContext* env, const char* record, uint32_t line, uint16_t number, uint16_t column,
               const MessageInsert* inserts, uint16_t count, bool mark = true);

// Puts a fatal message number and "CM" into the run's message area.
void setMessageArea(ProcedureContext* env, uint16_t number);

// Equality of n bytes, compared in line: the tag and keyword tests made for
// every token and record mostly differ at their first bytes.
inline bool sameBytes(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// False when the shift-state query (NLS_QueryStrSOSI) can find no fault in the
// first n bytes of a text: without double-byte support only shift-out and
// shift-in bytes make one, and most texts hold neither. The query walks its
// text byte by byte, so readers ask this first.
inline bool mayHoldShiftFault(const char* text, size_t n) {
  const NlsVars* nls = pNlsVars;
  if (nls != nullptr && nls->fDbcs != 0) return true;
  return std::memchr(text, 0x0E, n) != nullptr || std::memchr(text, 0x0F, n) != nullptr;
}

// The character step while the next character lies on the current record before
// its last text column: the step then reads nothing and crosses no boundary, so
// callers take it inline and leave every other step to EsfNextChar. False when
// it did nothing.
inline bool stepWithinRecord(ImportWork* work, const char* record, EsfScanState* scan) {
  const uint32_t next = uint32_t{work->columnIndex} + 1;
  const uint32_t last = work->lastTextIndex < kEsfLastTextIndex ? work->lastTextIndex : kEsfLastTextIndex;
  if (next >= last || (work->readFlags & kEsfInputEnd) != 0) return false;
  scan->consumed = static_cast<unsigned char>(work->currentChar);
  scan->consumedClass = work->currentClass;
  work->columnIndex = static_cast<uint16_t>(next);
  const unsigned char c = static_cast<unsigned char>(record[next]);
  work->currentChar = static_cast<char>(c);
  work->currentClass = work->classes[c];
  if (scan->consumed == 0x0E) scan->inDoubleByte = true;        // shift-out
  else if (scan->consumed == 0x0F) scan->inDoubleByte = false;  // shift-in
  return true;
}

// Steps over blanks as stepWithinRecord would, one step after another while
// the character handed over is a blank and the next one lies on the current
// record before its last text column: the blank padding of a record is passed
// in one go. False when it did not take a step.
inline bool skipBlanksWithinRecord(ImportWork* work, const char* record, EsfScanState* scan) {
  uint32_t at = work->columnIndex;
  const uint32_t last = work->lastTextIndex < kEsfLastTextIndex ? work->lastTextIndex : kEsfLastTextIndex;
  if (at + 1 >= last || (work->readFlags & kEsfInputEnd) != 0 || scan->consumed != ' ') return false;
  // The first step hands over the character ahead, which need not be the
  // record's own byte (a record end reads as a blank).
  unsigned char consumed = static_cast<unsigned char>(work->currentChar);
  unsigned char consumedClass = work->currentClass;
  ++at;
  // Every further step hands over the next record byte; only the last one
  // handed over can be other than a blank, so only it can switch the shift
  // state or need its class.
  if (consumed == ' ') {
    while (at + 1 < last) {
      // Eight bytes at a time while all of them lie before the last step's
      // byte (a record holds 80 bytes, so the read stays inside it).
      if (at + 9 <= last) {
        uint64_t eight;
        std::memcpy(&eight, record + at, sizeof eight);
        eight ^= 0x2020202020202020u;
        if (eight == 0) {
          at += 8;
          continue;
        }
        // Little-endian: the lowest set byte is the first non-blank.
        static_assert(std::endian::native == std::endian::little);
        at += static_cast<uint32_t>(__builtin_ctzll(eight)) / 8;
      }
      const unsigned char c = static_cast<unsigned char>(record[at]);
      ++at;
      if (c != ' ') {
        consumed = c;
        break;
      }
    }
    if (at != uint32_t{work->columnIndex} + 1) consumedClass = work->classes[consumed];
  }
  if (consumed == 0x0E) scan->inDoubleByte = true;
  else if (consumed == 0x0F) scan->inDoubleByte = false;
  const unsigned char current = static_cast<unsigned char>(record[at]);
  scan->consumed = consumed;
  scan->consumedClass = consumedClass;
  work->columnIndex = static_cast<uint16_t>(at);
  work->currentChar = static_cast<char>(current);
  work->currentClass = work->classes[current];
  return true;
}

// The lexer (QYWPEFSN) for a caller that keeps its token between calls: only the
// first `*unblank` bytes of the token's text may hold anything but blanks, so
// only they are blanked; on return `*unblank` bounds the text the lexer left.
uint32_t scanToken(ProcedureContext* env, ValStream* file, EsfToken* token, uint32_t* unblank);

// The scanners the lexer hands tag bodies to when the caller sets none: the
// text-block reader is the library's own.
EsfScanners builtInScanners();
// The action services bound to the library's own steps (record creation).
EsfActionServices builtInActionServices();

// The exchange import's library state.
struct ExchangeState {
  EsfScanners scanners = builtInScanners();
  EsfActionServices actions = builtInActionServices();
  EsfRecordAllocator recordAllocator = nullptr;            // null: the member memory
  void* recordAllocatorData = nullptr;
  EsfTableContentsService tableContents = EsfTableLayoutService;  // null: answers 0
  EsfTableContentsService tableColumns = EsfTableColumnsService;  // null: answers 0
  EsfActionBody actionBodies[kEsfLastActionCode + 1] = {};  // set in place of the built-in bodies
  EsfActionTrace actionTrace = nullptr;
  void* actionTraceData = nullptr;
  EsfProcessLogicStep processLogic = EsfLogicStepService;   // null: answers 0, changes nothing
  EsfItemCheck itemCheck = QYWUTY4D;                        // null: answers 0, length = BYTES
  const unsigned char* driverMarkers = nullptr;             // null: the grammar's own
  uint32_t driverMarkerCount = 0;
  EsfContinuationNote continuationNote = nullptr;
  void* continuationNoteData = nullptr;
  void reset() { *this = ExchangeState{}; }
};

// The end-of-entity step as the actions' defaults service: 20 when the run
// must stop, else 0 (the step's own result goes to the result word).
uint32_t entityEndService(ProcedureContext* env, MemberHeader* header, uint16_t kind);

// The built-in action bodies of each group of actions, entered by code into a
// table of kEsfLastActionCode + 1 entries.
void addMapActions(EsfActionBody* table);       // QYWPEFA1's map, field and edit actions
void addMapGroupActions(EsfActionBody* table);  // map group parts and their areas
void addKeywordActions(EsfActionBody* table);
void addMemberActions(EsfActionBody* table);    // member tags, names and the member's completion
void addRecordActions(EsfActionBody* table);    // data items, records, their items and :UIPROP blocks
void addDateTimeActions(EsfActionBody* table);  // DATE and TIME of the member tags   // "=", ".", Y and N; the empty actions
void addProcessActions(EsfActionBody* table);   // process and statement-group parts and their entities
void addPsbActions(EsfActionBody* table);
void addAppActions(EsfActionBody* table);
void addTableActions(EsfActionBody* table);     // table parts: head, options, columns, contents, rows       // application parts and their entries       // the PCB and sensitive-segment records of a PSB

// The line of the tag an entity's opening action reduces: the top entry of the
// nesting stack when it is that tag (the parser may already have read the next
// token, on a later line), else the current line.
uint32_t tagLine(const EsfActionFrame& f);

// Starts a member's part: its member type, a new result entry, the tag just
// shifted as the part tag, the member kind (unless 0xFF) and the entity's records.
void openPart(EsfActionFrame& f, uint32_t memberType, uint8_t memberKind, uint8_t entityKind);

// The end-of-entity routines of a process's entities (kinds 9, 20, 26, 37 to
// 39): the number of the last message a site recorded, or 0.
uint32_t processEntityEnd(ProcedureContext* env, uint8_t kind);
ExchangeState& exchangeState();

// Tells the continuation note, when one is set, that the record of `line`
// goes on in the next record.
inline void noteContinuation(uint32_t line) {
  const ExchangeState& s = exchangeState();
  if (s.continuationNote != nullptr) s.continuationNote(s.continuationNoteData, line);
}

}  // namespace esf
