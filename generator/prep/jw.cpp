// The manager of the virtual-machine system's targets: preparation runs as a
// REXX procedure, execution as a REXX file, and every program gets its own
// link-edit file.
#include "appl.h"
#include "condition.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

Module& unit() { return modYRBSPHST; }
const YrbPrepSettings* prepSettings() { return taskSet.control ? taskSet.control->prepSettings : nullptr; }
using Scoped = ScopedSymParm;

}  // namespace

ABoolean JW_TemplateMgr::open() {
  const AString mbr = runMember();
  trace(unit(), 1, "ABoolean JW_TemplateMgr::open()");
  targetSystem = taskSet.targSys();
  if (!taskSet.hasTaskType(3)) _doExecFlag = 0;
  const bool prep = _doPrepFlag || isLORN;
  setPrepSettings(prepSettings());
  try {
    if (prep) {
      openRunFile(prpStream, mbr, "QYWPRP", ".PRP", "-> PREP CMD FILE: ");
      openRunFile(jcpStream, mbr, "QYWRXP", ".RXP", isLORN ? "-> PREP RXP FILE: " : "-> PREP JCL FILE: ");
    }
    if (_doExecFlag) openRunFile(jcxStream, mbr, "QYWRXX", ".RXX", "-> REXX EXECUTION FILE: ");
    if (prep) {
      processTemplate(mbr, "QYWPRP", "YRB2OPPC.TPL", prpStream);
      processTemplate(mbr, "QYWRXP", "YRB2CPXP.TPL", jcpStream);
    }
  } catch (...) {
    removePrepSettings();
    throw;
  }
  removePrepSettings();
  return 1;
}

void JW_TemplateMgr::checkStreams(int line) const {
  if (_doPrepFlag && !isLORN && !prpStream.good()) assertFailed(unit(), line, "!_doPrepFlag || isLORN || prpStream.good()");
  if (_doExecFlag && !jcxStream.good()) assertFailed(unit(), line, "!_doExecFlag || jcxStream.good()");
}

ABoolean JW_TemplateMgr::close() {
  const AString mbr = runMember();
  trace(unit(), 1, "ABoolean JW_TemplateMgr::close()");
  checkStreams(__LINE__);
  const bool prep = _doPrepFlag || isLORN;
  if (_doExecFlag && prep) processTemplate(mbr, "QYWRXX", "YRB2OPCA.TPL", prpStream);
  if (prep) {
    processTemplate(mbr, "", "YRB2CPXF.TPL", jcpStream);
    processTemplate(mbr, "QYWRXP", "YRB2OPCA.TPL", prpStream);
    prpStream.close();
    jcpStream.close();
  }
  if (_doExecFlag) jcxStream.close();
  if (isLORN) {
    GeneratedParts::add(mbr + ".PRP", 1, 5);
    GeneratedParts::add(mbr + ".RXP", 1, 5);
    if (_doExecFlag) GeneratedParts::add(mbr + ".RXX", 1, 5);
    if (taskSet.useDebugTrace()) GeneratedParts::add(mbr + ".TRC", 1, 1);
  }
  return 1;
}

ABoolean JW_TemplateMgr::processLinkFile(const AString& member, const AString& linkTemplateName) {
  // The trace names the first system's operation: the texts are shared by both.
  trace(unit(), 6,
        AString("ABoolean KRO_TemplateMgr::processLinkFile(const AString& \"") + member + "\", const AString& \"" +
            linkTemplateName + "\")");
  OutputFile lnk;
  openRunFile(lnk, member, "QYWLNK", ".LNK", "-> LNK FILE: ");
  processTemplate(member, "QYWLED", linkTemplateName, lnk);
  processTemplate(member, "QYWLNK", "YRB2OPCA.TPL", prpStream);
  if (isLORN) GeneratedParts::add(member + ".LNK", 1, 5);
  lnk.close();
  return 1;
}

