// The print control blocks of the mapping services program: one block per
// destination kind the program may print on, laid out as the runtime reads
// them. The blocks are rows; what differs by target (destination name,
// printer file, record length, access method, the destination tail) is
// filled in when they are written.
#include <string>
#include <vector>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "mspwriter.h"
#include "printrows.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBMPFCB;

using printrows::Row;
using printrows::Substitutions;

namespace {

using maps::kLongPrintLineFlag;
using maps::kPrintMapFlag;
constexpr unsigned long kMsgqComment = 221, kFileComment = 222, kExternalFileComment = 223, kDynSeqComment = 224,
                        kExternalPludComment = 225, kPludComment = 226, kQueueComment = 227, kSpoolComment = 228;

// The return-code conditions that the runtime sets, under the prefix {S}.
const std::vector<Row> kStatusConditions = {
    {"88  {S}-OK", "", "VALUE 00"},
    {"88  {S}-ERR", "", "VALUES ARE -99 THRU -01|01 THRU 99"},
    {"88  {S}-SFT", "", "VALUES ARE 01 THRU 99"},
    {"88  {S}-DED", "", "VALUE 01"},
    {"88  {S}-HRD", "", "VALUES ARE -99 THRU -01"},
    {"88  {S}-FUL", "", "VALUE -01"},
};

const std::vector<Row> kMsgqBlock = {
    {"01  QYWMSGQ-QYWPRINT-CONTROL SYNCHRONIZED"},
    {"02  QYWFMQ-ID", "PIC X(8)", "VALUE \"UQKAHFMQ\"", 39},
    {"02  FILLER", "PIC 9(8) {U}"},
    {"02  QYWMSGQ-QYWPRINT-COMMON"},
    {"05  QYWMSGQ-QYWPRINT-PCB"},
    {"10  QYWMSGQ-LINES-PER-PAGE", "PIC 9(4)", "VALUE 66", 39},
    {"10  QYWMSGQ-QYWPRINT-PCB-NUM", "PIC 9(4)", "VALUE ZERO", 39},
    {"05  QYWMSGQ-QYWPRINT-NAME", "PIC X(8)", "VALUE \"QYWPRINT\"", 39},
    {"05  QYWMSGQ-QYWPRINT-GENDEST", "PIC X(8)", "VALUE SPACES", 39},
    {"05  QYWMSGQ-QYWPRINT-PROGRAM", "PIC X(8)", "VALUE {PGM}", 39},
    {"05  QYWMSGQ-QYWPRINT-RECFM", "PIC X(1)", "VALUE \"S\"", 39},
    {"88  QYWMSGQ-QYWPRINT-SMSGQ", "", "VALUE \"S\""},
    {"88  QYWMSGQ-QYWPRINT-MMSGQ", "", "VALUE \"M\""},
    {"02  QYWMSGQ-QYWPRINT-END-COMMON"},
    {"05  QYWMSGQ-QYWPRINT-QYWDESTP", "PIC X(8)", "VALUE \"QYWPRINT\"", 39},
    {"05  QYWMSGQ-QYWPRINT-RC", "PIC S9(2)", "", 0, 11},
};

// The common part of the file, dynamic sequential, queue and spool blocks,
// under the prefix {X}: attributes, open status and open id.
const std::vector<Row> kFileCommon = {
    {"05  {X}-QYWPRINT-NAME", "PIC X(8)", "VALUE \"QYWPRINT\"", 39},
    {"05  {X}-QYWPRINT-PROGRAM", "PIC X(8)", "VALUE {PGM}", 39},
    {"05  {X}-QYWPRINT-ATTRIBUTES"},
    {"10  {X}-LINES-PER-PAGE", "PIC S9(8) {U}", "VALUE +66", 39},
    {"10  FILLER", "PIC S9(8) {U}", "VALUE ZERO", 39},
    {"10  {X}-QYWPRINT-ACC-METH", "PIC X(1)", "VALUE {ACC}", 39},
    {"88  {X}-QYWPRINT-{ACCNAME}", "", "VALUE {ACC88}"},
    {"10  {X}-QYWPRINT-RECFM", "PIC X(1)", "VALUE \"V\"", 39},
    {"88  {X}-QYWPRINT-FIXED", "", "VALUE \"F\""},
    {"88  {X}-QYWPRINT-VARIABLE", "", "VALUE \"V\""},
};

const std::vector<Row> kFileTail = {
    {"05  FILLER", "PIC X(2)", "VALUE SPACES", 39},
    {"05  QYWFILE-QYWPRINT-FIB-PTR", "USAGE POINTER", "VALUE NULL", 42},
    {"05  QYWFILE-QYWPRINT-LOC-DEST"},
    {"10  QYWFILE-QYWPRINT-QYWLOC", "PIC X(8)", "VALUE SPACES", 39},
    {"10  QYWFILE-QYWPRINT-QYWDEST", "PIC X(65)", "VALUE {D}", 39},
    {"10  QYWFILE-QYWPRINT-SOFT-OPEN", "PIC S9(4) {U}", "VALUE ZERO", 39},
};

// The open status and the open id of the file-like blocks.
const std::vector<Row> kOpenStatus = {
    {"05  {X}-QYWPRINT-OPEN-STATUS", "PIC X(2)", "VALUE \"C \"", 39},
    {"88  {X}-QYWPRINT-OPEN", "", "VALUE \"O \""},
    {"88  {X}-QYWPRINT-OUTPUT", "", "VALUE \"O \""},
    {"88  {X}-QYWPRINT-CLOSED", "", "VALUE \"C \""},
};

const std::vector<Row> kExternalFileBlock = {
    {"01  QYWFILEX-QYWPRINT-CONTROL SYNCHRONIZED EXTERNAL"},
    {"02  QYWFILEX-QYWPRINT-COMMON"},
    {"05  QYWXCB-ID", "PIC X(8)"},
    {"05  QYWFILEX-QYWPRINT-NAME", "PIC X(8)"},
    {"05  QYWFILEX-QYWPRINT-PROGRAM", "PIC X(8)"},
    {"05  QYWFILEX-QYWPRINT-ATTRIBUTES"},
    {"10  QYWFILEX-LINES-PER-PAGE", "PIC S9(8) {U}"},
    {"10  FILLER", "PIC S9(8) {U}"},
    {"10  QYWFILEX-QYWPRINT-ACC-METH", "PIC X(1)"},
    {"88  QYWFILEX-QYWPRINT-TRUV", "", "VALUE \"Q\""},
    {"10  QYWFILEX-QYWPRINT-RECFM", "PIC X(1)"},
    {"88  QYWFILEX-QYWPRINT-FIXED", "", "VALUE \"F\""},
    {"88  QYWFILEX-QYWPRINT-VARIABLE", "", "VALUE \"V\""},
    {"10    QYWFILEX-QYWPRINT-IOAPI", "PIC X(1)"},
    {"88  QYWFILEX-QYWPRINT-COBOL", "", "VALUE SPACE"},
    {"10  FILLER", "PIC X(1)"},
    {"10  QYWFILEX-QYWPRINT-LRECL", "PIC S9(8) {U}"},
    {"05  QYWFILEX-QYWPRINT-OPEN-STATUS", "PIC X(2)"},
    {"88  QYWFILEX-QYWPRINT-OPEN", "", "VALUE \"O \""},
    {"88  QYWFILEX-QYWPRINT-OUTPUT", "", "VALUE \"O \""},
    {"88  QYWFILEX-QYWPRINT-CLOSED", "", "VALUES ARE|\"C \" LOW-VALUES", 0, 0, 47},
    {"05  FILLER", "PIC X(2)"},
    {"02  QYWFILEX-QYWPRINT-EXT"},
    {"05  QYWFILEX-QYWPRINT-OPEN-ID", "PIC S9(9) {U}"},
    {"05  QYWFILEX-QYWPRINT-USE-COUNT", "PIC S9(4) {U}"},
    {"05  QYWFILEX-LAST-LINE-PRINTED", "PIC S9(9) {U}"},
    {"05  QYWFILEX-QYWPRINT-LL", "PIC 9(8) {U}"},
    {"05  QYWFILEX-QYWPRINT-CURRENT", "PIC X(18)"},
    {"05  QYWFILEX-QYWPRINT-REQUEST", "PIC X(8)"},
    {"05  QYWFILEX-QYWPRINT-RC", "PIC 99"},
    {"88  QYWFILEX-QYWPRINT-ERR", "", "VALUES|01 THRU 99", 0, 0, 45},
    {"05  FILLER", "PIC X(6)"},
};

const std::vector<Row> kExternalPludBlock = {
    {"01  QYWPLUDX-QYWPRINT-CONTROL SYNCHRONIZED EXTERNAL"},
    {"02  QYWPLUDX-QYWPRINT-COMMON"},
    {"05  QYWXGS-ID", "PIC X(8)"},
    {"05  QYWPLUDX-QYWPRINT-NAME", "PIC X(8)"},
    {"05  QYWPLUDX-QYWPRINT-PROGRAM", "PIC X(8)"},
    {"05  QYWPLUDX-QYWPRINT-ATTRIBUTES"},
    {"10  QYWPLUDX-LINES-PER-PAGE", "PIC 9(4)"},
    {"10  QYWPLUDX-QYWPRINT-PCB-NUM", "PIC 9(4)"},
    {"10  QYWPLUDX-QYWPRINT-RECFM", "PIC X(1)"},
    {"88  QYWPLUDX-QYWPRINT-FIXED", "", "VALUE \"F\""},
    {"88  QYWPLUDX-QYWPRINT-VARIABLE", "", "VALUE \"V\""},
    {"10  FILLER", "PIC X(3)"},
    {"10  QYWPLUDX-QYWPRINT-LRECL", "PIC S9(8) {U}"},
    {"05  QYWPLUDX-QYWPRINT-OPEN-STATUS", "PIC X(2)"},
    {"88  QYWPLUDX-QYWPRINT-OPEN", "", "VALUE \"EX\""},
    {"88  QYWPLUDX-QYWPRINT-EXTEND", "", "VALUE \"EX\""},
    {"88  QYWPLUDX-QYWPRINT-CLOSED", "", "VALUES ARE|\"C \" LOW-VALUES", 0, 0, 47},
    {"02  QYWPLUDX-QYWPRINT-EXT"},
    {"05  QYWPLUDX-QYWPRINT-OPEN-ID", "PIC S9(9) {U}"},
    {"05  QYWPLUDX-QYWPRINT-USE-COUNT", "PIC S9(4) {U}"},
    {"05  QYWPLUDX-QYWPRINT-CURRENT", "PIC X(18)"},
    {"05  QYWPLUDX-QYWPRINT-REQUEST", "PIC X(8)"},
};

const std::vector<Row> kPludBlock = {
    {"01  QYWPLUD-QYWPRINT-CONTROL SYNCHRONIZED"},
    {"02  QYWPLUD-QYWPRINT-COMMON"},
    {"05  QYWFGS-ID", "PIC X(8)", "VALUE \"UQKAHFGS\"", 39},
    {"05  QYWPLUD-QYWPRINT-NAME", "PIC X(8)", "VALUE \"QYWPRINT\"", 39},
    {"05  QYWPLUD-QYWPRINT-PROGRAM", "PIC X(8)", "VALUE {PGM}", 39},
    {"05  QYWPLUD-QYWPRINT-ATTRIBUTES"},
    {"10  QYWPLUD-LINES-PER-PAGE", "PIC 9(4)", "VALUE 66", 39},
    {"10  QYWPLUD-QYWPRINT-PCB-NUM", "PIC 9(4)", "VALUE ZERO", 39},
    {"10  QYWPLUD-QYWPRINT-RECFM", "PIC X(1)", "VALUE \"V\"", 39},
    {"88  QYWPLUD-QYWPRINT-FIXED", "", "VALUE \"F\""},
    {"88  QYWPLUD-QYWPRINT-VARIABLE", "", "VALUE \"V\""},
    {"10  FILLER", "PIC X(3)", "VALUE SPACES", 39},
    {"10  QYWPLUD-QYWPRINT-LRECL", "PIC S9(8) {U}", "VALUE {LRECL}", 39},
    {"05  QYWPLUD-QYWPRINT-OPEN-STATUS", "PIC X(2)", "VALUE \"C \"", 39},
    {"88  QYWPLUD-QYWPRINT-OPEN", "", "VALUE \"EX\""},
    {"88  QYWPLUD-QYWPRINT-EXTEND", "", "VALUE \"EX\""},
    {"88  QYWPLUD-QYWPRINT-CLOSED", "", "VALUE \"C \""},
    {"02  QYWPLUD-QYWPRINT-END-COMMON"},
    {"05  QYWPLUD-QYWPRINT-OPEN-ID", "PIC S9(9) {U}", "VALUE +0", 39},
    {"02  QYWPLUD-QYWPRINT-RC", "PIC S9(2)"},
    {"88  QYWPLUD-QYWPRINT-OK", "", "VALUE 00"},
    {"88  QYWPLUD-QYWPRINT-ERR", "", "VALUES ARE|-99 THRU -01|01 THRU 99", 0, 0, 39},
    {"88  QYWPLUD-QYWPRINT-SFT", "", "VALUES ARE|01 THRU 99", 0, 0, 39},
    {"88  QYWPLUD-QYWPRINT-DED", "", "VALUE 01"},
    {"88  QYWPLUD-QYWPRINT-HRD", "", "VALUES ARE|-99 THRU -01", 0, 0, 39},
    {"88  QYWPLUD-QYWPRINT-FUL", "", "VALUE -06"},
};

// The printer-file override command of the midrange target: 8 + 11 + 22 +
// 16 + 12 characters that the initialize section completes and runs.
const std::vector<Row> kOverrideCommand = {
    {"01  CL-CMD-PRTF"},
    {"05  CL-CMD-PRTF-DATA", "", "", 0, 11},
    {"10  CL-CMD-OVRPRTF PIC X(8) VALUE \"OVRPRTF \""},
    {"10  CL-CMD-OLDPRTF PIC X(11)"},
    {"10  CL-CMD-NEWPRTF PIC X(22)"},
    {"10  CL-CMD-SPLFNME PIC X(16)", "", "VALUE \"SPLFNAME(*FILE) \"", 38},
    {"10  CL-CMD-SECUREP PIC X(12) VALUE \"SECURE(*YES)\""},
    {"05  CL-CMD-PRTF-LEN PIC 9(10)V9(5) COMP-3 VALUE 69", "", "", 0, 11},
};

const std::vector<Row> kMidrangeFileBlock = {
    {"01  QYWFILE-QYWPRINT-CONTROL"},
    {"02  QYWFILE-QYWPRINT-COMMON"},
    {"05  QYWFCB-ID", "PIC X(8)", "VALUE \"UQKFHFCB\"", 39},
    {"05  QYWFILE-QYWPRINT-NAME", "PIC X(10)", "VALUE {P}", 39},
    {"05  QYWFILE-QYWPRINT-PROGRAM", "PIC X(10)", "VALUE {PGM}", 39},
    {"05  QYWFILE-QYWPRINT-ATTRIBUTES"},
    {"10  QYWFILE-LINES-PER-PAGE", "PIC S9(8) {U}", "VALUE +66", 39},
    {"10  FILLER", "PIC S9(8) {U}", "VALUE ZERO", 39},
    {"10  QYWFILE-QYWPRINT-ACC-METH", "PIC X(1)", "VALUE \"Q\"", 39},
    {"88  QYWFILE-QYWPRINT-TRUV", "", "VALUE \"Q\""},
    {"10  QYWFILE-QYWPRINT-RECFM", "PIC X(1)", "VALUE \"V\"", 39},
    {"88  QYWFILE-QYWPRINT-FIXED", "", "VALUE \"F\""},
    {"88  QYWFILE-QYWPRINT-VARIABLE", "", "VALUE \"V\""},
    {"10  QYWFILE-QYWPRINT-IOAPI", "PIC X(1)", "VALUE SPACE", 39},
    {"88 QYWFILE-QYWPRINT-COBOL", "", "VALUE SPACE"},
    {"10  FILLER", "PIC X(1)", "VALUE SPACES", 39},
    {"10  QYWFILE-QYWPRINT-LRECL", "PIC S9(8) {U}", "VALUE {LRECL}", 39},
    {"05  FILLER", "PIC 9(9) COMP-4"},
    {"05  FILLER", "PIC 9(9) COMP-4"},
    {"05  QYWFILE-QYWPRINT-OPEN-STATUS", "PIC X(2)", "VALUE \"C \"", 39},
    {"88  QYWFILE-QYWPRINT-OPEN", "", "VALUE \"O \""},
    {"88  QYWFILE-QYWPRINT-OUTPUT", "", "VALUE \"O \""},
    {"88  QYWFILE-QYWPRINT-CLOSED", "", "VALUE \"C \""},
    {"05  QYWSTA-QYWPRINT-RC", "PIC S9(2)"},
};

const std::vector<Row> kMidrangeFileEnd = {
    {"05  QYWFILE-QYWPRINT-RC", "PIC 99"},
    {"88  QYWFILE-QYWPRINT-ERR", "", "VALUES|01 THRU 99", 0, 0, 45},
    {"05  FILLER", "PIC X(2)"},
    {"05  FILLER", "PIC X(8)"},
    {"05  QYWFILE-QYWPRINT-QYWDESTP-FLD", "PIC X(65)", "VALUE|{P}", 46, 0, 46, 46},
    {"05  FILLER", "PIC X(8)"},
    {"05  QYWFILE-QYWPRINT-QYWDESTP", "PIC X(65)", "VALUE|{P}", 46, 0, 46, 46},
    {"05  FILLER", "PIC X(22)"},
    {"05  QYWFILE-QYWPRINT-REQUEST", "PIC X(8)"},
};

const std::vector<Row> kMidrangeExtension = {
    {"02  QYWFILE-QYWPRINT-EXT"},
    {"05  QYWFILE-QYWPRINT-OPEN-ID", "PIC S9(9) {U}", "VALUE +0", 39},
    {"05  QYWFILE-LAST-LINE-PRINTED", "PIC S9(9) {U}"},
    {"05  QYWFILE-QYWPRINT-LL", "PIC 9(8) {U}"},
    {"05  QYWFILE-QYWPRINT-CURRENT", "PIC X(18)"},
};

Substitutions operator+(Substitutions a, const Substitutions& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The print file object's system name; a file without one goes by its own
// name. A control byte cannot stand in a literal of a fixed-form line: a
// line end would cut it, and the code writer reads a TAB as the start of a
// run of blanks whose count is the next byte, swallowing a character (a
// closing quotation mark among them). Each is written as a blank.
const Tvl_File* printFile() { return Tvl_File::find(AString("QYWPRINT")); }
std::string systemName(const Tvl_File& f) {
  std::string name = f.systemName.empty() ? f.tvlName().str() : f.systemName.str();
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return name;
}

// The initial destination of the general blocks.
std::string destinationName() {
  if (const Tvl_File* f = printFile()) return systemName(*f);
  return taskSet.isAnyTOVA() ? "QYWP" : "QYWPRINT";
}

// The printer file of the midrange target: the runtime's default unless the
// print file names another one.
std::string printerFileName() {
  const Tvl_File* f = printFile();
  if (!f || systemName(*f) == "QYWPRINT") return "QWPXPRNT";
  return systemName(*f);
}

// A writer whose rows all share the block set's choices.
class BlockWriter : public printrows::Writer {
 public:
  BlockWriter(Module& m, const Substitutions& subs) : Writer(m), subs_(subs) {}
  void rows(const std::vector<Row>& rows, const Substitutions& more = {}) { Writer::rows(rows, more + subs_); }

 private:
  Substitutions subs_;
};

std::string recordLength(const Tvl_MapGroup& g) { return g.flags[kLongPrintLineFlag] ? "+650" : "+133"; }

// The queue and spool blocks of the transaction-monitor targets: one shape
// under the prefix `x`, their destination values after `tailAt` blanks.
void runtimeBlock(BlockWriter& w, const char* x, const char* id, const char* method, const char* methodName,
                  uint8_t tailAt, uint8_t lengthAt) {
  const Substitutions s = {{"{X}", x}, {"{ID}", id}, {"{ACC}", method}, {"{ACC88}", method}, {"{ACCNAME}", methodName}};
  w.rows({{"01  {X}-QYWPRINT-CONTROL SYNCHRONIZED"},
          {"02  {X}-QYWPRINT-COMMON"},
          {"05  {ID}", "PIC X(8)", "VALUE \"UQKFHFCB\"", 39}},
         s);
  w.rows(kFileCommon, s);
  w.rows({{"10  {X}-QYWPRINT-IOAPI", "PIC X(1)", "VALUE \"A\"", 39},
          {"88  {X}-QYWPRINT-RS", "", "VALUE \"A\""},
          {"10  FILLER", "PIC X(1)", "VALUE SPACES", 39},
          {"10  {X}-QYWPRINT-LRECL", "PIC S9(8) {U}", "VALUE {LRECL}", lengthAt}},
         s);
  w.rows(kOpenStatus, s);
  w.rows({{"05  FILLER", "PIC X(2)", "VALUE SPACES", 39},
          {"02  {X}-QYWPRINT-END-COMMON"},
          {"05  {X}-QYWPRINT-OPEN-ID", "PIC S9(9) {U}", "VALUE +0", 39},
          {"05  {X}-QYWPRINT-RC", "PIC S9(2)"}},
         s);
  w.rows(kStatusConditions, {{"{S}", "QYWSTA-QYWPRINT"}});
  w.rows({{"05  FILLER", "PIC X(2)", "VALUE SPACES", 39},
          {"05  {X}-QYWPRINT-FIB-PTR", "USAGE POINTER", "VALUE NULL", tailAt},
          {"05  {X}-QYWPRINT-LOC-DEST"},
          {"10  {X}-QYWPRINT-QYWLOC", "PIC X(8)", "VALUE SPACES", tailAt},
          {"10  {X}-QYWPRINT-QYWDEST", "PIC X(65)", "VALUE {D}", tailAt},
          {"10  {X}-QYWPRINT-SOFT-OPEN", "PIC S9(4) {U}", "VALUE ZERO", tailAt}},
         s);
}

// The PCB the PLUD print sections write through, and the block the programs
// of the run unit share for it.
void pludBlocks(BlockWriter& w) {
  w.comment(kExternalPludComment);
  w.rows(kExternalPludBlock);
  w.blank();
  w.comment(kPludComment);
  w.rows(kPludBlock);
}

}  // namespace

void Task_GenMapGroup::genMspFileControlBlocks() {
  Module& m = modYRBMPFCB;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspFileControlBlocks()");
  if (mapGroup && mapGroup->flags[kPrintMapFlag]) {
    const int t = taskSet.targSys();
    const bool pc = t == sys_QL5TOVA;
    BlockWriter w(m, {{"{PGM}", cobol::quoted(programName.str())},
                      {"{D}", cobol::quoted(destinationName())},
                      {"{LRECL}", recordLength(*mapGroup)}});
    const Substitutions fileLike = {{"{ACC88}", "\"Q\""}, {"{ACCNAME}", "TRUV"}};
    if (mspVariant == 1) {
      w.comment(kMsgqComment);
      w.rows(kMsgqBlock, {{"{S}", "QYWMSGQ-QYWPRINT"}});
      w.rows(kStatusConditions, {{"{S}", "QYWMSGQ-QYWPRINT"}});
    }
    if ((taskSet.genMspSeq() && mspVariant != 1) || pc) {
      w.comment(kFileComment);
      const Substitutions x = Substitutions{{"{X}", "QYWFILE"}, {"{ACC}", "\"Q\""}} + fileLike;
      w.rows({{"01  QYWFILE-QYWPRINT-CONTROL SYNCHRONIZED"},
              {"02  QYWFILE-QYWPRINT-COMMON"},
              {"05  QYWFCB-ID", "PIC X(8)", "VALUE \"UQKFHFCB\"", 39}},
             x);
      w.rows(kFileCommon, x);
      w.rows({{"10  QYWFILE-QYWPRINT-IOAPI", "PIC X(1)", "VALUE SPACE", 39},
              {"88 QYWFILE-QYWPRINT-COBOL", "", "VALUE SPACE"},
              {"10  FILLER", "PIC X(1)", "VALUE SPACES", 39},
              {"10  QYWFILE-QYWPRINT-LRECL", "PIC S9(8) {U}", "VALUE {LRECL}", 39}},
             x);
      w.rows(kOpenStatus, x);
      w.rows({{"05  FILLER", "PIC X(2)", "VALUE SPACES", 39, 14},
              {"02  QYWFILE-QYWPRINT-END-COMMON"},
              {"05  QYWFILE-QYWPRINT-OPEN-ID", "PIC S9(9) {U}", "VALUE +0", 39},
              {"05  QYWSTA-QYWPRINT-RC", "PIC S9(2)"}},
             x);
      w.rows(kStatusConditions, {{"{S}", "QYWSTA-QYWPRINT"}});
      if (pc) {
        w.rows(kFileTail);
      } else {
        w.comment(kExternalFileComment);
        w.rows(kExternalFileBlock);
        w.comment(kDynSeqComment);
        const Substitutions s = Substitutions{{"{X}", "QYWSEQRS"}, {"{ACC}", t == sys_YULBATCH ? "\"O\"" : "\"Q\""}} +
                                fileLike;
        w.rows({{"01  QYWSEQRS-QYWPRINT-CONTROL SYNCHRONIZED"},
                {"02  QYWDESTP-QYWPRINT-COMMON"},
                {"05  QYWSRS-ID", "PIC X(8)", "VALUE \"UQKFHFCB\"", 39}},
               s);
        w.rows(kFileCommon, s);
        w.rows({{"10  QYWSEQRS-QYWPRINT-IOAPI", "PIC X(1)", "VALUE \"A\"", 39},
                {"88  QYWSEQRS-QYWPRINT-COBOL", "", "VALUE SPACE"},
                {"88  QYWSEQRS-QYWPRINT-EXEC", "", "VALUE \"E\""},
                {"88  QYWSEQRS-QYWPRINT-RS", "", "VALUE \"A\""},
                {"10  FILLER", "PIC X(1)", "VALUE SPACES", 39},
                {"10  QYWSEQRS-QYWPRINT-LRECL", "PIC S9(8) {U}", "VALUE {LRECL}", 39}},
               s);
        w.rows(kOpenStatus, s);
        w.rows({{"05  FILLER", "PIC X(2)", "VALUE SPACES", 39},
                {"02  QYWSEQRS-QYWPRINT-END-COMMON"},
                {"05  QYWSEQRS-QYWPRINT-OPEN-ID", "PIC S9(9) {U}", "VALUE +0", 39},
                {"05  QYWSEQRS-QYWPRINT-RC", "PIC S9(2)"}},
               s);
        w.rows(kStatusConditions, {{"{S}", "QYWSTA-QYWPRINT"}});
        w.rows({{"05  FILLER", "PIC X(2)", "VALUE SPACES", 39},
                {"05  QYWSEQRS-QYWPRINT-FIB-PTR", "USAGE POINTER", "VALUE NULL", 48},
                {"05  QYWSEQRS-QYWPRINT-LOC-DEST"},
                {"10  QYWSEQRS-QYWPRINT-QYWLOC", "PIC X(8)", "VALUE SPACES", 48},
                {"10  QYWSEQRS-QYWPRINT-QYWDEST", "PIC X(65)", "VALUE {D}", 48},
                {"10  QYWSEQRS-QYWPRINT-SOFT-OPEN", "PIC S9(4) {U}", "VALUE ZERO", 48}});
      }
    }
    if (taskSet.genMspPlud() && mspVariant != 1) pludBlocks(w);
    if (taskSet.isHostTOVA()) {
      w.comment(kQueueComment);
      runtimeBlock(w, "QYWTSQ", "QYWTSQ-ID", "\"3\"", "TEMPAUX", 46, mapGroup->flags[kLongPrintLineFlag] ? 40 : 39);
      w.blank();
      w.comment(kSpoolComment);
      runtimeBlock(w, "QYWSPOOL", "QYWSPL-ID", "\"O\"", "SPOOL", 48, 39);
    }
  }
  if (Module::tracing(1)) m.traceLine("Leaving Task_GenMapGroup::genMspFileControlBlocks()");
}

void Task_GenMapGroup::genMspFileControlBlocks700() {
  Module& m = modYRBMPFCB;
  if (Module::tracing(1)) m.traceLine("Entering Task_GenMapGroup::genMspFileControlBlocks700()");
  if (!mapGroup || !mapGroup->flags[kPrintMapFlag] || mspVariant == 1) return;
  BlockWriter w(m, {{"{PGM}", cobol::quoted(programName.str())},
                    {"{P}", cobol::quoted(printerFileName())},
                    {"{LRECL}", recordLength(*mapGroup)}});
  if (taskSet.genMspSeq()) {
    w.blank();
    w.rows(kOverrideCommand);
    w.comment(kFileComment);
    w.rows(kMidrangeFileBlock);
    w.rows(kStatusConditions, {{"{S}", "QYWSTA-QYWPRINT"}});
    w.rows(kMidrangeFileEnd);
    w.blank();
    w.rows(kMidrangeExtension);
  }
  // The PLUD print sections name their blocks on this target too.
  if (taskSet.genMspPlud()) pludBlocks(w);
}
