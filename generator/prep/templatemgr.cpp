#include "templatemgr.h"

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "condition.h"
#include "links.h"
#include "module.h"
#include "paths.h"
#include "taskset.h"

ModuleSlot modYRBSPTPL("YRBSPTPL", "J2");
TemplateMgr* TemplateMgr::tm = nullptr;

// ---- conditions ----------------------------------------------------------------

void assertFailed(Module& module, int line, const char* expression) {
  Cnd_Severe c(module, 1, 3);
  c.addInsert(module.tag());
  c.addInsert(AString("line ") + AString(line) + ": \"" + expression + "\"");
  c.trap();
}

void severeError(Module& module, const AString& text) {
  Cnd_Severe c(module, 2, 62);
  c.addInsert(module.tag());
  c.addInsert(text);
  c.trap();
}

void templateLineWarning(Module& module, long line, const AString& templateName, const AString& streamName) {
  Condition c(module, 3, 65, sevPlain);
  c.addInsert(AString(line));
  c.addInsert(templateName);
  c.addInsert(streamName);
  c.trap();
}

// ---- factory ---------------------------------------------------------------------

namespace {

template <class T>
TemplateMgr* make() {
  return new T;
}

// The values of QYWENV in the order they are compared, with their classes.
struct ManagerKind {
  const char* env;
  TemplateMgr* (*create)();
};
const ManagerKind kManagers[] = {
    {"ZORBMP", make<ZORBMP_TemplateMgr>},     {"ZORVS", make<ZORVS_TemplateMgr>},
    {"KROTOVA", make<KROTOVA_TemplateMgr>},   {"KROBATCH", make<KROBATCH_TemplateMgr>},
    {"QL5TOVA", make<QL5TOVA_TemplateMgr>},   {"BAW", make<BAW_TemplateMgr>},
    {"YULBATCH", make<YULBATCH_TemplateMgr>}, {"YULTOVA", make<YULTOVA_TemplateMgr>},
    {"KS700", make<KS700_TemplateMgr>},       {"JWJIX", make<JW_TemplateMgr>},
    {"JWBATCH", make<JW_TemplateMgr>},
};

}  // namespace

void TemplateMgr::trace(Module& module, unsigned level, const AString& text) {
  if (Module::tracing(level)) module.traceLine(text);
}

ABoolean TemplateMgr::createTemplateMgr(unsigned char* generatedParts) {
  Module& m = modYRBSPTPL;
  trace(m, 1, "ABoolean TemplateMgr::createTemplateMgr(void)");
  if (Module::tracing(2)) trace(m, 2, AString("-> QYWENV = ") + SymParm::getValue("QYWENV"));
  if (tm) return 0;
  if (!taskSet.mbrName.empty() && !isMemberFileName(taskSet.mbrName)) {
    Cnd_Severe c(m, 5, 87);
    c.addInsert(taskSet.mbrName);
    c.trap();
  }
  AString env = SymParm::getValue("QYWENV");
  TemplateMgr* created = nullptr;
  for (const ManagerKind& k : kManagers)
    if (env == k.env) {
      created = k.create();
      break;
    }
  if (!created) severeError(m, "Invalid value for QYWENV");
  tm = created;
  tm->_doPrepFlag = taskSet.genPrepJcl();
  tm->_doExecFlag = taskSet.genExecJcl();
  tm->isLORN = generatedParts != nullptr;
  GeneratedParts::table = generatedParts;
  if (tm->isLORN) return 1;
  try {
    return tm->open();
  } catch (...) {
    // Reported by the open; the run ends with no manager to close.
    delete tm;
    tm = nullptr;
    GeneratedParts::table = nullptr;
    throw;
  }
}

void TemplateMgr::closeAndDelete() {
  TemplateMgr* m = tm;
  if (!m) return;
  if (!m->isLORN) {
    try {
      m->close();
    } catch (...) {
      // Reported already; the run ends with the code it reached.
    }
  }
  tm = nullptr;
  GeneratedParts::table = nullptr;
  try {
    delete m;
  } catch (...) {
  }
}

// The base has no steps of its own to write.
ABoolean TemplateMgr::add(Tvl_Appl*) { return 1; }
ABoolean TemplateMgr::add(Tvl_MapGroup*) { return 1; }
ABoolean TemplateMgr::add(Tvl_Table*) { return 1; }
ABoolean TemplateMgr::processTemplate(const AString&, const char*, const AString&, OutputFile&) { return 1; }

// ---- directories and member files ---------------------------------------------------

