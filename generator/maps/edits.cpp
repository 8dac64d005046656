// The statement-group edits of conversed maps and user-interface records:
// one section per map or record that runs, field by field, the edit routines
// of the fields the user changed, leaving as soon as a routine ends the flow.
#include <algorithm>
#include <string>

#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "converse.h"
#include "funcfixup.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"

extern ModuleSlot modYRBMPEDI;

namespace {

using mapio::Writer;

constexpr uint8_t kStatementGroupEdit = 4, kWebTransaction = 4;
constexpr unsigned long kEditComment = 219;

// The first sites of a map section or of a user-interface record section.
struct EditSites {
  bool map;
  unsigned long comment, head;  // separator site; section header
};

struct EditField {
  std::string var;
  uint32_t occurrences;
  const AString& routine;
};

// The routine's generated name and the length of its first parameter (0:
// it takes none).
struct EditRoutine {
  std::string name;
  int32_t firstParameterBytes;
};

// The edit routine is a process or a statement group; a process of the name
// comes first, as a performed name does. A group takes no parameters: it runs
// on the program's own data, so it is performed without a stack frame.
EditRoutine routineOf(const AString& name) {
  const Tvl_Process* p = Tvl_Process::find(name);
  if (!p) {
    if (const Tvl_StmtGrp* g = Tvl_StmtGrp::find(name)) return {g->genName().str(), 0};
    Cnd_Severe c(modYRBMPEDI, 1, 62);
    c.addInsert(modYRBMPEDI.tagText());
    c.addInsert(AString("Couldn't find edit routine : ") + name);
    c.trap();
  }
  int32_t bytes = 0;
  if (p->fixUps && !p->fixUps->parmRefs.isEmpty()) {
    const Tvl_NameRef* first = seqFirst<Tvl_NameRef*>(p->fixUps->parmRefs)->element;
    // A parameter always takes a stack element, even one of no length.
    bytes = first && first->symbol ? std::max(first->symbol->bytes(), 1) : 1;
  }
  return {p->genName().str(), bytes};
}

class EditSection {
 public:
  EditSection(const std::string& name, const EditSites& sites, Tvl_Appl& a)
      : w_{modYRBMPEDI}, name_(name), sites_(sites), a_(a) {}

  void field(const EditField& f) {
    const EditRoutine routine = routineOf(f.routine);
    if (!open_) head();
    modifiedTest(f);
    if (routine.firstParameterBytes) push(routine.firstParameterBytes);
    call(routine);
    w_(site(220, 369), 11, "IF QYWFLO-YES");
    w_(site(221, 370), 14, "GO TO QYWEDIT-" + name_ + "-X");
    w_(site(222, 371), 11, "END-IF.");
  }
  void close() {
    if (!open_) return;
    w_(site(229, 378), 7, "QYWEDIT-" + name_ + "-X.");
    w_(site(230, 379), 11, "EXIT.");
    w_.blank(site(231, 380));
  }

 private:
  // The site of a line in the map section or in the record section.
  unsigned long site(unsigned long mapSite, unsigned long recordSite) const {
    return sites_.map ? mapSite : recordSite;
  }

  void head() {
    open_ = true;
    const AString insert(name_);
    w_.commentBlock(sites_.comment, sites_.comment + 2, sites_.comment + 3, kEditComment, &insert);
    w_(sites_.head, 7, "QYWEDIT-" + name_ + " SECTION.");
  }

  void modifiedTest(const EditField& f) {
    const std::string mapModified = "IF QYWHAST-MODIFIED OF " + f.var;
    if (f.occurrences > 1) {
      w_(site(120, 275), 11, "SET QYWITEM-NOT-MODIFIED TO TRUE");
      w_(site(121, 276), 11, "PERFORM WITH TEST AFTER");
      w_(site(122, 277), 13, "VARYING QYWMAP-INDEX FROM 1 BY 1");
      w_(site(123, 278), 15, "UNTIL QYWMAP-INDEX = " + std::to_string(f.occurrences));
      w_(site(124, 279), 17, "OR QYWITEM-MODIFIED");
      if (sites_.map) {
        w_(125, 13, mapModified);
        w_(126, 17, "OF QYWIMAP-" + name_ + "(QYWMAP-INDEX)");
      } else {
        w_(280, 13, "IF " + f.var + "-MODIFIED(QYWMAP-INDEX)");
      }
      w_(site(127, 281), 15, "SET QYWITEM-MODIFIED TO TRUE");
      w_(site(128, 282), 13, "END-IF");
      w_(site(129, 283), 11, "END-PERFORM");
      w_(site(130, 284), 11, "IF QYWITEM-MODIFIED");
    } else if (sites_.map) {
      w_(135, 11, mapModified);
      w_(136, 13, "OF QYWIMAP-" + name_);
    } else {
      w_(289, 11, "IF " + f.var + "-MODIFIED");
    }
  }

