// The run's template manager: it places the generated members and writes the
// preparation files of the target by expanding template files line by line
// with the run's symbolic parameters. One manager class per target system.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "astring.h"
#include "files.h"
#include "gentypes.h"
#include "modelstate.h"
#include "ylist.h"

class Module;
class ModuleSlot;
class Tvl_Appl;
class Tvl_MapGroup;
class Tvl_Table;
class Tvl_File;
class SymParmSlot;

// The batch program types, the only ones an execution job runs.
constexpr uint8_t appType_MainBatch = 1;
constexpr uint8_t appType_CalledBatch = 3;
// A MAIN program that reaches a batch target's managers runs its batch main
// line (the analysis stops one that converses), so its job is a MAINBATCH
// program's.
constexpr uint8_t appType_Main = 0;
inline bool runsAsBatchJob(uint8_t appType) {
  return appType == appType_MainBatch || appType == appType_CalledBatch || appType == appType_Main;
}

// Module tags of the preparation output units.
extern ModuleSlot modYRBSPTPL, modYRBSPHST, modYRBSPDDF, modYRBSPLRN;

// Conditions of the managers. A failed check (severe message 3), a severe
// error (message 62) and a template line that did not expand (message 65,
// severity 0: the expansion goes on).
[[noreturn]] void assertFailed(Module& module, int line, const char* expression);
[[noreturn]] void severeError(Module& module, const AString& text);
void templateLineWarning(Module& module, long line, const AString& templateName, const AString& streamName);

// A symbolic parameter defined for a scope, removed also when the run unwinds.
class ScopedSymParm {
 public:
  ScopedSymParm(const char* name, const AString& value);
  ~ScopedSymParm();
  ScopedSymParm(const ScopedSymParm&) = delete;
  ScopedSymParm& operator=(const ScopedSymParm&) = delete;

 private:
  const char* name_;
};

class TemplateMgr {
 public:
  enum Enum_PathTypes : uint8_t {
    pathType_GenOut = 0,
    pathType_Template = 1,
    pathType_PrepDest = 2,
    pathType_UserLinkEdit = 3,
    pathType_UserBind = 4
  };

  TemplateMgr() = default;
  TemplateMgr(const TemplateMgr&) = delete;
  TemplateMgr& operator=(const TemplateMgr&) = delete;

