// CMCONV's own conversion engine: the state of one direction, the table loader
// and the walk of a parameter description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qnlayout.h"
#include "wnq40api.h"

namespace wnq {

struct ConvErrorInfo {
  int32_t offset = 0;
  char itemName[19] = {};
  char function[41] = {};
  int32_t result = 0;
};

// The layout library's entries, bound by name when bidirectional text needs them.
using LayoutCreate = decltype(&m_create_layout);
using LayoutSetValues = decltype(&m_setvalues_layout);
using LayoutTransform = decltype(&m_transform_layout);
using LayoutDestroy = decltype(&m_destroy_layout);

struct ConvSideState {
  // Code page numbers; set only by the conversion driver from a table without
  // translation tables.
  int32_t sourceCodePage = 0, targetCodePage = 0;
  int32_t sourceDoubleCodePage = 0, targetDoubleCodePage = 0;
  uint32_t sourceBidi = 0, targetBidi = 0;
  const unsigned char* singleTable = nullptr;
  const uint16_t* const* doubleTable = nullptr;
  uint16_t substitute = 0;
  unsigned char blank = 0;
  char sourceKind = 0, targetKind = 0;
  int direction = 0;  // 1, 2, or 0 for the byte-reversing state
  ConvErrorInfo* error = nullptr;
  int bidiKind = 0;  // 0 none, 1 Arabic, 2 Hebrew
  bool transformAfter = false, transformBefore = false;
  bool swapBytes = false, swapHalves = false, translateSingle = false, translateDouble = false;
  bool noBidi = false;  // per call (opcode 242)
  LayoutObject layout = nullptr;
  LayoutTransform transform = nullptr;
};

// Walks a description over one parameter buffer with the state of a direction.
// Returns 0 or a reason; `error` carries the details of 7120 and 7135, and of
// 7140 (offset, stated length).
uint32_t walkParmDesc(ConvSideState& state, unsigned char* data, unsigned char* description);

// Converts one field in place (no bounds beyond `length`); used by the walk and
// by field reads and writes. `declared` is the room for mixed text. Returns 0 or
// a reason; `newLength` gets the field's length after conversion.
uint32_t convertField(ConvSideState& state, int type, unsigned char* field, uint32_t length,
                      uint32_t room, uint32_t* newLength);

}  // namespace wnq
