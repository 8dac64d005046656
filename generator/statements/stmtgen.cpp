// Statement-tree generation: the driver over a block's statements, the source
// lines written as COBOL comments (and passed to the runtime's statement
// trace), table addressing, and the generation of the statements that need
// nothing but their source lines, the process option and the unconditional
// branch.
#include <algorithm>
#include <cstring>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "fileio.h"
#include "funcfixup.h"
#include "items.h"
#include "parts.h"
#include "records.h"
#include "sosi.h"
#include "statement.h"
#include "taskset.h"

namespace {

constexpr uint8_t kOptionClose = 2, kOptionConverse = 3, kOptionExecute = 6, kOptionSqlExec = 13;
constexpr uint8_t kSqlExecClause = 5;

Module& unit() { return modYRBPGSTM.get(); }

bool sourceCommentsOn() { return taskSet.commentLvl >= 4 || (taskSet.qywTrace & qywTrace_STMT) != 0; }
bool statementTraceOn() { return (taskSet.qywTrace & qywTrace_STMT) != 0; }

// The class of the byte at 1-based `pos`: 0 single byte, 1 first and 2 second
// byte of a double-byte character.
int charClass(const std::string& s, size_t pos) {
  size_t i = 1;
  while (i <= s.size()) {
    const bool lead = AString::isLeadByte(static_cast<unsigned char>(s[i - 1]));
    if (i == pos) return lead ? 1 : 0;
    if (lead && i + 1 == pos) return 2;
    i += lead ? 2 : 1;
  }
  return 0;
}

void line(Module& m, unsigned long site, size_t indent, const AString& text) { cobol::line(m, site, indent, text); }

// A TAB would reach the code writer as a column stop and a LF would end the
// comment line early, leaving the rest of the source text as COBOL code: both
// become blanks, and so does a double-byte character that holds one.
void blankLineBreaks(std::string& s) {
  auto breaks = [](char c) { return c == '\t' || c == '\n' || c == '\r'; };
  for (size_t i = 0; i < s.size(); ++i) {
    if (AString::isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
      if (breaks(s[i + 1])) s[i] = s[i + 1] = ' ';
      ++i;
    } else if (breaks(s[i])) {
      s[i] = ' ';
    }
  }
}

// The characters a piece of trace text fills: a doubled quote counts once.
size_t traceCharacters(const std::string& s) {
  size_t m = 0;
  for (size_t i = 0; i < s.size(); ++i, ++m) {
    if (AString::isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
      ++i;
      ++m;
    } else if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') {
      ++i;
    }
  }
  return m;
}

// The quotes of single-byte characters among the first n bytes.
size_t quotesUpTo(const std::string& s, size_t n) {
  size_t quotes = 0;
  for (size_t i = 0; i < n && i < s.size(); ++i) {
    if (AString::isLeadByte(static_cast<unsigned char>(s[i])))
      ++i;
    else if (s[i] == '"')
      ++quotes;
  }
  return quotes;
}

const char* const kTraceTarget = "TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK(";

}  // namespace

void flowTest(Module& m, unsigned long site, const AString& blockName, const char* endIf) {
  line(m, site, 11, "IF QYWFLO-YES");
  line(m, site + 1, 13, "GO TO QYW-" + blockName + "-X");
  line(m, site + 2, 11, endIf);
}

void flowTest(Module& m, unsigned long site, const Tvl_StmtBlock* block, const char* endIf) {
  const AString name = block ? block->blockGenName() : AString();
  if (block && block->kind == stmtBlock_MainProc) {
    // The flow section follows its process's section: the process's exit
    // paragraph would run on into the entry's statements again.
    line(m, site, 11, "IF QYWFLO-YES");
    line(m, site + 1, 13, "GO TO QYWFLOW-" + name + "-X");
    line(m, site + 2, 11, endIf);
    return;
  }
  flowTest(m, site, name, endIf);
}

bool mainLevelBlock(const Tvl_StmtBlock* block) {
  if (!block) return false;
  if (block->kind == stmtBlock_MainProc) return true;
  const auto* process = dynamic_cast<const Tvl_Process*>(block);
  return block->kind == stmtBlock_Process && process && process->isMainProcess;
}

void labelLine(Module& m, unsigned long site, uint32_t n) {
  gen.pushAbsoluteIndent(1);
  line(m, site, 7, "QYWLABEL-" + AString(static_cast<unsigned long>(n)) + ".");
  gen.popIndent();
}

NestedIndent::NestedIndent() { gen.pushRelativeIndent(2); }
NestedIndent::~NestedIndent() { gen.popIndent(); }

uint32_t returnPoint(Module& m, unsigned long site, Tvl_Appl& appl) {
  const uint32_t n = static_cast<uint32_t>(++appl.tracebackEntryCount);
  line(m, site, 11, "PERFORM QYWINCR-TRACEBACK-PTR");
  line(m, site + 1, 11, "MOVE " + AString(static_cast<unsigned long>(n)) + " TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)");
  return n;
}

