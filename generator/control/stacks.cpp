// The run-time stacks through which a generated program passes the arguments
// of its functions: the parameter stack (counted pointers to the argument
// data), the local-storage stack and the literal stack (both counted in
// bytes). Each is a chain of blocks: the first lies in working storage, the
// others come from the runtime services program when a block is full, chained
// after the current one and reused once allocated.
//
// Here are the three steps the program needs: the control records and first
// blocks (working storage), the based block layouts (linkage), and the
// sections that check, allocate, free, clear and update the stacks and that
// address each function's parameters and local storage (procedure).
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "funcfixup.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

ModuleSlot modYRBAPSTK("YRBAPSTK", "J4");

namespace {

constexpr int kMidrange = 11;
constexpr uint8_t kRecordParm = 1, kMapVariableParm = 4, kStateParm = 5;

Module& mod() { return modYRBAPSTK.get(); }
bool midrange() { return taskSet.targSys() == kMidrange; }
std::string blanks(size_t n) { return std::string(n, ' '); }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
std::string counter() { return "PIC S9(9) " + taskSet.strComp.str(); }

void code(unsigned long site, size_t indent, const std::string& text) { cobol::line(mod(), site, indent, AString(text)); }
void data(unsigned long site, size_t indent, const std::string& text, const std::string& clause) {
  cobol::dataLine(mod(), site, indent, AString(text), AString(clause));
}
void blank(unsigned long site) { cobol::blankLine(mod(), site); }
void commentBlock(unsigned long site, unsigned long number) { cobol::commentBlock(mod(), site, number); }

// What the three stacks name differently. Field texts carry the blanks that
// follow them on their lines.
struct Stack {
  const char* stack;        // the based block: QYWPARMSTACK
  const char* eyeCatcher;   // also the memory handle of its blocks
  const char* prefix;       // of the block's fields: QYWPARM
  const char* headerGroup;  // QYWPARM-HEADER
  const char* headerField;  // QYWPARM-HDR
  const char* previous;     // QYWPARM-PREVIOUS
  const char* count;        // QYWPARM-CURRENT
  const char* request;      // QYWPARM-CNT
  const char* capacity;     // QYWPARM-MAX-ENTRIES
  const char* initial;      // QYWPARM-INITIAL-STACK
  const char* curptr;       // QYWPARM-CURPTR
  const char* root;         // QYWPARM-ROOT
  const char* next;         // QYWPARM-NEXT
  const char* checkSection, *allocSection, *freeSection;
  uint32_t Tvl_Appl::*size;
  unsigned long checkComment, allocComment, freeComment;
  unsigned long siteOffset;  // of the procedure sections
};

const Stack kParm{"QYWPARMSTACK", "QYWADSTK", "QYWPARM", "QYWPARM-HEADER", "QYWPARM-HDR", "QYWPARM-PREVIOUS",
                  "QYWPARM-CURRENT", "QYWPARM-CNT", "QYWPARM-MAX-ENTRIES", "QYWPARM-INITIAL-STACK",
                  "QYWPARM-CURPTR", "QYWPARM-ROOT", "QYWPARM-NEXT", "QYWPARMSTACK-CHECK", "QYWALLOC-PARMSTACK",
                  "QYWFREE-PARMSTACK", &Tvl_Appl::parmStackSize, 475, 478, 481, 0};
const Stack kLs{"QYWLSSTACK", "QYWLSSTK", "QYWLSSTACK", "QYWLSSTACK-HEADER", "QYWLSSTACK-HDR", "QYWLSSTACK-PREV",
                "QYWLSSTACK-CUR", "QYWLSSTACK-BYTECOUNT", "QYWLSSTACK-MAX-BYTES", "QYWLSSTACK-INITIAL-STACK",
                "QYWLSSTACK-CURPTR", "QYWLSSTACK-ROOT", "QYWLSSTACK-NEXT", "QYWLSSTACK-CHECK", "QYWALLOC-LSSTACK",
                "QYWFREE-LSSTACK", &Tvl_Appl::lsStackSize, 476, 479, 482, 72};
const Stack kLit{"QYWLITSTACK", "QYWLTSTK", "QYWLIT", "QYWLITSTACK-HEADER", "QYWLITSTACK-HDR", "QYWLIT-PREV",
                 "QYWLIT-CUR", "QYWLIT-BYTECOUNT", "QYWLIT-MAX-BYTES", "QYWLIT-INITIAL-STACK", "QYWLIT-CURPTR",
                 "QYWLIT-ROOT", "QYWLIT-NEXT", "QYWLITSTACK-CHECK", "QYWALLOC-LITSTACK", "QYWFREE-LITSTACK",
                 &Tvl_Appl::litStackSize, 477, 480, 483, 147};

// ---- working storage ---------------------------------------------------------------

// The control record's fields, as written on their lines.
struct ControlFields {
  std::string curptr, root, request, capacity;
  size_t capacityValueIndent;
};

void controlRecord(unsigned long site, unsigned long comment, const char* group, const ControlFields& f,
                   uint32_t size) {
  commentBlock(site, comment);
  code(site + 4, 7, std::string("01  ") + group + ".");
  data(site + 5, 11, "05  " + f.curptr, "USAGE POINTER");
  data(site + 6, 39, "", "VALUE NULL.");
  data(site + 7, 11, "05  " + f.root, "USAGE POINTER.");
  data(site + 8, 11, "05  " + f.request, counter());
  data(site + 9, 39, "", "VALUE ZERO.");
  data(site + 10, 11, "05  " + f.capacity, counter());
  data(site + 11, f.capacityValueIndent, "", "VALUE " + std::to_string(size) + ".");
  blank(site + 12);
}

// The first block: the block layout with FILLER names, the eye-catcher as its
// value, null pointers and a zero count.
void initialBlock(unsigned long site, unsigned long comment, const Stack& s, bool parameterStack, uint32_t size) {
  commentBlock(site, comment);
  const bool ks = midrange();
  unsigned long at = site + (ks ? 6 : 19);
  code(at++, 7, std::string("01  ") + s.initial + ".");
  auto filler = [&](const std::string& clause) { data(at++, 11, "05 FILLER" + blanks(19), clause); };
  filler("PIC X(8) VALUE " + quoted(s.eyeCatcher) + ".");
  if (ks) filler("PIC X(8).");
  filler("USAGE POINTER VALUE NULL.");
  filler("USAGE POINTER VALUE NULL.");
  filler(counter());
  data(at++, 39, "", "VALUE ZERO.");
  if (parameterStack) {
    if (ks) filler("PIC X(12).");
    filler("USAGE POINTER");
    data(at++, 39, "", "OCCURS " + std::to_string(size) + ".");
  } else {
    filler("PIC X(" + std::to_string(size) + ").");
  }
  blank(at);
}

// ---- linkage --------------------------------------------------------------------------

void blockLayout(unsigned long site, unsigned long comment, const Stack& s, uint32_t size) {
  commentBlock(site, comment);
  const std::string p = s.prefix;
  const bool parameterStack = &s == &kParm;
  const bool ks = midrange();
  code(site + 4, 7, std::string("01  ") + s.stack + ".");
  code(site + 5, 11, std::string("05  ") + s.headerGroup + ".");
  // The field names of the three layouts differ in length; each line is
  // padded as the stack's own layout has it.
  struct Widths {
    size_t hdr, next, previous, count, empty, element;
  } w = parameterStack   ? Widths{9, 8, 4, 5, 3, 5}
        : &s == &kLs     ? Widths{6, 5, 5, 6, 2, 2}
                         : Widths{6, 9, 9, 10, 0, 6};
  data(site + 6, 15, std::string("10  ") + s.headerField + blanks(w.hdr), "PIC X(8).");
  if (ks) data(site + 11, 15, "10  FILLER" + blanks(14), "PIC X(8).");
  data(site + 16, 15, "10  " + std::string(s.next) + blanks(w.next), "USAGE POINTER.");
  data(site + 17, 15, std::string("10  ") + s.previous + blanks(w.previous), "USAGE POINTER.");
  data(site + 18, 15, std::string("10  ") + s.count + blanks(w.count), counter() + ".");
  if (&s != &kLit) data(site + 19, 19, "88  " + p + "-EMPTY" + blanks(w.empty), "VALUE 0.");
  if (parameterStack && ks) data(site + 20, 15, "10  FILLER" + blanks(14), "PIC X(12).");
  code(site + 21, 11, "05  " + p + "-DATA.");
  data(site + 22, 15, "10  " + p + "-ELEMENT" + blanks(w.element), parameterStack ? "USAGE POINTER" : "PIC X(1)");
  data(site + 23, 21, "", "OCCURS " + std::to_string(size) + " TIMES.");
  if (!parameterStack || ks) blank(site + 24);
}

// ---- procedure ---------------------------------------------------------------------

void closeSection(unsigned long site, const std::string& exitName) {
  blank(site);
  code(site + 1, 7, exitName + ".");
  code(site + 2, 11, "EXIT.");
  blank(site + 3);
}

// Reserves the request in the current block when it has room, else moves on to
// the next block (allocated when there is none). The literal stack only moves
// on: its invoking code adds to the count itself.
void checkSection(const Stack& s) {
  const unsigned long site = 95 + s.siteOffset;
  const std::string count = s.count, request = s.request, capacity = s.capacity;
  commentBlock(site, s.checkComment);
  code(site + 4, 7, std::string(s.checkSection) + " SECTION.");
  if (&s == &kParm) {
    code(site + 5, 11, "IF " + request + " + " + count + " <= " + capacity);
  } else if (&s == &kLs) {
    code(site + 5, 11, "IF " + request + " + " + count + " <=");
    code(site + 5, 15, capacity);
  } else {
    code(site + 5, 11, "IF " + request + " + " + count + " > " + capacity);
  }
  if (&s != &kLit) {
    code(site + 6, 15, "ADD " + request + " TO " + count);
    code(site + 7, 11, "ELSE");
  }
  code(site + 8, 15, std::string("IF ") + s.next + " = NULL");
  code(site + 9, 19, std::string("PERFORM ") + s.allocSection);
  code(site + 10, 15, "ELSE");
  code(site + 11, 19, std::string("SET ") + s.curptr + " TO " + s.next);
  code(site + 12, 19, std::string("SET ADDRESS OF ") + s.stack + " TO " + s.curptr);
  code(site + 13, 15, "END-IF");
  code(site + 14, 15, &s == &kLit ? "MOVE ZERO TO " + count : "MOVE " + request + " TO " + count);
  code(site + 15, 11, "END-IF.");
  // The parameter stack's exit paragraph has always had the shorter name.
  closeSection(site + 16, &s == &kParm ? std::string("QYWSTACK-CHECK-X") : std::string(s.checkSection) + "-X");
}

void serviceCall(unsigned long site, size_t indent) {
  code(site, indent, "CALL " + quoted(taskSet.uqkSVC.str()) + " USING QYWRTS-CONTROL-BLOCK");
  code(site + 1, indent + 22, "QYWRTS-MEM-REQUEST-BLOCK");
}

// Requests a block of the first block's length and chains it after the
// current one.
void allocSection(const Stack& s) {
  const unsigned long site = 117 + s.siteOffset;
  const std::string eye = quoted(s.eyeCatcher);
  commentBlock(site, s.allocComment);
  code(site + 4, 7, std::string(s.allocSection) + " SECTION.");
  if (&s == &kParm) {
    code(site + 5, 11, std::string("MOVE LENGTH OF ") + s.initial + " TO QYWRTS-MEM-BYTES");
  } else {
    code(site + 5, 11, std::string("MOVE LENGTH OF ") + s.initial + " TO");
    code(site + 5, 13, "QYWRTS-MEM-BYTES");
  }
  code(site + 6, 11, "MOVE " + eye + " TO QYWRTS-MEM-HANDLE");
  code(site + 7, 11, "MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM");
  serviceCall(site + 8, 11);
  code(site + 10, 11, "IF QYWRTS-TERMINATE");
  code(site + 11, &s == &kParm ? 13 : 15, "GO TO QYWTERMINATE");
  code(site + 12, 11, "END-IF");
  code(site + 13, 11, std::string("SET ") + s.next + " TO QYWRTS-MEM-LOCATION");
  code(site + 14, 11, std::string("SET ADDRESS OF ") + s.stack + " TO QYWRTS-MEM-LOCATION");
  code(site + 15, 11, "MOVE " + eye + " TO " + s.headerField);
  code(site + 16, 11, std::string("SET ") + s.previous + " TO " + s.curptr);
  code(site + 17, 11, std::string("SET ") + s.next + " TO NULL");
  code(site + 18, 11, std::string("SET ") + s.curptr + " TO QYWRTS-MEM-LOCATION.");
  closeSection(site + 19, std::string(s.allocSection) + "-X");
}

// Releases every block after the first, walking the chain from the root's
// next block (the termination section addresses the root first).
void freeSection(const Stack& s) {
  const unsigned long site = 142 + s.siteOffset;
  const std::string step = std::string(s.curptr) + " TO " + s.next;
  commentBlock(site, s.freeComment);
  code(site + 4, 7, std::string(s.freeSection) + " SECTION.");
  code(site + 5, 11, std::string("SET ADDRESS OF ") + s.stack);
  code(site + 6, 15, step);
  code(site + 7, 11, "MOVE " + quoted(s.eyeCatcher) + " TO QYWRTS-MEM-HANDLE");
  code(site + 8, 11, std::string("PERFORM UNTIL ") + s.curptr + " = NULL");
  code(site + 9, 15, std::string("SET QYWRTS-MEM-LOCATION TO ") + s.curptr);
  code(site + 10, 15, std::string("SET ADDRESS OF ") + s.stack);
  code(site + 11, 19, step);
  code(site + 12, 15, "MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM");
  serviceCall(site + 13, 15);
  code(site + 15, 11, "END-PERFORM.");
  closeSection(site + 16, std::string(s.freeSection) + "-X");
}

const Stack* const kProcedureOrder[] = {&kParm, &kLs, &kLit};

bool exists(const Tvl_Appl& a, const Stack& s) { return a.*s.size != 0; }

void clearAndUpdateSections(const Tvl_Appl& a) {
  commentBlock(314, 500);
  code(319, 7, "QYWSTACK-CLEAR SECTION.");
  unsigned long site = 324;
  for (const Stack* s : kProcedureOrder) {
    if (exists(a, *s)) {
      code(site, 11, std::string("SET ") + s->curptr + " TO " + s->root);
      code(site + 1, 11, std::string("SET ADDRESS OF ") + s->stack + " TO " + s->curptr);
      code(site + 2, 11, std::string("MOVE ZERO TO ") + s->count);
    }
    site += 8;
  }
  code(346, 11, "CONTINUE.");
  closeSection(347, "QYWSTACK-CLEAR-X");
  // A block whose count went back to zero gives way to the block before it.
  commentBlock(353, 501);
  code(358, 7, "QYWSTACK-UPDATE SECTION.");
  site = 363;
  for (const Stack* s : kProcedureOrder) {
    if (exists(a, *s)) {
      code(site, 11, std::string("IF ") + s->count + " = ZERO AND " + s->previous + " NOT = NULL");
      code(site + 1, 15, std::string("SET ") + s->curptr + " TO " + s->previous);
      code(site + 2, 15, std::string("SET ADDRESS OF ") + s->stack + " TO " + s->previous);
      code(site + 3, 11, "END-IF");
    }
    site += 9;
  }
  code(389, 11, "CONTINUE.");
  closeSection(390, "QYWSTACK-UPDATE-X");
}

// How many parameter-stack elements a parameter takes: a map variable brings
// its four companion areas, a state-bearing item its state word.
uint32_t addressesOf(uint8_t kind) { return kind == kMapVariableParm ? 5 : kind == kStateParm ? 2 : 1; }

// The invoking code pushes the argument addresses in parameter order and the
// local storage's address last: the first parameter lies deepest.
void addressSection(const Tvl_Process& p, const FuncFixUpProcessor& f) {
  const std::string section = p.blockGenName().str();
  const bool local = !f.localRefs.isEmpty();
  uint32_t k = local ? 1 : 0;
  for (auto* n = seqFirst<Tvl_NameRef*>(f.parmRefs); n; n = n->nextNode())
    if (n->element) k += addressesOf(n->element->kind);
  gen.CommentSeparator(mod(), 427);
  gen.Comment(mod(), 428, 474) << AString(section);
  gen.endLine();
  gen.CommentSeparator(mod(), 429);
  code(431, 7, "QYWSET-ADDRESS-" + section + " SECTION.");
  auto address = [&k](unsigned long site, const std::string& target) {
    --k;
    code(site, 11, "SET ADDRESS OF " + target + " TO");
    code(site + 1, 18, "QYWPARM-ELEMENT (QYWPARM-CURRENT - " + std::to_string(k) + ")");
  };
  for (auto* n = seqFirst<Tvl_NameRef*>(f.parmRefs); n; n = n->nextNode()) {
    const Tvl_NameRef* e = n->element;
    if (!e) continue;
    const std::string name = e->symbol ? e->symbol->genName().str() : e->name.str();
    switch (e->kind) {
      case kRecordParm: address(441, "QYWRCD-" + name + "-GP"); break;
      case kMapVariableParm:
        for (const char* area : {"", "-ATTR", "-CURSOR", "-NAME", "-OCC"}) address(448, name + area);
        break;
      case kStateParm:
        address(462, name);
        address(464, name + "-STATE");
        break;
      default: address(470, name); break;
    }
  }
  if (local) {
    code(481, 11, "SET ADDRESS OF " + f.localStorageAreaName.str() + "-GP TO");
    code(482, 18, "QYWPARM-ELEMENT (QYWPARM-CURRENT)");
  }
  code(487, 11, "CONTINUE.");
  code(488, 7, "QYWSET-ADDRESS-" + section + "-X.");
  code(489, 11, "EXIT.");
  blank(490);
}

}  // namespace

