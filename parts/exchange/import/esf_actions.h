// The semantic actions of the exchange import's parser (QYWPEFA1) and the
// services they call. Part of zvqcmn40; reached through zvqcmn40.h.
#pragma once

#include <cstdint>

struct ProcedureContext;
struct MemberHeader;
struct ImportWork;

// The services the actions call. Each answers 0, or 20 for no memory or a severe
// fault. An unset service does nothing and answers 0.
struct EsfActionServices {
  // Checks the keyword's value by check kind (89, 110, 121) and copies it into
  // a text field of `length` characters (length 19: a time stamp into 4 bytes).
  uint32_t (*checkValue)(ProcedureContext* env, uint32_t checkKind, void* field, uint16_t length) = nullptr;
  // Checks up to `count` numbers of the keyword, starting `below` entries under
  // the top, against low..high, and stores them into fields of `bits` bits (8,
  // 16, 32; 1 checks only). Sets the pop flag so the values go at the exit.
  uint32_t (*numbers)(ProcedureContext* env, uint32_t below, uint16_t count, uint32_t low, uint32_t high,
                      uint8_t bits, void* field) = nullptr;
  // Creates a record of the given kind and makes it current (*record).
  uint32_t (*createRecord)(ProcedureContext* env, uint16_t kind, void** record) = nullptr;
  // Sets the part's defaults by defaults kind.
  uint32_t (*defaults)(ProcedureContext* env, uint16_t kind) = nullptr;
  // Reads the display-device list.
  uint32_t (*deviceList)(ProcedureContext* env, uint16_t mode) = nullptr;
  // Checks a finished part; `check` is 1 to 6 for the map, map group, data
  // item, record or table, application and process checks, 16 for the PSB.
  uint32_t (*partCheck)(ProcedureContext* env, uint16_t check) = nullptr;
};

// Record kinds of createRecord that the actions ask for.
enum : uint16_t {
  kEsfRecordMapHead = 1, kEsfRecordConstantField = 3, kEsfRecordVariableField = 4, kEsfRecordMapEdits = 29,
  kEsfRecordMapNumEdits = 30, kEsfRecordModelInfo = 51,
};
// A map head is created with this many import-only bytes after its stored
// fields: the given-flags of head bytes 51 to 54, then VARFOLD given.
inline constexpr uint32_t kEsfMapHeadImportBytes = 5;

// Messages of the actions.
enum : uint16_t {
  kEsfFirstFieldAtOrigin = 1244, kEsfFoldMapWithoutVarfold = 1214, kEsfFoldWithVarfold = 1215,
  kEsfOutlineSideTwice = 1294, kEsfFoldMapOutsideMap = 1295,
};

// Installs the action services (null: none).
void EsfSetActionServices(const EsfActionServices* services);

extern "C" {
// Runs the semantic action of a production: answers the number of the message
// the action issued, or 0.
uint32_t QYWPEFA1(ProcedureContext* env, MemberHeader* header, ImportWork* work, uint32_t code);
}
