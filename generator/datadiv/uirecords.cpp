// User-interface records: their record groups with the modified-data tags and
// the extension that describes them to the marshalling service, the error
// service request block, and the sections that move a record between the
// gateway blocks and the program's storage.
#include <cctype>
#include <string>
#include <vector>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "items.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "uisegments.h"

extern ModuleSlot modYRBRCUIR;

namespace {

constexpr uint8_t kUserInterface = 7;
constexpr int kWebTrans = 4;
// The header after the eye-catcher (24 bytes) and the end marker (4 bytes).
constexpr uint32_t kGroupOverhead = 28;
// The fixed part of the gateway block around a record, and each descriptor.
constexpr uint64_t kGatewayFixed = 26, kGatewayPerSegment = 8;
constexpr const char* kExtensionLevel = "03";
constexpr unsigned long kRecordComment = 455, kInComment = 456, kOutComment = 457, kClearComment = 458;

std::string usage() { return taskSet.strComp.str(); }
std::string num(uint64_t v) { return std::to_string(v); }
std::string blanks(size_t n) { return std::string(n, ' '); }
void line(unsigned long site, size_t indent, const std::string& text) {
  cobol::line(modYRBRCUIR, site, indent, AString(text));
}

using Items = std::vector<const Tvl_RecordItem*>;

Items itemsOf(const Tvl_Record& r) {
  Items out;
  if (!r.items) return out;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r.items); n; n = n->nextNode()) out.push_back(n->element);
  return out;
}

bool isArraySegment(const Tvl_RecordItem& i) { return !i.UINumOccursItemName.empty(); }
bool isInput(const Tvl_RecordItem& i) { return !i.editRtnName.empty(); }
bool isSingleInput(const Tvl_RecordItem& i) { return isInput(i) && i.occurs() <= 1 && i.totalOccurs() <= 1; }
bool isArrayInput(const Tvl_RecordItem& i) { return isInput(i) && (i.occurs() > 1 || i.totalOccurs() > 1); }
uint64_t bytesOf(const Tvl_RecordItem& i) { return i.bytes() > 0 ? static_cast<uint64_t>(i.bytes()) : 0; }
uint64_t occursOf(const Tvl_RecordItem& i) { return i.occurs() > 0 ? static_cast<uint64_t>(i.occurs()) : 0; }

// The nearest item at or before `at` whose own OCCURS is above 1: the
// element count and length that an array input item's tags and offsets use.
const Tvl_RecordItem* occurringAtOrBefore(const Items& items, size_t at) {
  for (size_t i = at + 1; i-- > 0;)
    if (items[i]->occurs() > 1) return items[i];
  return nullptr;
}

[[noreturn]] void refuse(unsigned long site, const std::string& text) {
  Cnd_Severe c(modYRBRCUIR, static_cast<int>(site), 62);
  c.addInsert(AString(modYRBRCUIR.tagText()));
  c.addInsert(AString(text));
  c.trap();
}

// The descriptors of a record, its array items in list order. A record whose
// arrays overlap, or pass its end, ends the run: a negative length would
// send the marshalling service outside the record.
std::vector<uisegments::Descriptor> segments(const Tvl_Record& r, const Items& items) {
  std::vector<uisegments::ArrayItem> arrays;
  for (const Tvl_RecordItem* i : items)
    if (isArraySegment(*i)) arrays.push_back({i->offset, occursOf(*i), bytesOf(*i)});
  std::vector<uisegments::Descriptor> out;
  if (!uisegments::cut(arrays, r.recordMaxSize, out)) refuse(1, "Overlapping UI record segments in " + r.genName().str());
  return out;
}

// The hash code becomes the value of a hexadecimal literal.
void checkHashCode(const Tvl_Record& r) {
  const std::string& h = r.UIHashCode.str();
  bool valid = !h.empty() && h.size() % 2 == 0;
  for (char c : h)
    if (!std::isxdigit(static_cast<unsigned char>(c))) valid = false;
  if (!valid) refuse(2, "Invalid UI hash code for record " + r.genName().str());
}

bool isUIRecord(const Tvl_Record& r) { return r.recordType == kUserInterface; }
bool hasExtension(const Tvl_Record& r) { return r.isConversed || r.isFirstUIRecord || r.usedInXferWithUIRecord; }
bool getsGroup(const Tvl_Record& r) { return isUIRecord(r) && !r.parameterMark; }

template <class F>
void forEachRecord(F&& f) {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) f(*n->element);
}

// ---- record groups ----------------------------------------------------------

