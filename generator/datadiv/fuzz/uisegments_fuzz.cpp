// The output segments of user-interface records over arbitrary item lists:
// offsets, element counts, element lengths and record sizes. Small records
// are checked against a plain walk over the record's bytes; large values only
// against the invariants (the descriptors tile the record, nothing wraps).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "uisegments.h"

namespace {

using uisegments::ArrayItem;
using uisegments::Descriptor;

struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  uint64_t next(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | (at < size ? data[at++] : 0);
    return v;
  }
  bool more() const { return at < size; }
};

void check(bool ok) {
  if (!ok) std::abort();
}

// Whether the arrays fit in order: each starts at or after the end of every
// array before it and ends inside the record.
bool fits(const std::vector<ArrayItem>& arrays, uint64_t size) {
  for (size_t i = 0; i < arrays.size(); ++i) {
    const ArrayItem& a = arrays[i];
    if (a.offset > size || a.occurs * a.bytes > size - a.offset) return false;
    for (size_t j = 0; j < i; ++j)
      if (arrays[j].offset + arrays[j].occurs * arrays[j].bytes > a.offset) return false;
  }
  return true;
}

// The record cut by walking its bytes: each byte belongs to one array or to
// the fixed part; runs of fixed bytes are fixed segments, an empty array
// stands where its offset is.
std::vector<Descriptor> walk(const std::vector<ArrayItem>& arrays, uint64_t size) {
  std::vector<long> owner(size, -1);
  std::vector<std::vector<long>> emptyAt(size + 1);
  for (size_t i = 0; i < arrays.size(); ++i) {
    const uint64_t length = arrays[i].occurs * arrays[i].bytes;
    if (length == 0) emptyAt[arrays[i].offset].push_back(static_cast<long>(i));
    for (uint64_t b = 0; b < length; ++b) owner[arrays[i].offset + b] = static_cast<long>(i);
  }
  std::vector<Descriptor> out;
  uint64_t runStart = 0, runLength = 0;
  auto closeRun = [&] {
    if (runLength) out.push_back({1, 1, runLength, runStart, -1});
    runLength = 0;
  };
  auto array = [&](long i) {
    const ArrayItem& a = arrays[static_cast<size_t>(i)];
    out.push_back({a.occurs, a.occurs, a.bytes, a.offset, i});
  };
  for (uint64_t pos = 0; pos <= size;) {
    if (!emptyAt[pos].empty()) {
      closeRun();
      for (long i : emptyAt[pos]) array(i);
    }
    if (pos == size) break;
    if (owner[pos] < 0) {
      if (!runLength) runStart = pos;
      ++runLength;
      ++pos;
      continue;
    }
    closeRun();
    const long i = owner[pos];
    array(i);
    pos += arrays[static_cast<size_t>(i)].occurs * arrays[static_cast<size_t>(i)].bytes;
  }
  closeRun();
  return out;
}

// Descriptors that tile [0, size) in order; the array ones in list order and
// each fixed one before an array exactly where the analysis' gap is.
void invariants(const std::vector<ArrayItem>& arrays, uint64_t size, const std::vector<Descriptor>& out) {
  uint64_t at = 0, end = 0;
  size_t next = 0, number = 0;
  bool previousFixed = false;
  for (const Descriptor& d : out) {
    check(d.offset == at);
    ++number;
    if (d.array < 0) {
      check(d.maxCount == 1 && d.count == 1 && d.length > 0 && !previousFixed);
      at += d.length;
      previousFixed = true;
      continue;
    }
    check(static_cast<size_t>(d.array) == next);
    const ArrayItem& a = arrays[next++];
    const uint64_t gap = a.offset - end;
    // The output section numbers an array's descriptor by the gaps before it.
    check((gap != 0) == previousFixed);
    check(d.maxCount == a.occurs && d.count == a.occurs && d.length == a.bytes);
    at += a.occurs * a.bytes;
    end = at;
    previousFixed = false;
  }
  check(next == arrays.size() && at == size);
  (void)number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const bool large = in.next(1) & 1;
  const int width = large ? 4 : 1;
  const uint64_t recordSize = large ? in.next(4) : in.next(2) % 4096;
  std::vector<ArrayItem> arrays;
  while (in.more() && arrays.size() < 32) {
    ArrayItem a;
    a.offset = large ? in.next(4) : in.next(2) % 4200;
    a.occurs = in.next(width);
    a.bytes = in.next(width);
    arrays.push_back(a);
  }
  std::vector<Descriptor> out;
  const bool ok = uisegments::cut(arrays, recordSize, out);
  check(ok == fits(arrays, recordSize));
  if (!ok) {
    check(out.empty());
    return 0;
  }
  invariants(arrays, recordSize, out);
  if (!large) check(out == walk(arrays, recordSize));
  return 0;
}