// ---- source lines -------------------------------------------------------------------

AString getNextMLECLine(uint32_t& offset, const char* buffer) {
  return getNextMLECLine(offset, buffer, UINT32_MAX);
}

AString getNextMLECLine(uint32_t& offset, const char* buffer, uint32_t length) {
  if (!buffer) return AString();
  uint32_t i = offset;
  auto at = [&](uint32_t p) -> unsigned char { return p < length ? static_cast<unsigned char>(buffer[p]) : 0; };
  while (at(i) != 0 && at(i) != '\r') {
    if (AString::isLeadByte(at(i))) {
      if (at(i + 1) == 0) statementError(modYRBPGSTM, 1, "Invalid DBCS string in getNextMLECLine");
      i += 2;
    } else {
      ++i;
    }
  }
  AString result(std::string(buffer + offset, i - offset));
  if (at(i) == '\r') {
    if (at(i + 1) == '\n')
      offset = i + 2;
    else if (at(i + 1) != 0)
      offset = i + 1;
    else
      offset = i;
  } else {
    offset = i;
  }
  return result;
}

void splitTraceText(AString& text, AString& rest, size_t n) {
  std::string& s = text.str();
  if (n < 1 || n > s.size()) {
    rest = AString();
    return;
  }
  const unsigned char c = static_cast<unsigned char>(s[n - 1]);
  std::string keep, tail;
  switch (charClass(s, n)) {
    case 1:
      keep = s.substr(0, n - 1) + '\x0F';
      tail = '\x0E' + s.substr(n - 1);
      break;
    case 2:
      keep = s.substr(0, n - 2) + '\x0F';
      tail = '\x0E' + s.substr(n - 2);
      break;
    default:
      if (c == '"') {
        const size_t cut = quotesUpTo(s, n) % 2 == 0 ? n : n - 1;
        keep = s.substr(0, cut);
        tail = s.substr(cut);
      } else if (c == 0x0E) {
        keep = s.substr(0, n - 1);
        tail = s.substr(n - 1);
      } else {
        keep = s.substr(0, n);
        tail = s.substr(n);
      }
  }
  s = std::move(keep);
  rest = AString(std::move(tail));
}

void Tvl_Statement::writeSourceComment(uint32_t lineNumber) {
  if (!noSourceComment && sourceCommentsOn()) writeSourceLines(lineNumber);
}

void Tvl_Statement::writeSourceLines(uint32_t lineNumber) {
  // A line number beyond the block's end comes from a damaged tree: the block
  // has no such lines to write.
  if (lineNumber > lastLineOfBlock) lineNumber = lastLineOfBlock;
  if (!mlecBuffer) {
    lastWrittenLineNumber = std::max(lastWrittenLineNumber, lineNumber);
    return;
  }
  Module& m = unit();
  for (uint64_t n = static_cast<uint64_t>(lastWrittenLineNumber) + 1; n <= lineNumber; ++n) {
    AString prefix(static_cast<unsigned long>(n % 1000000));
    prefix.rightJustify(6, '0');
    prefix = prefix + "* ";
    AString whole = getNextMLECLine(offsetOfStartOfNextLine, mlecBuffer, mlecBufferLength);
    blankLineBreaks(whole.str());
    whole = insertSOSI(whole);
    // A line longer than 64 characters goes on under the same number. The
    // pieces are cut here rather than by the line formatter, which knows
    // nothing of double-byte characters.
    AString text = whole;
    while (text.length() > 64) {
      std::string& s = text.str();
      std::string first;
      std::string rest;
      switch (charClass(s, 64)) {
        case 1:
          first = s.substr(0, 63) + '\x0F';
          rest = '\x0E' + s.substr(63);
          break;
        case 2:
          first = s.substr(0, 62) + '\x0F';
          rest = '\x0E' + s.substr(62);
          break;
        default: {
          // A shift-out at the cut goes with the run it opens.
          const size_t cut = s[63] == '\x0E' ? 63 : 64;
          first = s.substr(0, cut);
          rest = s.substr(cut);
        }
      }
      gen.pushAbsoluteIndent(1);
      gen.Code(m, 10) << prefix << AString(std::move(first));
      gen.endLine();
      gen.popIndent();
      text = AString(std::move(rest));
    }
    gen.pushAbsoluteIndent(1);
    gen.Code(m, 11) << prefix << text;
    gen.endLine();
    gen.popIndent();
    if (statementTraceOn()) writeStatementTrace(prefix, whole);
  }
  lastWrittenLineNumber = std::max(lastWrittenLineNumber, lineNumber);
}

