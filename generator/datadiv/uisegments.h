// The cutting of a user-interface record into the output segments that the
// marshalling service walks: the array items, in list order, and the fixed
// stretches before, between and after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace uisegments {

// An array item of the record: where it starts, how many elements it
// declares and the length of one element.
struct ArrayItem {
  uint64_t offset = 0;
  uint64_t occurs = 0;
  uint64_t bytes = 0;
};

// One descriptor: counts, element length and offset from the record start.
// A fixed segment has counts 1 and 1; an array segment's index is the array
// item it describes (-1 for a fixed one).
struct Descriptor {
  uint64_t maxCount = 0, count = 0, length = 0, offset = 0;
  long array = -1;
  bool operator==(const Descriptor& o) const {
    return maxCount == o.maxCount && count == o.count && length == o.length && offset == o.offset &&
           array == o.array;
  }
};

// The descriptors of a record of `size` bytes, numbered from 1 in the order
// they stand. Answers false, leaving `out` empty, when an array item starts
// before the end of the previous one or the last one ends after the record:
// the stretch between them would have a negative length.
bool cut(const std::vector<ArrayItem>& arrays, uint64_t size, std::vector<Descriptor>& out);

}  // namespace uisegments
