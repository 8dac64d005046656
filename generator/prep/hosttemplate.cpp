// Template expansion of the host managers: the expansion's own parameters,
// the four directives and the file-list writers over the job file list.
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "condition.h"
#include "environment.h"
#include "links.h"
#include "module.h"
#include "taskset.h"
#include "templatemgr.h"

ModuleSlot modYRBSPHST("YRBSPHST", "J1");

namespace {

AString lornOutputDirectory() {
  const YrbPrepSettings* p = taskSet.control ? taskSet.control->prepSettings : nullptr;
  AString subdir(p && p->lornSubdir ? p->lornSubdir : "");
  return AString(".\\") + subdir + "\\" + SymParm::getValue("QYWENV");
}

AString yesNo(bool on) { return on ? AString("Y") : AString("N"); }

// Whether a configured text names a symbolic parameter, whose expansion may
// report an undefined name each time it is expanded.
bool hasSymbolicParameter(const AString& text) { return text.str().find('%') != std::string::npos; }

// The parameters every expansion of a part type defines while its lines are
// written, removed also when the run unwinds. An expansion without a part
// type defines none.
class ExpansionParameters {
 public:
  ExpansionParameters(const Host_TemplateMgr& mgr, const AString& member, const AString& type, bool midrange)
      : defined_(!type.empty()), midrange_(midrange) {
    if (!defined_) return;
    AString genOutDir, memberPathDir;
    mgr.resolvePath(TemplateMgr::pathType_GenOut, memberPathDir);
    genOutDir = mgr.isLORN ? lornOutputDirectory() : memberPathDir;
    const int64_t twaSize = static_cast<int64_t>(taskSet.twaOffset()) + 1024;
    TemplateMgr::setSymParm("QYWMBR", member);
    TemplateMgr::setSymParm("QYWPTYPE", type);
    TemplateMgr::setSymParm("QYWMBRPATH", memberPathDir);
    TemplateMgr::setSymParm("QYWGENOUT", genOutDir);
    TemplateMgr::setSymParm("QYWDBCSENV", yesNo(env.isDBCSEnvironment()));
    TemplateMgr::setSymParm("QYWDBCS", yesNo(taskSet.anyDbcs));
    TemplateMgr::setSymParm("QYWTWASIZE", AString(static_cast<long long>(twaSize)));
    if (midrange)
      TemplateMgr::setSymParm("QYWPOSSIGN",
                              taskSet.control && taskSet.control->changePosSign ? "*CHGPOSSGN" : "*NOCHGPOSSGN");
  }
  ~ExpansionParameters() {
    if (!defined_) return;
    for (const char* p : {"QYWPTYPE", "QYWMBR", "QYWMBRPATH", "QYWGENOUT", "QYWDBCSENV", "QYWDBCS", "QYWTWASIZE"})
      SymParm::remove(p);
    if (midrange_) SymParm::remove("QYWPOSSIGN");
  }
  ExpansionParameters(const ExpansionParameters&) = delete;
  ExpansionParameters& operator=(const ExpansionParameters&) = delete;

 private:
  bool defined_;
  bool midrange_;
};

}  // namespace

ABoolean Host_TemplateMgr::processTemplate(const AString& member, const char* partType, const AString& templateName,
                                           OutputFile& outStream) {
  Module& m = modYRBSPHST;
  const bool midrangeTarget = midrange();
  const AString type(partType);
  AString name;
  if (!SymParm::resolve(templateName, name)) name = templateName;
  if (Module::tracing(1)) {
    if (midrangeTarget)
      trace(m, 1,
            AString("ABoolean KS700_TemplateMgr::processTemplate(const AString& \"") + member + "\", char* \"" +
                type + "\", const AString& " + name + ", OutputFile& outStream)");
    else
      trace(m, 1,
            AString("ABoolean Host_TemplateMgr::processTemplate(const AString& \"") + member +
                "\", const AString& \"" + type + "\", const AString& " + name + ", OutputFile& outStream)");
  }
  checkStream(outStream);
  ExpansionParameters parameters(*this, member, type, midrangeTarget);
  expandLines(member, name, templateDirectory(type, templateName), outStream);
  return 1;
}

