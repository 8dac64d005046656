// Working-storage data of the mapping services program that the sections
// share: the message-format bypass data, the clear adjuncts with the print
// work areas and buffers, and one characteristics entry per print map.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspitems.h"
#include "mspwriter.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes COBOL data entries into three modules. The clear adjuncts come from one long method that
// adds or leaves out items by target system, program variant, PLUD choice and print map flag. It
// works mostly through an ItemWriter, which keeps the running site and the clause column between
// calls, so the order of calls is the order of storage. The bypass data is a fixed list with a
// second half for groups with print maps. For the characteristics, the group's method picks the
// print maps, and each writes its own entry from its position, size and narrowest device.
extern ModuleSlot modYRBMPIDF, modYRBMPDAT, modYRBMPCHR;

namespace {

constexpr int kTovaPc = sys_QL5TOVA, kMidrange = sys_KS700;
using maps::kLongPrintLineFlag;
using maps::kPrintMapFlag;

AString blanks(size_t n) { return AString(std::string(n, ' ')); }
// Gives a numeric literal its explicit sign: the line-count size of 24 + 8 * 11 in the
// message-format variant becomes +112.
AString plus(uint64_t n) { return "+" + AString(static_cast<unsigned long long>(n)); }

// A map of the group holds a field array: the sections that clear, empty and
// format its fields loop over its occurrences with QYWMAP-INDEX.
bool holdsFieldArray(const Tvl_MapGroup& g) {
  // Looks at terminal and print maps alike and stops at the first field with more than one
  // occurrence. A group without maps or fields gives false.
  for (auto* n = seqFirst<Tvl_Map*>(g.maps); n; n = n->nextNode())
    for (auto* v = seqFirst<Tvl_MapVariable*>(n->element->editOrderVariables); v; v = v->nextNode())
      if (v->element->occurs() > 1) return true;
  return false;
}

// Items of working storage whose clauses start in one column (40, 44 or 50)
// and whose values stand on the next line in the same column.
class ItemWriter {
 public:
  // Keeps a reference, so the module has to outlive the writer. The given site goes to the first
  // line, and each further line takes the next number.
  ItemWriter(Module& m, unsigned long site) : m_(m), site_(site) {}
  // Stays in force for the items, conditions and value lines that follow, until the next call. The
  // clause line of redefines keeps to column 40 regardless.
  void column(size_t c) { column_ = c; }

  // A group item.
  void group(int level, const AString& name) { cobol::line(m_, site_++, indentOf(level), levelText(level) + name + "."); }
  // An elementary item: `clause` (a picture or usage, without its period),
  // then `value` on a line of its own when there is one.
  void item(int level, const AString& name, const AString& clause, const AString& value = AString()) {
    // An empty value means no VALUE clause, and then the period goes right after the picture. With
    // the value SPACES two lines come out: the picture without a period, then VALUE SPACES with
    // it.
    cobol::line(m_, site_++, 0, placed(blanks(indentOf(level)) + levelText(level) + name, clause + (value.empty() ? "." : "")));
    if (!value.empty()) valueLine(value);
  }
  // A condition name under the item before it.
  void condition(const AString& name, const AString& value) {
    // COBOL attaches a level-88 name to the item above it, so no other item may be slipped in
    // between.
    cobol::line(m_, site_++, 0, placed(blanks(13) + "88  " + name, "VALUE " + value + "."));
  }
  // An item redefining another, its clause on the next line at column 40.
  void redefines(int level, const AString& name, const AString& target, const AString& clause) {
    // COBOL wants the redefining entry right behind its target, so this call has to follow the
    // target's item directly.
    cobol::line(m_, site_++, indentOf(level), levelText(level) + name + " REDEFINES " + target);
    cobol::line(m_, site_++, 39, clause + ".");
  }
  // An item whose clause goes on over the lines that follow.
  void open(int level, const AString& name, const AString& clause) {
    // No period is written here: the caller adds the remaining phrases itself and has to end the
    // last one with a period.
    cobol::line(m_, site_++, 0, placed(blanks(indentOf(level)) + levelText(level) + name, clause));
  }
  // Counts blanks before the text, one less than the column: 39 blanks put VALUE in column 40.
  void valueLine(const AString& value) { cobol::line(m_, site_++, column_ - 1, "VALUE " + value + "."); }
  void blankLine() { cobol::blankLine(m_, site_++); }
  void binary(int level, const AString& name, unsigned digits, const AString& value = AString()) {
    item(level, name, cobol::binaryPic(digits), value);
  }

