// The midrange target's manager: the preparation command file and the CL
// program, job and run files of the run, and the steps of every part.
#include "appl.h"
#include "condition.h"
#include "links.h"
#include "module.h"
#include "modelstate.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

Module& unit() { return modYRBSPHST; }
const YrbPrepSettings* prepSettings() { return taskSet.control ? taskSet.control->prepSettings : nullptr; }
using Scoped = ScopedSymParm;

constexpr int kDdsUsage = 8;  // the file gets DDS source

AString jobCard() {
  return taskSet.jobCardFileName.empty() ? AString("YRB24PBJ.TPL") : taskSet.jobCardFileName;
}

}  // namespace

void KS700_TemplateMgr::openClFiles(const AString& member, bool program) {
  clFilesOpen = 1;
  clMember_ = clpMember_ = member;
  if (program) {
    openRunFile(jcpStream, member, "QYWCLP", ".CLP", "-> PREP JCL FILE: ");
    openRunFile(cljStream, member, "QYWCLP", ".CLJ", "-> PREP CLJ FILE: ");
  } else {
    openRunFile(cljStream, member, "QYWCLJ", ".CLJ", "-> PREP CLJ FILE: ");
  }
  processTemplate(member, "QYWCLJ", jobCard(), cljStream);
  if (program) processTemplate(member, "QYWCLP", "YRB24PBC.TPL", jcpStream);
}

ABoolean KS700_TemplateMgr::open() {
  const AString mbr = runMember();
  trace(unit(), 1, "ABoolean KS700_TemplateMgr::open()");
  targetSystem = sys_KS700;
  _doExecFlag = 0;
  const bool prep = _doPrepFlag || isLORN;
  setPrepSettings(prepSettings());
  try {
    if (prep) {
      openRunFile(prpStream, mbr, "QYWPRP", ".PRP", "-> PREP CMD FILE: ");
      if (taskSet.hasTaskType(3)) {
        clFilesOpen = 1;
        clMember_ = clpMember_ = mbr;
        openRunFile(jcpStream, mbr, "QYWCLP", ".CLP", "-> PREP JCL FILE: ");
        openRunFile(cljStream, mbr, "QYWCLP", ".CLJ", "-> PREP CLJ FILE: ");
        openRunFile(clrStream, mbr, "QYWCLP", ".CLR", "-> PREP CLR FILE: ");
      }
      processTemplate(mbr, "QYWPRP", "YRB2OPP4.TPL", prpStream);
      if (clFilesOpen) {
        processTemplate(mbr, "QYWCLJ", jobCard(), cljStream);
        processTemplate(mbr, "QYWCLP", "YRB24PBC.TPL", jcpStream);
        processTemplate(mbr, "QYWCLR", "YRB24EBC.TPL", clrStream);
      }
    }
  } catch (...) {
    removePrepSettings();
    throw;
  }
  removePrepSettings();
  return 1;
}

ABoolean KS700_TemplateMgr::close() {
  const AString mbr = runMember();
  trace(unit(), 1, "ABoolean KS700_TemplateMgr::close()");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !prpStream.good()) assertFailed(unit(), __LINE__, "!(_doPrepFlag || isLORN) || (prpStream.good() )");
  const bool program = jcpStream.isOpen();
  const bool run = clrStream.isOpen();
  if (prep && clFilesOpen) {
    if (program) processTemplate(mbr, "", "YRB24PEC.TPL", jcpStream);
    // A CL job that a message table opened alone ends like any other.
    processTemplate(mbr, "", "YRB24PEJ.TPL", cljStream);
    if (run) processTemplate(mbr, "", "YRB24EEC.TPL", clrStream);
    // The steps name the CL files as they were opened: a map group or a
    // message table of a run without an application opens them under its name.
    if (run) processTemplate(clMember_, "QYWCLR", "YRB2OPCA.TPL", prpStream);
    if (program) processTemplate(clpMember_, "QYWCLP", "YRB2OPCA.TPL", prpStream);
    processTemplate(clMember_, "QYWCLJ", "YRB2OPCA.TPL", prpStream);
  }
  const bool cl = clFilesOpen;
  if (prep) {
    prpStream.close();
    if (cl) {
      cljStream.close();
      if (program) jcpStream.close();
      if (run) clrStream.close();
    }
  }
  if (isLORN) {
    GeneratedParts::add(mbr + ".PRP", 1, 5);
    // The CL files carry the name they were opened with.
    if (cl) GeneratedParts::add(clMember_ + ".CLJ", 1, 5);
    if (cl && program) GeneratedParts::add(clpMember_ + ".CLP", 1, 5);
    if (cl && run) GeneratedParts::add(clMember_ + ".CLR", 1, 5);
    if (taskSet.useDebugTrace()) GeneratedParts::add(mbr + ".TRC", 1, 1);
  }
  // Each cycle of a configuration-managed run opens CL files of its own.
  if (prep) clFilesOpen = 0;
  return 1;
}

