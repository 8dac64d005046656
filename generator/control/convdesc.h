// The conversion descriptors of a program: per record, key, map and item
// converted at run time, the runtime's description of its bytes, field by
// field, as a level-01 group of entry codes and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tvl_Appl;
class Tvl_Record;
class Tvl_Symbol;

namespace convdesc {

// One piece of a descriptor, in the order the runtime reads them.
struct Piece {
  enum Kind : uint8_t {
    Byte,         // an entry code
    Count,        // a count (PIC S9(4))
    Length,       // a length or offset (two bytes; a count on target 5)
    Name,         // an 18-byte name text
    LengthField,  // a named length field of the program, VALUE 0
    ReturnLength  // the return-length field QYWDESC-RETURN-LENGTH
  };
  Kind kind;
  uint32_t value = 0;
  std::string text;
};

// A field entry, or a repeat of the next `count` field entries.
struct Entry {
  enum Kind : uint8_t { Field, Repeat, VariableRepeat };
  Kind kind = Field;
  uint8_t code = 0;     // field: X"01".."09", X"00" as is
  uint32_t length = 0;  // field: bytes; repeats: the occurrences
  uint32_t count = 0;   // repeats: field entries that repeat
};

// The field entries of the item tree that starts at `start` (its following
// siblings included); `merge` joins adjacent single character, double-byte
// and hexadecimal fields. `record` names the occurring and number-of-
// occurrences items (null: none). A tree that loops stops the run.
std::vector<Entry> fieldEntries(const Tvl_Symbol* start, bool merge, const Tvl_Record* record);

// One descriptor: the 01 name and its pieces, the end code included.
struct Descriptor {
  std::string name;
  std::vector<Piece> pieces;
};
// Every descriptor of the program in order, and the common buffer size
// (0: none).
struct Plan {
  std::vector<Descriptor> descriptors;
  uint32_t commonBuffer = 0;
};
// `appl` (null: none) gives the parameter and PSB descriptors.
Plan plan(const Tvl_Appl* appl);
// Stops the run with message 62 when a number does not fit its field.
void check(const Plan& p);
void write(const Plan& p);

// The largest output-converted record of the run: the common buffer size.
uint32_t& commonBufferSize();
// Back to 0 for a new run.
void resetRun();

}  // namespace convdesc
