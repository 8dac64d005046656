// DXFR: the analysis of its names and the marks it leaves on the application,
// and the COBOL that fills the runtime's transfer fields before the program
// ends through QYWTERMINATE.
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "funcfixup.h"
#include "links.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "transfer.h"

namespace {

const DxfrNode* dxfrOf(const Node* n) { return reinterpret_cast<const DxfrNode*>(n); }
const Node* at(const NodeLink& link) { return static_cast<const Node*>(link.get()); }

constexpr uint8_t kStaticLinkage = 5, kWorkStorRecord = 3;

// On target 11 a DXFR hands over the record with the length field before it,
// which only the group of a working-storage record of the program holds
// (QYWWS-record-DATA-LL): a file, SQL, user-interface or parameter record has
// no such field, and no other form passes that record as the runtime takes it.
void checkMidrangeRecord(const Tvl_Record* record) {
  if (record == nullptr || taskSet.targSys() != transfer::kMidrange) return;
  if (record->recordType == kWorkStorRecord && record->isInProgram && !record->parameterMark) return;
  logicFault(modYRBPSDXR, 2, msgStatementFault,
             {"on target 11 KS700 a DXFR passes a working-storage record of the program, and " + record->tvlName() +
              " is not one: move it into one and pass that"});
}

Module& unit() { return modYRBPGDXF.get(); }
void line(unsigned long site, size_t indent, const AString& text) { cobol::line(unit(), site, indent, text); }

bool linked(const AString& appl, uint8_t linkage) {
  return DxfrLink::find(appl, static_cast<Enum_Linkage>(linkage)) != nullptr;
}

}  // namespace

Tvl_DxfrStatement::Tvl_DxfrStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(static_cast<int32_t>(dxfrOf(node)->lineDxfr), static_cast<int32_t>(dxfrOf(node)->lineSemicolon),
                    noSourceComment) {
  const DxfrNode* n = dxfrOf(node);
  programName = transfer::nameOf(at(n->target));
  recordName = transfer::nameOf(at(n->record));
  nonTvl = n->lineNontvl != 0;
}

void Tvl_DxfrStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol*) {
  pCAP = &appl;
  if (!nonTvl) taskSet.changeNLSEnabled(programName);
  if (recordName.empty()) return;
  transfer::substituteRecordName(recordName, fixup);
  record = Tvl_Record::find(recordName);
  if (record == nullptr) logicFault(modYRBPSDXR, 1, msgNotDefined, {"record", recordName});
}

void Tvl_DxfrStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol*) {
  pCAP = &appl;
  appl.hasDXFRWithNoParms = 1;
  transfer::noteTarget(appl, programName);
  if (record && transfer::isMonitorTarget(taskSet.targSys()))
    appl.maxCommArea = std::max(appl.maxCommArea, record->recordMaxSize);
  if (CallLink::find(programName)->linkage() == kStaticLinkage) appl.hasStaticCall = 1;
}

void Tvl_DxfrStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  checkMidrangeRecord(record);
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  line(1, 11, AString("MOVE " + transfer::targetValue(programName) + " TO QYWRTS-DXFR-APPLID"));
  transfer::recordPointer(unit(), record);
  transfer::identification(unit(), block, containing, firstLineNumber);
  line(4, 11, "SET QYWRTS-DXFR TO TRUE");
  const bool toOthers = taskSet.dxfrDefaultNonTvl();
  if (nonTvl || toOthers)
    line(5, 11, "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE");
  else
    line(6, 11, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE");
  if (!nonTvl && taskSet.targSys() != transfer::kZorVs) {
    // The link tables say whether the target may be a program of the
    // operating system rather than of this system.
    const AString& self = appl.tvlName();
    const bool check = toOthers ? linked(self, 2) || linked(self, 5) : linked(self, 6);
    if (check) line(7, 11, "PERFORM QYWCHECK-FOR-OS-XCTL");
  }
  if (appl.appType == transfer::kWebTarget) line(8, 11, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER");
  line(9, 11, "GO TO QYWTERMINATE");
}
