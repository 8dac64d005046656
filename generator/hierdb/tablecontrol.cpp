// How a generated application reaches its tables: a control block per table
// in working storage, a linkage area per table that overlays the table
// program's definition area, the runtime's table block, and the sections that
// load a table on its first use and release the tables not kept after use.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "records.h"
#include "tablerows.h"
#include "taskset.h"

ModuleSlot mTBCTL("YRBTBCTL", "A7"), mTBLNK("YRBTBLNK", "A7"), mTBXCB("YRBTBXCB", "A5");

using std::string;

namespace {

constexpr int kKS700 = 11;

// The largest row count of a linkage area's rows array: the runtime's storage
// limit over the row length, capped by the size class of the table.
constexpr uint32_t kStorageLimit = 16777216, kStorageLimitKS700 = 3000000;
constexpr uint32_t kSmallTable = 500, kMediumTable = 4000;
constexpr uint32_t kSmallCap = 4096, kMediumCap = 15000, kLargeCap = 32765, kLargeCapKS700 = 32767;

bool ks700() { return static_cast<int>(taskSet.targSys()) == kKS700; }
string comp() { return taskSet.strComp.str(); }
string blanks(size_t n) { return string(n, ' '); }

// Lines at consecutive sites from `site` on.
struct Lines {
  Module& m;
  unsigned long site;
  void code(size_t indent, const string& text) { cobol::line(m, site++, indent, text); }
  void data(size_t indent, const string& text, const string& clause) {
    cobol::dataLine(m, site++, indent, text, clause);
  }
  // A clause alone, at the column stop.
  void clause(const string& text) { data(39, "", text); }
  void all(std::initializer_list<std::pair<size_t, const char*>> lines) {
    for (const auto& [indent, text] : lines) code(indent, text);
  }
  // A load or release request of the runtime for the table at QYWTBL-INDEX,
  // at `indent`, ended by the terminate test.
  void tableService(size_t indent, const char* service) {
    code(indent, string("MOVE ") + service + " TO QYWRTS-SVCS-NUM");
    site = cobol::runtimeCall(m, site, indent, indent + 22, {"QYWRTS-REQUEST-BLOCK", "QYWLTB-CONTROL(QYWTBL-INDEX)"});
    site = cobol::terminateTest(m, site, indent, indent + 2);
  }
};

void commentWith(Module& m, unsigned long site, unsigned long number, const AString& insert) {
  gen.Comment(m, site, number) << insert;
  gen.endLine();
}

// The fields of a table's control block and of the array view, in the order
// of the target.
enum class Field { Name, Address, TermId, TaskId, RowLength, KeepAfterUse, Status, ReadOnly, Filler };
constexpr Field kFields[] = {Field::Name,      Field::Address,      Field::TermId, Field::TaskId,  Field::RowLength,
                             Field::KeepAfterUse, Field::Status, Field::ReadOnly, Field::Filler};
constexpr Field kFieldsKS700[] = {Field::Name,   Field::TaskId,       Field::RowLength, Field::Address, Field::TermId,
                                  Field::KeepAfterUse, Field::Status, Field::ReadOnly, Field::Filler};

template <class F>
void forEachField(F&& f) {
  if (ks700())
    for (Field x : kFieldsKS700) f(x);
  else
    for (Field x : kFields) f(x);
}

string termIdPicture() { return ks700() ? "PIC X(10)" : "PIC X(8)"; }
string fillerPicture() { return ks700() ? "PIC X(3)." : "PIC X(1)."; }

// One table's control block under QYWTBL-ARRAY.
void genControlBlock(Lines& l, const Tvl_Appl& a, const Tvl_Table& t) {
  const string g = t.genName().str(), p = "QYWTBL-" + g;
  l.code(11, "05  " + p + "-CONTROL.");
  forEachField([&](Field f) {
    switch (f) {
      case Field::Name:
        l.data(13, "10  " + p + "-NAME ", "PIC X(8)");
        l.clause("VALUE " + cobol::quoted(g) + ".");
        break;
      case Field::Address:
        l.code(13, "10  " + p + "-ADDRESS USAGE IS POINTER");
        l.clause("VALUE NULLS.");
        break;
      case Field::TermId:
        l.data(13, "10  " + p + "-TRMID ", termIdPicture());
        l.clause("VALUE SPACES.");
        break;
      case Field::TaskId:
        l.data(13, "10  " + p + "-TASKID ", "PIC S9(9)");
        l.clause(comp());
        l.clause("VALUE ZEROES.");
        break;
      case Field::RowLength:
        l.code(13, "10  " + p + "-ROW-LL");
        l.clause("PIC S9(9) " + comp());
        l.clause("VALUE " + std::to_string(t.rowLength) + ".");
        break;
      case Field::KeepAfterUse:
        l.data(13, "10  " + p + "-KAU    ", "PIC X(1)");
        l.clause(string("VALUE \"") + BooleanToYN(a.isTableKeepAfterUse(t.tvlName())) + "\".");
        l.data(15, "88  " + p + "-NOT-KAU ", "VALUE \"N\".");
        l.data(15, "88  " + p + "-IS-KAU  ", "VALUE \"Y\".");
        break;
      case Field::Status:
        l.data(13, "10  " + p + "-STATUS ", "PIC X(1)");
        l.clause("VALUE \"N\".");
        for (const char* c : {"-NOT-REFERENCED\"N", "-REFERENCED\"R", "-ACCESSED\"Y"}) {
          const string s(c);
          l.code(15, "88  " + p + s.substr(0, s.size() - 2));
          l.clause("VALUE \"" + s.substr(s.size() - 1) + "\".");
        }
        break;
      case Field::ReadOnly:
        l.data(13, "10  " + p + "-RO ", "PIC X(1)");
        l.clause(string("VALUE \"") + BooleanToYN(!t.isWrittenTo) + "\".");
        l.data(15, "88  " + p + "-READ-WRITE ", "VALUE \"N\".");
        l.data(15, "88  " + p + "-READ-ONLY ", "VALUE \"Y\".");
        break;
      case Field::Filler: l.data(13, "10  FILLER" + blanks(17), fillerPicture()); break;
    }
  });
}

// The array view QYWLTB-ARRAY of the control blocks.
void genArrayView(Lines& l, size_t tables) {
  const string c = comp();
  l.code(7, "01  QYWLTB-ARRAY REDEFINES QYWTBL-ARRAY.");
  l.data(11, "05  QYWLTB-OCCURANCE" + blanks(8), "PIC S9(9) " + c + ".");
  if (ks700()) l.data(11, "05  FILLER" + blanks(18), "PIC X(12).");
  l.data(11, "05  QYWLTB-CONTROL" + blanks(10), "OCCURS " + std::to_string(tables) + " TIMES.");
  forEachField([&](Field f) {
    switch (f) {
      case Field::Name: l.data(13, "10  QYWLTB-NAME" + blanks(11), "PIC X(8)."); break;
      case Field::Address: l.data(13, "10  QYWLTB-RTBPTR" + blanks(9), "USAGE IS POINTER."); break;
      case Field::TermId: l.data(13, "10  QYWLTB-TRMID" + blanks(10), termIdPicture() + "."); break;
      case Field::TaskId: l.data(13, "10  QYWLTB-TASKID" + blanks(9), "PIC S9(9) " + c + "."); break;
      case Field::RowLength: l.data(13, "10  QYWLTB-ROW-LL" + blanks(9), "PIC S9(9) " + c + "."); break;
      case Field::KeepAfterUse:
        l.data(13, "10  QYWLTB-KAU" + blanks(12), "PIC X(1).");
        l.data(15, "88  QYWLTB-NOT-KAU" + blanks(6), "VALUE \"N\".");
        l.data(15, "88  QYWLTB-IS-KAU" + blanks(7), "VALUE \"Y\".");
        break;
      case Field::Status:
        l.data(13, "10  QYWLTB-STATUS" + blanks(9), "PIC X(1).");
        l.data(15, "88  QYWLTB-NOT-REFERENCED ", "VALUE \"N\".");
        l.data(15, "88  QYWLTB-REFERENCED" + blanks(5), "VALUE \"R\".");
        l.data(15, "88  QYWLTB-ACCESSED" + blanks(7), "VALUE \"Y\".");
        break;
      case Field::ReadOnly:
        l.data(13, "10  QYWLTB-RO" + blanks(13), "PIC X(1).");
        l.data(15, "88  QYWLTB-READ-WRITE   ", "VALUE \"N\".");
        l.data(15, "88  QYWLTB-READ-ONLY" + blanks(4), "VALUE \"Y\".");
        break;
      case Field::Filler: l.data(13, "10  FILLER" + blanks(16), fillerPicture()); break;
    }
  });
}

// The largest row count of a table's rows array. A table without row length
// (no columns) has no storage limit to divide: its cap alone holds.
uint32_t largestRowCount(const Tvl_Table& t) {
  const bool k = ks700();
  const uint32_t rows = t.numberOfRows();
  const uint32_t cap = rows < kSmallTable    ? kSmallCap
                       : rows < kMediumTable ? kMediumCap
                       : k                   ? kLargeCapKS700
                                             : kLargeCap;
  if (t.rowLength == 0) return cap;
  return std::min((k ? kStorageLimitKS700 : kStorageLimit) / t.rowLength, cap);
}

void genAttributeItems(Lines& l, const string& p) {
  auto flag = [&](const char* name, std::initializer_list<const char*> conditions) {
    l.data(9, "02  " + p + name + " ", "PIC X(1).");
    for (const char* c : conditions) l.code(11, "88  " + p + c);
  };
  auto count = [&](const char* name) { l.data(9, "02  " + p + name + " ", "PIC S9(9) " + comp() + "."); };
  const bool k = ks700();
  if (k) {
    count("-TLEN");
    count("-DATAOFFSET");
    count("-COUNT");
  }
  flag("-FOLD", {});
  if (k)
    flag("-RESIDENT", {"-IS-RESIDENT   VALUE \"Y\".", "-NOT-RESIDENT  VALUES \"N\"."});
  else
    flag("-RESIDENT", {"-IS-RESIDENT   VALUE \"R\".", "-NOT-RESIDENT  VALUES \"N\" \"Y\"."});
  flag("-SHARED", {"-IS-SHARED     VALUE \"Y\".", "-NOT-SHARED    VALUE \"N\"."});
  flag("-TYPE", {"-UNSPECIFIED   VALUE \"U\".", "-MATCH-VALID   VALUE \"V\".", "-MATCH-INVALID VALUE \"I\".",
                 "-RANGE-MATCH   VALUE \"R\".", "-MSG-TABLE     VALUE \"M\"."});
  if (!k) count("-COUNT");
}

}  // namespace

