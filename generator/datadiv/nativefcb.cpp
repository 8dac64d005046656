// Native file control blocks: the block each program shares with its runtime
// for every file it reads and writes with COBOL statements, through the
// monitor's file and queue commands or through the runtime services; with them
// the segment destination values and the external relative keys of
// dynamically allocated relative files. Both layouts of the block are one
// table of rows, walked by one writer.
#include <algorithm>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "items.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBRCNCB;

namespace {

using std::string;

constexpr int kROTOVA = 3, kQL5TOVA = 5, kYULTOVA = 8, kZORBMP = 1, kZORVS = 2, kKS700 = 11;
constexpr uint8_t kIndexed = 0, kRelative = 1;
constexpr uint8_t kTransientQueue = 1, kDynamicFile = 12, kSequentialRs = 13, kKeyedRs = 17;
constexpr long kScanKeyArea = 256;
constexpr unsigned kSegmentLengthBase = 4, kSegmentPerFile = 4, kSegmentDestPerFile = 132, kSegmentDestP = 68;
constexpr unsigned kKeyMessage = 62;

// Which layout and which file a row is written for. "Loc" files are monitor
// file I/O and transient data queues: their level-02 block carries the
// location indicator and a full-word record length.
enum class When : uint8_t {
  Always, Level01, Level02, Tova02, NotTova02, Loc02, Loc02Target5, Loc02OtherTarget, NoLoc, Relative, NotRelative,
  Indexed01, Indexed02, NotIndexed02
};

// How a row is written. Line: `indent` blanks and the text. Data: the text,
// the column stop and the clause. ScanKey: the scan key, in the level-02
// layout followed by the FILLER that completes its area. Requests: the
// request conditions of the level-01 layout.
enum class Form : uint8_t { Line, Data, ScanKey, Requests };

// In texts and clauses "%F" stands for "QYWFILE-" + the file's name, "%N" for
// the name, "%U" for the binary usage word, "%A" and "%a" for the access
// method's text and code, "%R" for the record format, "%I" for the I/O
// interface code, "%Y" for the location indicator, "%P" for the program name,
// "%S" for the system name as a VALUE literal, "%n" for the name as one, "%K"
// and "%L" for the key's offset and length, "%M" for the maximum record length.
struct FcbRow {
  uint8_t indent;
  Form form;
  const char* text;
  const char* clause;
  When when;
};

#define ROW(indent, text, clause, when) {indent, Form::Data, text, clause, When::when}
#define LINE(indent, text, when) {indent, Form::Line, text, nullptr, When::when}
const FcbRow kRows[] = {
    LINE(9, "02  %F-CONTROL.", Level02),
    LINE(9, "01  %F-CONTROL.", Level01),
    LINE(11, "03  %F-COMMON.", Always),
    ROW(13, "05  QYWFCB-ID             ", "PIC X(8)", Always),
    ROW(39, "", "VALUE \"UQKFHFCB\".", Always),
    ROW(13, "05  %F-NAME ", "PIC X(8)", Level02),
    ROW(29, "", "VALUE %n.", Level02),
    ROW(13, "05  %F-NAME ", "PIC X(10)", Level01),
    ROW(29, "", "VALUE %S.", Level01),
    ROW(13, "05  %F-PROGRAM ", "PIC X(8)", Level02),
    ROW(13, "05  %F-PROGRAM ", "PIC X(10)", Level01),
    ROW(29, "", "VALUE \"%P\".", Always),
    LINE(13, "05  %F-ATTRIBUTES.", Always),
    LINE(15, "10  %F-RECORD-ID.", Always),
    LINE(17, "15  %F-KEY-OFFSET", Always),
    ROW(39, "", "PIC S9(8) %U", Level02),
    ROW(39, "", "PIC S9(9) %U", Level01),
    ROW(39, "", "VALUE %K.", Always),
    ROW(17, "15  FILLER            ", "PIC S9(4) %U", Tova02),
    ROW(39, "", "VALUE 0.", Tova02),
    ROW(17, "15  %F-KEYL ", "PIC S9(4) %U", Tova02),
    ROW(17, "15  %F-KEYL ", "PIC S9(8) %U", NotTova02),
    ROW(17, "15  %F-KEYL ", "PIC S9(9) %U", Level01),
    ROW(39, "", "VALUE %L.", Always),
    ROW(15, "10  %F-ACC-METH ", "PIC X(1)", Always),
    ROW(39, "", "VALUE \"%a\".", Always),
    LINE(17, "88  %F-%A", Always),
    ROW(39, "", "VALUE \"%a\".", Always),
    ROW(15, "10  %F-RECFM  ", "PIC X(1)", Always),
    ROW(39, "", "VALUE \"%R\".", Always),
    ROW(17, "88  %F-FIXED ", "VALUE \"F\".", Always),
    ROW(17, "88  %F-VARIABLE ", "VALUE \"V\".", Always),
    ROW(15, "10  %F-IOAPI ", "PIC X(1)", Always),
    ROW(39, "", "VALUE \"%I\".", Always),
    ROW(17, "88  %F-COBOL ", "VALUE SPACE.", Always),
    ROW(17, "88  %F-EXEC ", "VALUE \"E\".", Always),
    ROW(17, "88  %F-RS ", "VALUE \"A\".", Always),
    ROW(15, "10  %F-QYWLOC-IND ", "PIC X(1)", Loc02),
    ROW(20, "", "VALUE \"%Y\".", Loc02),
    ROW(15, "10  %F-LRECL ", "PIC S9(4) %U", Loc02Target5),
    ROW(39, "", "VALUE %M.", Loc02Target5),
    ROW(15, "10  FILLER              ", "PIC S9(4) %U", Loc02Target5),
    ROW(39, "", "VALUE ZEROES.", Loc02Target5),
    ROW(15, "10  %F-LRECL-FW ", "PIC S9(9) %U", Loc02OtherTarget),
    ROW(37, "", "VALUE %M.", Loc02OtherTarget),
    LINE(15, "10  %F-LRECL-REDEF", Loc02OtherTarget),
    ROW(27, "", "REDEFINES %F-LRECL-FW.", Loc02OtherTarget),
    ROW(17, "15  FILLER          ", "PIC S9(4) %U.", Loc02OtherTarget),
    ROW(17, "15  %F-LRECL ", "PIC S9(4) %U.", Loc02OtherTarget),
    ROW(15, "10  FILLER             ", "PIC X(1)", NoLoc),
    ROW(38, "", "VALUE SPACE.", NoLoc),
    ROW(15, "10  %F-LRECL ", "PIC S9(8) %U", NoLoc),
    ROW(35, "", "VALUE %M.", NoLoc),
    ROW(13, "05  %F-REL-KEY ", "PIC 9(9) %U.", Level01),
    ROW(13, "05  %F-LL ", "PIC 9(9) %U.", Level01),
    ROW(13, "05  %F-OPEN-STATUS ", "PIC X(2)", Always),
    ROW(45, "", "VALUE \"C\".", Always),
    ROW(15, "88  %F-OPEN   ", "VALUES ARE", Always),
    LINE(49, "\"I\" \"IO\" \"O\" \"EX\".", Always),
    ROW(15, "88  %F-INPUT  ", "VALUE \"I\".", Always),
    ROW(15, "88  %F-I-O    ", "VALUE \"IO\".", Always),
    ROW(15, "88  %F-OUTPUT ", "VALUE \"O\".", Always),
    ROW(15, "88  %F-EXTEND ", "VALUE \"EX\".", Always),
    ROW(15, "88  %F-CLOSED ", "VALUE \"C\".", Always),
    ROW(13, "05  FILLER              ", "PIC X(2)", Level02),
    ROW(37, "", "VALUE SPACE.", Level02),
    LINE(13, "05  %F-OPEN-ID", Level02),
    ROW(35, "", "PIC S9(9) %U SYNC", Level02),
    ROW(37, "", "VALUE -1.", Level02),
    ROW(13, "05  QYWSTA-%N-RC    ", "PIC S9(2).", Always),
    ROW(15, "88  QYWSTA-%N-OK  ", "VALUE 00.", Always),
    ROW(15, "88  QYWSTA-%N-ERR ", "VALUES ARE -99 THRU -01", Always),
    LINE(49, "01 THRU 99.", Always),
    ROW(15, "88  QYWSTA-%N-SFT   ", "VALUES ARE 01 THRU 99.", Always),
    ROW(15, "88  QYWSTA-%N-DED   ", "VALUE 01.", Always),
    ROW(15, "88  QYWSTA-%N-DUP   ", "VALUE 02, 05.", Always),
    ROW(15, "88  QYWSTA-%N-EOF   ", "VALUE 03, 06.", Always),
    ROW(15, "88  QYWSTA-%N-NRF   ", "VALUE 03, 04, 06.", Relative),
    ROW(15, "88  QYWSTA-%N-NRF   ", "VALUE 04, 06.", NotRelative),
    ROW(15, "88  QYWSTA-%N-UNQ   ", "VALUE 05.", Always),
    ROW(15, "88  QYWSTA-%N-HRD   ", "VALUES ARE -99 THRU -01.", Always),
    ROW(15, "88  QYWSTA-%N-FUL   ", "VALUE -06.", Always),
    ROW(15, "88  QYWSTA-%N-FNA   ", "VALUE -07.", Always),
    ROW(15, "88  QYWSTA-%N-FMT   ", "VALUE -08.", Always),
    ROW(15, "88  QYWSTA-%N-FNF   ", "VALUE -09.", Always),
    ROW(15, "88  QYWSTA-%N-LOK   ", "VALUE -10.", Always),
    ROW(13, "05  %F-RC    ", "PIC 9(2).", Level01),
    ROW(15, "88  %F-ERR ", "VALUES ARE 01 THRU 03", Level01),
    LINE(49, "05 THRU 99.", Level01),
    ROW(13, "05  %F-SCAN-SW ", "PIC X(1)", Always),
    ROW(39, "", "VALUE \"N\".", Always),
    LINE(15, "88  %F-SCAN-SW-ON", Always),
    ROW(39, "", "VALUE \"Y\".", Always),
    LINE(15, "88  %F-SCAN-SW-OFF", Always),
    ROW(39, "", "VALUE \"N\".", Always),
    ROW(13, "05  %F-HI-KEY ", "PIC X(1)", Always),
    ROW(39, "", "VALUE \"N\".", Always),
    ROW(15, "88  %F-HI-KEY-ON ", "VALUE \"Y\".", Always),
    ROW(15, "88  %F-HI-KEY-OFF ", "VALUE \"N\".", Always),
    ROW(13, "05  %F-FIB-PTR ", "USAGE IS POINTER", Level02),
    ROW(39, "", "VALUE NULL.", Level02),
    LINE(13, "05  %F-LOC-DEST.", Always),
    ROW(15, "10  %F-QYWLOC-FLD ", "PIC X(8)", Always),
    ROW(39, "", "VALUE SPACE.", Always),
    ROW(15, "10  %F-QYWDEST-FLD  ", "PIC X(65)", Always),
    ROW(36, "", "VALUE", Always),
    LINE(35, "%S.", Always),
    ROW(17, "88  %F-GENDEST ", "VALUE", Always),
    LINE(35, "%S.", Always),
    ROW(13, "05  FILLER                ", "PIC X(1)", Level02),
    ROW(39, "", "VALUE SPACE.", Level02),
    LINE(13, "05  %F-SOFT-OPEN", Level02),
    ROW(39, "", "PIC S9(4) %U", Level02),
    ROW(39, "", "VALUE ZERO.", Level02),
    {13, Form::ScanKey, "05  %F-SCAN-KEY ", nullptr, When::Indexed02},
    ROW(13, "05  FILLER                ", "PIC X(256).", NotIndexed02),
    ROW(13, "05  FILLER                ", "PIC X(20)", Level02),
    ROW(39, "", "VALUE SPACE.", Level02),
    ROW(13, "05  %F-QYWLOC ", "PIC X(8)", Level02),
    ROW(39, "", "VALUE SPACE.", Level02),
    ROW(13, "05  %F-QYWLOC  ", "PIC X(8)", Level01),
    ROW(41, "", "VALUE SPACE.", Level01),
    ROW(13, "05  %F-QYWDEST  ", "PIC X(65)", Always),
    ROW(39, "", "VALUE", Always),
    LINE(35, "%S.", Always),
    ROW(13, "05  %F-DESTC ", "PIC X(1)", Always),
    ROW(37, "", "VALUE \"N\".", Always),
    ROW(13, "05  %F-CLOSE-DEST ", "PIC X(1)", Always),
    ROW(37, "", "VALUE \"N\".", Always),
    ROW(13, "05  %F-DEST-DIFF      ", "PIC X(1)", Always),
    ROW(37, "", "VALUE \"N\".", Always),
    ROW(13, "05  %F-VALIDATE  ", "PIC X(1).", Level01),
    ROW(15, "88 %F-VALID ", "VALUE \"Y\".", Level01),
    ROW(15, "88 %F-NOT-VALID ", "VALUE \"N\".", Level01),
    ROW(13, "05  %F-CURRENT ", "PIC X(18).", Level01),
    ROW(13, "05  %F-REQUEST ", "PIC X(8).", Level01),
    {15, Form::Requests, nullptr, nullptr, When::Level01},
    {13, Form::ScanKey, "05  %F-SCAN-KEY ", nullptr, When::Indexed01},
};
#undef ROW
#undef LINE

// The request conditions under -REQUEST: suffix and request word.
const char* const kRequests[][2] = {
    {"-REQ-CLOSE", "CLOSE"}, {"-REQ-DELETE", "DELETE"},     {"-REQ-ENDBR", "ENDBR"},       {"-REQ-OPENI", "OPENI"},
    {"-REQ-OPENIO", "OPENIO"}, {"-REQ-OPENO", "OPENO"},     {"-REQ-OPENX", "OPENX"},       {"-REQ-READ", "READ"},
    {"-REQ-READNEXT", "READNEXT"}, {"-REQ-READPREV", "READPREV"}, {"-REQ-READU", "READU"}, {"-REQ-START", "START"},
    {"-REQ-REWRITE", "REWRITE"}, {"-REQ-UNLOCK", "UNLOCK"}, {"-REQ-WRITE", "WRITE"},
};

// What the rows of one file's block are written from.
struct BlockFacts {
  bool level01, tova, loc, target5;
  uint8_t organisation;
  string prefix, name, usage, accessName, accessCode, recordFormat, ioCode, locIndicator, program, systemLiteral;
  uint32_t keyOffset = 0, keyLength = 0, maxRecord = 0;
  string scanKeyClause;
  long scanKeyBytes = 0;
};

bool applies(When w, const BlockFacts& x) {
  const bool l2 = !x.level01;
  switch (w) {
    case When::Always: return true;
    case When::Level01: return x.level01;
    case When::Level02: return l2;
    case When::Tova02: return l2 && x.tova;
    case When::NotTova02: return l2 && !x.tova;
    case When::Loc02: return l2 && x.loc;
    case When::Loc02Target5: return l2 && x.loc && x.target5;
    case When::Loc02OtherTarget: return l2 && x.loc && !x.target5;
    case When::NoLoc: return x.level01 || !x.loc;
    case When::Relative: return x.organisation == kRelative;
    case When::NotRelative: return x.organisation != kRelative;
    case When::Indexed01: return x.level01 && x.organisation == kIndexed;
    case When::Indexed02: return l2 && x.organisation == kIndexed;
    case When::NotIndexed02: return l2 && x.organisation != kIndexed;
  }
  return false;
}

// A VALUE literal of `text`, quotes doubled. An empty text would be a
// zero-length literal, which strict compilers refuse; SPACE gives the
// storage the same value.
string literal(const string& text) {
  if (text.empty()) return "SPACE";
  return cobol::quoted(text);
}

string expand(const char* templ, const BlockFacts& x) {
  string out;
  for (const char* p = templ; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'F': out += x.prefix; break;
      case 'N': out += x.name; break;
      case 'U': out += x.usage; break;
      case 'A': out += x.accessName; break;
      case 'a': out += x.accessCode; break;
      case 'R': out += x.recordFormat; break;
      case 'I': out += x.ioCode; break;
      case 'Y': out += x.locIndicator; break;
      case 'P': out += x.program; break;
      case 'S': out += x.systemLiteral; break;
      case 'n': out += literal(x.name); break;
      case 'K': out += std::to_string(x.keyOffset); break;
      case 'L': out += std::to_string(x.keyLength); break;
      case 'M': out += std::to_string(x.maxRecord); break;
      default: out += '%', out += *p;
    }
  }
  return out;
}

