// Extended file control blocks: one block per file read and written with COBOL
// statements, through the monitor's commands or through the runtime services,
// EXTERNAL in working storage or, for dynamically allocated files, in the
// linkage part. The block's lines are a table walked by one writer.
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

// Writes one COBOL control block per used file to modYRBRCXCB, by walking a fixed table of rows.
// The two entry points at the end choose disjoint sets of files, and eachFile passes each chosen
// one to blockHead for the comment and the 01 line. genXcbFile then reduces the file to a few
// facts, asks applies about each row, fills in the placeholders with expand and writes the row in
// its form. Table order is storage order, so moving, adding or dropping a row shifts the fields
// after it.
extern ModuleSlot modYRBRCXCB;

namespace {

// Target codes as taskSet.targSys() returns them. The first changes where the record length stands
// in the block, the second takes part in the test for the 72-byte tail.
constexpr int kQL5TOVA = 5, kYULTOVA = 8;
constexpr uint32_t kKeyArea = 256;

// When a row is written.
enum class When : uint8_t {
  // Conditions that start with Dyn also require dynamic allocation. Several values form sets of
  // alternatives, of which exactly one holds for a file, so that the same bytes are filled
  // whichever row is chosen. A new value needs its case in applies, or its rows are never written.
  Always, Tova, NotTova, TovaTarget5, TovaOtherTarget, Spool, TempStorage, RelKey, NoRelKey, TovaOrTempStorage,
  NeitherTovaNorTempStorage, Dyn, DynTova, DynNotTova, DynKsds, DynNotKsds, DynSpool, DynTempStorage,
  DynOtherKind, DynTovaOrQueue, DynTovaOrQueueSpool, DynTovaOrQueueOther, DynNeitherTovaNorQueue, DynOutputSpoolY8
};

// How a row is written. Text: `indent` blanks and the text. Data: the text,
// the column stop and the clause. Split: the text on a line of its own, then
// the clause at the column stop on the next line. Key: the key-value group of
// a keyed file, built from its primary key.
enum class Form : uint8_t { Text, Data, Split, Key };

// In the texts "%F" stands for "QYWFILEX-" + the file's name, "%U" for the
// binary usage word, "%A" and "%a" for the access method's text and code.
struct XcbRow {
  uint8_t indent;
  Form form;
  // Null only in the Key row, whose lines keyArea builds itself.
  const char* text;
  // Must be set for Data and Split rows, since genXcbFile expands it there without a test. Text
  // and Key rows leave it null.
  const char* clause;
  When when;
};

// Sixteen blanks, joined to the literal before it at compile time so that the FILLER rows line up.
#define B16 "                "
// Alternative rows take equal space, which keeps the later fields at the same offsets for every
// file. With binary usage, KEYL is either a 2-byte FILLER plus 2 bytes or one field of 4. The 18
// bytes after the key area are 8 + 8 + 1 + 1 for spool, 1 + 1 + 2 + 2 + 2 + 10 for temporary
// storage, or one FILLER. The TOVA or queue part is 8 + 8 + 31, against a FILLER of 47. Change one
// alternative only together with the others.
const XcbRow kRows[] = {
    {11, Form::Text, "03  %F-COMMON.", nullptr, When::Always},
    {13, Form::Data, "05  QYWXCB-ID             ", "PIC X(8).", When::Always},
    {15, Form::Data, "88  QYWXCB-ID-EYECATCHER ", "VALUE \"UQKFHXCB\".", When::Always},
    {13, Form::Data, "05  %F-NAME   ", "PIC X(8).", When::Always},
    {13, Form::Data, "05  %F-PROGRAM ", "PIC X(8).", When::Always},
    {13, Form::Text, "05  %F-ATTRIBUTES.", nullptr, When::Always},
    {15, Form::Text, "10  %F-RECORD-ID.", nullptr, When::Always},
    {17, Form::Split, "15  %F-KEY-OFFSET", "PIC S9(8) %U.", When::Always},
    {17, Form::Data, "15  FILLER            ", "PIC S9(4) %U.", When::Tova},
    {17, Form::Split, "15  %F-KEYL", "PIC S9(4) %U.", When::Tova},
    {17, Form::Split, "15  %F-KEYL", "PIC S9(8) %U.", When::NotTova},
    {15, Form::Split, "10  %F-ACC-METH", "PIC X(1).", When::Always},
    {17, Form::Split, "88  %F-%A", "VALUE \"%a\".", When::Always},
    {15, Form::Data, "10  %F-RECFM ", "PIC X(1).", When::Always},
    {17, Form::Text, "88  %F-FIXED VALUE \"F\".", nullptr, When::Always},
    {17, Form::Text, "88  %F-VARIABLE VALUE \"V\".", nullptr, When::Always},
    {15, Form::Data, "10  %F-IOAPI ", "PIC X(1).", When::Always},
    {17, Form::Text, "88  %F-COBOL VALUE SPACE.", nullptr, When::Always},
    {17, Form::Text, "88  %F-EXEC VALUE \"E\".", nullptr, When::Always},
    {17, Form::Text, "88  %F-RS VALUE \"A\".", nullptr, When::Always},
    {15, Form::Split, "10  %F-QYWLOC-IND", "PIC X(1).", When::Tova},
    {15, Form::Split, "10  %F-LRECL", "PIC S9(4) %U.", When::TovaTarget5},
    {15, Form::Data, "10  FILLER              ", "PIC S9(4) %U.", When::Tova},
    {15, Form::Split, "10  %F-LRECL", "PIC S9(4) %U.", When::TovaOtherTarget},
    {15, Form::Data, "10  FILLER              ", "PIC X(1).", When::NotTova},
    {15, Form::Split, "10  %F-LRECL", "PIC S9(8) %U.", When::NotTova},
    {13, Form::Split, "05  %F-OPEN-STATUS", "PIC X(2).", When::Always},
    {15, Form::Data, "88  %F-OPEN ", "VALUES ARE", When::Always},
    {39, Form::Data, "", "\"I\" \"IO\" \"O\" \"EX\".", When::Always},
    {15, Form::Split, "88  %F-INPUT", "VALUE \"I\".", When::Always},
    {15, Form::Split, "88  %F-I-O", "VALUE \"IO\".", When::Always},
    {15, Form::Split, "88  %F-OUTPUT", "VALUE \"O\".", When::Always},
    {15, Form::Split, "88  %F-EXTEND", "VALUE \"EX\".", When::Always},
    {15, Form::Split, "88  %F-CLOSED", "VALUE \"C\".", When::Always},
    {13, Form::Data, "05  FILLER" B16, "PIC X(2).", When::Always},
    {11, Form::Text, "03  %F-EXT.", nullptr, When::Always},
    {13, Form::Split, "05  %F-OPEN-ID", "PIC S9(9) %U.", When::Always},
    {13, Form::Split, "05  %F-USE-COUNT", "PIC S9(4) %U.", When::Always},
    {13, Form::Data, "05  FILLER" B16, "PIC X(1).", When::Always},
    {13, Form::Split, "05  %F-VALIDATE", "PIC X(1).", When::Always},
    {15, Form::Split, "88  %F-VALID", "VALUE \"Y\".", When::Always},
    {15, Form::Split, "88  %F-NOT-VALID", "VALUE \"N\".", When::Always},
    {13, Form::Data, "05  FILLER" B16, "PIC S9(9) %U.", When::Spool},
    {13, Form::Data, "05  FILLER" B16, "PIC 9(4) %U.", When::TempStorage},
    {13, Form::Split, "05  %F-ITEM", "PIC S9(4) %U.", When::TempStorage},
    {13, Form::Split, "05  %F-REL-KEY", "PIC 9(9) %U.", When::RelKey},
    {13, Form::Data, "05  FILLER" B16, "PIC 9(9) %U.", When::NoRelKey},
    {13, Form::Data, "05  FILLER" B16, "PIC S9(4) %U.", When::TovaOrTempStorage},
    {13, Form::Split, "05  %F-LL", "PIC 9(4) %U.", When::TovaOrTempStorage},
    {13, Form::Split, "05  %F-LL", "PIC 9(8) %U.", When::NeitherTovaNorTempStorage},
    {13, Form::Data, "05  %F-CURRENT ", "PIC X(18).", When::Always},
    {13, Form::Data, "05  %F-REQUEST ", "PIC X(8).", When::Always},
    {15, Form::Split, "88  %F-REQ-CLOSE", "VALUE \"CLOSE\".", When::Always},
    {15, Form::Split, "88  %F-REQ-DELETE", "VALUE \"DELETE\".", When::Always},
    {15, Form::Split, "88  %F-REQ-ENDBR", "VALUE \"ENDBR\".", When::Always},
    {15, Form::Split, "88  %F-REQ-OPENI", "VALUE \"OPENI\".", When::Always},
    {15, Form::Split, "88  %F-REQ-OPENIO", "VALUE \"OPENIO\".", When::Always},
    {15, Form::Split, "88  %F-REQ-OPENO", "VALUE \"OPENO\".", When::Always},
    {15, Form::Split, "88  %F-REQ-OPENX", "VALUE \"OPENX\".", When::Always},
    {15, Form::Split, "88  %F-REQ-READ", "VALUE \"READ\".", When::Always},
    {15, Form::Split, "88  %F-REQ-READNEXT", "VALUE \"READNEXT\".", When::Always},
    {15, Form::Split, "88  %F-REQ-READPREV", "VALUE \"READPREV\".", When::Always},
    {15, Form::Split, "88  %F-REQ-READU", "VALUE \"READU\".", When::Always},
    {15, Form::Split, "88  %F-REQ-START", "VALUE \"START\".", When::Always},
    {15, Form::Split, "88  %F-REQ-REWRITE", "VALUE \"REWRITE\".", When::Always},
    {15, Form::Split, "88  %F-REQ-UNLOCK", "VALUE \"UNLOCK\".", When::Always},
    {15, Form::Split, "88  %F-REQ-WRITE", "VALUE \"WRITE\".", When::Always},
    {13, Form::Data, "05  %F-RC ", "PIC 9(2).", When::Always},
    {15, Form::Split, "88  %F-ERR", "VALUES ARE 01 THRU 03", When::Always},
    {50, Form::Text, "05 THRU 99.", nullptr, When::Always},
    {13, Form::Text, "05  %F-TOLK-STATUS.", nullptr, When::Always},
    {15, Form::Split, "10  %F-TOLK-RC", "PIC S9(4) %U.", When::Always},
    {15, Form::Split, "10  %F-TOLK-FUNC", "PIC S9(4) %U.", When::Always},
    {15, Form::Split, "10  %F-TOLK-FDBK", "PIC S9(4) %U.", When::Always},
    // The dynamic part.
    {13, Form::Data, "05  FILLER" B16, "PIC X(9).", When::Dyn},
    {13, Form::Data, "05  %F-ENDBR-SW ", "PIC X(1).", When::DynTova},
    {15, Form::Text, "88  %F-ENDBR-ON  VALUE \"Y\".", nullptr, When::DynTova},
    {15, Form::Text, "88  %F-ENDBR-OFF VALUE \"N\".", nullptr, When::DynTova},
    {13, Form::Data, "05  FILLER" B16, "PIC X(1).", When::DynNotTova},
    {13, Form::Data, "05  %F-LOCK-SW ", "PIC X(1).", When::Dyn},
    {15, Form::Text, "88  %F-LOCK-ON  VALUE \"Y\".", nullptr, When::Dyn},
    {15, Form::Text, "88  %F-LOCK-OFF VALUE \"N\".", nullptr, When::Dyn},
    {13, Form::Data, "05  %F-LOOP-SW ", "PIC X(1).", When::Dyn},
    {15, Form::Text, "88  %F-LOOP-ON  VALUE \"Y\".", nullptr, When::Dyn},
    {15, Form::Text, "88  %F-LOOP-OFF VALUE \"N\".", nullptr, When::Dyn},
    {13, Form::Split, "05  %F-REQID", "PIC S9(4) %U.", When::DynTova},
    {13, Form::Data, "05  FILLER" B16, "PIC S9(4) %U.", When::DynNotTova},
    {13, Form::Text, "05  %F-LOC-DEST.", nullptr, When::Dyn},
    {15, Form::Split, "10  %F-QYWLOC", "PIC X(8).", When::Dyn},
    {15, Form::Split, "10  %F-QYWDEST", "PIC X(65).", When::Dyn},
    {13, Form::Data, "05  %F-DDNAME ", "PIC X(8).", When::Dyn},
    {13, Form::Data, "05  FILLER" B16, "PIC X(3).", When::Dyn},
    {13, Form::Key, nullptr, nullptr, When::DynKsds},
    {13, Form::Data, "05  FILLER" B16, "PIC X(256).", When::DynNotKsds},
    {13, Form::Data, "05  %F-NODEID ", "PIC X(8).", When::DynSpool},
    {13, Form::Data, "05  %F-USERID ", "PIC X(8).", When::DynSpool},
    {13, Form::Data, "05  %F-CLASS ", "PIC X(1).", When::DynSpool},
    {13, Form::Data, "05  FILLER                         ", "PIC X(1).", When::DynSpool},
    {13, Form::Data, "05  %F-DELBYTE ", "PIC X(1).", When::DynTempStorage},
    {15, Form::Text, "88  %F-ACTIVE  VALUE X\"00\".", nullptr, When::DynTempStorage},
    {15, Form::Text, "88  %F-DELETED VALUE X\"01\".", nullptr, When::DynTempStorage},
    {13, Form::Data, "05  %F-ACTION ", "PIC X(1).", When::DynTempStorage},
    {15, Form::Text, "88  %F-ACT-ERROR   VALUE \"0\".", nullptr, When::DynTempStorage},
    {15, Form::Text, "88  %F-ACT-WRITE   VALUE \"1\".", nullptr, When::DynTempStorage},
    {15, Form::Text, "88  %F-ACT-REWRITE VALUE \"2\".", nullptr, When::DynTempStorage},
    {13, Form::Data, "05  FILLER" B16, "PIC X(2).", When::DynTempStorage},
    {13, Form::Split, "05  %F-NUMITEMS", "PIC S9(4) %U.", When::DynTempStorage},
    {13, Form::Split, "05  %F-TS-WRITE", "PIC S9(4) %U.", When::DynTempStorage},
    {13, Form::Data, "05  FILLER" B16, "PIC X(10).", When::DynTempStorage},
    {13, Form::Data, "05  FILLER" B16, "PIC X(18).", When::DynOtherKind},
    {13, Form::Data, "05  FILLER" B16, "PIC X(5).", When::Dyn},
    {13, Form::Split, "05  %F-MODCBF", "PIC X(1).", When::Dyn},
    {13, Form::Split, "05  %F-LAST-FIB", "USAGE IS POINTER.", When::Dyn},
    {13, Form::Split, "05  %F-TOKEN", "PIC X(8).", When::DynTovaOrQueueSpool},
    {13, Form::Data, "05  FILLER" B16, "PIC X(8).", When::DynTovaOrQueueOther},
    {13, Form::Text, "05  %F-TOVA-RC.", nullptr, When::DynTovaOrQueue},
    {15, Form::Split, "10  %F-TOVA-RC1", "PIC S9(8) %U.", When::DynTovaOrQueue},
    {15, Form::Split, "10  %F-TOVA-RC2", "PIC S9(8) %U.", When::DynTovaOrQueue},
    {13, Form::Data, "05  FILLER" B16, "PIC X(31).", When::DynTovaOrQueue},
    {13, Form::Data, "05  FILLER" B16, "PIC X(47).", When::DynNeitherTovaNorQueue},
    {13, Form::Data, "05  %F-RESERVED1 ", "PIC X(1).", When::Dyn},
    {13, Form::Split, "05  %F-RESERVED2", "PIC S9(9) %U.", When::Dyn},
    {13, Form::Split, "05  %F-RESERVED3", "PIC S9(9) %U.", When::Dyn},
    {13, Form::Data, "05  FILLER" B16, "PIC X(72).", When::DynOutputSpoolY8},
};
#undef B16

// What applies needs to know about one file, worked out once per block so that the walk over the
// table does not query the file again for every row.
struct FileFacts {
  bool tova, dyn, queue, spool, tempStorage, ksds, relKey, outputSpoolY8;
  int target;
};

FileFacts factsOf(const Tvl_File& f) {
  FileFacts x{};
  x.tova = f.isTypeTOVAIO();
  x.dyn = f.isTypeDynAlloc();
  x.queue = f.isTypeTOVAQueue();
  // Spool and temporary storage test different values of the same fileKind, so they can't both be
  // true. The rows for the 4 bytes after VALIDATE and for the 18 bytes after the key area rely on
  // that.
  x.spool = f.fileKind == 14;
  x.tempStorage = f.fileKind == 15 || f.fileKind == 16;
  x.ksds = f.organisation == 0;
  // True for organisation 1 with one of three file kinds, or for organisation 2 with TOVA access.
  // It can hold for a spool file too, so applies checks the kind before it looks at this flag.
  x.relKey = (f.organisation == 1 && (f.fileKind == 3 || f.fileKind == 12 || f.fileKind == 17)) ||
             (f.organisation == 2 && x.tova);
  x.target = taskSet.targSys();
  // Adds a 72-byte FILLER at the very end of a dynamic block. Being last, it moves no other field.
  x.outputSpoolY8 = x.target == kYULTOVA && x.spool && !f.usage[3];
  return x;
}

bool applies(When w, const FileFacts& x) {
  // TOVA and queue files share the return-code part of the dynamic block. Within it, spool decides
  // only whether the first 8 bytes are named TOKEN or left as FILLER.
  const bool tq = x.tova || x.queue;
  switch (w) {
    case When::Always: return true;
    case When::Tova: return x.tova;
    case When::NotTova: return !x.tova;
    // The 2-byte FILLER row stands between the two LRECL rows and serves both. On this target the
    // length comes first and the FILLER second; on the others it is the reverse. Either way the
    // pair takes 4 bytes.
    case When::TovaTarget5: return x.tova && x.target == kQL5TOVA;
    case When::TovaOtherTarget: return x.tova && x.target != kQL5TOVA;
    case When::Spool: return x.spool;
    case When::TempStorage: return x.tempStorage;
    // RelKey and NoRelKey both exclude spool and temporary storage, which have rows of their own
    // for these 4 bytes. The four conditions together therefore cover each file exactly once.
    case When::RelKey: return !x.spool && !x.tempStorage && x.relKey;
    case When::NoRelKey: return !x.spool && !x.tempStorage && !x.relKey;
    case When::TovaOrTempStorage: return x.tova || x.tempStorage;
    case When::NeitherTovaNorTempStorage: return !x.tova && !x.tempStorage;
    case When::Dyn: return x.dyn;
    case When::DynTova: return x.dyn && x.tova;
    case When::DynNotTova: return x.dyn && !x.tova;
    case When::DynKsds: return x.dyn && x.ksds;
    case When::DynNotKsds: return x.dyn && !x.ksds;
    case When::DynSpool: return x.dyn && x.spool;
    case When::DynTempStorage: return x.dyn && x.tempStorage;
    case When::DynOtherKind: return x.dyn && !x.spool && !x.tempStorage;
    case When::DynTovaOrQueue: return x.dyn && tq;
    case When::DynTovaOrQueueSpool: return x.dyn && tq && x.spool;
    case When::DynTovaOrQueueOther: return x.dyn && tq && !x.spool;
    case When::DynNeitherTovaNorQueue: return x.dyn && !tq;
    case When::DynOutputSpoolY8: return x.dyn && x.outputSpoolY8;
  }
  return false;
}

// Replaces the placeholders in one pass; inserted text is not searched again, so a percent sign in
// a name stays as it is. For a file CUST, "05  %F-NAME" becomes "05  QYWFILEX-CUST-NAME". The
// template must not be null.
std::string expand(const char* templ, const std::string& prefix, const Tvl_File& f) {
  std::string out;
  for (const char* p = templ; *p; ++p) {
    // A percent sign at the end of the text is copied as it stands. Without the test on p[1], the
    // switch would step onto the terminating zero and the loop would then run past it.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'F': out += prefix; break;
      case 'U': out += taskSet.strComp.str(); break;
      case 'A': out += Tvl_File::enumToString(f.accessMethod()).str(); break;
      case 'a': out += Tvl_File::enumToCode(f.accessMethod()).str(); break;
      // An unknown letter is kept together with its percent sign, so a mistyped placeholder shows
      // up in the generated COBOL.
      default: out += '%', out += *p;
    }
  }
  return out;
}

