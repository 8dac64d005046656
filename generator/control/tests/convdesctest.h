// Records with item trees for the conversion-descriptor tests.
#pragma once

#include "items.h"
#include "modelstate.h"
#include "records.h"

namespace convdesctest {

// A record whose descriptor is wanted (record type 3 unless given).
inline Tvl_Record* record(const char* name, uint8_t type = 3) {
  auto* r = new Tvl_Record(AString(name));
  r->setGenName(name);
  r->recordType = type;
  r->needsQYWCONV = 1;
  r->items = new sequence;
  return r;
}

// An item of `r` under `parent` (null: the top level), after its last sibling.
inline Tvl_RecordItem* item(Tvl_Record* r, const char* name, uint8_t type, uint32_t bytes, uint32_t occurs = 1,
                            Tvl_RecordItem* parent = nullptr) {
  auto* i = new Tvl_RecordItem(AString(name));
  i->ref.attach(AString(name), type, bytes, 0, 0, AString(), 1, itemRef_Named);
  i->occursCount = occurs;
  i->parent = parent;
  Tvl_RecordTableItem** link =
      parent ? &parent->firstChild : reinterpret_cast<Tvl_RecordTableItem**>(&r->itemTreeRoot);
  while (*link) link = &(*link)->nextSibling;
  *link = i;
  modelState().runNodes.append(*r->items, i);
  return i;
}

}  // namespace convdesctest
