// The application's own logic in the procedure division: a section for every
// process and statement group, the flow section and stack-linkage section of
// each main process, the fall-through section that ends a program whose logic
// runs off its end, and the router that re-enters a main process named as an
// error routine. The statements inside come from the statement generators;
// this unit writes what stands around them.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "funcfixup.h"
#include "items.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "procsections.h"
#include "statement.h"
#include "taskset.h"

ModuleSlot modYRBPSCTL("YRBPSCTL", "J7");

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kWebTrans = 4;

// The targets whose main programs tell the runtime they close on the way out
// when the logic falls through to the end.
bool closesOnFallThrough(Enum_System target) {
  switch (static_cast<int>(target)) {
    case 2: case 3: case 5: case 6: case 8: case 11: case 16: return true;
    default: return false;
  }
}

// The application's flags under the names this unit reads them by: the
// labelled flow is the traceback request of the application definition, the
// router is needed when a main process is some process's error routine, and
// the flow switch when anything transfers control to the flow.
struct Flow {
  bool labelled, router, qywflo;
  explicit Flow(const Tvl_Appl& a)
      : labelled(a.traceBackRequested), router(!a.traceBackRequested && a.hasMainProcErrorRoutine),
        qywflo(a.hasFlowErrorRoutine || router) {}
};

struct Writer {
  Module& m;
  Tvl_Appl& a;
  Flow flow;

  void line(unsigned long site, size_t indent, const std::string& text) { cobol::line(m, site, indent, AString(text)); }
  void blank(unsigned long site) { cobol::blankLine(m, site); }
  void separator(unsigned long site) { gen.CommentSeparator(m, site); }
  void comment(unsigned long site, unsigned long number, const AString& first) {
    gen.Comment(m, site, number) << first;
    gen.endLine();
  }
  void comment(unsigned long site, unsigned long number, const AString& first, const AString& second) {
    gen.Comment(m, site, number) << first << second;
    gen.endLine();
  }
  // The naming comment when the COBOL name differs from the source name.
  void aliasComment(unsigned long site, unsigned long number, const AString& tvlName, const AString& genName) {
    if (tvlName != genName) comment(site, number, tvlName, genName);
  }
  bool anyStack() const { return a.parmStackSize || a.lsStackSize || a.litStackSize; }
};

// A name as a COBOL literal: a quotation mark inside it is doubled, so a name
// handed in by the caller can never end the literal early.
std::string quoted(const AString& text) { return cobol::quoted(text.str()); }

bool hasLocalStorage(const Tvl_Process* p) { return p && p->fixUps && !p->fixUps->localRefs.isEmpty(); }
bool hasParameters(const Tvl_Process* p) { return p && p->fixUps && !p->fixUps->parmRefs.isEmpty(); }

// The process a main-process entry stands for; the analysis binds every one,
// so a missing binding is a damaged model.
Tvl_Process& boundProcess(const Tvl_MainProc* entry) {
  if (!entry->process) {
    Cnd_Severe c(modYRBPSCTL.get(), 1, 62);
    c.addInsert("YRBPSCTL");
    c.addInsert(AString("Main process ") + entry->name + " is bound to no process");
    c.trap();
  }
  return *entry->process;
}