void JW_TemplateMgr::programSteps(const AString& member, const char* partType, const char* linkTemplateName,
                                  const char* recordExtension, int32_t recordKind) {
  processTemplate(member, partType, "YRB2CPXC.TPL", jcpStream);
  linkTemplate = linkTemplateName;
  processLinkFile(member, linkTemplate);
  if (isLORN) GeneratedParts::add(member + recordExtension, recordKind, 5);
  processTemplate(member, partType, "YRB2OPCA.TPL", prpStream);
}

ABoolean JW_TemplateMgr::add(Tvl_Appl* appl) {
  trace(unit(), 1, "ABoolean JW_TemplateMgr::add(const Tvl_Appl *aAppl)");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !jcpStream.good()) assertFailed(unit(), __LINE__, "!(_doPrepFlag || isLORN) || jcpStream.good()");
  checkStreams(__LINE__);
  // No application inherits an earlier one's link-edit template.
  resetUserFiles();
  if (isLORN) open();
  {
    const AString name = appl->genName();
    const bool main = appl->isAnyMain();
    Scoped entry("QYWENTRY", main ? AString("UQKRMAIN") : name);
    if (prep) {
      Scoped type("QYWCOBOLTYPE", main ? "MAINAPPL" : "CALLEDAPPL");
      processTemplate(name, "QYWSRC", "YRB2CPXC.TPL", jcpStream);
      if (isLORN) GeneratedParts::add(name + ".CBL", 1, 5);
      processTemplate(name, "QYWSRC", "YRB2OPCA.TPL", prpStream);
    }
    if (prep) {
      findUserTemplate(name + ".LED", linkTemplateDir, linkTemplate, pathType_UserLinkEdit);
      Scoped tproc("QYWTPROC", procedureName());
      if (linkTemplate.empty()) linkTemplate = appl->usesSQL() ? "YRB2CLKD.TPL" : "YRB2CLKC.TPL";
      processLinkFile(name, linkTemplate);
    }
    if (_doExecFlag) {
      DDFile::collect(appl);
      processTemplate(name, "QYWSRC", main ? "YRB2CERB.TPL" : "YRB2CERA.TPL", jcxStream);
    }
  }
  if (isLORN) close();
  return 1;
}

ABoolean JW_TemplateMgr::add(Tvl_MapGroup* mapGroup) {
  trace(unit(), 1, "ABoolean JW_Tran_TemplateMgr::add(const Tvl_MapGroup *aMapg)");
  if (!mapGroup) assertFailed(unit(), __LINE__, "aMapg != NULL");
  checkStreams(__LINE__);
  resetUserFiles();
  if (isLORN) open();
  {
    const bool prep = _doPrepFlag || isLORN;
    const AString base = taskSet.isNLSEnabled ? mapGroup->tvlName() : mapGroup->genName();
    Scoped entry("QYWENTRY", base);
    if (mapGroup->wantsFormatModule && taskSet.targSys() == sys_JWJIX && prep)
      programSteps(base + "FM", "QYWFMT", "YRB2CLKA.TPL", ".FMT", 2);
    if (mapGroup->wantsMappingProgram) {
      Scoped type("QYWCOBOLTYPE", "MAPGROUP");
      const AString program = mapGroup->genName() + (taskSet.targSys() == sys_JWBATCH ? "P1" : "");
      if (prep) programSteps(program, "QYWSRC", "YRB2CLKB.TPL", ".CBL", 1);
    }
  }
  if (isLORN) close();
  return 1;
}

ABoolean JW_TemplateMgr::add(Tvl_Table* table) {
  trace(unit(), 1, "ABoolean JW_Tran_TemplateMgr::add(const Tvl_Table *aTable)");
  checkStreams(__LINE__);
  resetUserFiles();
  if (isLORN) open();
  {
    const AString name = table->genName();
    Scoped entry("QYWENTRY", name);
    if (_doPrepFlag || isLORN) {
      Scoped type("QYWCOBOLTYPE", "TABLE");
      programSteps(name, "QYWSRC", "YRB2CLKB.TPL", ".CBL", 1);
    }
  }
  if (isLORN) close();
  return 1;
}
