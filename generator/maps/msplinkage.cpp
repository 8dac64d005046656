// The print control blocks of the mapping services program's linkage section:
// for each kind of print destination the target offers, the block that
// identifies an open destination ("I") and its extended block ("X"), whose
// names the print logic addresses.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspitems.h"
#include "mspwriter.h"
#include "taskset.h"

// Writes COBOL linkage entries that describe storage the program does not own, so the order and
// size of the items matter as much as their names. genMspLinkage picks the destinations from the
// target and the sequential-print option and hands each to a BlockWriter, which writes the
// identity block and then the extended block. The destinations share one layout, with branches
// where a name, a picture or a line break differs. One site counter runs on through both blocks,
// so an inserted line shifts the sites after it.
extern ModuleSlot modYRBMPLNK;

namespace {

constexpr int kTovaHost = sys_KROTOVA, kTovaPc = sys_QL5TOVA, kTovaHost2 = sys_YULTOVA;
using maps::kPrintMapFlag;
constexpr uint8_t kCobolMf = 2;
// Counted from 1, so a clause alone on its line gets kClauseColumn - 1 = 39 blanks before it.
constexpr size_t kClauseColumn = 40;

// One kind of print destination.
struct Destination {
  const char* prefix;
  unsigned long commentI, commentX;
  const char* accessName;   // the access-method condition
  const char* accessValue;
  const char* apiName;      // the I/O interface condition
  const char* apiValue;
  int requests;             // 1 WRITE; 2 and CLOSE; 3 and OPENO
};

constexpr Destination kFile{"QYWFILE", 249, 250, "-TRUV", "Q", "-RS", "A", 3};
constexpr Destination kSequential{"QYWSEQRS", 251, 252, "-TRUV", "Q", "-RS", "A", 3};
constexpr Destination kSpool{"QYWSPOOL", 253, 254, "-SPOOL", "S", "-EXEC", "E", 1};
constexpr Destination kQueue{"QYWTSQ", 255, 256, "-TSQ", "T", "-EXEC", "E", 2};

// The blanks before an entry of each level, and before the 88-levels under it.
size_t indentOf(int level) {
  // A level 01 entry must begin in COBOL's area A, which opens in column 8, hence seven blanks;
  // the deeper levels start in area B.
  switch (level) {
    case 1: return 7;
    case 3: return 12;
    case 5: return 14;
    default: return 16;
  }
}

class BlockWriter {
 public:
  BlockWriter(const Destination& d, const AString& comp) : d_(d), u_(comp), p_(d.prefix) {}

  void write() {
    identityBlock();
    extendedBlock();
  }

 private:
  Module& m() { return modYRBMPLNK; }

  static AString levelText(int level) { return AString(level == 1 ? "01   " : level == 3 ? "03  " : level == 5 ? "05  " : "10  "); }
  // A line of `indent` blanks and `head`, with `clause` in column 40.
  void placedLine(size_t indent, const AString& head, const AString& clause) {
    // A head that already reaches column 39 pushes its clause to the right: 14 blanks, "05  " and
    // QYWFILEX-QYWPRINT-LAST-FIB make 44 characters, so the clause starts in column 46.
    cobol::line(m(), site_++, 0, msp::placed(AString(std::string(indent, ' ')) + head, kClauseColumn, clause));
  }
  // An entry; a group entry has no clause.
  void entry(int level, const AString& name, const AString& clause = AString()) {
    // Without a clause nothing adds the closing period, so the name passed in must bring its own,
    // as "QYWPRINT-COMMON." does.
    const AString text = levelText(level) + name;
    if (clause.empty()) cobol::line(m(), site_++, indentOf(level), text);
    else placedLine(indentOf(level), text, clause);
  }
  // An entry whose clause stands on a line of its own, after `blanks` blanks.
  void entryOwnLine(int level, const AString& name, const AString& clause, size_t blanks) {
    cobol::line(m(), site_++, indentOf(level), levelText(level) + name);
    cobol::line(m(), site_++, blanks, clause);
  }
  void condition(int level, const AString& name, const AString& clause) {
    placedLine(indentOf(level) + 2, "88  " + name, clause);
  }
  static AString value(const char* v) { return AString("VALUE \"") + v + "\"."; }
  AString binary(int digits) const { return "PIC S9(" + AString(digits) + ") " + u_ + "."; }
  // The kinds are told apart by the address of the constant, so a BlockWriter must be given kFile
  // itself: an equal copy would fail this test and get the layout of the other kinds.
  bool isFile() const { return &d_ == &kFile; }
  bool isSpool() const { return &d_ == &kSpool; }
  bool isQueue() const { return &d_ == &kQueue; }

