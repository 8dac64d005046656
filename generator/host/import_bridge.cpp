// The bridge from the import's stored members to the generator's member list.
// Everything it learns comes from the import's own results: the member file
// it wrote (each member's kind, names and flat part) and its result list,
// which tells the statement groups from the processes stored under the same
// part kind.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <malloc.h>
#include <map>
#include <set>

#include "esfhost.h"
#include "import_messages.h"
#include "host_internal.h"

namespace esfhost {

namespace {

// Single-byte settings with the national characters of the test code page
// and ":" as the SQL host-variable mark.
void setUpPartLibrary() {
  NlsSettings s{};
  s.sqlHostMark1 = ':';
  static_assert(sizeof kNationalCharacters - 1 == sizeof s.nationalChars);
  std::memcpy(s.nationalChars, kNationalCharacters, sizeof s.nationalChars);
  CmnInitialize(&s);
}

// The in-memory import reads a header line of its own before the text: the
// text's line N is the import's line N + 1.
constexpr uint32_t kImportLinesBeforeText = 1;

// "number line L 'insert' ...: text", or for a message without a line
// "number in PART ..." with the part it is filed under. `linesBefore`: the
// lines the reader counted before the text's first.
std::string describe(const CmnEsfListedMessage& m, uint32_t linesBefore) {
  const uint32_t line = m.line > linesBefore ? m.line - linesBefore : m.line;
  std::string out = std::to_string(m.number) + " " + CmnEsfMessagePlace(line, m.partNamed, m.part);
  for (const std::string& insert : m.inserts) out += " '" + insert + "'";
  // The line ends with the message's text, as esfimport and esfdump print it.
  return out + ": " + CmnEsfMessageLine(m.number, m.inserts);
}

void collectMessages(const MessageRecord* list, const std::string& prefix, std::vector<std::string>& out,
                     uint32_t linesBefore = 0) {
  for (const CmnEsfListedMessage& m : CmnEsfListMessages(list)) out.push_back(prefix + describe(m, linesBefore));
}

// The I/O option of a process that does no I/O of its own.
constexpr uint8_t kExecuteOption = 6;

// The caller kinds of the statement parse: what its statements stand in
// decides what they may name (QYWCLOS as a FIND's or TEST's process, say).
constexpr uint8_t kProcessCaller = 0, kMainFunctionCaller = 2;

// Where a statement parse's memory goes: the arena the set's parses share
// (`shared`), or that of the members expanded for a run (`run`).
struct ParseKeep {
  MemberSet* shared = nullptr;
  MemberSet::RunParses* run = nullptr;
};

// Parses `text` (its process-option segment from `optionStart` to
// `optionEnd`, or none) as statements of a `callerKind` block. Answers the
// trees (null for a text of blanks only); the parse's memory goes to
// `keep`, its messages to `report`.
void* parseText(const std::string& name, std::string text, uint32_t optionStart, uint32_t optionEnd,
                uint8_t callerKind, const ParseKeep& keep, ImportReport& report) {
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) return nullptr;
  void* trees = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock *arena = keep.shared ? keep.shared->treeArenaEnd() : keep.run->end, *messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  const uint32_t code = CmnParse(text.data(), optionStart, optionEnd, 2, callerKind, 0, nullptr, &trees, &comments,
                                 &arena, &messageArena, &messages, &result);
  collectMessages(messages, "parse " + name + ": ", report.messages);
  if (code != 0) report.messages.push_back("parse " + name + ": code " + std::to_string(code));
  if (keep.shared) {
    keep.shared->keepTreeArena(arena);
    keep.shared->keepParse(nullptr, messageArena, result);
  } else {
    keep.run->keepArena(arena);
    keep.run->held.push_back({messageArena, result});
  }
  return trees;
}

// A stored text without the NULs that end it.
std::string storedText(const char* text, uint32_t length) {
  std::string out(text ? text : "", text ? length : 0);
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

// Parses a block's process logic: the text before the I/O, then, for a
// process whose option does I/O, the process-option segment (the statement
// that performs the I/O) and the text after it. The segment stands on a line
// of its own after every line of the text, an empty text's one line included,
// so the statements' line numbers are those the generator counts for the
// block. Answers the trees (null for an empty block).
void* parseLogic(const std::string& name, const ExpandedFun* f, bool process, const ParseKeep& keep,
                 ImportReport& report) {
  std::string text = storedText(f->before.get(), f->beforeLength);
  uint32_t optionStart = 0xFFFFFFFFu, optionEnd = 0xFFFFFFFFu;
  if (process && f->option != kExecuteOption) {
    text += '\n';
    optionStart = static_cast<uint32_t>(text.size());
    text += "OPTION";
    optionEnd = static_cast<uint32_t>(text.size() - 1);
    if (f->after.get() && f->afterLength) text += storedText(f->after.get(), f->afterLength);
  }
  return parseText(name, std::move(text), optionStart, optionEnd, kProcessCaller, keep, report);
}

// Parses the statements of each main-function entry of an application and
// hangs their trees on the entry, where the generator's main process takes
// them; an entry without statements keeps none.
void parseMainFunctions(const std::string& application, ExpandedApp* app, const ParseKeep& keep,
                        ImportReport& report) {
  for (AppMainFun* f = app->mainFuns.get(); f; f = f->next.get()) {
    const std::string name = application + "." + fieldText(f->name, sizeof f->name);
    setMainFunTrees(*f, parseText(name, storedText(f->statements.get(), f->statementsLength), 0xFFFFFFFFu,
                                  0xFFFFFFFFu, kMainFunctionCaller, keep, report));
  }
}

// Marks the edit kind of every map variable with an edit routine, which the
// development environment keeps in memory beside the stored part: 4 when the
// routine is a stored process or statement group, 3 when it is a table.
void setMapEditKinds(ExpandedMap* map, const StoredNames& names) {
  constexpr uint8_t kTableEdit = 3, kStatementGroupEdit = 4;
  forEachEditRoutine(map, [&](MapFieldVar& v, const std::string& routine) {
    if (names.blocks.count(routine)) v.workingSpace[0] = kStatementGroupEdit;
    else if (names.tables.count(routine)) v.workingSpace[0] = kTableEdit;
  });
}

}  // namespace

std::string ImportReport::text() const {
  std::string out = "import code " + std::to_string(code);
  for (const std::string& m : messages) out += "\n  message " + m;
  for (const std::string& m : notStored) out += "\n  not stored: " + m;
  return out;
}

namespace {

// The member file as the import writes it, each member's flat part going
// straight into a text of its own size: the file never stands whole in
// memory beside the members taken from it.
struct MemberStream {
  struct Written {
    MemberHeader header;
    std::string body;
  };
  std::vector<Written> members;
  MemberHeader header{};
  size_t headerHave = 0;  // bytes of `header` received
  std::string body;
  bool inBody = false;
};

ssize_t writeMembers(void* cookie, const char* data, size_t size) {
  auto* s = static_cast<MemberStream*>(cookie);
  try {
    for (size_t used = 0; used < size;) {
      if (!s->inBody) {
        const size_t n = std::min(size - used, sizeof(MemberHeader) - s->headerHave);
        std::memcpy(reinterpret_cast<char*>(&s->header) + s->headerHave, data + used, n);
        s->headerHave += n;
        used += n;
        if (s->headerHave < sizeof(MemberHeader)) break;
        s->headerHave = 0;
        s->body.clear();
        s->body.reserve(s->header.bodyLength);
        s->inBody = true;
      }
      const size_t n = std::min<size_t>(size - used, s->header.bodyLength - s->body.size());
      s->body.append(data + used, n);
      used += n;
      if (s->body.size() == s->header.bodyLength) {
        s->members.push_back(MemberStream::Written{s->header, std::move(s->body)});
        s->inBody = false;
      }
    }
  } catch (...) {
    errno = ENOMEM;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

ImportReport importStored(const std::string& text, std::vector<StoredMember>& stored) {
  setUpPartLibrary();
  ImportReport report;
  MemberStream written;
  FILE* memberFile = fopencookie(&written, "wb", cookie_io_functions_t{nullptr, writeMembers, nullptr, nullptr});
  EsfControlBlock* block = nullptr;
  const auto note = [](void* data, uint32_t line) {
    if (line > kImportLinesBeforeText) static_cast<ImportReport*>(data)->continuedLines.push_back(line - kImportLinesBeforeText);
  };
  const EsfContinuationNote before = EsfSetContinuationNote(note, &report);
  // The text is read up to its first NUL, as a C string is.
  report.code = EsfParseTextTo(text.c_str(), std::strlen(text.c_str()), memberFile, &block);
  EsfSetContinuationNote(before, nullptr);
  if (memberFile != nullptr && std::fclose(memberFile) != 0 && report.code < kEsfRunRefused)
    report.code = kEsfRunRefused;
  // From run code 8 on the import hands over no member.
  if (report.code > kEsfRunWarnings) written.members.clear();
  // Which of the stored blocks of each name are statement groups, in the
  // order the import listed them: a process and a group may share a name.
  std::map<std::string, std::deque<bool>> groups;
  if (block) {
    collectMessages(block->messageList, "", report.messages, kImportLinesBeforeText);
    for (const EsfMemberListEntry* e = block->memberList; e; e = e->next.get()) {
      const std::string name = fieldText(e->memberName, sizeof e->memberName);
      const uint8_t listed = memberTypeOf(e->memberType);
      if (e->stored != '1') {
        report.notStored.push_back(name);
        continue;
      }
      ++report.stored;
      if (listed == kStmtGrp || listed == kProcess) groups[name].push_back(listed == kStmtGrp);
    }
  }
  if (report.code <= kEsfRunWarnings && written.inBody) report.messages.push_back("the member file ends inside a member");
  for (MemberStream::Written& w : written.members) {
    const MemberHeader& h = w.header;
    uint8_t type = memberTypeOf(h.type);
    const std::string name = fieldText(h.name, sizeof h.name);
    if (type == kProcess) {
      std::deque<bool>& order = groups[name];
      if (!order.empty()) {
        if (order.front()) type = kStmtGrp;
        order.pop_front();
      }
    }
    if (type) {
      StoredMember s{type, name, fieldText(h.secondaryName, sizeof h.secondaryName), std::move(w.body)};
      // A map member's header names its group first and the map second.
      if (type == kMap) std::swap(s.name, s.group);
      else s.group.clear();
      stored.push_back(std::move(s));
    }
    std::string().swap(w.body);
  }
  CmnEsfParseFree(&block);
  return report;
}

StoredNames storedNames(const std::vector<StoredMember>& stored) {
  StoredNames out;
  for (const StoredMember& s : stored) {
    if (s.type == kProcess || s.type == kStmtGrp) out.blocks.insert(s.name);
    if (s.type == kTable) out.tables.insert(s.name);
  }
  return out;
}

namespace {

// Expands the flat part `body` of a member of `type`.
void* expandFlat(uint8_t type, const std::string& body, const std::string& name, ImportReport& report) {
  if (body.empty() || body.size() > UINT32_MAX) {
    report.messages.push_back("expand " + name + ": no part");
    return nullptr;
  }
  void* flat = CmnMalloc(static_cast<uint32_t>(body.size()));
  if (!flat) {
    report.messages.push_back("expand " + name + ": no memory");
    return nullptr;
  }
  std::memcpy(flat, body.data(), body.size());
  void* part = nullptr;
  const uint32_t rc = CmnGetExpandedMemberFromOffsets(&part, partTypeFlag(type), flat);
  CmnFree(flat);
  if (rc != 0 || !part) {
    report.messages.push_back("expand " + name + ": code " + std::to_string(rc));
    return nullptr;
  }
  return part;
}

// Readies an expanded part as the generator takes it; answers the trees of a
// process's or statement group's logic.
void* prepareExpanded(uint8_t type, const std::string& name, void* part, const StoredNames& names,
                      const ParseKeep& keep, ImportReport& report) {
  if (type == kMap) setMapEditKinds(static_cast<ExpandedMap*>(part), names);
  if (type == kAppl) parseMainFunctions(name, static_cast<ExpandedApp*>(part), keep, report);
  if (type == kProcess || type == kStmtGrp)
    return parseLogic(name, static_cast<ExpandedFun*>(part), type == kProcess, keep, report);
  return nullptr;
}

}  // namespace

void* expandStored(const StoredMember& member, const std::string& name, ImportReport& report) {
  return expandFlat(member.type, member.body, name, report);
}

void addExpanded(uint8_t type, const std::string& name, const std::string& group, void* part,
                 const StoredNames& names, MemberSet& members, ImportReport& report) {
  void* trees = prepareExpanded(type, name, part, names, ParseKeep{&members, nullptr}, report);
  members.add(type, name, part, group, trees);
}

bool expandEntry(MemberSet::Entry& entry, const StoredNames& names, MemberSet::RunParses& parses) {
  // The import reported what the expansion and the parses have to say.
  ImportReport unused;
  void* part = expandFlat(entry.type, entry.flat, entry.name, unused);
  if (!part) return false;
  void* trees = prepareExpanded(entry.type, entry.name, part, names, ParseKeep{nullptr, &parses}, unused);
  entry.part = part;
  entry.def.plain.part = part;
  if (entry.type == kProcess || entry.type == kStmtGrp) entry.def.block.treeList = trees;
  return true;
}

void releaseEntry(MemberSet::Entry& entry) {
  if (entry.part) CmnFreeExpandedMemberFromOffsets(entry.part, partTypeFlag(entry.type));
  entry.part = nullptr;
  entry.def.plain.part = nullptr;
  if (entry.type == kProcess || entry.type == kStmtGrp) entry.def.block.treeList = nullptr;
}

// Stores the member `s` in `members` in its stored form, after expanding it
// once as a run will: what its expansion and the parse of its logic report
// is the import's to say.
static void addStoredMember(StoredMember& s, const std::shared_ptr<const StoredNames>& names, MemberSet& members,
                            ImportReport& report) {
  void* part = expandFlat(s.type, s.body, s.name, report);
  if (!part) return;
  MemberSet::RunParses parses;
  prepareExpanded(s.type, s.name, part, *names, ParseKeep{nullptr, &parses}, report);
  parses.free();
  CmnFreeExpandedMemberFromOffsets(part, partTypeFlag(s.type));
  members.addStored(s.type, s.name, s.group, std::move(s.body), names);
}

namespace {

// Every table row line of `text` (one that starts with ":row.") `copies` times.
std::string repeatTableRows(const std::string& text, int copies) {
  if (copies <= 1) return text;
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(at, end - at);
    const bool row = line.size() >= 5 && (line.compare(0, 5, ":row.") == 0 || line.compare(0, 5, ":ROW.") == 0);
    for (int i = 0; i < (row ? copies : 1); ++i) out += line;
    at = end;
  }
  return out;
}

// Writes `name` into the fixed-width name field `field` (`width` bytes with
// its ending NUL); false, with the field as it was, when it does not fit.
bool setName(char* field, size_t width, const std::string& name) {
  if (name.size() + 1 > width) return false;
  std::memset(field, 0, width);
  std::memcpy(field, name.data(), name.size());
  return true;
}

// The name of copy `copy` (2 on) of the record `name`. A segment of the
// hierarchical database keeps within the eight characters a PSB gives its
// sensitive segments, so its copies are cut short as the files' copies are.
struct CopyNames {
  std::set<std::string> records, segments;
  std::string of(const std::string& name, int copy) const {
    if (segments.count(name)) return copyName(name, copy, sizeof PsbEntry{}.segment - 1);
    return name + "X" + std::to_string(copy);
  }
};

// Ties copy `copy` of a part to the copies of what it names: a record to the
// copy of its file (named as ControlData::copyFiles names the copies of the
// file descriptions) and of the record it redefines, a process to the copy
// of its object record. False when a name does not fit with its suffix.
bool linkCopy(uint8_t type, void* part, int copy, const CopyNames& names) {
  if (type == kRecord) {
    auto* r = static_cast<ExpandedRcd*>(part);
    const std::string file = fieldText(r->fileName, sizeof r->fileName);
    const size_t longest = std::min(sizeof r->fileName - 1, kFileNameLength);
    if (!file.empty()) setName(r->fileName, sizeof r->fileName, copyName(file, copy, longest));
    const std::string redefined = fieldText(r->redefines, sizeof r->redefines);
    return redefined.empty() || setName(r->redefines, sizeof r->redefines, names.of(redefined, copy));
  }
  if (type == kProcess) {
    auto* f = static_cast<ExpandedFun*>(part);
    const std::string object = fieldText(f->object, sizeof f->object);
    return !names.records.count(object) || setName(f->object, sizeof f->object, names.of(object, copy));
  }
  return true;
}

// Makes every PCB of a PSB sensitive to the copies of the segments it names,
// so that the copied processes' calls reach a PCB as the originals' do: after
// each sensitive segment that is a copied record, its copies 2 to `copies`,
// their parents the copies of its parent when that is a copied record too.
// False when memory runs out.
bool extendPsb(ExpandedPsb* psb, int copies, const CopyNames& names) {
  for (PsbEntry* e = psb->entries.get(); e != nullptr; e = e->next.get()) {
    const std::string segment = fieldText(e->segment, sizeof e->segment);
    if (!names.records.count(segment)) continue;
    const std::string parent = fieldText(e->parent, sizeof e->parent);
    PsbEntry* last = e;
    for (int copy = 2; copy <= copies; ++copy) {
      auto* c = static_cast<PsbEntry*>(CmnMalloc(sizeof(PsbEntry)));
      if (!c) return false;
      std::memcpy(c, e, sizeof *c);
      setName(c->segment, sizeof c->segment, names.of(segment, copy));
      if (names.records.count(parent)) setName(c->parent, sizeof c->parent, names.of(parent, copy));
      c->next = last->next;
      last->next = c;
      last = c;
    }
    e = last;
  }
  return true;
}

// The flat parts stand in the heap in the order the import wrote them and
// go one by one as their members are expanded into part memory, which the
// heap cannot hand them to: the freed pages are given back to the system as
// they add up, so the flat parts and the expanded members do not both stand
// whole at the peak.
constexpr size_t kFreedBeforeReturn = 8u << 20;
void returnFreedHeap() { malloc_trim(0); }

}  // namespace

ImportReport importExchange(const std::string& text, MemberSet& members, int copies) {
  copies = std::max(copies, 1);
  std::vector<StoredMember> stored;
  // Without copies the text goes to the import as it stands: a copy of a
  // large text would only add to the import's memory.
  const std::string repeated = copies > 1 ? repeatTableRows(text, copies) : std::string();
  ImportReport report = importStored(copies > 1 ? repeated : text, stored);
  returnFreedHeap();
  if (copies == 1) {
    // Each member stays in its stored form and is expanded when a run reads
    // it: the set holds the flat parts, not every expanded part at once.
    const auto names = std::make_shared<const StoredNames>(storedNames(stored));
    for (StoredMember& s : stored) addStoredMember(s, names, members, report);
    members.keepEveryMember(false);
    return report;
  }
  const StoredNames names = storedNames(stored);
  CopyNames copyNames;
  for (const StoredMember& s : stored)
    if (s.type == kRecord) copyNames.records.insert(s.name);
  // The segments are known from the PSBs, before any record is copied.
  for (const StoredMember& s : stored) {
    if (s.type != kPsb || copies <= 1) continue;
    auto* psb = static_cast<ExpandedPsb*>(expandStored(s, s.name, report));
    for (const PsbEntry* e = psb ? psb->entries.get() : nullptr; e != nullptr; e = e->next.get())
      copyNames.segments.insert(fieldText(e->segment, sizeof e->segment));
    if (psb) CmnFreeExpandedMemberFromOffsets(psb, partTypeFlag(s.type));
  }
  size_t freed = 0;
  for (StoredMember& s : stored) {
    const bool scaled = s.type == kRecord || s.type == kProcess || s.type == kStmtGrp || s.type == kMap;
    for (int copy = 1; copy <= (scaled ? copies : 1); ++copy) {
      const std::string name =
          copy == 1 ? s.name : s.type == kRecord ? copyNames.of(s.name, copy) : s.name + "X" + std::to_string(copy);
      void* part = expandStored(s, name, report);
      if (!part) continue;
      if (copy > 1 && !linkCopy(s.type, part, copy, copyNames))
        report.messages.push_back("copy " + name + ": a name it gives does not fit with its suffix");
      if (s.type == kPsb && copies > 1 && !extendPsb(static_cast<ExpandedPsb*>(part), copies, copyNames))
        report.messages.push_back("PSB " + name + ": no memory for the copies of its segments");
      addExpanded(s.type, name, s.group, part, names, members, report);
    }
    // Expanded, the flat part is no longer needed: its memory goes to the
    // parts that follow.
    freed += s.body.size();
    std::string().swap(s.body);
    if (freed >= kFreedBeforeReturn) {
      returnFreedHeap();
      freed = 0;
    }
  }
  // Each generate task takes what its application, map group or table names.
  // The copies are there to scale a run, and their parts name the copies only
  // partly: a set with copies hands every member to every task.
  members.keepEveryMember(copies > 1);
  return report;
}

}  // namespace esfhost
