// Helpers shared by the exchange import's units (private to this folder).
#pragma once

#include <cstdint>

#include "zvqcmn40.h"
#include "entity_start.h"
#include "value_check.h"

namespace esf {

// Issues a message through the message service with the message protocol of the
// import: nothing while the stop word is 20; `mark` sets the member-error and
// message-issued bits first; a service answer of 20 sets the stop word.
uint32_t issue(ProcedureContext* env, const char* record, uint32_t line, uint16_t number, uint16_t column,
               const MessageInsert* inserts, uint16_t count, bool mark = true);

// Puts a fatal message number and "CM" into the run's message area.
void setMessageArea(ProcedureContext* env, uint16_t number);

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
  EsfTableContentsService tableContents = nullptr;          // null: answers 0
  EsfTableContentsService tableColumns = nullptr;           // null: answers 0
  EsfActionBody actionBodies[kEsfLastActionCode + 1] = {};  // set in place of the built-in bodies
  EsfActionTrace actionTrace = nullptr;
  void* actionTraceData = nullptr;
  const unsigned char* driverMarkers = nullptr;             // null: the grammar's own
  uint32_t driverMarkerCount = 0;
  void reset() { *this = ExchangeState{}; }
};

// The end-of-entity step as the actions' defaults service: 20 when the run
// must stop, else 0 (the step's own result goes to the result word).
uint32_t entityEndService(ProcedureContext* env, MemberHeader* header, uint16_t kind);

// The built-in action bodies of each group of actions, entered by code into a
// table of kEsfLastActionCode + 1 entries.
void addMapActions(EsfActionBody* table);       // QYWPEFA1's map, field and edit actions
void addKeywordActions(EsfActionBody* table);
void addMemberActions(EsfActionBody* table);    // member tags, names and the member's completion
void addDateTimeActions(EsfActionBody* table);  // DATE and TIME of the member tags   // "=", ".", Y and N; the empty actions
ExchangeState& exchangeState();

}  // namespace esf
