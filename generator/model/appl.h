// The application, map group and table of the model (their own data is added
// by the units that build them from definition members).
#pragma once

#include "modelstate.h"
#include "records.h"
#include "tvlbase.h"

class Tvl_Appl final : public Tvl_AliasableObject {
 public:
  explicit Tvl_Appl(const AString& name) : Tvl_AliasableObject(name) {
    seqAppend<Tvl_Appl*>(modelState().appls, this);
  }
  static Tvl_Appl* find(const AString& name) {
    for (auto* n = seqFirst<Tvl_Appl*>(modelState().appls); n; n = n->nextNode())
      if (n->element->tvlName() == name) return n->element;
    return nullptr;
  }
  // True when the application runs SQL of its own: cursors, or the SQL call service.
  ABoolean usesSQL() const { return hasSQLCursors || callsQYWC11; }

  AString mapGroupName, helpGroupName;
  uint8_t programType = 0;
  ABoolean hasSQLCursors = 0, callsQYWC11 = 0, hasSQLProcess = 0;
};

class Tvl_MapGroup final : public Tvl_AliasableObject {
 public:
  explicit Tvl_MapGroup(const AString& name) : Tvl_AliasableObject(name) {
    seqAppend<Tvl_MapGroup*>(modelState().mapGroups, this);
  }
  static Tvl_MapGroup* find(const AString& name) {
    for (auto* n = seqFirst<Tvl_MapGroup*>(modelState().mapGroups); n; n = n->nextNode())
      if (n->element->tvlName() == name) return n->element;
    return nullptr;
  }
};