  // The seven operations. A manager that has nothing to write for an
  // operation answers true.
  virtual ~TemplateMgr() = default;
  virtual ABoolean open() { return 1; }
  virtual ABoolean close() { return 1; }
  virtual ABoolean add(Tvl_Appl* appl);
  virtual ABoolean add(Tvl_MapGroup* mapGroup);
  virtual ABoolean add(Tvl_Table* table);
  virtual ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                                   OutputFile& outStream);

  // The directory of a kind: absolute, without a trailing separator; "."
  // when none is configured.
  void resolvePath(Enum_PathTypes kind, AString& path) const;
  // Opens <generated-output directory>/<name><extension> for output.
  void openMemberFile(const AString& name, const AString& extension, OutputFile& file) const;

  // The preparation settings as symbolic parameters, and their removal.
  ABoolean setPrepSettings(const YrbPrepSettings* settings);
  ABoolean removePrepSettings();
  // Upper-cased unless the target is KS700; AsIs keeps the case.
  static void setSymParm(const char* name, const char* value);
  static void setSymParm(const char* name, const AString& value);
  static void setSymParmAsIs(const char* name, const char* value);

  // Creates the run's manager from QYWENV; false when one exists already or
  // its open failed. `generatedParts` (the caller's 1200-byte table, may be
  // null) makes the run configuration-managed. A member name (mbrName) that
  // no member file can carry ends the run with severe message 87 before any
  // file is made; an open that fails leaves no manager behind, so nothing
  // writes to the files it did not open.
  static ABoolean createTemplateMgr(unsigned char* generatedParts = nullptr);
  // Closes (unless configuration-managed) and deletes the run's manager; never throws.
  static void closeAndDelete();

  static TemplateMgr* tm;

  // Whether `name` can name a member file of the generated-output directory:
  // not empty, no folder in it ("/" or "\"), not hidden (a leading ".") and
  // no ".." anywhere.
  static bool isMemberFileName(const AString& name);

  // Forgets the templates found and read so far, for a caller that changes
  // them between two expansions of one manager.
  void forgetTemplates() {
    foundTemplates_.clear();
    templateLines_.clear();
  }

  ABoolean _doPrepFlag = 0;
  ABoolean _doExecFlag = 0;
  OutputFile prpStream;
  OutputFile jcpStream;
  ABoolean isLORN = 0;

 protected:
  // <generated-output directory>/<base><extension>; a base that is no member
  // file name is refused with severe message 58 naming the path.
  AString memberPath(const AString& base, const AString& extension) const;
  // Finds the template `name` in `directory` as findFile does (a template
  // found nowhere ends the run), once per run for each name and directory.
  void findTemplate(const AString& name, const AString& directory, AString& path);
  // A template line as read, and split at its references (%NAME%), so that
  // the lines a run expands for every file of its jobs are parsed once.
  struct TemplateLine {
    struct Piece {
      std::string text;  // the text, or the name as written
      std::string key;   // a name's look-up key
      bool reference = false;
    };
    // The lines a host template acts on instead of writing them.
    enum class Directive : uint8_t { None, Alloc, Dd, Dlbl, Link };
    explicit TemplateLine(std::string line);
    std::string text;
    bool closed = true;  // every reference ends with its '%'
    Directive directive = Directive::None;  // known when the line is read, not at each expansion
    std::vector<Piece> pieces;
  };
  // A template's lines as read from its file, with the value QYWTEMPLATE
  // takes while they are expanded.
  struct KeptTemplate {
    std::vector<TemplateLine> lines;
    AString pathValue;  // QYWTEMPLATE's value, as defining it stores it
  };
  // Reads the template at `path` line by line (numbered from 1) with
  // QYWTEMPLATE defined as its path. A run expands the same small templates
  // for every file of its jobs, so each is read from its file once and kept.
  void readTemplate(const AString& path, const std::function<void(long, const TemplateLine&)>& onLine);
  // The template at `path`, read on first use; it stays where it is until
  // forgetTemplates, so a caller that expands it many times may hold on to it.
  const KeptTemplate& keptTemplate(const AString& path);
  // readTemplate for a template kept already; QYWTEMPLATE is defined through
  // `slot` when one is given (a caller that expands many times).
  // A template, not a std::function: the file lists expand a kept template
  // for every file of a job, and each wrapped call would be a heap block.
  template <class OnLine>
  static void readKept(const KeptTemplate& kept, OnLine&& onLine, SymParmSlot* slot = nullptr) {
    defineTemplateParm(kept, slot);
    long number = 0;
    try {
      // A directive line expands other templates, which may add to the map:
      // its lines stay where they are.
      for (const TemplateLine& line : kept.lines) onLine(++number, line);
    } catch (...) {
      removeTemplateParm(slot);
      throw;
    }
    removeTemplateParm(slot);
  }
  // Expands one line into the stream (cut to 72 characters when asked), or
  // writes it as read with message 65 when a reference is not closed.
  static void writeExpanded(Module& module, long number, const TemplateLine& line, const AString& templateName,
                            OutputFile& out, bool cut);
  // QYWTEMPLATE around the lines of readKept, through `slot` when one is given.
  static void defineTemplateParm(const KeptTemplate& kept, SymParmSlot* slot);
  static void removeTemplateParm(SymParmSlot* slot);
  // Trace line of a unit when tracing is on at `level`.
  static void trace(Module& module, unsigned level, const AString& text);

 private:
  std::map<std::string, std::string> foundTemplates_;  // name and directory to path
  std::map<std::string, KeptTemplate> templateLines_;  // by path
};

