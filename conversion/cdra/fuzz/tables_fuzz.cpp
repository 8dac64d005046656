// Feeds arbitrary bytes to the table loaders as a .CTB file; a table that loads
// is then run by every method that takes its type, over input taken from the
// same bytes and with several output rooms.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qhvcdrac.h"

namespace {

// Gives malloc the 32-bit size parameter that the loaders expect.
void* allocate(uint32_t n) { return std::malloc(n); }

// Kept as three separate pointers because a run function may be paired with the init and close of
// another number, as the list of loaders does.
struct MethodEntries {
  CdraIntFn init;
  CdraRunFn run;
  CdraClsFn close;
};

#define ENTRIES(n) {CDRASRVH_INT_CALG##n, CDRASRVH_RUN_CALG##n, CDRASRVH_CLS_CALG##n}

void runMethods(void* table, const std::vector<MethodEntries>& methods, const uint8_t* in,
                size_t inSize) {
  CdraControlItem pads[2] = {{0x40, 1, 1}, {0x4040, 2, 1}};
  CdraControlItem subs[2] = {{0x3F, 1, 1}, {0xFEFE, 2, 1}};
  // As large as the largest room tried below, so a method that respects its room stays inside the
  // array.
  uint8_t out[80];
  for (const MethodEntries& m : methods) {
    for (int typeIn = 0; typeIn <= 1; ++typeIn) {
      for (int typeOut = 0; typeOut <= 2; ++typeOut) {
        // Each combination of types gets its own state. One that init refuses is skipped without a
        // close.
        void* state = nullptr;
        FeedBack fb{};
        if (m.init(&state, &table, 1, 1, typeIn, 2, typeOut, 2, pads, subs, 2, pads, subs, &fb) != 0)
          continue;
        // One state serves all six rooms, so a run also meets whatever the previous run left in
        // it. The small rooms make the output end early, at 0 with no room at all.
        for (int32_t room : {0, 1, 2, 3, 7, 80}) {
          int32_t outLength = 0, errorByte = 0;
          m.run(state, in, static_cast<int32_t>(inSize), out, room, &outLength, &errorByte, &fb);
        }
        m.close(&state, &fb);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_cdra_tables_" + std::to_string(getpid()) + ".CTB";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  // The conversion input: the last bytes of the file.
  size_t inSize = size < 64 ? size : 64;
  // With 100 bytes of input the conversion reads bytes 36 to 99; below 64 bytes it reads the whole
  // input.
  const uint8_t* in = data + (size - inSize);
  struct Loader {
    CdraLoadTableFn load;
    CdraDropTableFn drop;
    std::vector<MethodEntries> methods;
  };
  // Built once per process. The two written-out rows run CALG21 and CALG61 on states made by the
  // init functions of 2 and 6.
  static const std::vector<Loader> loaders = {
      {CDRASRVH_LOADTABLE_TYPE_1, CDRASRVH_DROPTABLE_TYPE_1, {ENTRIES(1)}},
      {CDRASRVH_LOADTABLE_TYPE_1U, CDRASRVH_DROPTABLE_TYPE_1U, {ENTRIES(5)}},
      {CDRASRVH_LOADTABLE_TYPE_2, CDRASRVH_DROPTABLE_TYPE_2,
       {ENTRIES(2), ENTRIES(6), ENTRIES(7), ENTRIES(8),
        {CDRASRVH_INT_CALG2, CDRASRVH_RUN_CALG21, CDRASRVH_CLS_CALG2},
        {CDRASRVH_INT_CALG6, CDRASRVH_RUN_CALG61, CDRASRVH_CLS_CALG6}}},
      {CDRASRVH_LOADTABLE_TYPE_2A, CDRASRVH_DROPTABLE_TYPE_2A, {ENTRIES(4)}},
  };
  for (const Loader& l : loaders) {
    void* table = nullptr;
    FeedBack fb{};
    if (l.load(&table, path.c_str(), allocate, std::free, &fb) != 0) continue;
    runMethods(table, l.methods, in, inSize);
    // Dropped only after runMethods has closed the states that were initialised with this table.
    l.drop(&table, &fb);
  }
  std::remove(path.c_str());
  return 0;
}
