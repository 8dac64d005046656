// ConvState: the session's conversion state, its table set-up, its trace and
// the driver's four exports.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ctb.h"
#include "driver.h"
#include "wnqconv.h"

namespace convdrv {

namespace {

// Only these leading bytes of a table name are compared and remembered, so two names that differ
// later count as the same table.
constexpr size_t kTableNameBytes = 9;
constexpr size_t kApplicationBytes = 8;
constexpr size_t kWorkBytes = 2000;

std::string upper(std::string s) {
  // The cast matters because toupper is undefined for negative values, which a plain char above
  // 0x7F can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Reads a fixed-width field that need not be terminated: it stops at the first NUL or at width,
// whichever comes first.
std::string fieldName(const char* field, size_t width) {
  size_t n = 0;
  while (n < width && field[n] != '\0') ++n;
  return std::string(field, n);
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A non-digit counts as 0 but still takes a decimal place, so the bytes '8', blank, '5' contribute
// 805.
int codePage(const unsigned char* p) {
  int v = 0;
  for (size_t i = 0; i < wnq::ctb::kCodePageBytes; ++i)
    v = v * 10 + (std::isdigit(p[i]) ? p[i] - '0' : 0);
  return v;
}

}  // namespace

std::string hexText(const unsigned char* data, size_t length) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  // The cap of 32 lets hexDump pass all the remaining bytes and still get one row. Five bytes 01
  // to 05 give "01020304 05".
  for (size_t i = 0; i < length && i < 32; ++i) {
    if (i > 0 && i % 4 == 0) s += ' ';
    s += kHex[data[i] >> 4];
    s += kHex[data[i] & 0xF];
  }
  return s;
}

void ConvTrace::line(const std::string& text) {
  // The file opens on the first line written after a close, in append mode, so earlier output
  // stays. If opening fails, the line is dropped and the conversion goes on.
  if (!file_.is_open()) file_.open(fileName_, std::ios::app | std::ios::binary);
  if (file_.is_open()) file_ << text << '\n';
}

void ConvTrace::hexDump(const std::string& label, const unsigned char* data, size_t length) {
  if (length <= 32) {
    line(label + " in hex:  " + hexText(data, length));
    return;
  }
  line(label + " in hex:");
  // For 40 bytes this writes two rows: 000000 with 32 bytes and 000020 with the last 8.
  for (size_t at = 0; at < length; at += 32) {
    char offset[8];
    // The mask keeps the offset to six digits, which with the terminator fits the buffer; larger
    // offsets wrap.
    std::snprintf(offset, sizeof offset, "%06X", static_cast<unsigned>(at & 0xFFFFFF));
    line(std::string(offset) + " " + hexText(data + at, length - at));
  }
}

void ConvTrace::textDump(const std::string& label, const unsigned char* data, size_t length) {
  line(label + " in Ascii:  " +
       std::string(reinterpret_cast<const char*>(data), length < 50 ? length : 50));
}

void ConvTrace::close() {
  if (file_.is_open()) file_.close();
}

// WNQ_DUMP_DATA is read last and overrides the level from WNQTROPT. A value other than ALL becomes
// an upper-case application filter cut to 8 bytes: "payroll01" is kept as "PAYROLL0".
ConvState::ConvState() {
  work.resize(kWorkBytes);
  const char* level = std::getenv("WNQTROPT");
  traceLevel = level != nullptr && level[0] == '1' ? 1 : level != nullptr && level[0] == '2' ? 2 : 0;
  const char* dump = std::getenv("WNQ_DUMP_DATA");
  if (dump != nullptr) {
    std::string value = upper(dump);
    if (value == "ALL") {
      traceLevel = 4;
    } else {
      traceLevel = 3;
      dumpFilter = value.substr(0, kApplicationBytes);
    }
  }
}

ConvState::~ConvState() = default;

void ConvState::raise(uint32_t reason, std::initializer_list<std::string> inserts) {
  // Without a caller's block the state's own one is used, so a failure can be recorded in either
  // case.
  Cmcomp* c = comp != nullptr ? comp : &ownComp_;
  std::memset(c, 0, sizeof *c);
  c->returnCode = 8;
  c->reasonCode = reason;
  uint32_t n = 0;
  for (const std::string& text : inserts) {
    if (n == 10) break;
    // Longer texts are cut one byte short of the slot; the memset above left that last byte zero,
    // so each insert stays terminated.
    size_t len = text.size() < sizeof c->inserts[n] - 1 ? text.size() : sizeof c->inserts[n] - 1;
    std::memcpy(c->inserts[n], text.data(), len);
    ++n;
  }
  c->insertCount = n;
  throw ConversionError{};
}

void ConvState::reportFailure() {
  Cmcomp* c = comp != nullptr ? comp : &ownComp_;
  traceError(c);
  if (trace) {
    char text[1024] = {};
    uint32_t length = sizeof text;
    CMGETERROR(c, &length, text);
    trace->line(std::string("Error in converting parameter: ") + fieldName(text, sizeof text));
    // The exception has already left the walk, so the file is closed here.
    trace->close();
  }
}

void ConvState::resetCounters() {
  for (auto& c : converters)
    if (c) c->parameterCount = 0;
}

void ConvState::setApplication(const char* name) {
  application = name != nullptr ? fieldName(name, kApplicationBytes) : std::string();
}

void ConvState::openOrCloseTrace() {
  // Levels 1, 2 and 4 trace whatever the application is; level 3 needs a match with the filter.
  // Both sides are cut to 8 bytes, so longer names can still match.
  if (traceLevel == 0 || (traceLevel == 3 && upper(application) != dumpFilter &&
                          application != dumpFilter)) {
    if (trace) trace->close();
    trace.reset();
    return;
  }
  if (!trace) trace = std::make_unique<ConvTrace>(dumpFile);
}

void ConvState::setUpTable(char* field, size_t width) {
  itemName.clear();
  // A terminator must lie inside the field, because the code below reads it as a C string.
  if (std::memchr(field, '\0', width) == nullptr)
    raise(kTableMissing, {std::string(field, width)});
  std::string name = field;
  if (name.rfind("*", 0) == 0 || name.rfind("'*'", 0) == 0) {
    // The default name is fetched once and then reused for the session's lifetime.
    if (defaultName.empty()) {
      char buffer[16] = {};
      getConvTableName(buffer);
      defaultName = fieldName(buffer, kTableNameBytes);
    }
    // The resolved name goes back into the caller's field. Clearing it first and copying at most
    // width - 1 bytes leaves it terminated, with no rest of the old text.
    std::memset(field, 0, width);
    std::memcpy(field, defaultName.data(), std::min(defaultName.size(), width - 1));
    name = field;
  }
  std::string key = name.substr(0, kTableNameBytes);
  // The usual path for repeated calls: the same table, ignoring case, keeps its converters and
  // loads nothing.
  if (!currentName.empty() && upper(key) == upper(currentName)) {
    // A call naming "NONE" in between turned conversion off, not the table.
    on = true;
    return;
  }
  std::string bare = upper(trimRight(name));
  if (bare == "NONE" || bare.empty()) {
    // The current name and converters stay in place, so going from table A to NONE and back to A
    // needs no reload.
    on = false;
    return;
  }
  on = true;
  openOrCloseTrace();
  converters[0].reset();
  converters[1].reset();
  // Until set-up succeeds the name is a blank placeholder. If a step below raises, the next call
  // with the same table name tries again instead of taking the shortcut above.
  currentName = " ";
  if (bare == "BINARY" || bare == "PICTURE") {
    // These two names need no table file; one side state serves both directions.
    shared = wnq::ConvSideState{};
    shared.sourceKind = '1';
    shared.targetKind = bare == "BINARY" ? '2' : '1';
    shared.blank = shared.targetKind == '0' ? 0x40 : 0x20;
    if (!makeConverters(*this, shared.targetKind, shared, shared, converters))
      raise(kTableBad, {name});
    currentName = key;
    return;
  }
  if (!wnq::ctb::isUsableName(trimRight(name))) raise(kTableMissing, {name});
  loadNamedTable(name);
  currentName = key;
  createConverters(name);
}

void ConvState::loadNamedTable(const std::string& name) {
  wnq::ConvSideState& d1 = sides[0];
  wnq::ConvSideState& d2 = sides[1];
  // Both sides start afresh, so nothing from the previous table survives into the flags derived at
  // the end.
  d1 = wnq::ConvSideState{};
  d2 = wnq::ConvSideState{};
  d1.direction = 1;
  d2.direction = 2;
  Cmcomp* c = comp != nullptr ? comp : &ownComp_;
  wnq::ctb::ReadOptions options;
  options.trimPadding = false;
  options.traceMissing = true;
  wnq::ctb::ReadResult read = wnq::ctb::readTable(name, table, c, options);
  if (read == wnq::ctb::ReadResult::kFatal) throw ConversionError{};
  if (read == wnq::ctb::ReadResult::kNotUsable) {
    if (wnq::ctb::useExit(name, d1, d2, c) != 0) throw ConversionError{};
    // guarded answers with the block's return code, so anything readTable left there must go once
    // the exit has supplied the table.
    std::memset(c, 0, sizeof *c);
  } else if (table[wnq::ctb::kTablesFlagAt] == wnq::ctb::kFlagSet) {
    wnq::ctb::useFileTables(table, d1, d2);
    if (trace) {
      char address[32];
      std::snprintf(address, sizeof address, "%p", static_cast<const void*>(d1.singleTable));
      trace->line(std::string("Reset Conversion table address ") + address);
      trace->hexDump("Conversion table", d1.singleTable, wnq::ctb::kTranslationBytes);
      trace->close();
    }
  } else {
    // Direction 2 mirrors direction 1. With local kind '1' and remote '0', side 1 goes from '1' to
    // '0' and side 2 from '0' to '1'.
    d1.sourceKind = static_cast<char>(table[wnq::ctb::kLocalKindAt]);
    d1.targetKind = static_cast<char>(table[wnq::ctb::kRemoteKindAt]);
    d2.sourceKind = d1.targetKind;
    d2.targetKind = d1.sourceKind;
    d1.sourceCodePage = d2.targetCodePage = codePage(table + wnq::ctb::kLocalCodePageAt);
    d1.targetCodePage = d2.sourceCodePage = codePage(table + wnq::ctb::kRemoteCodePageAt);
    d1.sourceDoubleCodePage = d2.targetDoubleCodePage =
        codePage(table + wnq::ctb::kLocalDoubleCodePageAt);
    d1.targetDoubleCodePage = d2.sourceDoubleCodePage =
        codePage(table + wnq::ctb::kRemoteDoubleCodePageAt);
  }
  for (wnq::ConvSideState* s : {&d1, &d2}) {
    // Runs for all three table sources and overrides any earlier blank. The blank follows the
    // target: 0x40 is the EBCDIC space, 0x20 the ASCII one.
    s->blank = s->targetKind == '0' ? 0x40 : 0x20;
    s->translateSingle = s->singleTable != nullptr;
    s->translateDouble = s->doubleTable != nullptr;
  }
}

void ConvState::createConverters(const std::string& name) {
  // The driver runs on the client: its local side must be the Intel kind.
  if (sides[0].sourceKind != '1' ||
      !makeConverters(*this, sides[0].targetKind, sides[0], sides[1], converters)) {
    // The caller has already recorded the name, so it is withdrawn here; otherwise the next call
    // would take the shortcut with no usable converters.
    currentName = " ";
    raise(kTableBad, {name});
  }
}

void ConvState::convert(uint32_t direction, unsigned char* client, unsigned char* server,
                        const unsigned char* description, size_t limit) {
  // Checked before the subtraction below, since directions 1 and 2 index converters 0 and 1.
  if (direction != 1 && direction != 2) raise(kBadDirection);
  ParmConverter* c = converters[direction - 1].get();
  if (c == nullptr) raise(kTableBad, {currentName});
  if (trace && trace->timeText.empty()) {
    std::time_t now = std::time(nullptr);
    char text[64] = {};
    std::strftime(text, sizeof text, "%c", std::localtime(&now));
    // In the C locale, 19 characters hold weekday (3), month (3), day (2), time (8) and three
    // blanks, which drops the year.
    trace->timeText = std::string(text).substr(0, 19);
  }
  c->convertParameter(client, server, description, limit);
}

// The session holds the state as an untyped pointer and convStateDelete frees it. A failed
// allocation is caught in guarded.
ConvState& stateOf(CmSession* session) {
  if (session->convState == nullptr) session->convState = new ConvState();
  return *static_cast<ConvState*>(session->convState);
}

}  // namespace convdrv

using convdrv::ConvState;

namespace {

// Runs an entry: a conversion failure is reported and answered as the
// completion block's return code; nothing escapes the extern "C" boundary.
template <typename Body>
int32_t guarded(CmSession* session, Cmcomp* comp, Body body) {
  // Stays null if creating the state throws, which is why the handler tests it.
  ConvState* state = nullptr;
  try {
    state = &convdrv::stateOf(session);
    // Must precede the body, so that raise fills this caller's block.
    if (comp != nullptr) state->comp = comp;
    body(*state);
  } catch (const ConvState::ConversionError&) {
    if (state != nullptr) state->reportFailure();
  } catch (const std::bad_alloc&) {
    if (comp != nullptr) {
      std::memset(comp, 0, sizeof *comp);
      comp->returnCode = 8;
      comp->reasonCode = 7025;
      traceError(comp);
    }
  }
  return comp != nullptr ? static_cast<int32_t>(comp->returnCode) : 8;
}

}  // namespace

extern "C" int32_t InitDriver(void** entries) {
  trace(5, (std::string("Initialize conversion driver:  ") + convdrv::kDriverLevel).c_str());
  if (entries == nullptr) return 8;
  // Callers reach the functions by position: 0 resets for a call, 1 deletes, 2 converts. The array
  // must have room for three pointers.
  entries[0] = reinterpret_cast<void*>(&convStateResetOnCall);
  entries[1] = reinterpret_cast<void*>(&convStateDelete);
  entries[2] = reinterpret_cast<void*>(&wnqconv);
  return 0;
}

extern "C" int32_t convStateResetOnCall(CmSession* session, CmLinkDesc* link, Cmcomp* comp,
                                        const char* application) {
  if (session == nullptr || link == nullptr || comp == nullptr) return 8;
  comp->returnCode = 0;
  comp->reasonCode = 0;
  comp->insertCount = 0;
  return guarded(session, comp, [&](ConvState& state) {
    state.setUpTable(link->ConversionTable, sizeof link->ConversionTable);
    if (state.on) state.resetCounters();
    // Comes last, so a failed table set-up leaves the previous application name in place.
    state.setApplication(application);
  });
}

extern "C" int32_t convStateDelete(CmSession* session) {
  if (session == nullptr) return 0;
  delete static_cast<ConvState*>(session->convState);
  // Clearing the pointer makes a second delete harmless and lets a later call create a new state.
  session->convState = nullptr;
  return 0;
}

extern "C" int32_t wnqconv(CmSession* session, CmConvDesc* desc, void* clientData,
                           void* serverData, unsigned char* parmDesc, Cmcomp* comp) {
  if (session == nullptr || desc == nullptr || comp == nullptr || clientData == nullptr ||
      serverData == nullptr || parmDesc == nullptr) {
    if (comp != nullptr) {
      std::memset(comp, 0, sizeof *comp);
      comp->returnCode = 8;
      comp->reasonCode = 7155;
      std::snprintf(comp->inserts[0], sizeof comp->inserts[0], "wnqconv");
      comp->insertCount = 1;
      traceError(comp);
    }
    return 8;
  }
  comp->returnCode = 0;
  comp->reasonCode = 0;
  comp->insertCount = 0;
  return guarded(session, comp, [&](ConvState& state) {
    state.setUpTable(desc->tableName, sizeof desc->tableName);
    // With conversion off, the call succeeds and leaves the data untouched.
    if (!state.on) return;
    // With no application name, the count restarts at every parameter; with one, it runs on until
    // the next convStateResetOnCall.
    if (state.application.empty()) state.resetCounters();
    state.convert(desc->direction, static_cast<unsigned char*>(clientData),
                  static_cast<unsigned char*>(serverData), parmDesc,
                  convdrv::kMaxDescriptionBytes);
  });
}