void stackLinkageSection(Writer& w, const AString& genName) {
  w.separator(335);
  gen.Comment(w.m, 336, 499);
  gen.endLine();
  w.separator(337);
  w.line(340, 7, "QYWSTACKLS-" + genName.str() + " SECTION.");
  w.line(341, 11, "MOVE 1 TO QYWPARM-CNT");
  w.line(342, 11, "PERFORM QYWPARMSTACK-CHECK");
  if (taskSet.targSys() == sys_KS700 && !taskSet.hasCobol700OPM()) {
    w.line(347, 11, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF");
    w.line(348, 15, "QYWMAIN-LSRECORD.");
  } else {
    w.line(353, 11, "CALL " + quoted(taskSet.uqkADR) + " USING");
    w.line(354, 20, "QYWMAIN-LSRECORD");
    w.line(355, 20, "QYWPARM-ELEMENT(QYWPARM-CURRENT)");
    w.line(356, 11, "END-CALL.");
  }
  w.line(361, 7, "QYWSTACKLS-" + genName.str() + "-X.");
  w.line(362, 11, "EXIT.");
  w.blank(363);
}

bool needsFlowSection(const Writer& w, const Tvl_MainProc* entry) {
  const bool statements = entry->tree && entry->tree->treeCount != 0;
  return w.a.hasANoKeepAfterUseTable() || w.anyStack() || statements || w.flow.qywflo ||
         (!w.flow.labelled && w.flow.router);
}

void flowSection(Writer& w, Tvl_MainProc* entry) {
  const AString genName = entry->blockGenName(), tvlName = entry->blockTvlName();
  const std::string section = "QYWFLOW-" + genName.str();
  w.separator(376);
  w.comment(378, 350, tvlName);
  w.aliasComment(383, 351, tvlName, genName);
  w.separator(386);
  w.line(388, 7, section + " SECTION.");
  w.line(389, 11, "MOVE " + quoted(tvlName) + " TO QYWRTS-PRC-NAME.");
  if (w.anyStack()) w.line(395, 11, "PERFORM QYWSTACK-CLEAR.");
  if (w.flow.qywflo) w.line(402, 11, "SET QYWFLO-NO TO TRUE.");
  if (w.a.hasANoKeepAfterUseTable()) w.line(409, 11, "PERFORM QYWTBL-PROCESS-NKAU.");
  if (!w.flow.labelled && w.flow.router) {
    w.line(416, 11, "IF QYWROUTER-YES");
    w.line(417, 13, "GO TO QYWSTRUCTURE-ROUTER");
    w.line(418, 11, "END-IF.");
  }
  if (entry->tree) entry->tree->generate(w.a, nullptr, entry);
  w.line(427, 11, "CONTINUE.");
  w.line(428, 7, section + "-X.");
  w.line(429, 11, "EXIT.");
  w.blank(430);
}

void fallThroughSection(Writer& w) {
  w.separator(551);
  gen.Comment(w.m, 553, 357);
  gen.endLine();
  w.separator(554);
  w.line(556, 7, "QYWSTRUCTURE-FALLTHRU SECTION.");
  const uint8_t type = w.a.appType;
  if ((type == kMain || type == kMainBatch || type == kWebTrans) && closesOnFallThrough(taskSet.targSys()))
    w.line(567, 11, "SET QYWRTS-QYWCLOS TO TRUE");
  w.line(572, 11, "GO TO QYWTERMINATE.");
  w.line(573, 7, "QYWSTRUCTURE-FALLTHRU-X.");
  w.line(574, 11, "EXIT.");
  w.blank(575);
}

void routerSection(Writer& w) {
  w.separator(580);
  gen.Comment(w.m, 582, 358);
  gen.endLine();
  w.separator(583);
  w.line(585, 7, "QYWSTRUCTURE-ROUTER SECTION.");
  w.line(586, 11, "MOVE QYWROUTER TO QYWROUTER1");
  w.line(587, 11, "MOVE 0 TO QYWROUTER");
  w.line(588, 11, "GO TO");
  // Listed in main-process order: QYWROUTER1 holds the 1-based position.
  for (auto* n = seqFirst<Tvl_MainProc*>(modelState().mainProcs); n; n = n->nextNode()) {
    const std::string genName = n->element->blockGenName().str();
    if (hasLocalStorage(&boundProcess(n->element))) w.line(597, 15, "QYWSTACKLS-" + genName);
    else w.line(602, 15, genName);
  }
  w.line(608, 11, "DEPENDING ON QYWROUTER1.");
  w.line(609, 7, "QYWSTRUCTURE-ROUTER-X.");
  w.line(610, 11, "EXIT.");
  w.blank(611);
}

// The comments that describe a part: when it changed, and its description.
void changedComments(Writer& w, const ModDateTime& changed, unsigned long dateSite, unsigned long timeSite) {
  w.comment(dateSite, 262, changed.date);
  w.comment(timeSite, 263, changed.time);
}

}  // namespace

// Gives the return item its initial value when the statements run off the end
// of the process, and normalises the sign where the target needs it.
void genDefaultReturnValue(const Tvl_Process& process, const Tvl_FunctionItem& returnItem) {
  (void)process;
  Module& m = modYRBPSCTL.get();
  const Tvl_Item* item = returnItem.holder ? returnItem.holder->item() : nullptr;
  if (!item) return;
  const std::string name = item->genName().str();
  const uint8_t type = item->core().dataType;
  auto line = [&m](unsigned long site, size_t indent, const std::string& text) {
    cobol::line(m, site, indent, AString(text));
  };
  switch (type) {
    case dt_BIN: case dt_NUM: case dt_NUMC: case dt_PACK: case dt_PACF:
      line(131, 11, "MOVE ZERO TO " + name);
      break;
    case dt_HEX:
      line(114, 11, "MOVE LOW-VALUE TO " + name);
      break;
    case dt_CHA: case dt_DBCS: case dt_MIX:
      line(121, 11, "MOVE SPACES TO " + name);
      break;
    default:
      return;
  }
  const Enum_System target = taskSet.targSys();
  const bool midrange = target == sys_KS700;
  const bool changePosSign = midrange && taskSet.control && taskSet.control->changePosSign != 0;
  auto signCall = [&](unsigned long site, char kind) {
    line(site, 11, "CALL " + quoted(taskSet.uqkSGN) + " USING CONTENT \"" + kind + "\"");
    line(site + 1, 16, "LENGTH OF " + name);
    line(site + 2, 16, "REFERENCE " + name);
    line(site + 3, 11, "END-CALL");
  };
  switch (type) {
    case dt_NUM:
      if (changePosSign) signCall(137, 'N');
      else if (!midrange && static_cast<int>(target) != 5)
        line(145, 11, "CALL " + quoted(taskSet.uqkFXN) + " USING " + name + "(LENGTH OF " + name + ":1)");
      break;
    case dt_PACF:
      if (!midrange) signCall(160, 'P');
      else if (changePosSign) signCall(152, 'P');
      break;
    case dt_PACK:
      if (changePosSign) signCall(169, 'K');
      break;
    case dt_NUMC:
      if (changePosSign) signCall(177, 'C');
      break;
    default:
      break;
  }
}

