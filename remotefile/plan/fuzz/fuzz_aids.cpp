// libFuzzer target: the builder's working copies, the AIDS tables, the plan
// pieces attached to them, look-ups by name, and the relation of every
// assignment between two of their fields (with the lengths, attribute lists,
// array loops and CASE conditions it builds), over arbitrary declare spaces.
// An input whose bytes 4-5 hold the declare-space class is taken as a stored
// space; any other input is ADL source, compiled first, and the compiled space
// is also run once more with one byte changed where the input's CRC says.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "plan/cpb.h"
#include "qhvddc.h"

namespace {

std::vector<uint8_t> compile(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_qhvddc_aids_" + std::to_string(::getpid()) + ".adl";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return {};
  }
  std::vector<uint8_t> dcl(1 << 16), pln(1 << 16);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
         0, "", 0, "", 9, "/dev/null", static_cast<int32_t>(dcl.size()), dcl.data(), nullptr,
         nullptr, static_cast<int32_t>(pln.size()), pln.data(), token);
  uint32_t length = bytes::rd32(dcl.data());
  if (bytes::rd16(token + 2) != 0 || length < 18 || length > dcl.size()) return {};
  dcl.resize(length);
  return dcl;
}

// Names of the space's identifiers, to look up and to name plan pieces.
std::vector<std::string> names(const std::vector<uint8_t>& space) {
  std::vector<std::string> out;
  for (uint32_t at = 6; at + 4 <= space.size() && out.size() < 8;) {
    uint16_t length = bytes::rd16(space.data() + at);
    if (length < 4 || at + length > space.size()) break;
    if (bytes::rd16(space.data() + at + 2) == 0x303C)
      out.emplace_back(reinterpret_cast<const char*>(space.data() + at + 4), length - 4u);
    at += length;
  }
  return out;
}

// The attribute readers and length machinery over a found entry (no plan code
// is open, so nothing is emitted).
void probeAttributes(AidsEntry* e, linsrch_list* table) {
  static const uint16_t classes[] = {0x302B, 0x3034, 0x3042, 0x3044, 0x3048, 0x300C, 0x303B};
  for (uint16_t cls : classes) {
    const uint8_t* attr = nullptr;
    const uint8_t* value = nullptr;
    uint32_t word = 0;
    CpbSearchAttr(e, cls, &attr);
    CpbGetAidsAttrValue(e, cls, &value);
    CpbGetHexAttrValue(cls, e->pAttr, &word);
    CpbCheckEqualAttr(e, e, cls, &word);
  }
  uint32_t runTime = 0, sized = 0, value = 0, position = 0;
  CpbOperandDescriptor d{};
  AidsEntry* referenced = nullptr;
  for (uint16_t selector : {1, 2, 4, 10}) {
    CpbGetMaxlenAttr(e, selector, &runTime, &value, &d, &position);
    CpbGetLenAttr(e, selector, 0, 0, table, &referenced, nullptr, &runTime, &sized, &value, &d,
                  &position);
  }
  int32_t minimum = 0;
  CpbCalcIdMinlen(e->pFld, e->pDcl, &minimum);
  SourceDescriptor source{0, e};
  CpbSelectRelation(e, &source);
}

int collect(void* entry, void* list) {
  auto* all = static_cast<std::vector<AidsEntry*>*>(list);
  if (all->size() >= 24) return 1;
  auto* e = static_cast<AidsEntry*>(entry);
  all->push_back(e);
  if (e->pMinor) linsrch_iterate(e->pMinor, collect, list);
  return 0;
}

// Forgets what one plan kept in the entries (selector variables, dimension
// records), keeping the plan pieces.
int forgetPlan(void* entry, void*) {
  auto* e = static_cast<AidsEntry*>(entry);
  e->lSelVar = -1;
  if (e->pDimList) linsrch_destroy(e->pDimList);
  e->pDimList = nullptr;
  std::free(e->pLowBound);
  e->pLowBound = nullptr;
  if (e->pMinor) linsrch_iterate(e->pMinor, forgetPlan, nullptr);
  return 0;
}

