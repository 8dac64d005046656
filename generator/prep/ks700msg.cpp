// The message file of a message table and the DDS steps on the midrange
// target: a head, one template expansion per row, a trailer; the file's CL
// job step and preparation steps.
#include <string>

#include "condition.h"
#include "environment.h"
#include "files.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

constexpr size_t kMessageLineMax = 78;
using Scoped = ScopedSymParm;

void traceUnit(const AString& line) {
  if (Module::tracing(1)) modYRBSPHST.get().traceLine(line);
}

AString lornOutputDirectory() {
  const YrbPrepSettings* p = taskSet.control ? taskSet.control->prepSettings : nullptr;
  return AString(".\\") + AString(p && p->lornSubdir ? p->lornSubdir : "") + "\\" + SymParm::getValue("QYWENV");
}

}  // namespace

ABoolean KS700_TemplateMgr::openWith(const AString& tableName) {
  traceUnit("ABoolean KS700_TemplateMgr::openWith(const AString& tableName)");
  targetSystem = sys_KS700;
  if (msgStream.isOpen()) msgStream.close();
  setSymParm("QYWMBR", tableName);
  setSymParm("QYWPTYPE", "QYWMGF");
  AString path;
  try {
    path = memberPath(tableName, ".MSG");
  } catch (...) {
    SymParm::remove("QYWPTYPE");
    SymParm::remove("QYWMBR");
    throw;
  }
  SymParm::remove("QYWPTYPE");
  SymParm::remove("QYWMBR");
  traceUnit(AString("-> PREP MSG FILE: ") + path);
  msgStream.open(path, kModeOutput, 0);
  setSymParm("QYWTBLNAME", tableName);
  return processMsgTemplate("YRB24TCM.TPL", msgStream);
}

ABoolean KS700_TemplateMgr::writeMsgTemplate(const AString& templateName) {
  return processMsgTemplate(templateName, msgStream);
}

ABoolean KS700_TemplateMgr::processMsgTemplate(const AString& templateName, OutputFile& outStream) {
  traceUnit(AString("ABoolean KS700_TemplateMgr::processMsgTemplate(const AString& \"") + templateName +
            "\", OutputFile& outStream)");
  if (!outStream.isOpen() || !outStream.good()) assertFailed(modYRBSPHST, __LINE__, "outStream");
  AString genOut;
  resolvePath(pathType_GenOut, genOut);
  setSymParm("QYWMBR", taskSet.mbrName);
  setSymParm("QYWPTYPE", "QYWMGF");
  setSymParm("QYWMBRPATH", genOut);
  setSymParm("QYWGENOUT", isLORN ? lornOutputDirectory() : genOut);
  setSymParm("QYWDBCSENV", env.isDBCSEnvironment() ? "Y" : "N");
  setSymParm("QYWDBCS", taskSet.anyDbcs ? "Y" : "N");
  auto removeParameters = [] {
    for (const char* p : {"QYWPTYPE", "QYWMBR", "QYWMBRPATH", "QYWGENOUT", "QYWDBCSENV", "QYWDBCS"})
      SymParm::remove(p);
  };
  try {
    AString dir, path;
    resolvePath(pathType_Template, dir);
    findTemplate(templateName, dir, path);  // a template found nowhere ends the run
    // Whole lines are read, however long: a long line is cut, never dropped.
    readTemplate(path, [&](long number, const TemplateLine& line) {
      const std::string& raw = line.text;
      AString out;
      if (!SymParm::resolve(AString(raw), out)) {
        templateLineWarning(modYRBSPHST.get(), number, templateName, outStream.name());
        out = AString(raw);
      } else if (&outStream != &prpStream && out.length() > kMessageLineMax) {
        out.remove(kMessageLineMax + 1);
      }
      outStream << out << yendl;
    });
  } catch (...) {
    removeParameters();
    throw;
  }
  removeParameters();
  return 1;
}

ABoolean KS700_TemplateMgr::closeMsgFile() {
  traceUnit("ABoolean KS700_TemplateMgr::closeMsgFile()");
  if ((_doPrepFlag || isLORN) && !msgStream.good())
    assertFailed(modYRBSPHST, __LINE__, "!(_doPrepFlag || isLORN) || msgStream.good()");
  try {
    processMsgTemplate("YRB24TEM.TPL", msgStream);
  } catch (...) {
    if (msgStream.isOpen()) msgStream.close();
    SymParm::remove("QYWTBLNAME");
    throw;
  }
  msgStream.close();
  SymParm::remove("QYWTBLNAME");
  return 1;
}

ABoolean KS700_TemplateMgr::addMsgFile(const Tvl_Table* table) {
  const AString name = table->genName();
  traceUnit("ABoolean KS700_TemplateMgr::addMsgFile(Tvl_Table const *aTable)");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !prpStream.good()) assertFailed(modYRBSPHST, __LINE__, "!(_doPrepFlag || isLORN) || prpStream.good()");
  Scoped entry("QYWENTRY", name);
  if (isLORN) GeneratedParts::add(name + ".MSG", 1, 5);
  // Without preparation files there is no CL job to add the step to.
  if (prep) {
    if (!clFilesOpen) openClFiles(name, false);
    processTemplate(name, "QYWMGF", "YRB24TMJ.TPL", cljStream);
    processTemplate(name, "QYWMGF", "YRB2OPCA.TPL", prpStream);
  }
  return 1;
}

ABoolean KS700_TemplateMgr::addDDSFile(const Tvl_File* file) {
  // The step and the record name the member the DDS source was written to.
  const AString name = file->ddsMemberName();
  traceUnit("ABoolean KS700_TemplateMgr::addDDSFile(const Tvl_Appl *aFile)");
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !(jcpStream.good() && prpStream.good()))
    assertFailed(modYRBSPHST, __LINE__, "!(_doPrepFlag || isLORN) || (jcpStream.good() && prpStream.good())");
  {
    Scoped entry("QYWENTRY", name);
    if (prep) processTemplate(name, "QYWDDS", "YRB2OPCA.TPL", prpStream);
  }
  if (isLORN) GeneratedParts::add(name + ".DDS", 1, 20);
  return 1;
}