class Host_TemplateMgr : public TemplateMgr {
 public:
  ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                           OutputFile& outStream) override;

  // Chooses the user's own file of a kind when it exists, else the default
  // template from the template directory.
  ABoolean findUserTemplate(const AString& fileName, AString& directory, AString& templateName,
                            Enum_PathTypes kind);

  // The frame every add operation of a host manager runs its steps in: the
  // trace "ABoolean " + operation, the checks of the streams its flags call
  // for, and in a configuration-managed run open before and close after the
  // steps (the steps are skipped when open fails; close gives the result).
  ABoolean addFrame(const AString& operation, const std::function<void()>& steps, bool checkJcp = true);

  // The file allocation statements of the job, into jcxStream.
  ABoolean processDdFileList(const AString& member);
  ABoolean processDlblFileList(const AString& member);
  ABoolean processAllocFileListJW(const AString& member);
  ABoolean processAllocFileList(const AString& member);

  Enum_System targetSystem{};
  AString linkTemplate;
  AString bindTemplateDir;
  AString linkTemplateDir;
  OutputFile jcxStream;
  OutputFile cljStream;

 protected:
  // Whether the expansion is the midrange target's: it adds QYWPOSSIGN,
  // takes bind templates from the template directory and writes ALLOC
  // statements for "?ALLOC?".
  virtual bool midrange() const { return false; }
  // Opens a run file named <member><extension> with the part type defined
  // while its path is resolved.
  void openRunFile(OutputFile& file, const AString& member, const char* partType, const char* extension,
                   const char* traceText);
  // Forgets the user link-edit and bind files of an earlier part.
  void resetUserFiles();
  // The run's member name, which names the run files.
  static AString runMember();
  // QYWTPROC: characters 1-4 of the user identifier padded with "Z", then
  // characters 4-5 and 7-8 of the generation time.
  static AString procedureName();

 private:
  // The directory the template `templateName` of a part type is found in.
  AString templateDirectory(const AString& type, const AString& templateName) const;
  // A stream that is not open, or failed, stops the run.
  static void checkStream(const OutputFile& outStream);
  // The lines of the template `name` of `directory` expanded into the
  // stream, its directives followed, with the expansion's parameters defined.
  void expandLines(const AString& member, const AString& name, const AString& directory, OutputFile& outStream);
  // expandLines for the template `name` kept already.
  void expandKept(const AString& member, const AString& name, const KeptTemplate& kept, OutputFile& outStream,
                  SymParmSlot* templateSlot = nullptr);
  struct FileListWriter;
  struct DirectLines;
  ABoolean processFileList(const FileListWriter& writer, const AString& member);
  // A directive met inside the expansion of its own kind is an ordinary line.
  bool inLinkTemplate_ = false;
  bool inFileList_ = false;
};

// The base of the first mainframe system's managers: the run's preparation
// command file (".PRP"), its preparation job (".JCP", or the REXX procedure
// ".RXP" of a configuration-managed run) and its execution job (".JCX", or
// ".CLX" for BAW), and the link-edit and bind control files of each part.
class KRO_TemplateMgr : public Host_TemplateMgr {
 public:
  ABoolean open() override;
  ABoolean close() override;
  ABoolean processLinkFile(const AString& member, const AString& linkTemplateName);
  ABoolean processBindFile(const AString& member, const AString& bindTemplateName);

  // How the batch-like managers differ (KROBATCH, BAW, and KROTOVA's program steps).
  struct Design {
    const char* name;      // class name in the trace lines
    bool baw;              // BAW's templates and checks, else KROBATCH's
    bool formatModule;     // map groups get their format-module steps
    bool programOptions;   // the mapping program needs genMspPlud or genMspSeq, and is named +"P1"
  };

