// The source units of the base library, in their fixed table order. Their
// initialisers run from the last entry back to the first at the start of every
// run, their terminators in the opposite order at its end.
#include <iterator>

#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "formatters.h"
#include "module.h"

// These slots are defined in other sources. The unit table takes only their addresses, so it does
// not depend on which source's static objects are constructed first.
extern ModuleSlot modYRBSVFIL, modYRBSVGEN, modYRBSVGRA;
// Tags of the SQL units, owned by their sources.
extern ModuleSlot modYRBANSQL, modYRBMBSQL, modYRBSQADD, modYRBSQCLT, modYRBSQDEF, modYRBSQDYN, modYRBSQERR,
    modYRBSQEXE, modYRBSQIND, modYRBSQLEN, modYRBSQMVT, modYRBSQREQ, modYRBSQSTA, modYRBSQTMP, modYRBSQUSG,
    modYRBSQBND, modYRBSQCLO, modYRBSQCLS, modYRBSQCUR, modYRBSQPRP, modYRBSQDEL, modYRBSQINQ, modYRBSQREP,
    modYRBSQSCN, modYRBSQSET, modYRBSQUPD;
// The CALL unit, owned by its source.
extern ModuleSlot modYRBPGCAL;
// Constructing a slot only stores the two text pointers; the Module itself is built when the table
// is run. The order of these definitions therefore has no influence on the order of the registry,
// which follows the table.
ModuleSlot modYRBSVCND("YRBSVCND", "H0");
ModuleSlot modYRBSVCON("YRBSVCON", "J0");
ModuleSlot modYRBSVENV("YRBSVENV", "H2");
ModuleSlot modYRBSVSTR("YRBSVSTR", "E0");
ModuleSlot modYRBSVGN1("YRBSVGN1", "H0");
ModuleSlot modYRBSVLST("YRBSVLST", "A3");
ModuleSlot modYRBSVMON("YRBSVMON", "A2");
ModuleSlot modYRBSVMSG("YRBSVMSG", "H1");
// The statement units.
ModuleSlot modYRBPSBLK("YRBPSBLK", "J0");
ModuleSlot modYRBPSSTM("YRBPSSTM", "JE");
ModuleSlot modYRBPSUBS("YRBPSUBS", "J0");
ModuleSlot modYRBPSPOS("YRBPSPOS", "J0");
ModuleSlot modYRBPSSEM("YRBPSSEM", "J0");
ModuleSlot modYRBPSIFF("YRBPSIFF", "J2");
ModuleSlot modYRBPSWHL("YRBPSWHL", "J2");
ModuleSlot modYRBPGSTM("YRBPGSTM", "J3");
ModuleSlot modYRBPGPOS("YRBPGPOS", "J2");
ModuleSlot modYRBPGUBS("YRBPGUBS", "J0");
ModuleSlot modYRBPGRET("YRBPGRET", "A0");
ModuleSlot modYRBPGTST("YRBPGTST", "A0");
ModuleSlot modYRBPGSEM("YRBPGSEM", "A0");
ModuleSlot modYRBPGIFF("YRBPGIFF", "A1");
ModuleSlot modYRBPGWHL("YRBPGWHL", "A2");
ModuleSlot modYRBPSASN("YRBPSASN", "J9");
ModuleSlot modYRBPGASN("YRBPGASN", "A9");
ModuleSlot modYRBPSFUN("YRBPSFUN", "JH");
ModuleSlot modYRBPGPER("YRBPGPER", "JB");
ModuleSlot modYRBPSMVA("YRBPSMVA", "J1");
ModuleSlot modYRBPGMVA("YRBPGMVA", "C0");
// The statement rewrites.
ModuleSlot modYRBPSFND("YRBPSFND", "J1");
ModuleSlot modYRBPSMOV("YRBPSMOV", "J2");
ModuleSlot modYRBPSRET("YRBPSRET", "J1");
ModuleSlot modYRBPSTST("YRBPSTST", "J1");
ModuleSlot modYRBPSCAL("YRBPSCAL", "J3");
ModuleSlot modYRBPSXFR("YRBPSXFR", "J2"), modYRBPGXFR("YRBPGXFR", "J2"), modYRBPSDXR("YRBPSDXR", "J0"),
    modYRBPGDXF("YRBPGDXF", "J0"), modYRBPSSET("YRBPSSET", "J2"), modYRBPGSET("YRBPGSET", "J1");

