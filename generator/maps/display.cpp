// The map options that wait for no answer: DISPLAY of a terminal map,
// DISPLAY and CONVERSE of a print map and CLOSE of a map, with the routing of
// printed output to the print file.
#include <string>

#include "codegen.h"
#include "condition.h"
#include "converse.h"
#include "fileio.h"
#include "module.h"
#include "numericview.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBMPDSP;

namespace {

using mapio::Writer;

constexpr uint8_t kClose = fileio::kClose, kConverse = fileio::kConverse, kDisplay = fileio::kDisplay;

// Where print lines go, by the print file's kind.
struct PrintRoute {
  uint8_t kinds[2];
  const char* switchName;
  unsigned long site;      // of the switch line; the others follow it
  bool pcb, queueName;     // destination PCB of the file; destination name "QYWDESTP"
};
constexpr PrintRoute kRoutes[] = {
    {{10, 12}, "QYWMSR-USE-SEQ-FILE", 146, false, false},
    {{11, 11}, "QYWMSR-USE-PLUD-FILE", 158, true, false},
    {{8, 8}, "QYWMSR-USE-MSG-QUEUE", 176, true, true},
    {{1, 1}, "QYWMSR-USE-TD-QUEUE", 186, false, false},
    {{14, 14}, "QYWMSR-USE-HZB-SPOOL", 195, false, false},
    {{13, 13}, "QYWMSR-USE-DYNAMIC-SEQ", 204, false, false},
};
constexpr uint8_t kMessageQueue = 8, kDatabasePrint = 11;

const PrintRoute* routeOf(uint8_t kind) {
  for (const PrintRoute& r : kRoutes)
    if (r.kinds[0] == kind || r.kinds[1] == kind) return &r;
  return nullptr;
}

// The PCB a print file writes through: the stored number of a message-queue
// file, the bound entry's number of a database print file.
int32_t destinationPcb(const Tvl_File& f) {
  if (f.fileKind == kDatabasePrint && f.pcb) return f.pcb->number;
  return f.pcbNumber;
}

void printStep(const Writer& w, const Tvl_Map& map, const Tvl_Process& p) {
  const std::string name = map.genName().str();
  const Tvl_File* f = Tvl_File::find("QYWPRINT");
  if (!f) {
    // Printed lines go out through the print file, which the control data
    // describes like any other file: without it there is nowhere to print.
    constexpr int kNoPrintFile = 86;
    Cnd_Severe c(modYRBMPDSP, 1, kNoPrintFile);
    c.addInsert(map.tvlName());
    c.addInsert(p.tvlName());
    c.trap();
  }
  if (const PrintRoute* r = routeOf(f->fileKind)) {
    unsigned long site = r->site;
    w(site++, 11, std::string("SET ") + r->switchName + " TO TRUE");
    if (r->pcb) {
      const std::string pcb = std::to_string(destinationPcb(*f));
      w(site++, 11, "SET QYWMSR-DEST-PCB TO ADDRESS OF QYWPCB-" + pcb);
      w(site++, 11, "MOVE " + pcb + " TO QYWMSR-DEST-PCB-NUM");
    } else {
      w(site++, 11, "SET QYWMSR-DEST-PCB TO NULL");
    }
    w(site++, 11, r->queueName ? "MOVE QYWDESTP TO QYWMSR-DEST-NAME" : "MOVE SPACES TO QYWMSR-DEST-NAME");
    w(site, 11, "MOVE QYWDESTP TO QYWMSR-QYWDESTP-NAME");
  }
  if (f->fileKind != kMessageQueue) {
    w(215, 11, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM");
    w(216, 11, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE");
    w(217, 11, "MOVE 65 TO QYWRTS-FLD-BYTES");
    w.call(218, 11, 33, {"QYWRTS-FLD-REQUEST-BLOCK", "QYWMSR-QYWDESTP-NAME"});
    w(221, 11, "END-CALL");
  }
  if (taskSet.targSys() == mapio::kKS700) {
    w(227, 11, "CALL QYWAPP-MSP-PROGRAM USING QYWRTS-CONTROL-BLOCK");
    w(228, 37, "QYWMSR-REQUEST-BLOCK");
    w(229, 37, "QYWMP-" + name);
  } else {
    w(235, 11, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK");
    w(236, 37, "QYWMP-" + name);
  }
  w.terminateTest(240, 11, 13);
}

// With overflow checking on, a number too wide for its print field is an
// overflow of the application's own: the field prints as overflowed, and the
// overflow routine sets the overflow word and stops the run when the
// application asked for that.
void overflowTests(const Writer& w, const Tvl_Map& map) {
  if (!taskSet.useNumOverflow()) return;
  const std::string name = map.genName().str();
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(map.varOccurrences); n; n = n->nextNode()) {
    const Tvl_MapVarOcc& o = *n->element;
    if (!o.variable || o.variable->dataType() != dt_NUM || !o.variable->dateFormat.empty() || o.bytes <= 1)
      continue;
    const std::string value = o.variable->genName().str() + " OF " + name +
                              (o.variable->occurs() > 1 ? "(" + std::to_string(o.index) + ")" : std::string());
    const std::vector<std::string> overflow = mapedit::overflowConditions(value, o.bytes, *o.variable);
    if (overflow.empty()) continue;
    for (size_t i = 0; i < overflow.size(); ++i)
      w(i == 0 ? 130 : 131, i == 0 ? 11 : 13, (i == 0 ? "IF " : "OR ") + overflow[i]);
    w(132, 13, "PERFORM QYWOVER-ROUTINE");
    w(133, 11, "END-IF");
  }
}

}  // namespace

void genMapDisplayOption(Tvl_Map& map, Tvl_Process& p) {
  const Writer w{modYRBMPDSP};
  const std::string name = map.genName().str();
  const uint8_t option = p.procOption;
  const bool output = option == kDisplay || option == kConverse;
  if (output) {
    w(99, 11, "SET QYWRTS-DISPLAY TO TRUE");
    if (map.isPrintMap) {
      overflowTests(w, map);
      w(104, 11, "SET QYWMSR-FORMAT-PRINT TO TRUE");
    } else {
      w(108, 11, "MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID");
      w.call(109, 11, 33, {"QYWMSR-REQUEST-BLOCK", "QYWMP-" + name});
      w.terminateTest(112, 11, 13);
    }
  } else if (option == kClose) {
    w(121, 11, "SET QYWMSR-CLOSE-MAP TO TRUE");
  }
  if (map.isPrintMap && (output || option == kClose)) printStep(w, map, p);
  if (output) {
    w(250, 11, "SET QYWMNO-NO-ERROR TO TRUE");
    w(251, 11, "SET QYWMSG-SPACES   TO TRUE");
  }
  w(258, 11, "CONTINUE.");
}