  void push(int32_t bytes) {
    const std::string element = "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - " + std::to_string(bytes - 1) + ")";
    w_(site(147, 300), 13, "MOVE 1 TO QYWPARM-CNT");
    w_(site(148, 301), 13, "PERFORM QYWPARMSTACK-CHECK");
    w_(site(149, 302), 13, "MOVE " + std::to_string(bytes) + " TO QYWLSSTACK-BYTECOUNT");
    w_(site(150, 303), 13, "PERFORM QYWLSSTACK-CHECK");
    if (taskSet.targSys() == mapio::kKS700 && !taskSet.hasCobol700OPM()) {
      w_(site(155, 308), 13, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF");
      w_(site(156, 309), 15, element);
      return;
    }
    const std::string call = "CALL \"" + taskSet.uqkADR.str() + "\" USING";
    if (sites_.map) {
      w_(161, 13, call);
      w_(162, 18, element);
      w_(163, 18, "QYWPARM-ELEMENT(QYWPARM-CURRENT)");
    } else {
      w_(314, 13, call);
      w_(315, 15, element);
      w_(316, 15, "QYWPARM-ELEMENT(QYWPARM-CURRENT)");
      w_(317, 13, "END-CALL");
    }
  }

  void pop(unsigned long site, size_t indent, int32_t bytes, const char* last) {
    w_(site, indent, "SUBTRACT 1 FROM QYWPARM-CURRENT");
    w_(site + 1, indent, "SUBTRACT " + std::to_string(bytes) + " FROM QYWLSSTACK-CUR");
    w_(site + 2, indent, last);
  }

  void call(const EditRoutine& r) {
    const int32_t bytes = r.firstParameterBytes;
    // A program that keeps traceback entries returns from every routine
    // through its table; the first entry is never taken here.
    if (a_.tracebackEntryCount != 0) {
      gen.pushRelativeIndent(2);
      const uint32_t n = returnPoint(w_.m, site(173, 327), a_);
      gen.popIndent();
      const std::string number = std::to_string(n);
      w_(site(176, 330), 13, "GO TO " + r.name);
      if (bytes) {
        w_(site(181, 335), 11, "ELSE");
        w_(site(182, 336), 13, "GO TO QYWSKIP-" + number);
      }
      w_(site(187, 341), 11, "END-IF.");
      labelLine(w_.m, site(188, 342), n);
      if (bytes) {
        pop(site(194, 347), 11, bytes, "PERFORM QYWSTACK-UPDATE.");
        w_(site(197, 350), 7, "QYWSKIP-" + number + ".");
      }
      return;
    }
    w_(site(203, 356), 13, "PERFORM " + r.name);
    if (bytes) pop(site(208, 361), 13, bytes, "PERFORM QYWSTACK-UPDATE");
    w_(site(215, 366), 11, "END-IF.");
  }

  Writer w_;
  std::string name_;
  EditSites sites_;
  Tvl_Appl& a_;
  bool open_ = false;
};

constexpr EditSites kMapSites{true, 107, 112};
constexpr EditSites kRecordSites{false, 262, 267};

void genMapEditSection(Tvl_Map& map, Tvl_Appl& a) {
  EditSection section(map.genName().str(), kMapSites, a);
  for (auto* n = seqFirst<Tvl_MapVariable*>(map.editOrderVariables); n; n = n->nextNode()) {
    const Tvl_MapVariable* v = n->element;
    // A field without a name has no data item to test.
    if (!v || v->editType != kStatementGroupEdit || v->genName().empty()) continue;
    section.field({v->genName().str(), static_cast<uint32_t>(std::max(v->occurs(), 1)), v->editRtnName});
  }
  section.close();
}

void genUIRecordEditSection(Tvl_Record& r, Tvl_Appl& a) {
  EditSection section(r.genName().str(), kRecordSites, a);
  for (auto* n = r.items ? seqFirst<Tvl_RecordItem*>(*r.items) : nullptr; n; n = n->nextNode()) {
    const Tvl_RecordItem* item = n->element;
    if (!item || item->editType != kStatementGroupEdit) continue;
    section.field({item->genName().str(), static_cast<uint32_t>(std::max(item->totalOccurs(), 1)),
                   item->editRtnName});
  }
  section.close();
}

}  // namespace

void Task_GenAppl::genStatementGroupEdits() {
  Tvl_Appl& a = *appl;
  if (a.appType == kWebTransaction) {
    for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
      if (n->element->isConversed || n->element->isFirstUIRecord) genUIRecordEditSection(*n->element, a);
    return;
  }
  if (!a.mapGroup) return;
  for (auto* n = seqFirst<Tvl_Map*>(a.mapGroup->maps); n; n = n->nextNode())
    if (n->element->isConversed) genMapEditSection(*n->element, a);
}
