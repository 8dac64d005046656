// The default values of the print maps' variable fields: one record per
// print map that has any, one group per occurrence with an initial text,
// named by the occurrence's row and column, which the default branch of the
// format logic moves from.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "environment.h"
#include "linepart.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

extern ModuleSlot modYRBMPVAR;

namespace {

// Whether an occurrence's initial value holds more than blanks. A
// double-byte field without a text is filled with double-byte blanks, which
// count as blanks too.
bool hasDefault(const Tvl_MapVarOcc& o) {
  const std::string& s = o.text.str();
  if (o.dataType == dt_DBCS) {
    const uint16_t blank = env.DbcsBlank();
    char b[2];
    std::memcpy(b, &blank, 2);
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == ' ') ++i;
      else if (i + 1 < s.size() && s[i] == b[0] && s[i + 1] == b[1]) i += 2;
      else return true;
    }
    return false;
  }
  return s.find_first_not_of(' ') != std::string::npos;
}

bool mapHasDefault(const Tvl_Map& map) {
  for (auto* v = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); v; v = v->nextNode())
    for (auto* o = seqFirst<Tvl_MapVarOcc*>(v->element->occurrences); o; o = o->nextNode())
      if (hasDefault(*o->element)) return true;
  return false;
}

std::string threeDigits(uint32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03u", n);
  return buf;
}

}  // namespace

void Task_GenMapGroup::genMspDefaultData() {
  Module& m = modYRBMPVAR;
  if (Module::tracing(2)) m.traceLine("Begin Task_GenMapGroup::genMspDefaultData()");
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode()) {
    const Tvl_Map& map = *n->element;
    if (!map.isPrintMap || !mapHasDefault(map)) continue;
    cobol::line(m, 10, 7, "01  QYWMAP-DEFAULT-" + map.genName() + ".");
    for (auto* o = seqFirst<Tvl_MapVarOcc*>(map.varOccurrences); o; o = o->nextNode())
      if (hasDefault(*o->element)) o->element->genDefaultValueItem();
  }
  if (Module::tracing(2)) m.traceLine("End Task_GenMapGroup::genMspDefaultData()");
}

void Tvl_MapVarOcc::genDefaultValueItem() {
  Module& m = modYRBMPVAR;
  cobol::line(m, 20, 11, "05  QYWVALUE-R" + threeDigits(row) + "-C" + threeDigits(column) + ".");
  cobol::line(m, 21, 13, "10  " + (variable ? variable->genName() : AString("FILLER")) + ".");
  std::unique_ptr<LinePart> part;
  if (dataType == dt_DBCS) part = std::make_unique<LinePartDbcsText>(text);
  else if (dataType == dt_MIX) part = std::make_unique<LinePartMixedText>(text);
  else part = std::make_unique<LinePartText>(text);
  part->genDataItem(15);
}
