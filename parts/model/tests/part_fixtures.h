// Expanded parts of every kind, built by code with every record and chain
// filled, for the codec tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>

#include "zvqcmn40.h"

namespace fixtures {

// A zero-filled record of part memory with its bytes set to a pattern; the
// caller then sets every link field.
void* patterned(size_t size, uint8_t seed);
template <class T>
T* make(uint8_t seed) {
  return static_cast<T*>(patterned(sizeof(T), seed));
}
char* text(const std::string& value);

// A node chain: one kind 6 node with a trace bag, then a node of a kind that
// the part's codec does not handle (`strayKind`), then `extra` if given.
ModelInfoNode* modelInfoChain(uint16_t strayKind, ModelInfoNode* extra = nullptr);
ModelInfoRecord* modelInfo(uint8_t seed);
UIProperties* uiProperties(uint8_t seed);

ExpandedTxt* txt();
ExpandedGrp* grp(int areas);
ExpandedPsb* psb(int entries);
ExpandedDte* dte();
// `uiItems`: give every item a user-interface node with its whole subtree.
ExpandedRcd* rcd(int items, bool uiItems = true);
ExpandedTbl* tbl(int columns, int rows);
ExpandedMap* map(int fields);
ExpandedApp* app();
ExpandedFun* fun();

// The head of a fixture of the given kind.
void* build(uint32_t typeFlag);

}  // namespace fixtures
