#include "fixtures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace testkit {

namespace {

// Single-byte settings with the national characters of the test code page
// and ":" as the SQL host-variable mark.
void setUpPartLibrary() {
  NlsSettings s{};
  s.sqlHostMark1 = ':';
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  CmnInitialize(&s);
}

std::string trimmed(const char* text, size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

std::string describe(const MessageRecord* r) {
  auto* b = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + sizeof *r);
  std::string out = std::to_string(b->number) + " line " + std::to_string(b->line);
  const StoredInsert* insert = b->firstInsert.get();
  for (unsigned i = 0; i < b->insertCount && insert; ++i, insert = insert->next.get())
    out += " '" + trimmed(reinterpret_cast<const char*>(insert->data.get()), insert->length) + "'";
  return out;
}

void collectMessages(const MessageRecord* list, const std::string& prefix, std::vector<std::string>& out) {
  for (const MessageRecord* r = list; r; r = r->next.get())
    if (r->type == '4' || r->type == '5') out.push_back(prefix + describe(r));
}

// Parses a block's process logic: the text before the I/O, then, when there
// is one, the text after it behind the process-option segment. Answers the
// trees (null for an empty block); the parse's memory goes to `members`.
void* parseLogic(const std::string& name, const ExpandedFun* f, bool process, MemberSet& members,
                 ImportReport& report) {
  std::string text(f->before.get() ? f->before.get() : "", f->before.get() ? f->beforeLength : 0);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  uint32_t optionStart = 0xFFFFFFFFu, optionEnd = 0xFFFFFFFFu;
  if (process && f->after.get() && f->afterLength) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    optionStart = static_cast<uint32_t>(text.size());
    text += "OPTION";
    optionEnd = static_cast<uint32_t>(text.size() - 1);
    text += '\n';
    std::string after(f->after.get(), f->afterLength);
    while (!after.empty() && after.back() == '\0') after.pop_back();
    text += after;
  }
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) return nullptr;
  void* trees = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock *arena = nullptr, *messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  const uint32_t code = CmnParse(text.data(), optionStart, optionEnd, 2, 0, 0, nullptr, &trees, &comments, &arena,
                                 &messageArena, &messages, &result);
  collectMessages(messages, "parse " + name + ": ", report.messages);
  if (code != 0) report.messages.push_back("parse " + name + ": code " + std::to_string(code));
  members.keepParse(arena, messageArena, result);
  return trees;
}

// The names of the text's statement groups. The import stores a group as a
// process part under the process kind, so only the text tells them apart.
std::set<std::string> groupNames(const std::string& text) {
  static const std::regex tag(R"(^:GROUP\s+NAME\s*=\s*'?([^\s'.]+))", std::regex::icase | std::regex::multiline);
  std::set<std::string> out;
  for (std::sregex_iterator i(text.begin(), text.end(), tag), end; i != end; ++i) out.insert((*i)[1].str());
  return out;
}

// Appends `suffix` to the name held in `field` (of `width` bytes with its
// ending NUL); false when the longer name does not fit.
bool appendToName(char* field, size_t width, const std::string& suffix) {
  const std::string name = trimmed(field, width);
  if (name.empty()) return true;
  if (name.size() + suffix.size() + 1 > width) return false;
  std::memset(field, 0, width);
  std::memcpy(field, (name + suffix).data(), name.size() + suffix.size());
  return true;
}

// Names in `field` the copy `copy` of the file it names, as the control data's
// copies of the file descriptions are named.
void nameFileCopy(char* field, size_t width, int copy) {
  const std::string name = trimmed(field, width);
  if (name.empty()) return;
  const std::string copied = copyName(name, copy, std::min(width - 1, kFileNameLength));
  std::memset(field, 0, width);
  std::memcpy(field, copied.data(), copied.size());
}

// Ties a copy to the copies of what it names: a record to its file and the
// record it redefines, a process to its object record.
bool linkCopy(uint8_t type, void* part, int copy, const std::set<std::string>& records) {
  const std::string suffix = "X" + std::to_string(copy);
  if (type == kRecord) {
    auto* r = static_cast<ExpandedRcd*>(part);
    nameFileCopy(r->fileName, sizeof r->fileName, copy);
    return appendToName(r->redefines, sizeof r->redefines, suffix);
  }
  if (type == kProcess) {
    auto* f = static_cast<ExpandedFun*>(part);
    if (!records.count(trimmed(f->object, sizeof f->object))) return true;
    return appendToName(f->object, sizeof f->object, suffix);
  }
  return true;
}

// Marks the edit kind of every map variable with an edit routine, which the
// development environment keeps in memory beside the stored part: 4 when the
// routine is a process or statement group of the text, 3 when it is a table.
void setMapEditKinds(ExpandedMap* map, const std::set<std::string>& blocks, const std::set<std::string>& tables) {
  constexpr uint8_t kTableEdit = 3, kStatementGroupEdit = 4;
  for (MapField* f = map->fields.get(); f; f = f->next.get()) {
    MapFieldVar* v = f->variable.get();
    const MapEdits* e = v ? v->mapEdits.get() : nullptr;
    if (!e) continue;
    const std::string routine = trimmed(e->editRoutine, sizeof e->editRoutine);
    if (blocks.count(routine)) v->workingSpace[0] = kStatementGroupEdit;
    else if (tables.count(routine)) v->workingSpace[0] = kTableEdit;
  }
}

}  // namespace

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string fixtureRoot() { return TESTKIT_FIXTURE_DIR; }

