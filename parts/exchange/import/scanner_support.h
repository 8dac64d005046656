// What the tag-body scanners of the exchange import share (private to this
// folder): one scanner's walk over the records with the character step.
#pragma once

#include <cstdint>
#include <cstring>

#include "esf_internal.h"

namespace esf {

inline constexpr unsigned char kShiftOut = 0x0E;
inline constexpr unsigned char kShiftIn = 0x0F;

// One scanner's copy of the character step. It starts where the lexer stopped:
// when the look-ahead is already the blank that ends a record's text, the
// scanner is at the end of that record.
struct Walk {
  ProcedureContext* env;
  ValStream* file;
  ImportWork* work;
  ImportState* state;
  EsfScanState scan;

  Walk(ProcedureContext* e, ValStream* f) : env(e), file(f), work(esfParseState(e)), state(contextState(e)) {
    const uint16_t last = work->lastTextIndex < kEsfLastTextIndex ? work->lastTextIndex : kEsfLastTextIndex;
    scan.endOfRecord = (work->readFlags & kEsfInputEnd) != 0 ||
                       (work->columnIndex == last && state->currentRecord[kEsfLastTextIndex] == ' ');
  }
  bool stopped() const { return work->highestSeverity == kEsfStop; }
  // The record's text is used up (also at the end of input or after a read failure).
  bool atEnd() const {
    return scan.endOfRecord || (work->readFlags & kEsfInputEnd) != 0 || scan.result == kEsfStop || stopped();
  }
  void step() { EsfNextChar(env, file, &scan); }
  void skipToEnd() {
    while (!atEnd()) step();
  }
  unsigned char lookAhead() const { return static_cast<unsigned char>(work->currentChar); }
};

// Links an array of inserts into the chain the message service walks.
inline void chain(MessageInsert* inserts, uint16_t count) {
  for (uint16_t i = 0; i + 1 < count; ++i) inserts[i].next = &inserts[i + 1];
  if (count > 0) inserts[count - 1].next = nullptr;
}

// Stops the run for want of memory: 102 in the run's message area.
inline uint32_t noMemory(ProcedureContext* env) {
  ImportWork* work = esfParseState(env);
  work->highestSeverity = kEsfStop;
  work->flags |= kEsfParseMemberError;
  setMessageArea(env, kEsfNoMemory);
  return kEsfStop;
}

}  // namespace esf
