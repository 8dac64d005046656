// Data items and record items in every form a user writes them (feature
// ItemForms): global items of each type with their map edits, messages and
// user-interface properties, used by the applications' working storage
// through shared record items; record items of the other types and sharing
// keywords; the descriptive keywords of records; and a user-interface record
// with its help and title texts and every property of its items.
#pragma once

#include <cstdint>
#include <string>

namespace testkit::randomapps {

// Adds the item and record forms to a written exchange text (before the
// parts are dated and described). The additions come from a generator of
// their own seeded from `seed`, so the rest of the text stays as drawn. Only
// the online main processes name what is added (they give the user-interface
// record a value), so what a batch program computes is unchanged.
std::string drawItemForms(const std::string& parts, uint64_t seed);

}  // namespace testkit::randomapps