void Tvl_Statement::writeStatementTrace(const AString& prefix, const AString& text) {
  Module& m = unit();
  // Quotes of single-byte characters are doubled; a second byte is never one.
  std::string doubled;
  const std::string& t = text.str();
  for (size_t i = 0; i < t.size(); ++i) {
    doubled += t[i];
    if (AString::isLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size())
      doubled += t[++i];
    else if (t[i] == '"')
      doubled += '"';
  }
  AString chunk = prefix + AString(std::move(doubled));
  AString rest;
  size_t position = 1;
  line(m, 20, 11, "MOVE SPACES TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK");
  auto target = [&](size_t count) {
    return AString(kTraceTarget) + AString(static_cast<unsigned long>(position)) + ":" +
           AString(static_cast<unsigned long>(count)) + ")";
  };
  while (chunk.length() != 0) {
    if (chunk.length() > 59) splitTraceText(chunk, rest, 59);
    size_t count = traceCharacters(chunk.str());
    if (position + count > 110) {
      AString cut;
      splitTraceText(chunk, cut, 111 - position);
      rest = cut + rest;
      count = traceCharacters(chunk.str());
      line(m, 21, 11, "MOVE");
      line(m, 22, 11, "\"" + chunk + "\"");
      line(m, 23, 11, target(count));
      line(m, 24, 11, "PERFORM QYWAPP-STATEMENT-TRACE");
      if (rest.length() != 0) line(m, 25, 11, "MOVE SPACES TO TRACE-STRING OF QYWRTS-STMTTR-REQUEST-BLOCK");
      position = prefix.length() + 1;
    } else {
      line(m, 26, 11, "MOVE");
      line(m, 27, 11, "\"" + chunk + "\"");
      line(m, 28, 11, target(count));
      if (rest.length() == 0) line(m, 29, 11, "PERFORM QYWAPP-STATEMENT-TRACE");
      position += count;
    }
    chunk = rest;
    rest = AString();
  }
}

void Tvl_Statement::generateTableAddressing() {
  Module& m = unit();
  for (auto* n = seqFirst<Tvl_Table*>(tablesUsed); n; n = n->nextNode()) {
    const Tvl_Table* table = n->element;
    const AString number(static_cast<unsigned long>(table->tableNumber));
    if (table->tableType == 4) {
      line(m, 40, 11, "MOVE " + number + " TO QYWTBL-INDEX");
      line(m, 41, 11, "PERFORM QYWTBL-GET-ADDRESS");
    } else {
      line(m, 42, 11, "IF NOT QYWTBL-" + table->tvlName() + "-ACCESSED");
      line(m, 43, 13, "MOVE " + number + " TO QYWTBL-INDEX");
      line(m, 44, 13, "PERFORM QYWTBL-GET-ADDRESS");
      line(m, 45, 11, "END-IF");
    }
  }
}

// ---- the tree driver ------------------------------------------------------------------

void Tvl_StmtTree::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  exprMemberName = memberName;
  Tvl_Statement::mlecBufferLength = block ? block->textLength : 0;
  Tvl_Statement::mlecBuffer = block ? const_cast<char*>(block->text) : nullptr;
  Tvl_Statement::afterLength = block ? block->afterLength : 0;
  Tvl_Statement::pAfterBuffer = block ? const_cast<char*>(block->afterText) : nullptr;
  Tvl_Statement::offsetOfStartOfNextLine = 0;
  Tvl_Statement::lastLineOfBlock = block ? static_cast<uint32_t>(std::max(block->endLineNumber, 0)) : UINT32_MAX;
  generateStatements(appl, containing, block);
  if (sourceCommentsOn() && block) Tvl_Statement::writeSourceLines(static_cast<uint32_t>(block->endLineNumber));
}

void Tvl_StmtTree::generateStatements(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  const bool zero = statementsSpZero();
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    if (zero) Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
    n->element->generate(appl, containing, block);
  }
  if (!hasStatements) line(unit(), 1, 11, "CONTINUE");
}

// ---- statements with source lines only ---------------------------------------------------

void Tvl_EmptyStatement::generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
}

// RETR, TEST and FIND: their source lines, then what the replacing IF writes.
void Tvl_IfRewritableStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  if (ifStatement) ifStatement->generate(appl, containing, block);
}


// ---- process option ------------------------------------------------------------------

namespace {
bool hasParmsOrStorage(const Tvl_Process& p) {
  return p.fixUps && (p.fixUps->parmRefs.count != 0 || p.fixUps->localRefs.count != 0);
}

// Whether the process's SQLEXEC clause is missing or has no text.
bool emptySqlExecClause(const Tvl_Process& p) {
  const auto* part = p.member ? static_cast<const ExpandedFun*>(p.member->member.part) : nullptr;
  if (!part) return false;  // no SQL statement: the test does not apply
  ChainGuard guard;
  for (const FunSqlClause* c = part->sqlClauses.get(); c; c = c->next.get()) {
    if (!guard.pass(c)) loopingList(modYRBPSPOS, p.tvlName());
    if (c->clause != kSqlExecClause) continue;
    const char* text = c->clauseText.get();
    return c->clauseLength == 0 || !text || *text == '\0';
  }
  return true;
}
}  // namespace