namespace {

// Absolute against the current directory, "\" and "/" both separators, "."
// and ".." folded, "/" between the parts, no trailing separator.
AString absolutePath(const AString& text) {
  std::string in = platform::toSlashes(text.str());
  std::vector<std::string> parts;
  if (in.empty() || in[0] != '/') {
    std::string cwd;
    std::vector<char> buf(PATH_MAX);
    while (!::getcwd(buf.data(), buf.size())) {
      if (errno != ERANGE || buf.size() > (1u << 20)) return text;  // the expanded text stays
      buf.resize(buf.size() * 2);
    }
    cwd = buf.data();
    in = cwd + "/" + in;
  }
  size_t start = 0;
  while (start <= in.size()) {
    size_t end = in.find('/', start);
    if (end == std::string::npos) end = in.size();
    std::string part = in.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? AString("/") : AString(out);
}

AString settingText(const char* text) { return AString(text ? text : ""); }

}  // namespace

void TemplateMgr::resolvePath(Enum_PathTypes kind, AString& path) const {
  if (Module::tracing(1))
    trace(modYRBSPTPL, 1,
          AString("ABoolean TemplateMgr::resolvePath(Enum_PathTypes \"") + AString(static_cast<int>(kind)) +
              "\", AString& aPath)");
  AString configured;
  switch (kind) {
    case pathType_GenOut: configured = taskSet.genOut; break;
    case pathType_Template: configured = taskSet.templateDir; break;
    case pathType_PrepDest:
      if (taskSet.control && taskSet.control->prepSettings)
        configured = settingText(taskSet.control->prepSettings->destDir);
      break;
    case pathType_UserLinkEdit: configured = taskSet.userLinkEditFileName; break;
    case pathType_UserBind: configured = taskSet.userBindFileName; break;
    default: severeError(modYRBSPTPL, "Invalid resolvePath parameter");
  }
  if (configured.empty()) {
    path = ".";
    return;
  }
  AString expanded;
  SymParm::resolve(configured, expanded);  // used whatever the expansion reports
  path = absolutePath(expanded);
}

// A member name is a file name: no folder of its own, no way out of the
// directory, and no file the folder's listing hides.
bool TemplateMgr::isMemberFileName(const AString& name) {
  return !name.empty() && name.charAt(1) != '.' && name.indexOfAnyOf("/\\") == 0 && name.indexOf("..") == 0;
}

AString TemplateMgr::memberPath(const AString& base, const AString& extension) const {
  AString dir;
  resolvePath(pathType_GenOut, dir);
  AString path = dir + "\\" + base + extension;
  if (!isMemberFileName(base)) {
    Cnd_Severe c(modYRBSPTPL, 4, 58);
    c.addInsert(path);
    c.trap();
  }
  return path;
}

void TemplateMgr::openMemberFile(const AString& name, const AString& extension, OutputFile& file) const {
  file.open(memberPath(name, extension), kModeOutput, 0);
}

// ---- symbolic parameters --------------------------------------------------------------

void TemplateMgr::setSymParm(const char* name, const char* value) { SymParm::add(AString(name), AString(value)); }
void TemplateMgr::setSymParm(const char* name, const AString& value) { SymParm::add(AString(name), value); }
void TemplateMgr::setSymParmAsIs(const char* name, const char* value) {
  SymParm::addVerbatim(AString(name), AString(value));
}

namespace {
// The preparation settings in the order they are defined and removed.
struct PrepSetting {
  const char* parameter;
  const char* YrbPrepSettings::*field;  // null: taken elsewhere
  bool asIs;
};
const PrepSetting kPrepSettings[] = {
    {"QYWPREPSQLDB", &YrbPrepSettings::sqlDb, false},
    {"QYWPREPDBUSER", &YrbPrepSettings::dbUser, false},
    {"QYWPREPDBPASSWORD", &YrbPrepSettings::dbPassword, false},
    {"QYWPREPDESTHOST", &YrbPrepSettings::destHost, true},
    {"QYWPREPDESTUID", &YrbPrepSettings::destUid, true},
    {"QYWPREPDESTPASSWORD", &YrbPrepSettings::destPassword, true},
    {"QYWPREPDESTDIR", nullptr, false},
    {"QYWPREPSESSION", &YrbPrepSettings::prepSession, false},
    {"QYWPREPDESTACCOUNT", &YrbPrepSettings::destAccount, true},
    {"QYWPREPFTPCMDDBCS", &YrbPrepSettings::ftpCmdDbcs, true},
    {"QYWPREPFTPCMDSBCS", &YrbPrepSettings::ftpCmdSbcs, true},
    {"QYWPREPSENDCMDDBCS", &YrbPrepSettings::sendCmdDbcs, true},
    {"QYWTRANSFERTYPE", &YrbPrepSettings::transferType, false},
    {"QYWCONVERSIONTABLE", nullptr, false},
};
}  // namespace

ABoolean TemplateMgr::setPrepSettings(const YrbPrepSettings* settings) {
  for (const PrepSetting& s : kPrepSettings) {
    AString value;
    if (s.field) {
      value = settings ? settingText(settings->*s.field) : AString();
    } else if (std::string_view(s.parameter) == "QYWPREPDESTDIR") {
      resolvePath(pathType_PrepDest, value);
    } else {
      value = taskSet.convTableName;
    }
    if (s.asIs) SymParm::addVerbatim(AString(s.parameter), value);
    else SymParm::add(AString(s.parameter), value);
  }
  return 1;
}

ABoolean TemplateMgr::removePrepSettings() {
  for (const PrepSetting& s : kPrepSettings) SymParm::remove(s.parameter);
  return 1;
}

// ---- line expansion ------------------------------------------------------------------

void TemplateMgr::findTemplate(const AString& name, const AString& directory, AString& path) {
  const std::string key = name.str() + '\n' + directory.str();
  if (auto found = foundTemplates_.find(key); found != foundTemplates_.end()) {
    path = AString(found->second);
    return;
  }
  findFile(name, directory, path);
  foundTemplates_[key] = path.str();
}

TemplateMgr::TemplateLine::TemplateLine(std::string line) : text(std::move(line)) {
  // Split as SymParm::resolve reads a line: "%%" is one '%', a name runs to
  // the next single '%' ("%%" inside it is one '%').
  const std::string& in = text;
  const size_t len = in.size();
  Piece literal;
  size_t i = 0;
  while (i < len) {
    if (in[i] != '%') {
      literal.text += in[i++];
      continue;
    }
    if (i + 1 < len && in[i + 1] == '%') {
      literal.text += '%';
      i += 2;
      continue;
    }
    ++i;
    Piece name;
    name.reference = true;
    bool ended = false;
    while (i < len) {
      if (in[i] != '%') {
        name.text += in[i++];
      } else if (i + 1 < len && in[i + 1] == '%') {
        name.text += '%';
        i += 2;
      } else {
        ended = true;
        ++i;
        break;
      }
    }
    if (!ended) closed = false;
    if (!literal.text.empty()) pieces.push_back(std::move(literal));
    literal = Piece();
    name.key = SymParm::lookupKey(AString(name.text)).str();
    pieces.push_back(std::move(name));
  }
  if (!literal.text.empty()) pieces.push_back(std::move(literal));
  if (text == "?ALLOC?") directive = Directive::Alloc;
  else if (text == "?DD?") directive = Directive::Dd;
  else if (text == "?DLBL?") directive = Directive::Dlbl;
  else if (text == "?LINK?") directive = Directive::Link;
}

const TemplateMgr::KeptTemplate& TemplateMgr::keptTemplate(const AString& path) {
  auto kept = templateLines_.find(path.str());
  if (kept == templateLines_.end()) {
    // Read whole before a line is expanded: a template that fails half-way
    // is never kept.
    InputFile in;
    in.open(path, kModeInput, 0);
    KeptTemplate read;
    std::string line;
    while (in.readLine(line)) read.lines.emplace_back(line);
    read.pathValue = SymParm::storedValue(path);
    kept = templateLines_.emplace(path.str(), std::move(read)).first;
  }
  return kept->second;
}

void TemplateMgr::readTemplate(const AString& path, const std::function<void(long, const TemplateLine&)>& onLine) {
  readKept(keptTemplate(path), onLine);
}

void TemplateMgr::defineTemplateParm(const KeptTemplate& kept, SymParmSlot* slot) {
  if (slot) slot->defineVerbatim(kept.pathValue);
  else SymParm::addVerbatim(AString("QYWTEMPLATE"), kept.pathValue);
}

void TemplateMgr::removeTemplateParm(SymParmSlot* slot) {
  if (slot) slot->remove();
  else SymParm::remove("QYWTEMPLATE");
}

void TemplateMgr::writeExpanded(Module& module, long number, const TemplateLine& line, const AString& templateName,
                                OutputFile& out, bool cut) {
  // A traced expansion, and one that reports a reference not closed, take
  // the whole way through SymParm::resolve, which shows each step.
  if (line.closed && !Module::tracing(1)) {
    // One buffer for every line: a job writes a line per file of its list.
    static std::string expanded;
    expanded.clear();
    for (const TemplateLine::Piece& p : line.pieces) {
      if (!p.reference) expanded += p.text;
      else if (const SymParm* found = SymParm::findKey(p.key)) expanded += found->value.str();
      else expanded += SymParm::getValue(AString(p.text)).str();  // a default, a message text, or a report
    }
    if (cut && expanded.size() > 72) expanded.resize(72);
    // The line and its end in one write, as yendl would end it.
    expanded += '\n';
    out.write(expanded.data(), expanded.size());
    if (out.flushEachLine()) out.flushChecked();
    return;
  }
  AString expanded;
  if (SymParm::resolve(AString(line.text), expanded)) {
    if (cut && expanded.length() > 72) expanded.remove(73);
    out << expanded << yendl;
  } else {
    templateLineWarning(module, number, templateName, out.name());
    out << AString(line.text) << yendl;
  }
}
