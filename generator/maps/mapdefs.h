// What the map definition, call structure and segmentation writers share
// about a map's internal views.
#pragma once

#include <cstdint>

#include "astring.h"

class Module;
class Tvl_Map;
class Tvl_MapVariable;

namespace maps {

// A variable field with a source name; the others (which the map analysis
// reports) stand in no view of the map.
bool named(const Tvl_MapVariable& v);
// The bytes of the whole internal definition QYWMP-: the header and one
// entry per occurrence of every named variable.
uint64_t extendedLength(const Tvl_Map& map);

// Lines of these writers: `text` carries the code writer's blank inserts;
// `clause` goes after the PIC column stop.
void line(Module& m, unsigned long site, const AString& text);
void dataLine(Module& m, unsigned long site, const AString& text, const AString& clause);
AString number(uint64_t n);
// A section's banner: separator at `site`, comment `text` at site + 2,
// separator at site + 3.
void banner(Module& m, unsigned long site, unsigned long text);
// The exit paragraph `exit`, "EXIT." and an empty line, from `site` on.
void sectionEnd(Module& m, unsigned long site, const char* exit);

}  // namespace maps