void header(const Tvl_Record& r, const std::string& name) {
  gen.CommentSeparator(modYRBRCUIR, 10);
  gen.Comment(modYRBRCUIR, 11, kRecordComment) << r.tvlName();
  gen.endLine();
  gen.CommentSeparator(modYRBRCUIR, 12);
  line(20, 7, "01  QYWUI-" + name + "-GP.");
  line(21, 11, "02  " + name + "-ID" + blanks(16) + "PIC X(8)");
  line(22, 39, "VALUE \"UQKASUIR\".");
  cobol::dataLine(modYRBRCUIR, 23, 11, AString("02  " + name + "-LL "), AString("PIC S9(8) " + usage()));
  line(24, 39, "VALUE +" + num(uint64_t(r.mdtFieldCount) + r.recordMaxSize + kGroupOverhead) + ".");
  line(25, 11, "02  FILLER" + blanks(18) + "PIC X(2) VALUE SPACES.");
  line(26, 11, "02  " + name + "-BEAN-NAME PIC X(18)");
  line(27, 39, "VALUE " + cobol::quoted(r.tvlName().str()) + ".");
}

void redefiningRecords(const Tvl_Record& r) {
  for (const Tvl_Record* redefining : r.redefiningRecords()) {
    const Tvl_Record& s = *redefining;
    s.genProlog();
    s.genAliasComment();
    line(50, 11, "02  " + s.genName().str() + " REDEFINES " + r.genName().str() + ".");
    s.genRecordItems(0, 0);
    const bool shorter = s.recordMaxSize < r.recordMaxSize;
    const std::string filler = "PIC X(" + num(shorter ? r.recordMaxSize - s.recordMaxSize : 0) + ").";
    if (shorter) line(51, 13, "03  FILLER" + blanks(18) + filler);
    if (s.usedInSetEmpty) {
      line(52, 11, "02  QYW-INIT-" + s.genName().str() + " REDEFINES " + s.genName().str() + ".");
      s.genEmptyRecordItems(0);
      if (shorter) cobol::dataLine(modYRBRCUIR, 53, 13, AString("03  FILLER "), AString(filler));
    }
  }
}

// A FILLER of the extension: its picture, then its value.
void filler(unsigned long site, unsigned digits, uint64_t value) {
  line(site, 13, "04  FILLER" + blanks(16) + "PIC S9(" + num(digits) + ") " + usage());
  line(site + 1, 39, "VALUE +" + num(value) + ".");
}
// A named binary field of the extension at `level`.
void field(unsigned long site, const char* level, const std::string& name, unsigned digits, uint64_t value) {
  line(site, 13, std::string(level) + "  " + name);
  line(site + 1, 39, "PIC S9(" + num(digits) + ") " + usage());
  line(site + 2, 39, "VALUE +" + num(value) + ".");
}

void tags(const Tvl_Record& r, const std::string& name, const Items& items, bool input) {
  if (input && r.singleMdtFieldCount != 0) {
    line(70, 11, "02  " + name + "-SINGLE-ITEM-MOD-TAGS.");
    for (const Tvl_RecordItem* i : items) {
      if (!isSingleInput(*i)) continue;
      line(71, 12, "03 " + i->genName().str() + "-MODIFIED-SW PIC X(1) VALUE \"N\".");
      line(72, 14, "88 " + i->genName().str() + "-MODIFIED VALUE \"Y\".");
    }
  }
  if (input && r.arrayMdtFieldCount != 0) {
    line(73, 11, "02  " + name + "-ARRAY-ITEM-MOD-TAGS.");
    for (size_t at = 0; at < items.size(); ++at) {
      if (!isArrayInput(*items[at])) continue;
      const Tvl_RecordItem* group = occurringAtOrBefore(items, at);
      line(74, 12, "03 " + items[at]->genName().str() + "-MODIFIED-SW PIC X(1) OCCURS " +
                       num(group ? occursOf(*group) : 0) + " TIMES VALUE \"N\".");
      line(75, 14, "88 " + items[at]->genName().str() + "-MODIFIED VALUE \"Y\".");
    }
  }
}