// The key-value group of a keyed dynamically allocated file: the key item's
// picture in a 256-byte area. A key that fills or passes the area gets no
// FILLER; a size of zero or below is never written.
void keyArea(Module& m, unsigned long site, const std::string& prefix, const Tvl_File& f) {
  // Reached only for organisation 0, through the DynKsds row. The key may still be missing, hence
  // the test before keyItem is read.
  FileKey* key = f.pPrimaryKey();
  const Tvl_RecordItem* item = key ? key->keyItem : nullptr;
  cobol::line(m, site, 13, AString("05  " + prefix + "-KEY-VALUE-G."));
  // A key without its item (not made by the file analysis) keeps the whole area.
  AString clause(item ? item->genPicClause(1).str() + " " + item->genUsageClause().str() : std::string("PIC X(256)"));
  clause.stripTrailingWhite();
  cobol::dataLine(m, site + 1, 15, AString("10  " + prefix + "-KEY-VALUE "), AString(clause.str() + "."));
  // A key item of 20 bytes leaves 256 - 20 = 236 for the FILLER, which stands at level 05 after
  // the key group, not inside it. The subtraction is signed so that a key longer than 256 bytes
  // gives a negative rest instead of a huge one.
  const long rest = static_cast<long>(kKeyArea) - (item ? item->bytes() : 0);
  if (rest > 0)
    cobol::dataLine(m, site + 2, 13, AString("05  FILLER" + std::string(16, ' ')),
                    AString("PIC X(" + std::to_string(rest) + ")."));
}

