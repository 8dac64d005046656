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
constexpr size_t kTemplateLineMax = 127;
constexpr size_t kMessageLineMax = 78;

void trace(const AString& line) {
  if (Module::tracing(1)) modYRBTMKMS.get().traceLine(line);
}
}  // namespace

KS700_TemplateMgr::~KS700_TemplateMgr() { delete msgStream_; }

ABoolean KS700_TemplateMgr::openWith(const AString& tableName) {
  trace("ABoolean KS700_TemplateMgr::openWith(const AString& tableName)");
  AString dir;
  resolvePath(pathType_GenOut, dir);
  if (dir.empty()) dir = ".";
  delete msgStream_;
  msgStream_ = new OutputFile;
  msgStream_->open(dir + "\\" + tableName + ".MSG", kModeOutput, 0);
  SymParm::add("QYWTBLNAME", tableName);
  return processMsgTemplate("YRB24TCM.TPL");
}

ABoolean KS700_TemplateMgr::writeMsgTemplate(const AString& templateName) { return processMsgTemplate(templateName); }

ABoolean KS700_TemplateMgr::processMsgTemplate(const AString& templateName) {
  trace(AString("ABoolean KS700_TemplateMgr::processMsgTemplate(const AString& \"") + templateName +
        "\", OutputFile& outStream)");
  if (!msgStream_ || !msgStream_->isOpen()) return 0;
  // Templates come from the template folder, else from the folder of
  // generated members; a head or trailer that is not there adds nothing.
  AString dir, path;
  resolvePath(pathType_Template, dir);
  if (dir.empty()) resolvePath(pathType_GenOut, dir);
  if (!findFileNoCnd(templateName, dir, path)) return 1;
  InputFile in(path);
  char buffer[kTemplateLineMax + 1];
  unsigned long number = 0;
  while (in.doGetline(buffer, sizeof buffer)) {
    ++number;
    std::string raw(buffer);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    AString out;
    if (!SymParm::resolve(AString(raw), out)) {
      Condition c(modYRBTMKMS, 1, 65, sevPlain);
      c.addInsert(AString(number));
      c.addInsert(templateName);
      c.addInsert(msgStream_->name());
      c.trap();
      out = AString(raw);
    }
    if (out.length() > kMessageLineMax) out = out.subString(1, kMessageLineMax);
    *msgStream_ << out << '\n';
  }
  return 1;
}

ABoolean KS700_TemplateMgr::closeMsgFile() {
  trace("ABoolean KS700_TemplateMgr::closeMsgFile()");
  processMsgTemplate("YRB24TEM.TPL");
  if (msgStream_) msgStream_->close();
  delete msgStream_;
  msgStream_ = nullptr;
  SymParm::remove("QYWTBLNAME");
  return 1;
}
