// The message-format source of a map group: its maps laid out for the message
// formatting service (field names, pieces of constant text, hidden fields),
// the device groups, and the writer of the member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parts.h"

class Tvl_MapConst;

// One piece of constant text that fits one device field.
struct WypConstantPiece {
  const Tvl_Map* map = nullptr;
  uint32_t row = 0, col = 0;  // first byte, relative to the map
  std::string text;           // workstation code; double-byte runs bracketed
  uint8_t outline = 0;
  const Tvl_MapConst* attributes = nullptr;  // the constant the piece was cut from
  uint32_t length() const { return static_cast<uint32_t>(text.size()); }
};

// A map of the group as the message-format statements see it.
struct WypMap {
  Tvl_Map* map = nullptr;
  std::string prefix;  // two letters that start every field name of the map
  uint32_t originRow = 1, originCol = 1;
  uint32_t cursorRow = 1, cursorCol = 1;
  int hidden8 = -1, hidden1 = -1;  // indexes into pieces; -1 when the map offers none
  bool hasOutline = false, hasText = false;
  std::vector<WypConstantPiece> pieces;  // by row, then column

  // The field name of a position relative to the map.
  std::string fieldName(uint32_t row, uint32_t col) const;
  uint32_t absRow(uint32_t row) const { return originRow + row - 1; }
  uint32_t absCol(uint32_t col) const { return originCol + col - 1; }
};

// Builds the layout of one map with the given two-letter prefix; a map that
// needs hidden fields and offers none ends the run (message 15).
WypMap buildWypMap(Tvl_Map* map, const std::string& prefix, const AString& groupName);

// The two letters of the n-th map of a group (0-based): AA, AB ... AZ, BA ...
std::string wypPrefix(size_t n);

// Back to the state of a fresh run: the message file is read again on next use.
void wypSourceReset();
