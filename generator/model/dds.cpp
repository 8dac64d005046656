// Midrange data descriptions: one DDS source member per file that a process
// uses, with its record formats, fields and keys. DDS names take at most ten
// characters and no hyphens, and DDS has no repeating fields: what it cannot
// take is renamed or repeated, with a comment line for every renaming.
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

// Writes a source member for each file the run marks for it, walking files, their records and the
// records' items in turn. For each record come the format line, the fields and then the keys. The
// item walk decides when a key or a repeating group begins and ends and leaves this in the shared
// state; the field writer reads that state to choose names and to collect keys. The walk must
// therefore set the flags before it has an item written.
ModuleSlot modYRBGCDDS("YRBGCDDS", "A0");

namespace {
constexpr uint8_t kIndexed = 0;
const GenTab tabFMT{17};  // "R" and "K"

// The state of one call: counters of renamed formats, fields and fillers,
// the key being collected and the occurring group being repeated.
struct DdsState {
  // The record counter runs through the whole call, so generated format names differ between
  // members too; the other two counters restart with each file.
  uint32_t recordCounter = 0, fieldCounter = 0, fillerCounter = 0;
  bool keyFlag = false;
  uint32_t keyLevel = 0;
  // The first item after the key that stands at the key's level or above it, and so is no longer
  // part of it.
  const Tvl_RecordItem* keyEnd = nullptr;
  std::vector<AString> keyList;
  bool occursOpen = false;
  const Tvl_RecordItem* occurring = nullptr;
  std::vector<const Tvl_RecordItem*> pending;
};

// A five-letter prefix and five digits fill the ten characters a DDS name may have: FIELD and 12
// give FIELD00012.
AString numbered(const char* prefix, uint32_t n) {
  AString digits(n);
  digits.rightJustify(5, '0');
  return AString(prefix) + digits;
}

CodeGenerator& line() { return gen.Code(modYRBGCDDS, 1) << "     A"; }

void comment(const AString& text) {
  CodeGenerator& g = line() << "*";
  if (!text.empty()) g << " " << text;
  g.endLine();
}

// A null type leaves the type column out. The flag, not the value, decides on decimals, so a
// numeric field with none still gets a 0.
void fieldLine(const AString& name, uint32_t length, const char* type, bool withDecimals, uint32_t decimals) {
  AString len(length);
  len.rightJustify(5);
  CodeGenerator& g = line() << tabNAM << name << tabLEN << len;
  if (type) g << tabTYP << type;
  if (withDecimals) {
    AString dec(decimals);
    dec.rightJustify(2);
    g << tabDEC << dec;
  }
  g.endLine();
}

// indexOf gives 0 when the character is absent, positions counting from 1. CUST-NO is short enough
// but still counts as too long for its hyphen.
bool tooLong(const AString& name) { return name.length() > 10 || name.indexOf('-') != 0; }

class DdsWriter {
 public:
  explicit DdsWriter(const Tvl_Appl* appl) : appl_(appl) {}
  void writeAll();

 private:
  void writeRecord(Tvl_Record* r, Tvl_File* file, bool first);
  void writeFormat(Tvl_Record* r);
  void writeItems(Tvl_Record* r);
  void endGroup();
  void genDdsField(const Tvl_RecordItem* item);

  const Tvl_Appl* appl_;
  DdsState s_;
};

void DdsWriter::writeAll() {
  s_.recordCounter = 0;
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode()) {
    Tvl_File* file = n->element;
    s_.fieldCounter = s_.fillerCounter = 0;
    if (!file->usage[8]) continue;
    gen.openGen(file->ddsMemberName(), part_DataDescription);
    comment(AString());
    comment(AString("Created from Pellgrave application ") + (appl_ ? appl_->genName() : AString()));
    comment(AString());
    bool first = true;
    for (auto* r = seqFirst<Tvl_Record*>(file->records); r; r = r->nextNode()) {
      writeRecord(r->element, file, first);
      first = false;
    }
    gen.closeGen();
  }
}

