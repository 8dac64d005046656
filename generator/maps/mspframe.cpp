// The mapping services program: one variant of it as one part, in the fixed
// order of its divisions. The frame writes the glue between the sections and
// calls the data and procedure writers in turn; the identification part and
// the prolog comment block are written here too, since nothing else calls them.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "links.h"
#include "modelstate.h"
#include "module.h"
#include "mspwriter.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBMPPGM, modYRBMPIDN, modYRBMPPRO;

namespace {

using maps::MspLines;

constexpr int kProgramWritten = 7;
constexpr size_t kLongRecord = 650, kShortRecord = 133;

const Tvl_File* printFile() { return Tvl_File::find("QYWPRINT"); }

// The print file's SELECT and FD are written for the print-file and online
// variants when sequential print is asked for, and always on the PC target,
// which prints through that file alone.
bool hasPrintFile(const Task_GenMapGroup& task) {
  return task.mspVariant != 1 && (taskSet.genMspSeq() || taskSet.targSys() == sys_QL5TOVA);
}

// The unit of the print file on the batch target: the defined file's, else
// the system's printer unit (also for a file that names none, which would
// leave the assignment without its unit).
AString yulUnit(const Tvl_File* f) { return f && !f->logicalUnit().empty() ? f->logicalUnit() : AString("005"); }

// The printer file of the midrange target: the defined file's external name
// unless it is the default one (or none, which would leave the assignment
// without a file).
AString midrangePrinterFile(const Tvl_File* f) {
  if (!f || f->systemName.empty() || f->systemName.subString(1, 8, ' ') == "QYWPRINT") return "QWPXPRNT";
  return f->systemName;
}

void fileControl(MspLines& w) {
  const int t = taskSet.targSys();
  const Tvl_File* f = printFile();
  w.line(11, "SELECT QYWFILE-QYWPRINT");
  switch (t) {
    case sys_QL5TOVA:
      if (taskSet.cobolType() == 2) {
        w.line(11, "ASSIGN TO DYNAMIC QYWFILE-QYWPRINT-QYWDEST");
        w.line(11, "LOCK MODE IS EXCLUSIVE");
      } else {
        w.line(11, "ASSIGN USING QYWFILE-QYWPRINT-QYWDEST");
      }
      w.line(11, "ORGANIZATION IS LINE SEQUENTIAL");
      break;
    case sys_YULBATCH:
      w.line(11, "ASSIGN TO SYS" + yulUnit(f).str() + "-S-QYWPRINT");
      w.line(11, "ORGANIZATION IS SEQUENTIAL");
      break;
    case sys_KS700:
      w.line(11, "ASSIGN TO PRINTER-" + midrangePrinterFile(f).str());
      w.line(11, "ORGANIZATION IS SEQUENTIAL");
      break;
    default:
      w.line(11, "ASSIGN TO S-QYWPRINT");
      w.line(11, "ORGANIZATION IS SEQUENTIAL");
  }
  w.line(11, "FILE STATUS IS " + maps::xcbPrefix().str() + "-QYWPRINT-RC.");
}

// The block clause of the batch target from the defined print file; the
// other targets, and that one without the file or its block size, let the
// system choose.
std::string blockClause() {
  const Tvl_File* f = printFile();
  if (taskSet.targSys() != sys_YULBATCH || !f || f->minBlockSize().empty()) return "BLOCK CONTAINS 0 RECORDS";
  const std::string unit = f->blockUnit().subString(1, 3, ' ') == "REC" ? "RECORDS" : "CHARACTERS";
  const std::string min = f->minBlockSize().str(), max = f->maxBlockSize().str();
  if (!max.empty() && maps::decimalValue(min) != maps::decimalValue(max))
    return "BLOCK CONTAINS " + min + " TO " + max + " " + unit;
  return "BLOCK CONTAINS " + min + " " + unit;
}

void fileDescription(const Task_GenMapGroup& task, MspLines& w) {
  const int t = taskSet.targSys();
  const bool longLines = task.mapGroup->flags[maps::kLongPrintLineFlag];
  const std::string line = std::to_string((longLines ? kLongRecord : kShortRecord) - 1);
  if (t == sys_KS700) {
    // The midrange runtime's records rely on the short record length, also
    // when the buffer line is the long one.
    w.line(7, "FD  QYWFILE-QYWPRINT");
    w.line(11, "RECORD CONTAINS 133 CHARACTERS");
    w.line(11, "DATA RECORD IS QYWBUF-QYWPRINT.");
  } else {
    const Tvl_File* f = printFile();
    w.line(7, "FD  QYWFILE-QYWPRINT EXTERNAL");
    w.line(11, blockClause());
    w.line(11, "RECORD IS VARYING IN SIZE");
    w.line(13, "FROM 1 TO " + std::to_string(longLines ? kLongRecord : kShortRecord));
    w.line(15, "DEPENDING ON QYWFILEX-QYWPRINT-LL");
    w.line(11, "RECORDING MODE V");
    const bool omitted = t == sys_YULBATCH && f && f->labelValue() == 0 && f->fileKind == 10;
    w.line(11, omitted ? "LABEL RECORDS ARE OMITTED" : "LABEL RECORDS ARE STANDARD");
    w.line(11, "DATA RECORD IS QYWBUF-QYWPRINT.");
  }
  w.line(7, "01  QYWBUF-QYWPRINT.");
  w.line(9, "05  QYWBUF-QYWPRINT-ASA-CODE  PIC X(1).");
  if (t != sys_KS700) {
    w.line(9, "05  QYWBUF-QYWPRINT-LINE" + maps::gap(6) + "PIC X(" + line + ").");
  } else {
    // The midrange line is as long as its length field says: a group of
    // its occurring characters, which an elementary item could not hold.
    w.line(9, "05  QYWBUF-QYWPRINT-LINE.");
    w.line(12, "10  QYWBUF-QYWPRINT-LINE-D OCCURS 0 TO " + line + " TIMES");
    w.line(39, "DEPENDING ON QYWFILE-QYWPRINT-LL");
    w.line(39, "PIC X(1).");
  }
}

// The runtime copy members of the linkage section, midrange name first.
struct RuntimeCopy {
  unsigned long comment;  // 0: none before it
  const char *midrange, *other;
};
const RuntimeCopy kRuntimeCopies[] = {
    {0, "WPXRHRTS", nullptr}, {0, "WPXRHMEM", nullptr}, {298, "WPXRHAPP", "UQKRHAPP"},
    {299, "WPXRLQYW", "UQKRLQYW"}, {300, "WPXAHMSR", "UQKALMSR"}, {301, "WPXALHEB", "UQKALHEB"},
};

void procedureLogic(Task_GenMapGroup& task) {
  switch (taskSet.targSys()) {
    case sys_ZORVS: task.genMspWypLogic(); return;
    case sys_ZORBMP: task.mspVariant == 1 ? task.genMspWypLogic() : task.genMspBatchLogic(); return;
    case sys_KROBATCH:
    case sys_YULBATCH:
    case sys_JWBATCH: task.genMspBatchLogic(); return;
    case sys_BAW:
    case sys_KS700:
    case sys_JWJIX:
      task.mapGroup->flags[maps::kTerminalMapFlag] ? task.genMspFMLogic() : task.genMspBatchLogic();
      return;
    default: task.genMspFMLogic();
  }
}

}  // namespace

