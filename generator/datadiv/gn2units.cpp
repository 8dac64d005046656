// The source units of the second generation library. Their initialisers run from
// the last entry back to the first at the start of every run, their terminators
// in the opposite order at its end: the map and format units first in the
// table, then the data-division units, the library's service unit last.
#include <iterator>

#include "YRBGN240.h"
#include "formatmodule.h"
#include "module.h"
#include "wypsource.h"

// The tags of the map and format units. Their change levels are kept by their
// own units; until a unit brings its own, its tag carries level "00".
ModuleSlot modYRBMOBFA("YRBMOBFA", "00"), modYRBMOBFD("YRBMOBFD", "00"), modYRBMOBGD("YRBMOBGD", "00"), modYRBMOBGR("YRBMOBGR", "00");
// These slots have external linkage, and other units reach them by an extern declaration of the
// same name, as filesection.cpp does for three of them. A renamed slot must be renamed there too,
// or the link fails. In this group modYRBMOCNV alone carries a level other than "00".
ModuleSlot modYRBMOBLP("YRBMOBLP", "00"), modYRBMOBMD("YRBMOBMD", "00"), modYRBMOBMP("YRBMOBMP", "00"), modYRBMOCNV("YRBMOCNV", "H3");
ModuleSlot modYRBMOEDT("YRBMOEDT", "00"), modYRBMOFMT("YRBMOFMT", "00"), modYRBMOOBJ("YRBMOOBJ", "00"), modYRBMOOB2("YRBMOOB2", "00");
ModuleSlot modYRBMPBAT("YRBMPBAT", "A1"), modYRBMPCHR("YRBMPCHR", "C0"), modYRBMPCIX("YRBMPCIX", "A1"), modYRBMPCLO("YRBMPCLO", "C0");
ModuleSlot modYRBMPCTL("YRBMPCTL", "E0"), modYRBMPCTP("YRBMPCTP", "E6"), modYRBMPDAT("YRBMPDAT", "C0"), modYRBMPDSP("YRBMPDSP", "C0");
ModuleSlot modYRBMPEDI("YRBMPEDI", "J7"), modYRBMPEDO("YRBMPEDO", "E0"), modYRBMPEVL("YRBMPEVL", "C0"), modYRBMPFCB("YRBMPFCB", "C4");
ModuleSlot modYRBMPFMP("YRBMPFMP", "J1"), modYRBMPICV("YRBMPICV", "A1"), modYRBMPIDF("YRBMPIDF", "A2"), modYRBMPIDN("YRBMPIDN", "G0");
ModuleSlot modYRBMPIFM("YRBMPIFM", "A1"), modYRBMPZOR("YRBMPZOR", "A1"), modYRBMPINT("YRBMPINT", "E1"), modYRBMPLPR("YRBMPLPR", "A2");
// modYRBMPWYP is the one slot here whose table row has work at both ends of a run: wypSourceReset
// serves as its initialiser and as its terminator.
ModuleSlot modYRBMPLCD("YRBMPLCD", "A1"), modYRBMPLCL("YRBMPLCL", "E0"), modYRBMPLNK("YRBMPLNK", "E0"), modYRBMPWYP("YRBMPWYP", "H2");
ModuleSlot modYRBMPMIO("YRBMPMIO", "A2"), modYRBMPMLK("YRBMPMLK", "A2"), modYRBMPMPG("YRBMPMPG", "H0");
ModuleSlot modYRBMPMSG("YRBMPMSG", "C1"), modYRBMPPGM("YRBMPPGM", "I0"), modYRBMPPRO("YRBMPPRO", "A0");
ModuleSlot modYRBMPPRT("YRBMPPRT", "G1"), modYRBMPROW("YRBMPROW", "A2");
ModuleSlot modYRBMPTIO("YRBMPTIO", "J4"), modYRBMPTRM("YRBMPTRM", "C0"), modYRBMPVAR("YRBMPVAR", "A4");
// Tags of the map definition, call area, segmentation and traceback units.
extern ModuleSlot modYRBMPMOV, modYRBMPPRM, modYRBMPSEG, modYRBMPSTR, modYRBMPTBK;

