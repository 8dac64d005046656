// The per-part checks of the exchange import and the validation procedures they
// share: the item definition check, the range and user-interface checks, the
// record layout and column checks, the data item, map group and application
// checks, and the process-logic step. Part of zvqcmn40; every check takes its
// arguments by reference and answers a severity (0, 4, 8) or 20 when a message
// could not be filed or memory ran out.
#pragma once

#include <cstdint>

#include "esf_actions.h"

struct ProcedureContext;
struct UIProperties;
struct ExpandedApp;
struct AppTabRec;
struct AppCallParm;
struct ExpandedTbl;
struct CommentCell;
struct ArenaBlock;
struct RecordItem;
struct MapField;
namespace esf {
struct LineNode;
}

// The item definition block is the one the item-entry actions hand over.
using ItemCheckBlock = EsfItemCheckBlock;
// Flags of the block beyond the two the actions set.
enum : uint8_t {
  kItemCheckFiller = 0x80, kItemCheckSql = 0x40, kItemCheckRecordItem = 0x20, kItemCheckEntry = 0x10,
  kItemCheckProcess = 0x08, kItemCheckEvenSql = 0x04,
};

extern "C" {
uint32_t QYWUTY4D(ProcedureContext* env, ItemCheckBlock* block);
uint32_t VALRANGE(ProcedureContext* env, char* range, const uint8_t* signRule, const uint8_t* decimals,
                  const uint16_t* length);
uint32_t VALUIDTE(ProcedureContext* env, const ItemCheckBlock* item, UIProperties* properties);
// The contents layout of a table: its entries (made from the top-level
// columns when none were given), their columns and the default row.
uint32_t VALUPTRW(ProcedureContext* env, ExpandedTbl* table);
uint32_t VALDFLTC(ProcedureContext* env, ExpandedTbl* table);
uint32_t VALDFLTR(ProcedureContext* env, ExpandedTbl* table);
// The column count and the fixed column types of a table's kind.
uint32_t VALDCOLS(ProcedureContext* env, ExpandedTbl* table);
uint32_t QYWUTY42(ProcedureContext* env);
uint32_t QYWUTY43(ProcedureContext* env);
uint32_t QYWUTY45(ProcedureContext* env);
uint32_t QYWUTY4F(ProcedureContext* env, ExpandedApp* app, AppTabRec* tables, AppCallParm* parms);
uint32_t QYWUTY4J(ProcedureContext* env, ExpandedApp* app);
// The level structure of a record's items or a table's columns (lines: the
// exchange line of each item, in item order; either may end early).
uint32_t QYWUTY4L(ProcedureContext* env, RecordItem* first, esf::LineNode* lines);
// The check of the table part in hand: options, columns and contents, whose
// numeric and HEX values are rewritten in their stored form.
uint32_t QYWUTY4T(ProcedureContext* env, esf::LineNode* lines);
// Normalises the numeric text of the parse state's number request in place:
// 0 valid, 1 decimal digits dropped, 2 not a number, 3 too many integer digits.
uint32_t QYWSUB97(ProcedureContext* env);
// The record and table check (lines: the item line chain, sqlFlag: the
// parse state's SQL flag byte).
uint32_t QYWUTY44(ProcedureContext* env, esf::LineNode* lines, uint8_t* sqlFlag);
// The record check: the record in part slot partSlot (1), its items (lines:
// the item line chain), SQL tables and join condition (sqlFlag: the parse
// state's host-variable mark, handed to the SQL check with the join).
uint32_t QYWUTY4R(ProcedureContext* env, uint16_t partSlot, uint16_t tableSlot, esf::LineNode* lines,
                  uint8_t* sqlFlag);
// The check of one item of an SQL row record (multiTable: the record has two
// or more SQL tables): 0, 4, 8 or 20.
uint32_t QYWUTY4I(ProcedureContext* env, RecordItem* item, const uint32_t* line, const uint8_t* multiTable);
// The process check: the process options as the parse state keeps them ("Y",
// "N"; MODEL "N", "U", "D"; anything else: not given) and the return-required
// and return-refused flags (1: the rule applies).
uint32_t QYWUTY46(ProcedureContext* env, uint8_t execBld, uint8_t singRow, uint8_t model, uint8_t withHold,
                  uint8_t returnRequired, uint8_t returnRefused);
// The map check (QYWUTY41 makes the map the part in hand when it passes), its
// map-wide steps (QYWUTY4V), the layout step of one field (QYWUTY4Y: position
// is the running position of the walk, from 0) and the field checks
// (QYWUTY4X, layout: the layout flags below). Each answers 0 or 20.
uint32_t QYWUTY41(ProcedureContext* env);
uint32_t QYWUTY4V(ProcedureContext* env);
uint32_t QYWUTY4Y(ProcedureContext* env, MapField* field, uint32_t* position, uint8_t layout);
uint32_t QYWUTY4X(ProcedureContext* env, uint8_t layout);
// The PSB check of the part in hand.
uint32_t QYWUTY4P(ProcedureContext* env);
// The process-logic step: prepares, migrates and parses the part's two
// statement texts (either may be null). The texts, their lengths and the sizes
// of replaced buffers come back changed; a process gets its program list.
// Answers 0, 8 when a text had errors, or 20 and more.
uint32_t VALPELGK(ProcedureContext* env, const uint8_t* callerKind, char** first, uint32_t* firstLength,
                  uint32_t* firstSize, char** second, uint32_t* secondLength, uint32_t* secondSize, void** programs,
                  void** statements, CommentCell** comments, ArenaBlock** arena, uint8_t* withValue,
                  uint8_t* withoutValue);
}

// The process-logic step as the actions call it (mode: the parsers' caller kind).
uint32_t EsfLogicStepService(ProcedureContext* env, uint8_t mode, EsfLogicTexts* texts);

// The table layout and the column checks as the table services the library
// binds (EsfSetTableContentsService, EsfSetTableColumnsCheck).
uint32_t EsfTableLayoutService(ProcedureContext* env, void* table);
uint32_t EsfTableColumnsService(ProcedureContext* env, void* table);

// The part checks as the actions' part-check service (check 1 map, 2 map
// group, 3 data item, 4 record or table, 5 application, 6 process, 16 PSB).
uint32_t EsfPartCheckService(ProcedureContext* env, uint16_t check);

// The map check's size table, one row per device of the device table and in
// its order (null past its last row).
struct MapDeviceSize {
  uint32_t index;
  uint16_t rows, columns, usableRows, usableColumns;
  uint8_t flags;  // 0x40 printer, 0x80 double-byte device
};
const MapDeviceSize* EsfMapDeviceSize(uint32_t index);

// The layout flags the map check hands to the field checks.
enum : uint8_t { kMapLayoutWidths = 0x20, kMapLayoutDbcsPrinters = 0x40, kMapLayoutDbcs = 0x80 };