ABoolean KS700_TemplateMgr::add(Tvl_Table* table) {
  trace(unit(), 1, "ABoolean KS700_TemplateMgr::add(const Tvl_Table *aTable)");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !prpStream.good()) assertFailed(unit(), __LINE__, "!(_doPrepFlag || isLORN) || (prpStream.good())");
  resetUserFiles();
  if (isLORN) open();
  {
    const AString name = table->genName();
    Scoped entry("QYWENTRY", name);
    if (table->tableType == tableType_MESSAGE) {
      addMsgFile(table);
    } else {
      if (prep) processTemplate(name, "QYWTAB", "YRB2OPCA.TPL", prpStream);
      if (isLORN) GeneratedParts::add(name + ".TAB", 2, 5);
    }
  }
  if (isLORN) close();
  return 1;
}

ABoolean KS700_TemplateMgr::add(Tvl_Appl* appl) {
  trace(unit(), 1, "ABoolean KS700_TemplateMgr::add(const Tvl_Appl *aAppl)");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !(jcpStream.good() && prpStream.good()))
    assertFailed(unit(), __LINE__, "!(_doPrepFlag || isLORN) || (jcpStream.good() && prpStream.good())");
  resetUserFiles();
  if (isLORN) open();
  {
    const AString name = appl->genName();
    Scoped entry("QYWENTRY", name);
    if (prep) processTemplate(name, "QYWSRC", "YRB2OPCA.TPL", prpStream);
    if (isLORN) GeneratedParts::add(name + ".CBL", 1, 5);
    if (prep) {
      Scoped tproc("QYWTPROC", procedureName());
      const bool main = appl->isAnyMain();
      const char* templ = appl->usesSQL() ? (main ? "YRB24PSM.TPL" : "YRB24PSC.TPL")
                                          : (main ? "YRB24PMN.TPL" : "YRB24PCL.TPL");
      processTemplate(name, "QYWSRC", templ, jcpStream);
    }
    if (taskSet.control && taskSet.control->midrangeDds)
      for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
        if (n->element->usage[kDdsUsage]) addDDSFile(n->element);
  }
  if (isLORN) close();
  return 1;
}

ABoolean KS700_TemplateMgr::add(Tvl_MapGroup* mapGroup) {
  trace(unit(), 1, "ABoolean KS700_TemplateMgr::add(const Tvl_MapGroup *aMapg)");
  if (!mapGroup) assertFailed(unit(), __LINE__, "aMapg != NULL");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !prpStream.good()) assertFailed(unit(), __LINE__, "!(_doPrepFlag || isLORN) || (prpStream.good() )");
  resetUserFiles();
  if (isLORN) open();
  {
    const AString base = taskSet.isNLSEnabled ? mapGroup->tvlName() : mapGroup->genName();
    Scoped entry("QYWENTRY", base);
    if (mapGroup->wantsFormatModule) {
      if (prep) processTemplate(base + "FM", "QYWFMT", "YRB2OPCA.TPL", prpStream);
      if (isLORN) GeneratedParts::add(base + "FM.FMT", 2, 5);
    }
    if (mapGroup->wantsMappingProgram) {
      const AString program = mapGroup->genName();
      {
        Scoped type("QYWCOBOLTYPE", "MAPGROUP");
        if (prep) {
          if (!clFilesOpen) {
            openClFiles(program, true);
          } else if (!jcpStream.isOpen()) {
            // A message table opened the CL job alone: the program step needs its CL program file.
            openRunFile(jcpStream, program, "QYWCLP", ".CLP", "-> PREP JCL FILE: ");
            clpMember_ = program;
            processTemplate(program, "QYWCLP", "YRB24PBC.TPL", jcpStream);
          }
          processTemplate(program, "QYWSRC", "YRB24PPM.TPL", jcpStream);
          processTemplate(program, "QYWSRC", "YRB2OPCA.TPL", prpStream);
        }
      }
      if (isLORN) GeneratedParts::add(program + ".CBL", 1, 5);
    }
  }
  if (isLORN) close();
  return 1;
}
