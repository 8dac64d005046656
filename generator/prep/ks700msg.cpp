// The message file of a message table on the midrange target: a head, one
// template expansion per row, a trailer. Template lines are expanded with the
// current symbolic parameters.
#include <string>

#include "condition.h"
#include "files.h"
#include "links.h"
#include "module.h"
#include "taskset.h"
#include "templatemgr.h"

ModuleSlot modYRBTMKMS("YRBTMKMS", "A0");

namespace {
constexpr size_t kMessageLineMax = 78;

void traceUnit(const AString& line) {
  if (Module::tracing(1)) modYRBTMKMS.get().traceLine(line);
}
}  // namespace

ABoolean KS700_TemplateMgr::openWith(const AString& tableName) {
  traceUnit("ABoolean KS700_TemplateMgr::openWith(const AString& tableName)");
  AString dir;
  resolvePath(pathType_GenOut, dir);
  if (dir.empty()) dir = ".";
  if (msgStream.isOpen()) msgStream.close();
  msgStream.open(dir + "\\" + tableName + ".MSG", kModeOutput, 0);
  SymParm::add("QYWTBLNAME", tableName);
  return processMsgTemplate("YRB24TCM.TPL");
}

ABoolean KS700_TemplateMgr::writeMsgTemplate(const AString& templateName) { return processMsgTemplate(templateName); }

ABoolean KS700_TemplateMgr::processMsgTemplate(const AString& templateName) {
  traceUnit(AString("ABoolean KS700_TemplateMgr::processMsgTemplate(const AString& \"") + templateName +
        "\", OutputFile& outStream)");
  if (!msgStream.isOpen()) return 0;
  // Templates come from the template folder, else from the folder of
  // generated members; a head or trailer that is not there adds nothing.
  AString dir, path;
  resolvePath(pathType_Template, dir);
  if (!findFileNoCnd(templateName, dir, path)) {
    resolvePath(pathType_GenOut, dir);
    if (!findFileNoCnd(templateName, dir, path)) return 1;
  }
  readTemplate(path, [&](long number, const std::string& raw) {
    AString out;
    if (!SymParm::resolve(AString(raw), out)) {
      templateLineWarning(modYRBTMKMS.get(), number, templateName, msgStream.name());
      out = AString(raw);
    }
    if (out.length() > kMessageLineMax) out = out.subString(1, kMessageLineMax);
    msgStream << out << '\n';
  });
  return 1;
}

ABoolean KS700_TemplateMgr::closeMsgFile() {
  traceUnit("ABoolean KS700_TemplateMgr::closeMsgFile()");
  processMsgTemplate("YRB24TEM.TPL");
  if (msgStream.isOpen()) msgStream.close();
  SymParm::remove("QYWTBLNAME");
  return 1;
}
