// The start-of-entity step of the exchange import (QYWPEFGI): creates the
// expanded part records of an entity kind in their import form, fills their
// initial image, keeps them in the parse and member state and links them into
// the part being built. Part of zvqcmn40.
#pragma once

#include <cstddef>
#include <cstdint>

#include "esf_actions.h"

struct ProcedureContext;

// Entity kinds (1 to 52). Kinds 0, 10, 26, 28 and above 52 only set the entity line.
enum : uint8_t {
  kEsfEntityMap = 1, kEsfEntityArea = 2, kEsfEntityConstantField = 3, kEsfEntityVariableField = 4,
  kEsfEntityItem = 5, kEsfEntityRecord = 6, kEsfEntityRecordItem = 7, kEsfEntitySqlTable = 8,
  kEsfEntityProcess = 9, kEsfEntityPsbSegment = 11, kEsfEntityApplication = 12, kEsfEntityMainProcess = 13,
  kEsfEntityTabRec = 14, kEsfEntityCallParm = 15, kEsfEntityAppGenOpts = 16, kEsfEntityGenTable = 17,
  kEsfEntityGenFile = 18, kEsfEntityDbCall = 19, kEsfEntitySsa = 20, kEsfEntityTable = 21,
  kEsfEntityTableGenOpts = 22, kEsfEntityRow = 23, kEsfEntityPsb = 24, kEsfEntityContentsColumn = 25,
  kEsfEntitySqlClause = 27, kEsfEntityEdits = 29, kEsfEntityNumEdits = 30, kEsfEntityGuiApp = 31,
  kEsfEntityOptions = 32, kEsfEntityLnkedit = 36, kEsfEntityParm = 37, kEsfEntityStorage = 38,
  kEsfEntityReturn = 39, kEsfEntityModelNode = 40, kEsfEntityRecordUi = 41, kEsfEntityUiItem = 42,
  kEsfEntityUiProperties = 43, kEsfEntityGenEdits = 44, kEsfEntityUiNumEdits = 45, kEsfEntityEditTable = 46,
  kEsfEntityUiMessages = 47, kEsfEntityVariable = 48, kEsfEntityLinkData = 49, kEsfEntityLinkParm = 50,
  kEsfEntityModelInfo = 51, kEsfEntityInitialValue = 52, kEsfLastEntityKind = 52,
};

// The area record of a map group while its devices are read (kind 2): an
// import form of its own, which the map-group steps turn into the stored area.
#pragma pack(push, 1)
struct EsfAreaImport {
  uint32_t next;
  uint8_t kind;           // 2
  uint8_t reserved5;
  uint16_t rows;          // the area's size; 0 and 0 while not given
  uint16_t columns;
  uint16_t startRow;      // 1
  uint16_t startColumn;   // 1
  uint16_t reserved14;
  uint16_t defaults[2];   // two words the image sets to 1 for the map-group steps
  uint16_t maxRows;       // the device's maximum, kept below 32768 cells
  uint16_t maxColumns;
  uint8_t reserved24[12];
};
#pragma pack(pop)
static_assert(sizeof(EsfAreaImport) == 36 && offsetof(EsfAreaImport, startRow) == 10 &&
              offsetof(EsfAreaImport, defaults) == 16 && offsetof(EsfAreaImport, maxRows) == 20);

// Kind 48 takes its size from, and leaves the record's 32-bit link in, these
// words of the environment's action words.
inline constexpr size_t kEsfAllocationRequestWord = 6, kEsfAllocationResultWord = 7;

// Messages of the step.
enum : uint16_t { kEsfTooManyMainProcesses = 1006, kEsfTooManyCallParms = 1008 };

extern "C" {
// Reads the device list of a map (mode 1) or the device of a map-group area
// (any other mode) from the nesting stack into the current record. 0, 1268
// (an area's device named before in the group) or 1294 (a device listed twice).
uint32_t QYWPEFDL(ProcedureContext* env, uint8_t mode);
// Opens an entity of the kind: 0, or 20 when memory ran out (stop word 20,
// parse flags bit 0, 102 in the run's message area). Sets the entity line.
uint32_t QYWPEFGI(ProcedureContext* env, uint8_t kind);
}

// Where the step takes memory from. Null: the member memory (QYWPLMAL), or
// CmnMalloc for an SQL clause record (`generalHeap`). Test programs use it to
// fail a chosen request; the allocator answers a zero-filled area or null.
typedef void* (*EsfRecordAllocator)(ProcedureContext* env, uint32_t size, bool generalHeap, void* data);
void EsfSetRecordAllocator(EsfRecordAllocator allocator, void* data);
// The step's own allocation, for allocators that pass requests on.
void* EsfAllocateRecord(ProcedureContext* env, uint32_t size, bool generalHeap);

// The table service the first ":ROW" of a table calls to complete its contents
// description and build its default row (null: it answers 0 and changes nothing).
typedef uint32_t (*EsfTableContentsService)(ProcedureContext* env, void* table);
void EsfSetTableContentsService(EsfTableContentsService service);
// The check of a table's column definitions the end of a table part calls
// (the library's own at first; null: it answers 0 and changes nothing).
void EsfSetTableColumnsCheck(EsfTableContentsService service);

// The action services bound to the library's own steps, as a run starts with
// them (EsfSetActionServices(nullptr) leaves none).
EsfActionServices EsfLibraryActionServices();
