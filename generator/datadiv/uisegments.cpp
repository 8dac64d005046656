// The segment cutting of user-interface records.
#include "uisegments.h"

namespace uisegments {

bool cut(const std::vector<ArrayItem>& arrays, uint64_t size, std::vector<Descriptor>& out) {
  out.clear();
  // End of the last array segment, or the record start: where the next
  // fixed stretch begins.
  uint64_t end = 0;
  for (size_t i = 0; i < arrays.size(); ++i) {
    const ArrayItem& a = arrays[i];
    if (a.offset < end) {
      out.clear();
      return false;
    }
    if (a.offset != end) out.push_back({1, 1, a.offset - end, end, -1});
    out.push_back({a.occurs, a.occurs, a.bytes, a.offset, static_cast<long>(i)});
    // An end that does not fit is past any record; an end past the record
    // is refused below.
    if (a.bytes != 0 && a.occurs > UINT64_MAX / a.bytes) {
      out.clear();
      return false;
    }
    const uint64_t length = a.occurs * a.bytes;
    if (length > UINT64_MAX - a.offset) {
      out.clear();
      return false;
    }
    end = a.offset + length;
  }
  if (end > size) {
    out.clear();
    return false;
  }
  if (size != end) out.push_back({1, 1, size - end, end, -1});
  return true;
}

}  // namespace uisegments
