// The run's template manager: it places the generated members and writes the
// preparation files of the target.
#pragma once

#include <cstdint>

#include "astring.h"
#include "gentypes.h"
#include "ylist.h"

class Tvl_Appl;
class Tvl_MapGroup;
class Tvl_Table;

class TemplateMgr {
 public:
  enum Enum_PathTypes : uint8_t { pathType_GenOut = 0, pathType_Template = 1 };

  virtual ~TemplateMgr() = default;
  virtual void close() { closed = true; }

  // The directory of the given kind; kind 0 is the folder of generated members,
  // without a trailing separator.
  virtual void resolvePath(uint8_t kind, AString& path) const;

  // Record the generated parts of a member and write its preparation files.
  virtual ABoolean add(Tvl_Appl* appl);
  virtual ABoolean add(Tvl_MapGroup* mapGroup);
  virtual ABoolean add(Tvl_Table* table);

  // Creates the run's manager in `tm`.
  static ABoolean createTemplateMgr();
  // Closes (unless closed) and deletes the run's manager; never throws.
  static void closeAndDelete();

  static TemplateMgr* tm;
  bool closed = false;
};

// The midrange target's manager: a message table becomes a message file,
// written row by row from templates.
class KS700_TemplateMgr : public TemplateMgr {
 public:
  ~KS700_TemplateMgr() override;
  // Opens the message file of the table (its generated name) and writes its head.
  ABoolean openWith(const AString& tableName);
  // Expands the template into the open message file with the current symbolic parameters.
  ABoolean writeMsgTemplate(const AString& templateName);
  // Writes the file's trailer and closes it.
  ABoolean closeMsgFile();

 private:
  ABoolean processMsgTemplate(const AString& templateName);
  class OutputFile* msgStream_ = nullptr;
};

// The job's file allocations; every object is deleted at the end of a run.
class DDFile {
 public:
  virtual ~DDFile() = default;
  static sequence list;  // seqnode<DDFile*>
};