bool keyFromProcessObject(const FileKey* k) { return k->record && k->record->isProcessObject; }

// An indexed file without a key cannot be described: the run ends here.
[[noreturn]] void noKey(const Tvl_File& f) {
  Cnd_Severe c(modYRBRCNCB, 1, kKeyMessage);
  c.addInsert(modYRBRCNCB.tagText());
  c.addInsert(AString("Could not find key for indexed file: ") + f.tvlName());
  c.trap();
}

BlockFacts factsOf(const Tvl_File& f, const AString& program, bool level01) {
  BlockFacts x{};
  x.level01 = level01;
  x.tova = f.isTypeTOVAIO();
  x.loc = x.tova || f.fileKind == kTransientQueue;
  x.target5 = taskSet.targSys() == kQL5TOVA;
  x.organisation = f.organisation;
  x.name = f.genName().str();
  x.prefix = "QYWFILE-" + x.name;
  x.usage = taskSet.strComp.str();
  x.accessName = Tvl_File::enumToString(f.accessMethod()).str();
  x.accessCode = Tvl_File::enumToCode(f.accessMethod()).str();
  x.recordFormat = f.variableLengthFlag() ? "V" : "F";
  if (f.fileKind == kSequentialRs || f.fileKind == kKeyedRs) x.ioCode = "A";
  else if (x.tova || f.isTypeTOVAQueue()) x.ioCode = "E";
  else x.ioCode = " ";
  x.locIndicator = BooleanToYN(f.usage[6]);
  x.program = program.str();
  x.systemLiteral = literal(f.systemName.str());
  x.maxRecord = f.maxRecordSize;
  if (f.organisation == kIndexed) {
    auto* first = seqFirst<FileKey*>(f.keys);
    if (!first) noKey(f);
    const FileKey* blockKey = first->element;
    for (auto* n = first; n; n = n->nextNode())
      if (keyFromProcessObject(n->element)) {
        blockKey = n->element;
        break;
      }
    x.keyOffset = blockKey->offset();
    x.keyLength = blockKey->length();
    // The scan key is always the primary key's item.
    if (const Tvl_RecordItem* item = first->element->keyItem) {
      AString clause(item->genPicClause(1).str() + " " + item->genUsageClause().str());
      clause.stripTrailingWhite();
      x.scanKeyClause = clause.str();
      x.scanKeyBytes = item->bytes();
    } else {
      // A key without its item (not made by the file analysis) keeps the whole area.
      x.scanKeyClause = "PIC X(256)";
      x.scanKeyBytes = kScanKeyArea;
    }
  }
  return x;
}