// The data-division units and the library service unit.
ModuleSlot modYRBRCCCS("YRBRCCCS", "P0"), modYRBRCDEF("YRBRCDEF", "J1"), modYRBRCERR("YRBRCERR", "A0"), modYRBRCFDF("YRBRCFDF", "J1");
// modYRBRCFIB receives the file information blocks that genAllFIBs writes; modYRBRCFDF, defined
// just above, receives the FILE SECTION.
ModuleSlot modYRBRCFIB("YRBRCFIB", "A0"), modYRBRCGCB("YRBRCGCB", "C0"), modYRBRCGCL("YRBRCGCL", "A0"), modYRBRCGDF("YRBRCGDF", "J0");
ModuleSlot modYRBRCGEN("YRBRCGEN", "J0"), modYRBRCGOP("YRBRCGOP", "A2"), modYRBRCGPR("YRBRCGPR", "A3"), modYRBRCMCB("YRBRCMCB", "C0");
ModuleSlot modYRBRCMCL("YRBRCMCL", "A1"), modYRBRCMDF("YRBRCMDF", "J0"), modYRBRCMPR("YRBRCMPR", "A5"), modYRBRCNCB("YRBRCNCB", "J0");
ModuleSlot modYRBRCNCL("YRBRCNCL", "C0"), modYRBRCNDF("YRBRCNDF", "J0"), modYRBRCNOP("YRBRCNOP", "E1"), modYRBRCPRC("YRBRCPRC", "J2");
ModuleSlot modYRBRCPRO("YRBRCPRO", "A1"), modYRBRCQCL("YRBRCQCL", "A2"), modYRBRCQOP("YRBRCQOP", "A2"), modYRBRCQPR("YRBRCQPR", "A0");
// modYRBRCSEL takes two paragraphs from genFileControl, FILE-CONTROL and, on KS700, I-O-CONTROL
// after it.
ModuleSlot modYRBRCSEL("YRBRCSEL", "E2"), modYRBRCSTE("YRBRCSTE", "J2"), modYRBRCVPC("YRBRCVPC", "F0"), modYRBRCVPR("YRBRCVPR", "A1");
ModuleSlot modYRBRCVPX("YRBRCVPX", "A6"), modYRBRCWRK("YRBRCWRK", "J1"), modYRBRCUIR("YRBRCUIR", "J8"), modYRBRCXCB("YRBRCXCB", "J0");
// Being the last row of the table, this slot comes first when the initialisers run and last when
// the terminators do.
ModuleSlot modYRBSVGN2("YRBSVGN2", "H0");

