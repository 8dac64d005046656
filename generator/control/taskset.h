// The task set: the run's root object. It holds the tasks built from the
// caller's task list, the caller's control data and the options taken from it.
#pragma once

#include <cstdint>

#include "YRBAYZ40.h"
#include "astring.h"
#include "gentypes.h"
#include "ylist.h"

class Tvl_Appl;

class Task {
 public:
  virtual ~Task() = default;
  virtual void execute() = 0;
};

class Task_Control : public Task {
 public:
  explicit Task_Control(YrbControlData* control) : control_(control) {}
  void execute() override;

 private:
  YrbControlData* control_;
};

class Task_Define : public Task {
 public:
  explicit Task_Define(YrbMemberNode* first) : member_(first) {}
  void execute() override;

 private:
  YrbMemberNode* member_;
};

class Task_Gen : public Task {
 public:
  explicit Task_Gen(const char* name) : memberName(name) {}
  AString memberName;
};

class Task_GenAppl : public Task_Gen {
 public:
  using Task_Gen::Task_Gen;
  void execute() override;
  Tvl_Appl* appl = nullptr;
  int32_t further = 0;
};

class Task_GenMapGroup : public Task_Gen {
 public:
  using Task_Gen::Task_Gen;
  void execute() override;
  void* mapGroup = nullptr;
  AString further;
};

class Task_GenTable : public Task_Gen {
 public:
  using Task_Gen::Task_Gen;
  void execute() override;
  AString msgText, msgText2, further;
  void* table = nullptr;
};

class TaskSet {
 public:
  ~TaskSet() { reset(); }

  // Back to the state of a fresh run: no tasks, no control data, empty options.
  void reset();

  void acceptTasks(YrbTaskNode* first);
  void acceptTask(YrbTaskNode* node);
  void execute();
  ABoolean hasTaskType(uint8_t type) const;
  void setControl(YrbControlData* control);

  // Option queries read from the control data at the time of the call.
  Enum_System targSys() const {
    return control ? static_cast<Enum_System>(control->targSys & 0xFF) : Enum_System{};
  }
  ABoolean useLineTrace() const { return control && control->useLineTrace != 0; }

  Tvl_Appl* appl = nullptr;
  sequence taskTypes;  // seqnode<uint8_t>
  ABoolean isNLSEnabled = 0;
  ABoolean anyDbcs = 0;
  AString applTransID, strComp, strRepl, commentFileName, msgFileName;
  uint8_t commentLvl = 0;
  AString convTableName, currencySign, currencySignSetCache;
  AString genDate, genTime, genOut, runDate, runTime;
  AString text164, text208, text280;
  AString zorErrDest, zorLogID, jobCardFileName, jobName, mbrName, returnTransID, sqlDbName,
      userBindFileName, userID, userLinkEditFileName, tranName;
  AString reservedWordsFileName;
  YrbControlData* control = nullptr;
  sequence tasks;  // seqnode<Task*>, owned
  uint32_t _traceLevel = 0;
  uint32_t qywTrace = 0;
};

extern TaskSet taskSet;
