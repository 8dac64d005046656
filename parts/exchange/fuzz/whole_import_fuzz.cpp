// Arbitrary bytes behind a ":QYWE 441" header through the whole import
// (CmnEsfParse into a member file). What the import stores must hold
// together: the member file reads back record by record, it holds a record for
// every member the result list marks stored, every body is readable by the codec,
// the exporter writes every stored member back out, and a run whose code is
// below 8 lists no member as not stored.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "esf_dump.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  static const bool initialised = esfdump::initialize() == 0;
  if (!initialised) return 0;
  // The run folder belongs to the fuzz run (tools/run.sh fuzz).
  const char* inputName = "whole_import_input.esf";
  const char* outputName = "whole_import_output.bin";
  std::FILE* in = std::fopen(inputName, "wb");
  if (in == nullptr) return 0;
  std::fputs(":QYWE 441\r\n", in);
  if (size > 0) std::fwrite(data, 1, size, in);
  std::fclose(in);

  const esfdump::Result result = esfdump::importFile(inputName, outputName);
  if (result.memberFileDamaged) __builtin_trap();
  // A part that is not stored was in error, and an error makes the run's code
  // at least 8: below that, every part listed must have been stored, or one
  // vanished under a warning's code.
  if (result.code < 8)
    for (const esfdump::Member& m : result.members)
      if (!m.stored) __builtin_trap();
  size_t stored = 0;
  for (const esfdump::Member& m : result.members) stored += m.stored ? 1 : 0;
  // A member stored and then failed (a stray tag behind it) is listed as not
  // stored, so the file may hold more members than the list marks stored.
  if (result.code <= 8 && stored > result.stored.size()) __builtin_trap();
  for (const esfdump::StoredMember& m : result.stored) {
    if (CmnFindMemberCodec(m.header.type) == nullptr) continue;
    void* flat = CmnMalloc(static_cast<uint32_t>(m.body.size()));
    if (flat == nullptr) continue;
    std::memcpy(flat, m.body.data(), m.body.size());
    void* expanded = nullptr;
    if (CmnGetExpandedMemberFromOffsets(&expanded, m.header.type, flat) != kCmnOk) __builtin_trap();
    CmnFreeExpandedMemberFromOffsets(expanded, m.header.type);
    char* text = nullptr;
    uint32_t length = 0;
    // A map is exported under its group name and its map name.
    std::string name = m.header.name;
    if (m.header.type == kMemberMap) name += std::string(" ") + m.header.secondaryName;
    const uint32_t rc = CmnExportPartString(name.c_str(), m.header.type, "12/31/1999", "23:59:58", flat, &text,
                                            &length);
    if (rc != 0) __builtin_trap();
    CmnExportPartStringFree(&text);
    CmnFree(flat);
  }
  std::remove(inputName);
  std::remove(outputName);
  return 0;
}