void Task_GenMapGroup::genMappingProgram() {
  Module& m = modYRBMPPGM;
  if (Module::tracing(1)) m.traceLine("Task_GenMapGroup::genMappingProgram()");
  const int t = taskSet.targSys();
  const bool midrange = t == sys_KS700;
  MspLines w(m, 100);
  gen.openGen(programName, part_Cobol12);
  genMspIdentification();
  genMspProlog();
  w.line(7, "INPUT-OUTPUT SECTION.");
  w.line(7, "FILE-CONTROL.");
  if (hasPrintFile(*this)) fileControl(w);
  w.line(7, "DATA DIVISION.");
  w.line(7, "FILE SECTION.");
  if (hasPrintFile(*this)) fileDescription(*this, w);
  w.line(7, "WORKING-STORAGE SECTION.");
  genMspMapGroupControlBlock();
  midrange ? genMspFileControlBlocks700() : genMspFileControlBlocks();
  if (mspVariant == 1) genMspWypBypassData();
  genMspClearAdjuncts();
  genMspMapCharacteristics();
  genMspDefaultData();
  if (t != sys_ZORVS) genMspPrintLayouts();
  w.comment(297);
  w.copy(midrange ? "WPXAHMPC" : "UQKAHMPC");
  w.line(7, "LINKAGE SECTION.");
  for (const RuntimeCopy& c : kRuntimeCopies) {
    const char* member = midrange ? c.midrange : c.other;
    if (!member) continue;
    if (c.comment) w.comment(c.comment);
    w.copy(member);
  }
  w.line(7, "01  QYWTBL-REQUEST REDEFINES QYWHEB-MAP.");
  w.line(9, "05  QYWTBL-REQUEST-NAME" + maps::gap(7) + "PIC X(8).");
  w.line(9, "05  FILLER" + maps::gap(20) + "PIC X(88).");
  if (mapGroup->flags[maps::kDateEditFlag]) w.copy(midrange ? "WPXRHIOE" : "UQKRHIOE");
  genMspLineCountTables();
  if (!midrange && mspVariant != 1) genMspLinkage();
  genMspInternalMapDefinitions();
  procedureLogic(*this);
  w.separator();
  gen.Comment(m, w.next(), 117) << programName, gen.endLine();
  w.separator();
  gen.closeGen();
  Condition c(m, kProgramWritten, kProgramWritten, sevPlain);
  c.addInsert(programName);
  c.trap();
}