void extension(const Tvl_Record& r, const std::string& name, const Items& items,
               const std::vector<uisegments::Descriptor>& descriptors, bool input) {
  line(80, 11, "02  " + name + "-EXTENSION.");
  // The fields before the descriptor and offset groups stand at the groups'
  // level 03: a level-03 group after level-04 items of the same group is
  // refused by strict compilers. The storage is the same.
  line(81, 13, std::string(kExtensionLevel) + "  " + name + "-HASH-CD");
  line(82, 39, "PIC X(4)");
  line(83, 39, "VALUE X\"" + r.UIHashCode.str() + "\".");
  field(84, kExtensionLevel, name + "-MAX-RECORD-LEN", 9, r.recordMaxSize);
  // The descriptors counted as written, so the lengths always agree with them.
  const uint64_t count = descriptors.size();
  field(87, kExtensionLevel, name + "-MAX-RECORD-GATEWAY-LEN", 9, r.recordMaxSize + kGatewayFixed + kGatewayPerSegment * count);
  field(90, kExtensionLevel, name + "-OUT-SEGMENT-CNT", 4, count);
  field(93, kExtensionLevel, name + "-SINGLE-IN-FIELD-CNT", 4, r.singleMdtFieldCount);
  field(96, kExtensionLevel, name + "-ARRAY-IN-FIELD-CNT", 4, r.arrayMdtFieldCount);
  field(99, kExtensionLevel, name + "-TOTAL-MDT-TAG-CNT", 4, r.mdtFieldCount);
  line(102, 12, "03  " + name + "-OUTPUT-SEGMENT-DESC.");
  for (size_t n = 0; n < descriptors.size(); ++n) {
    const uisegments::Descriptor& d = descriptors[n];
    filler(103, 4, d.maxCount);
    if (d.array < 0) {
      filler(105, 4, d.count);
    } else {
      field(107, "04", name + "-SEGMENT-" + num(n + 1) + "-OCCURS", 4, d.count);
    }
    filler(110, 9, d.length);
    filler(112, 9, d.offset);
  }
  if (input && r.singleMdtFieldCount != 0) {
    line(120, 12, "03  " + name + "-SINGLE-INPUT-OFFSETS.");
    for (const Tvl_RecordItem* i : items)
      if (isSingleInput(*i)) filler(121, 9, i->offset);
  }
  if (input && r.arrayMdtFieldCount != 0) {
    line(125, 12, "03  " + name + "-ARRAY-INPUT-OFFSETS.");
    for (size_t at = 0; at < items.size(); ++at) {
      if (!isArrayInput(*items[at])) continue;
      const Tvl_RecordItem* group = occurringAtOrBefore(items, at);
      filler(126, 9, items[at]->offset);
      filler(128, 9, group ? occursOf(*group) : 0);
      filler(130, 9, group ? bytesOf(*group) : 0);
    }
  }
}

void recordGroup(const Tvl_Record& r) {
  const std::string name = r.genName().str();
  const Items items = itemsOf(r);
  // Everything that can end the run is checked before the first line.
  std::vector<uisegments::Descriptor> descriptors;
  if (r.recordMaxSize != 0 && hasExtension(r)) {
    checkHashCode(r);
    descriptors = segments(r, items);
  }
  header(r, name);
  r.genProlog();
  r.genAliasComment();
  line(40, 11, "02  " + name + ".");
  if (r.recordMaxSize == 0) {
    cobol::blankLine(modYRBRCUIR, 41);
    return;
  }
  r.genRecordItems(1, 0);
  if (r.usedInSetEmpty) {
    line(42, 11, "02  QYW-INIT-" + name + " REDEFINES " + name + ".");
    r.genEmptyRecordItems(0);
  }
  redefiningRecords(r);
  line(60, 11, "02  FILLER" + blanks(18) + "PIC X(4)");
  line(61, 39, "VALUE \"*END\".");
  if (hasExtension(r)) {
    const bool input = r.mdtFieldCount > 0 && (r.isConversed || r.isFirstUIRecord);
    tags(r, name, items, input);
    extension(r, name, items, descriptors, input);
  }
  cobol::blankLine(modYRBRCUIR, 140);
}

// ---- marshalling sections ----------------------------------------------------

void serviceCall(unsigned long site, const std::string& svc, const char* function, const char* gatewayBlock,
                 const std::string& name) {
  line(site, 11, std::string("MOVE ") + function + " TO QYWRTS-SVCS-NUM");
  line(site + 1, 11, "CALL " + cobol::quoted(svc) + " USING QYWRTS-CONTROL-BLOCK");
  line(site + 2, 33, "QYWRTS-REQUEST-BLOCK");
  line(site + 3, 33, gatewayBlock);
  line(site + 4, 33, "QYWUI-" + name + "-GP");
  line(site + 5, 11, "IF QYWRTS-TERMINATE");
  line(site + 6, 15, "GO TO  QYWTERMINATE");
  line(site + 7, 11, "END-IF.");
}

