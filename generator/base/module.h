// Module tags and tracing. Every source unit of the generator libraries owns one
// tag ("YRB" and five letters) with a two-character level; the tags of a run
// are kept in one registry, which heads the trace file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "astring.h"
#include "gentypes.h"

class OutputFile;

class Module {
 public:
  Module(const char* tag, const char* level);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Opens the trace file (once per run) and sets the trace level.
  void start(const AString& name, unsigned long level);
  static OutputFile& Stream();
  // The prefix of this module's trace lines: "<" last five of the tag "-" level ">".
  AString trace() const;

  const AString& tag() const { return tag_; }
  const AString& level() const { return level_; }

  // True when a writer with this threshold traces.
  static bool tracing(unsigned threshold) { return bShowTrace && traceLevel >= threshold; }
  // Writes prefix, text and an end of line (which flushes) to the trace stream.
  void traceLine(const AString& text) const;

  // The registered modules in registration order (empty when there is none).
  static size_t registeredCount();
  static const Module* registered(size_t index);  // 0-based

  static uint32_t traceLevel;
  static ABoolean bShowTrace;

 private:
  AString tag_;
  AString level_;
};

// The module tag of one source unit: built by the unit's initialiser at the
// start of a run and destroyed by its terminator at the end.
class ModuleSlot {
 public:
  ModuleSlot(const char* tag, const char* level) : tag_(tag), level_(level) {}
  ~ModuleSlot() { destroy(); }
  void build();
  void destroy();
  bool live() const { return module_ != nullptr; }
  // The tag; outside a run it is built on first use.
  Module& get() {
    if (!module_) build();
    return *module_;
  }
  operator Module&() { return get(); }
  const char* tagText() const { return tag_; }

 private:
  const char* tag_;
  const char* level_;
  Module* module_ = nullptr;
};

// One source unit of a library: its tag and what its initialiser builds and its
// terminator destroys besides the tag.
struct UnitEntry {
  ModuleSlot* slot;
  void (*init)();
  void (*term)();
};

// Runs a library's unit table as one priority class: initialisers from the last
// entry back to the first, terminators in the opposite order.
void runUnitInitialisers(const UnitEntry* table, size_t count);
void runUnitTerminators(const UnitEntry* table, size_t count);

// True while the process is being aborted; terminators are then skipped.
extern bool gnProcessAborting;

// The base library's start and end of a run.
void GN1initDLL();
void GN1termDLL();

// The trace stream is built closed by the trace module's initialiser.
void buildTraceStream();
void destroyTraceStream();
