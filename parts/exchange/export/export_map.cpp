// Writers of maps and their fields.
#include <cstring>
#include <string>

#include "export_internal.h"

namespace esfx {
namespace {

// Writes one map as keyword records: header, device list, presentation settings, then a block for
// each field in chain order. writeMap sends variable fields to variableField and writes constant
// ones itself; both ways share fieldText and fieldAttributes. Only format literals are folded to
// lower case, not the values put into them, so tags passed as values come from a table chosen by
// esfUpper. The split of a member name into group and map is also offered to C callers at the end.
constexpr uint32_t kDeviceRows = 24;
// Six names of 8 columns after the 23 columns of keyword and blanks make 71, the longest record
// that needs no continuation.
constexpr uint32_t kDevicesPerRecord = 6;
enum : uint8_t {
  kFieldVariable = 0x01, kFieldDbcs = 0x02, kFieldMix = 0x04, kFieldOLeft = 0x08, kFieldOOver = 0x10,
  kFieldORight = 0x20, kFieldOUnder = 0x40, kFieldAskip = 0x80,
};
enum : uint8_t {
  kAttrProtect = 0x01, kAttrMdt = 0x02, kAttrData = 0x04, kAttrDetect = 0x08, kAttrFill = 0x10,
  kAttrEnter = 0x20, kAttrCursor = 0x40, kAttrNumeric = 0x80,
};

// "GRP1 MAP01" gives GRP1 and MAP01. A name without a blank after its first word leaves both parts
// empty, and blanks behind the map name are kept.
void splitMapName(const std::string& name, std::string& group, std::string& map) {
  group.clear();
  map.clear();
  size_t start = name.find_first_not_of(' ');
  if (start == std::string::npos) return;
  size_t blank = name.find(' ', start);
  if (blank == std::string::npos) return;
  size_t mapStart = name.find_first_not_of(' ', blank);
  group = name.substr(start, blank - start);
  if (mapStart != std::string::npos) map = name.substr(mapStart);
}

// Joins the period that ends the tag, the leading blanks, which are stored only as a count, and
// the text. A count of 2 with "AB" gives ".  AB".
void fieldText(EsfWriter& w, const MapField& f, uint32_t flags, bool doubleByte) {
  std::string built = ".";
  const NlsVars* v = pNlsVars;
  for (uint16_t i = 0; i < f.leading; ++i) {
    // A double-byte field needs two-byte blanks, so each counted blank adds two bytes. They are
    // copied in memory order, and encode later puts the shift characters around the run.
    if (doubleByte && v != nullptr) {
      char blank[2];
      std::memcpy(blank, &v->usDbcsBlank, 2);
      built.append(blank, 2);
    } else {
      built += ' ';
    }
  }
  built += linkedText(f.text, f.textLength);
  record(w, encode(built, flags));
}

void fieldAttributes(EsfWriter& w, const MapField& f) {
  bool variable = f.flags & kFieldVariable;
  const char* tag = esfUpper != 0 ? text(aszAttrTagU, variable) : text(aszAttrTag, variable);
  // Autoskip outranks protect: with both bits set the result is 2, with protect alone 1, with
  // neither 0.
  uint32_t protection = (f.flags & kFieldAskip) ? 2 : (f.attributes & kAttrProtect) ? 1 : 0;
  recordf(w, "%-6s     HILITE    = %-8s INTENSE = %-6s PROTECT = %-10s", tag, text(aszHilite, f.hilite),
          text(aszIntensity, f.intensity), text(aszProtection, protection));
  recordf(w, "           COLOR     = %-9s    DATA = %-7s", text(aszColor, f.color),
          text(aszData, (f.attributes & kAttrData) ? 1 : 0));
  recordf(w, "           ENTER     = %-2s MDT = %-2s FILL = %-2s CURSOR = %-2s DETECT = %-2s",
          yesNo(f.attributes & kAttrEnter), yesNo(f.attributes & kAttrMdt), yesNo(f.attributes & kAttrFill),
          yesNo(f.attributes & kAttrCursor), yesNo(f.attributes & kAttrDetect));
  const uint8_t outline = kFieldOLeft | kFieldOOver | kFieldORight | kFieldOUnder;
  std::string value;
  // Four set sides have a single word of their own. Otherwise the words are joined in the fixed
  // order right, left, over, under, and entry 0 stands for no side at all.
  if ((f.flags & outline) == outline) {
    value = text(aszOutline, 1);
  } else {
    if (f.flags & kFieldORight) value += text(aszOutline, 2);
    if (f.flags & kFieldOLeft) value += text(aszOutline, 3);
    if (f.flags & kFieldOOver) value += text(aszOutline, 4);
    if (f.flags & kFieldOUnder) value += text(aszOutline, 5);
    if (value.empty()) value = text(aszOutline, 0);
  }
  recordf(w, "           OUTLINE   = %-s", value.c_str());
}

void variableField(EsfWriter& w, const MapField& f, bool mapFold) {
  const MapFieldVar* v = f.variable.get();
  bool named = v != nullptr && !empty(v->name);
  // Index 0 or 1 marks the occurrence that carries decimals, description, edit order and edits;
  // later occurrences write just their name and index.
  bool first = v != nullptr && v->index < 2;
  if (v != nullptr) {
    if (v->decimals != 0 && named && first) recordf(w, "           DECIMALS  = %02u", v->decimals);
    if (named) recordf(w, "           NAME      = %-s", copyName(field(v->name)).c_str());
    if (v->index > 0 && named) recordf(w, "           INDEX     = %04u", static_cast<unsigned>(v->index));
    if (!empty(v->desc) && named && first) description(w, field(v->desc));
    if (v->editOrder != 0 && named && first) recordf(w, "           EDITORDR  = %03u", v->editOrder);
  }
  if (f.textLength != 0 && f.text) fieldText(w, f, 0, (f.flags & kFieldDbcs) != 0);
  // The field named QYWMSG gets no edits even when it has some.
  if (named && field(v->name) != "QYWMSG" && first && (v->mapEdits || v->numEdits)) {
    // Numeric is tested first here, so a field that is both numeric and double-byte has its edits
    // written as type 5.
    uint32_t type = (f.attributes & kAttrNumeric) ? 5 : (f.flags & kFieldDbcs) ? 2 : (f.flags & kFieldMix) ? 4 : 1;
    mapEdits(w, v->mapEdits.get(), v->numEdits.get(), type, mapFold);
  }
  fieldAttributes(w, f);
  recordf(w, ":EVFIELD.");
}

}  // namespace

void writeMap(EsfWriter& w, const ExpandedMap& map) {
  std::string group, mapName;
  splitMapName(w.memberName, group, mapName);
  recordf(w, ":MAP       GRPNAME   = %-6s       MAPNAME = %-8s", copyName(group).c_str(), copyName(mapName).c_str());
  recordf(w, "           DATE      = '%-10s'        TIME = '%-8s'", w.memberDate, w.memberTime);
  if (map.startLine != 0)
    recordf(w, "           MAPSIZE   = %03u %03u     STARTPOS = %04u %04u", map.mapLines, map.mapColumns,
            map.startLine, map.startColumn);
  else
    recordf(w, "           MAPSIZE   = %03u %03u     STARTPOS = %-4s %-4s", map.mapLines, map.mapColumns, "NEXT",
            "SAME");
  if (CmnDeviceQueryDBCS(map.devices) != 0) recordf(w, "           SOSIPOS   = %-3s", yesNo(map.flags & 0x01));
  if (!empty(map.helpMap)) recordf(w, "           HELPMAP   = %-8s", copyName(field(map.helpMap)).c_str());
  if (map.helpKey != 0) recordf(w, "           HELPKEY   = %02u", map.helpKey);
  std::string keys;
  // A zero is an unused slot and not the end of the list, so later keys are still picked up.
  for (uint8_t k : map.bypassKeys)
    if (k != 0) keys += text(aszPFKeys, k);
  if (!keys.empty()) recordf(w, "           BYPKEY    = %-s", keys.c_str());
  std::string names;
  uint32_t inGroup = 0;
  bool firstRecord = true;
  for (uint32_t row = 0; row < kDeviceRows; ++row) {
    if (map.devices[row] == 'S') {
      const char* name = CmnDeviceQueryName(row, nullptr, nullptr);
      names += format("%-8s", name != nullptr ? name : "");
      ++inGroup;
    }
    // A record goes out after six names and at the last row, there even with no names left. Eight
    // selected devices give one record of six and one of two.
    if (inGroup == kDevicesPerRecord || row == kDeviceRows - 1) {
      // The last name is padded to 8 columns; the padding is dropped before writing.
      size_t end = names.find_last_not_of(' ');
      names.resize(end == std::string::npos ? 0 : end + 1);
      recordf(w, firstRecord ? "           DEVICES   = %-s" : "                       %-s", names.c_str());
      firstRecord = false;
      names.clear();
      inGroup = 0;
    }
  }
  recordf(w, ":PRESENT   VARFOLD   = %-3s    DEFFOLD  = %-3s", yesNo(map.flags & 0x02), yesNo(map.flags & 0x04));
  std::string tabs;
  for (uint16_t t : map.tabPositions) {
    // Unlike the bypass keys, the tab list ends at its first zero. An empty list is written as 01.
    if (t == 0) break;
    tabs += std::to_string(t) + " ";
  }
  recordf(w, "           TABPOS    = %s", tabs.empty() ? "01" : tabs.c_str());
  for (const MapField* f = map.fields.get(); f != nullptr; f = f->next.get()) {
    // Row and column both 0 mean the field has no place on the map. A constant one then writes no
    // attributes, and without text nothing at all.
    bool placed = f->row != 0 || f->column != 0;
    bool variable = f->flags & kFieldVariable;
    if (placed || f->textLength != 0) {
      const char* tag = esfUpper != 0 ? text(aszFieldTagU, variable) : text(aszFieldTag, variable);
      recordf(w, "%-7s    ROW       = %03u    COLUMN = %03u", tag, f->row, f->column);
      const char* type = (f->flags & kFieldDbcs)       ? "DBCS"
                         : (f->flags & kFieldMix)      ? "MIX"
                         : (f->attributes & kAttrNumeric) ? "NUM"
                                                        : "CHA";
      recordf(w, "           TYPE      = %-4s   BYTES  = %05u", type, f->bytes);
    }
    if (variable) {
      // Bit 0x02 is the flag already written as VARFOLD; the edits need it too.
      variableField(w, *f, (map.flags & 0x02) != 0);
    } else {
      if (f->textLength != 0 && f->text) fieldText(w, *f, 0, (f->flags & kFieldDbcs) != 0);
      if (placed) fieldAttributes(w, *f);
      if (placed || f->textLength != 0) recordf(w, ":ECFIELD.");
    }
  }
  modelInfo(w, map.nodes);
  recordf(w, ":EMAP.");
  record(w, " ");
}

}  // namespace esfx

// Both outputs are emptied before the arguments are checked, so a call with one null pointer still
// leaves the other output empty. No sizes are passed: each buffer must hold its part and a NUL.
extern "C" void UtlSplitMapName(const char* memberName, char* groupOut, char* mapOut) {
  if (groupOut != nullptr) groupOut[0] = '\0';
  if (mapOut != nullptr) mapOut[0] = '\0';
  if (memberName == nullptr || groupOut == nullptr || mapOut == nullptr) return;
  std::string group, map;
  esfx::splitMapName(memberName, group, map);
  std::strcpy(groupOut, group.c_str());
  std::strcpy(mapOut, map.c_str());
}
