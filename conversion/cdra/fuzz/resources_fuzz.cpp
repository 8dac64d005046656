// Feeds arbitrary bytes to the conversion service's files: the input is split
// into a CCSID entry file and index file, also taken whole as a conversion-method
// table and as a configuration file; each is opened, walked and searched.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CCSIDREG.h"
#include "GCCSTREG.h"
#include "cdrasrv_config.h"

namespace {

// A size of 0 still creates an empty file, replacing what an earlier input left there.
void put(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void ccsidResource(const std::string& base) {
  for (uint8_t mode : {0, 1}) {
    CcsidResourceHandle* h = nullptr;
    if (CCSIDREG_Open(&h, base.c_str(), mode) != 0) continue;
    CcsidEntry* e = nullptr;
    // The limit of 32 entries bounds the time one input can take.
    for (int i = 0; i < 32 && CCSIDREG_Next(h, &e) == 0; ++i) {
      CcsidPair pairs[5];
      CcsidControlDef defs[5];
      uint16_t n = 0;
      CCSIDREG_EntryGetCSCP(e, 5, pairs, &n);
      CCSIDREG_EntryGetCntrl(e, 0, 5, defs, &n);
      uint8_t block[32];
      CCSIDREG_EntryGetPCMBACRI(e, block);
      uint16_t attr, len;
      const uint8_t* data;
      CCSIDREG_EntryGetStr(e, 1, &attr, &len, &data);
      // Removing during the walk tests that the next step copes with a changed file. It must come
      // before EntryDestroy, as e->ccsid is read from the entry.
      if (mode == 1) CCSIDREG_RemoveCCSID(h, e->ccsid);
      CCSIDREG_EntryDestroy(&e);
    }
    if (CCSIDREG_Previous(h, &e) == 0) CCSIDREG_EntryDestroy(&e);
    // Takes both ends of the 16-bit range besides two ordinary values.
    for (uint16_t c : {0, 37, 500, 65535})
      if (CCSIDREG_SearchCCSID(h, c, &e) == 0) CCSIDREG_EntryDestroy(&e);
    uint16_t ccsid, scheme;
    CCSIDREG_MaxCCSID(h, 37, 0, &ccsid, &scheme);
    CcsidCsCp run[2] = {{697, 37}, {1, 2}};
    CCSIDREG_DetermineCCSID(h, 2, run, 0, &ccsid, &scheme);
    // The same array again, but only its first pair.
    CCSIDREG_DetermineCCSID(h, 1, run, 0, &ccsid, &scheme);
    char t[5][256];
    char* texts[5] = {t[0], t[1], t[2], t[3], t[4]};
    uint32_t rooms[5] = {256, 256, 256, 256, 256};
    uint16_t values[5];
    CCSIDREG_QueryInfoSized(h, texts, rooms, values);
    CCSIDREG_Close(&h, 1);
  }
}

void methodTable(const std::string& base) {
  GccstResourceHandle* h = nullptr;
  if (GCCSTREG_Open(&h, base.c_str(), 0) != 0) return;
  GccstEntry* e = nullptr;
  for (int i = 0; i < 32 && GCCSTREG_Next(h, &e) == 0; ++i) {
    // Room for four tables: an entry with more fills these four and returns GCCST_ROOM_TOO_SHORT.
    GccstTableItem items[4];
    uint16_t n = 0;
    GCCSTREG_EntryGetTableInfo(e, 4, &n, items);
    const char* method = nullptr;
    // The pointer leads into the entry's own record, so it is valid only until EntryDestroy.
    GCCSTREG_EntryGetMethod(e, &method);
    GCCSTREG_EntryDestroy(&e);
  }
  // 0 takes the search that ignores the GCCASN and wants a default entry; 1 and 2 take the
  // full-key search.
  for (uint16_t g : {0, 1, 2})
    if (GCCSTREG_SearchGCCSTEntry(h, 37, 0, 500, 0, g, &e) == 0) GCCSTREG_EntryDestroy(&e);
  char t1[256], t2[256];
  uint16_t v1, v2;
  GCCSTREG_GetHeaderInfo(h, t1, &v1, t2, &v2);
  GCCSTREG_Close(&h, 0);
}

void configuration(const std::string& path) {
  VRecStorHandle* h = nullptr;
  if (CDRASRV_CfgHndlr_Open(&h, path.c_str(), 0) != 0) return;
  char buf[256];
  uint32_t length = 0;
  // Keys run to 7, one past the highest defined key, so an undefined key is asked for too.
  for (uint8_t key = 0; key < 8; ++key) CDRASRV_CfgHndlr_Get(h, key, sizeof buf, buf, &length);
  CDRASRV_CfgHndlr_Close(&h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running side by side out of each other's files.
  static const std::string dir = "/tmp/fuzz_cdra_" + std::to_string(getpid());
  // The static initialiser makes the directory once per process; an existing one is no obstacle,
  // since the result of mkdir is dropped.
  static bool made = (mkdir(dir.c_str(), 0700), true);
  (void)made;
  // The first two bytes tell where the entry file ends and the index file begins.
  size_t split = size >= 2 ? (data[0] | data[1] << 8) % (size - 1) + 2 : size;
  // The remainder is at most size - 2, so split lies between 2 and size. With 10 bytes starting 05
  // 00, split is 5 % 9 + 2 = 7: the entry file gets bytes 2 to 6 and the index file bytes 7 to 9.
  if (split > size) split = size;
  // An input shorter than two bytes has no split field and goes whole into the entry file.
  put(dir + "/R.r", data + (size >= 2 ? 2 : 0), split - (size >= 2 ? 2 : 0));
  put(dir + "/R.i", data + split, size - split);
  ccsidResource(dir + "/R");
  put(dir + "/G.r", data, size);
  methodTable(dir + "/G");
  put(dir + "/C.CFG", data, size);
  configuration(dir + "/C.CFG");
  // The list includes work and lock files that an update may leave behind; a leftover would
  // influence the next input.
  for (const char* f : {"/R.r", "/R.i", "/R.rw", "/R.iw", "/R.l", "/G.r", "/C.CFG"})
    std::remove((dir + f).c_str());
  return 0;
}
