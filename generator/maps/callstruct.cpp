// A map passed as a call argument travels as the compact area QYWAE-: per
// named variable field an 8-byte head and the field's data item. The caller
// keeps the area in working storage, the called program declares it in its
// linkage section and copies the items into its own map on entry and back on
// return. Unnamed variable fields are left out here as in the internal
// definition, so no move names an item that is not there.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "mapdefs.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

ModuleSlot modYRBMPPRM("YRBMPPRM", "A2");
ModuleSlot modYRBMPMOV("YRBMPMOV", "G0");

namespace {

AString num(uint64_t n) { return maps::number(n); }
void put(Module& m, unsigned long site, const AString& text) { maps::line(m, site, text); }
void pic(Module& m, unsigned long site, const AString& text, const AString& clause) {
  maps::dataLine(m, site, text, clause);
}

bool anyNamed(const Tvl_Map& map) {
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n; n = n->nextNode())
    if (maps::named(*n->element)) return true;
  return false;
}

// One move of a variable's item between the two areas: `from` and `to` are
// "QYWAE-" or "QYWMP-"; `sub` the subscript of a repeated field. A numeric
// item moves as characters over its whole length, so data that is not valid
// numeric passes unchanged.
struct MoveSites {
  unsigned long numFrom, numTo, plainFrom, plainTo;
};
void moveItem(Module& m, const Tvl_Map& map, const Tvl_MapVariable& v, const char* from, const char* to,
              const AString& sub, const char* moveIndent, const char* toIndent, const MoveSites& s) {
  const AString src = v.genName() + " OF " + from + map.genName() + sub;
  const AString dst = v.genName() + " OF " + to + map.genName() + sub;
  if (v.dataType() == dt_NUM) {
    put(m, s.numFrom, moveIndent + ("MOVE " + src) + "(1:LENGTH OF " + src + ")");
    put(m, s.numTo, toIndent + ("TO " + dst) + "(1:LENGTH OF " + dst + ")");
  } else {
    put(m, s.plainFrom, moveIndent + ("MOVE " + src));
    put(m, s.plainTo, toIndent + ("TO " + dst));
  }
}

}  // namespace

void Tvl_Map::genCallStructure(ABoolean withoutValues) const {
  Module& m = modYRBMPPRM;
  const AString c = taskSet.strComp;
  put(m, 79, "\t\a.01  QYWAE-" + genName() + ".");
  put(m, 80, "\t\v.05  QYWMAP-DATA.");
  if (!anyNamed(*this)) {
    if (withoutValues) put(m, 89, "\t\x0f.15  FILLER\t\x0e.PIC X(1).");
    else put(m, 94, "\t\x0f.15  FILLER\t\x0e.PIC X(1) VALUE SPACES.");
    return;
  }
  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable& v = *n->element;
    if (!maps::named(v)) continue;
    const int32_t o = v.occurs();
    if (o < 2) put(m, 108, "\t\r.10  FILLER.");
    else pic(m, 113, "\t\r.10  FILLER\t\x04.", "OCCURS " + num(static_cast<uint64_t>(o)) + " TIMES.");
    if (withoutValues) {
      pic(m, 120, "\t\x0f.15  FILLER\t\x0e.", "PIC X(6).");
      pic(m, 121, "\t\x0f.15  QYWHAST-ALNG\t\b.", "PIC S9(4) " + c + ".");
    } else {
      pic(m, 133, "\t\x0f.15  FILLER\t\x0e.", "PIC X(6) VALUE SPACES.");
      pic(m, 134, "\t\x0f.15  QYWHAST-ALNG\t\b.", "PIC S9(4) " + c);
      pic(m, 135, "\t'.", "VALUE +" + num(v.internalLength()) + ".");
    }
    // The item never takes the group form here, in either section.
    v.genInternalItem(0, 0);
  }
}

void Tvl_Map::moveDataFromCall() const {
  Module& m = modYRBMPMOV;
  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable& v = *n->element;
    if (!maps::named(v)) continue;
    const bool loop = v.occurs() >= 2;
    if (loop) {
      put(m, 162, "\t\v.PERFORM WITH TEST AFTER");
      put(m, 163, "\t\r.VARYING QYWMAP-INDEX FROM 1 BY 1");
      put(m, 164, "\t\r.UNTIL QYWMAP-INDEX = " + num(static_cast<uint64_t>(v.occurs())));
      gen.pushRelativeIndent(2);
    }
    moveItem(m, *this, v, "QYWAE-", "QYWMP-", loop ? AString("(QYWMAP-INDEX)") : AString(), "\t\v.", "\t\r.",
             {199, 200, 204, 205});
    if (loop) {
      gen.popIndent();
      put(m, 213, "\t\v.END-PERFORM");
    }
  }
}

void Tvl_Map::moveDataToCall() const {
  Module& m = modYRBMPMOV;
  for (auto* n = seqFirst<Tvl_MapVariable*>(editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable& v = *n->element;
    if (!maps::named(v)) continue;
    if (v.occurs() < 2) {
      moveItem(m, *this, v, "QYWMP-", "QYWAE-", AString(), "\t\v.", "\t\r.", {113, 114, 118, 119});
      continue;
    }
    put(m, 91, "\t\v.PERFORM WITH TEST AFTER");
    put(m, 92, "\t\r.VARYING QYWMAP-INDEX FROM 1 BY 1");
    put(m, 93, "\t\r.UNTIL QYWMAP-INDEX = " + num(static_cast<uint64_t>(v.occurs())));
    moveItem(m, *this, v, "QYWMP-", "QYWAE-", "(QYWMAP-INDEX)", "\t\r.", "\t\x0f.", {97, 98, 102, 103});
    put(m, 107, "\t\v.END-PERFORM");
  }
}

// The application's maps in working storage: each map's internal definition,
// and the call area of a map passed as an output argument, unless this
// called program receives the map itself (its linkage section declares the
// area then).
void Task_GenAppl::genMapStructures() {
  for (auto* n = seqFirst<Tvl_Map*>(appl->usedMaps); n; n = n->nextNode()) {
    const Tvl_Map& map = *n->element;
    map.genInternalMapDefinition(0);
    if (map.usedAsOutputParm && (appl->isAnyMain() || !map.parameterMark)) map.genCallStructure(0);
  }
}

// The call areas of the maps a called program receives, in parameter order.
void Task_GenAppl::genLinkageMapStructures() {
  constexpr uint8_t kMapParameter = 2;
  if (!appl->mapGroup) return;
  for (auto* n = seqFirst<Tvl_NameRef*>(appl->callParms); n; n = n->nextNode()) {
    if (n->element->kind != kMapParameter) continue;
    if (const Tvl_Map* map = appl->mapGroup->findMap(n->element->name)) map->genCallStructure(1);
  }
}