void Task_GenAppl::yrbapstkWorkStor() {
  const Tvl_Appl& a = *appl;
  if (a.mainLSRecordSize != 0)
    data(529, 7, "01  QYWMAIN-LSRECORD" + blanks(11), "PIC X(" + std::to_string(a.mainLSRecordSize) + ").");
  if (a.parmStackSize != 0) {
    controlRecord(535, 465, "QYWPARMSTACK-CONTROL",
                  {"QYWPARM-CURPTR" + blanks(10), "QYWPARM-ROOT" + blanks(12), "QYWPARM-CNT" + blanks(13),
                   "QYWPARM-MAX-ENTRIES" + blanks(5), 34},
                  a.parmStackSize);
    initialBlock(550, 468, kParm, true, a.parmStackSize);
  }
  if (a.litStackSize != 0) {
    controlRecord(587, 467, "QYWLITSTACK-CONTROL",
                  {"QYWLIT-CURPTR" + blanks(10), "QYWLIT-ROOT" + blanks(12), "QYWLIT-BYTECOUNT" + blanks(7),
                   "QYWLIT-MAX-BYTES" + blanks(8), 34},
                  a.litStackSize);
    initialBlock(602, 470, kLit, false, a.litStackSize);
  }
  if (a.lsStackSize != 0) {
    controlRecord(635, 466, "QYWLSSTACK-CONTROL",
                  {"QYWLSSTACK-CURPTR" + blanks(7), "QYWLSSTACK-ROOT" + blanks(9), "QYWLSSTACK-BYTECOUNT" + blanks(4),
                   "QYWLSSTACK-MAX-BYTES" + blanks(4), 35},
                  a.lsStackSize);
    initialBlock(650, 469, kLs, false, a.lsStackSize);
  }
}

void Task_GenAppl::yrbapstkLinkage() {
  const Tvl_Appl& a = *appl;
  if (a.lsStackSize != 0) blockLayout(709, 472, kLs, a.lsStackSize);
  if (a.litStackSize != 0) blockLayout(739, 473, kLit, a.litStackSize);
  if (a.parmStackSize != 0) blockLayout(767, 471, kParm, a.parmStackSize);
}

void Task_GenAppl::yrbapstkProcedure() {
  const Tvl_Appl& a = *appl;
  bool any = false;
  for (const Stack* s : kProcedureOrder) {
    if (!exists(a, *s)) continue;
    any = true;
    checkSection(*s);
    allocSection(*s);
    freeSection(*s);
  }
  if (any) clearAndUpdateSections(a);
  // The addresses come from the parameter stack: a program without one
  // invokes no function with arguments, and its sections could not compile.
  if (a.parmStackSize == 0) return;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    const Tvl_Process* p = n->element;
    if (p && p->fixUps && (!p->fixUps->parmRefs.isEmpty() || !p->fixUps->localRefs.isEmpty()))
      addressSection(*p, *p->fixUps);
  }
}
