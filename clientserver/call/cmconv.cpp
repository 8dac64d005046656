// CMCONV: conversion descriptors, the process-wide conversion state, .CTB tables,
// conversion exits and the bidirectional set-up through the layout library.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conv.h"
#include "ctb.h"
#include "module_loader.h"
#include "runtime.h"

namespace wnq {

namespace {

struct ProcessConvState {
  ConvSideState sides[2];
  ConvSideState binary;
  unsigned char table[ctb::kFileBytes];
  std::string currentName;  // " " while nothing usable is loaded
  ConvErrorInfo error;
  bool layoutBound = false;
  LayoutCreate create = nullptr;
  LayoutSetValues setValues = nullptr;
  LayoutTransform transform = nullptr;
  LayoutDestroy destroy = nullptr;
};

ProcessConvState& conv() {
  static ProcessConvState* state = [] {
    auto* s = new ProcessConvState();
    s->currentName = " ";
    return s;
  }();
  return *state;
}

std::string layoutModule = "qnlayout";

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

using ctb::ReadResult;

ReadResult readTable(const std::string& name, Cmcomp* comp) {
  return ctb::readTable(name, conv().table, comp, ctb::ReadOptions{});
}

struct BidiRow {
  const char* codePage;
  const char* companion;
  const char* charsetA;
  const char* charsetB;
};
const BidiRow kBidiRows[] = {
    {"0420", "UQKS0420", "864", "1256"}, {"0424", "UQKCNHEB", "1255", "1255"},
    {"1256", "NONE    ", "1256", "1256"}, {"1255", "NONE    ", "1255", "1255"},
    {"1089", "UQKS1089", "864", "1256"}, {"0856", "UQKAXHEB", "1255", "1255"},
    {"0864", "NONE    ", "864", "1256"}, {"0862", "UQKO2HEB", "1255", "1255"},
};

bool bindLayout() {
  ProcessConvState& st = conv();
  if (st.layoutBound) return true;
  platform::LoadError error;
  platform::ModuleHandle h =
      platform::loadModule(layoutModule, &error, reinterpret_cast<const void*>(&CMCONV));
  if (h == nullptr) return false;
  st.create = reinterpret_cast<LayoutCreate>(platform::findEntry(h, "m_create_layout"));
  st.setValues = reinterpret_cast<LayoutSetValues>(platform::findEntry(h, "m_setvalues_layout"));
  st.transform = reinterpret_cast<LayoutTransform>(platform::findEntry(h, "m_transform_layout"));
  st.destroy = reinterpret_cast<LayoutDestroy>(platform::findEntry(h, "m_destroy_layout"));
  // The module stays loaded for the life of the process.
  st.layoutBound = st.create && st.setValues && st.transform && st.destroy;
  return st.layoutBound;
}

uint32_t hexWord(const unsigned char* p) {
  char text[ctb::kBidiAttributesBytes + 1];
  std::memcpy(text, p, ctb::kBidiAttributesBytes);
  text[ctb::kBidiAttributesBytes] = '\0';
  return static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
}

int32_t typeOfText(uint32_t w) { return (w >> 24 & 0xF) ? TEXT_IMPLICIT : TEXT_VISUAL; }
int32_t orientation(uint32_t w) {
  uint32_t n = w >> 16 & 0xF;
  return n == 0 ? ORIENTATION_LTR : n == 1 ? ORIENTATION_RTL : ORIENTATION_CONTEXTUAL;
}
int32_t numerals(uint32_t w) {
  uint32_t n = w >> 12 & 0xF;
  return n == 1 || n == 3 ? NUMERALS_CONTEXTUAL : n == 2 ? NUMERALS_NATIONAL : NUMERALS_NOMINAL;
}
int32_t swapping(uint32_t w) { return (w >> 8 & 0xF) ? SWAPPING_YES : SWAPPING_NO; }
int32_t shaping(uint32_t w) {
  switch (w & 0xFF) {
    case 0x10: return TEXT_NOMINAL;
    case 0x11: return TEXT_SHFORM1;
    case 0x12: return TEXT_SHFORM2;
    case 0x13: return TEXT_SHFORM3;
    case 0x14: return TEXT_SHFORM4;
    default: return TEXT_SHAPED;
  }
}

uint32_t layoutFailure(const char* function, int result) {
  ConvErrorInfo& e = conv().error;
  std::snprintf(e.function, sizeof e.function, "%s", function);
  e.result = result;
  return kLayoutFailed;
}

uint32_t createLayoutForState(ConvSideState& s, int kind, const char* outCharset,
                              const char* inCharset) {
  ProcessConvState& st = conv();
  LayoutObject object = st.create(kind == 1 ? "Ar_AA.1256" : "Iw_IL.1255", nullptr);
  if (object == nullptr) return layoutFailure("m_create_layout", 0);
  int32_t pairs[5][2] = {
      {typeOfText(s.sourceBidi), typeOfText(s.targetBidi)},
      {orientation(s.sourceBidi), orientation(s.targetBidi)},
      {numerals(s.sourceBidi), numerals(s.targetBidi)},
      {swapping(s.sourceBidi), swapping(s.targetBidi)},
      {shaping(s.sourceBidi), shaping(s.targetBidi)},
  };
  char in[8], out[8];
  std::snprintf(in, sizeof in, "%s", inCharset);
  std::snprintf(out, sizeof out, "%s", outCharset);
  LayoutValueItem values[8] = {
      {LayoutTypeOfText, pairs[0]}, {LayoutOrientation, pairs[1]}, {LayoutNumerals, pairs[2]},
      {LayoutSwapping, pairs[3]},   {LayoutShaping, pairs[4]},     {0, nullptr},
      {0, nullptr},                 {0, nullptr},
  };
  if (kind == 1) {
    values[5] = {LayoutInShapeCharset, in};
    values[6] = {LayoutOutShapeCharset, out};
  }
  int index = 0;
  int rc = st.setValues(object, values, &index);
  if (rc != 0) {
    st.destroy(object);
    return layoutFailure("m_setvalues_layout", rc);
  }
  s.layout = object;
  s.transform = st.transform;
  return 0;
}

void tearDownLayout(uint32_t* reason) {
  ProcessConvState& st = conv();
  *reason = 0;
  if (st.sides[0].bidiKind == 0 && st.sides[1].bidiKind == 0) return;
  st.currentName = " ";
  if (st.destroy == nullptr) return;
  if (st.sides[0].layout != nullptr) st.destroy(st.sides[0].layout);
  st.sides[0].layout = nullptr;
  if (st.sides[1].layout != nullptr) {
    int rc = st.destroy(st.sides[1].layout);
    if (rc != 0) *reason = layoutFailure("m_destroy_layout", rc);
  }
  st.sides[1].layout = nullptr;
}

void setFlags() {
  ProcessConvState& st = conv();
  for (ConvSideState& s : st.sides) {
    s.blank = s.targetKind == '0' ? 0x40 : 0x20;
  }
  ConvSideState& d1 = st.sides[0];
  bool differ = d1.sourceKind != d1.targetKind;
  bool swapBytes = differ && (d1.sourceKind == '1' || d1.targetKind == '1');
  bool swapHalves = differ && (d1.sourceKind == '2' || d1.targetKind == '2');
  for (ConvSideState& s : st.sides) {
    s.swapBytes = swapBytes;
    s.swapHalves = swapHalves;
    s.translateSingle = d1.singleTable != nullptr;
    s.translateDouble = d1.doubleTable != nullptr;
  }
}

// Loads a table (or exit) under a new name. Returns 0 or a reason; the
// completion block then holds it.
uint32_t loadTable(const std::string& name, Cmcomp* comp) {
  ProcessConvState& st = conv();
  uint32_t reason = 0;
  tearDownLayout(&reason);
  if (reason != 0) {
    fail(comp, reason, {st.error.function, std::to_string(st.error.result), name});
    return reason;
  }
  for (int d = 0; d < 2; ++d) {
    st.sides[d] = ConvSideState{};
    st.sides[d].error = &st.error;
    st.sides[d].direction = d + 1;
  }
  st.currentName = " ";
  st.sides[0].transformBefore = true;
  st.sides[1].transformAfter = true;

  std::string exitName = name;
  bool viaExit = false;
  ReadResult read = readTable(name, comp);
  if (read == ReadResult::kFatal) return comp->reasonCode;
  if (read == ReadResult::kNotUsable) viaExit = true;

  if (!viaExit && st.table[ctb::kBidiFlagAt] == ctb::kFlagSet) {
    std::string remote(reinterpret_cast<char*>(st.table + ctb::kRemoteCodePageAt),
                       ctb::kCodePageBytes);
    std::string local(reinterpret_cast<char*>(st.table + ctb::kLocalCodePageAt),
                      ctb::kCodePageBytes);
    const BidiRow* row = nullptr;
    for (const BidiRow& r : kBidiRows)
      if (remote == r.codePage) row = &r;
    int kind = local == "1256" ? 1 : local == "1255" ? 2 : 0;
    // A code page outside the known rows gets neither a companion nor a transform.
    if (row == nullptr || !bindLayout()) kind = 0;
    if (kind != 0) {
      ConvSideState& d1 = st.sides[0];
      ConvSideState& d2 = st.sides[1];
      uint32_t remoteWord = hexWord(st.table + ctb::kRemoteBidiAttributesAt),
               localWord = hexWord(st.table + ctb::kLocalBidiAttributesAt);
      d1.sourceBidi = localWord;
      d1.targetBidi = remoteWord;
      d2.sourceBidi = remoteWord;
      d2.targetBidi = localWord;
      d1.bidiKind = d2.bidiKind = kind;
      uint32_t rc = createLayoutForState(d1, kind, row->charsetA, row->charsetB);
      if (rc == 0) rc = createLayoutForState(d2, kind, row->charsetB, row->charsetA);
      if (rc != 0) {
        fail(comp, rc, {st.error.function, std::to_string(st.error.result), name});
        return rc;
      }
    }
    if (local == remote) {
      // Same code page on both sides: only the layout transform applies.
      st.currentName = name.substr(0, 9);
      return 0;
    }
    if (row != nullptr && std::strcmp(row->companion, "NONE    ") != 0) {
      exitName = row->companion;
      ReadResult companion = readTable(exitName, comp);
      if (companion == ReadResult::kFatal) return comp->reasonCode;
      if (companion == ReadResult::kNotUsable) viaExit = true;
    }
  }
  if (!viaExit && st.table[ctb::kTablesFlagAt] != ctb::kFlagSet) viaExit = true;
  if (viaExit) {
    if (uint32_t rc = ctb::useExit(exitName, st.sides[0], st.sides[1], comp)) return rc;
  } else {
    ctb::useFileTables(st.table, st.sides[0], st.sides[1]);
  }
  setFlags();
  st.currentName = name.substr(0, 9);
  comp->returnCode = 0;
  comp->reasonCode = 0;
  comp->insertCount = 0;
  return 0;
}

bool isSpecial(const std::string& name, const char* special) {
  return equalsNoCase(trimRight(name), special);
}

}  // namespace

void setLayoutModuleName(const char* name) {
  layoutModule = name != nullptr ? name : "qnlayout";
  conv().layoutBound = false;
}

void forgetConversionTable() { conv().currentName = " "; }

}  // namespace wnq

