// The map group control block at the head of the mapping services program's
// working storage, with the runtime members it copies, and the map I/O areas:
// the copy member that redefines the common area for each terminal map, and
// the same kind of views over the print area inside the message-format
// variant of the program.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "parts.h"
#include "profile.h"
#include "records.h"
#include "taskset.h"

// Writes COBOL source into three modules: the control block's record in one, the views of the map
// I/O areas in the other two. The control block takes its values from the task's and the group's
// settings, then runs a table of runtime members through target and variant conditions and copies
// those that apply. The two I/O area methods take parallel steps: a heading with the group's stamp
// and the list of maps, then one level-01 view per map of their kind. They share the helpers
// groupStamp, mapList and variableItems, which keep headings and field layouts alike.
extern ModuleSlot modYRBMPMPG, modYRBMPMIO, modYRBMPMLK;

namespace {

constexpr int kTovaHost = sys_KROTOVA, kTovaPc = sys_QL5TOVA, kTovaHost2 = sys_YULTOVA, kMidrange = sys_KS700;
// Flag bytes of the map group.
using maps::kDateEditFlag;
using maps::kLongPrintLineFlag;
using maps::kMixedQywmsgFlag;

// Comment numbers.
enum : unsigned long {
  // Numbers passed to gen.Comment, so a value here has to match the text it selects. The numbers
  // 285 to 295 of the runtime members stand in the table of genMspMapGroupControlBlock instead.
  kCmtTargetSystem = 123,
  kCmtGenDate = 124,
  kCmtGenTime = 125,
  kCmtDliBlock = 140,
  kCmtWypSource = 260,
  kCmtGroupName = 261,
  kCmtGroupDate = 262,
  kCmtGroupTime = 263,
  kCmtFurtherMap = 268,
  kCmtTerminalMapArea = 269,
  kCmtPrintMapAreas = 270,
  kCmtFirstMap = 277,
  kCmtPrintAreaMember = 279,
  kCmtPrintMapArea = 280,
  kCmtControlBlock = 282,
};

AString blanks(size_t n) { return AString(std::string(n, ' ')); }

// The order counts: the insert has to be streamed before endLine closes the line.
void comment(Module& m, unsigned long site, unsigned long number, const AString& insert) {
  gen.Comment(m, site, number) << insert;
  gen.endLine();
}

// The group's identity comments of both map I/O areas: name and change stamp.
void groupStamp(Module& m, unsigned long site, const Tvl_MapGroup& g) {
  // Takes three consecutive sites. Both callers pass 12, so this uses 12 to 14 and they go on at
  // 15.
  comment(m, site, kCmtGroupName, g.tvlName());
  comment(m, site + 1, kCmtGroupDate, g.myMod.date);
  comment(m, site + 2, kCmtGroupTime, g.myMod.time);
}

// The list of the group's maps of one kind: the first under its own heading.
void mapList(Module& m, unsigned long site, const Tvl_MapGroup& g, bool printMaps) {
  // Marks the first map of the wanted kind, not the first of the group. With a print map followed
  // by terminal maps A and B, a call for terminal maps passes over the print map and puts A under
  // kCmtFirstMap and B under kCmtFurtherMap.
  bool first = true;
  for (auto* n = seqFirst<Tvl_Map*>(g.maps); n; n = n->nextNode()) {
    const Tvl_Map& map = *n->element;
    if (static_cast<bool>(map.isPrintMap) != printMaps) continue;
    comment(m, site, first ? kCmtFirstMap : kCmtFurtherMap, map.genName());
    first = false;
  }
}

// The data of one map's variable fields in either I/O area, in edit order.
void variableItems(Module& m, unsigned long site, const Tvl_Map& map, bool withAttributes) {
  // The group line waits for the first field, so a map without variable fields gets no
  // QYWMAP-DATA.
  bool first = true;
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n; n = n->nextNode()) {
    Tvl_MapVariable& f = *n->element;
    if (first) cobol::line(m, site, 11, "05  QYWMAP-DATA.");
    first = false;
    const int32_t occurs = f.occurs();
    const AString occursPhrase = "OCCURS " + AString(static_cast<long>(occurs)) + " TIMES.";
    // A field with three occurrences gets OCCURS 3 TIMES on its level-10 group, so attribute and
    // data repeat together. One with a single occurrence gets a plain group without the clause.
    if (occurs > 1 && withAttributes) cobol::dataLine(m, site + 1, 13, "10  " + f.genName() + " ", occursPhrase);
    else if (occurs > 1) cobol::line(m, site + 2, 13, "10  " + f.genName() + " " + occursPhrase);
    else cobol::line(m, site + 3, 13, "10  " + f.genName() + ".");
    // In terminal map views the eight attribute bytes come before the data in each occurrence.
    // Dropping or moving them shifts the items behind them.
    if (withAttributes) cobol::dataLine(m, site + 4, 15, "15  QYWATTR ", "PIC X(8).");
    const long bytes = f.bytes() > 0 ? f.bytes() : 0;
    cobol::dataLine(m, site + 5, 15, "15  QYWDATA ", "PIC X(" + AString(bytes) + ").");
    // Numeric fields that carry a date format are passed over: just those without one get the
    // numeric edit view.
    if (f.dataType() == dt_NUM && f.dateFormat.empty()) f.genNumericEditView();
  }
}

