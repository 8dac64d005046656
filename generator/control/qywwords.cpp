// QYWWORDS, the record of special words: the words of the language that a
// generated program and its runtime share, each with its initial value and
// its condition names. One fixed layout with six run-dependent points.
#include <cstdint>
#include <string>
#include <vector>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "gentypes.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBAPEZW("YRBAPEZW", "J1");

namespace {

constexpr unsigned long kCommentSpecialWords = 27;
constexpr uint32_t kTraceSqlErrors = 1, kTraceSqlIo = 2;
constexpr int kZorVs = 2;

// How a row is written. Binary rows take the usage word after their text; a
// stop row's value line starts with blanks and the column-40 stop; an
// overflow row puts the stop after its text, which already passes column 40.
enum class Kind { Plain, Binary, Stop, Overflow };

struct Row {
  size_t column;
  std::string text;
  std::string value;  // empty: no value line
  Kind kind = Kind::Plain;
};

std::string digit(bool on) { return on ? "1" : "0"; }

// The names of QYWSYS's conditions; each brings VALUE to column 40.
const char* const kSystems[] = {"ZORVS",  "ZORBMP", "KROBATCH", "KROTOVA", "QL5TOVA", "BAW",     "YULTOVA",
                                "YULBATCH", "KS700", "QL5GUI",   "QL5",     "YEB",     "WINGUI",  "YEBTOVA",
                                "JWJIX",  "JWBATCH", "HP",       "KMX",     "NTTOVA",  "WINNT"};

std::vector<Row> rows(const Tvl_Appl& a, int target) {
  const bool tova = target == 3 || target == 5 || target == 8;
  const std::string segm = digit(a.execMode != 0);
  std::vector<Row> r = {
      {12, "05  QYWQYW-ID               PIC X(8)", "VALUE \"UQKRHQYW\"."},
      {12, "05  QYWWORDS-LL             PIC S9(9) ", "VALUE +334.", Kind::Binary},
      {12, "05  QYWWORDS-I.", ""},
      {14, "10  QYWAID                PIC X(2)", "VALUE SPACES."},
      {16, "88  QYWAID-ENTER        VALUE \"  \".", ""},
      {16, "88  QYWAID-CLEAR        VALUE \"CL\".", ""},
      {16, "88  QYWAID-PAKEY        VALUE \"P1\" \"P2\" \"P3\".", ""},
      {16, "88  QYWAID-PA1          VALUE \"P1\".", ""},
      {16, "88  QYWAID-PA2          VALUE \"P2\".", ""},
      {16, "88  QYWAID-PA3          VALUE \"P3\".", ""},
      {14, "10  QYWAID-BYPASS-SW      PIC X(1)", "VALUE SPACES."},
      {16, "88  QYWAID-BYPASS       VALUE \"Y\".", ""},
      {16, "88  QYWAID-NO-BYPASS    VALUE \"N\".", ""},
      {14, "10  QYWAID-HELP-SW        PIC X(1)", "VALUE SPACES."},
      {16, "88  QYWAID-HELP         VALUE \"Y\".", ""},
      {16, "88  QYWAID-NO-HELP      VALUE \"N\".", ""},
      {14, "10  QYWAPP                PIC X(8)", "VALUE SPACES."},
      {14, "10  QYWCNVCM              PIC 9(1)", "VALUE " + digit(target == kZorVs) + ".", Kind::Stop},
      {16, "88  QYWCNVCM-NOCOMMIT   VALUE 0.", ""},
      {16, "88  QYWCNVCM-COMMIT     VALUE 1.", ""},
      {14, "10  QYWDLTRM REDEFINES QYWCNVCM ", "PIC 9(1).", Kind::Overflow},
      {14, "10  QYWREPLY              PIC 9(1)", "VALUE ZEROES."},
      {16, "88  QYWREPLY-TERMINATE  VALUE 0.", ""},
      {16, "88  QYWREPLY-CONTINUE   VALUE 1.", ""},
      {14, "10  FILLER                PIC X(4)", "VALUE LOW-VALUES."},
      {14, "10  QYWLOC                PIC X(8)", "VALUE SPACES."},
      {14, "10  QYWDLCER              PIC X(2)", "VALUE \"00\"."},
      {14, "10  QYWDLCON              PIC X(2)", "VALUE \"00\"."},
      {14, "10  FILLER                PIC 9(7)", "VALUE ZEROES."},
      {14, "10  QYWFEC                PIC 9(1)", "VALUE ZEROES."},
      {16, "88  QYWFEC-TERMINATE    VALUE 0.", ""},
      {16, "88  QYWFEC-CONTINUE     VALUE 1.", ""},
      {14, "10  QYWDLERR              PIC 9(1)", "VALUE ZEROES."},
      {16, "88  QYWDLERR-TERMINATE  VALUE 0.", ""},
      {16, "88  QYWDLERR-CONTINUE   VALUE 1.", ""},
      {14, "10  QYWSQISL              PIC 9(1)", "VALUE ZEROES."},
      {14, "10  QYWMNO                PIC S9(4) ", "VALUE ZEROES.", Kind::Binary},
      {16, "88  QYWMNO-ERROR        VALUES 1 THRU 9998", ""},
      {47, "-9999 THRU -1.", ""},
      {16, "88  QYWMNO-NO-ERROR     VALUE 0.", ""},
      {16, "88  QYWMNO-RE-CONVERSE  VALUE 9999.", ""},
      {14, "10  QYWMNO-MSG-FILE-SW    PIC X(1)", "VALUE \"N\"."},
      {16, "88  QYWMNO-APP-MSG-FILE VALUE \"Y\".", ""},
      {16, "88  QYWMNO-SYS-MSG-FILE VALUE \"N\".", ""},
      {14, "10  QYWMSG                PIC X(78).", ""},
      {16, "88  QYWMSG-SPACES       VALUE SPACES.", ""},
      {14, "10  QYWOVER               PIC 9(1)", "VALUE ZEROES."},
      {16, "88  QYWOVER-DEFAULT     VALUE 0.", ""},
      {16, "88  QYWOVER-TERMINATE   VALUE 1.", ""},
      {16, "88  QYWOVER-CONTINUE    VALUE 2.", ""},
      {14, "10  QYWOVERS              PIC 9(1)", "VALUE ZEROES."},
      {14, "10  QYWRCODE              PIC S9(9) ", "VALUE ZEROES.", Kind::Binary},
      {14, "10  QYWRT2                PIC X(2)", "VALUE SPACES."},
      {14, "10  QYWRT8.", ""},
      {16, "15  QYWRT8FS.", ""},
      {18, "20  QYWRT8FH          PIC 9(1).", ""},
      {18, "20  QYWRT8FL          PIC 9(1).", ""},
      {16, "15  QYWRT8VS.", ""},
      {18, "20  QYWRT8VR          PIC 9(2).", ""},
      {18, "20  QYWRT8VF          PIC 9(1).", ""},
      {18, "20  QYWRT8VB          PIC 9(3).", ""},
  };
  if (tova) {
    r.push_back({14, "10  QYWRT8-TOVA REDEFINES QYWRT8.", ""});
    r.push_back({16, "15  QYWRT8-RESP         PIC 9(4).", ""});
    r.push_back({16, "15  QYWRT8-RESP2        PIC 9(4).", ""});
  }
  std::vector<Row> tail = {
      {14, "10  QYWSEGM               PIC 9(1)", "VALUE " + segm + ".", Kind::Stop},
      {16, "88  QYWSEGM-NONSEGMENT  VALUE 0.", ""},
      {16, "88  QYWSEGM-SEGMENTED   VALUE 1.", ""},
      {16, "88  QYWSEGM-DEFINED     VALUE " + segm + ".", ""},
      {14, "10  QYWCONVT              PIC X(8)", "VALUE SPACES."},
      {14, "10  QYWTST                PIC S9(4) ", "VALUE ZEROES.", Kind::Binary},
      {14, "10  QYWTST2               PIC S9(4) ", "VALUE ZEROES.", Kind::Binary},
      {14, "10  QYWSQLCA.", ""},
      {16, "15  QYWSQNAM            PIC X(8)", "VALUE SPACES."},
      {16, "15  QYWSQABC            PIC S9(9) ", "VALUE ZEROES.", Kind::Binary},
      {16, "15  QYWSQCOD            PIC S9(9) ", "VALUE ZEROES.", Kind::Binary},
      {16, "15  QYWSQRRL            PIC S9(4) ", "VALUE ZEROES.", Kind::Binary},
      {16, "15  QYWSQRRM.", ""},
      {18, "20 QYWSQRET PIC X OCCURS 70 TIMES INDEXED BY QYWSQSUB.", ""},
      {16, "15  QYWSQRRP.", ""},
      {18, "20  QYWSQRPP          PIC X(3)", "VALUE SPACES."},
      {18, "20  QYWSQRVM          PIC X(5)", "VALUE SPACES."},
  };
  r.insert(r.end(), tail.begin(), tail.end());
  for (int n = 1; n <= 6; ++n)
    r.push_back({16, "15  QYWSQRD" + std::to_string(n) + "            PIC S9(9) ", "VALUE ZEROES.", Kind::Binary});
  tail = {
      {16, "15  FILLER              PIC X(1)", "VALUE SPACES."},
      {16, "15  QYWSQWN1            PIC X(1)", "VALUE SPACES."},
      {16, "15  FILLER              PIC X(4)", "VALUE SPACES."},
      {16, "15  QYWSQWN6            PIC X(1)", "VALUE SPACES."},
      {16, "15  FILLER              PIC X(9)", "VALUE SPACES."},
      {14, "10  QYWDL-PCB-INFO.", ""},
      {16, "15  QYWDLDBD            PIC X(8)", "VALUE SPACES."},
      {16, "15  QYWDLLEV            PIC 9(2)", "VALUE ZEROES."},
      {16, "15  QYWDLSTC            PIC X(2)", "VALUE SPACES."},
      {16, "15  QYWDLPRO            PIC X(4)", "VALUE SPACES."},
      {16, "15  FILLER              PIC X(4)", "VALUE SPACES."},
      {16, "15  QYWDLSEG            PIC X(8)", "VALUE SPACES."},
      {16, "15  QYWDLKYL            PIC S9(4) ", "VALUE 1.", Kind::Binary},
      {16, "15  QYWDLSSG            PIC S9(4) ", "VALUE ZEROES.", Kind::Binary},
      {12, "05  QYWMNO-LOOKED-UP-SW     PIC X(1)", "VALUE \"N\"."},
      {16, "88  QYWMNO-LOOKED-UP    VALUE \"Y\".", ""},
      {16, "88  QYWMNO-NOT-LOOKED-UP ", "VALUE \"N\".", Kind::Overflow},
  };
  r.insert(r.end(), tail.begin(), tail.end());
  return r;
}

void writeRow(Module& m, unsigned long site, const Row& row) {
  const std::string lead(row.column - 1, ' ');
  switch (row.kind) {
    case Kind::Overflow:
      gen.Code(m, site) << AString(lead + row.text) << tabPIC << AString(row.value);
      gen.endLine();
      return;
    case Kind::Binary:
      cobol::line(m, site, row.column - 1, AString(row.text + taskSet.strComp.str()));
      break;
    default:
      cobol::line(m, site, row.column - 1, AString(row.text));
  }
  if (row.value.empty()) return;
  gen.Code(m, site) << AString(std::string(row.kind == Kind::Stop ? 8 : 0, ' ')) << tabPIC << AString(row.value);
  gen.endLine();
}

}  // namespace

