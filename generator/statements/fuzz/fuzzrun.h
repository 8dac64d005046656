// The start every statement fuzz target shares: the run's statics rebuilt, a
// zeroed control record for `target` in use, messages silenced, the code
// writer ready and an application the statements belong to (the run's statics
// own it).
#pragma once
#include <cstdint>
#include <cstring>

#include "YRBAYZ40.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "statement.h"
#include "taskset.h"

inline void startStatementFuzzRun(YrbControlData& control, uint8_t target) {
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = target;
  taskSet.control = &control;
  Condition::setup(0);
  gen.initialize();
  taskSet.appl = new Tvl_Appl(AString("APP1"));
  Tvl_Statement::pCAP = taskSet.appl;
}