  void banner(unsigned long number) {
    cobol::commentBlock(m(), site_, number);
    // The block takes three sites, so the next line must start beyond them.
    site_ += 3;
  }

  void identityBlock() {
    const AString i = p_ + "I-";
    banner(d_.commentI);
    entry(1, i + "QYWPRINT-CONTROL SYNC.");
    entry(3, i + "ID", "PIC X(8).");
    entry(3, i + "QYWPRINT-PROGRAM", "PIC X(8).");
    entry(3, i + "QYWPRINT-OPEN-STATUS", "PIC X(2).");
    condition(3, i + "QYWPRINT-OPEN", "VALUES \"O\".");
    // COBOL accepts both spellings with the same meaning; the second blank after VALUE keeps the
    // literal in the same column.
    condition(3, i + "QYWPRINT-CLOSED", isFile() || isQueue() ? "VALUES \"C\"." : "VALUE  \"C\".");
    // The three items before this one take 8 + 8 + 2 = 18 bytes, so SYNC puts two slack bytes here
    // when the binary item is aligned on four.
    entry(3, i + "QYWPRINT-OPEN-ID", binary(9));
    entry(3, i + "QYWPRINT-XCB-PTR", "USAGE POINTER.");
    entry(3, i + "QYWPRINT-FIB-PTR", "USAGE POINTER.");
    entry(3, "FILLER", "PIC X(10).");
    cobol::blankLine(m(), site_++);
  }