void Task_GenAppl::yrbapezw() {
  Module& m = modYRBAPEZW.get();
  const int target = static_cast<int>(taskSet.targSys());
  const bool global = (taskSet.qywTrace & (kTraceSqlErrors | kTraceSqlIo)) != 0;
  unsigned long site = 1;
  gen.Comment(m, site++, kCommentSpecialWords).endLine();
  cobol::line(m, site++, 7, AString(global ? "01  QYWWORDS GLOBAL." : "01  QYWWORDS."));
  for (const Row& row : rows(*appl, target)) writeRow(m, site++, row);
  cobol::line(m, site++, 11, "05  QYWSYS                  PIC X(8)");
  const std::string sys = target == kZorVs ? "ZORVS" : enumToString(static_cast<Enum_System>(target));
  gen.Code(m, site++) << AString(std::string(15, ' ')) << tabPIC << AString("VALUE \"" + sys + "\".");
  gen.endLine();
  for (const char* name : kSystems) {
    std::string text = std::string("88  QYWSYS-") + name;
    text.resize(25, ' ');  // column 15 + 25 = 40
    cobol::line(m, site++, 14, AString(text + "VALUE \"" + name + "\"."));
  }
  writeRow(m, site++, {12, "05  FILLER                  PIC X(2)", "VALUE LOW-VALUES."});
  cobol::line(m, site++, 11, "05  QYWDLKEY.");
  if (appl->hasHQUProcesses) {
    cobol::line(m, site++, 13, "10  QYWDLKYC              PIC X(1)");
    cobol::line(m, site++, 24, "OCCURS 1 TO 3825 DEPENDING ON QYWDLKYL.");
  } else {
    cobol::line(m, site++, 13, "10  QYWDLKYC              PIC X(1).");
  }
  // The loop items that MOVEA and the IN test name: the source index, the
  // element count and the match index. They stand in a record of their own
  // so that QYWWORDS keeps the layout and length the runtime shares with the
  // program (and its varying key area stays last).
  cobol::line(m, site++, 7, "01  QYWLOOP-ITEMS.");
  writeRow(m, site++, {12, "05  QYWFRO                  PIC S9(4) ", "VALUE ZEROES.", Kind::Binary});
  writeRow(m, site++, {12, "05  QYWFORCT                PIC S9(9) ", "VALUE ZEROES.", Kind::Binary});
  writeRow(m, site++, {12, "05  QYWWORK-INDEX           PIC S9(4) ", "VALUE ZEROES.", Kind::Binary});
}
