// The three shapes of the mapping services program's procedure division:
// batch print, the online targets that also serve terminal maps through the
// format module, and the message-format variant of the hierarchical-database
// targets. Each is a fixed run of section writers.
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "taskset.h"

extern ModuleSlot modYRBMPBAT, modYRBMPCIX, modYRBMPZOR;

namespace {

// Trace lines around one shape.
class Traced {
 public:
  Traced(Module& m, const char* name) : m_(m), name_(name) {
    if (Module::tracing(1)) m_.traceLine(AString("Entering Task_GenMapGroup::") + name_ + "()");
  }
  ~Traced() {
    if (Module::tracing(1)) m_.traceLine(AString("Leaving Task_GenMapGroup::") + name_ + "()");
  }

 private:
  Module& m_;
  const char* name_;
};

// What the batch and format-module shapes share, up to the close sections.
void printSections(Task_GenMapGroup& task) {
  task.genMspInitializeSection();
  task.genMspQYWSTART();
  task.genMspMapLogic();
  task.genMspPrintLogic();
  task.genMspRowPositioning();
  task.genMspTerminate();
  task.genMspCloseAllPrintMaps();
}

}  // namespace

void Task_GenMapGroup::genMspBatchLogic() {
  Traced t(modYRBMPBAT, "genMspBatchLogic");
  printSections(*this);
  if (mspVariant == 1 || taskSet.genMspPlud()) genMspPrintDestination();
}

void Task_GenMapGroup::genMspFMLogic() {
  Traced t(modYRBMPCIX, "genMspFMLogic");
  if (taskSet.isAnyTOVA()) {
    // The monitor's runtime block is copied into the linkage section, which is
    // still open, without its EXTERNAL clause. A replacing text of the user's
    // brings its own REPLACING, so this pair is its last operand.
    maps::MspLines w(modYRBMPCIX, 10);
    w.line(11, "COPY UQKRHRTS" + taskSet.strRepl.str());
    if (taskSet.strRepl.empty()) w.line(13, "REPLACING");
    w.line(13, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.");
  }
  printSections(*this);
  // The PLUD print sections find their destination's line count in the
  // line-count table, which the terminate section frees.
  if (taskSet.genMspPlud()) genMspPrintDestination();
}

void Task_GenMapGroup::genMspWypLogic() {
  Traced t(modYRBMPZOR, "genMspWypLogic");
  maps::MspLines w(modYRBMPZOR, 10);
  genPrintMapIOArea();
  w.blank();
  w.separator();
  gen.Comment(modYRBMPZOR, w.next(), "QYWPCB-TP-ALT").endLine();
  w.separator();
  w.line(7, "01  QYWPCB-TP-ALT.");
  w.line(11, "05  QYWPCB-DST-1" + maps::gap(13) + "PIC X(8).");
  w.line(11, "05  FILLER" + maps::gap(19) + "PIC X(2).");
  w.line(11, "05  QYWPCB-STC-1" + maps::gap(13) + "PIC X(2).");
  genMspInitializeSection();
  genMspQYWSTART();
  genMspMapLogic();
  genMspTerminate();
  genMspRowPositioning();
  genMspWypPrintLogic();
  genMspCloseAllPrintMaps();
  genMspPrintDestination();
}