void genTableLinkage(const Tvl_Table& t) {
  Module& m = mTBLNK;
  const string g = t.genName().str(), p = "QYWTBL-" + g;
  const bool k = ks700();
  gen.CommentSeparator(m, 93);
  commentWith(m, 95, 415, g);
  if (taskSet.commentLvl >= 3) {
    t.myMod.genComment();
    commentWith(m, 105, 428, BooleanToYesNo(!t.isWrittenTo));
    if (t.comments) t.comments->genComment();
  }
  gen.CommentSeparator(m, 115);

  Lines l{m, k ? 140ul : 119ul};
  l.code(7, "01  " + p + ".");
  genAttributeItems(l, p);
  if (t.tableType == tableType_MESSAGE) {
    l.site = 166;
    for (const char* item : {"-ROW-LENGTH", "-MSG-TEXT-LENGTH"}) {
      l.code(9, "02  " + p + item);
      l.data(31, "", "PIC S9(9) " + comp() + ".");
    }
  }
  const string most = std::to_string(largestRowCount(t));
  if (k) {
    l.site = 223;
    l.code(7, "01  " + p + "-REC.");
    l.data(9, "02  " + g + blanks(7), "OCCURS " + most + " TIMES");
  } else {
    l.site = 207;
    l.data(9, "02  " + g + blanks(7), "OCCURS 1 TO " + most + " TIMES");
    l.data(31, "", "DEPENDING ON " + p + "-COUNT");
  }
  l.data(31, "", "INDEXED BY " + t.indexName.str() + ".");
  // A row without bytes would leave the rows array without items.
  if (t.rowLength == 0) l.data(13, "05  FILLER", "PIC X(1).");
  genColumnItems(t);
}

