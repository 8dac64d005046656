// Internals of the generator's entry that tests and later units reach.
#pragma once

#include <cstdint>

#include "astring.h"

struct YrbTaskNode;

// The caller's progress handle for the run.
struct ProgressPipe {
  static int handle;
};

// Called once a run has taken its tasks, before it executes them: tests set it
// to make a run fail there as a fault deep inside it would. Null otherwise.
extern void (*runFaultInjection)();

// Rebuilds every static of the three libraries (start of a run) and tears them
// down again (end of a run).
void rebuildRunStatics();
void destroyRunStatics();

// The trace file name of a task list: the last Control task's output folder and
// member name, with ".trc".
AString traceFileName(YrbTaskNode* first);

// The tones the entry sounded (there is no speaker: each is recorded).
struct BeepRecord {
  int count = 0;
  int firstFrequency = 0;
  int lastFrequency = 0;
};
BeepRecord& beepRecord();
