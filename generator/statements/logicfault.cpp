// Faults of the user's logic told at their place: the block (process,
// statement group or main function) and the line of the statement.
#include "appl.h"
#include "condition.h"
#include "funcfixup.h"
#include "parts.h"
#include "statement.h"
#include "tvlbase.h"

namespace {

// The name the user gave the block: a function's instance is named by its
// function.
AString blockName(const Tvl_StmtBlock& block) {
  if (const auto* process = dynamic_cast<const Tvl_Process*>(&block))
    if (process->member && process->member->member.name) return AString(process->member->member.name);
  return block.blockTvlName();
}

const char* blockKindWord(const Tvl_StmtBlock& block) {
  switch (block.kind) {
    case stmtBlock_MainProc: return "Main function";
    case stmtBlock_StmtGrp: return "Statement group";
    default: return "Process";
  }
}

}  // namespace

AString blockText(const Tvl_StmtBlock& block) { return AString(blockKindWord(block)) + " " + blockName(block); }

AString placeText() {
  const StatementPlace& place = statementPlace();
  const int32_t raw = place.statement ? place.statement->firstLineNumber : 0;
  if (!place.block) {
    const AString member = exprMemberName.empty() ? AString("The logic") : "Member " + exprMemberName;
    return raw > 0 ? member + ", line " + AString(static_cast<long>(raw)) : member;
  }
  const Tvl_StmtBlock& block = *place.block;
  AString text = blockText(block);
  const int32_t line = raw - block.lineOffset;
  if (line <= 0) return text;
  // The statements after a process's I/O follow its own text and the line
  // that stands for the I/O.
  const int32_t before = block.textLines();
  if (block.kind == stmtBlock_Process && block.afterText && line > before + 1)
    return text + ", line " + AString(static_cast<long>(line - before - 1)) + " after the I/O";
  return text + ", line " + AString(static_cast<long>(line));
}

AString userWords(const Tvl_StmtBlock* block, const AString& text) {
  const auto* process = dynamic_cast<const Tvl_Process*>(block);
  return process && process->fixUps ? process->fixUps->userText(text) : text;
}

void logicFault(ModuleSlot& unit, int site, LogicFaultMessage number, std::initializer_list<AString> inserts) {
  logicFaultAt(unit, site, number, placeText(), inserts);
}

void logicFaultAt(ModuleSlot& unit, int site, LogicFaultMessage number, const AString& place,
                  std::initializer_list<AString> inserts) {
  Cnd_Severe c(unit, site, number);
  c.addInsert(place);
  // A function's statements name its parameters and local storage by the
  // names made for them; the message names them as the user wrote them.
  for (const AString& insert : inserts) c.addInsert(userWords(statementPlace().block, insert));
  c.trap();
  throw CndSevereError{};  // trap does not come back; this keeps the promise visible
}

AString symbolKindWord(const Tvl_Symbol* symbol) {
  switch (symbol ? static_cast<uint32_t>(symbol->symbolType()) : 0u) {
    case sym_File: return "file";
    case sym_LitNumeric:
    case sym_LitDBCS:
    case sym_LitMixed:
    case sym_LitSBCS: return "literal";
    case sym_Map: return "map";
    case sym_MapVar: return "map variable";
    case sym_Process: return "process";
    case sym_Record: return "record";
    case sym_StmtGrp: return "statement group";
    case sym_Table: return "table";
    case sym_TableItem: return "table item";
    case sym_CallParm:
    case sym_CallParm4:
    case sym_CallParm5: return "parameter";
    default: return "item";
  }
}
