// The edited picture of a numeric map variable, shared by the view that
// declares it and by the tests that keep a value the picture cannot show from
// printing as another number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tvl_MapVariable;

namespace mapedit {

struct EditedPicture {
  std::string picture;     // the PICTURE of the edited view
  int64_t shownDigits = 0;  // integer digits the picture can show
};

// The picture of `v`'s edited view in a field of `length` positions.
EditedPicture editedPicture(uint32_t length, const Tvl_MapVariable& v);

// The smallest magnitude that `v`'s field of `length` positions cannot show,
// as a COBOL integer literal ("1000" for three digits); empty when every value
// its data item can hold fits.
std::string overflowLimit(uint32_t length, const Tvl_MapVariable& v);

// Where a leading minus finds no blank or leading zero of the edited text to
// stand on, it would hide a digit or the currency sign: such a negative value
// prints as overflowed. `magnitude` is the smallest magnitude that leaves no
// place ("" with `everyNegative` false: every negative value has one).
struct NegativeLimit {
  bool everyNegative = false;
  std::string magnitude;
};
NegativeLimit negativeLimit(uint32_t length, const Tvl_MapVariable& v);

// The conditions, joined by OR, under which `value` prints as overflowed in
// `v`'s field of `length` positions; none when every value prints.
std::vector<std::string> overflowConditions(const std::string& value, uint32_t length, const Tvl_MapVariable& v);

}  // namespace mapedit
