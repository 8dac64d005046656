// Helpers the file I/O writers share: line runs with site numbers, the
// runtime services call, literals, the target's names and the record's key.
#include "fileio.h"

#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBRCGEN;

namespace fileio {

namespace {
constexpr unsigned kKeyMessage = 62;
}

void Lines::commentBlock(unsigned long number, const AString& insert) {
  gen.CommentSeparator(m, site++);
  gen.Comment(m, site++, number) << insert;
  gen.endLine();
  gen.CommentSeparator(m, site++);
}

void Lines::call(size_t callIndent, size_t argIndent, std::initializer_list<std::string> args) {
  site = cobol::runtimeCall(m, site, callIndent, argIndent, args);
}

void Lines::terminateTest(size_t indent) { site = cobol::terminateTest(m, site, indent, indent + 2); }

std::string filePrefix() { return taskSet.fileFlagPrefix.str(); }
int target() { return taskSet.targSys(); }
std::string genName(const Tvl_File& f) { return f.genName().str(); }
std::string genName(const Tvl_Record& r) { return r.genName().str(); }
std::string genName(const Tvl_Process& p) { return p.genName().str(); }

namespace {
[[noreturn]] void noKey(const Tvl_Record& r) {
  Cnd_Severe c(modYRBRCGEN, 1, kKeyMessage);
  c.addInsert(AString("YRBRCGEN"));
  c.addInsert(AString("Cannot file primary key for file : ") + (r.file ? r.file->tvlName() : r.tvlName()));
  c.trap();
}

// The key of a record's routine. A record without one takes its file's
// primary key; a keyless file ends the run through the file's own condition,
// so no routine ever reads through a missing key.
const FileKey& fileKeyOf(const Tvl_Record& r) {
  if (r.key && r.key->keyItem) return *r.key;
  if (!r.file) noKey(r);
  const FileKey* k = r.file->pPrimaryKey();
  if (!k->keyItem) noKey(r);
  return *k;
}
}  // namespace

const Tvl_Symbol& keyItemOf(const Tvl_Record& r) { return r.keyItem ? *r.keyItem : *fileKeyOf(r).keyItem; }

const Tvl_Symbol& relativeKeyOf(const Tvl_Record& r) {
  return r.relativeKeySymbol ? *r.relativeKeySymbol : *fileKeyOf(r).keyItem;
}

void signFixup(const Tvl_Symbol& item, const std::string& name) {
  if (auto* instance = dynamic_cast<const Tvl_ItemInstance*>(&item)) instance->genSignFixup(AString(name));
}

std::string keySuffix(const Tvl_Record& r) { return fileKeyOf(r).cobolSuffix().str(); }

uint32_t tracebackEntry(Lines& w, Tvl_Appl& a, size_t indent, const std::string& target) {
  // The counter is the application's, shared with every writer of traceback
  // entries: never reset here, so numbers may skip.
  const uint32_t n = ++a.tracebackEntryCount;
  w(indent, "PERFORM QYWINCR-TRACEBACK-PTR");
  w(indent, "MOVE " + std::to_string(n) + " TO QYWTRACEBACK-ENTRY (QYWTRACEBACK-PTR)");
  w(indent, "GO TO " + target);
  return n;
}

}  // namespace fileio
