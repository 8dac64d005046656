// The SQL trace of a generated program: a descriptor area per process on an
// SQL row record (its items' names, types, lengths and addresses), the trace
// sections that hand a request and its descriptor to the runtime, and on
// every target but QL5TOVA the nested program QYWSQLTR that holds them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes COBOL text that lets a generated program report its SQL work to the runtime. Processes
// that pass isTraced drive it: yrbaptrcWorkStor declares a descriptor for each of them, and
// yrbaptrcProcedure fills the descriptor's pointers and selects one by process name when a request
// is traced. yrbaptrcProgram wraps both in a nested program that dispatches on a four-character
// request. The SQLIO parts depend on the trace option, while the SQLERR section is written
// regardless.
ModuleSlot modYRBAPTRC("YRBAPTRC", "G1");

namespace {

constexpr uint8_t kSqlRow = 6;

Module& unit() { return modYRBAPTRC; }
void line(unsigned long site, size_t indent, const AString& text) { cobol::line(unit(), site, indent, text); }
AString quoted(const AString& text) { return AString("\"") + text + "\""; }
bool ioTrace() { return (taskSet.qywTrace & qywTrace_SQLIO) != 0; }

// A process without an object record is left out here, so the callers of forEachTraced can
// dereference objectRecord unchecked.
bool isTraced(const Tvl_Process* p) { return p->objectRecord && p->objectRecord->recordType == kSqlRow; }

template <class F>
void forEachTraced(F f) {
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (isTraced(n->element)) f(*n->element);
}

// Numbers the items from 1 in list order. That number becomes the suffix of the HVN, HVT, HVL and
// HVP names, so declaration and use must both come through this walk.
template <class F>
void forEachItem(const Tvl_Record& r, F f) {
  if (!r.items) return;
  long k = 1;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r.items); n; n = n->nextNode()) f(*n->element, k++);
}

// An item's length as four hexadecimal digits. Item lengths are 16-bit in
// every part, so a wider one is a fault of the model, not something to cut.
AString hexLength(int32_t bytes) {
  if (bytes < 0 || bytes > 0xFFFF) {
    std::fprintf(stderr, "YRBAPTRC: item length %d does not fit the trace descriptor\n", bytes);
    std::abort();
  }
  static const char digits[] = "0123456789ABCDEF";
  std::string h(4, '0');
  // Digits are filled from the right, four bits at a time: 300 gives C, then 2, 1 and 0, hence
  // 012C. Written as a hexadecimal literal, the value takes the two bytes of the PIC X(2) field.
  for (int i = 3; i >= 0; --i, bytes >>= 4) h[static_cast<size_t>(i)] = digits[bytes & 15];
  return AString(std::move(h));
}

}  // namespace

void Task_GenAppl::yrbaptrcWorkStor() {
  // yrbaptrcProcedure tests the same option before it refers to these fields, so the two
  // conditions have to change together.
  if (!ioTrace()) return;
  const AString A = appl->genName();
  line(194, 7, AString("01  ") + A + "-SQLDA-PTR USAGE IS POINTER.");
  forEachTraced([&](const Tvl_Process& p) {
    const AString P = p.genName();
    const Tvl_Record& r = *p.objectRecord;
    line(221, 7, AString("01  ") + P + "-SQLDA-PTR  USAGE IS POINTER.");
    line(222, 7, AString("01  ") + P + "-SQLDA.");
    line(223, 11, AString("05  ") + P + "-HOSTVARNUM PIC S9(9) " + taskSet.strComp + " VALUE " +
                      AString(static_cast<long>(r.items ? r.items->count : 0)) + ".");
    forEachItem(r, [&](const Tvl_RecordItem& i, long k) {
      const AString K(k);
      line(235, 11, AString("05  ") + P + "-HVN" + K + " PIC X(32)");
      line(236, 16, AString("VALUE ") + quoted(i.tvlName()) + ".");
      line(237, 11, AString("05  ") + P + "-HVT" + K + " PIC X(2) VALUE " +
                        quoted(AString(enumToChar(static_cast<Enum_DataType>(i.dataType())))) + ".");
      line(238, 11, AString("05  ") + P + "-HVL" + K + " PIC X(2) VALUE X" + quoted(hexLength(i.bytes())) + ".");
      // Names, types and lengths are fixed by VALUE clauses. Addresses are known at run time, so
      // this pointer has no value until SQLTRACE-INITIALIZE runs.
      line(239, 11, AString("05  ") + P + "-HVP" + K + " USAGE IS POINTER.");
    });
  });
}

