// XFER: the analysis of its names and the marks it leaves on the application,
// and the COBOL that fills the runtime's transfer fields before the program
// ends through QYWTERMINATE.
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "funcfixup.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "transfer.h"

namespace transfer {

// A null token gives an empty name, and the analysis methods read an empty record or map name as
// "none was written".
AString nameOf(const Node* token) { return token ? tokenText(token) : AString(); }

// QYWAPP is tested first, so it sets its mark even for a called application and does not enter the
// list. Other names are compared with each list element before the append, which keeps the list
// free of duplicates and in order of first use.
void noteTarget(Tvl_Appl& appl, const AString& name) {
  if (name == "QYWAPP") {
    appl.usesQYWAPP = 1;
    return;
  }
  if (appl.isAnyCalled()) return;
  for (auto* n = seqFirst<AString>(appl.calledApplNames); n; n = n->nextNode())
    if (n->element == name) return;
  seqAppend<AString>(appl.calledApplNames, name);
}

// A name the function instance does not know stays as it is, so plain record names pass through
// unchanged.
void substituteRecordName(AString& name, const FuncFixUpProcessor& fixup) {
  if (const AString* actual = fixup.getString(name)) name = *actual;
}

// An unquoted PROG1 becomes a quoted literal; ' ' and '' have nothing but blanks between their
// quotes and become SPACES; 'AB' loses its own quotes and is quoted again by cobol::quoted.
std::string targetValue(const AString& name) {
  const std::string& s = name.str();
  if (s == "QYWAPP") return s;
  // The length test runs first because front() and back() need a character, and because a lone
  // quote would otherwise count as its own closing quote.
  const bool literal = s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front();
  if (!literal) return cobol::quoted(s);
  const std::string inner = s.substr(1, s.size() - 2);
  return inner.find_first_not_of(' ') == std::string::npos ? "SPACES" : cobol::quoted(inner);
}

// The statement block's name wins over the containing symbol's; with neither, an empty name is
// quoted.
void identification(Module& m, const Tvl_StmtBlock* block, const Tvl_Symbol* containing, int32_t line) {
  const AString process = block ? block->blockTvlName() : containing ? containing->tvlName() : AString();
  cobol::line(m, 20, 11, AString("MOVE " + cobol::quoted(process.str()) + " TO QYWRTS-PRC-NAME"));
  cobol::line(m, 21, 11, AString("MOVE " + std::to_string(line) + " TO QYWRTS-PRC-NUM"));
}

void recordPointer(Module& m, const Tvl_Record* record) {
  if (record == nullptr) {
    cobol::line(m, 1, 11, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL");
    cobol::line(m, 2, 11, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN");
    return;
  }
  const std::string name = record->genName().str();
  // The midrange target without the OPM option takes the address with SET ... ADDRESS OF. All
  // other cases call the program named by uqkADR, which gets the item and the pointer as its
  // arguments. On midrange the address is that of the QYWWS-...-DATA-LL item, elsewhere that of
  // the record itself.
  const bool midrange = taskSet.targSys() == kMidrange;
  if (midrange && !taskSet.hasCobol700OPM()) {
    cobol::line(m, 3, 11, "SET QYWRTS-DXFR-XFER-REC-PTR TO");
    cobol::line(m, 4, 13, AString("ADDRESS OF QYWWS-" + name + "-DATA-LL"));
  } else {
    cobol::line(m, 5, 11, AString("CALL " + cobol::quoted(taskSet.uqkADR.str()) + " USING"));
    cobol::line(m, 6, 27, AString(midrange ? "QYWWS-" + name + "-DATA-LL" : name));
    cobol::line(m, 7, 27, "QYWRTS-DXFR-XFER-REC-PTR");
  }
  // The length is taken from the record's own name in both address forms, not from the -DATA-LL
  // item.
  cobol::line(m, 8, 11, AString("MOVE LENGTH OF " + name));
  cobol::line(m, 9, 13, "TO QYWRTS-DXFR-XFER-REC-LEN");
}

}  // namespace transfer

namespace {

// An unchecked cast: the node handed to the statement has to be an XferNode.
const XferNode* xferOf(const Node* n) { return reinterpret_cast<const XferNode*>(n); }
const Node* at(const NodeLink& link) { return static_cast<const Node*>(link.get()); }

Module& unit() { return modYRBPGXFR.get(); }
void line(unsigned long site, size_t indent, const AString& text) { cobol::line(unit(), site, indent, text); }


}  // namespace

// Only names and line numbers are taken from the node here. The record and map pointers are
// resolved in analyzePhase1, and phase 2 and generation work from those pointers.
Tvl_XferStatement::Tvl_XferStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(static_cast<int32_t>(xferOf(node)->lineXfer), static_cast<int32_t>(xferOf(node)->lineSemicolon),
                    noSourceComment) {
  const XferNode* n = xferOf(node);
  targetName = transfer::nameOf(at(n->first));
  recordName = transfer::nameOf(at(n->second));
  mapName = transfer::nameOf(at(n->third));
  nonTvl = n->lineNontvl != 0;
}

void Tvl_XferStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol*) {
  pCAP = &appl;
  const int system = taskSet.targSys();
  if (!nonTvl && !transfer::isMonitorTarget(system) && system != transfer::kZorVs)
    taskSet.changeNLSEnabled(targetName);
  // The parameter name is replaced before the lookup; otherwise find would search for the formal
  // name instead of the record passed for it.
  if (!recordName.empty()) {
    transfer::substituteRecordName(recordName, fixup);
    record = Tvl_Record::find(recordName);
    if (record == nullptr) logicFault(modYRBPSXFR, 1, msgNotDefined, {"record", recordName});
  }
  if (appl.appType == transfer::kWebTarget) {
    // The web gateway shows the first UI record: an XFER has to name one.
    if (mapName.empty())
      logicFault(modYRBPSXFR, 3, msgStatementFault, {"an XFER of a web transaction names the UI record it shows"});
    Tvl_Record* ui = Tvl_Record::find(mapName);
    // The marks below dereference ui at once, so this relies on logicFault not returning.
    if (ui == nullptr) logicFault(modYRBPSXFR, 2, msgNotDefined, {"UI record", mapName});
    ui->usedInXferWithUIRecord = 1;
    ui->needsWsGroup = 1;
    // For a web transaction map holds the UI record, otherwise a map of the map group. Later steps
    // need only its genName and whether it is null.
    map = ui;
    return;
  }
  // Outside web transactions a map is optional, and a null map selects the plain transfer in
  // generateTransfer.
  if (mapName.empty()) return;
  // Without a map group no lookup is made, and the fault below then names the map alone.
  if (appl.mapGroup) map = appl.mapGroup->findMap(mapName);
  if (map == nullptr)
    logicFault(modYRBPSXFR, 2, msgNotDefined,
               {"map", appl.mapGroup ? mapName + " of map group " + appl.mapGroup->tvlName() : mapName});
}

// Runs after analyzePhase1, because the choice of flag depends on which of record and map were
// resolved there.
void Tvl_XferStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol*) {
  pCAP = &appl;
  transfer::noteTarget(appl, targetName);
  const bool web = appl.appType == transfer::kWebTarget;
  // One flag is set per XFER, by what it passes: nothing, both, the map alone or the record alone.
  // Web transactions have their own flags for the two cases with a map.
  if (!record && !map)
    appl.hasXFERWithNoParms = 1;
  else if (record && map)
    (web ? appl.hasXFERWithUIRAndRecord : appl.hasXFERWithMapAndRecord) = 1;
  else if (map)
    (web ? appl.hasXFERWithUIROnly : appl.hasXFERWithMapOnly) = 1;
  else
    appl.hasXFERWithRecordOnly = 1;
  if (!transfer::isMonitorTarget(taskSet.targSys())) return;
  // The flags hold every XFER analysed so far, not only this one.
  const bool genRet = taskSet.control && taskSet.control->returnOption != 0;
  // The area only grows. Say an earlier XFER with a map and a 100-byte record made it 110: a later
  // XFER with only a 200-byte record still finds hasXFERWithMapAndRecord set and raises it to 210.
  // Without that flag, and with returnOption zero, it would ask for 200.
  if (record) {
    if (appl.hasXFERWithMapAndRecord || (appl.hasXFERWithRecordOnly && genRet))
      appl.maxCommArea = std::max(appl.maxCommArea, record->recordMaxSize + 10);
    else if (nonTvl || appl.hasXFERWithRecordOnly)
      appl.maxCommArea = std::max(appl.maxCommArea, record->recordMaxSize);
  } else if (map) {
    appl.maxCommArea = std::max<uint32_t>(appl.maxCommArea, 10);
  }
}