// Tags of the hierarchical-database units, owned by their sources.
extern ModuleSlot mDLDEF0, mDLDEF1, mDLLNK, mDLPRC, mDLSEG, mDLSSA, mDLSSI, mDLSTS, mTBATR, mTBROW,
    mTBCTL, mTBLNK, mTBPGM, mTBPRO, mTBXCB;

namespace {

// Tags of the units whose code lives in other folders of the base library; their
// owners attach initialisers and terminators here.
ModuleSlot mPGFND("YRBPGFND", "A0"), mPGMOV("YRBPGMOV", "A0");

// YRBSVCON stands before YRBSVGEN in the table, so the constants are built after the code writer
// and destroyed before it. Neither initCodeWriter nor termCodeWriter can count on them.
void initConstants() { buildConstantStrings(); }
void termConstants() { destroyConstantStrings(); }

// The formatter pointers are overwritten without deleting what they held, so each call has to be
// paired with termCodeWriter before the next one.
void initCodeWriter() {
  gen.reset();
  cobolFormatter = new CobolFormatter;
  sourceFormatter = new SourceFormatter;
  plainFormatter = new PlainFormatter;
  // The tab stops are assigned again at the start of every run, so a value changed during one run
  // does not carry over into the next. Callers stream them between two texts, as in a data name,
  // tabPIC and then the PIC clause.
  tabPIC = {40};
  tabNAM = {19};
  tabLEN = {30};
  tabTYP = {35};
  tabDEC = {36};
  tabKWD = {45};
}
// Undoes initCodeWriter in reverse. Each pointer is cleared after its delete, so a repeated call
// deletes null, which does nothing. By the time the writer is reset, the three formatters are gone
// and their pointers are null, so closing the member must not go through them.
void termCodeWriter() {
  delete plainFormatter;
  plainFormatter = nullptr;
  delete sourceFormatter;
  sourceFormatter = nullptr;
  delete cobolFormatter;
  cobolFormatter = nullptr;
  gen.reset();  // closes the open member and releases the comment-text library
}

// YRBSVGRA follows YRBSVGEN in the table, so this formatter exists before the code writer is
// initialised and is deleted only after the writer has been terminated.
void initFormatterModule() { sequencedFormatter = new SequencedFormatter; }
void termFormatterModule() {
  delete sequencedFormatter;
  sequencedFormatter = nullptr;
}

// Of the units that have functions in the table, YRBSVMON comes last, so this initialiser runs
// before the other three and its terminator after them. The trace stream is thus there while they
// build and release their objects. Tracing is switched off first and stays off until Module::start
// turns it on.
void initTrace() {
  Module::bShowTrace = 0;
  buildTraceStream();
}
void termTrace() { destroyTraceStream(); }

// The order of the rows is the order of dependency: a unit may rely on units further down, which
// are built earlier and destroyed later. Null functions mean that the unit has nothing but its
// tag. When no slot is built beforehand, YRBPSFUN in the last row is registered first and YRBANSQL
// in the first row last, and the heading of the trace file lists them that way.
const UnitEntry kUnits[] = {
    {&modYRBANSQL, nullptr, nullptr}, {&mDLDEF0, nullptr, nullptr}, {&mDLDEF1, nullptr, nullptr},
    {&mDLLNK, nullptr, nullptr}, {&mDLPRC, nullptr, nullptr}, {&mDLSEG, nullptr, nullptr},
    {&mDLSSA, nullptr, nullptr}, {&mDLSSI, nullptr, nullptr}, {&mDLSTS, nullptr, nullptr},
    {&modYRBMBSQL, nullptr, nullptr}, {&modYRBPGASN, nullptr, nullptr}, {&modYRBPGCAL, nullptr, nullptr},
    {&modYRBPGDXF, nullptr, nullptr}, {&mPGFND, nullptr, nullptr}, {&modYRBPGIFF, nullptr, nullptr},
    {&mPGMOV, nullptr, nullptr}, {&modYRBPGMVA, nullptr, nullptr}, {&modYRBPGPER, nullptr, nullptr},
    {&modYRBPGPOS, nullptr, nullptr}, {&modYRBPGRET, nullptr, nullptr}, {&modYRBPGSEM, nullptr, nullptr},
    {&modYRBPGSET, nullptr, nullptr}, {&modYRBPGSTM, nullptr, nullptr}, {&modYRBPGTST, nullptr, nullptr},
    {&modYRBPGUBS, nullptr, nullptr}, {&modYRBPGWHL, nullptr, nullptr}, {&modYRBPGXFR, nullptr, nullptr},
    {&modYRBPSASN, nullptr, nullptr}, {&modYRBPSBLK, nullptr, nullptr}, {&modYRBPSCAL, nullptr, nullptr},
    {&modYRBPSDXR, nullptr, nullptr}, {&modYRBPSFND, nullptr, nullptr}, {&modYRBPSIFF, nullptr, nullptr},
    {&modYRBPSMOV, nullptr, nullptr}, {&modYRBPSMVA, nullptr, nullptr}, {&modYRBPSPOS, nullptr, nullptr},
    {&modYRBPSRET, nullptr, nullptr}, {&modYRBPSSEM, nullptr, nullptr}, {&modYRBPSSET, nullptr, nullptr},
    {&modYRBPSSTM, nullptr, nullptr}, {&modYRBPSTST, nullptr, nullptr}, {&modYRBPSUBS, nullptr, nullptr},
    {&modYRBPSWHL, nullptr, nullptr}, {&modYRBPSXFR, nullptr, nullptr}, {&modYRBSQADD, nullptr, nullptr},
    {&modYRBSQBND, nullptr, nullptr}, {&modYRBSQCLO, nullptr, nullptr}, {&modYRBSQCLS, nullptr, nullptr},
    {&modYRBSQCLT, nullptr, nullptr}, {&modYRBSQCUR, nullptr, nullptr}, {&modYRBSQDEF, nullptr, nullptr},
    {&modYRBSQDEL, nullptr, nullptr}, {&modYRBSQDYN, nullptr, nullptr}, {&modYRBSQERR, nullptr, nullptr},
    {&modYRBSQEXE, nullptr, nullptr}, {&modYRBSQIND, nullptr, nullptr}, {&modYRBSQINQ, nullptr, nullptr},
    {&modYRBSQLEN, nullptr, nullptr}, {&modYRBSQMVT, nullptr, nullptr}, {&modYRBSQPRP, nullptr, nullptr},
    {&modYRBSQREP, nullptr, nullptr}, {&modYRBSQREQ, nullptr, nullptr}, {&modYRBSQSCN, nullptr, nullptr},
    {&modYRBSQSET, nullptr, nullptr}, {&modYRBSQSTA, nullptr, nullptr}, {&modYRBSQTMP, nullptr, nullptr},
    {&modYRBSQUPD, nullptr, nullptr}, {&modYRBSQUSG, nullptr, nullptr},
    {&modYRBSVCND, nullptr, nullptr},
    {&modYRBSVCON, initConstants, termConstants},
    {&modYRBSVENV, nullptr, nullptr},
    {&modYRBSVSTR, nullptr, nullptr},
    {&modYRBSVFIL, nullptr, nullptr},
    {&modYRBSVGEN, initCodeWriter, termCodeWriter},
    {&modYRBSVGN1, nullptr, nullptr},
    {&modYRBSVGRA, initFormatterModule, termFormatterModule},
    {&modYRBSVLST, nullptr, nullptr},
    {&modYRBSVMON, initTrace, termTrace},
    {&modYRBSVMSG, nullptr, nullptr},
    {&mTBATR, nullptr, nullptr}, {&mTBCTL, nullptr, nullptr}, {&mTBLNK, nullptr, nullptr},
    {&mTBPGM, nullptr, nullptr}, {&mTBPRO, nullptr, nullptr}, {&mTBROW, nullptr, nullptr},
    {&mTBXCB, nullptr, nullptr}, {&modYRBPSFUN, nullptr, nullptr},
};
// Stops the build when a row is added or lost by accident; a deliberate change to the table has to
// change this number too.
static_assert(std::size(kUnits) == 87);

}  // namespace

// Builds all tags and shared objects of the base library, so it has to run before code that uses
// the formatters, the constants or the trace stream.
void GN1initDLL() { runUnitInitialisers(kUnits, std::size(kUnits)); }

// In an abort the tags, formatters and streams are left as they are, and no member or trace file
// is closed from here. The flag is only read: it is neither set nor cleared at the start or end of
// a run.
void GN1termDLL() {
  if (gnProcessAborting) return;
  runUnitTerminators(kUnits, std::size(kUnits));
}
