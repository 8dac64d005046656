// The print file of a run as the model shows it: the pages the print maps a
// batch application displays make, with the edits of their fields and the
// page rules.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "parts.h"

namespace testkit::meaning {

// A variable field's value as the map's record holds it when the map is
// displayed: a number for a numeric field, characters for the others.
struct FieldValue {
  bool numeric = false;
  Decimal number;
  std::string chars;
};

// One page: its lines from line 1, blanks at their ends dropped; a skipped
// line is empty (the form tools/printpages decodes a print file into).
using PrintPage = std::vector<std::string>;

// Positions of a page left out of the comparison with a program's pages:
// a field the runs' compiler is known to print wrongly, with the reason.
struct PagePlace {
  size_t page = 0, line = 0;       // from 0, as pages() numbers them
  size_t column = 0, length = 0;   // the field's positions on the line, from 0
  std::string why;
};

// A number a variable field showed on a page that is compared (a field
// whose positions are left out of the comparison is none): what the runs
// prove each edit shows.
struct ShownNumber {
  std::string map, field;
  Decimal number;
};

// Where a variable field selected for output was printed.
struct FieldPlace {
  size_t page = 0, line = 0;       // from 0, as pages() numbers them
  size_t column = 0, length = 0;   // its text's positions on the line, from 0
  std::string map, field;
};

// The characters a program's numeric edits print: its currency sign (the
// control data's, "M" for one that begins with "DM"), its decimal point
// and the separator of its thousands, a point where the decimal point is
// a comma.
struct Notation {
  char currency = '$';
  char point = '.';
  char separator() const { return point == ',' ? '.' : ','; }
  static Notation of(const Parts& parts);
};

class PrintFile {
 public:
  explicit PrintFile(const Parts& parts);
  // The map is shown with `values` (by field name): the fields selected for
  // output; a field missing from it prints its initial value, or blanks.
  // A field named in `uncompared` (with the reason) prints as it would, and
  // its positions are kept in uncompared().
  void display(const Map& map, const std::map<std::string, FieldValue>& values,
               const std::map<std::string, std::string>& uncompared = {});
  // The pages as the closed print file holds them.
  std::vector<PrintPage> pages() const;
  const std::vector<PagePlace>& uncompared() const { return uncompared_; }
  const std::vector<ShownNumber>& shown() const { return shown_; }
  // Every variable field printed with a value, in the order printed.
  const std::vector<FieldPlace>& placed() const { return placed_; }
  // What a variable field prints for `value` with its edits: `bytes`
  // characters (the attribute byte before them is not part of it).
  static std::string fieldText(const MapField& field, const FieldValue& value, const Notation& notation = {});

 private:
  const Parts& parts_;
  Notation notation_;
  std::vector<PrintPage> pages_;
  std::vector<PagePlace> uncompared_;
  std::vector<ShownNumber> shown_;
  std::vector<FieldPlace> placed_;
  int line_ = 0;            // the lines counted on the current page (4095: the page is full)
  int printed_ = 0;         // the last line printed on the current page of the file
  bool lastFixed_ = false;  // the map shown last had a start row of its own
};

}  // namespace testkit::meaning