void DdsWriter::writeRecord(Tvl_Record* r, Tvl_File* file, bool first) {
  static const char* const kMultipleFormats[] = {
      "",
      "This DDS is in error. It contains more than one record format entry.",
      "This condition occurs when more than one Pellgrave record references",
      "the same file name. Only one record format name is allowed for",
      "physical files. Also, Pellgrave supports only simple logical files.",
      "Simple logical files contain one record format and one file",
      "specification on the PFILE keyword.",
      ""};
  if (file->records.count > 1 && first)
    for (const char* text : kMultipleFormats) comment(text);
  // UNIQUE is a file-level keyword, so it has to come before the record format.
  if (file->duplicates == 0 && r->recordType == kIndexed) (line() << tabKWD << "UNIQUE").endLine();
  writeFormat(r);
  writeItems(r);
  if (r->recordType == kIndexed)
    for (const AString& key : s_.keyList) (line() << tabFMT << "K" << tabNAM << key).endLine();
  // A key that reaches the end of the record leaves the flag set; without this the next record's
  // fields would become keys.
  s_.keyList.clear();
  s_.keyFlag = false;
}

void DdsWriter::writeFormat(Tvl_Record* r) {
  static const char* const kNoPrimaryFile[] = {
      "",
      "The PFILE keyword for the Pellgrave alternate specification record",
      "to be used for the logical file creation could not be created. This",
      "occured since the primary record which the alternate specification",
      "refers to is not referenced anywhere in the Pellgrave application.",
      "This condition can be fixed by making sure the primary record is",
      "referenced in the application or by modifiying this DDS file",
      "manually with the PFILE entry.  Please also note that the DDS file",
      "for the primary record (physical file) is not created during this",
      "generation of the Pellgrave application.",
      ""};
  // The format is named after the record as the application knows it.
  AString name = r->tvlName();
  const Tvl_Record* primary = r->altSpecRecord;
  const Tvl_File* primaryFile = primary ? primary->file : nullptr;
  if (primary && !primaryFile) {
    for (const char* text : kNoPrimaryFile) comment(text);
  } else if (tooLong(name)) {
    AString renamed = numbered("RECRD", ++s_.recordCounter);
    comment(name + " was renamed to " + renamed);
    name = renamed;
  }
  CodeGenerator& g = line() << tabFMT << "R" << tabNAM << name;
  if (primaryFile) {
    const AString& system = primaryFile->systemName.empty() ? primaryFile->tvlName() : primaryFile->systemName;
    g << tabKWD << "PFILE(" << system << ")";
  }
  g.endLine();
}

// The walk has already written the first occurrence, so this adds occurs - 1 more. With occurs 3
// and two fields A and B, those took FIELD00001 and FIELD00002, and the two passes here write
// FIELD00003 to FIELD00006.
void DdsWriter::endGroup() {
  const int32_t occurs = s_.occurring ? s_.occurring->occurs() : 1;
  AString less(occurs - 1), all(occurs);
  less.leftJustify(5);
  all.leftJustify(5);
  comment(AString("The following items will be renamed and repeated ") + less);
  comment(AString("times inorder to handle an occurs value of ") + all);
  // Group items are left out because they get no field line.
  for (const Tvl_RecordItem* item : s_.pending)
    if (!item->firstChild) comment(item->tvlName());
  const std::vector<const Tvl_RecordItem*> pending = s_.pending;
  for (int32_t pass = 1; pass < occurs; ++pass)
    for (const Tvl_RecordItem* item : pending) genDdsField(item);
  s_.pending.clear();
  s_.occursOpen = false;
  s_.occurring = nullptr;
}