 private:
  // Knows levels 1, 5 and 10 and takes any other number for 15, as levelText does. A new level
  // needs a branch in both.
  static size_t indentOf(int level) { return level == 1 ? 7 : level == 5 ? 11 : level == 10 ? 13 : 15; }
  static AString levelText(int level) {
    return AString(level == 1 ? "01  " : level == 5 ? "05  " : level == 10 ? "10  " : "15  ");
  }
  AString placed(const AString& head, const AString& clause) const { return msp::placed(head, column_, clause); }

  Module& m_;
  unsigned long site_;
  size_t column_ = 40;
};

// The device a map's characteristics describe: the narrowest of its devices,
// the first of equally narrow ones.
const Tvl_Device* narrowestDevice(const Tvl_Map& map) {
  // The strict comparison keeps the first of equal widths: for devices of 132, 80 and 80 columns
  // the second is chosen. A map without devices gives null, which the caller has to handle.
  const Tvl_Device* chosen = nullptr;
  for (auto* n = seqFirst<Tvl_Device*>(map.devices); n; n = n->nextNode())
    if (!chosen || n->element->deviceCols() < chosen->deviceCols()) chosen = n->element;
  return chosen;
}

}  // namespace

void Task_GenMapGroup::genMspWypBypassData() {
  Module& m = modYRBMPIDF;
  const AString u = taskSet.strComp;
  cobol::dataLine(m, 10, 7, "01  QYWMAP-MODNAME", "PIC X(8)");
  // A group named ABC gives "ABCO". The literal fits PIC X(8) as long as the name has at most
  // seven characters.
  cobol::line(m, 11, 39, AString("VALUE ") + cobol::quoted((mapGroup->tvlName() + "O").str()) + ".");
  cobol::dataLine(m, 12, 7, "01  QYWCURSOR-INDEX", "PIC S9(4) " + u);
  cobol::line(m, 13, 39, "VALUE +0.");
  cobol::dataLine(m, 14, 7, "01  QYWFIELD-LENGTH", "PIC X(1).");
  cobol::dataLine(m, 15, 7, "01  QYWCURSOR-POS", "PIC S9(9) " + u + ".");
  // Without the print map flag the list ends here, with the four items above and no bypass area.
  if (!mapGroup->flags[kPrintMapFlag]) return;
  cobol::dataLine(m, 20, 7, "01  QYWWYP-BYPASS-MODNAME", "PIC X(8)");
  cobol::line(m, 21, 39, "VALUE \"ZRS.EDT \".");
  cobol::line(m, 22, 7, "01  QYWWYP-BYPASS-IO-AREA.");
  cobol::line(m, 23, 11, "05  QYWWYP-BYPASS-HEADER.");
  cobol::dataLine(m, 24, 13, "10  QYWWYP-BYPASS-LL", "PIC S9(4) " + u);
  cobol::line(m, 25, 39, "VALUE +0.");
  cobol::dataLine(m, 26, 13, "10  QYWWYP-BYPASS-ZZ", "PIC X(2)");
  cobol::line(m, 27, 39, "VALUE X\"0000\".");
  cobol::line(m, 28, 11, "05  QYWWYP-BYPASS-DATA.");
  // Starts as X"0C", so QYWWYP-BYPASS-FORM-FEED holds at first. Setting QYWWYP-BYPASS-NEW-LINE
  // turns the byte into X"15".
  cobol::line(m, 29, 13, "10  QYWWYP-BYPASS-COMMAND PIC X(1)");
  cobol::line(m, 30, 39, "VALUE X\"0C\".");
  cobol::dataLine(m, 31, 15, "88  QYWWYP-BYPASS-FORM-FEED ", "VALUE X\"0C\".");
  cobol::dataLine(m, 32, 15, "88  QYWWYP-BYPASS-NEW-LINE  ", "VALUE X\"15\".");
  cobol::dataLine(m, 33, 13, "10  QYWWYP-BYPASS-FOR-FEEDS   ", "PIC X(254)");
  // ALL repeats the byte over the whole picture: 254 times X"15" behind the command byte, which
  // makes 255 bytes of data.
  cobol::dataLine(m, 34, 43, "", "VALUE ALL X\"15\".");
}