void genXcbFile(const Tvl_File& f) {
  Module& m = modYRBRCXCB;
  const FileFacts x = factsOf(f);
  const std::string prefix = "QYWFILEX-" + f.genName().str();
  unsigned long site = 100;
  for (const XcbRow& row : kRows) {
    // Advances before the test, so a row has the same site number for every file whether or not
    // earlier rows were written. The step is 2 because a Split row also uses site + 1. The Key row
    // goes up to site + 2, the number of the row after it; that row is DynNotKsds and never
    // applies to the same file, so keep the two adjacent.
    site += 2;
    if (!applies(row.when, x)) continue;
    // The Key row has no text and must not reach expand, which reads its template at once.
    const AString text(row.text ? expand(row.text, prefix, f) : std::string());
    switch (row.form) {
      case Form::Text: cobol::line(m, site, row.indent, text); break;
      case Form::Data: cobol::dataLine(m, site, row.indent, text, AString(expand(row.clause, prefix, f))); break;
      case Form::Split:
        cobol::line(m, site, row.indent, text);
        // The empty text leaves this line with the clause alone. Split suits entries whose name,
        // with the file name filled in, may leave no room for the clause on the same line.
        cobol::dataLine(m, site + 1, 39, AString(), AString(expand(row.clause, prefix, f)));
        break;
      case Form::Key: keyArea(m, site, prefix, f); break;
    }
  }
}

