// The application profile block: the first working-storage record of every
// generated application program (and a short form of it in a table program).
// The runtime reads it to learn which program runs, when and for which target
// it was generated, and the lengths, names and switches worked out from the
// model and the generation options.
#include "profile.h"

#include <cstdint>
#include <string>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "cobolwriter.h"
#include "gentypes.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "skeletonlines.h"
#include "taskset.h"

// Turns values from the application and the task settings into COBOL source lines that declare one
// profile record. Head writes the leading rows, and Profile adds the application rows in a
// standard or a midrange arrangement, picking shared rows by number from one switch. All of them
// emit through one Writer, whose running site number ties each line to its place in the module.
// Since each emitted field takes the next storage position in the record, the order of the calls
// is the record layout, and moving a call moves the field for whatever reads the block.
ModuleSlot modYRBAPAPP("YRBAPAPP", "H2");

// The clause has no closing period, so callers add their own. The empty case is separate because a
// zero-length literal is not standard COBOL; SPACES fills the field whatever its length.
AString valueClauseOf(std::string_view text) {
  if (text.empty()) return AString("VALUE SPACES");
  return AString("VALUE " + quotedLiteral(text));
}

bool isTwoHexDigits(std::string_view text) {
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
  // The length test comes first, so the two index reads happen only when both characters exist.
  // "4F" passes, while "4" and "4G" fail.
  return text.size() == 2 && hex(text[0]) && hex(text[1]);
}

namespace {

// These are compared with the target system number after a cast to int, so they have to stay equal
// to the matching enumerators of that type.
constexpr int kZorBmp = 1, kZorVs = 2, kBatch = 4, kYulBatch = 7, kMidrange = 11, kJwBatch = 17;
constexpr uint8_t kCalled = 2, kCalledBatch = 3, kWorkDbHqu = 2;

// One-character codes: the value at index `input`, "other" beyond the table.
struct CodeTable {
  // The position in the list is the input code, so inserting an entry renumbers all that follow.
  // The index is unsigned: a negative input converts to a large number and gets the fallback too.
  std::vector<const char*> values;
  const char* other;
  const char* operator()(unsigned input) const { return input < values.size() ? values[input] : other; }
};
// The output digit is not the input number: an application type of 2 yields "3", and 5 or more
// yields "0".
const CodeTable kApplType{{"1", "2", "3", "4", "5"}, "0"};
const CodeTable kExecMode{{"1", "2", "0", "4"}, "0"};
const CodeTable kWorkDb{{" ", "3", "1", "4", "2"}, " "};
// Inputs 0 and 3 share the code "0". Input 4 gives "3", the value that the level-88 condition for
// a remote link tests in the midrange form.
const CodeTable kLinkType{{"0", "4", "2", "0", "3", "1"}, "0"};
const CodeTable kParmForm{{"0", "4", "2", "1", "3"}, "0"};
const CodeTable kMath{{"UNKNOWN", "COBOL", "TVL"}, "UNKNOWN"};

// A one-character literal. A control character (a NUL from unset control
// data above all) cannot stand in a source line: it is written in hexadecimal,
// which gives the runtime the same byte.
std::string quotedChar(char c) {
  // Going through unsigned char keeps bytes from 0x80 up positive; as signed values they would
  // fall below 0x20 and be taken for control characters. A NUL comes out as X"00".
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return "X\"" + AString(c).c2x().str() + "\"";
  // Inside a COBOL literal a double quote is written twice, so a lone quote becomes four in a row:
  // two delimiters around a doubled one.
  return c == '"' ? std::string("\"\"\"\"") : "\"" + std::string(1, c) + "\"";
}
// Gives non-negative numbers an explicit sign: 4 becomes "+4", 0 becomes "+0", and -4 stays "-4".
std::string plus(int64_t n) { return n < 0 ? std::to_string(n) : "+" + std::to_string(n); }

// What a row's value line holds and where it starts.
enum class Start { Value, Stop19, Stop24, Stop16 };

// Emits lines into one module. Each line takes the next site number, so one Writer has to serve a
// whole block; a second one would start again at 1.
struct Writer {
  Module& m;
  unsigned long site = 1;