  void extendedBlock() {
    const AString x = p_ + "X-";
    const AString cond = x + "QYWPRINT";
    banner(d_.commentX);
    entry(1, x + "QYWPRINT-CONTROL SYNC.");
    entry(3, x + "QYWPRINT-COMMON.");
    entry(5, x + "FCB-ID", "PIC X(8).");
    entry(5, x + "QYWPRINT-NAME", "PIC X(8).");
    entry(5, x + "QYWPRINT-PROGRAM", "PIC X(8).");
    entry(5, x + "QYWPRINT-ATTRIBUTES.");
    entry(10, x + "LINES-PER-PAGE", binary(9));
    entry(10, "FILLER", binary(8));
    entry(10, x + "QYWPRINT-ACC-METH", "PIC X(1).");
    condition(10, cond + d_.accessName, value(d_.accessValue));
    entry(10, x + "QYWPRINT-RECFM", "PIC X(1).");
    condition(10, cond + "-FIXED", value("F"));
    condition(10, cond + "-VARIABLE", value("V"));
    entry(10, x + "QYWPRINT-IOAPI", "PIC X(1).");
    condition(10, cond + d_.apiName, value(d_.apiValue));
    // Fills the three one-byte codes before it up to four bytes, which keeps the record length
    // behind it aligned.
    entry(10, "FILLER", "PIC X(1).");
    entry(10, x + "QYWPRINT-LRECL", binary(isFile() ? 9 : 8));
    entry(5, x + "QYWPRINT-OPEN-STATUS", "PIC X(2).");
    condition(5, cond + "-OPEN", value("O"));
    condition(5, cond + "-CLOSED", value("C"));
    entry(5, "FILLER", "PIC X(2).");

    entry(3, x + "QYWPRINT-EXT.");
    entry(5, x + "QYWPRINT-OPEN-ID", binary(9));
    ownLineUnlessFile(x + "QYWPRINT-USE-COUNT", binary(4));
    ownLineUnlessFile(x + "LAST-LINE-PRINTED", binary(4));
    // The queue names an item that the other kinds leave as filler of the same picture, so what
    // follows keeps its place.
    entry(5, isQueue() ? x + "QYWPRINT-ITEM" : AString("FILLER"), binary(9));
    // Only the PC compiler's own file handling takes the length signed.
    const bool signedLength = !isFile() || taskSet.cobolType() == kCobolMf;
    entry(5, x + "QYWPRINT-LL", signedLength ? binary(9) : "PIC  9(9) " + u_ + ".");
    entry(5, x + "QYWPRINT-CURRENT", "PIC X(18).");
    entry(5, x + "QYWPRINT-REQUEST", "PIC X(8).");
    const char* requests[3][2] = {{"-REQ-WRITE", "WRITE"}, {"-REQ-CLOSE", "CLOSE"}, {"-REQ-OPEN", "OPENO"}};
    // Takes the first names of the table, so the count must stay within its three rows: the spool
    // gets WRITE alone, the queue WRITE and CLOSE.
    for (int r = 0; r < d_.requests; ++r) {
      if (isFile()) {
        condition(5, cond + requests[r][0], value(requests[r][1]));
      } else {
        cobol::line(m(), site_++, indentOf(5) + 2, "88  " + cond + requests[r][0]);
        cobol::line(m(), site_++, kClauseColumn - 1, value(requests[r][1]));
      }
    }
    entry(5, x + "QYWPRINT-RC", "PIC  9(2).");
    // The clause has no period because its second range follows on the next line. Together they
    // make 01 to 03 and 05 to 99 errors, while 00 and 04 are not.
    condition(5, cond + "-ERR", "VALUE 01 THRU 03");
    cobol::line(m(), site_++, 45, "05 THRU 99.");
    entry(5, "FILLER", "PIC X(20).");
    entry(5, x + "QYWPRINT-LOC-DEST.");
    entry(10, x + "QYWPRINT-QYWLOC", "PIC X(8).");
    entry(10, x + "QYWPRINT-QYWDEST", "PIC X(65).");
    entry(5, x + "QYWPRINT-DDNAME", "PIC X(8).");
    // The character items from QYWPRINT-CURRENT up to here add up to 18 + 8 + 2 + 20 + 8 + 65 + 8
    // + 3 = 132 bytes, a multiple of four.
    entry(5, "FILLER", "PIC X(3).");
    // Both branches must cover the same length: 256 + 8 + 8 + 1 + 7 = 280.
    if (isSpool()) {
      entry(5, "FILLER", "PIC X(256).");
      entry(5, x + "QYWPRINT-NODEID", "PIC X(8).");
      entry(5, x + "QYWPRINT-USERID", "PIC X(8).");
      entry(5, x + "QYWPRINT-CLASS", "PIC X(1).");
      entry(5, "FILLER", "PIC X(7).");
    } else {
      entry(5, "FILLER", "PIC X(280).");
    }
    if (isFile()) entry(5, x + "QYWPRINT-LAST-FIB", "USAGE IS POINTER.");
    else entryOwnLine(5, x + "QYWPRINT-LAST-FIB", "USAGE IS POINTER.", kClauseColumn - 1);
    // Again equal lengths, 8 + 39 = 47, and the one-byte item after the branches rounds them to
    // 48.
    if (isSpool()) {
      entry(5, x + "QYWPRINT-TOKEN", "PIC X(8).");
      entry(5, "FILLER", "PIC X(39).");
    } else {
      entry(5, "FILLER", "PIC X(47).");
    }
    entry(5, x + "QYWPRINT-RESERVED1", "PIC X(1).");
    ownLineUnlessFile(x + "QYWPRINT-RESERVED2", binary(9));
    ownLineUnlessFile(x + "QYWPRINT-RESERVED3", binary(9));
    // Stands at the very end, so the extra bytes move no other item.
    if (isSpool() && taskSet.targSys() == kTovaHost2) entry(5, "FILLER", "PIC X(72).");
  }

  // The lone clause follows 49 blanks and so starts in column 50, not in kClauseColumn.
  void ownLineUnlessFile(const AString& name, const AString& clause) {
    if (isFile()) entry(5, name, clause);
    else entryOwnLine(5, name, clause, 49);
  }

  const Destination& d_;
  AString u_;
  AString p_;
  unsigned long site_ = 10;
};

}  // namespace

void Task_GenMapGroup::genMspLinkage() {
  // A group without print maps gets no blocks at all.
  if (!mapGroup || !mapGroup->flags[kPrintMapFlag]) return;
  const int t = taskSet.targSys();
  const AString comp = taskSet.strComp;
  const bool host = t == kTovaHost || t == kTovaHost2;
  // The choices are independent: the PC target with sequential print gets the file blocks and then
  // the sequential ones, while a target that is neither PC nor host gets the sequential ones at
  // most.
  if (t == kTovaPc) BlockWriter(kFile, comp).write();
  if (taskSet.genMspSeq()) BlockWriter(kSequential, comp).write();
  if (host) {
    BlockWriter(kSpool, comp).write();
    BlockWriter(kQueue, comp).write();
  }
}
