// Shared set-up of the relation tests: a plan over one input and one output
// record, built through the harness one assignment at a time, its listing and
// its space.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "adl_fixture.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace reltest {

// Plan P over IREC (input) and OREC (output) with the given fields.
inline std::string planOf(const std::string& in, const std::string& out,
                          const std::string& statements,
                          const std::string& parameters = "IREC: INPUT, OREC: OUTPUT") {
  return "D: DECLARE BEGIN;\n IREC: SEQUENCE BEGIN;\n" + in + " END;\n" +
         " OREC: SEQUENCE BEGIN;\n" + out + " END;\nEND;\n" + "P: PLAN (" + parameters +
         ") BEGIN;\n" + statements + "END;\n";
}

// One built plan: the relation codes of its statements, its listing, its space
// and what a refused relation posted.
struct Built {
  std::vector<uint16_t> codes;
  std::vector<std::string> listing;
  std::vector<uint8_t> space;
  ddctest::CommArea area;
};

inline void build(const std::string& source, uint32_t statements, Built* b) {
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0) << h.error();
  for (uint32_t i = 0; i < statements; ++i) b->codes.push_back(h.relate(i, b->area.bytes.data()));
  ASSERT_EQ(h.endPlan(), 0);
  b->space = h.space();
  b->listing = ddckit::disassembleSpace(b->space.data(), static_cast<uint32_t>(b->space.size()));
}

// The operation names of a plan listing, in order (DECO lines left out).
inline std::vector<std::string> names(const std::vector<std::string>& listing) {
  std::vector<std::string> out;
  for (const auto& line : listing) {
    if (line.rfind("  ", 0) != 0) continue;
    std::string name = line.substr(7, line.find(' ', 7) - 7);
    if (name != "DECO") out.push_back(name);
  }
  return out;
}

inline size_t count(const std::vector<std::string>& ops, const std::string& name) {
  return static_cast<size_t>(std::count(ops.begin(), ops.end(), name));
}

inline std::string text(const Built& b) { return ddckit::joined(b.listing); }

}  // namespace reltest