void Task_GenMapGroup::genMspIdentification() {
  Module& m = modYRBMPIDN;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspIdentification()");
  const bool midrange = taskSet.targSys() == sys_KS700;
  const bool opm = midrange && taskSet.hasCobol700OPM();
  MspLines w(m, 10);
  w.comment(mspVariant == 2 ? 231 : 230);
  w.separator();
  if (midrange) {
    w.line(7, opm ? "PROCESS COPY WPXOPMOP." : "PROCESS COPY WPXCBLOP.");
    w.line(15, opm ? "NOTRUNC NOTRUNCMOVE" : "NOSTDTRUNC");
    bool dupKeyCheck = false;
    for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
      if (n->element->duplicateKeyValue() != 0) dupKeyCheck = true;
    if (dupKeyCheck) w.line(15, "DUPKEYCHK");
    const bool chgPosSign = taskSet.control && taskSet.control->changePosSign != 0;
    w.line(15, chgPosSign ? "CHGPOSSGN" : "NOCHGPOSSGN");
  }
  w.line(7, "IDENTIFICATION DIVISION.");
  w.line(7, "PROGRAM-ID." + maps::gap(13) + programName.str() + ".");
  w.line(7, "AUTHOR." + maps::gap(17) + SymParm::getValue("QYUAUTH,NONE").str());
  w.line(11, "INSTALLATION." + maps::gap(7) + SymParm::getValue("QYUINST,NONE").str());
  w.line(11, "DATE WRITTEN." + maps::gap(7) + taskSet.genDate.str() + ".");
  w.line(11, "DATE COMPILED.");
  w.line(7, "ENVIRONMENT DIVISION.");
  w.line(7, "CONFIGURATION SECTION.");
  w.line(7, "SPECIAL-NAMES.");
  bool entries = false;
  // An empty sign is the default one: no clause, as for "$".
  const char sign = taskSet.currencySign.empty() ? '$' : taskSet.currencySign.charAt(1);
  if (sign != '$') {
    std::string clause = "CURRENCY SIGN IS " + taskSet.currencySignString().str();
    if (taskSet.currencySignSet() != 1) clause += " WITH PICTURE SYMBOL \"$\"";
    w.line(11, clause);
    entries = true;
  }
  if (taskSet.decimalPoint() != '.') {
    w.line(13, "DECIMAL-POINT IS COMMA");
    entries = true;
  }
  if (midrange && !opm) {
    for (const char* program : {"WPXRSVCS", "WPXRSERR", "WPXRSSGN"})
      w.line(11, std::string("LINKAGE TYPE IS PROCEDURE FOR \"") + program + "\"");
    entries = true;
  }
  if (entries) w.line(11, ".");
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspIdentification()");
}

void Task_GenMapGroup::genMspProlog() {
  Module& m = modYRBMPPRO;
  MspLines w(m, 10);
  w.separator();
  w.comment(261, mapGroup->tvlName());
  w.comment(262, mapGroup->myMod.date);
  w.comment(263, mapGroup->myMod.time);
  w.comment(123, enumToString(taskSet.targSys()));
  w.comment(124, taskSet.genDate);
  w.comment(125, taskSet.genTime);
  w.comment(126);
  taskSet.genOptions(2, 7);
  w.comment(310);
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode())
    if (n->element->isPrintMap) w.comment(311, n->element->tvlName());
  if (taskSet.isAnyZOR()) {
    w.separator();
    w.comment(312);
  }
  w.separator();
}