void Task_GenMapGroup::genMspClearAdjuncts() {
  Module& m = modYRBMPDAT;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspClearAdjuncts()");
  const int t = taskSet.targSys();
  const bool midrange = t == kMidrange, pc = t == kTovaPc;
  const bool printMaps = mapGroup->flags[kPrintMapFlag] != 0;
  ItemWriter w(m, 10);

  w.group(1, "QYWCLEAR-ADJUNCTS");
  w.group(5, "QYWCLEAR-STATUS-ADJUNCTS");
  w.item(10, "QYWCLEAR-MODIFIED", "PIC X(1)", "\"N\"");
  // FILLER items have no name to set them by, so their start values count by position. Changing
  // the number or order of these lines, or the loop counts below, moves the items behind them.
  w.item(10, "FILLER", "PIC X(1)", "\"N\"");
  w.item(10, "FILLER", "PIC X(1)", "\"2\"");
  w.item(10, "QYWCLEAR-BEEN-MOD", "PIC X(1)", "\"0\"");
  w.binary(10, "FILLER", 4, "+0");
  w.group(5, "QYWCLEAR-REQUEST-ADJUNCTS");
  w.binary(10, "FILLER", 4, "+0");
  for (int i = 0; i < 5; ++i) w.item(10, "FILLER", "PIC X(1)", "\"N\"");
  for (int i = 0; i < 4; ++i) w.item(10, "FILLER", "PIC X(1)", "SPACE");
  w.item(10, "FILLER", "PIC X(1)", "\"N\"");
  w.binary(10, "FILLER", 4, "+0");
  w.item(10, "FILLER", "PIC X(1)", "\"N\"");
  for (int i = 0; i < 2; ++i) w.item(10, "FILLER", "PIC X(1)", "SPACES");
  w.blankLine();

  w.group(1, "QYWPRINT-WORK");
  w.item(5, "QYWPRINT-WORK-PTR", "USAGE IS POINTER");
  if (midrange) {
    w.item(5, "QYWLINE-PTR", "USAGE IS POINTER", "NULLS");
    // The PLUD print section steps from line to line by the pointer's number.
    if (printMaps && taskSet.genMspPlud())
      w.redefines(5, "QYWLINE-PTR-NUM", "QYWLINE-PTR", "PIC 9(9) " + taskSet.strComp);
  }
  for (const char* name : {"QYWPRINT-SKIP-INDEX", "QYWPRINT-SKIP-COUNT", "QYWFLOAT-AREA-REMAINING",
                           "QYWCURRENT-PRINTER-PAGE", "QYWTEMP-CURRENT-ROW"})
    w.binary(5, name, 4);
  w.item(5, "QYWLAST-MAP-WAS-FIXED-SW", "PIC X(1)", "SPACES");
  w.condition("QYWLAST-MAP-WAS-FIXED", "\"Y\"");
  w.condition("QYWLAST-MAP-WAS-NOT-FIXED", "\"N\"");
  if (midrange) w.item(5, "FILLER", "PIC X(1)", "SPACES");
  // Room for the line-count table's fixed part and eleven destinations in
  // the message-format variant, five in the others.
  w.binary(5, "QYWLINECNT-INITIAL-SIZE", 4, plus(24 + 8 * (mspVariant == 1 ? 11 : 5)));

  // The two branches exclude each other. Variants 1 and 3 need a print map, while variant 2 also
  // comes in for PLUD without one. When neither applies, the saved cursor, destination and line
  // count items are left out.
  if ((mspVariant == 1 || mspVariant == 3) && printMaps) {
    w.item(5, "QYWSAVE-CURSOR-OUT-NAME", "PIC X(32)");
    w.binary(5, "QYWSAVE-CURSOR-OUT-OCC", 4);
    // The PLUD print sections set the destination to their PCB's address and
    // the line-count table keeps pointers; the other families of the online
    // variant keep a destination name.
    w.item(5, "QYWCURRENT-DEST", mspVariant == 3 && taskSet.genMspPlud() ? "USAGE IS POINTER" : "PIC X(65)");
    // The midrange target has its QYWLINE-PTR from further up, and a second item of that name in
    // the same group would make references to it ambiguous. A one-byte filler stands here instead.
    if (!midrange) {
      w.item(5, "QYWLINE-PTR", "USAGE IS POINTER", "NULLS");
      w.redefines(5, "QYWLINE-PTR-NUM", "QYWLINE-PTR", "PIC 9(9) " + taskSet.strComp);
    } else {
      w.item(5, "FILLER", "PIC X(1)", "SPACES");
    }
    for (const char* name : {"QYWLINE-COUNT", "QYWPRINT-WORK-IDX", "QYWPRINT-WORK-IDX2", "QYWPRINT-WORK-IDX3"})
      w.binary(5, name, 4);
    // These items exist for kTovaPc alone, so procedure code that names them must be written under
    // the same condition.
    if (pc) {
      w.binary(5, "QYWPRINT-WORK-IDX4", 4);
      w.binary(5, "QYWPRINT-OR-LENGTH", 9);
      w.binary(5, "QYWPRINT-TRAIL-SPACES", 4);
      w.item(5, "QYWDBCS-IN-DBCS-SW", "PIC X", "\"N\"");
      w.condition("QYWDBCS-IN-DBCS", "\"Y\"");
      w.condition("QYWDBCS-IN-SBCS", "\"N\"");
    }
    w.item(5, "QYWPRINT-WORK-SO", "PIC X(1)", "X\"0E\"");
    w.item(5, "QYWPRINT-WORK-SI", "PIC X(1)", "X\"0F\"");
  } else if (mspVariant == 2 && (taskSet.genMspPlud() || printMaps)) {
    w.item(5, "QYWCURRENT-DEST", "USAGE IS POINTER");
    w.item(5, "QYWLINE-PTR", "USAGE IS POINTER", "NULLS");
    w.redefines(5, "QYWLINE-PTR-NUM", "QYWLINE-PTR", "PIC 9(9) " + taskSet.strComp);
    for (const char* name : {"QYWLINE-COUNT", "QYWPRINT-WORK-IDX", "QYWPRINT-WORK-IDX2", "QYWPRINT-WORK-IDX3"})
      w.binary(5, name, 4);
    w.item(5, "QYWPRINT-WORK-SO", "PIC X(1)", "X\"0E\"");
    w.item(5, "QYWPRINT-WORK-SI", "PIC X(1)", "X\"0F\"");
  }

  for (const char* name : {"QYWZERO-COUNT", "QYWMOVE-COUNT", "QYWFROM-COUNT"}) w.binary(5, name, 4);
  w.item(5, "QYWWORK-FORMAT-FIELD", "PIC X(30)");
  if (holdsFieldArray(*mapGroup)) w.binary(5, "QYWMAP-INDEX", 4);
  w.blankLine();
  w.item(5, "QYWMSP-IN-TERMINATE-SW", "PIC X(1)", "\"N\"");
  w.condition("QYWMSP-IN-TERMINATE", "\"Y\"");
  w.condition("QYWMSP-NOT-IN-TERMINATE", "\"N\"");

  // Variant 1 gets none of the print buffers below. Variant 2 gets them even without print maps,
  // variant 3 only with them.
  if (mspVariant == 2 || (mspVariant == 3 && printMaps)) {
    const uint32_t lineLength = mapGroup->flags[kLongPrintLineFlag] ? 649 : 132;
    // The tallest print device of the whole device class list, not just of the group's maps: with
    // print devices of 66 and 88 rows the table gets 88 lines. The same depth goes into the
    // maximum, the start count and the OCCURS phrase, so the three agree.
    uint32_t depth = 0;
    for (auto* n = seqFirst<Tvl_Device*>(Tvl_Device::class_list()); n; n = n->nextNode())
      if (n->element->isPrintDevice() && n->element->deviceRows() > depth) depth = n->element->deviceRows();
    const AString r(static_cast<unsigned long>(depth));

    w.group(1, "QYWPRINT-MAP");
    w.column(50);
    w.binary(5, "QYWPRINT-MAX-LINES", 4, plus(depth));
    w.column(44);
    // Three more than the data length: +135 for lines of 132 bytes, +652 for lines of 649.
    w.binary(5, "QYWPRINT-MAX-LINE-LEN", 4, plus(lineLength + 3));
    // Has to stand ahead of the table. Outside the midrange target DEPENDING ON refers to it, and
    // COBOL does not let that counter lie within the table it sizes. The start value opens the
    // table at its full depth.
    w.binary(5, "QYWPRINT-LINE-COUNT", 4, plus(depth));
    if (midrange) {
      // A fixed table, without DEPENDING ON. In both branches the sentence stays open until the
      // INDEXED BY line closes it.
      w.open(5, "QYWPRINT-LINE-BUF", "OCCURS " + r + " TIMES");
    } else {
      w.open(5, "QYWPRINT-LINE-BUF", "OCCURS 1 TO " + r + " TIMES");
      // Written past the ItemWriter under a fixed site, so the writer's running number does not
      // advance.
      cobol::line(m, 60, 39, "DEPENDING ON QYWPRINT-LINE-COUNT");
    }
    // At column 40, so the longest phrase still ends before column 73.
    cobol::line(m, 61, 39, "INDEXED BY QYWPRINT-INDEX.");
    w.binary(10, "QYWPRINT-LINE-LEN", 4);
    w.group(10, "QYWPRINT-LINE-WITH-ASA");
    w.item(15, "QYWPRINT-LINE-ASA-CODE", "PIC X(1)");
    w.item(15, "QYWPRINT-LINE-DATA", "PIC X(" + AString(static_cast<unsigned long>(lineLength)) + ")");
    w.blankLine();
    w.item(1, "QYWMSG-TEXT-BUFFER", "PIC X(132)");
    w.column(50);
    if (taskSet.genMspPlud()) w.item(1, "QYWPLUD-OPEN-OUTA", "PIC X(4)", "\"OUTA\"");
    w.group(1, "QYWPRINT-SKIP-LINE");
    w.group(5, "QYWSKIP-LINE-MASK");
    w.binary(10, "QYWPRINT-SKIP-LINE-LL", 9, "+3");
    w.item(10, "QYWPRINT-SKIP-LINE-ASA", "PIC X(1)", "SPACE");
    w.item(10, "QYWPRINT-SKIP-LINE-DATA", "PIC X(1)", "SPACE");
    // Written directly, because group has no REDEFINES and redefines expects a clause. With
    // nine-digit binaries of four bytes and four-digit ones of two, both views have six bytes: 4 +
    // 1 + 1 and 2 + 2 + 2. The two-byte length lies over the second half of the four-byte one, so
    // the leading filler must keep its size.
    cobol::line(m, 70, 11, "05  QYWSKIP-LINE-FOR-PLUD REDEFINES QYWSKIP-LINE-MASK.");
    w.item(10, "FILLER", "PIC X(2)");
    w.binary(10, "QYWPRINT-SKIP-LINE-WITH-LL", 4);
    w.item(10, "FILLER", "PIC X(2)");
    w.group(1, "QYWPRINT-STATUS-SWITCHES");
    w.item(5, "QYWCLEANUP-SCHEDULED-SW", "PIC X(1)", "\"N\"");
    w.condition("QYWCLEANUP-SCHEDULED", "\"Y\"");
    w.condition("QYWCLEANUP-NOT-SCHEDULED", "\"N\"");
    // Both buffers carry 600 bytes of data: 3 + 2 + 595 in the held one, where the COMP length
    // takes two bytes, and 1 + 599 in the other. Resizing a part means adjusting its neighbours to
    // keep the sizes equal.
    if (pc) {
      w.item(5, "QYWHELD-OUTLINE-SW", "PIC X(1)", "\"N\"");
      w.condition("QYWHELD-OUTLINE-YES", "\"Y\"");
      w.condition("QYWHELD-OUTLINE-NO", "\"N\"");
      w.item(5, "QYWSAVE-BUFFER-ASA", "PIC X(1)");
      w.binary(5, "QYWPRINT-ADVANCE-COUNT", 4);
      w.group(1, "QYWHELD-BUFFER-MASK");
      w.binary(5, "QYWHELD-BUFFER-LL", 9);
      w.group(5, "QYWHELD-BUFFER-WITH-ASA");
      w.item(10, "QYWHELD-BUFFER-ASA", "PIC X(1)");
      w.group(10, "QYWHELD-BUFFER-DATA");
      w.item(15, "FILLER", "PIC X(3)");
      w.item(15, "QYWHELD-OUTLINE-LL", "PIC S9(4) COMP");
      w.item(15, "QYWHELD-OUTLINE-DATA", "PIC X(595)");
      w.group(1, "QYWWRIT-BUFFER-MASK");
      w.binary(5, "QYWWRIT-BUFFER-LL", 9);
      w.group(5, "QYWWRIT-BUFFER-WITH-ASA");
      w.item(10, "QYWWRIT-BUFFER-ASA", "PIC X(1)");
      w.group(10, "QYWWRIT-BUFFER-DATA");
      w.item(15, "QYWWRIT-BUFFER-DATA-1", "PIC X(1)");
      w.item(15, "FILLER", "PIC X(599)");
    }
    // The column set for the items above would otherwise carry over to this group.
    w.column(40);
    w.group(1, "QYWPRINT-ASAONLY-LINE");
    w.binary(5, "FILLER", 4, "+7");
    w.binary(5, "FILLER", 9, "+3");
    w.item(5, "FILLER", "PIC X(1)", "SPACE");
  }
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspClearAdjuncts()");
}

