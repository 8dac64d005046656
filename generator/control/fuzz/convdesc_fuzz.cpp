// Random item trees through the conversion-descriptor writer into the kit's
// string sink: levels, occurs, the types that merge and the others, the
// number-of-occurrences, occurring and variable-length items, SQL row and
// segment records, both length forms. A run ends normally or with message 62;
// every descriptor read back from the text ends with X"FF", and the record's
// entries, their repeats expanded, give exactly the bytes of its item tree:
// a repeat count that takes in too many or too few field entries shows.
//
// Input: byte 0 the options (bits 0-1 the record type, bit 2 the target with
// lengths as counts, bit 3 an occurring item, bit 4 a number-of-occurrences
// item), then three bytes per item: shape (bits 0-1 sibling, child or up one
// level; bits 2-5 the data type), size and occurs.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "items.h"
#include "modelstate.h"
#include "records.h"
#include "sink.h"
#include "taskset.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

YrbControlData control;

struct Field {
  bool repeat;
  uint32_t count, value;  // repeat: count, occurs; field: 0, length
};

// The decoded descriptors: name, then the values of its pieces in order
// (bytes, numbers, or -1 for a name or named field).
struct Decoded {
  std::string name;
  std::vector<long> values;
  std::vector<char> kinds;  // 'b' byte, 'n' number, 's' other
};

std::vector<Decoded> decode(const std::vector<std::string>& lines) {
  std::vector<Decoded> out;
  for (const std::string& l : lines) {
    if (l.rfind("       01  ", 0) == 0) {
      out.push_back({l.substr(11), {}, {}});
      continue;
    }
    const size_t at = l.find("VALUE ");
    if (at == std::string::npos || out.empty()) continue;
    std::string v = l.substr(at + 6);
    if (!v.empty() && v.back() == '.') v.pop_back();
    Decoded& d = out.back();
    if (v.rfind("X\"", 0) == 0) {
      const std::string hex = v.substr(2, v.size() - 3);
      d.values.push_back(std::stol(hex, nullptr, 16));
      d.kinds.push_back(hex.size() == 2 ? 'b' : 'n');
    } else if (!v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) != 0)) {
      d.values.push_back(std::stol(v));
      d.kinds.push_back('n');
    } else {
      d.values.push_back(-1);
      d.kinds.push_back('s');
    }
  }
  return out;
}

// Expands the main entries from `pos` until `budget` field entries are taken
// (or the end), answering their bytes.
uint64_t expand(const std::vector<Field>& f, size_t& pos, uint64_t budget) {
  uint64_t bytes = 0;
  uint64_t taken = 0;
  while (pos < f.size() && taken < budget) {
    const Field e = f[pos++];
    if (!e.repeat) {
      bytes += e.value;
      ++taken;
      continue;
    }
    check(e.count >= 1 && taken + e.count <= budget);
    bytes += expand(f, pos, e.count) * e.value;
    taken += e.count;
  }
  check(budget == UINT64_MAX || taken == budget);
  return bytes;
}