  // Columns are given counted from 1, as COBOL manuals do, while the line routine takes the number
  // of leading blanks: column 12 becomes 11.
  void decl(size_t column, const std::string& text) { cobol::line(m, site++, column - 1, AString(text)); }
  void value(const std::string& text, Start start = Start::Value) {
    // Indexed by the Start enumerators, so both lists must keep the same order. Stop19, for
    // instance, puts 18 blanks ahead of the tab.
    static const size_t lead[] = {0, 18, 23, 15};
    gen.Code(m, site++) << AString(std::string(lead[static_cast<int>(start)], ' ')) << tabPIC << AString(text);
    gen.endLine();
  }
  // A level-05 field and its value line.
  void field(const std::string& text, const std::string& val, Start start = Start::Value) {
    // The declaration goes out without a period because the entry continues on the value line. The
    // value text must therefore bring the period that ends it.
    decl(12, text);
    value(val, start);
  }
  void pointer(const std::string& text) { field(text, "VALUE NULL."); }
  void yn(const std::string& text, bool flag) { field(text, std::string("VALUE \"") + BooleanToYN(flag) + "\".", Start::Stop19); }
  // The text goes between the quotes unchanged, with no doubling, so it suits fixed codes and
  // enumeration names. Free text from the model goes through valueClauseOf instead.
  void quoted(const std::string& text, const std::string& val, Start start = Start::Value) {
    field(text, "VALUE \"" + val + "\".", start);
  }
};

// "PIC S9(n) " and the target's binary usage word.
std::string comp(unsigned digits) { return cobol::binaryPic(digits).str(); }

// The rows every form of the block shares: H1 to H9.
struct Head {
  // Used alone for a table program and as the first part of the standard application form. The
  // midrange form calls the single row methods instead, since it places the same rows elsewhere.
  Writer& w;
  int target;

  // The profile head: H1 to H9.
  void write(const std::string& eye, const std::string& name) {
    gen.Comment(w.m, w.site++, 1UL).endLine();
    // SYNCHRONIZED lets the COBOL compiler insert slack bytes to align binary and pointer items,
    // so reordering fields can change offsets by more than the size of the field moved.
    w.decl(8, "01  QYWAPP-PROFILE SYNCHRONIZED.");
    eyeCatcher(eye);
    applName(name);
    version();
    w.pointer("05  QYWAPP-RTS-PTR          USAGE IS POINTER");
    genVersion();
    cobSys();
  }
  void eyeCatcher(const std::string& eye) { w.quoted("05  FILLER                  PIC X(8)", eye); }
  void applName(const std::string& name) { w.field("05  QYWAPP-APPL-NAME        PIC X(8)", valueClauseOf(name).str() + "."); }
  void version() {
    // A group entry has no picture of its own, so its line carries the period itself; the date and
    // time below it follow the usual declaration-and-value pair.
    w.decl(12, "05  QYWAPP-PGM-VERSION.");
    w.decl(14, "10  QYWAPP-GEN-DATE       PIC X(8)");
    w.value(valueClauseOf(taskSet.runDate.str()).str() + ".");
    w.decl(14, "10  QYWAPP-GEN-TIME       PIC X(8)");
    w.value(valueClauseOf(taskSet.runTime.str()).str() + ".");
  }
  void genVersion() { w.field("05  QYWAPP-GEN-VERSION      PIC X(16)", valueClauseOf(versionText()).str() + "."); }
  // The control data carries no version text yet: the field stays blank.
  static std::string versionText() { return std::string(); }
  void cobSys() {
    w.quoted("05  QYWAPP-COB-SYS          PIC X(8)", enumToString(static_cast<Enum_System>(target)), Start::Stop16);
  }

};

// Reads the application and the task settings and turns them into rows. The member h is
// initialized from w and target, so both must stay declared ahead of it.
struct Profile {
  Writer& w;
  const Tvl_Appl& a;
  int target;
  Head h{w, target};

