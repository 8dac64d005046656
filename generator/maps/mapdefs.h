// What the map definition, call structure and segmentation writers share
// about a map's internal views.
#pragma once

#include <cstdint>

class Tvl_Map;
class Tvl_MapVariable;

namespace maps {

// A variable field with a source name; the others (which the map analysis
// reports) stand in no view of the map.
bool named(const Tvl_MapVariable& v);
// The bytes of the whole internal definition QYWMP-: the header and one
// entry per occurrence of every named variable.
uint64_t extendedLength(const Tvl_Map& map);

}  // namespace maps
