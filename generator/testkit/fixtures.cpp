#include "fixtures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace testkit {

namespace {

std::string trimmed(const char* text, size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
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
  std::vector<StoredMember> stored;
  ImportReport report = importStored(repeatTableRows(text, copies), stored);
  // An application takes what it names; the copies are there to scale a run,
  // and their parts name the copies only partly.
  members.keepEveryMember(copies > 1);
  const StoredNames names = storedNames(stored);
  std::set<std::string> records;
  for (const StoredMember& s : stored)
    if (s.type == kRecord) records.insert(s.name);
  for (const StoredMember& s : stored) {
    const bool scaled = s.type == kRecord || s.type == kProcess || s.type == kStmtGrp || s.type == kMap;
    for (int copy = 1; copy <= (scaled ? copies : 1); ++copy) {
      const std::string name = copy == 1 ? s.name : s.name + "X" + std::to_string(copy);
      void* part = expandStored(s, name, report);
      if (!part) continue;
      if (copy > 1 && copiesOwnFiles && !linkCopy(s.type, part, copy, records))
        report.messages.push_back("copy " + name + ": a name it gives does not fit with its suffix");
      addExpanded(s.type, name, s.group, part, names, members, report);
    }
  }
  return report;
}

std::string loadStructure(const std::string& text, MemberSet& members, int copies) {
  std::vector<StructureLine> lines;
  const std::string error = parseStructure(text, lines);
  if (!error.empty()) {
    // The reader's line errors name their fault; the kit's callers know one text.
    return "structure " + error.substr(0, error.find(':')) + ": want application, level, type and name";
  }
  std::map<std::string, std::vector<MemberSet::StructureEntry>> lists;
  for (const StructureLine& l : lines) lists[l.application].push_back(l.entry);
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

namespace {

ImportReport loadFolderFiles(const std::string& dir, MemberSet& members, ControlData& control, int copies) {
  ImportReport report = importExchange(readText(dir + "/parts.esf"), members, copies, true);
  const std::string structure = loadStructure(readText(dir + "/structure.txt"), members, copies);
  if (!structure.empty()) report.messages.push_back(structure);
  std::string error = control.load(dir + "/control.txt");
  if (error.empty()) error = control.copyFiles(copies);
  if (error.empty()) error = control.checkTarget();
  if (!error.empty()) report.messages.push_back("control data: " + error);
  return report;
}

}  // namespace

ImportReport loadFixture(const std::string& name, MemberSet& members, ControlData& control, int copies) {
  return loadFolderFiles(fixtureRoot() + "/" + name, members, control, copies);
}

ImportReport loadFolder(const std::string& dir, MemberSet& members, ControlData& control) {
  // A folder named by its user may lack the exchange file: say so rather than
  // report the import of an empty text.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir + "/parts.esf", ec)) {
    ImportReport report;
    report.messages.push_back("no exchange file " + dir + "/parts.esf");
    return report;
  }
  return loadFolderFiles(dir, members, control, 1);
}

}  // namespace testkit
