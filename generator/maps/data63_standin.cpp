// Stand-ins for the text parts of a print line until their unit lands.
#include "linepart.h"

void LinePartText::genDataItem(int) {}
uint32_t LinePartText::length() const { return static_cast<uint32_t>(text_.length()); }
void LinePartDbcsText::genDataItem(int) {}
uint32_t LinePartDbcsText::length() const { return static_cast<uint32_t>(text_.length()); }
void LinePartMixedText::genDataItem(int) {}
uint32_t LinePartMixedText::length() const { return static_cast<uint32_t>(text_.length()); }
