// The map check over a map built from arbitrary bytes: the first bytes give
// the map's size, devices and keys, then 10 bytes per field (position, length,
// flags, attributes and, for a variable field, its name, index, edit order,
// decimals and edits). Sizes go past what the import's keywords allow.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "check_fuzz_run.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using check_fuzz::zeroed;

// Decodes the input bytes into a zeroed map head with a chain of fields, makes it the open run's
// current map and calls QYWUTY41 once. A return code other than 0 or 20 aborts. Two-byte numbers
// are read low byte first, and remainders keep the values within chosen ranges.
uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHead = 9, kField = 10;
  if (!check_fuzz::initialize() || size < kHead || size > 4000) return 0;
  check_fuzz::OpenRun run;
  if (run.env() == nullptr) return 0;
  std::vector<void*> made;
  auto* head = zeroed<esf::MapHeadImport>(made);
  ExpandedMap& map = head->stored;
  map.mapLines = word(data) % 400;
  map.mapColumns = word(data + 2) % 400;
  // Three bytes form a 24-bit mask, one bit per device slot: 01 00 80 sets slots 0 and 23.
  const uint32_t devices = data[4] | data[5] << 8 | data[6] << 16;
  for (size_t d = 0; d < 24; ++d)
    if (devices & (1u << d)) map.devices[d] = 'S';
  map.helpKey = data[7] % 25;
  map.bypassKeys[0] = data[8] % 25;
  map.startLine = map.startColumn = 1;
  static const char* const kNames[] = {"", "A", "B", "QYWMSG", "ARR"};
  esf::MapFieldImport* last = nullptr;
  uint32_t line = 0;
  // Only whole fields are read: 30 bytes of input give two fields, and the last byte is ignored.
  for (size_t at = kHead; at + kField <= size; at += kField) {
    const uint8_t* p = data + at;
    auto* f = zeroed<esf::MapFieldImport>(made);
    f->row = p[0] % 260;
    f->column = p[1] % 170;
    f->bytes = word(p + 2) % 4000;
    f->flags = p[4];
    f->attributes = p[5];
    f->line = ++line;
    if (f->flags & 0x01) {
      auto* v = zeroed<esf::VariableFieldImport>(made);
      // One byte gives both name and index: 0x21 is 33, so it picks "QYWMSG" and index 2. With
      // five names, duplicates and empty names come up often.
      const char* name = kNames[p[6] % 5];
      std::memcpy(v->stored.name, name, std::strlen(name));
      v->stored.index = static_cast<int16_t>(p[6] >> 4);
      v->stored.editOrder = p[7] % 6;
      v->stored.decimals = p[8] % 20;
      v->stored.workingSpace[0] = p[9] & 0xF0;
      if (p[9] & 0x01) {
        auto* e = zeroed<MapEdits>(made);
        // The bits of p[9] overlap on purpose of space: 0x03 asks for both kinds of edits and also
        // selects 'R' here.
        e->justify = "LRN\0"[p[9] >> 1 & 3];
        e->minInput = p[8];
        e->flags = p[9] >> 4;
        if (p[9] & 0x08) std::memcpy(e->dateForm, "MM/DD/YY", 8);
        v->stored.mapEdits.set(e);
      }
      if (p[9] & 0x02) {
        auto* n = zeroed<MapNumEdits>(made);
        n->sign = (p[9] & 0x04) ? 'L' : 0;
        n->flags = p[7] >> 4;
        std::memcpy(n->rangeLow, "1", 1);
        std::memcpy(n->rangeHigh, "99", 2);
        v->stored.numEdits.set(n);
      }
      f->variable.set(&v->stored);
    }
    // The first field hangs on the map and later ones on their predecessor, which keeps input
    // order.
    if (last == nullptr) map.fields.set(reinterpret_cast<MapField*>(f));
    else last->next = partmem::toLink(f);
    last = f;
  }
  ImportState* state = contextState(run.env());
  state->currentMap = head;
  const uint32_t rc = QYWUTY41(run.env());
  if (rc != 0 && rc != 20) std::abort();
  // Every record was entered in made once, so the links need not be followed to free the map.
  for (void* p : made) CmnFree(p);
  return 0;
}
