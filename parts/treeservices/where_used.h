// Where-used search and rename over definition parts. Part of zvqcmn40;
// reached through zvqcmn40.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "partmem.h"

struct ArenaBlock;
struct ExpandedApp;
struct ExpandedFun;
struct ExpandedRcd;
struct TextRef;
struct UtlSearch;  // the search's private copy of the request

// The caller's request, laid out byte for byte as the caller keeps it.
#pragma pack(push, 1)
struct ReferenceRequest {
  uint32_t kindFor;       // kind searched for (MemberTypeFlag)
  uint32_t kindIn;        // kind of the member searched in
  uint32_t flatSize;      // flat size of the member searched in
  uint32_t optionLine;    // source line of the process option statement
  Link32<char> member;    // out: the stored member after the call
  uint32_t position1;     // out: positions of a statement parse error
  uint32_t position2;
  uint32_t refusal;       // out: 1 when a rename was refused; the parse's flag word on a parse error
  uint32_t message;       // out: message number
  uint8_t unused[36];
  char name[33];          // name searched for
  char newName[33];       // new name (rename)
  char memberName[33];    // name of the member searched in
  uint8_t flags;
};
#pragma pack(pop)

// Bits of ReferenceRequest::flags.
enum : uint8_t {
  kRefFlagFound = 0x01, kRefFlagRename = 0x02, kRefFlagFailed = 0x04, kRefFlagRefused = 0x08,
  kRefFlagFlagged = 0x10,  // found in a map field, or a flagged record item or table column
};

// The statement output buffer of a rename.
struct StmtOutput {
  uint32_t size;
  uint32_t room;
  uint32_t step;
  uint32_t cursor;
  char* block;
};

typedef uint32_t (*SearchRoutine)(UtlSearch* search);

extern "C" {

// Searches (and on request renames in) one stored member; answers the flags.
uint8_t UtlReferences(ReferenceRequest* request, void* member);
// Row or column of SearchFor for a part kind; other values come back unchanged.
uint32_t ConvertMbrTypeToIndex(uint32_t kind);
uint32_t ProcessSearchMember(UtlSearch* search);
extern const SearchRoutine SearchFor[10][10];
uint32_t SearchForNULL(UtlSearch* search);
uint32_t SearchForAppInApp(UtlSearch* search);
uint32_t SearchForAppInFun(UtlSearch* search);
uint32_t SearchForFunInApp(UtlSearch* search);
uint32_t SearchForFunInFun(UtlSearch* search);
uint32_t SearchForFunTblInDte(UtlSearch* search);
uint32_t SearchForFunTblInMap(UtlSearch* search);
uint32_t SearchForFunTblInRcd(UtlSearch* search);
uint32_t SearchForDteInApp(UtlSearch* search);
uint32_t SearchForDteInFun(UtlSearch* search);
uint32_t SearchForDteInMap(UtlSearch* search);
uint32_t SearchForDteInPSB(UtlSearch* search);
uint32_t SearchForDteInRcd(UtlSearch* search);
uint32_t SearchForDteInTbl(UtlSearch* search);
uint32_t SearchForDtePgmRcdInRcd(UtlSearch* search);
uint32_t SearchForMapInApp(UtlSearch* search);
uint32_t SearchForMapTblInFun(UtlSearch* search);
uint32_t SearchForMapInMap(UtlSearch* search);
uint32_t SearchForMapRcdTblInRcd(UtlSearch* search);
uint32_t SearchForMapgInApp(UtlSearch* search);
uint32_t SearchForPSBInApp(UtlSearch* search);
uint32_t SearchForPSBInFun(UtlSearch* search);
uint32_t SearchForRcdInApp(UtlSearch* search);
uint32_t SearchForRcdInFun(UtlSearch* search);
uint32_t SearchForRcdInPSB(UtlSearch* search);
uint32_t SearchForTblInApp(UtlSearch* search);

// One block of process logic {length with NUL, text}: searched, and on rename
// rewritten; nonzero when found.
uint32_t SearchStatements(TextRef* block, UtlSearch* search);
void UtlSearchStatements(TextRef* before, TextRef* after, UtlSearch* search, uint32_t* found);
void UtlSearchFlowStatements(ExpandedApp* app, UtlSearch* search, uint32_t* found);
// Appends bytes (and CR LF) to the output, growing it: 0 or 102.
uint32_t UtlCopyBlkToBuf(StmtOutput* output, const char* bytes, uint32_t length, uint32_t crlf);
void SearchStmtsErrorExit(ArenaBlock** arena, ArenaBlock** second, char* text);
void UpdateFunLibList(UtlSearch* search, ExpandedFun* fun, uint32_t found);
void SearchSQLJoinCon(UtlSearch* search, ExpandedRcd* record, uint32_t* found);

}  // extern "C"