void writeRows(const BlockFacts& x) {
  Module& m = modYRBRCNCB;
  unsigned long site = 100;
  for (const FcbRow& row : kRows) {
    site += 2;
    if (!applies(row.when, x)) continue;
    switch (row.form) {
      case Form::Line: cobol::line(m, site, row.indent, AString(expand(row.text, x))); break;
      case Form::Data:
        // A clause alone on its line stands at the column stop: an indent that
        // passes the stop must not start an empty continuation line.
        cobol::dataLine(m, site, *row.text ? row.indent : std::min<size_t>(row.indent, 39),
                        AString(expand(row.text, x)), AString(expand(row.clause, x)));
        break;
      case Form::ScanKey: {
        cobol::dataLine(m, site, row.indent, AString(expand(row.text, x)), AString(x.scanKeyClause + "."));
        // A key that fills or passes the area gets no FILLER: a size of zero
        // or below is never written.
        const long rest = kScanKeyArea - x.scanKeyBytes;
        if (!x.level01 && rest > 0)
          cobol::dataLine(m, site + 1, 13, AString("05  FILLER" + string(16, ' ')),
                          AString("PIC X(" + std::to_string(rest) + ")."));
        break;
      }
      case Form::Requests:
        for (const auto& r : kRequests) {
          cobol::line(m, site, row.indent, AString("88 " + x.prefix + r[0]));
          cobol::dataLine(m, site + 1, 36, AString(), AString("VALUE " + literal(r[1]) + "."));
        }
        break;
    }
  }
}