// One runtime member of the block's tail, with the comment that heads it.
struct RuntimeMember {
  unsigned long comment;  // 0: none
  const char* midrange;   // null: not copied on the midrange target
  const char* other;      // null: copied on the midrange target only
  bool emptyLineAfter;
};

}  // namespace

void Task_GenMapGroup::genMspMapGroupControlBlock() {
  Module& m = modYRBMPMPG;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspMapGroupControlBlock()");
  const int t = taskSet.targSys();
  const AString comp = taskSet.strComp;
  cobol::commentBlock(m, 10, kCmtControlBlock);
  cobol::line(m, 20, 7, "01  QYWMGC-PROFILE " + taskSet.strSynchronized + ".");
  // Where a value goes on a line of its own, the picture line ends without a period, because the
  // period after the VALUE clause closes the entry.
  cobol::dataLine(m, 21, 11, "05  FILLER" + blanks(18), "PIC X(8)");
  cobol::dataLine(m, 22, 39, "", valueClauseOf("UQKAHMGC") + ".");
  cobol::dataLine(m, 23, 11, "05  QYWMGC-PGMNAME" + blanks(10), "PIC X(8)");
  cobol::dataLine(m, 24, 31, "", valueClauseOf(programName.str()) + ".");
  cobol::line(m, 25, 11, "05  QYWMGC-GEN-DATE-TIME.");
  cobol::dataLine(m, 26, 13, "10  QYWMGC-GEN-DATE" + blanks(7), "PIC X(8)");
  cobol::dataLine(m, 27, 31, "", valueClauseOf(taskSet.runDate.str()) + ".");
  cobol::dataLine(m, 28, 13, "10  QYWMGC-GEN-TIME" + blanks(7), "PIC X(8)");
  cobol::dataLine(m, 29, 31, "", valueClauseOf(taskSet.runTime.str()) + ".");
  // The control data carries no version text: the field stays blank, as in
  // the application profile.
  cobol::dataLine(m, 30, 11, "05  QYWMGC-GEN-VERSION" + blanks(6), "PIC X(16)");
  cobol::dataLine(m, 31, 31, "", valueClauseOf(std::string()) + ".");
  cobol::dataLine(m, 32, 11, "05  QYWMGC-COB-SYS" + blanks(10), "PIC X(8)");
  cobol::dataLine(m, 33, 21, "", valueClauseOf(enumToString(static_cast<Enum_System>(t))) + ".");

  // The floating area: the first print device area of the group, else a
  // whole page of the group's print line.
  cobol::line(m, 40, 11, "05  QYWMGS-FLOATING-AREA.");
  // Start row, start column, rows and columns, in the order of the names below. Without a print
  // device area, a group with the long print line flag gets 1, 1, 66 and 158, other groups 1, 1,
  // 66 and 132. The break keeps later print areas from replacing the first.
  uint32_t area[4] = {1, 1, 66, mapGroup->flags[kLongPrintLineFlag] ? 158u : 132u};
  for (auto* n = seqFirst<Tvl_MapGroup::Area*>(mapGroup->areas); n; n = n->nextNode()) {
    const Tvl_MapGroup::Area& a = *n->element;
    if (!Tvl_Device(a.device).isPrintDevice()) continue;
    area[0] = a.startPosRow;
    area[1] = a.startPosCol;
    area[2] = a.sizeRows;
    area[3] = a.sizeCols;
    break;
  }
  // The index ties each name to its value in area, so both arrays must change together. The
  // trailing blanks bring the names to one length and line up the pictures.
  const char* names[4] = {"QYWMGC-FLT-AREA-ST-ROW  ", "QYWMGC-FLT-AREA-ST-COL  ", "QYWMGC-FLT-AREA-DEPTH   ",
                          "QYWMGC-FLT-AREA-WIDTH   "};
  for (int i = 0; i < 4; ++i) {
    cobol::line(m, 41, 13, AString("10  ") + names[i] + "PIC S9(4) " + comp);
    cobol::line(m, 42, 41, "VALUE +" + AString(static_cast<unsigned long>(area[i])) + ".");
  }
  cobol::line(m, 50, 11, "05  QYWMGC-TBL-LOADED-SW    PIC X(1) VALUE \"N\".");
  cobol::line(m, 51, 13, "88  QYWMGC-TBL-NOT-LOADED VALUE \"N\".");
  cobol::line(m, 52, 13, "88  QYWMGC-TBL-LOADED     VALUE \"Y\".");

  const bool midrange = t == kMidrange;
  const bool withDli = mspVariant == 1 || taskSet.genMspPlud();
  // The four systems named at the top go without this member. For the midrange one, the null
  // member name in the row says the same.
  const bool withRts = t != kTovaHost && t != kTovaPc && t != kTovaHost2 && t != kMidrange;
  // The row order is the order of the COPY statements. A row is dropped when its condition fails
  // or when the target has no member name for it.
  const struct Row {
    bool when;
    RuntimeMember member;
  } rows[] = {
      {withDli, {kCmtDliBlock, "UQKRHDLI", "UQKRHDLI", true}},
      {true, {285, "WPXEHERR", "UQKEHERR", false}},
      {true, {286, "WPXRHMNE", "UQKRHMNE", false}},
      {withRts, {287, nullptr, "UQKRHRTS", false}},
      {true, {288, "WPXRHRRB", "UQKRHRRB", false}},
      {true, {289, "WPXRHWRK", "UQKRHWRK", true}},
      {true, {290, "WPXMHMSG", "UQKMHMSG", true}},
      {!midrange, {291, nullptr, "UQKRHMEM", false}},
      {mspVariant == 1, {292, "UQK1HMRB", "UQK1HMRB", false}},
      {true, {293, "WPXSHHEX", "UQKSHHEX", false}},
      {true, {294, "WPXSHNUM", "UQKSHNUM", false}},
      {mapGroup->flags[kDateEditFlag] != 0, {0, "WPXRDTWK", "UQKRDTWK", false}},
      {mapGroup->flags[kMixedQywmsgFlag] != 0, {295, "WPXSHMIX", "UQKSHMIX", false}},
  };
  // Advances before a row is tested, so a dropped row still uses up its three sites and the others
  // keep theirs: the first row has 63 to 65 and the second 66 to 68, whether or not the first is
  // written.
  unsigned long site = 60;
  for (const Row& r : rows) {
    const char* member = midrange ? r.member.midrange : r.member.other;
    site += 3;
    if (!r.when || !member) continue;
    if (r.member.comment) gen.Comment(m, site, r.member.comment).endLine();
    // strRepl follows the member name directly, so any text in it has to bring its own leading
    // blank.
    cobol::line(m, site + 1, 11, AString("COPY ") + member + taskSet.strRepl + ".");
    if (r.member.emptyLineAfter) cobol::blankLine(m, site + 2);
  }
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspMapGroupControlBlock()");
}

