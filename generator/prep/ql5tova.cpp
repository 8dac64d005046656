// The manager of the PC transaction-monitor target: a preparation command
// file and a preparation REXX file for the run, and the table entries of each
// program in files of their own.
#include "appl.h"
#include "condition.h"
#include "environment.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

Module& unit() { return modYRBSPTPL; }

const YrbPrepSettings* prepSettings() { return taskSet.control ? taskSet.control->prepSettings : nullptr; }
AString setting(const char* YrbPrepSettings::*field) {
  const YrbPrepSettings* p = prepSettings();
  return AString(p && p->*field ? p->*field : "");
}

// Records a file of a configuration-managed run.
void record(const AString& name, const char* extension, int32_t kind, int32_t flag) {
  GeneratedParts::add(name + extension, kind, flag);
}

}  // namespace

ABoolean QL5TOVA_TemplateMgr::processTemplate(const AString& member, const char* partType,
                                              const AString& templateName, OutputFile& outStream) {
  const AString type(partType);
  trace(unit(), 1,
        AString("ABoolean QL5TOVA_TemplateMgr::processTemplate(const AString& \"") + member + "\", char* \"" +
            type + "\", const AString& \"" + templateName + "\", OutputFile& outStream)");
  if (!outStream.isOpen() || !outStream.good()) assertFailed(unit(), __LINE__, "outStream.is_open() && outStream.good()");
  AString genOut;
  resolvePath(pathType_GenOut, genOut);
  AString memberPathDir;
  if (isLORN) {
    memberPathDir = AString(".\\") + setting(&YrbPrepSettings::lornSubdir) + "\\" + SymParm::getValue("QYWENV");
  } else if (setting(&YrbPrepSettings::transferType).subString(1, 5) == "TCPIP" &&
             !setting(&YrbPrepSettings::destDir).empty()) {
    resolvePath(pathType_PrepDest, memberPathDir);
  } else {
    memberPathDir = genOut;
  }
  setSymParm("QYWDBCSENV", env.isDBCSEnvironment() ? "Y" : "N");
  setSymParm("QYWDBCS", taskSet.anyDbcs ? "Y" : "N");
  setSymParm("QYWMBR", member);
  setSymParm("QYWPTYPE", type);
  setSymParm("QYWGENOUT", genOut);
  setSymParm("QYWMBRPATH", memberPathDir);
  auto removeParameters = [] {
    for (const char* p : {"QYWPTYPE", "QYWMBR", "QYWGENOUT", "QYWMBRPATH", "QYWDBCS", "QYWDBCSENV"})
      SymParm::remove(p);
  };
  try {
    AString templateDir, path;
    resolvePath(pathType_Template, templateDir);
    findTemplate(templateName, templateDir, path);
    readTemplate(path, [&](long number, const TemplateLine& line) {
      writeExpanded(unit(), number, line, templateName, outStream, false);
    });
  } catch (...) {
    removeParameters();
    throw;
  }
  removeParameters();
  return 1;
}

AString QL5TOVA_TemplateMgr::runFilePath(const AString& member, const char* partType, const char* extension) const {
  setSymParm("QYWMBR", member);
  setSymParm("QYWPTYPE", partType);
  AString path;
  try {
    path = memberPath(member, extension);
  } catch (...) {
    SymParm::remove("QYWPTYPE");
    SymParm::remove("QYWMBR");
    throw;
  }
  SymParm::remove("QYWPTYPE");
  SymParm::remove("QYWMBR");
  return path;
}

void QL5TOVA_TemplateMgr::checkPrepStream(int line) const {
  if ((_doPrepFlag || isLORN) && !prpStream.good())
    assertFailed(unit(), line, "!(_doPrepFlag || isLORN) || prpStream.good()");
}

void QL5TOVA_TemplateMgr::writeProgramEntry(const AString& name, const char* templateName) {
  {
    OutputFile ppt;
    setSymParm("QYWPTYPE", "QYWPPT");
    openMemberFile(name, ".PPT", ppt);
    processTemplate(name, "QYWPPT", templateName, ppt);
    SymParm::remove("QYWPTYPE");
    ppt.close();
  }
  if (_doPrepFlag && !isLORN) processTemplate(name, "QYWPPT", "YRB2OPCA.TPL", prpStream);
  if (isLORN) record(name, ".PPT", 1, 1);
}

ABoolean QL5TOVA_TemplateMgr::open() {
  const AString member = SymParm::getValue("QYWGMBR");
  trace(unit(), 1, "ABoolean QL5TOVA_TemplateMgr::open(void)");
  if (!_doPrepFlag && !isLORN) return 1;
  setPrepSettings(prepSettings());
  try {
    if (_doPrepFlag && !isLORN) {
      AString path = runFilePath(member, "QYWPRP", ".PRP");
      trace(unit(), 1, AString("-> PREP CMD FILE: ") + path);
      prpStream.open(path, kModeOutput, 0);
      processTemplate(member, "QYWPRP", "YRB2OPPO.TPL", prpStream);
    }
    AString path = runFilePath(member, "QYWRXP", ".RXP");
    trace(unit(), 1, AString("-> PREP RXP FILE: ") + path);
    jcpStream.open(path, kModeOutput, 0);
    processTemplate(member, "QYWPRP", "YRB2OPXP.TPL", jcpStream);
  } catch (...) {
    removePrepSettings();
    throw;
  }
  removePrepSettings();
  return 1;
}