void writeBlock(const Tvl_File& f, const AString& program, bool level01) {
  const BlockFacts x = factsOf(f, program, level01);
  Module& m = modYRBRCNCB;
  cobol::blankLine(m, 10);
  gen.CommentSeparator(m, 11);
  gen.Comment(m, 12, 372) << f.genName();
  gen.endLine();
  gen.CommentSeparator(m, 13);
  writeRows(x);
}

// The block of one file as a 01 group (KS700) or as a 02 group under
// QYWFILE-COMMONS (every other target).
void genNativeFcbLevel01(const Tvl_File& f, const AString& program) { writeBlock(f, program, true); }
void genNativeFcbLevel02(const Tvl_File& f, const AString& program) { writeBlock(f, program, false); }

bool segmentTarget(int target) {
  return target == kROTOVA || target == kQL5TOVA || target == kYULTOVA || target == kZORBMP || target == kZORVS;
}

template <class F>
void eachFile(F body) {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode()) body(*n->element);
}

void segmentDestinationValues(const Tvl_Appl& a, unsigned length) {
  Module& m = modYRBRCNCB;
  const string usage = taskSet.strComp.str();
  cobol::line(m, 20, 7, "01  QYWSEG-DEST-VALS.");
  cobol::dataLine(m, 21, 11, AString("05  QYWSEG-ID" + string(13, ' ')), "PIC X(8)");
  cobol::dataLine(m, 22, 37, AString(), "VALUE \"QYWSEGDV\".");
  cobol::dataLine(m, 23, 11, AString("05  QYWSEG-LL" + string(13, ' ')), AString("PIC S9(9) " + usage));
  cobol::dataLine(m, 24, 37, AString(), AString("VALUE +" + std::to_string(length) + "."));
  cobol::line(m, 25, 11, "05  QYWSEG-I.");
  if (a.usesQYWDESTP) {
    cobol::dataLine(m, 26, 15, "10 QYWSEG-QYWDESTP    ", "PIC X(65).");
    cobol::dataLine(m, 27, 15, AString("10 FILLER" + string(13, ' ')), "PIC X(3).");
  }
  eachFile([&](const Tvl_File& f) {
    if (!f.useFlag()) return;
    const string name = f.genName().str();
    cobol::line(m, 30, 15, AString("10 QYWSEG-" + name + "-RC"));
    cobol::dataLine(m, 31, 37, AString(), "PIC S9(2).");
    cobol::dataLine(m, 32, 15, "10 FILLER ", "PIC X(2).");
    if (!a.usesQYWDEST) return;
    cobol::line(m, 33, 15, AString("10 QYWSEG-" + name + "-QYWDEST-FLD"));
    cobol::dataLine(m, 34, 37, AString(), "PIC X(65).");
    cobol::line(m, 35, 15, AString("10 QYWSEG-" + name + "-QYWDEST"));
    cobol::dataLine(m, 36, 37, AString(), "PIC X(65).");
    cobol::dataLine(m, 37, 15, "10 FILLER ", "PIC X(2).");
  });
}

