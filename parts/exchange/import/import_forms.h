// The import forms of the exchange import's entity records: packed structs
// whose prefix is the stored record of zvqcmn40.h, followed by the bytes only
// the import reads (most often the line on which the entity began). Shared by
// the start- and end-of-entity steps; private to this folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zvqcmn40.h"
#include "entity_start.h"
#include "exchange_front.h"

namespace esf {

#pragma pack(push, 1)
struct MapHeadImport {        // kind 1
  ExpandedMap stored;
  uint8_t importOnly[7];      // the actions' given-flags of head bytes 51 to 54, VARFOLD given
};
using AreaImport = EsfAreaImport;  // kind 2
struct MapFieldImport {       // kinds 3 and 4: MapField's stored 33 bytes
  uint32_t next;
  uint32_t reserved;
  uint32_t textLength;
  Link32<char> text;
  Link32<MapFieldVar> variable;
  uint16_t row;
  uint16_t column;
  uint16_t bytes;
  uint16_t leading;
  uint8_t hilite, intensity, color, flags, attributes;
  uint8_t importOnly[3];
  uint32_t line;
};
struct VariableFieldImport {  // kind 4's variable-field record
  MapFieldVar stored;         // 81 stored bytes and the actions' 4 working bytes
  uint8_t importOnly[8];
};
struct ItemCoreImport {       // an item's attributes: ItemDefinition and one import byte
  ItemDefinition stored;
  uint8_t importOnly;
};
struct DataItemImport {       // kind 5
  uint32_t signature, version;
  Link32<ModelInfoNode> nodes;
  Link32<MapEdits> mapEdits;
  Link32<MapNumEdits> numEdits;
  ItemCoreImport core;
  uint8_t importOnly;
};
struct RecordImport {         // kind 6
  ExpandedRcd stored;
  uint8_t importOnly[8];
};
struct LineNode {             // kind 7: one node of the line list
  Link32<LineNode> next;
  uint32_t line;
};
struct RecordItemImport {     // kind 7: RecordItem's stored 53 bytes
  Link32<RecordItemImport> next;
  Link32<ModelInfoNode> uiNode;
  Link32<ItemCoreImport> definition;
  Link32<ItemSqlColumn> sqlColumn;
  uint16_t occurs;
  uint8_t level;
  char name[33];
  uint8_t flags;
};
struct SqlTableImport {       // kind 8
  SqlTable stored;            // 75 stored bytes and the omit byte
  uint32_t line;
};
struct ProcessImport {        // kind 9
  ExpandedFun stored;
  uint8_t importOnly;
  char updateFunction[19];    // UPDFUNC (UPDPROC) as read; the end of the part clears it unless REPLACE
  uint32_t preparedBefore;    // buffer sizes of texts the process-logic step replaced
  uint32_t preparedAfter;
};
struct PsbSegmentImport {     // kind 11
  PsbEntry stored;            // 45 stored bytes and 3 working bytes
  uint32_t line;
};
struct MainProcessImport {    // kind 13: AppMainFun's stored 35 bytes
  Link32<MainProcessImport> next;
  uint32_t reserved;
  uint32_t statementsLength;
  Link32<char> statements;
  char name[19];
  uint8_t importOnly[5];
  uint32_t line;
};
struct TabRecImport {         // kind 14
  AppTabRec stored;
  uint32_t line;
};
struct CallParmImport {       // kind 15
  AppCallParm stored;
  uint8_t importOnly[2];
  uint32_t line;
};
struct GenFileImport {        // kind 18
  AppGenFile stored;
  uint8_t importOnly[3];
};
struct DbCallImport {         // kind 19: the call code byte and more behind the stored call
  FunDbCall stored;
  uint8_t callCode;
  uint8_t importOnly[3];
};
struct SsaImport {            // kind 20
  FunSsa stored;
  uint8_t importOnly[2];
};
struct RowImport {            // kind 23: ContentsRow's stored 16 bytes, then the line
  Link32<RowImport> next;
  uint32_t reserved;
  uint32_t rowLength;
  Link32<char> row;
  uint32_t line;
};
struct ContentsColumnImport { // kind 25: ContentsItem's stored 51 bytes
  Link32<ContentsColumnImport> next;
  uint32_t reserved;
  uint16_t start, end, width, bytes;
  uint8_t type, decimals;
  char name[33];
};
struct ParmImport {           // kinds 37 and 38
  FunParm stored;
  uint8_t importOnly[2];
  uint32_t line;
};
struct ReturnImport {         // kind 39
  FunReturn stored;
  uint8_t importOnly[2];
  uint32_t line;
};
struct UiNumEditsImport {     // kind 45
  NumEdits stored;
  uint8_t importOnly;         // only its bit 7 is read
};
struct GuiAppHead {           // kind 31: the gathered body, as the block scanners leave it
  uint8_t bytes[sizeof(EsfGatheredText)];
};
#pragma pack(pop)

static_assert(sizeof(MapHeadImport) == 134 && offsetof(ExpandedMap, startLine) == 20 &&
              offsetof(ExpandedMap, startColumn) == 22 && offsetof(ExpandedMap, fields) == 12);
static_assert(sizeof(AreaImport) == 36);
static_assert(sizeof(MapFieldImport) == 40 && offsetof(MapFieldImport, row) == offsetof(MapField, row) &&
              offsetof(MapFieldImport, attributes) == offsetof(MapField, attributes) &&
              offsetof(MapFieldImport, variable) == 16 && offsetof(MapFieldImport, flags) == 31 &&
              offsetof(MapFieldImport, line) == 36);
static_assert(sizeof(VariableFieldImport) == 93);
static_assert(sizeof(ItemCoreImport) == 45 && offsetof(ItemDefinition, bytes) == 8 && offsetof(ItemDefinition, type) == 10);
static_assert(sizeof(DataItemImport) == 66 && offsetof(DataItemImport, core) == offsetof(ExpandedDte, definition) &&
              offsetof(DataItemImport, mapEdits) == offsetof(ExpandedDte, mapEdits));
static_assert(sizeof(RecordImport) == 206 && offsetof(ExpandedRcd, flags) == 197 && offsetof(ExpandedRcd, items) == 20);
static_assert(sizeof(LineNode) == 8);
static_assert(sizeof(RecordItemImport) == 53 && offsetof(RecordItemImport, flags) == offsetof(RecordItem, flags) &&
              offsetof(RecordItemImport, name) == offsetof(RecordItem, name) && offsetof(RecordItemImport, sqlColumn) == 12);
static_assert(sizeof(SqlTableImport) == 80 && offsetof(SqlTableImport, line) == 76);
static_assert(sizeof(ProcessImport) == 160 && offsetof(ExpandedFun, reserved2) == 45 &&
              offsetof(ProcessImport, updateFunction) == 133 && offsetof(ProcessImport, preparedBefore) == 152 &&
              offsetof(ProcessImport, preparedAfter) == 156 && offsetof(ExpandedFun, flags) == 115);
static_assert(sizeof(PsbSegmentImport) == 52 && offsetof(PsbSegmentImport, line) == 48 && offsetof(PsbEntry, pcbType) == 8);
static_assert(sizeof(MainProcessImport) == 44 && offsetof(MainProcessImport, name) == offsetof(AppMainFun, name) &&
              offsetof(MainProcessImport, line) == 40);
static_assert(sizeof(TabRecImport) == 32 && offsetof(TabRecImport, line) == 28);
static_assert(sizeof(CallParmImport) == 48 && offsetof(CallParmImport, line) == 44);
static_assert(sizeof(GenFileImport) == 90);
static_assert(sizeof(DbCallImport) == 27 && offsetof(DbCallImport, callCode) == 23);
static_assert(sizeof(SsaImport) == 153 && offsetof(FunSsa, relOp) == 24);
static_assert(sizeof(RowImport) == 20 && offsetof(RowImport, line) == 16 && offsetof(RowImport, row) == offsetof(ContentsRow, row));
static_assert(sizeof(ContentsColumnImport) == 51 && offsetof(ContentsColumnImport, name) == offsetof(ContentsItem, name) &&
              offsetof(ContentsColumnImport, bytes) == 14 && offsetof(ContentsColumnImport, type) == 16);
static_assert(sizeof(ParmImport) == 84 && offsetof(ParmImport, line) == 80 && offsetof(FunParm, kind) == 12);
static_assert(sizeof(ReturnImport) == 80 && offsetof(ReturnImport, line) == 76);
static_assert(sizeof(UiNumEditsImport) == 56);
static_assert(sizeof(FunSqlClause) == 28 && sizeof(ExpandedApp) == 129 && sizeof(ExpandedTbl) == 34 &&
              sizeof(ExpandedPsb) == 16 && sizeof(ExpandedTxt) == 20 && sizeof(TableContents) == 16);
static_assert(offsetof(ExpandedApp, genOpts) == 20 && offsetof(ExpandedApp, genTables) == 24 &&
              offsetof(ExpandedApp, files) == 28 && offsetof(ExpandedApp, callParms) == 32 &&
              offsetof(ExpandedApp, mainFuns) == 36 && offsetof(ExpandedApp, tabRecs) == 40);
static_assert(offsetof(ExpandedFun, sqlClauses) == 32 && offsetof(ExpandedFun, dbCall) == 36 &&
              offsetof(ExpandedFun, ssas) == 40 && offsetof(ExpandedFun, parms) == 120 &&
              offsetof(ExpandedFun, storage) == 124 && offsetof(ExpandedFun, returnValue) == 128);
static_assert(offsetof(ExpandedTbl, genOpts) == 20 && offsetof(ExpandedTbl, columns) == 24 &&
              offsetof(ExpandedTbl, flags) == 33);

// Import-only bytes of a record head (RecordImport::importOnly[0]): the record
// gave a ":TITLE" block, kept beside ALTSPEC (head byte 197 bit 0) so that item
// ends, which clear the keyword-given byte, do not lose it.
inline constexpr uint8_t kRecordTitleGiven = 0x01;
inline constexpr uint8_t kRecordAltSpec = 0x01;  // ExpandedRcd::flags

}  // namespace esf
