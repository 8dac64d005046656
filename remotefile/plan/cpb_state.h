// The plan builder's module state: the pools of the plan under construction
// and the running state of the space being assembled. One build at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "qhvddc.h"

namespace cpb {

struct PoolState {
  // Conversion-information list.
  linsrch_list* cip = nullptr;
  uint32_t cipCount = 0;
  bool cipOpen = false;
  // Constant pool and constant data.
  hash_table* coc = nullptr;
  std::vector<uint8_t> cd;  // its size is the capacity
  uint32_t cdUsed = 0;
  bool cocOpen = false;
  // Operation segment.
  std::vector<uint8_t> cs;
  uint32_t csUsed = 0;
  bool csOpen = false;
  // Library-function block (links block-relative until rebased).
  std::vector<uint8_t> libFct;
  uint32_t libFctUsed = 0;
  bool libFctOpen = false;
  bool libFctRebased = false;
  // The space being assembled: begun once its header is written (even when the
  // first plan did not fit), with the length all plans placed so far need.
  const void* spaceBuffer = nullptr;
  bool spaceBegun = false;
  uint64_t spaceLength = 0;

  // Frees everything and returns to the closed state.
  void reset();
};

PoolState& pools();
// Forgets the space being assembled (the next plan begins a new one).
void resetSpaceAssembly();

}  // namespace cpb