bool notPrintFile(const Tvl_File& f) { return f.tvlName() != "QYWPRINT"; }

bool getsNativeBlock(const Tvl_File& f) {
  const bool native = f.isTypeTOVAIO() || f.isTypeTOVAQueue() || f.isTypeCOBOLIO() || f.fileKind == kKeyedRs ||
                      f.fileKind == kSequentialRs;
  return native && notPrintFile(f) && f.useFlag();
}

}  // namespace

void Task_GenAppl::genNative_FCB() {
  Module& m = modYRBRCNCB;
  const int target = taskSet.targSys();
  const Tvl_Appl* a = appl;
  const bool dest = a && a->usesQYWDEST, destP = a && a->usesQYWDESTP;
  unsigned length = kSegmentLengthBase;
  bool anyUsed = false;
  eachFile([&](const Tvl_File& f) {
    if (!f.useFlag()) return;
    anyUsed = true;
    length += kSegmentPerFile + (dest ? kSegmentDestPerFile : 0);
  });
  if (a && segmentTarget(target) && (anyUsed || destP))
    segmentDestinationValues(*a, length + (destP ? kSegmentDestP : 0));

  eachFile([&](const Tvl_File& f) {
    if (f.fileKind == kDynamicFile && notPrintFile(f) && f.organisation == kRelative && f.useFlag())
      cobol::line(m, 40, 7, AString("01  QYWFILEX-" + f.genName().str() + "-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL."));
  });

  const AString program = a ? a->genName() : AString();
  bool commons = false;
  eachFile([&](const Tvl_File& f) {
    if (!getsNativeBlock(f)) return;
    if (target == kKS700) {
      genNativeFcbLevel01(f, program);
      return;
    }
    if (!commons) cobol::line(m, 50, 7, "01  QYWFILE-COMMONS SYNC.");
    commons = true;
    genNativeFcbLevel02(f, program);
  });
}
