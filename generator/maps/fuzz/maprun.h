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
#include "codegen.h"
#include "condition.h"
#include "entry.h"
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