void Task_GenAppl::genTableControlBlock() {
  Module& m = mTBXCB;
  const Tvl_Appl& a = *appl;
  size_t tables = 0;
  for (auto* n = seqFirst<Tvl_Table*>(a.tableList); n; n = n->nextNode()) ++tables;
  Lines l{m, 94};
  l.data(7, "01  QYWTBL-INDEX" + blanks(16), "PIC S9(4) " + comp());
  l.clause("VALUE ZERO.");
  cobol::blankLine(m, 101);
  gen.CommentSeparator(m, 103);
  gen.Comment(m, 105, 439).endLine();
  gen.CommentSeparator(m, 106);
  l.site = 108;
  l.code(7, "01  QYWTBL-ARRAY.");
  l.data(11, "05  QYWTBL-NO-OF-TABLES" + blanks(5), "PIC S9(9) " + comp());
  l.clause("VALUE " + std::to_string(tables) + ".");
  if (ks700()) {
    l.site = 115;
    l.data(11, "05  FILLER" + blanks(18), "PIC X(12).");
  }
  for (auto* n = seqFirst<Tvl_Table*>(a.tableList); n; n = n->nextNode()) {
    const Tvl_Table& t = *n->element;
    cobol::blankLine(m, 128);
    gen.CommentSeparator(m, 130);
    commentWith(m, 132, 440, t.genName());
    gen.CommentSeparator(m, 133);
    l.site = ks700() ? 172 : 137;
    genControlBlock(l, a, t);
  }
  l.site = ks700() ? 233 : 209;
  genArrayView(l, tables);
}