void Host_TemplateMgr::checkStream(const OutputFile& outStream) {
  // A stream that is not open would lose the lines.
  if (!outStream.isOpen() || !outStream.good()) assertFailed(modYRBSPHST, __LINE__, "outStream");
}

AString Host_TemplateMgr::templateDirectory(const AString& type, const AString& templateName) const {
  const bool midrangeTarget = midrange();
  AString directory;
  if (type == "QYWLED") directory = linkTemplateDir;
  else if (!midrangeTarget && type == "QYWBND" && !(templateName == "YRB2OPCA.TPL")) directory = bindTemplateDir;
  else if (!taskSet.jobCardFileName.empty() &&
           (type == "JOB" || (midrangeTarget && type == "QYWCLJ" && templateName == taskSet.jobCardFileName)))
    directory = AString();  // the caller's job card is a path of its own
  else resolvePath(pathType_Template, directory);
  return directory;
}

void Host_TemplateMgr::expandLines(const AString& member, const AString& name, const AString& directory,
                                   OutputFile& outStream) {
  AString path;
  findTemplate(name, directory, path);  // a template found nowhere ends the run
  expandKept(member, name, keptTemplate(path), outStream);
}

void Host_TemplateMgr::expandKept(const AString& member, const AString& name, const KeptTemplate& lines,
                                  OutputFile& outStream, SymParmSlot* templateSlot) {
  Module& m = modYRBSPHST;
  readKept(lines, [&](long number, const TemplateLine& kept) {
    using Directive = TemplateLine::Directive;
    const std::string& line = kept.text;
    const Directive directive = kept.directive;
    const bool fileList = directive == Directive::Alloc || directive == Directive::Dd || directive == Directive::Dlbl;
    const bool link = directive == Directive::Link;
    // A directive inside an expansion of its own kind would never end.
    if ((fileList && inFileList_) || (link && inLinkTemplate_)) {
      templateLineWarning(m, number, name, outStream.name());
      outStream << AString(line) << yendl;
      return;
    }
    if (fileList) {
      inFileList_ = true;
      try {
        if (directive == Directive::Alloc) {
          if (midrange() || taskSet.targSys() == sys_BAW) processAllocFileList(member);
          else processAllocFileListJW(member);
        } else if (directive == Directive::Dd) {
          processDdFileList(member);
        } else {
          processDlblFileList(member);
        }
      } catch (...) {
        inFileList_ = false;
        throw;
      }
      inFileList_ = false;
      return;
    }
    if (link) {
      inLinkTemplate_ = true;
      try {
        processTemplate(member, "QYWLED", linkTemplate, outStream);
      } catch (...) {
        inLinkTemplate_ = false;
        throw;
      }
      inLinkTemplate_ = false;
      return;
    }
    writeExpanded(m, number, kept, name, outStream, &outStream != &prpStream);
  }, templateSlot);
}

ABoolean Host_TemplateMgr::findUserTemplate(const AString& fileName, AString& directory, AString& templateName,
                                            Enum_PathTypes kind) {
  AString kindDir;
  resolvePath(kind, kindDir);
  AString candidate = kindDir == "." ? fileName : kindDir + "\\" + fileName;
  if (!fileName.empty() && ::access(systemPath(candidate).c_str(), F_OK) == 0) {
    directory = kindDir;
    templateName = fileName;
  } else {
    resolvePath(pathType_Template, directory);
  }
  return 1;
}

ScopedSymParm::ScopedSymParm(const char* name, const AString& value) : name_(name) {
  TemplateMgr::setSymParm(name, value);
}
ScopedSymParm::~ScopedSymParm() { SymParm::remove(name_); }

AString Host_TemplateMgr::procedureName() {
  AString user = SymParm::getValue("QYWUSRID");
  std::string out = user.plainSubString(1, 4, 'Z').str();
  out += taskSet.genTime.plainSubString(4, 2, ' ').str();
  out += taskSet.genTime.plainSubString(7, 2, ' ').str();
  return AString(out);
}

