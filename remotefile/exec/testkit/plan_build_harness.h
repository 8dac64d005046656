// Test kit: a plan-build harness. Compiles ADL with FMTPRS, links the spaces,
// builds the AIDS and opens the work space; per plan it opens the lists in the
// order of a plan build start (constant pool, operation segment, conversion
// pairs, plan variables with the exception area first, library functions, plan
// pieces), fills and attaches the plan pieces of a named plan, lets the test
// emit through the builders, ends the plan with EPN 0 and places it into the
// space buffer. Tests load and run the space with FMTCPXI/FMTCPXC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plan/cpb.h"

namespace ddckit {

class PlanBuildHarness {
 public:
  explicit PlanBuildHarness(const std::string& adlSource, uint32_t bufferSize = 1 << 16);
  ~PlanBuildHarness();
  PlanBuildHarness(const PlanBuildHarness&) = delete;
  PlanBuildHarness& operator=(const PlanBuildHarness&) = delete;

  // Empty when compiling, linking and the AIDS succeeded; else what failed.
  const std::string& error() const { return error_; }

  // Starts the named plan: 0, or the code of the step that failed (the text
  // in error()).
  uint16_t beginPlan(const std::string& name);
  // The current plan's parameter counts, statements and the AIDS.
  uint32_t inputs() const { return inputs_; }
  uint32_t outputs() const { return outputs_; }
  const uint8_t* statements() const { return statements_; }
  linsrch_list* aids() const { return aids_; }
  uint8_t* const* declareCopies() const { return dcl_; }
  // An AIDS entry by dotted name (null when the look-up fails).
  AidsEntry* entry(const std::string& name) const;
  // Builds the relation of the plan's assignment number `index` (from 0)
  // through the relation dispatch, with every relation (field, ASIS,
  // enumeration, array, CASE and SEQUENCE) bound as a build binds them: the source is resolved as the
  // statement processing does (a field, a constant or literal, the LENGTH of
  // either) and the statement's exception information is emitted first. The
  // dispatch's code, or 0xFFFF when the statement's names do not resolve.
  // `area` receives what a refused relation posts (FMT_ADLCA_SIZE bytes).
  uint16_t relate(uint32_t index, void* area = nullptr);
  // Ends the plan with EPN 0, places it and closes its lists: the placing
  // result (0 placed).
  uint8_t endPlan();
  // The space placed so far, trimmed to its length.
  std::vector<uint8_t> space() const;

 private:
  std::string error_;
  std::vector<uint8_t> declare_, plans_, buffer_;
  uint8_t **dcl_ = nullptr, **pln_ = nullptr, **user_ = nullptr;
  linsrch_list* aids_ = nullptr;
  void* lastPlan_ = nullptr;
  std::string planName_;
  uint32_t inputs_ = 0, outputs_ = 0;
  const uint8_t* statements_ = nullptr;
  bool inPlan_ = false;
  void closePlanLists();
};

}  // namespace ddckit
