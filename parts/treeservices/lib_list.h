// The referenced-program list of a process and statement text folding. Part of
// zvqcmn40; reached through zvqcmn40.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "partmem.h"

// One referenced program, map or process: the in-memory view of a process
// part's 26-byte extra entry (FunExtra), so the codec stores the chain as is.
#pragma pack(push, 1)
struct LibListEntry {
  Link32<LibListEntry> next;
  char name[19];      // NUL-terminated, at most 18 characters
  uint16_t type;      // kLibProgram, kLibMap or kLibProcess
  uint8_t flag;       // program: 0x80 CALL, 0x40 DXFR, 0x20 XFER; map 0x80; process 0
};
#pragma pack(pop)
static_assert(sizeof(LibListEntry) == 26 && offsetof(LibListEntry, name) == 4 && offsetof(LibListEntry, type) == 23 &&
              offsetof(LibListEntry, flag) == 25);

enum : uint16_t { kLibProgram = 0x8000, kLibMap = 0x1000, kLibProcess = 0x200 };
enum : uint32_t { kLibListNoMemory = 8 };

// The caller's request: the trees to walk and the chain built.
struct LibListAnchor {
  const void* trees;   // first cell of the statement list
  LibListEntry* head;  // first entry, or null
  uint16_t count;      // entries added
};

extern "C" {

// Empties the anchor's chain and lists the references of its trees: 0 or 8.
uint32_t CmnBuildLibList(LibListAnchor* anchor);
// Appends the references of the anchor's trees to its chain: 0 or 8.
uint32_t CmnRunStmtTrees(LibListAnchor* anchor);
// Appends one entry unless an equal one is listed: 0 or 8 (then the chain is
// freed and the head null; the count keeps its value). `kind` is the node kind
// of the statement that names it (9 CALL, 12 DXFR, 35 XFER).
uint32_t CmnUpdateLibList(LibListAnchor* anchor, const char* name, uint16_t type, uint16_t kind);
// Frees a chain (null allowed).
void CmnFreeLibList(LibListEntry* head);
// Upper-cases the first `length` bytes of `text` in place, outside literals
// (apostrophe literals get their single-byte letters upper-cased) and comments.
uint32_t CmnFoldStmtText(char* text, uint32_t length);

}  // extern "C"
