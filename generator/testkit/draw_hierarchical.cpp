#include "draw_hierarchical.h"

#include "draw_common.h"

#include <cctype>
#include <vector>

namespace testkit::randomapps {
namespace {

using Stream = SplitMix;

// "\xAA" is the NOT sign of the exchange text's code page.
const char* const kRelational[] = {"EQ", "NE", "GT", "LT", "GE", "LE", "=", ">", "<", ">=", "=>", "<=", "=<", "\xAA=", "=\xAA"};
const char* const kBoolean[] = {"AND", "OR", "&", "|"};
// Command codes a call of each option takes, none of them one that needs a
// level digit or a concatenated key; each stands alone in its argument.
const char* const kInquiryCodes[] = {"-", "L", "Q", "U", "V", "P", "DP", "UP"};
const char* const kScanCodes[] = {"-", "F", "L", "Q", "U", "V", "P", "FP"};
const char* const kAddCodes[] = {"-", "L", "F", "U", "V"};
const char* const kReplaceCodes[] = {"-", "N"};

template <size_t N>
const char* turn(const char* const (&values)[N], uint64_t seed, int shift = 0) {
  return values[(seed + static_cast<uint64_t>(shift)) % N];
}

void qual(std::string& out, const std::string& field, const std::string& relop, const std::string& item,
          const std::string& boolop = "") {
  out += ":QUAL SEGFIELD=" + field + "\n";
  // A symbol right after the "=" would be read with it as one symbol.
  out += "           RELOP" + std::string(std::isalpha(static_cast<unsigned char>(relop[0])) ? "=" : " = ") + relop + "\n";
  out += "           COMPVAL='" + item + "'\n";
  if (!boolop.empty())
    out += "           BOOLOP" + std::string(std::isalpha(static_cast<unsigned char>(boolop[0])) ? "=" : " = ") + boolop + "\n";
}

std::string yn(bool b) { return b ? "Y" : "N"; }

}  // namespace

bool hierarchicalPartName(const std::string& name) {
  static const char* const kNames[] = {"HAPP",   "HPSB",  "HROOT", "HCHLD", "HGRND", "HWS",  "H-MAIN",
                                       "H-INQ",  "H-SCAN", "H-UPD", "H-REP", "H-DEL", "H-ADD"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

HierarchicalDraw drawHierarchical(uint64_t seed) {
  Stream rng(seed ^ 0x4869657261726368ull);
  HierarchicalDraw d;
  d.application = "HAPP";
  std::string& o = d.parts;
  o += ":APPL NAME=HAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED PSB=HPSB\n";
  o += "           WORKSTOR=HWS\n";
  o += ":MAINFUN NAME=H-MAIN.\n:EMAINFUN.\n:EAPPL.\n";

  // The communication blocks in the order terminal, database, sequential;
  // the root may name its index key, the dependents their parents.
  const bool tp = seed % 2 == 0, plud = seed % 3 == 0, ikey = seed % 4 < 2;
  o += ":PSB NAME=HPSB\n";
  if (tp) o += ":PCB TYPE=TP\n";
  o += ":PCB TYPE=DB DBNAME=HDB1\n";
  o += std::string(":SENSEG SEGMENT=HROOT") + (ikey ? " IKEY=HROOTK" : "") + "\n";
  o += ":SENSEG SEGMENT=HCHLD PARENT=HROOT\n";
  o += ":SENSEG SEGMENT=HGRND PARENT=HCHLD\n";
  if (plud) o += ":PCB TYPE=PLUD DBNAME=HPLUD\n";
  o += ":EPSB.\n";

  o += ":RECORD NAME=HROOT ORG=HQUSEG KEY=HROOTK\n";
  o += ":RECDITEM NAME=HROOTK LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n";
  o += ":RECDITEM NAME=HROOTN LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n";
  o += ":ERECORD.\n";
  o += ":RECORD NAME=HCHLD ORG=HQUSEG KEY=HCHLDK\n";
  o += ":RECDITEM NAME=HCHLDK LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n";
  o += std::string(":RECDITEM NAME=HCHLDQ LEVEL=03 USAGE=NONSHARED TYPE=") + (rng.chance(50) ? "PACK" : "BIN") +
       " BYTES=4\n";
  o += ":ERECORD.\n";
  o += ":RECORD NAME=HGRND ORG=HQUSEG KEY=HGRNDK\n";
  o += ":RECDITEM NAME=HGRNDK LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=3\n";
  o += ":ERECORD.\n";
  o += ":RECORD NAME=HWS ORG=WORKSTOR\n";
  o += ":RECDITEM NAME=HWS-K1 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n";
  o += ":RECDITEM NAME=HWS-N1 LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n";
  o += ":RECDITEM NAME=HWS-K2 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n";
  o += ":RECDITEM NAME=HWS-CNT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n";
  o += ":ERECORD.\n";

  // A root read by two qualifications joined by an operator.
  o += ":FUNC NAME=H-INQ OPTION=INQUIRY OBJECT=HROOT\n";
  o += ":HQUCALL DBDNAME=HDB1 PSB=HPSB MODIFIED=" + yn(seed % 2 == 1) + "\n";
  o += std::string(":SSA SEGNAME=HROOT CMDCODES='") + turn(kInquiryCodes, seed) + "'\n";
  qual(o, "HROOTK", turn(kRelational, seed), "HWS-K1", turn(kBoolean, seed));
  qual(o, "HROOTN", turn(kRelational, seed, 5), "HWS-N1");
  o += ":EFUNC.\n";

  // The dependents of one root, in order.
  o += ":FUNC NAME=H-SCAN OPTION=SCAN OBJECT=HCHLD\n";
  o += ":HQUCALL DBDNAME=HDB1 PSB=HPSB SCANUPD=" + yn(seed % 4 >= 2) + " SCANPAR=" + yn(seed % 2 == 0) + "\n";
  o += ":SSA SEGNAME=HROOT\n";
  qual(o, "HROOTK", "EQ", "HWS-K1");
  o += std::string(":SSA SEGNAME=HCHLD CMDCODES='") + turn(kScanCodes, seed, 3) + "'\n";
  o += ":EFUNC.\n";

  // Read for update along the path, with an OR of two qualifications.
  o += ":FUNC NAME=H-UPD OPTION=UPDATE OBJECT=HCHLD\n";
  o += ":HQUCALL DBDNAME=HDB1 PSB=HPSB\n";
  o += std::string(":SSA SEGNAME=HROOT CMDCODES='") + turn(kInquiryCodes, seed, 2) + "'\n";
  qual(o, "HROOTK", turn(kRelational, seed, 2), "HWS-K1", turn(kBoolean, seed, 1));
  qual(o, "HROOTN", turn(kRelational, seed, 9), "HWS-N1");
  o += ":SSA SEGNAME=HCHLD\n";
  qual(o, "HCHLDK", turn(kRelational, seed, 7), "HWS-K2");
  o += ":EFUNC.\n";

  // Replace and delete take the segment last read: no qualification.
  o += ":FUNC NAME=H-REP OPTION=REPLACE OBJECT=HCHLD\n";
  if (rng.chance(50)) {
    o += ":HQUCALL DBDNAME=HDB1 PSB=HPSB\n";
    o += std::string(":SSA SEGNAME=HCHLD CMDCODES='") + turn(kReplaceCodes, seed) + "'\n";
  }
  o += ":EFUNC.\n";
  o += ":FUNC NAME=H-DEL OPTION=DELETE OBJECT=HCHLD\n";
  o += ":EFUNC.\n";

  // An insert under a root and a dependent named by their keys; the new
  // segment's own argument is unqualified.
  o += ":FUNC NAME=H-ADD OPTION=ADD OBJECT=HGRND\n";
  o += ":HQUCALL DBDNAME=HDB1 PSB=HPSB\n";
  o += std::string(":SSA SEGNAME=HROOT CMDCODES='") + turn(kAddCodes, seed) + "'\n";
  qual(o, "HROOTK", "EQ", "HWS-K1");
  o += ":SSA SEGNAME=HCHLD\n";
  qual(o, "HCHLDK", turn(kRelational, seed, 4), "HWS-K2");
  o += ":SSA SEGNAME=HGRND\n";
  o += ":EFUNC.\n";

  o += ":FUNC NAME=H-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  o += "HWS-K1 = 'C00001';\nHWS-K2 = 'A001';\nHWS-N1 = " + std::to_string(1 + rng.below(99)) + ";\n";
  o += "HWS-CNT = 0;\n";
  o += "H-INQ();\nIF HROOT IS NRF;\n  QYWRTN;\nEND;\n";
  // The first dependents read and replaced in turn.
  for (int k = 0; k < 2; ++k) {
    o += "H-SCAN();\nIF HCHLD NOT EOF;\n";
    o += "  HWS-CNT = HWS-CNT + 1;\n  HCHLDQ = HCHLDQ + 1;\n  H-REP();\nEND;\n";
  }
  o += "H-UPD();\nIF HCHLD IS NRF;\n  QYWRTN;\nEND;\nH-DEL();\n";
  o += "HGRNDK = 'G01';\nH-ADD();\n";
  o += ":EBEFORE.\n:EFUNC.\n";

  for (const char* f : {"H-MAIN", "H-INQ", "H-SCAN", "H-UPD", "H-REP", "H-DEL", "H-ADD"})
    d.structure += std::string("HAPP ") + (f[2] == 'M' ? "1" : "2") + " Function " + f + "\n";
  return d;
}

}  // namespace testkit::randomapps