void sectionHead(unsigned long site, unsigned long comment, const Tvl_Record* r, const std::string& section) {
  gen.CommentSeparator(modYRBRCUIR, site);
  if (r) gen.Comment(modYRBRCUIR, site + 1, comment) << r->tvlName();
  else gen.Comment(modYRBRCUIR, site + 1, comment);
  gen.endLine();
  gen.CommentSeparator(modYRBRCUIR, site + 2);
  line(site + 3, 7, section + " SECTION.");
}

void sectionEnd(unsigned long site, const std::string& section) {
  line(site, 7, section + "-X.");
  line(site + 1, 11, "EXIT.");
  cobol::blankLine(modYRBRCUIR, site + 2);
}

void marshalling(const Tvl_Record& r, const std::string& svc) {
  const std::string name = r.genName().str();
  const Items items = itemsOf(r);
  std::vector<uisegments::Descriptor> descriptors;
  if (hasExtension(r)) descriptors = segments(r, items);
  if (r.isConversed || r.isFirstUIRecord) {
    const std::string section = "QYW-MARSHALL-IN-" + name;
    sectionHead(200, kInComment, &r, section);
    serviceCall(210, svc, "QYWRTS-MARSHALL-IN-UIR", "QYWWNQ-GWS-IN-BLOCK", name);
    sectionEnd(220, section);
  }
  if (!hasExtension(r)) return;
  const std::string section = "QYW-MARSHALL-OUT-" + name;
  sectionHead(230, kOutComment, &r, section);
  Items arrays;
  for (const Tvl_RecordItem* i : items)
    if (isArraySegment(*i)) arrays.push_back(i);
  for (size_t n = 0; n < descriptors.size(); ++n) {
    if (descriptors[n].array < 0) continue;
    const Tvl_RecordItem& array = *arrays[static_cast<size_t>(descriptors[n].array)];
    const AString& count = array.UINumOccursItem ? array.UINumOccursItem->genName() : array.UINumOccursItemName;
    line(240, 11, "MOVE " + count.str() + " TO");
    line(241, 15, name + "-SEGMENT-" + num(n + 1) + "-OCCURS");
  }
  serviceCall(250, svc, "QYWRTS-MARSHALL-OUT-UIR", "QYWWNQ-GWS-OUT-BLOCK", name);
  sectionEnd(260, section);
}

void clearingSection() {
  const std::string section = "QYW-CLEAR-WEB-OUTPUT-BUFFER";
  sectionHead(300, kClearComment, nullptr, section);
  if (taskSet.targSys() == sys_ZORVS) line(310, 11, "MOVE 32763 TO QYWWNQ-GWS-OUT-COMMAREA-LN");
  line(311, 11, "MOVE ZEROS TO QYWWNQ-GWS-OUT-DATA-AREA-LN");
  line(312, 11, "MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-SSM-BYTE");
  line(313, 11, "MOVE SPACES TO QYWWNQ-GWS-OUT-TRANS-NAME");
  line(314, 11, "MOVE SPACES TO QYWWNQ-GWS-OUT-BEAN-NAME");
  line(315, 11, "MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-BEAN-HASH-CD");
  line(316, 11, "MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-QYWAID-CODE");
  line(317, 11, "MOVE LOW-VALUES TO QYWWNQ-GWS-OUT-BYPASS-EDIT.");
  sectionEnd(320, section);
}

}  // namespace

void Task_GenAppl::genQYWUIERRServiceRequestBlock(uint32_t n) {
  line(1, 7, "01  QYWRTS-UIERR-REQUEST-BLOCK.");
  line(2, 11, "05 QYWRTS-UIERR-SVCS-NUM" + blanks(5) + "PIC S9(9) " + usage() + ".");
  line(3, 11, "05 QYWRTS-UIERR-RET-CODE" + blanks(5) + "PIC S9(9) " + usage() + ".");
  line(4, 11, "05 QYWRTS-UIERR-UI-ITEM-PTR  USAGE IS POINTER.");
  line(5, 11, "05 QYWRTS-UIERR-TEXT-COUNT   PIC S9(9) " + usage() + ".");
  line(6, 11, "05 QYWRTS-UIERR-TEXT-ARRAY OCCURS " + num(n) + ".");
  line(7, 14, "10 QYWRTS-UIERR-TEXT-PTR USAGE IS POINTER.");
}

void Task_GenAppl::genUIRecords() {
  forEachRecord([](const Tvl_Record& r) {
    if (getsGroup(r)) recordGroup(r);
  });
}

void Task_GenAppl::genUIRecordMarshalling() {
  const std::string svc = taskSet.uqkSVC.str();
  forEachRecord([&](const Tvl_Record& r) {
    if (isUIRecord(r)) marshalling(r, svc);
  });
  if (appl && appl->appType == kWebTrans) clearingSection();
}
