// What the linkage writers share: the clause text of a data item.
#pragma once

#include "astring.h"

class Tvl_ItemInstance;

// The item's PICTURE clause (signed; the empty-image picture when `emptyImage`),
// a blank and its USAGE clause, trailing white space dropped, so an item
// without a USAGE clause ends with its picture.
AString itemClause(const Tvl_ItemInstance& item, bool emptyImage = false);