void genProcessSection(Tvl_Process& p, Tvl_Appl& a) {
  Writer w{modYRBPSCTL.get(), a, Flow(a)};
  const AString genName = p.genName(), tvlName = p.tvlName(), section = p.blockGenName();
  w.separator(196);
  if (p.isMainProcess) w.comment(206, 339, tvlName);
  else w.comment(211, 340, tvlName);
  w.aliasComment(219, 341, tvlName, genName);
  if (taskSet.commentLvl >= 2) {
    changedComments(w, p.myMod, 227, 229);
    w.comment(231, 344, enumToString(static_cast<Enum_ProcOption>(p.procOption)));
    if (!p.procObjectName.empty()) {
      const Tvl_Symbol* object = p.objectSymbol;
      w.comment(239, 345, object ? object->tvlName() : p.procObjectName);
      if (object) w.aliasComment(244, 346, object->tvlName(), object->genName());
    }
    if (const Tvl_Symbol* routine = p.errorRoutineSymbol) {
      w.comment(254, 347, routine->tvlName());
      w.aliasComment(259, 348, routine->tvlName(), routine->genName());
    }
    if (!p.description.empty()) w.comment(266, 349, p.description);
  }
  w.separator(270);
  w.line(273, 7, section.str() + " SECTION.");
  w.line(274, 11, "MOVE " + quoted(p.userName()) + " TO QYWRTS-PRC-NAME");
  if (hasParameters(&p) || hasLocalStorage(&p)) w.line(281, 11, "PERFORM QYWSET-ADDRESS-" + section.str());
  if (p.tree) p.tree->generate(a, p.objectSymbol, &p);
  if (p.returnItem) genDefaultReturnValue(p, *p.returnItem);
  w.line(291, 11, "CONTINUE.");
  w.line(292, 7, "QYW-" + section.str() + "-X.");
  if (a.requiresTraceBack && p.isMainProcess) {
    w.line(300, 11, "IF QYWTRACEBACK-PTR > ZERO");
    w.line(301, 13, "GO TO QYWTRACEBACK");
    w.line(302, 11, "END-IF.");
  } else if (a.requiresTraceBack) {
    w.line(308, 11, "GO TO QYWTRACEBACK.");
  } else {
    w.line(315, 11, "EXIT.");
    w.blank(316);
  }
}

void genMainProcessFlows(Tvl_Appl& a) {
  Writer w{modYRBPSCTL.get(), a, Flow(a)};
  for (auto* n = seqFirst<Tvl_MainProc*>(modelState().mainProcs); n; n = n->nextNode()) {
    Tvl_MainProc* entry = n->element;
    Tvl_Process& p = boundProcess(entry);
    if (hasLocalStorage(&p)) stackLinkageSection(w, entry->blockGenName());
    genProcessSection(p, a);
    if (needsFlowSection(w, entry)) flowSection(w, entry);
  }
}

void genProcessSections(Tvl_Appl& a) {
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (!n->element->isMainProcess) genProcessSection(*n->element, a);
}

void genStatementGroupSections(Tvl_Appl& a) {
  Writer w{modYRBPSCTL.get(), a, Flow(a)};
  for (auto* n = seqFirst<Tvl_StmtGrp*>(modelState().stmtGrps); n; n = n->nextNode()) {
    Tvl_StmtGrp& g = *n->element;
    const AString genName = g.genName(), tvlName = g.tvlName();
    w.separator(468);
    w.comment(470, 352, tvlName);
    w.aliasComment(477, 353, tvlName, genName);
    if (taskSet.commentLvl >= 2) {
      changedComments(w, g.myMod, 483, 485);
      if (!g.description.empty()) w.comment(490, 349, g.description);
    }
    w.separator(494);
    w.line(497, 7, genName.str() + " SECTION.");
    if (g.tree) g.tree->generate(a, nullptr, &g);
    w.line(503, 11, "CONTINUE.");
    w.line(504, 7, "QYW-" + genName.str() + "-X.");
    if (a.requiresTraceBack) {
      w.line(510, 11, "GO TO QYWTRACEBACK.");
    } else {
      w.line(516, 11, "EXIT.");
      w.blank(517);
    }
  }
}

void Task_GenAppl::yrbpsctl() {
  genSQLProcOptions();
  Tvl_Appl& a = *appl;
  genMainProcessFlows(a);
  Writer w{modYRBPSCTL.get(), a, Flow(a)};
  fallThroughSection(w);
  if (!w.flow.labelled && w.flow.router) routerSection(w);
  genProcessSections(a);
  genStatementGroupSections(a);
  genNonSQLProcOptions();
}