// Applied by eachFile for both entry points, so a file without usage[8], or the one named
// QYWPRINT, gets a block in neither place.
bool usedFile(const Tvl_File& f) { return f.usage[8] && f.tvlName() != "QYWPRINT"; }

// Site numbers 10 to 14 belong to this function; the rows written by genXcbFile start at 102.
void blockHead(const Tvl_File& f, bool external) {
  Module& m = modYRBRCXCB;
  cobol::blankLine(m, 10);
  gen.CommentSeparator(m, 11);
  gen.Comment(m, 12, 399) << f.genName();
  gen.endLine();
  gen.CommentSeparator(m, 13);
  // An EXTERNAL record is shared by name among the programs of a run unit, which must all describe
  // it with the same length; the equal-sized alternatives in the table help to keep it so. COBOL
  // has no EXTERNAL in the linkage section, so blocks of dynamically allocated files go without
  // it.
  cobol::line(m, 14, 7,
              AString("01  QYWFILEX-" + f.genName().str() + (external ? "-CONTROL EXTERNAL SYNC." : "-CONTROL SYNC.")));
  genXcbFile(f);
}

template <class Pick>
void eachFile(Pick pick) {
  // Goes through the files in model order. Whether the block is EXTERNAL follows from the
  // allocation type alone, so it agrees with the section for which the caller's pick chose the
  // file.
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (pick(*n->element) && usedFile(*n->element)) blockHead(*n->element, !n->element->isTypeDynAlloc());
}

}  // namespace

void Task_GenAppl::genXCBs_ForWorkStor() {
  // Files allocated dynamically are left to the linkage part even when they use COBOL statements,
  // so no block is declared twice. None of the Dyn rows applies here, and the block ends after
  // TOLK-FDBK: 44 bytes of COMMON and 50 of EXT with binary usage, 94 in all.
  eachFile([](const Tvl_File& f) { return f.isTypeCOBOLIO() && !f.isTypeDynAlloc(); });
}

void Task_GenAppl::genXCBs_ForLinkage() {
  // Dynamic allocation alone decides here, whatever the access type. These blocks start with the
  // same 94 bytes as those in working storage, and the Dyn rows follow.
  eachFile([](const Tvl_File& f) { return f.isTypeDynAlloc(); });
}