void Task_GenAppl::yrbaptrcProcedure() {
  const AString A = appl->genName();
  const bool midrange = taskSet.targSys() == sys_KS700;
  if (ioTrace()) {
    bool any = false;
    cobol::blankLine(unit(), 274);
    line(275, 7, "SQLTRACE-INITIALIZE SECTION.");
    forEachTraced([&](const Tvl_Process& p) {
      any = true;
      const AString P = p.genName();
      forEachItem(*p.objectRecord, [&](const Tvl_RecordItem& i, long k) {
        const AString slot = P + "-HVP" + AString(k);
        // The SET form takes the address directly; elsewhere the address program is called with
        // the item and the pointer that receives its address.
        if (midrange) {
          line(301, 11, AString("SET ") + slot + " TO ADDRESS OF " + i.qualName() + ".");
        } else {
          line(307, 11, AString("CALL ") + quoted(taskSet.uqkADR) + " USING " + i.qualName());
          line(308, 33, slot + ".");
        }
      });
      if (midrange) {
        line(316, 11, AString("SET ") + P + "-SQLDA-PTR TO ADDRESS OF " + P + "-SQLDA.");
      } else {
        line(322, 11, AString("CALL ") + quoted(taskSet.uqkADR) + " USING " + P + "-SQLDA");
        line(323, 33, P + "-SQLDA-PTR.");
      }
    });
    // With no traced process the section would otherwise hold no statement.
    if (!any) line(333, 11, "CONTINUE.");
    cobol::blankLine(unit(), 338);
    line(339, 7, "SQLTRACE-SQLIO SECTION.");
    // An EVALUATE needs at least one WHEN, and without a traced process there is no descriptor to
    // pass, so the selection and the call are left out together.
    if (any) {
      line(345, 11, "EVALUATE QYWRTS-PRC-NAME");
      forEachTraced([&](const Tvl_Process& p) {
        line(356, 13, AString("WHEN ") + quoted(p.tvlName()));
        line(357, 15, AString("SET ") + A + "-SQLDA-PTR TO " + p.genName() + "-SQLDA-PTR");
      });
      line(363, 11, "END-EVALUATE");
      cobol::blankLine(unit(), 364);
      line(365, 11, "MOVE QYWRTS-SQLIO-TRACE TO QYWRTS-SQLERR-SVCS-NUM");
      line(366, 11, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
      line(367, 33, "QYWRTS-SQLERR-REQUEST-BLOCK");
      line(368, 33, A + "-SQLDA-PTR.");
      cobol::blankLine(unit(), 369);
    }
    // An SQLIO trace goes on to the SQLERR trace, which sets its own service number before the
    // second call.
    line(374, 11, "PERFORM SQLTRACE-SQLERR.");
    cobol::blankLine(unit(), 375);
  }
  cobol::blankLine(unit(), 384);
  line(385, 7, "SQLTRACE-SQLERR SECTION.");
  cobol::blankLine(unit(), 386);
  line(387, 11, "MOVE QYWRTS-SQLERR-TRACE TO QYWRTS-SQLERR-SVCS-NUM");
  line(388, 11, AString("CALL ") + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
  line(389, 33, "QYWRTS-SQLERR-REQUEST-BLOCK");
  line(390, 33, "SQLCA.");
  line(391, 11, "EXIT.");
}

void Task_GenAppl::yrbaptrcProgram() {
  gen.CommentSeparator(unit(), 94);
  gen.Comment(unit(), 96, 452).endLine();
  gen.CommentSeparator(unit(), 97);
  line(100, 7, "IDENTIFICATION DIVISION.");
  line(101, 7, "PROGRAM-ID.   QYWSQLTR.");
  line(102, 7, "DATA DIVISION.");
  line(103, 7, "WORKING-STORAGE SECTION.");
  yrbaptrcWorkStor();
  cobol::blankLine(unit(), 109);
  line(110, 7, "LINKAGE SECTION.");
  cobol::blankLine(unit(), 111);
  if (taskSet.targSys() == sys_KS700) {
    line(116, 11, "COPY WPXRHRTS.");
  } else {
    line(122, 11, "COPY UQKRHRTS REPLACING ==SYNCHRONIZED EXTERNAL== BY");
    line(123, 12, "==SYNCHRONIZED==.");
  }
  // Four characters match the literals INIT, SQLI and SQLE tested below; a longer request name
  // would need a wider field.
  line(127, 7, "01  SQLTRACE-TEST   PIC X(4).");
  line(128, 11, "COPY UQKRHSQL.");
  cobol::blankLine(unit(), 129);
  line(130, 7, "PROCEDURE DIVISION USING QYWRTS-CONTROL-BLOCK");
  line(131, 32, "SQLTRACE-TEST");
  line(132, 32, "SQLCA.");
  cobol::blankLine(unit(), 133);
  line(134, 7, "SQLTRACE-START SECTION.");
  line(135, 11, "EVALUATE SQLTRACE-TEST");
  // These branches perform sections that yrbaptrcProcedure writes under the same condition. INIT
  // has to come before SQLI, since it sets the pointers that SQLI passes on; the nested program's
  // working storage keeps them between the calls.
  if (ioTrace()) {
    line(142, 13, AString("WHEN ") + quoted("INIT"));
    line(143, 15, "PERFORM SQLTRACE-INITIALIZE");
    line(144, 13, AString("WHEN ") + quoted("SQLI"));
    line(145, 15, "PERFORM SQLTRACE-SQLIO");
  }
  line(150, 13, AString("WHEN ") + quoted("SQLE"));
  line(151, 15, "PERFORM SQLTRACE-SQLERR");
  line(152, 13, "WHEN OTHER");
  line(153, 15, "GOBACK");
  line(154, 11, "END-EVALUATE");
  line(155, 11, "GOBACK.");
  yrbaptrcProcedure();
  cobol::blankLine(unit(), 161);
  // The nested program ends before the program that contains it, so this text must follow the rest
  // of the application's source.
  line(162, 7, "END PROGRAM QYWSQLTR.");
  line(163, 7, AString("END PROGRAM ") + appl->genName() + ".");
}