void Task_GenAppl::genAllTableLinkage() {
  Module& m = mTBLNK;
  // The table control code addresses every table of the application's list
  // and the runtime's table block: the message table gets its area even when
  // the application names it only as its message table, and the block stands
  // wherever that code does.
  bool any = appl && appl->hasTableRefs;
  for (auto* n = seqFirst<Tvl_Table*>(modelState().tables); n; n = n->nextNode())
    if (n->element->usedByAppl || (appl && n->element == appl->msgTable)) {
      genTableLinkage(*n->element);
      any = true;
    }
  if (!any) return;
  cobol::blankLine(m, 289);
  gen.CommentSeparator(m, 291);
  gen.Comment(m, 293, 429).endLine();
  gen.CommentSeparator(m, 294);
  const string c = comp();
  Lines l{m, ks700() ? 312ul : 298ul};
  auto pointer = [&](const char* name, size_t fill) { l.data(11, "05  QYWRTB-" + string(name) + blanks(fill), "USAGE IS POINTER."); };
  auto resource = [&] {
    l.code(11, "05  QYWRTB-RESOURCE-NAME.");
    l.data(13, "10   QYWRTB-NAME-PREFIX   ", "PIC X(1).");
    l.data(13, "10   QYWRTB-NAME" + blanks(10), "PIC X(7).");
  };
  auto useCount = [&] { l.data(11, "05  QYWRTB-USE-COUNT" + blanks(8), "PIC 9(4) " + c + "."); };
  l.code(7, "01  QYWRTB-CONTROL.");
  pointer("PREVPTR", 10);
  if (ks700()) {
    pointer("TCBPTR", 11);
    useCount();
    resource();
  } else {
    resource();
    pointer("TCBPTR", 11);
    useCount();
  }
  l.data(11, "05  QYWRTB-READ-ONLY-STORAGE ", "PIC X(1).");
  l.data(11, "05  QYWRTB-RESERVED" + blanks(9), "PIC X(19).");
  if (ks700()) l.data(11, "05  QYWRTB-FILLER" + blanks(11), "PIC X(2).");
}

