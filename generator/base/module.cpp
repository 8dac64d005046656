/*
 * Keeps the registry of module tags and the one trace stream, and drives the start and end of a
 * run from a unit table. Building a slot creates its Module, whose constructor adds it to the
 * registry. Module::start later opens the stream, heads it with the registered tags and turns
 * tracing on, and traceLine then writes through Stream(). buildTraceStream has to come before
 * start, so that the file is opened on the run's own stream and not on the shared fallback.
 */
#include "module.h"

#include "condition.h"
#include "files.h"
#include "ylist.h"

uint32_t Module::traceLevel = 0;
ABoolean Module::bShowTrace = 0;
bool gnProcessAborting = false;

namespace {
sequence* registry = nullptr;  // seqnode<Module*>
OutputFile* traceStream = nullptr;
}  // namespace

Module::Module(const char* tag, const char* level) : tag_(tag), level_(level) {
  if (!registry) registry = new sequence;
  seqAppend<Module*>(*registry, this);
}

Module::~Module() {
  // The first module destroyed takes the whole registry with it; the other
  // modules are left alone until a new registry is started.
  if (registry) {
    seqFreeAll<Module*>(*registry);
    delete registry;
    registry = nullptr;
  }
}

size_t Module::registeredCount() { return registry ? static_cast<size_t>(registry->count) : 0; }

const Module* Module::registered(size_t index) {
  if (!registry) return nullptr;
  // Positions in the sequence count from 1, so index 0 asks for position 1.
  auto* n = static_cast<seqnode<Module*>*>(registry->elementAtPosition(static_cast<int>(index) + 1));
  return n ? n->element : nullptr;
}

AString Module::trace() const {
  AString t = tag_;
  // Justifying to a shorter width keeps the right end: "YRBSVMON" becomes "SVMON", and with level
  // "A2" the prefix is "<SVMON-A2>".
  t.rightJustify(5);
  return AString("<") + t + "-" + level_ + ">";
}

void Module::traceLine(const AString& text) const { Stream() << trace() << text << yendl; }

OutputFile& Module::Stream() {
  if (!traceStream) {
    // Outside a run: a closed stream, which writes nothing.
    static OutputFile closedStream;
    return closedStream;
  }
  return *traceStream;
}

void buildTraceStream() {
  delete traceStream;
  traceStream = new OutputFile;
  traceStream->setFlushEachLine(true);
}

void destroyTraceStream() {
  OutputFile* s = traceStream;
  // Cleared before the delete, so that Stream() answers the closed fallback, not a dying object,
  // if it is called meanwhile.
  traceStream = nullptr;
  delete s;
}

extern ModuleSlot modYRBSVMON;

void Module::start(const AString& name, unsigned long level) {
  OutputFile& s = Stream();
  if (!s.isOpen()) {
    s.open(name, 2, 0);
    if (!s.isOpen()) {
      Cnd_Severe c(modYRBSVMON, 1, 62);
      c.addInsert("YRBSVMON");
      c.addInsert(AString("Cannot open trace file") + name);
      c.trap();
    }
    s << "Module tags for Pellgrave COBOL Generator" << yendl;
    s << " Module     LV" << yendl;
    s << "--------------" << yendl;
    for (size_t i = 0; i < registeredCount(); ++i) {
      const Module* m = registered(i);
      AString t = m->tag();
      AString l = m->level();
      s << t.rightJustify(8) << "    " << l.rightJustify(2) << yendl;
    }
    s << "--------------" << yendl << yendl;
  }
  // Levels 0 to 5 are kept and anything higher becomes 6, so 900 is stored as 6 and passes every
  // threshold up to 6.
  traceLevel = level > 5 ? 6 : static_cast<uint32_t>(level);
  bShowTrace = 1;
}

void ModuleSlot::build() {
  destroy();
  module_ = new Module(tag_, level_);
}

void ModuleSlot::destroy() {
  Module* m = module_;
  module_ = nullptr;
  delete m;
}

void runUnitInitialisers(const UnitEntry* table, size_t count) {
  // The index is tested before it is lowered, so the unsigned count ends at 0 without wrapping,
  // and an empty table does nothing.
  for (size_t i = count; i-- > 0;) {
    if (table[i].slot) table[i].slot->build();
    if (table[i].init) table[i].init();
  }
}

void runUnitTerminators(const UnitEntry* table, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // A terminator that closes a file may report a failure; the others still run.
    try {
      if (table[i].term) table[i].term();
    } catch (...) {
    }
    if (table[i].slot) table[i].slot->destroy();
  }
}