  // Looks the link up by the application's own name. The result can be null, which linkCode and
  // parmCode treat as code 0.
  const CallLink* link() const { return CallLink::find(a.tvlName()); }

  // S7: the standard rule for the maximum message length.
  std::string maxMsgLen() const {
    // The first matching rule wins. Message queue use forces 32767 whatever the audit record size.
    // Otherwise a called program on either of two targets gets the same maximum if it may reach a
    // queue in one of three ways. After that the largest audit record counts, so a size of 500
    // gives "VALUE 500.", and with nothing to go by the length is +0.
    if (a.usesMSGQ) return "VALUE +32767.";
    if ((a.appType == kCalled || a.appType == kCalledBatch) && (target == kZorBmp || target == kZorVs) &&
        ((a.scansIOPCB && taskSet.useZorRecovery()) || a.callsCREATX || (a.hasPrintMapIO && a.qywprintIsMSGQ)))
      return "VALUE +32767.";
    if (a.maxAuditRecdSize > 0 && !taskSet.isAnyTOVA()) return "VALUE " + std::to_string(a.maxAuditRecdSize) + ".";
    return "VALUE +0.";
  }
  // Leaves out the called-program rule and the check on the target family, so here an audit record
  // size above zero counts whenever no message queue is used.
  std::string maxMsgLenMidrange() const {
    if (a.usesMSGQ) return "VALUE +32767.";
    if (a.maxAuditRecdSize > 0) return "VALUE " + std::to_string(a.maxAuditRecdSize) + ".";
    return "VALUE +0.";
  }
  // S15: the work database's PCB, counted from 1, plus 1.
  int64_t workPcb() const {
    // Zero stands for no work PCB: another kind of work database, no PSB, or a PSB without that
    // PCB. A PCB numbered 3 gives 4, and the caller writes it as "+4". The number is widened
    // before the addition so that the sum cannot overflow a narrower type.
    if (taskSet.workDB() != kWorkDbHqu || !a.psb) return 0;
    const Tvl_Pcb* pcb = a.psb->findPcb("UQKWORK");
    return pcb ? int64_t{pcb->number} + 1 : 0;
  }
  std::string mapGroupName() const { return a.mapGroup ? a.mapGroup->genName().str() : std::string(); }
  // S18: the map-services program, with the print suffix where the print
  // maps are written by the batch form of the program.
  std::string mspProgram(bool suffix) const {
    // Without map I/O the field is blank even when a map group is present.
    if (!a.hasAnyMapIO()) return "VALUE SPACES.";
    std::string name = mapGroupName();
    // An empty name gets no suffix, otherwise "P1" alone would stand where the runtime should find
    // spaces. A group ORDM on a batch target becomes ORDMP1. On the first target in the test the
    // suffix also depends on print output not going to a message queue. The field holds eight
    // characters, which leaves six for the name.
    if (suffix && !name.empty() &&
        ((target == kZorBmp && !a.qywprintIsMSGQ) || target == kBatch || target == kYulBatch || target == kJwBatch))
      name += "P1";
    return valueClauseOf(name).str() + ".";
  }
  std::string helpKey() const {
    std::string k = std::to_string(a.helpKey);
    // The field is two characters wide, so a one-digit key gets a leading zero: 3 becomes "03" and
    // 12 stays as it is.
    return "VALUE \"" + (k.size() < 2 ? "0" + k : k) + "\".";
  }
  void bypassKeys() {
    w.decl(12, "05  QYWAPP-BYPASS-PF-KEYS.");
    unsigned n = 0;
    // The area is ten bytes, five keys of two characters. Keys after the fifth are dropped,
    // because a further entry would lengthen the group and shift the fields behind it.
    for (auto* k = seqFirst<uint8_t>(a.bypassKeys); k && n < 5; k = k->nextNode(), ++n) {
      std::string key = std::to_string(k->element);
      w.decl(14, "10  FILLER                PIC X(2)");
      w.value("VALUE \"" + (key.size() < 2 ? "0" + key : key) + "\".");
    }
    // Pads the unused slots in one piece: with two keys the filler is 10 - 2 * 2 = 6 bytes. With
    // five keys it is left out, since PIC X(0) is not a valid picture.
    if (n < 5) {
      w.decl(14, "10  FILLER                PIC X(" + std::to_string(10 - 2 * n) + ")");
      w.value("VALUE SPACES.");
    }
    // Lays a table over the same ten bytes, so the keys can be reached by subscript although they
    // were declared as separate fillers with their own values.
    w.decl(12, "05  FILLER REDEFINES QYWAPP-BYPASS-PF-KEYS.");
    w.decl(14, "10  QYWAPP-BYPASS-PF-KEY  PIC X(2)");
    w.value("OCCURS 5 TIMES.");
  }
  std::string logId() const {
    if (!taskSet.useZorLog()) return "VALUE LOW-VALUES.";
    // The identifier is put into a hexadecimal literal as it stands, so it has to be one whole
    // byte in two digits: 4F becomes X"4F".
    if (!isTwoHexDigits(taskSet.zorLogID.str())) analysisError(modYRBAPAPP, "Invalid value for zorLogID");
    return "VALUE X\"" + taskSet.zorLogID.str() + "\".";
  }
  std::string linkCode() const { const CallLink* l = link(); return kLinkType(l ? l->linkage_ : 0); }
  std::string parmCode() const { const CallLink* l = link(); return kParmForm(l ? l->parmForm : 0); }
  std::string cursorBlocks() const {
    // One block is added for dynamic PREPARE to the rows counted in the record class. With three
    // such rows and a PREPARE the result is +4. The counter is static and read here as it stands,
    // so the counting has to be finished before this row is written.
    return "VALUE +" + std::to_string((a.requiresSQLPREPARE ? 1u : 0u) + Tvl_Record::_numberOfSqlRows) + ".";
  }

