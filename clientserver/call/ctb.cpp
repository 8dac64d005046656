// The .CTB reader and the conversion-exit binding.
#include "ctb.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "runtime.h"

namespace wnq::ctb {

namespace {

// Gives the two directions of a conversion their tables, either from a .CTB file or from an exit
// module. readTable checks the name, then reads and checks the file into the caller's buffer;
// useFileTables points both directions into that buffer, so it must live as long as they are used.
// useExit takes the tables from a loaded module instead. Both ways mirror the side kinds: the
// source of one direction is the target of the other.
std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

bool isUsableName(const std::string& name) {
  return name.size() <= kMaxNameBytes && isPlainName(name);
}

std::string fileName(const std::string& name, const ReadOptions& options) {
  std::string n = name;
  // "AB" with six blanks behind it walks end from 7 down to 2 and gives "AB.CTB". A name shorter
  // than eight characters keeps its blanks.
  if (options.trimPadding && n.size() >= 8 && n[7] == ' ') {
    // Padding blanks reaching back from the eighth character go; never the first.
    size_t end = 7;
    while (end > 1 && n[end - 1] == ' ') --end;
    n = n.substr(0, end);
  }
  return n + ".CTB";
}

ReadResult readTable(const std::string& name, unsigned char (&table)[kFileBytes], Cmcomp* comp,
                     const ReadOptions& options) {
  std::string file = fileName(name, options);
  std::string path = isUsableName(trimRight(name)) ? findOnSearchPath(file) : std::string();
  if (path.empty()) {
    if (options.traceMissing) fail(comp, kConvTableMissing, {file});
    else setError(comp, kConvTableMissing, {file});
    return ReadResult::kNotUsable;
  }
  // Reading is all the runtime does with a table: it never opens one for update.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    fail(comp, kConvTableOpen, {path});
    return ReadResult::kNotUsable;
  }
  std::memset(table, 0xFF, kFileBytes);
  size_t got = std::fread(table, 1, kFileBytes, f);
  // Probes one byte past the table: a 672-byte file is at its end here, while any longer one is
  // reported with size 673.
  bool longer = std::fgetc(f) != EOF;
  std::fclose(f);
  // A file cut inside its translation tables, or one longer than a table, is
  // not a table at all: converting with half a table would corrupt data.
  if (longer ||
      (got < kFileBytes && got > kTablesFlagAt && table[kTablesFlagAt] == kFlagSet)) {
    std::memset(table, 0xFF, kFileBytes);
    fail(comp, kConvTableSize, {path, std::to_string(got + (longer ? 1 : 0))});
    return ReadResult::kFatal;
  }
  // A file shorter than the eye-catcher fails here too, because the 0xFF fill still stands in the
  // bytes it did not supply.
  for (size_t i = 0; i < kEyeCatcherBytes; ++i) {
    if (std::toupper(table[kEyeCatcherAt + i]) != kEyeCatcher[i]) {
      fail(comp, kConvTableBad, {path});
      return ReadResult::kNotUsable;
    }
  }
  comp->returnCode = 0;
  return ReadResult::kOk;
}

uint32_t useExit(const std::string& name, ConvSideState& d1, ConvSideState& d2, Cmcomp* comp) {
  std::string module = trimRight(name);
  void* entry = nullptr;
  // The loader reports into its own block, so the caller sees the conversion error set below and
  // not the loader's.
  Cmcomp own{};
  if (!isUsableName(module) || loadModuleGetAddr(module.c_str(), "CONVEP", &entry, &own) != 0) {
    fail(comp, kConvTableMissing, {module});
    return kConvTableMissing;
  }
  ConvExitTables* t = reinterpret_cast<CmConvExitEntry>(entry)();
  if (t == nullptr) {
    fail(comp, kConvTableBad, {module});
    return kConvTableBad;
  }
  d1.singleTable = t->localToRemote;
  d2.singleTable = t->remoteToLocal;
  d1.doubleTable = t->localToRemoteDouble;
  d2.doubleTable = t->remoteToLocalDouble;
  d1.substitute = t->substituteToRemote;
  d2.substitute = t->substituteToLocal;
  // Accepts a kind as a number or as a digit: 1 | 0x30 is '1', and '1' stays '1'.
  d1.sourceKind = static_cast<char>(t->localKind | 0x30);
  d1.targetKind = static_cast<char>(t->remoteKind | 0x30);
  d2.sourceKind = d1.targetKind;
  d2.targetKind = d1.sourceKind;
  return 0;
}

void useFileTables(const unsigned char (&table)[kFileBytes], ConvSideState& d1,
                   ConvSideState& d2) {
  d1.singleTable = table + kLocalToRemoteAt;
  d2.singleTable = table + kRemoteToLocalAt;
  d1.doubleTable = d2.doubleTable = nullptr;
  d1.sourceKind = static_cast<char>(table[kLocalKindAt]);
  d1.targetKind = static_cast<char>(table[kRemoteKindAt]);
  d2.sourceKind = d1.targetKind;
  d2.targetKind = d1.sourceKind;
}

}  // namespace wnq::ctb
