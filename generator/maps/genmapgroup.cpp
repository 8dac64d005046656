// The map group driver: decides from the target, the three map-program options
// and the kinds of maps in the group which outputs the group gets, and writes
// them one part at a time, each reported by a plain condition.
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "module.h"
#include "taskset.h"

extern ModuleSlot modYRBMPPGM;

namespace {

// The group's flag bytes: some map is a print map, some map is not.
constexpr int kPrintMapFlag = 2, kTerminalMapFlag = 3;

// Condition numbers of the driver.
enum : int {
  kMappingProgramWritten = 7,
  kMapIoAreaWritten = 8,
  kWypSourceWritten = 9,
  kVariantNotGenerated = 10,
  kFormatModuleWritten = 22,
};

void report(int site, int number, const AString& first, const AString* second = nullptr) {
  Condition c(modYRBMPPGM, site, number, sevPlain);
  c.addInsert(first);
  if (second) c.addInsert(*second);
  c.trap();
}

// The program takes the name of the map group the run's application uses
// (its alias under national-language enabling); without an application the
// task's group, and the task's name when the application resolved no group.
AString mappingProgramName(const Task_GenMapGroup& task) {
  const Tvl_MapGroup* group = taskSet.appl ? taskSet.appl->mapGroup : task.mapGroup;
  if (!group) return task.memberName;
  if (taskSet.isNLSEnabled) return group->genName();
  return taskSet.appl ? group->tvlName() : task.memberName;
}

}  // namespace

void Task_GenMapGroup::genProgram() {
  Module& m = modYRBMPPGM;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genProgram()");
  programName = mappingProgramName(*this);
  const int t = taskSet.targSys();
  const bool printMaps = mapGroup->flags[kPrintMapFlag];
  const bool terminalMaps = mapGroup->flags[kTerminalMapFlag];
  // The template manager's steps for the group follow what is written here:
  // the format module of the terminal maps, the mapping program of the print
  // maps (whose variants the manager chooses by the same options).
  const bool batchTarget = t == sys_KROBATCH || t == sys_YULBATCH || t == sys_JWBATCH;
  mapGroup->wantsFormatModule = terminalMaps && !batchTarget;
  mapGroup->wantsMappingProgram = printMaps;

  if (t == sys_ZORVS || (t == sys_ZORBMP && taskSet.genMspWyp())) {
    if (terminalMaps || printMaps) {
      gen.openGen(memberName, part_MessageFormat);
      genWypSource();
      gen.closeGen();
      report(1, kWypSourceWritten, memberName);
    }
    if (terminalMaps) {
      gen.openGen(memberName, part_Copy);
      genMapIOArea();
      gen.closeGen();
      report(2, kMapIoAreaWritten, memberName);
    }
  }
  if (mapGroup->wantsFormatModule) {
    genFormatModule();
    report(3, kFormatModuleWritten, memberName + "FM", &memberName);
  }
  if (printMaps) {
    switch (t) {
      case sys_ZORVS:
        mspVariant = 1;
        genMappingProgram();
        break;
      case sys_ZORBMP:
      case sys_KROBATCH:
        if (t == sys_ZORBMP) {
          if (taskSet.genMspWyp()) {
            mspVariant = 1;
            genMappingProgram();
          } else {
            report(4, kVariantNotGenerated, "WYP");
          }
        }
        if (taskSet.genMspSeq() || taskSet.genMspPlud()) {
          mspVariant = 2;
          programName += "P1";
          genMappingProgram();
        }
        if (!taskSet.genMspSeq()) report(5, kVariantNotGenerated, "SEQ");
        if (!taskSet.genMspPlud()) report(6, kVariantNotGenerated, "PLUD");
        break;
      case sys_YULBATCH:
      case sys_JWBATCH:
        mspVariant = 2;
        programName += "P1";
        genMappingProgram();
        break;
      default:
        mspVariant = 3;
        genMappingProgram();
    }
  }
  if (Module::tracing(1)) m.traceLine("Exiting Task_GenMapGroup::genProgram()");
}