  // Rows shared by the two application forms, named by the standard form's numbers.
  void s(int row) {
    // Numbers without a case, such as 7, 13 and 18, belong to rows that the two forms fill
    // differently and write themselves. They fall to the default, which emits nothing and reports
    // nothing, so a range that runs across one silently leaves a field out of the record.
    switch (row) {
      case 1: w.pointer("05  QYWAPP-CALLER-PROFILE   USAGE IS POINTER"); break;
      case 2: w.pointer("05  QYWAPP-QYW-WORDS-PTR    USAGE IS POINTER"); break;
      case 3: w.pointer("05  QYWAPP-CURS-BLK-PTR     USAGE IS POINTER"); break;
      case 4: w.pointer("05  QYWAPP-HQU-SCAN-PTR     USAGE IS POINTER"); break;
      case 5: w.pointer("05  QYWAPP-MSP-IDENT-PTR    USAGE IS POINTER"); break;
      case 6: w.field("05  QYWAPP-SPA-LEN          " + comp(9), "VALUE " + plus(taskSet.spaSize()) + "."); break;
      case 8: w.pointer("05  QYWAPP-WSR-PTR          USAGE IS POINTER"); break;
      case 9: w.field("05  QYWAPP-DB-IO-LEN        " + comp(9), "VALUE +65535."); break;
      case 10: w.pointer("05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER"); break;
      case 11: w.pointer("05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER"); break;
      case 12:
        w.field("05  QYWAPP-PSBNAME          PIC X(8)",
                a.requiresPSB ? valueClauseOf(a.psbName.str()).str() + "." : "VALUE SPACES.");
        break;
      case 14: w.field("05  QYWAPP-MS-PCB-NO        " + comp(4), "VALUE ZERO."); break;
      case 17: w.field("05  QYWAPP-LOG-ID           PIC X(1)", logId()); break;
      case 19: w.field("05  QYWAPP-MAP-GROUP        PIC X(8)", valueClauseOf(a.mapGroupName.str()).str() + "."); break;
      case 20: w.field("05  QYWAPP-HELP-MAP-GROUP   PIC X(8)", valueClauseOf(a.helpGroupName.str()).str() + "."); break;
      case 21: w.field("05  QYWAPP-HELP-PF-KEY      PIC X(2)", helpKey()); break;
      case 22: bypassKeys(); break;
      case 25: w.field("05  QYWAPP-MSG-FILE-ID      PIC X(4)", valueClauseOf(a.msgTablePrefix.str()).str() + "."); break;
      case 26: w.field("05  QYWAPP-MS-DB-TYPE       PIC X(1)", "VALUE \"5\"."); break;
      case 27: w.quoted("05  QYWAPP-WK-DB-TYPE       PIC X(1)", kWorkDb(taskSet.workDB()), Start::Stop24); break;
      case 28: w.yn("05  QYWAPP-ADF-SPA          PIC X(1)", taskSet.useSpaAdf()); break;
      case 29: w.quoted("05  QYWAPP-APPL-TYPE        PIC X(1)", kApplType(a.appType), Start::Stop24); break;
      case 30: w.quoted("05  QYWAPP-EXECMODE         PIC X(1)", kExecMode(a.execMode), Start::Stop24); break;
      case 31: w.yn("05  QYWAPP-SCAN-IO-PCB      PIC X(1)", a.scansIOPCB); break;
      case 32:
        // The data name leaves no room for the picture in its usual place, so the picture moves to
        // the value line, ahead of the VALUE clause.
        w.decl(12, "05  QYWAPP-PF1-12-IS-PF13-24");
        w.value(std::string(" PIC X(1) VALUE \"") + BooleanToYN(a.usePFEquate) + "\".", Start::Stop19);
        break;
      case 33:
        w.quoted("05  QYWAPP-NLS-CODE         PIC X(3)", enumToQYWAPP(static_cast<Enum_NLS>(taskSet.targetNLS())),
                 Start::Stop19);
        break;
      // The currency sign is added without quotes here, so the task settings must supply it as a
      // complete literal. The two symbols that follow are single characters and get their quotes
      // from quotedChar.
      case 34: w.field("05  QYWAPP-CURRENCY-SYMBOL  PIC X(1)", "VALUE " + taskSet.currencySignString().str() + "."); break;
      case 35: w.field("05  QYWAPP-DECIMAL-SYMBOL   PIC X(1)", "VALUE " + quotedChar(taskSet.decimalPoint()) + "."); break;
      case 36: w.field("05  QYWAPP-NUM-SEP-SYMBOL   PIC X(1)", "VALUE " + quotedChar(taskSet.thousandMark()) + "."); break;
      case 37: w.quoted("05  QYWAPP-MATH             PIC X(5)", kMath(taskSet.math()), Start::Stop19); break;
      case 38: w.yn("05  QYWAPP-SYSTEM-RTN-CODES PIC X(1)", taskSet.useSysCodes()); break;
      case 39: w.field("05  QYWAPP-ENTRY-FUNCTION   PIC X(2)", "VALUE LOW-VALUES."); break;
      case 41:
        w.field("05  QYWAPP-TBK-STACK-SIZE   " + comp(9), "VALUE +" + std::to_string(a.tracebackAreaLength) + ".");
        break;
      case 42: w.field("05  FILLER                  PIC X(8)", "VALUE LOW-VALUES."); break;
      case 43: w.yn("05  QYWAPP-FAST-PATH-SW     PIC X(1)", taskSet.useQuickway()); break;
      case 44: w.yn("05  QYWAPP-RECOVERY-SW      PIC X(1)", taskSet.useZorRecovery()); break;
      case 46: w.field("05  QYWAPP-QYWDESTP-CHANGED PIC X(1)", "VALUE \"N\"."); break;
      case 47: w.quoted("05  QYWAPP-LINK-TYPE        PIC X(1)", linkCode()); break;
      case 48: w.quoted("05  QYWAPP-PARM-FORM        PIC X(1)", parmCode()); break;
      case 49: w.field("05  QYWAPP-CURS-BLK-CNT     " + comp(4), cursorBlocks()); break;
      case 50: w.field("05  QYWAPP-TWA-LENGTH       " + comp(9), "VALUE +0."); break;
      case 51: w.pointer("05  QYWAPP-TWA-ADDRESS      USAGE IS POINTER"); break;
      case 52:
        w.field("05  QYWAPP-TWA-USER-LENGTH  " + comp(9), "VALUE " + std::to_string(taskSet.twaOffset()) + ".");
        break;
      case 53: w.field("05  QYWAPP-MAX-SSA-LENGTH   " + comp(9), "VALUE +" + std::to_string(a.maxSSALength) + "."); break;
      case 54: w.pointer("05  QYWAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER"); break;
      case 55:
        w.decl(12, "05  QYWAPP-ENTRY-COMMAREA-PTR");
        w.value("USAGE IS POINTER");
        w.value("VALUE NULLS.");
        break;
      case 56:
        // Both branches declare one byte, so the fields behind it keep their offsets whether or
        // not the switch is present.
        if (taskSet.isNLSEnabled) w.field("05  QYWAPP-NLSENABLED-SW    PIC X(1)", "VALUE \"Y\".");
        else w.field("05  FILLER                  PIC X(1)", "VALUE SPACES.");
        break;
      case 57: w.field("05  QYWAPP-NEED-ENDB        PIC X(1)", "VALUE \"N\"."); break;
      case 58: w.field("05  QYWAPP-BAD-RESP         PIC X(1)", "VALUE \"N\"."); break;
      case 59: w.field("05  FILLER                  PIC X(1)", "VALUE SPACES."); break;
      case 60: w.yn("05  QYWAPP-SYNC-XFERS-SW    PIC X(1)", taskSet.useSyncOnXFER()); break;
      case 61: w.yn("05  QYWAPP-SYNC-DXFRS-SW    PIC X(1)", taskSet.useSyncOnDXFR()); break;
      case 62: w.yn("05  QYWAPP-STATIC-CALLS     PIC X(1)", a.hasStaticCall); break;
      // The switch has the opposite sense to the option: it is "Y" when the option to edit all
      // input is off.
      case 63: w.yn("05  QYWAPP-INEDIT-UNP-SW    PIC X(1)", !taskSet.inputEditAll()); break;
      case 65: w.pointer("05  QYWAPP-LAST-MAPBUF-PTR  USAGE IS POINTER"); break;
      case 66: w.pointer("05  QYWAPP-FIRST-MAPBUF-PTR USAGE IS POINTER"); break;
      case 67: w.pointer("05  QYWAPP-ROWS-USED-PTR    USAGE IS POINTER"); break;
      case 68: w.pointer("05  QYWAPP-MAPG-MOD-PTR     USAGE IS POINTER"); break;
      case 69: w.pointer("05  QYWAPP-HELPG-MOD-PTR    USAGE IS POINTER"); break;
      case 70: w.field("05  QYWAPP-CURRENT-RSCT-IDX " + comp(9), "VALUE +0."); break;
      case 71: w.field("05  QYWAPP-CURRENT-HELP-MAP PIC X(8)", "VALUE SPACES."); break;
      case 74: w.field("05  QYWAPP-OPEN-NEW-DESTP   PIC X(1)", "VALUE \"N\"."); break;
      case 75: w.field("05  QYWAPP-QYWDESTP-DIFF    PIC X(1)", "VALUE \"N\"."); break;
      case 76: w.yn("05  QYWAPP-USES-SQL         PIC X(1)", a.usesSQL()); break;
      case 77: w.field("05  QYWAPP-XFER-MAP         PIC X(8)", "VALUE LOW-VALUES."); break;
      default: break;
    }
  }
  // Both ends are included, and the rows come out in ascending order.
  void rows(int first, int last) {
    for (int row = first; row <= last; ++row) s(row);
  }
  void destination(const std::string& printName) {
    w.decl(12, "05  QYWAPP-QYWDESTP.");
    w.decl(14, "10  QYWDESTP              PIC X(65)");
    w.value(destinationValue(printName), Start::Stop19);
  }
  std::string destinationValue(const std::string& printName) const {
    // The name counts only if the application has a print file; otherwise the destination is
    // blank, even when the caller passes a default name, as the midrange form does.
    return a.printFile ? valueClauseOf(printName).str() + "." : std::string("VALUE SPACES.");
  }