void Task_GenAppl::yrbtbctl() {
  Module& m = mTBCTL;
  const Tvl_Appl& a = *appl;
  if (a.hasTableRefs) {
    cobol::commentBlock(m, 87, 425);
    Lines l{m, 92};
    l.all({{7, "QYWTBL-GET-ADDRESS SECTION."},
           {11, "SET ADDRESS OF QYWRTB-CONTROL"},
           {13, "TO QYWLTB-RTBPTR(QYWTBL-INDEX)"},
           {11, "IF QYWLTB-NOT-REFERENCED(QYWTBL-INDEX)"},
           {13, "IF QYWRTB-USE-COUNT = ZERO"}});
    l.tableService(15, "QYWRTS-LOAD-TABLE");
    l.all({{13, "END-IF"},
           {13, "COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT + 1"},
           {13, "SET QYWLTB-REFERENCED(QYWTBL-INDEX) TO TRUE"},
           {11, "END-IF"}});
    for (auto* n = seqFirst<Tvl_Table*>(a.tableList); n; n = n->nextNode()) {
      const Tvl_Table& t = *n->element;
      const string p = "QYWTBL-" + t.genName().str();
      l.site = 114;
      l.code(11, "IF QYWTBL-INDEX = " + std::to_string(t.tableNumber));
      l.code(13, "SET ADDRESS OF " + p + " TO QYWRTB-TCBPTR");
      l.code(13, "SET " + p + "-ACCESSED TO TRUE");
      if (ks700()) {
        // The rows start at the data offset the runtime stores in the table.
        l.site = 121;
        l.code(13, "SET ADDRESS OF " + p + "-REC TO ADDRESS OF");
        l.code(14, p + " (" + p + "-DATAOFFSET:1)");
        l.code(13, "SET ADDRESS OF " + p + "-REC TO ADDRESS OF");
        l.code(14, p + "-REC (2:1)");
      }
      l.site = 128;
      l.code(13, "GO TO QYWTBL-GET-ADDRESS-X");
      l.code(11, "END-IF");
    }
    l.site = 134;
    l.all({{11, "CONTINUE."}, {7, "QYWTBL-GET-ADDRESS-X."}, {11, "EXIT."}});
    cobol::blankLine(m, 137);
  }
  if (!a.hasANoKeepAfterUseTable()) return;
  cobol::commentBlock(m, 143, 426);
  Lines l{m, 148};
  l.all({{7, "QYWTBL-PROCESS-NKAU SECTION."},
         {11, "PERFORM WITH TEST AFTER"},
         {13, "VARYING QYWTBL-INDEX FROM 1 BY 1"},
         {13, "UNTIL QYWTBL-INDEX = QYWTBL-NO-OF-TABLES"},
         {15, "IF QYWLTB-NOT-KAU(QYWTBL-INDEX)"},
         {17, "IF NOT (QYWLTB-NOT-REFERENCED(QYWTBL-INDEX))"},
         {19, "SET ADDRESS OF QYWRTB-CONTROL"},
         {21, "TO QYWLTB-RTBPTR(QYWTBL-INDEX)"},
         {19, "COMPUTE QYWRTB-USE-COUNT = QYWRTB-USE-COUNT - 1"},
         {19, "SET QYWLTB-NOT-REFERENCED(QYWTBL-INDEX) TO TRUE"},
         {19, "IF QYWRTB-USE-COUNT = ZERO"}});
  l.tableService(21, "QYWRTS-RELS-TABLE");
  l.all({{19, "END-IF"},
         {17, "END-IF"},
         {15, "END-IF"},
         {11, "END-PERFORM."},
         {7, "QYWTBL-PROCESS-NKAU-X."},
         {11, "EXIT."}});
  cobol::blankLine(m, 172);
}