namespace {
// Each row holds a slot's address, its initialiser and its terminator, with nullptr where a unit
// has nothing to run. The order of rows is the order of execution, so moving a row changes
// behaviour. As the initialisers run from the end, wypSourceReset in row 36 is called before
// targetConversionOn in row 8; at the end of the run wypSourceReset is the only terminator. The
// rows hold addresses, not copies, so they refer to the same slots the writers use.
const UnitEntry kUnits[] = {
    {&modYRBMOBFA, nullptr, nullptr},
    {&modYRBMOBFD, nullptr, nullptr},
    {&modYRBMOBGD, nullptr, nullptr},
    {&modYRBMOBGR, nullptr, nullptr},
    {&modYRBMOBLP, nullptr, nullptr},
    {&modYRBMOBMD, nullptr, nullptr},
    {&modYRBMOBMP, nullptr, nullptr},
    {&modYRBMOCNV, targetConversionOn, nullptr},
    {&modYRBMOEDT, nullptr, nullptr},
    {&modYRBMOFMT, nullptr, nullptr},
    {&modYRBMOOBJ, nullptr, nullptr},
    {&modYRBMOOB2, nullptr, nullptr},
    {&modYRBMPBAT, nullptr, nullptr},
    {&modYRBMPCHR, nullptr, nullptr},
    {&modYRBMPCIX, nullptr, nullptr},
    {&modYRBMPCLO, nullptr, nullptr},
    {&modYRBMPCTL, nullptr, nullptr},
    {&modYRBMPCTP, nullptr, nullptr},
    {&modYRBMPDAT, nullptr, nullptr},
    {&modYRBMPDSP, nullptr, nullptr},
    {&modYRBMPEDI, nullptr, nullptr},
    {&modYRBMPEDO, nullptr, nullptr},
    {&modYRBMPEVL, nullptr, nullptr},
    {&modYRBMPFCB, nullptr, nullptr},
    {&modYRBMPFMP, nullptr, nullptr},
    {&modYRBMPICV, nullptr, nullptr},
    {&modYRBMPIDF, nullptr, nullptr},
    {&modYRBMPIDN, nullptr, nullptr},
    {&modYRBMPIFM, nullptr, nullptr},
    {&modYRBMPZOR, nullptr, nullptr},
    {&modYRBMPINT, nullptr, nullptr},
    {&modYRBMPLPR, nullptr, nullptr},
    {&modYRBMPLCD, nullptr, nullptr},
    {&modYRBMPLCL, nullptr, nullptr},
    {&modYRBMPLNK, nullptr, nullptr},
    {&modYRBMPWYP, wypSourceReset, wypSourceReset},
    {&modYRBMPMIO, nullptr, nullptr},
    {&modYRBMPMLK, nullptr, nullptr},
    {&modYRBMPMOV, nullptr, nullptr},
    {&modYRBMPMPG, nullptr, nullptr},
    {&modYRBMPMSG, nullptr, nullptr},
    {&modYRBMPPGM, nullptr, nullptr},
    {&modYRBMPPRM, nullptr, nullptr},
    {&modYRBMPPRO, nullptr, nullptr},
    {&modYRBMPPRT, nullptr, nullptr},
    {&modYRBMPROW, nullptr, nullptr},
    {&modYRBMPSEG, nullptr, nullptr},
    {&modYRBMPSTR, nullptr, nullptr},
    {&modYRBMPTBK, nullptr, nullptr},
    {&modYRBMPTIO, nullptr, nullptr},
    {&modYRBMPTRM, nullptr, nullptr},
    {&modYRBMPVAR, nullptr, nullptr},
    {&modYRBRCCCS, nullptr, nullptr},
    {&modYRBRCDEF, nullptr, nullptr},
    {&modYRBRCERR, nullptr, nullptr},
    {&modYRBRCFDF, nullptr, nullptr},
    {&modYRBRCFIB, nullptr, nullptr},
    {&modYRBRCGCB, nullptr, nullptr},
    {&modYRBRCGCL, nullptr, nullptr},
    {&modYRBRCGDF, nullptr, nullptr},
    {&modYRBRCGEN, nullptr, nullptr},
    {&modYRBRCGOP, nullptr, nullptr},
    {&modYRBRCGPR, nullptr, nullptr},
    {&modYRBRCMCB, nullptr, nullptr},
    {&modYRBRCMCL, nullptr, nullptr},
    {&modYRBRCMDF, nullptr, nullptr},
    {&modYRBRCMPR, nullptr, nullptr},
    {&modYRBRCNCB, nullptr, nullptr},
    {&modYRBRCNCL, nullptr, nullptr},
    {&modYRBRCNDF, nullptr, nullptr},
    {&modYRBRCNOP, nullptr, nullptr},
    {&modYRBRCPRC, nullptr, nullptr},
    {&modYRBRCPRO, nullptr, nullptr},
    {&modYRBRCQCL, nullptr, nullptr},
    {&modYRBRCQOP, nullptr, nullptr},
    {&modYRBRCQPR, nullptr, nullptr},
    {&modYRBRCSEL, nullptr, nullptr},
    {&modYRBRCSTE, nullptr, nullptr},
    {&modYRBRCVPC, nullptr, nullptr},
    {&modYRBRCVPR, nullptr, nullptr},
    {&modYRBRCVPX, nullptr, nullptr},
    {&modYRBRCWRK, nullptr, nullptr},
    {&modYRBRCUIR, nullptr, nullptr},
    {&modYRBRCXCB, nullptr, nullptr},
    {&modYRBSVGN2, nullptr, nullptr},
};
// The 85 rows are the 80 slots defined in this file and the five declared extern. A row dropped or
// added by accident stops the build, and a deliberate change must adjust the number. Two exchanged
// rows, or a new slot that was given no row, pass unnoticed.
static_assert(std::size(kUnits) == 85);
}  // namespace

// Has to run at the start of every run, not just once per process, because the hooks put back
// state that an earlier run may have changed. The length is taken from the table, so new rows are
// covered without a change here.
void GN2initDLL() { runUnitInitialisers(kUnits, std::size(kUnits)); }

void GN2termDLL() {
  // When the process is aborting, no terminator runs, so wypSourceReset is not called at this end.
  // The next GN2initDLL calls it in any case, as it is also that unit's initialiser. A terminator
  // added to the table must likewise allow for being skipped.
  if (gnProcessAborting) return;
  // Takes the same table and length as the initialisers, so both ends of a run cover the same
  // units.
  runUnitTerminators(kUnits, std::size(kUnits));
}