  // S1 to S80, after the head.
  void standardBody() {
    // The ranges stop wherever a row needs a value specific to this form, and the call in between
    // fills that place. A new row must go into the right gap here, because its position fixes the
    // offsets of all later fields.
    rows(1, 6);
    w.field("05  QYWAPP-MAX-MSG-LEN      " + comp(9), maxMsgLen());
    rows(8, 12);
    w.field("05  QYWAPP-PCB-CNT          " + comp(4), "VALUE +" + std::to_string(a.pcbCount) + ".");
    s(14);
    w.field("05  QYWAPP-WK-PCB-NO        " + comp(4), "VALUE " + plus(workPcb()) + ".");
    w.field("05  QYWAPP-ERRDEST          PIC X(8)", valueClauseOf(taskSet.zorErrDest.str()).str() + ".");
    s(17);
    w.field("05  QYWAPP-MSP-PROGRAM      PIC X(8)", mspProgram(true));
    rows(19, 22);
    rows(25, 39);
    w.pointer("05  QYWAPP-MS-RTB-ADDRESS   USAGE IS POINTER");
    rows(41, 44);
    w.field("05  FILLER                  PIC X(1)", "VALUE LOW-VALUES.");
    rows(46, 63);
    w.field("05  QYWAPP-MAX-DB-IOAREA    " + comp(9), "VALUE +" + std::to_string(a.maxPathAreaLength) + ".");
    rows(65, 71);
    destination(a.printFile ? a.printFile->tvlName().str() : std::string());
    rows(74, 77);
    w.field("05  FILLER                  PIC X(4)", "VALUE LOW-VALUES.");
    w.field("05  QYWAPP-USE-CURRENCY     PIC X(1)", "VALUE \"Y\".");
    w.field("05  FILLER                  PIC X(16)", "VALUE LOW-VALUES.");
  }