 protected:
  // The program steps of a table, mapping program or application: the
  // configuration-managed ".RXP" step (with its link file and records) or the
  // ordinary command file step.
  void programSteps(const AString& member, const char* linkTemplateName);
  // The format-module steps of a map group.
  void formatModuleSteps(const AString& entry);
  // The compile, bind and link-edit steps of an application with the
  // templates of the target.
  void applicationPrepSteps(const AString& member, const Tvl_Appl* appl, const char* defaultBind,
                            const char* sqlLink, const char* plainLink, const char* sqlJob, const char* plainJob);
  ABoolean addTable(const Design& d, Tvl_Table* table, const std::function<void(const AString&)>& after = {});
  ABoolean addBatchMapGroup(const Design& d, Tvl_MapGroup* mapGroup);
  ABoolean addBatchAppl(const Design& d, Tvl_Appl* appl);
  // The flag of a recorded part: `flag`, or `noLinkFlag` when the run does not link-edit.
  static int32_t partFlag(int32_t flag, int32_t noLinkFlag);
};

// The hierarchical database's transaction manager: message processing (ZORVS)
// and batch message processing (ZORBMP), one design.
class ZOR_TemplateMgr : public KRO_TemplateMgr {
 public:
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;

 protected:
  explicit ZOR_TemplateMgr(bool bmp) : bmp_(bmp) {}

 private:
  // The steps of one mapping program: the configuration-managed step, link
  // file and records, or the ordinary command and job steps.
  void mappingProgramSteps(const AString& member, const char* jobTemplate);
  bool bmp_;
};
class ZORBMP_TemplateMgr final : public ZOR_TemplateMgr {
 public:
  ZORBMP_TemplateMgr() : ZOR_TemplateMgr(true) {}
};
class ZORVS_TemplateMgr final : public ZOR_TemplateMgr {
 public:
  ZORVS_TemplateMgr() : ZOR_TemplateMgr(false) {}
};
class KROTOVA_TemplateMgr final : public KRO_TemplateMgr {
 public:
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;

 private:
  // A ".PPT" or ".PCT" file of the transaction monitor's tables and its step.
  void tableEntry(const char* templateName, const AString& name, const char* extension, const char* partType);
};
class KROBATCH_TemplateMgr final : public KRO_TemplateMgr {
 public:
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;
};
class BAW_TemplateMgr final : public KRO_TemplateMgr {
 public:
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;
};
// The second mainframe system's managers: run files ".PRP", ".JCP" and
// ".JCX" in both kinds of run, and the link-edit template of each application
// kept for the job's link directive.
class YUL_TemplateMgr : public Host_TemplateMgr {
 public:
  ABoolean open() override;
  ABoolean close() override;
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;

 protected:
  explicit YUL_TemplateMgr(bool tova) : tova_(tova) {}

 private:
  // Trace, stream checks and the configuration-managed open and close around the steps.
  ABoolean frame(const char* operation, const char* streamCheck, bool streamsGood,
                 const std::function<void()>& steps);
  // The transaction monitor's program table entry of a member.
  void programEntry(const AString& member, const char* rdo, const char* macro);
  bool tova_;
};
class YULBATCH_TemplateMgr final : public YUL_TemplateMgr {
 public:
  YULBATCH_TemplateMgr() : YUL_TemplateMgr(false) {}
};
class YULTOVA_TemplateMgr final : public YUL_TemplateMgr {
 public:
  YULTOVA_TemplateMgr() : YUL_TemplateMgr(true) {}
};
// The virtual-machine system's manager (conversational monitor and batch):
// a preparation command file, a preparation REXX procedure and a REXX
// execution file for the run, and a link-edit file per program.
class JW_TemplateMgr final : public Host_TemplateMgr {
 public:
  ABoolean open() override;
  ABoolean close() override;
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;
  ABoolean processLinkFile(const AString& member, const AString& linkTemplateName);

 private:
  void checkStreams(int line) const;
  // The REXX step, link-edit file and command step of a program or format module.
  void programSteps(const AString& member, const char* partType, const char* linkTemplateName,
                    const char* recordExtension, int32_t recordKind);
};
// The midrange target's manager: a preparation command file and the CL
// program, job and run files; a message table becomes a message file, written
// row by row from templates.
class KS700_TemplateMgr : public Host_TemplateMgr {
 protected:
  bool midrange() const override { return true; }