std::vector<std::string> fixtureNames() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(fixtureRoot()))
    if (e.is_directory()) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ImportReport::text() const {
  std::string out = "import code " + std::to_string(code);
  for (const std::string& m : messages) out += "\n  message " + m;
  for (const std::string& m : notStored) out += "\n  not stored: " + m;
  return out;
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

}  // namespace

ImportReport importExchange(const std::string& text, MemberSet& members, int copies, bool copiesOwnFiles) {
  setUpPartLibrary();
  ImportReport report;
  char* buffer = nullptr;
  uint32_t length = 0;
  EsfControlBlock* block = nullptr;
  report.code = CmnEsfParseString(repeatTableRows(text, copies).c_str(), &buffer, &length, &block);
  if (block) {
    collectMessages(block->messageList, "", report.messages);
    for (const EsfMemberListEntry* e = block->memberList; e; e = e->next.get())
      if (e->stored != '1') report.notStored.push_back(trimmed(e->memberName, sizeof e->memberName));
  }
  struct Stored {
    uint8_t type;
    std::string name, group;
    std::string body;
  };
  std::vector<Stored> stored;
  const std::set<std::string> groups = groupNames(text);
  for (uint32_t at = 0; buffer && at + sizeof(MemberHeader) <= length;) {
    MemberHeader h;
    std::memcpy(&h, buffer + at, sizeof h);
    at += sizeof h;
    if (h.bodyLength > length - at) break;
    uint8_t type = memberTypeOf(h.type);
    if (type == kProcess && groups.count(trimmed(h.name, sizeof h.name))) type = kStmtGrp;
    if (type) {
      Stored s{type, trimmed(h.name, sizeof h.name), trimmed(h.secondaryName, sizeof h.secondaryName),
               std::string(buffer + at, h.bodyLength)};
      // A map member's header names its group first and the map second.
      if (type == kMap) std::swap(s.name, s.group);
      else s.group.clear();
      stored.push_back(std::move(s));
    }
    at += h.bodyLength;
  }
  CmnEsfParseStringFree(&buffer, &block);

  std::set<std::string> records, blocks, tables;
  for (const Stored& s : stored) {
    if (s.type == kRecord) records.insert(s.name);
    if (s.type == kProcess || s.type == kStmtGrp) blocks.insert(s.name);
    if (s.type == kTable) tables.insert(s.name);
  }
  for (const Stored& s : stored) {
    const bool scaled = s.type == kRecord || s.type == kProcess || s.type == kStmtGrp || s.type == kMap;
    for (int copy = 1; copy <= (scaled ? copies : 1); ++copy) {
      void* flat = CmnMalloc(static_cast<uint32_t>(s.body.size()));
      std::memcpy(flat, s.body.data(), s.body.size());
      void* part = nullptr;
      const uint32_t rc = CmnGetExpandedMemberFromOffsets(&part, partTypeFlag(s.type), flat);
      CmnFree(flat);
      const std::string name = copy == 1 ? s.name : s.name + "X" + std::to_string(copy);
      if (rc != 0 || !part) {
        report.messages.push_back("expand " + name + ": code " + std::to_string(rc));
        continue;
      }
      if (copy > 1 && copiesOwnFiles && !linkCopy(s.type, part, copy, records))
        report.messages.push_back("copy " + name + ": a name it gives does not fit with its suffix");
      if (s.type == kMap) setMapEditKinds(static_cast<ExpandedMap*>(part), blocks, tables);
      void* trees = nullptr;
      if (s.type == kProcess || s.type == kStmtGrp)
        trees = parseLogic(name, static_cast<ExpandedFun*>(part), s.type == kProcess, members, report);
      members.add(s.type, name, part, s.group, trees);
    }
  }
  return report;
}

std::string loadStructure(const std::string& text, MemberSet& members, int copies) {
  std::map<std::string, std::vector<MemberSet::StructureEntry>> lists;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string appl, level, type, function, extra;
    if (!(words >> appl) || appl[0] == '#') continue;
    words >> level >> type >> function;
    const bool digits = !level.empty() && level.size() < 6 &&
                        std::all_of(level.begin(), level.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoul(level) == 0 || function.empty() || (words >> extra))
      return "structure line " + std::to_string(number) + ": want application, level, type and name";
    lists[appl].push_back({function, type, static_cast<uint32_t>(std::stoul(level))});
  }
  for (auto& [appl, entries] : lists) {
    // Each copy of the processes stands in the structure as the original does.
    const std::vector<MemberSet::StructureEntry> original = entries;
    for (int copy = 2; copy <= copies; ++copy)
      for (MemberSet::StructureEntry e : original) {
        e.name += "X" + std::to_string(copy);
        entries.push_back(e);
      }
    if (!members.setStructure(appl, entries)) return "structure names no application of the fixture: " + appl;
  }
  return std::string();
}

ImportReport loadFixture(const std::string& name, MemberSet& members, ControlData& control, int copies) {
  const std::string dir = fixtureRoot() + "/" + name;
  ImportReport report = importExchange(readText(dir + "/parts.esf"), members, copies, true);
  const std::string structure = loadStructure(readText(dir + "/structure.txt"), members, copies);
  if (!structure.empty()) report.messages.push_back(structure);
  std::string error = control.load(dir + "/control.txt");
  if (error.empty()) error = control.copyFiles(copies);
  if (error.empty()) error = control.checkTarget();
  if (!error.empty()) report.messages.push_back("control data: " + error);
  return report;
}

}  // namespace testkit
