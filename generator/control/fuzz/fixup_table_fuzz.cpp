// Arbitrary operation sequences on the fix-up table, checked against a plain
// model: a multimap of the names stored and the table's growth rule. A search
// may meet any entry of a name, so the model checks that the answer is one of
// that name's values, that none comes back only when the name is absent, that
// a removal takes exactly the entry a search meets, and that no search looks at
// more buckets than the table has.
//
// Input: byte 0 the starting size (0 to 16), then operations: a byte whose low
// three bits choose insert, insertString, find, remove or clear (5 to 7 find
// again), a length byte (0 to 7) and that many name bytes.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "funcfixup.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

struct Model {
  // name -> values; a pointer value is an index in `pointers`, a text is kept as is.
  std::multimap<std::string, std::string> entries;
  size_t size = 0;
};

// A value as the model writes it: pointers lie in `pointers`, anything else is
// a text the table owns.
std::string describe(void* value, const std::vector<int>& pointers) {
  auto* p = static_cast<int*>(value);
  if (p >= pointers.data() && p < pointers.data() + pointers.size())
    return "P:" + std::to_string(p - pointers.data());
  return "T:" + static_cast<AString*>(value)->str();
}

// Erases one entry of the name with that value; false when there is none.
bool eraseOne(Model& model, const std::string& name, const std::string& value) {
  auto range = model.entries.equal_range(name);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == value) {
      model.entries.erase(it);
      return true;
    }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t start = data[0] % 17;
  FuncFixUpTable table(start);
  Model model;
  model.size = start ? start : 1;
  std::vector<int> pointers(4096);
  size_t made = 0;
  size_t at = 1;
  while (at + 2 <= size && made < pointers.size()) {
    const uint8_t op = data[at] & 7;
    const size_t length = data[at + 1] % 8;
    at += 2;
    if (at + length > size) break;
    const std::string name(reinterpret_cast<const char*>(data + at), length);
    at += length;
    switch (op) {
      case 0: {  // insert: grows when full
        if (model.entries.size() == model.size) model.size *= 2;
        void* value = &pointers[made];
        check(table.insert(AString(name), value));
        model.entries.emplace(name, "P:" + std::to_string(made++));
        break;
      }
      case 1: {  // insertString: never grows
        const std::string text = "V" + std::to_string(made++);
        const bool stored = table.insertString(AString(name), AString(text));
        check(stored == (model.entries.size() < model.size));
        if (stored) model.entries.emplace(name, "T:" + text);
        break;
      }
      case 3: {  // remove: the entry a search meets
        void* met = table.find(AString(name));
        const std::string value = met ? describe(met, pointers) : std::string();
        const bool found = table.remove(AString(name));
        check(found == (met != nullptr));
        check(found == (model.entries.count(name) != 0));
        if (found) check(eraseOne(model, name, value));
        break;
      }
      case 4:
        table.clear();
        model.entries.clear();
        break;
      default: {  // find
        void* value = table.find(AString(name));
        check(table.lastSearchVisits() <= table.size());
        auto range = model.entries.equal_range(name);
        check((value != nullptr) == (range.first != range.second));
        if (!value) break;
        bool known = false;
        const std::string v = describe(value, pointers);
        for (auto it = range.first; it != range.second && !known; ++it) known = it->second == v;
        check(known);
        break;
      }
    }
    check(table.count() == model.entries.size());
    check(table.size() == model.size);
  }
  return 0;
}