// Every assignment between two fields, each in a plan of its own, and the
// lengths of every field.
void relateAll(linsrch_list* table) {
  std::vector<AidsEntry*> all;
  linsrch_iterate(table, collect, &all);
  CpbSetRelationBuilders(CpbFieldRelationBuilders());
  CpbSetConditionBuilders(CpbCaseConditionBuilders());
  static std::vector<uint8_t> area(FMT_ADLCA_SIZE);
  auto open = [] {
    uint32_t exception = 0;
    CpbOpenCoc();
    CpbOpenCs();
    CpbOpenCip();
    CpbOpenVds();
    CpbAllocVdObj(8, &exception);
    Cpb_Exception_Pointer = exception;
    CpbArrayOpen();
  };
  auto close = [] {
    CpbArrayClose();
    CpbCloseVds();
    CpbCloseCip();
    CpbCloseCs();
    CpbCloseCoc();
  };
  for (AidsEntry* e : all) {
    open();
    uint32_t variable = 0;
    int32_t value = 0;
    for (uint16_t mode : {4, 12}) CpbCalcIdLength(e, mode, 0, table, &variable, &value);
    close();
    linsrch_iterate(table, forgetPlan, nullptr);
  }
  for (AidsEntry* target : all) {
    for (AidsEntry* source : all) {
      open();
      linsrch_iterate(table, forgetPlan, nullptr);
      SourceDescriptor d{0, source};
      uint32_t position = 0;
      CpbSwitchRelation(target, &d, 0, 0, 0, table, area.data(), &position);
      d.kind = 2;
      CpbSwitchRelation(target, &d, 0, 0, 0, table, area.data(), &position);
      close();
    }
  }
  CpbSetRelationBuilders(nullptr);
  CpbSetConditionBuilders(nullptr);
}

void run(std::vector<uint8_t> space) {
  std::vector<uint8_t> second = space;
  void* spaces[] = {space.data(), second.data()};
  uint8_t **dcl = nullptr, **dflt = nullptr, **user = nullptr;
  if (CpbSpcDenormSpaces(spaces, 2, nullptr, 0, nullptr, 0, &dcl, &dflt, &user) == 0) {
    uint32_t failing = 0;
    linsrch_list* table = nullptr;
    if (CpbAidsBuild(&failing, &table, dcl, 2) == 0) {
      auto found = names(space);
      found.push_back("\"1\".\"1\"");
      if (found.size() > 1) found.push_back(found[0] + "." + found[1]);
      CpbOpenPp();
      CpbOpenWrkSpc();
      for (size_t i = 0; i < found.size() && i < 3; ++i) {
        PlanPiece piece{};
        piece.name = found[i].data();
        piece.direction = static_cast<uint8_t>(i & 1);
        CpbPutPp(&piece);
      }
      CpbAidsInsertPpInfo(dcl, 2, table);
      for (const auto& n : found) {
        AidsEntry* entry = nullptr;
        uint16_t depth = 0;
        if (CpbAidsFindId(table, n.c_str(), nullptr, &entry, &depth) == 0) {
          CpbOperandDescriptor d{};
          CpbGetFldAdr(entry, &d);
          probeAttributes(entry, table);
        }
      }
      relateAll(table);
      CpbClosePp();
      CpbCloseWrkSpc();
      CpbAidsFree(table);
    }
  }
  CpbSpcFreeSpaces(dcl, 2, dflt, 0, user, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6 || size > (1u << 16)) return 0;
  if (bytes::rd16(data + 4) == 0x3035) {
    // The length word is the input's length, as a caller's file gives it.
    std::vector<uint8_t> space(data, data + size);
    bytes::wr32(space.data(), static_cast<uint32_t>(size));
    run(std::move(space));
    return 0;
  }
  std::vector<uint8_t> space = compile(data, size);
  if (space.empty()) return 0;
  run(space);
  uint32_t crc = CalcCrc32(data, static_cast<uint32_t>(size));
  space[6 + crc % (space.size() - 6)] ^= static_cast<uint8_t>((crc >> 8) | 1);
  run(std::move(space));
  return 0;
}