void Task_GenMapGroup::genMapIOArea() {
  Module& m = modYRBMPMIO;
  const int t = taskSet.targSys();
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 11, kCmtWypSource).endLine();
  groupStamp(m, 12, *mapGroup);
  comment(m, 15, kCmtTargetSystem, enumToString(static_cast<Enum_System>(t)));
  comment(m, 16, kCmtGenDate, taskSet.genDate);
  comment(m, 17, kCmtGenTime, taskSet.genTime);
  mapList(m, 20, *mapGroup, false);
  gen.CommentSeparator(m, 25);
  cobol::blankLine(m, 26);
  // A second pass over the maps, because the heading's list has to be complete before the first
  // view begins.
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode()) {
    const Tvl_Map& map = *n->element;
    if (map.isPrintMap) continue;
    const AString name = map.genName();
    gen.CommentSeparator(m, 30);
    comment(m, 31, kCmtTerminalMapArea, name);
    gen.CommentSeparator(m, 32);
    // REDEFINES lays each terminal map over the same storage, so filling one view overwrites what
    // another shows. The field items begin behind the 72 header bytes.
    cobol::line(m, 33, 7, "01  QYWWYP-" + name + " REDEFINES QYWMAP-IO-AREA.");
    cobol::dataLine(m, 34, 11, "05  QYWWYP-" + name + "-HEADER" + blanks(5), "PIC X(72).");
    variableItems(m, 40, map, true);
  }
}

void Task_GenMapGroup::genPrintMapIOArea() {
  Module& m = modYRBMPMLK;
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 11, kCmtPrintMapAreas).endLine();
  groupStamp(m, 12, *mapGroup);
  comment(m, 15, kCmtTargetSystem, AString(static_cast<long>(taskSet.targSys())));
  comment(m, 16, kCmtGenDate, taskSet.genDate);
  comment(m, 17, kCmtGenTime, taskSet.genTime);
  gen.CommentSeparator(m, 18);
  mapList(m, 20, *mapGroup, true);
  gen.Comment(m, 25, kCmtPrintAreaMember).endLine();
  // Copied once and ahead of the views, however many print maps the group has.
  cobol::line(m, 26, 11, "COPY UQKAHMPI" + taskSet.strRepl + ".");
  for (auto* n = seqFirst<Tvl_Map*>(mapGroup->maps); n; n = n->nextNode()) {
    const Tvl_Map& map = *n->element;
    if (!map.isPrintMap) continue;
    const AString name = map.genName();
    gen.CommentSeparator(m, 30);
    comment(m, 31, kCmtPrintMapArea, name);
    gen.CommentSeparator(m, 32);
    cobol::dataLine(m, 33, 7, "01  QYWWYP-" + name + blanks(16), "REDEFINES QYWPRTMAP-IO-AREA.");
    cobol::dataLine(m, 34, 11, "05  QYWWYP-" + name + "-HEADER" + blanks(5), "PIC X(14).");
    // The false leaves out the attribute bytes, so a field's data starts right at the beginning of
    // its occurrence, behind a header of 14 bytes instead of 72.
    variableItems(m, 40, map, false);
  }
}
