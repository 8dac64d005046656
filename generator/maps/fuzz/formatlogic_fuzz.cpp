// The format logic of one print-map field with arbitrary attributes: date
// mask, fill character, length, justification, sign, data type, target and
// the fill and justification options. The block goes into the string sink;
// no line may run past column 72 nor carry a control byte.
//
// Input: target choice, option bits (null fill, set full, left justify, zero
// edit, mode 1, COBOL option 2, two occurrences), fill character, length
// (2 bytes, taken modulo 301), justify, sign, data type choice, then the
// date mask (the rest, at most 16 bytes).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "YRBAYZ40.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "maprun.h"
#include "members.h"
#include "parts.h"
#include "sink.h"
#include "taskset.h"

namespace {
constexpr int kTargets[] = {3, 4, 5, 6, 7, 8, 11, 1};
constexpr uint8_t kTypes[] = {1, 2, 4, 5, 0, 7};
constexpr uint8_t kPrinter = 19;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  YrbControlData& control =
      startMapRun("FORMAT_DUMP", "formatlogic_fuzz_words.txt", kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])]);
  const uint8_t options = data[1];
  control.useNullFill = options & 1;
  control.useSetFull = options >> 1 & 1;
  control.leftJustify = options >> 2 & 1;
  control.cobolType = options & 0x20 ? 2 : 1;

  MapSpec spec;
  spec.startRow = 1;
  spec.startColumn = 1;
  spec.devices = {kPrinter};
  const bool twice = options & 0x40;
  for (int16_t i = 1; i <= (twice ? 2 : 1); ++i) {
    MapFieldSpec f;
    f.row = 2;
    f.column = static_cast<uint16_t>(2 + 20 * (i - 1));
    f.bytes = 8;
    f.variable = "V1";
    f.flags = 0x01;
    f.index = twice ? i : 0;
    spec.fields.push_back(f);
  }
  {
    testkit::MemberSet members;
    const Tvl_Map* map = defineOneMap(members, spec);
    if (Tvl_MapVariable* v = map ? map->findMapVariable(AString("V1")) : nullptr) {
      v->useZeroEdit = options >> 3 & 1;
      v->fillChar = static_cast<char>(data[2]);
      v->justify = static_cast<uint8_t>(data[5] % 6);
      v->sign = static_cast<uint8_t>(data[6] % 6);
      v->dateFormat = AString(std::string(reinterpret_cast<const char*>(data + 8), std::min<size_t>(size - 8, 16)));
      const uint32_t length = (data[3] | data[4] << 8) % 301;
      const uint8_t type = kTypes[data[7] % (sizeof kTypes / sizeof kTypes[0])];
      for (auto* o = seqFirst<Tvl_MapVarOcc*>(v->occurrences); o; o = o->nextNode()) {
        o->element->bytes = length;
        o->element->dataType = type;
      }
      const bool mode1 = options >> 4 & 1;
      std::vector<std::string> lines;
      {
        testkit::GenSink out;
        try {
          v->genFormatLogic(AString("MAP1"), mode1 ? 1 : 2, AString(mode1 ? "QYWMAP-DATA-MAP1-R(QYWMAP-INDEX)" : "S"),
                            AString(type == 5 ? "QYWDATA-R" : "QYWDATA"), AString("OF V1"),
                            AString("OF QYWLAYOUT-MAP1"));
        } catch (...) {
          std::abort();  // the writers raise nothing
        }
        lines = out.lines();
      }
      if (std::getenv("FORMAT_DUMP"))
        for (const std::string& l : lines) std::fprintf(stderr, "|%s\n", l.c_str());
      for (const std::string& l : lines) {
        if (l.size() > 72) std::abort();
        for (char c : l)
          if (static_cast<unsigned char>(c) < 0x20) std::abort();
      }
    }
  }
  destroyRunStatics();
  return 0;
}