ABoolean QL5TOVA_TemplateMgr::close() {
  const AString member = SymParm::getValue("QYWGMBR");
  checkPrepStream(__LINE__);
  trace(unit(), 1, "ABoolean QL5TOVA_TemplateMgr::close(void)");
  if (_doPrepFlag || isLORN) processTemplate(member, "", "YRB2OPXF.TPL", jcpStream);
  if (_doPrepFlag && !isLORN) processTemplate(member, "QYWRXP", "YRB2OPCA.TPL", prpStream);
  if (prpStream.isOpen()) prpStream.close();
  if (_doPrepFlag || isLORN) jcpStream.close();
  if (isLORN) {
    record(member, ".RXP", 1, 5);
    if (taskSet.useDebugTrace()) record(member, ".TRC", 1, 1);
  }
  return 1;
}

ABoolean QL5TOVA_TemplateMgr::add(Tvl_Table* table) {
  const AString name = table->genName();
  trace(unit(), 1, "ABoolean QL5TOVA_TemplateMgr::add(Tvl_Table const *aTable)");
  checkPrepStream(__LINE__);
  setSymParm("QYWCPREP", "N");
  if (isLORN) record(name, ".TAB", 2, 5);
  if (_doPrepFlag && !isLORN) processTemplate(name, "QYWTAB", "YRB2OPCA.TPL", prpStream);
  SymParm::remove("QYWCPREP");
  return 1;
}

ABoolean QL5TOVA_TemplateMgr::add(Tvl_Appl* appl) {
  const AString name = appl->genName();
  const bool ordinaryPrep = _doPrepFlag && !isLORN;
  trace(unit(), 1, "ABoolean QL5TOVA_TemplateMgr::add(Tvl_Appl const *aAppl)");
  checkPrepStream(__LINE__);
  setSymParm("QYWCPREP", "Y");
  if (isLORN) {
    open();
    processTemplate(name, "QYWSRC", "YRB2OPXC.TPL", jcpStream);
  } else if (_doPrepFlag) {
    processTemplate(name, "QYWSRC", "YRB2OPCA.TPL", prpStream);
    processTemplate(name, "QYWSRC", "YRB2OPXC.TPL", jcpStream);
  }
  if (taskSet.tovaEntries() != 1) {
    writeProgramEntry(name, "YRB2OCPA.TPL");

    // The first transaction stays defined for the rest of the run.
    AString tran = taskSet.applTransID.empty() ? name.plainSubString(1, 4, ' ') : taskSet.applTransID;
    SymParm::replace("QYWTRAN", tran);
    OutputFile pct;
    if (appl->isAnyMain()) {
      setSymParm("QYWPTYPE", "QYWPCT");
      openMemberFile(name, ".PCT", pct);
      processTemplate(name, "QYWPCT", "YRB2OCCT.TPL", pct);
      SymParm::remove("QYWPTYPE");
    }
    if (!taskSet.returnTransID.empty()) {
      setSymParm("QYWTRAN", taskSet.returnTransID);
      setSymParm("QYWPTYPE", "QYWPCT");
      if (!pct.isOpen()) openMemberFile(name, ".PCT", pct);
      processTemplate(name, "QYWPCT", "YRB2OCCT.TPL", pct);
      SymParm::remove("QYWPTYPE");
      SymParm::remove("QYWTRAN");
    }
    if (pct.isOpen()) {
      if (ordinaryPrep) processTemplate(name, "QYWPCT", "YRB2OPCA.TPL", prpStream);
      if (isLORN) record(name, ".PCT", 1, 1);
      pct.close();
    }
  }
  if (isLORN) {
    record(name, ".TVX", 1, 5);
    record(name, ".DLL", 2, 2);
    if (appl->usesSQL()) record(name, ".BND", 2, 2);
  }
  SymParm::remove("QYWCPREP");
  if (isLORN) return close();
  return 1;
}

ABoolean QL5TOVA_TemplateMgr::add(Tvl_MapGroup* mapGroup) {
  const AString name = mapGroup->genName();
  const bool ordinaryPrep = _doPrepFlag && !isLORN;
  trace(unit(), 1, "ABoolean QL5TOVA_TemplateMgr::add(Tvl_MapGroup const *aMapg)");
  checkPrepStream(__LINE__);
  setSymParm("QYWCPREP", "N");
  if (isLORN) open();
  if (mapGroup->wantsMappingProgram) {
    if (ordinaryPrep) processTemplate(name, "QYWSRC", "YRB2OPCA.TPL", prpStream);
    if (_doPrepFlag || isLORN) processTemplate(name, "QYWSRC", "YRB2OPXC.TPL", jcpStream);
    if (isLORN) {
      record(name, ".CBL", 1, 5);
      record(name, ".DLL", 2, 2);
    }
    if (taskSet.tovaEntries() != 1) writeProgramEntry(name, "YRB2OCPP.TPL");
  }
  if (mapGroup->wantsFormatModule) {
    const AString fm = name + "FM";
    if (ordinaryPrep) processTemplate(fm, "QYWFMT", "YRB2OPCA.TPL", prpStream);
    if (_doPrepFlag || isLORN) processTemplate(fm, "QYWFMT", "YRB2OPXC.TPL", jcpStream);
    if (isLORN) {
      record(fm, ".OBJ", 2, 5);
      record(fm, ".DLL", 2, 2);
    }
  }
  SymParm::remove("QYWCPREP");
  if (isLORN) return close();
  return 1;
}
