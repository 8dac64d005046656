// The elements of a record or map as a container-to-container move pairs them.
#pragma once

#include "parts.h"
#include "records.h"
#include "tvlbase.h"

// The elements of a container, in definition order, handed to `visit`.
template <class F>
void forEachContainerElement(const Tvl_Symbol* container, F&& visit) {
  if (const auto* map = dynamic_cast<const Tvl_Map*>(container)) {
    for (auto* n = seqFirst<Tvl_Symbol*>(map->variables); n; n = n->nextNode()) visit(n->element);
  } else if (const auto* record = dynamic_cast<const Tvl_Record*>(container)) {
    if (record->items)
      for (auto* n = seqFirst<Tvl_RecordItem*>(*record->items); n; n = n->nextNode()) visit(n->element);
  }
}

// The element of `container` with the source name of `element`; null when none.
Tvl_Symbol* containerNamesake(const Tvl_Symbol* container, const Tvl_Symbol* element);