void Tvl_XferStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  transfer::identification(unit(), block, containing, firstLineNumber);
  if (appl.appType == transfer::kWebTarget)
    generateWebTransfer();
  else
    generateTransfer();
  // Both branches only set fields and make calls; this jump ends the statement's code, so whatever
  // the transfer needs must be written before it.
  line(3, 11, "GO TO QYWTERMINATE");
}

void Tvl_XferStatement::generateWebTransfer() {
  // Analysis refuses a web XFER without its UI record.
  if (map == nullptr) statementError(modYRBPGXFR, 1, "XFER in a web transaction needs a first UI record");
  const std::string ui = map->genName().str();
  line(10, 11, AString("PERFORM QYW-MARSHALL-OUT-" + ui));
  // Worked out once because the same operand can go into two fields.
  const std::string target = transfer::targetValue(targetName);
  line(11, 11, AString("MOVE " + target + " TO QYWWNQ-GWS-OUT-PROG-NAME"));
  if (!transfer::isMonitorTarget(taskSet.targSys()))
    line(12, 11, AString("MOVE " + target + " TO QYWRTS-SSM-APPL-NAME"));
  const std::string ws = record ? record->genName().str() : std::string();
  // This test is made when the COBOL runs: a target of ' ' moved SPACES into the name, so the
  // whole save request is skipped.
  line(13, 11, "IF QYWWNQ-GWS-OUT-PROG-NAME NOT = SPACES");
  line(14, 13, "MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM");
  line(15, 13, AString("MOVE LENGTH OF " + ui + " TO QYWCTL-UIR-LENGTH"));
  // The record's length, its two call arguments and the WSR-SAVED flag depend on the same
  // condition and have to change together.
  if (record) line(16, 13, AString("MOVE LENGTH OF " + ws + " TO QYWCTL-WSR-LENGTH"));
  // The save request always goes to the web runtime's own services program.
  line(17, 13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK");
  line(18, 35, "QYWRTS-SSM-REQUEST-BLOCK");
  line(19, 35, "QYWCTL-UIR-LENGTH");
  line(20, 35, AString(ui));
  if (record) {
    line(21, 35, "QYWCTL-WSR-LENGTH");
    line(22, 35, AString(ws));
  }
  // Written between the call and the SETs, so the saved flags are set only after the test on the
  // request.
  cobol::terminateTest(unit(), 23, 13, 15);
  line(26, 13, "SET QYWRTS-XFER-WITH-MAP TO TRUE");
  line(27, 13, "SET QYWRTS-XFER-MAP-SAVED TO TRUE");
  if (record) line(28, 13, "SET QYWRTS-WSR-SAVED TO TRUE");
  line(29, 11, "END-IF");
  // Repeated after END-IF so that the flag is also set when a blank target skipped the block.
  line(30, 11, "SET QYWRTS-XFER-WITH-MAP TO TRUE");
}

void Tvl_XferStatement::generateTransfer() {
  const int system = taskSet.targSys();
  const bool midrange = system == transfer::kMidrange;
  line(40, 11, AString("MOVE " + transfer::targetValue(targetName) + " TO QYWRTS-TGT-TRANSACTION"));
  transfer::recordPointer(unit(), record);
  // Without a map the pointer and both group fields are cleared explicitly, so no values from
  // before stay in them.
  if (map == nullptr) {
    line(41, 11, "SET QYWRTS-XFER TO TRUE");
    line(42, 11, "SET QYWRTS-XFER-MAP-PTR TO NULL");
    line(43, 11, "MOVE SPACES TO QYWRTS-MAP-GROUP");
    line(44, 11, "MOVE SPACES TO QYWRTS-HELP-MAP-GROUP");
    return;
  }
  const std::string m = map->genName().str();
  line(50, 11, "SET QYWRTS-XFER-WITH-MAP TO TRUE");
  line(51, 11, AString("MOVE " + cobol::quoted(m) + " TO QYWAPP-XFER-MAP"));
  if (!midrange) {
    line(52, 11, "SET QYWSEGM-SEGMENTED TO TRUE");
    line(53, 11, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
    // The inner runtimeCall is evaluated first, so its lines come before the test, and its result
    // is passed on as the test's site.
    cobol::terminateTest(unit(), cobol::runtimeCall(unit(), 54, 11, 41, {"QYWMSR-REQUEST-BLOCK", "QYWMP-" + m}), 11,
                         13);
  }
  line(60, 11, nonTvl ? "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE" : "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE");
  // A non-TVL target gets a null map pointer except on systems 1 and 2. For example, nonTvl on 11
  // gives NULL, nonTvl on 2 goes through the address call, and a TVL target on 11 without OPM uses
  // ADDRESS OF.
  if (nonTvl && system != 1 && system != 2) {
    line(61, 11, "SET QYWRTS-XFER-MAP-PTR TO NULL");
  } else if (midrange && !taskSet.hasCobol700OPM()) {
    line(62, 11, AString("SET QYWRTS-XFER-MAP-PTR TO ADDRESS OF QYWMP-" + m));
  } else {
    line(63, 11, AString("CALL " + cobol::quoted(taskSet.uqkADR.str()) + " USING"));
    line(64, 27, AString("QYWMP-" + m));
    line(65, 27, "QYWRTS-XFER-MAP-PTR");
  }
  if (!midrange) {
    line(66, 11, "MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP");
    line(67, 11, "MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP");
  }
  // The outbound map name is moved before QYWSAVE-STORAGE is performed, and only for TVL targets
  // on systems 3, 5 and 8.
  if (!nonTvl && transfer::isMonitorTarget(system)) {
    line(68, 11, AString("MOVE QYWMAP-NAME OF QYWMP-" + m));
    line(69, 13, "TO QYWCTL-OUTBOUND-MAP");
    line(70, 11, "PERFORM QYWSAVE-STORAGE");
    cobol::blankLine(unit(), 71);
  }
}