void Task_GenMapGroup::genMspMapCharacteristics() {
  // genMspCharacteristics does not look at the kind of map, so terminal maps have to be passed
  // over here.
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode())
    if (n->element->isPrintMap) n->element->genMspCharacteristics();
}

void Tvl_Map::genMspCharacteristics() {
  Module& m = modYRBMPCHR;
  const AString u = taskSet.strComp;
  // Holds the level number together with the stem of the name. The suffixes tell the items apart,
  // and the blank at their end parts the name from its clause.
  const AString head = "05  QYWMPC-" + genName();
  cobol::line(m, 10, 7, "01 QYWMPC-" + genName() + " " + taskSet.strSynchronized + ".");
  const struct {
    const char* suffix;
    uint32_t value;
    size_t valueBlanks;
  } numbers[] = {{"-ST-ROW ", isFloatMap ? 0 : startPosRow, 28},
                 {"-ST-COL ", isFloatMap ? 0 : startPosCol, 28},
                 {"-ROWS ", sizeRows, 24},
                 {"-COLS ", sizeCols, 24}};
  // A floating map gets +0 for start row and column, whatever startPosRow and startPosCol hold,
  // while its size is written as for other maps. A fixed map at row 3 with 20 rows gets +3 and
  // +20.
  for (const auto& n : numbers) {
    cobol::dataLine(m, 20, 11, head + n.suffix, "PIC S9(4) " + u);
    cobol::dataLine(m, 21, n.valueBlanks, "", "VALUE " + plus(n.value) + ".");
  }
  const struct {
    const char* suffix;
    const char* condition;
    ABoolean on;
  } switches[] = {{"-SOSI-POS-SW ", "-SOSI-POS ", SOSIhasPos}, {"-FLOATING-SW ", "-FLOATING ", isFloatMap}};
  // Each switch has a condition name for Y alone, so the program recognises N by that condition
  // being false.
  for (const auto& s : switches) {
    cobol::dataLine(m, 30, 11, head + s.suffix, "PIC X(1)");
    cobol::dataLine(m, 31, 22, "", AString("VALUE \"") + BooleanToYN(s.on) + "\".");
    cobol::dataLine(m, 32, 13, "88 QYWMPC-" + genName() + s.condition, "VALUE \"Y\".");
  }
  // A print map has a device; should one come without, the entry still
  // stands, naming none.
  const Tvl_Device* d = narrowestDevice(*this);
  // Name, rows and columns come from one device, picked by width alone. Of a device with 132
  // columns and 66 rows and one with 80 columns and 88 rows, the entry describes the second: +88
  // rows and +80 columns.
  cobol::dataLine(m, 40, 11, head + "-NAME ", "PIC X(8)");
  cobol::dataLine(m, 41, 25, "", AString("VALUE ") + cobol::quoted(d ? d->deviceName().str() : std::string()) + ".");
  cobol::dataLine(m, 42, 11, head + "-DEV-ROWS ", "PIC S9(4) " + u);
  cobol::dataLine(m, 43, 25, "", "VALUE " + plus(d ? d->deviceRows() : 0) + ".");
  cobol::dataLine(m, 44, 11, head + "-DEV-COLS ", "PIC S9(4) " + u);
  cobol::dataLine(m, 45, 25, "", "VALUE " + plus(d ? d->deviceCols() : 0) + ".");
}