  // The midrange print destination: the system name of the QYWPRINT file
  // unless that is the default name itself.
  static std::string midrangeDestination() {
    const Tvl_File* f = Tvl_File::find("QYWPRINT");
    // Only the first eight characters are compared, so a longer system name that begins with the
    // default also counts as the default. A missing file entry takes the same path.
    if (!f || f->systemName.str().substr(0, 8) == "QYWPRINT") return "QWPXPRNT";
    return f->systemName.str();
  }

  void midrange(const std::string& eye, const std::string& name) {
    const std::string dest = midrangeDestination();
    gen.Comment(w.m, w.site++, 1UL).endLine();
    // This record is not SYNCHRONIZED, so alignment rests on the order of the rows. The two
    // leading names fill 16 bytes, then come the pointers, the nine-digit binary fields, the
    // four-digit ones and last the character data. A field put in among a group of another size
    // can push the following ones off their boundaries.
    w.decl(8, "01  QYWAPP-PROFILE.");
    h.eyeCatcher(eye);
    h.applName(name);
    w.pointer("05  QYWAPP-RTS-PTR          USAGE IS POINTER");
    for (int row : {1, 2, 3, 4, 5, 8, 10, 11, 51, 54, 55, 65, 66, 67, 68, 69, 6}) s(row);
    w.field("05  QYWAPP-MAX-MSG-LEN      " + comp(9), maxMsgLenMidrange());
    s(9);
    w.field("05  QYWAPP-MS-RTB-ADDRESS   " + comp(9), "VALUE +0.");
    for (int row : {41, 50, 52, 53, 70}) s(row);
    w.field("05  QYWAPP-PCB-CNT          " + comp(4), "VALUE +1.");
    s(14);
    w.field("05  QYWAPP-WK-PCB-NO        " + comp(4), "VALUE +0.");
    s(49);
    h.version();
    h.genVersion();
    h.cobSys();
    s(12);
    w.field("05  QYWAPP-ERRDEST          PIC X(8)", "VALUE SPACES.");
    s(17);
    w.field("05  QYWAPP-MSP-PROGRAM      PIC X(8)", mspProgram(false));
    rows(19, 22);
    rows(25, 39);
    rows(42, 44);
    w.decl(12, "05  FILLER                  PIC X(1) VALUE SPACES.");
    rows(46, 47);
    // A level-88 entry belongs to the data item right before it, so this line has to follow row 47
    // directly. That is why rows 47 and 48 are not written as one range.
    w.decl(16, "88 QYWAPP-LINK-TYPE-REMOTE VALUE \"3\".");
    s(48);
    rows(56, 63);
    w.yn("05  QYWAPP-COBOL700-TYPE    PIC X(1)", taskSet.hasCobol700OPM());
    w.decl(16, "88 QYWAPP-COBOL700-OPM  VALUE \"Y\".");
    // Spaces and low-values count as ILE as well, so a field that was never set to "Y" or "N"
    // still satisfies one of the conditions.
    w.decl(16, "88 QYWAPP-COBOL700-ILE  VALUE \"N\", SPACES, LOW-VALUES.");
    w.field("05  FILLER                  PIC X(3)", "VALUE LOW-VALUES.");
    s(71);
    destination(dest);
    s(74);
    w.field("05  QYWAPP-QYWDESTP-FLD     PIC X(65)", destinationValue(dest), Start::Stop19);
    rows(75, 77);
    w.field("05  FILLER                  PIC X(19)", "VALUE LOW-VALUES.");
    cobol::blankLine(w.m, w.site++);
    // A command buffer in its own record, with the two file parts left for run time. Its parts add
    // up to 7 + 11 + 33 + 12 = 63, the constant in CL-CMD-LENGTH, so changing a picture means
    // changing that too. The length is packed decimal with 15 digits, 5 of them decimals, as the
    // system's command execution program QCMDEXC expects.
    w.decl(8, "01  CL-CMD.");
    w.decl(12, "05  CL-CMD-DATA.");
    w.decl(15, "10  CL-CMD-OVRDBF PIC X(7) VALUE \"OVRDBF \".");
    w.decl(15, "10  CL-CMD-OLDFILE PIC X(11).");
    w.decl(15, "10  CL-CMD-NEWFILE PIC X(33).");
    w.decl(15, "10  CL-CMD-SECURE  PIC X(12) VALUE \"SECURE(*YES)\".");
    w.decl(12, "05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63.");
  }
};

}  // namespace

// The midrange form writes its own head rows and returns early. The other targets take the shared
// head and then the standard body; both use the same Writer, so the site numbers run on from one
// to the other.
void Task_GenAppl::yrbapapp() {
  const int target = static_cast<int>(taskSet.targSys());
  Writer w{modYRBAPAPP.get()};
  Profile p{w, *appl, target};
  const std::string name = appl->tvlName().str();
  if (target == kMidrange) {
    p.midrange("UQKRHAPP", name);
    return;
  }
  p.h.write("UQKRHAPP", name);
  p.standardBody();
}

// A table program gets the head rows alone. Its different eye catcher lets a reader tell the short
// block from the full one before relying on any later field.
void Task_GenTable::yrbapapp() {
  Writer w{modYRBAPAPP.get()};
  Head{w, static_cast<int>(taskSet.targSys())}.write("UQKRMTPP", table->tvlName().str());
}