void DdsWriter::writeItems(Tvl_Record* r) {
  if (!r->items) return;
  const bool indexed = r->recordType == kIndexed;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r->items); n; n = n->nextNode()) {
    const Tvl_RecordItem* item = n->element;
    const bool last = n->nextNode() == nullptr;
    bool written = false;
    // With the key at level 10, items at 15 belong to it and the next item at 10 ends it.
    if (s_.keyFlag && item->level <= s_.keyLevel) {
      s_.keyFlag = false;
      s_.keyEnd = item;
    }
    if (indexed && item->tvlName() == r->keyItemName) {
      s_.keyFlag = true;
      s_.keyLevel = item->level;
    }
    if (item->occurs() > 1 && !s_.occursOpen) {
      s_.occursOpen = true;
      s_.occurring = item;
    }
    if (s_.occursOpen) {
      const bool inside = item == s_.occurring || item->level > s_.occurring->level;
      if (inside && !last) {
        s_.pending.push_back(item);
      } else {
        if (last && inside) {
          s_.pending.push_back(item);
          genDdsField(item);
          // endGroup clears the occurring item, so without this mark the last item would be
          // written again below.
          written = true;
        }
        // When the key itself repeats, the item that ends it also closes the group. The flag goes
        // back on so that the repetitions become keys too, and is cleared again below before this
        // item is written.
        if (item == s_.keyEnd) s_.keyFlag = true;
        endGroup();
      }
    }
    if (item == s_.keyEnd) s_.keyFlag = false;
    // An item that closed the group before it and repeats itself could not open its own group
    // above, where the old one was still open, so it does so here.
    if (!last && item->occurs() > 1 && item != s_.occurring) {
      s_.occurring = item;
      s_.occursOpen = true;
      s_.pending.push_back(item);
      genDdsField(item);
    } else if (last && item->occurs() > 1 && item != s_.occurring && !written) {
      s_.occurring = item;
      s_.occursOpen = true;
      s_.pending.push_back(item);
      genDdsField(item);
      // No further item will come to close this group, so it is closed at once.
      endGroup();
    } else if (!written) {
      genDdsField(item);
    }
  }
  s_.keyEnd = nullptr;
}

void DdsWriter::genDdsField(const Tvl_RecordItem* item) {
  if (item->firstChild) return;
  const AString& source = item->tvlName();
  AString name = source;
  // A filler is written "*" in the definition.
  const bool filler = (item->ref.core && item->ref.core->isFiller()) || source == "*";
  if (filler) {
    name = numbered("FILLR", ++s_.fillerCounter);
    comment(source + " was renamed to " + name);
  } else if (tooLong(source) || s_.occursOpen) {
    // Inside a repeating group short names are replaced too, since each repetition would otherwise
    // write the same name.
    name = numbered("FIELD", ++s_.fieldCounter);
    comment(source + " was renamed to " + name);
  }
  const uint32_t b = static_cast<uint32_t>(item->bytes());
  const uint32_t decimals = static_cast<uint32_t>(item->decimals());
  // Two digits to a byte, less half a byte for the sign: 3 bytes hold 5 digits. Ten bytes would
  // give 19, but 18 is used.
  auto packed = [](uint32_t bytes) { return bytes >= 1 && bytes <= 9 ? 2 * bytes - 1 : bytes == 10 ? 18 : bytes; };
  uint32_t length = 0;
  const char* type = nullptr;
  bool withDecimals = false;
  switch (item->dataType()) {
    case dt_BIN:
      length = b == 2 ? 4 : b == 4 ? 9 : b == 8 ? 18 : packed(b);
      type = "B";
      withDecimals = true;
      break;
    case dt_CHA: length = b; type = "A"; break;
    case dt_DBCS: length = b / 2; type = "G"; break;
    case dt_HEX: length = b; type = "H"; break;
    case dt_MIX: length = b; type = "O"; break;
    case dt_NUM:
    case dt_NUMC: length = b; type = "S"; withDecimals = true; break;
    case dt_PACK:
    case dt_PACF: length = packed(b); type = "P"; withDecimals = true; break;
    default: break;
  }
  if (item->dataType() == dt_BIN && length == 18) {
    // A binary field of 18 digits is written as two of 9.
    const uint32_t firstNumber = ++s_.fieldCounter, secondNumber = ++s_.fieldCounter;
    // Both halves draw on the field counter: from a counter of 4 they become FIELD00005 and
    // FIELD00006. In a key both are listed, in this order.
    const AString a = numbered("FIELD", firstNumber), c = numbered("FIELD", secondNumber);
    comment(source + " was renamed to " + a + " and " + c);
    for (const AString& part : {a, c}) {
      fieldLine(part, 9, "B", true, decimals);
      if (s_.keyFlag) s_.keyList.push_back(part);
    }
    return;
  }
  // The key takes the name as written, after any renaming, so that the K line matches a field of
  // this format.
  if (s_.keyFlag) s_.keyList.push_back(name);
  fieldLine(name, length, type, withDecimals, decimals);
}
}  // namespace

void Task_GenAppl::yrbgcdds() {
  // A member of another writer may have left an indentation pushed.
  if (gen.indentWidth() > 0) gen.popIndent();
  DdsWriter(appl).writeAll();
}