using namespace wnq;

extern "C" int32_t CMCONV(CmSession* session, CmConvDesc* desc, void* data,
                          unsigned char* parmDesc, Cmcomp* comp) {
  tracef(0, "CMCONV with session handle: %lx", reinterpret_cast<unsigned long>(session));
  if (comp == nullptr) return 8;
  // Every way out from here writes the exit line.
  struct ExitLine {
    ~ExitLine() { trace(1, "CMCONV"); }
  } exitLine;
  if (session != nullptr && session->convState != nullptr && session->convConvert != nullptr)
    return session->convConvert(session, desc, data, data, parmDesc, comp);
  if (desc == nullptr || data == nullptr || parmDesc == nullptr)
    return fail(comp, kBadArgument, {"CMCONV"});
  ProcessConvState& st = conv();
  // The name must end inside its field and be a plain name: it names a file
  // on the search path or a module, never something elsewhere.
  if (std::memchr(desc->tableName, '\0', sizeof desc->tableName) == nullptr)
    return fail(comp, kConvTableMissing, {std::string(desc->tableName, sizeof desc->tableName)});
  std::string name = desc->tableName;
  ConvSideState* state = nullptr;
  if (isSpecial(name, "BINARY")) {
    st.binary = ConvSideState{};
    st.binary.transformAfter = st.binary.transformBefore = true;
    st.binary.swapBytes = st.binary.swapHalves = true;
    st.binary.error = &st.error;
    state = &st.binary;
  } else {
    if (name.rfind("*", 0) == 0 || name.rfind("'*'", 0) == 0) {
      char defaultName[16] = {};
      getConvTableName(defaultName);
      std::memset(desc->tableName, 0, sizeof desc->tableName);
      std::memcpy(desc->tableName, defaultName, std::strlen(defaultName));
      name = desc->tableName;
    }
    if (isSpecial(name, "NONE") || isSpecial(name, "WP")) {
      comp->returnCode = 0;
      return 0;
    }
    if (!ctb::isUsableName(trimRight(name))) return fail(comp, kConvTableMissing, {name});
    if (!equalsNoCase(name.substr(0, 9), st.currentName) && loadTable(name, comp) != 0) return 8;
    uint32_t direction = desc->direction;
    if (direction != 1 && direction != 2) return fail(comp, kBadDirection);
    state = &st.sides[direction - 1];
  }
  uint32_t direction = desc->direction;
  void* dataList[1] = {data};
  unsigned char* descList[1] = {parmDesc};
  if (dumpConv)
    dump(name.c_str(), 1, dataList, descList, nullptr,
         direction == 1 ? "CMCONV: description and data before conversion, local format"
                        : "CMCONV: description and data before conversion, remote format",
         1);
  st.error = ConvErrorInfo{};
  uint32_t reason = walkParmDesc(*state, static_cast<unsigned char*>(data), parmDesc);
  if (dumpConv)
    dump(name.c_str(), 1, dataList, descList, nullptr,
         direction == 1 ? "CMCONV: data after conversion, remote format"
                        : "CMCONV: data after conversion, local format",
         1);
  char hex[16];
  switch (reason) {
    case 0:
      comp->returnCode = 0;
      comp->reasonCode = 0;
      comp->insertCount = 0;
      break;
    case kBadItem:
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(st.error.result));
      fail(comp, reason, {hex});
      break;
    case kDataEndsInNumber:
      fail(comp, reason, {std::to_string(st.error.offset), fieldText(st.error.itemName, 18)});
      break;
    case kLayoutFailed:
      fail(comp, reason, {st.error.function, std::to_string(st.error.result), name});
      break;
    case kParmPastLength:
      fail(comp, reason, {std::to_string(st.error.offset), std::to_string(st.error.result)});
      break;
    default: fail(comp, reason); break;
  }
  return static_cast<int32_t>(comp->returnCode);
}
