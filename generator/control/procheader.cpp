// The head of the procedure division: the division header, with the USING
// list of a called program whose parameters are passed one by one, and on
// the targets whose precompiler wants them there, the SQL cursor declarations.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "environment.h"
#include "links.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlmodel.h"
#include "taskset.h"

ModuleSlot modYRBAPPRC("YRBAPPRC", "C0");

namespace {

constexpr uint8_t kCalled = 2, kCalledBatch = 3;
constexpr uint8_t kRecordParm = 1, kMapParm = 2, kItemParm = 3;
constexpr uint8_t kCommAreaData = 2, kCommAreaPointer = 3;  // parameter forms through the monitor's area
constexpr uint8_t kSqlRow = 6;
constexpr uint8_t kSetUpdate = 12, kUpdate = 14;
constexpr int kMidrange = 11;

// The clauses of a static cursor's statement, in the order they are written.
constexpr auto kSelectClause = static_cast<Enum_SqlClauseType>(0);
constexpr auto kFromFirst = static_cast<Enum_SqlClauseType>(9);
constexpr auto kFromSecond = static_cast<Enum_SqlClauseType>(3);
constexpr auto kUpdateOfClause = static_cast<Enum_SqlClauseType>(6);
constexpr auto kOrderClause = static_cast<Enum_SqlClauseType>(4);
constexpr unsigned long kClauseColumn = 18;

Module& mod() { return modYRBAPPRC.get(); }
void code(unsigned long site, size_t indent, const std::string& text) {
  cobol::line(mod(), site, indent, AString(text));
}

// How a parameter is named in the USING list.
std::string parameterReference(const Tvl_NameRef& p) {
  if (!p.symbol) analysisError(modYRBAPPRC, "Unresolved parameter " + p.name);
  const std::string generated = p.symbol->genName().str();
  const std::string& pcbPrefix = qywdlpcbName ? qywdlpcbName->str() : std::string("QYWPCB-");
  if (p.kind == kItemParm && p.name.str().starts_with(pcbPrefix)) return generated;
  if (p.name.subString(1, 8, ' ') == "QYWDLPSB") return "QYWPSB-CONTROL";
  if (p.kind == kMapParm) return "QYWAE-" + generated;
  if (p.kind == kRecordParm) return "QYWRCD-" + generated + "-GP";
  return generated;
}

bool writesUsingList(const Tvl_Appl& a) {
  if (a.appType != kCalled && a.appType != kCalledBatch) return false;
  const uint8_t form = a.callLink ? a.callLink->parmForm : 0;
  return form != kCommAreaData && form != kCommAreaPointer && !a.callParms.isEmpty();
}

void header(const Tvl_Appl& a) {
  if (writesUsingList(a)) {
    code(10, 7, "PROCEDURE DIVISION USING");
    for (auto* n = seqFirst<Tvl_NameRef*>(a.callParms); n; n = n->nextNode())
      code(11, 19, parameterReference(*n->element) + (n->nextNode() ? "," : "."));
  } else if (taskSet.targSys() == kMidrange && a.isAnyMain()) {
    code(20, 7, "PROCEDURE DIVISION USING QYWMAIN-RTS-PARM.");
  } else {
    code(21, 7, "PROCEDURE DIVISION.");
  }
}

void clausesAt(const Tvl_Process& p, std::initializer_list<Enum_SqlClauseType> types) {
  gen.pushAbsoluteIndent(kClauseColumn);
  for (Enum_SqlClauseType t : types) p.genSqlStaticClause(t);
  gen.popIndent();
}

void cursorDeclaration(const Tvl_Appl& a, const Tvl_Process& p) {
  code(30, 11, "EXEC SQL");
  code(31, 13, "DECLARE " + p.sqlCursor->Name(&a).str() + " CURSOR");
  if (p.hasSqlWithHold) code(32, 14, "WITH HOLD");
  if (p.buildDynSql || p.hasHostVarTableName) {
    code(33, 11, "FOR " + p.SqlStatementName(a).str());
  } else {
    code(34, 15, "FOR");
    code(35, 15, "SELECT");
    clausesAt(p, {kSelectClause});
    code(36, 15, "FROM");
    clausesAt(p, {kFromFirst, kFromSecond});
    if (p.procOption == kSetUpdate || p.procOption == kUpdate) {
      if (!taskSet.useAnsiSql()) {
        code(37, 15, "FOR UPDATE OF");
        clausesAt(p, {kUpdateOfClause});
      }
    } else {
      clausesAt(p, {kOrderClause});
    }
  }
  code(40, 11, "END-EXEC.");
  cobol::blankLine(mod(), 41);
}

// The precompilers of these targets want the cursors declared in the
// procedure text, ahead of their first use.
bool declaresCursors(int target) { return target == 7 || target == 8 || target == 16 || target == 17; }

// By SQL row record in the record list's order, each record's cursors in the
// process list's order.
void cursorDeclarations(const Tvl_Appl& a) {
  std::unordered_map<const Tvl_Record*, std::vector<const Tvl_Process*>> cursorsOf;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (n->element->sqlCursor && n->element->objectRecord) cursorsOf[n->element->objectRecord].push_back(n->element);
  for (auto* r = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); r; r = r->nextNode()) {
    if (r->element->recordType != kSqlRow) continue;
    auto it = cursorsOf.find(r->element);
    if (it == cursorsOf.end()) continue;
    for (const Tvl_Process* p : it->second) cursorDeclaration(a, *p);
  }
}

}  // namespace

void Task_GenAppl::yrbapprc() {
  const Tvl_Appl& a = *appl;
  header(a);
  if (declaresCursors(taskSet.targSys())) cursorDeclarations(a);
}