struct Item {
  Tvl_RecordItem* item;
  int depth;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 3 * 64 + 1) return 0;
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  const uint8_t options = data[0];
  control.targSys = (options & 4) ? 5 : 3;
  taskSet.control = &control;
  taskSet.strComp = "COMP";
  Condition::setup(0);
  Condition::returnCode = 0;
  gen.initialize();
  taskSet.appl = new Tvl_Appl(AString("APP1"));
  static const uint8_t kTypes[] = {3, 5, 6, 3};
  auto* r = new Tvl_Record(AString("REC"));
  r->setGenName("REC");
  r->recordType = kTypes[options & 3];
  r->needsQYWCONV = 1;
  r->items = new sequence;
  std::vector<Item> items;
  uint64_t total = 0;
  for (size_t at = 1; at + 3 <= size; at += 3) {
    const uint8_t shape = data[at];
    const int relation = shape & 3;
    uint8_t type = (shape >> 2) & 15;
    if (type > 10) type = dt_CHA;
    const uint32_t bytes = data[at + 1] * (data[at + 1] > 250 ? 300u : 1u);
    const uint32_t occurs = data[at + 2] % 5 == 0 ? 1 + data[at + 2] % 4 : 1;
    auto* i = new Tvl_RecordItem(AString("I" + std::to_string(items.size())));
    i->ref.attach(i->itemName, type, bytes, 0, 0, AString(), 1, itemRef_Named);
    i->occursCount = occurs;
    modelState().runNodes.append(*r->items, i);
    int depth = 0;
    if (items.empty()) {
      r->itemTreeRoot = i;
    } else {
      // Attach as a child of the last item, its sibling, or a sibling of its parent.
      Tvl_RecordTableItem* last = items.back().item;
      depth = items.back().depth;
      if (relation == 1 && depth < 20) {
        last->firstChild = i;
        i->parent = last;
        ++depth;
      } else {
        Tvl_RecordTableItem* sibling = last;
        if (relation == 2 && sibling->parent) {
          sibling = sibling->parent;
          --depth;
        }
        sibling->nextSibling = i;
        i->parent = sibling->parent;
      }
    }
    items.push_back({i, depth});
  }
  // The tree's bytes: every leaf times the occurs on its path.
  for (const Item& it : items) {
    if (it.item->firstChild) continue;
    uint64_t b = static_cast<uint64_t>(std::max<int32_t>(it.item->bytes(), 0));
    for (const Tvl_RecordTableItem* p = it.item; p; p = p->parent) b *= std::max<int32_t>(p->occurs(), 1);
    total += b;
  }
  if (!items.empty()) {
    if (options & 8) r->occurringItem = items[items.size() / 2].item;
    if (options & 16) r->numOccursItem = items.back().item;
  }
  testkit::GenSink sink;
  bool stopped = false;
  try {
    Task_GenAppl task("APP1");
    task.appl = taskSet.appl;
    task.yrbapcnv();
  } catch (const CndSevereError&) {
    stopped = true;
  }
  if (stopped) {
    check(Condition::returnCode == 12);
  } else {
    check(Condition::returnCode == 0);
    const auto descriptors = decode(sink.lines());
    check(!items.empty() ? !descriptors.empty() : true);
    for (const Decoded& d : descriptors) {
      if (d.name.rfind("QYWCNV-COMMON-BUFFER", 0) == 0) continue;
      check(!d.kinds.empty() && d.kinds.back() == 'b' && d.values.back() == 0xFF);
      if (d.name != "QYWBDESC-REC.") continue;
      // Skip the heading entries up to the record name and the extra items.
      size_t i = 0;
      while (i < d.values.size() && !(d.kinds[i] == 'b' && d.values[i] == 0xFE)) ++i;
      check(i + 1 < d.values.size());
      i += 2;
      while (i < d.values.size() && d.kinds[i] == 'b' &&
             (d.values[i] == 0xFB || d.values[i] == 0xF4 || d.values[i] == 0xF9 || d.values[i] == 0xF5 ||
              d.values[i] == 0xFA)) {
        const long code = d.values[i++];
        if (code == 0xFA || code == 0xF4) {
          ++i;  // the named field
          continue;
        }
        i += 3;  // offset, field code, length
      }
      std::vector<Field> main;
      while (i + 1 < d.values.size()) {
        const long code = d.values[i];
        check(d.kinds[i] == 'b');
        if (code == 0xFD || code == 0xFC) {
          check(i + 2 < d.values.size());
          main.push_back({true, static_cast<uint32_t>(d.values[i + 1]), static_cast<uint32_t>(d.values[i + 2])});
          i += 3;
        } else {
          check(code <= 9);
          main.push_back({false, 0, static_cast<uint32_t>(d.values[i + 1])});
          i += 2;
        }
      }
      size_t pos = 0;
      const uint64_t bytes = expand(main, pos, UINT64_MAX);
      check(bytes == total);
    }
  }
  destroyRunStatics();
  return 0;
}