 public:
  ABoolean open() override;
  ABoolean close() override;
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;

  // Opens the message file of the table (its generated name) and writes its head.
  ABoolean openWith(const AString& tableName);
  // Expands the template into the open message file with the current symbolic parameters.
  ABoolean writeMsgTemplate(const AString& templateName);
  // Writes the file's trailer and closes it.
  ABoolean closeMsgFile();
  // The CL job step and preparation step of a message table's file.
  ABoolean addMsgFile(const Tvl_Table* table);
  // The preparation step of a file's DDS source.
  ABoolean addDDSFile(const Tvl_File* file);

  OutputFile msgStream;
  OutputFile clrStream;
  ABoolean clFilesOpen = 0;

 private:
  // Message rows: no directives, a fixed part type, lines cut at 78 characters.
  ABoolean processMsgTemplate(const AString& templateName, OutputFile& outStream);
  // Opens the CL job file (and the CL program file) named after `member` with their heads.
  void openClFiles(const AString& member, bool program);
  AString clMember_, clpMember_;  // the names the CL job and program files were opened with
};

// The PC transaction-monitor target: its own expansion, no directives, no cut.
class QL5TOVA_TemplateMgr final : public TemplateMgr {
 public:
  ABoolean open() override;
  ABoolean close() override;
  ABoolean add(Tvl_Appl* appl) override;
  ABoolean add(Tvl_MapGroup* mapGroup) override;
  ABoolean add(Tvl_Table* table) override;
  ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                           OutputFile& outStream) override;

 private:
  AString runFilePath(const AString& member, const char* partType, const char* extension) const;
  void checkPrepStream(int line) const;
  // The program table entry (".PPT") of a program, its preparation step and record.
  void writeProgramEntry(const AString& name, const char* templateName);
};

// One allocation of the job's file list. The list belongs to the run: empty at
// its start and end, it grows with every collect.
// A job lists every described file of the run, so its entries come from the
// run arena.
class DDFile : public RunAllocated {
 public:
  // Appended to the run's list at once.
  DDFile(const AString& ddName, const AString& systemName, const AString& sysNumber, uint8_t fileType,
         uint8_t savedfileType, ABoolean isHQU, ABoolean isCalledApp, ABoolean isZorbmpPlud);
  DDFile(const DDFile&) = delete;
  DDFile& operator=(const DDFile&) = delete;
  virtual ~DDFile() = default;

  static ABoolean collect(const Tvl_Appl* appl);
  static ABoolean exists(const AString& ddName);
  static void dump();
  // Deletes every entry.
  static void clearList();

  AString ddName;
  AString systemName;
  AString sysNumber;
  uint8_t fileType = 0;
  uint8_t savedfileType = 0;
  ABoolean isHQU = 0;
  ABoolean isCalledApp = 0;
  ABoolean isZorbmpPlud = 0;
  ABoolean hasInput = 0;
  ABoolean hasOutput = 0;
  ABoolean hasVariableRecs = 0;
  ABoolean isQYWDEST = 0;
  int32_t recordLength = 0;

  static sequence list;  // seqnode<DDFile*>, owned; each entry holds its own node

 private:
  // A job lists every described file: its node comes with the entry instead of
  // being allocated and freed on its own.
  seqnode<DDFile*> node_{this};
};

// The caller's table of generated parts (50 entries of 24 bytes).
class GeneratedParts {
 public:
  static constexpr size_t kEntries = 50;
  static constexpr size_t kEntrySize = 24;
  static constexpr size_t kNameLength = 12;
  static constexpr size_t kKindOffset = 16;
  static constexpr size_t kFlagOffset = 20;
  // Records a file in the first free entry; a full table drops it.
  static void add(const AString& fileName, int32_t kind, int32_t flag);
  static unsigned char* table;  // the run's table, null without one
};