AString Host_TemplateMgr::runMember() { return taskSet.mbrName; }

void Host_TemplateMgr::openRunFile(OutputFile& file, const AString& member, const char* partType,
                                  const char* extension, const char* traceText) {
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
  trace(modYRBSPHST, 1, AString(traceText) + path);
  file.open(path, kModeOutput, 0);
}

void Host_TemplateMgr::resetUserFiles() {
  linkTemplate = AString();
  resolvePath(pathType_Template, linkTemplateDir);
  bindTemplateDir = linkTemplateDir;
}

ABoolean Host_TemplateMgr::addFrame(const AString& operation, const std::function<void()>& steps, bool checkJcp) {
  Module& m = modYRBSPHST;
  trace(m, 1, AString("ABoolean ") + operation);
  if (checkJcp && !(!(_doPrepFlag || isLORN) || jcpStream.good())) assertFailed(m, __LINE__, "!(_doPrepFlag || isLORN) || jcpStream.good()");
  if (!(!_doPrepFlag || isLORN || prpStream.good())) assertFailed(m, __LINE__, "!_doPrepFlag || isLORN || prpStream.good()");
  if (!(!_doExecFlag || jcxStream.good())) assertFailed(m, __LINE__, "!_doExecFlag || jcxStream.good()");
  if (!isLORN) {
    steps();
    return 1;
  }
  if (open()) steps();
  return close();
}

// ---- file-list writers ----------------------------------------------------------------