void Tvl_ProcessOptionStatement::generate(Tvl_Appl& appl, const Tvl_Symbol*, const Tvl_StmtBlock* block) {
  Module& m = modYRBPGPOS.get();
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  mlecBufferLength = afterLength;
  mlecBuffer = pAfterBuffer;
  offsetOfStartOfNextLine = 0;
  if (tablesUsed.count != 0) generateTableAddressing();
  const auto* p = dynamic_cast<const Tvl_Process*>(block);
  if (!p) return;
  const uint8_t option = p->procOption;
  // Nothing to perform where the process gets no I/O routine (EXECUTE, the
  // close of a message queue without a PCB) or its SQLEXEC clause is empty.
  if (!hasIoRoutine(*p)) return;
  if (option == kOptionSqlExec && emptySqlExecClause(*p)) return;
  const AString g = p->genName();
  const AString call = AString("QYW") + enumToAbbrev(static_cast<Enum_ProcOption>(option)) + "-" + g;
  const bool notLastOfBlock = !(lastInTree && topLevel);
  if (appl.requiresTraceBack) {
    const uint32_t n = returnPoint(m, 1, appl);
    line(m, 3, 11, "GO TO " + call + ".");
    gen.pushAbsoluteIndent(1);
    line(m, 4, 7, "QYWLABEL-" + AString(static_cast<unsigned long>(n)) + ".");
    if ((option == kOptionConverse || p->errorRoutineName.length() != 0) && hasParmsOrStorage(*p))
      line(m, 5, 11, "PERFORM QYWSET-ADDRESS-" + block->blockGenName());
    gen.popIndent();
    if (p->isMainProcess && appl.hasFlowErrorRoutine && notLastOfBlock) flowTest(m, 6, g, "END-IF.");
    return;
  }
  line(m, 10, 11, "PERFORM " + call);
  if (option == kOptionConverse && hasParmsOrStorage(*p))
    line(m, 11, 11, "PERFORM QYWSET-ADDRESS-" + block->blockGenName());
  if (appl.hasFlowErrorRoutine && notLastOfBlock) flowTest(m, 12, g, "END-IF");
}

// ---- unconditional branch --------------------------------------------------------------

void Tvl_BranchStatement::generate(Tvl_Appl& appl, const Tvl_Symbol*, const Tvl_StmtBlock* block) {
  Module& m = modYRBPGUBS.get();
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  const AString t = targetSymbol ? targetSymbol->genName() : targetName;
  const AString b = block ? block->blockGenName() : AString();
  const auto* process = dynamic_cast<const Tvl_Process*>(block);
  const bool mainProcessBlock = block && block->kind == stmtBlock_Process && process && process->isMainProcess;
  if (t == "QYWCLOS") {
    if (appl.isAnyMain()) line(m, 1, 11, "SET QYWRTS-QYWCLOS TO TRUE");
    line(m, 2, 11, "GO TO QYWTERMINATE");
  } else if (t == "QYWRTN") {
    line(m, 3, 11, "GO TO QYW-" + b + "-X");
  } else if (t == "QYWFLO") {
    if (appl.requiresTraceBack) {
      if (mainProcessBlock) {
        line(m, 4, 11, "IF QYWTRACEBACK-PTR = 0");
        line(m, 5, 13, "GO TO QYW-" + b + "-X");
        line(m, 6, 11, "END-IF");
      }
      line(m, 7, 11, "SET QYWFLO-YES TO TRUE");
      line(m, 8, 11, "MOVE 1 TO QYWTRACEBACK-PTR");
      line(m, 9, 11, "GO TO QYWTRACEBACK");
    } else {
      line(m, 10, 11, "SET QYWFLO-YES TO TRUE");
      line(m, 11, 11, "GO TO QYW-" + b + "-X");
    }
  } else if (appl.requiresTraceBack) {
    // A main-function entry's statements come back from their target as a
    // process's do: the entry's flow section is reached by falling through
    // from the main process, so a GO TO would run on from the target's
    // section into the sections after it.
    const uint32_t n = returnPoint(m, 13, appl);
    line(m, 15, 11, "GO TO " + t + ".");
    labelLine(m, 16, n);
    if (mainLevelBlock(block) && appl.hasFlowErrorRoutine) flowTest(m, 17, block, "END-IF");
  } else {
    line(m, 20, 11, "PERFORM " + t);
    if (appl.hasFlowErrorRoutine) flowTest(m, 21, block, "END-IF");
  }
}
