// The working-storage areas of the AUDIT and CREATX services: the audit
// message record and the create-transaction request record.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "taskset.h"

// Writes two COBOL working-storage records line by line, one for each service the application may
// call. Each writer first leaves if there is no application or the service is not called, then
// picks a layout by target group. The two target tests and the binary clause are shared, so a
// change to any of them reaches both records.
ModuleSlot modYRBAPAUD("YRBAPAUD", "A0");
ModuleSlot modYRBAPCRX("YRBAPCRX", "G0");

namespace {

bool hostDatabaseTarget(int system) { return system == 1 || system == 2; }
bool monitorTarget(int system) { return system == 3 || system == 5 || system == 8; }
constexpr int kWebTarget = 4;
// The data part of an audit record on the hierarchical-database targets.
constexpr uint32_t kHostAuditData = 32737;

// The clause brings its own closing period, so callers add nothing after it.
std::string binary() { return "PIC S9(4) " + taskSet.strComp.str() + "."; }

}  // namespace

void Task_GenAppl::yrbapaud() {
  const Tvl_Appl* a = appl;
  const int system = taskSet.targSys();
  if (a == nullptr || !a->callsAUDIT) return;
  // System 4 gets the record only when the application also requires a PSB; a system such as 7
  // gets none.
  if (!hostDatabaseTarget(system) && !monitorTarget(system) && !(system == kWebTarget && a->requiresPSB)) return;
  Module& m = modYRBAPAUD.get();
  const auto data = [&m](unsigned long site, size_t indent, const std::string& text, const std::string& clause) {
    cobol::dataLine(m, site, indent, AString(text), AString(clause));
  };
  cobol::line(m, 1, 7, "01  QYWAUDIT-MESSAGE.");
  if (hostDatabaseTarget(system) || system == kWebTarget) data(2, 11, "05  QYWAUDIT-ZOR-LENGTH     ", binary());
  cobol::line(m, 3, 11, "05  QYWAUDIT-TVL-MESSAGE.");
  cobol::line(m, 4, 13, "10  QYWAUDIT-HEADER.");
  data(5, 15, "15  QYWAUDIT-TVL-LENGTH  ", binary());
  data(6, 15, "15  QYWAUDIT-TVL-SOURCE     ", "PIC X.");
  data(7, 15, "15  QYWAUDIT-TVL-RSRVD1-1   ", "PIC X.");
  data(8, 15, "15  QYWAUDIT-TVL-RSRVD1-2-5 ", "PIC X(4).");
  data(9, 15, "15  QYWAUDIT-TVL-TERMID     ", "PIC X(8).");
  data(10, 15, "15  QYWAUDIT-TVL-RSRVD2     ", "PIC X(12).");
  // Systems 1 and 2 ignore the application's own maximum. With two-byte binary fields, the length
  // prefix (2), the header (2+1+1+4+8+12 = 28) and 32737 data bytes add up to 32767.
  const uint32_t size = hostDatabaseTarget(system) ? kHostAuditData : a->maxAuditRecdSize;
  data(11, 13, "10  QYWAUDIT-DATA  ", "PIC X(" + std::to_string(size) + ").");
  if (!monitorTarget(system)) return;
  cobol::line(m, 13, 11, "05  QYWAUDIT-SOURCE-PADDED.");
  data(14, 13, "10  QYWAUDIT-SOURCE-PADDED-1 ", "PIC X.");
  data(15, 13, "10  QYWAUDIT-SOURCE-PADDED-2 ", "PIC X.");
  data(16, 11, "05  QYWAUDIT-JID     ", binary());
}

void Task_GenAppl::yrbapcrx() {
  const Tvl_Appl* a = appl;
  const int system = taskSet.targSys();
  if (a == nullptr || !a->callsCREATX) return;
  Module& m = modYRBAPCRX.get();
  const auto line = [&m](unsigned long site, size_t indent, const std::string& text) {
    cobol::line(m, site, indent, AString(text));
  };
  if (hostDatabaseTarget(system)) {
    line(1, 7, "01  QYWCREATX-MESSAGE.");
    // The blanks are counted so that the PIC clauses line up across levels: 11+24+9 and 13+24+7
    // both give 44. Renaming a field means recounting them.
    line(2, 11, "05  QYWCREATX-ZOR-LENGTH" + std::string(9, ' ') + binary());
    line(3, 11, "05  QYWCREATX-TVL-MESSAGE.");
    line(4, 13, "10  QYWCREATX-TVL-LENGTH" + std::string(7, ' ') + binary());
    line(5, 13, "10  QYWCREATX-TVL-DESTINATION  PIC X(8).");
    line(6, 13, "10  FILLER" + std::string(21, ' ') + "PIC X(32755).");
    return;
  }
  if (!monitorTarget(system)) return;
  line(10, 7, "01  QYWCREATX-PARMS.");
  line(11, 11, "05  QYWCREATX-REQUEST.");
  line(12, 13, "10  QYWCREATX-REQUEST-LEN " + binary());
  line(13, 13, "10  QYWCREATX-TRANSID" + std::string(5, ' ') + "PIC X(4).");
  line(14, 11, "05  QYWCREATX-PRID" + std::string(10, ' ') + "PIC X(4).");
  // This entry has to stay last, because a REDEFINES must directly follow the item it redefines.
  // Four single-byte characters and two double-byte ones fill the same four bytes.
  line(15, 11, "05  QYWCREATX-RECIP" + std::string(9, ' ') + "PIC X(4).");
  // Only a program whose CREATX passes a double-byte recipient names it.
  if (a->callsCREATXWithDbcsRecipient)
    cobol::dataLine(m, 16, 11, "05  QYWCREATX-RECIPDBS REDEFINES QYWCREATX-RECIP", "PIC G(2) USAGE DISPLAY-1.");
}