namespace {

enum class Rule { QywDest, ZorbmpPlud, Hqu, CalledApp, Keyed, Plud, Sequential };

struct RuleEntry {
  Rule rule;
  const char* first;   // the template, or the input template
  const char* second;  // the output template, the QYWAPP template, or null
};

bool matches(Rule rule, const DDFile& f) {
  switch (rule) {
    case Rule::QywDest: return f.isQYWDEST;
    case Rule::ZorbmpPlud: return f.isZorbmpPlud;
    case Rule::Hqu: return f.isHQU;
    case Rule::CalledApp: return f.isCalledApp;
    case Rule::Keyed: return f.fileType == 3 || f.fileType == 17;
    case Rule::Plud: return f.fileType == 11;
    case Rule::Sequential: return f.fileType == 10 || f.fileType == 13;
  }
  return false;
}

// The parameters a file of the list defines around its templates, by a number
// of their own, so a template's references can be matched to them once.
constexpr const char* kFileParms[] = {"QYWDD", "QYWDLBL", "QYWDSN", "QYWSYSNUM", "QYWRECFM", "QYWLRECL", "QYWBLK",
                                      "QYWTEMPLATE"};
constexpr size_t kFileParmCount = std::size(kFileParms);
constexpr size_t kTemplateParm = kFileParmCount - 1;

int fileParmNumber(const std::string& key) {
  for (size_t i = 0; i < kFileParmCount; ++i)
    if (key == kFileParms[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

struct Host_TemplateMgr::FileListWriter {
  const char* name;
  const char* partType;
  const char* header;
  bool dlbl;  // QYWDLBL and QYWSYSNUM in place of QYWDD
  std::span<const RuleEntry> rules;
};

// A list template whose lines name no parameter but the file's own: each
// file's lines are then its values put between the lines' texts. While such a
// template is expanded, each name it refers to is the newest definition of
// the name (the file's, or the template's path), so the lines come out as
// the expansion writes them, without linking the parameters in for each file.
struct Host_TemplateMgr::DirectLines {
  struct Piece {
    const std::string* text;  // a literal
    int parm;                 // else the parameter's number (text null)
  };
  bool usable = true;
  uint32_t needs = 0;  // a bit per parameter number
  std::vector<std::vector<Piece>> lines;

  explicit DirectLines(const KeptTemplate& kept) {
    using Line = TemplateLine;
    for (const Line& line : kept.lines) {
      if (line.directive != Line::Directive::None || !line.closed) {
        usable = false;
        return;
      }
      std::vector<Piece>& pieces = lines.emplace_back();
      for (const Line::Piece& p : line.pieces) {
        if (!p.reference) {
          pieces.push_back(Piece{&p.text, -1});
          continue;
        }
        const int parm = fileParmNumber(p.key);
        if (parm < 0) {
          usable = false;
          return;
        }
        needs |= 1u << parm;
        pieces.push_back(Piece{nullptr, parm});
      }
    }
  }
};

ABoolean Host_TemplateMgr::processFileList(const FileListWriter& w, const AString& member) {
  Module& m = modYRBSPHST;
  const bool traced = Module::tracing(1);
  if (traced) trace(m, 1, AString("ABoolean Host_TemplateMgr::") + w.name + "(const AString& \"" + member + "\")");
  // The run job lists every described file, and each file expands its
  // templates with the same member and part type. Where nothing shows each
  // expansion (no trace, and directories whose expansion reports nothing),
  // the expansion's parameters and directory are set up once for the list,
  // so a file costs the lines it writes.
  const bool shared = !traced && !hasSymbolicParameter(taskSet.genOut) && !hasSymbolicParameter(taskSet.templateDir);
  const AString type(w.partType);
  std::optional<ExpansionParameters> parameters;
  AString directory;
  if (shared) {
    parameters.emplace(*this, member, type, midrange());
    directory = templateDirectory(type, AString());
  }
  // Each of the writer's templates is found and read once for the list.
  struct ListTemplate {
    const char* name;
    AString text;
    const KeptTemplate* kept;
    DirectLines direct;
  };
  std::deque<ListTemplate> templates;  // a template found stays where it is
  // The parameters each file defines, and QYWTEMPLATE, are made once for the
  // list and linked in for each file.
  std::vector<std::pair<const char*, std::unique_ptr<SymParmSlot>>> slots;
  // The names are this file's literals, so a slot is nearly always found by
  // its address; the text is compared only when no address matches.
  auto slotOf = [&](const char* name) -> SymParmSlot& {
    for (auto& [named, slot] : slots)
      if (named == name) return *slot;
    for (auto& [named, slot] : slots)
      if (std::strcmp(named, name) == 0) return *slot;
    return *slots.emplace_back(name, std::make_unique<SymParmSlot>(name)).second;
  };
  auto define = [&](const char* name, const AString& value) {
    if (shared) slotOf(name).define(value);
    else setSymParm(name, value);
  };
  auto undefine = [&](const char* name) {
    if (shared) slotOf(name).remove();
    else SymParm::remove(name);
  };
  SymParmSlot* templateSlot = shared ? &slotOf("QYWTEMPLATE") : nullptr;
  auto listTemplate = [&](const char* templ) -> ListTemplate& {
    auto t = std::find_if(templates.begin(), templates.end(), [&](const ListTemplate& l) { return l.name == templ; });
    if (t == templates.end()) {
      AString name(templ), path;
      findTemplate(name, directory, path);  // a template found nowhere ends the run
      const KeptTemplate& kept = keptTemplate(path);
      return templates.emplace_back(ListTemplate{templ, name, &kept, DirectLines(kept)});
    }
    return *t;
  };
  auto expand = [&](const char* templ) {
    if (!shared) {
      processTemplate(member, w.partType, AString(templ), jcxStream);
      return;
    }
    checkStream(jcxStream);
    ListTemplate& t = listTemplate(templ);
    expandKept(member, t.text, *t.kept, jcxStream, templateSlot);
  };
  // A file's own parameters by number: the texts the file defines them with.
  // A definition stores a value upper-cased (unless the target keeps texts as
  // written), so a value is upper-cased as it is put into a line.
  std::string_view fileValues[kFileParmCount];
  AString lrecl, blk;  // the numbers of a sequential file
  const bool verbatim = taskSet.targSys() == sys_KS700;
  std::string line;
  // Whether the template's lines can be written from fileValues, for a file
  // that defines the parameters `defined` (a bit per number).
  auto direct = [](const ListTemplate& t, uint32_t defined) {
    return t.direct.usable && (t.direct.needs & ~defined) == 0;
  };
  auto writeDirect = [&](const ListTemplate& t) {
    checkStream(jcxStream);
    for (const auto& pieces : t.direct.lines) {
      line.clear();
      for (const DirectLines::Piece& p : pieces) {
        if (p.text) {
          line += *p.text;
        } else if (p.parm == static_cast<int>(kTemplateParm)) {
          line += t.kept->pathValue.str();
        } else {
          const size_t from = line.size();
          line += fileValues[p.parm];
          if (!verbatim) AString::upperCase(line, from);
        }
      }
      if (line.size() > 72) line.resize(72);  // the execution job's lines are cut
      line += '\n';
      jcxStream.write(line.data(), line.size());
      if (jcxStream.flushEachLine()) jcxStream.flushChecked();
    }
  };
  // A keyed, PLUD or sequential file written straight from its values when
  // its templates allow it; false when they do not, and nothing is written.
  auto writeFileDirect = [&](const DDFile& f, const RuleEntry& rule, bool seq, bool skip) {
    uint32_t defined = 1u << kTemplateParm;
    auto set = [&](size_t parm, std::string_view value) {
      fileValues[parm] = value;
      defined |= 1u << parm;
    };
    set(w.dlbl ? 1 : 0, f.ddName.str());
    set(2, f.systemName.str());
    if (seq) {
      if (w.dlbl) set(3, f.sysNumber.str());
      // Computed in 64 bits: a record length near the limit never wraps.
      const int64_t length = f.recordLength;
      set(4, f.hasVariableRecs ? "VB" : "FB");
      lrecl = AString(static_cast<long long>(f.hasVariableRecs ? length + 4 : length));
      blk = AString(static_cast<long long>(f.hasVariableRecs ? length + 8 : length));
      set(5, lrecl.str());
      set(6, blk.str());
    }
    if (skip) return true;  // the parameters come and go without a line
    const ListTemplate* in = f.hasInput ? &listTemplate(rule.first) : nullptr;
    if (in && !direct(*in, defined)) return false;
    const ListTemplate* out = f.hasOutput ? &listTemplate(rule.second) : nullptr;
    if (out && !direct(*out, defined)) return false;
    if (in) writeDirect(*in);
    if (out) writeDirect(*out);
    return true;
  };
  for (auto* n = seqFirst<DDFile*>(DDFile::list); n; n = n->nextNode()) {
    const DDFile& f = *n->element;
    const RuleEntry* chosen = nullptr;
    for (const RuleEntry& r : w.rules)
      if (matches(r.rule, f)) {
        chosen = &r;
        break;
      }
    if (!chosen) {
      if (Module::tracing(1)) {
        m.traceLine(w.header);
        m.traceLine(AString("--> BAD FILE TYPE: ddName(") + f.ddName + "), type(" +
                    AString(static_cast<int>(f.fileType)) + ")");
        m.traceLine(AString(std::string(70, '=')));
      }
      continue;
    }
    switch (chosen->rule) {
      case Rule::QywDest:
      case Rule::ZorbmpPlud: expand(chosen->first); break;
      case Rule::Hqu: {
        const char* parm = w.dlbl ? "QYWDLBL" : "QYWDBD";
        define(parm, f.ddName);
        expand(chosen->first);
        undefine(parm);
        break;
      }
      case Rule::CalledApp:
        if (f.ddName == "QYWAPP") {
          expand(chosen->second);
        } else {
          define("QYWXAPP", f.ddName);
          expand(chosen->first);
          undefine("QYWXAPP");
        }
        break;
      case Rule::Keyed:
      case Rule::Plud:
      case Rule::Sequential: {
        const bool seq = chosen->rule == Rule::Sequential;
        const bool skip = w.dlbl && seq && f.savedfileType == 14;
        if (shared && writeFileDirect(f, *chosen, seq, skip)) break;
        const char* nameParm = w.dlbl ? "QYWDLBL" : "QYWDD";
        const char* defined[6] = {nameParm, "QYWDSN"};
        size_t count = 2;
        define(nameParm, f.ddName);
        define("QYWDSN", f.systemName);
        if (seq) {
          if (w.dlbl) {
            define("QYWSYSNUM", f.sysNumber);
            defined[count++] = "QYWSYSNUM";
          }
          // Computed in 64 bits: a record length near the limit never wraps.
          const int64_t length = f.recordLength;
          define("QYWRECFM", f.hasVariableRecs ? "VB" : "FB");
          define("QYWLRECL", AString(static_cast<long long>(f.hasVariableRecs ? length + 4 : length)));
          define("QYWBLK", AString(static_cast<long long>(f.hasVariableRecs ? length + 8 : length)));
          for (const char* p : {"QYWRECFM", "QYWLRECL", "QYWBLK"}) defined[count++] = p;
        }
        if (!skip) {
          if (f.hasInput) expand(chosen->first);
          if (f.hasOutput) expand(chosen->second);
        }
        while (count > 0) undefine(defined[--count]);
        break;
      }
    }
  }
  return 1;
}

ABoolean Host_TemplateMgr::processDdFileList(const AString& member) {
  static const RuleEntry rules[] = {{Rule::QywDest, "YRB2MEZD.TPL", nullptr},
       {Rule::ZorbmpPlud, "YRB2MZOR.TPL", nullptr},
       {Rule::Hqu, "YRB2MHQU.TPL", nullptr},
       {Rule::CalledApp, "YRB2MCAL.TPL", "YRB2MEZA.TPL"},
       {Rule::Keyed, "YRB2MVSI.TPL", "YRB2MVSO.TPL"},
       {Rule::Plud, "YRB2MGSI.TPL", "YRB2MGSO.TPL"},
       {Rule::Sequential, "YRB2MSDI.TPL", "YRB2MSDO.TPL"}};
  static const FileListWriter w{
      "processDdFileList", "QYWJCX",
      "============= Host_TemplateMgr::processDdFileList =================", false,
      rules};
  return processFileList(w, member);
}

ABoolean Host_TemplateMgr::processDlblFileList(const AString& member) {
  static const RuleEntry rules[] = {{Rule::QywDest, "YRB2VEZD.TPL", nullptr},
       {Rule::Hqu, "YRB2VHQU.TPL", nullptr},
       {Rule::CalledApp, "YRB2VCAL.TPL", "YRB2VEZA.TPL"},
       {Rule::Keyed, "YRB2VVSI.TPL", "YRB2VVSO.TPL"},
       {Rule::Sequential, "YRB2VSEI.TPL", "YRB2VSEO.TPL"}};
  static const FileListWriter w{
      "processDlblFileList", "QYWJCX",
      "============= Host_TemplateMgr::processDlblFileList =================", true,
      rules};
  return processFileList(w, member);
}

ABoolean Host_TemplateMgr::processAllocFileListJW(const AString& member) {
  static const RuleEntry rules[] = {{Rule::QywDest, "YRB2CVED.TPL", nullptr},
       {Rule::CalledApp, "YRB2CVCL.TPL", "YRB2CVEA.TPL"},
       {Rule::Keyed, "YRB2CVVI.TPL", "YRB2CVVO.TPL"},
       {Rule::Sequential, "YRB2CVSI.TPL", "YRB2CVSO.TPL"}};
  static const FileListWriter w{
      "processAllocFileListJW", "QYWRXX",
      "============ Host_TemplateMgr::processAllocFileListJW ================", false,
      rules};
  return processFileList(w, member);
}

ABoolean Host_TemplateMgr::processAllocFileList(const AString& member) {
  static const RuleEntry rules[] = {{Rule::QywDest, "YRB2MTED.TPL", nullptr},
       {Rule::Hqu, "YRB2MTDL.TPL", nullptr},
       {Rule::CalledApp, "YRB2MTCL.TPL", "YRB2MTEA.TPL"},
       {Rule::Keyed, "YRB2MTVI.TPL", "YRB2MTVO.TPL"},
       {Rule::Sequential, "YRB2MTSI.TPL", "YRB2MTSO.TPL"}};
  static const FileListWriter w{
      "processAllocFileList", "QYWCLX",
      "============= Host_TemplateMgr::processAllocFileList =================", false,
      rules};
  return processFileList(w, member);
}
