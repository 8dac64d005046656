// The start of one input of a map fuzz target: fresh run statics, conditions
// written to standard error when the environment variable `dumpVariable` is
// set (else nowhere), the control data cleared for `target` with a small
// reserved-word file, and the comment texts loaded.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "YRBAYZ40.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "members.h"
#include "parts.h"
#include "taskset.h"

inline YrbControlData& startMapRun(const char* dumpVariable, const char* wordsFile, int target) {
  static const int sink = std::getenv(dumpVariable) ? 2 : ::open("/dev/null", O_WRONLY);
  static YrbControlData control;
  static const std::string words = [wordsFile] {
    std::string path = wordsFile;
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      std::fputs("COPY\nMOVE\n", f);
      std::fclose(f);
    }
    return path;
  }();
  rebuildRunStatics();
  Condition::setup(sink);
  std::memset(&control, 0, sizeof control);
  control.targSys = target;
  control.reservedWordFile = words.c_str();
  taskSet.control = &control;
  taskSet.reservedWordsFileName = words.c_str();
  taskSet.commentLvl = 0;
  taskSet.commentFileName = "YRBCME40";
  gen.initialize();
  return control;
}

// The part of `spec` as map MAP1 of group GRP in `members`, through the
// Define task: the map it built, or null when a part builder or the model
// refused it.
inline Tvl_Map* defineOneMap(testkit::MemberSet& members, const MapSpec& spec) {
  if (!members.addMapGroup("GRP", buildMapGroup({})) || !members.addMap("GRP", "MAP1", buildMap(spec))) return nullptr;
  try {
    Task_Define(members.first()).execute();
  } catch (const CndSevereError&) {
    return nullptr;  // the model refused the map
  }
  auto* node = seqFirst<Tvl_Map*>(modelState().maps);
  return node ? node->element : nullptr;
}
