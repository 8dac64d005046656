/*
 * Loads a folder's exchange parts, structure and control data into a MemberSet and a ControlData.
 * The parts go in first, because a structure is accepted only for an application the set knows.
 * Failures of the later steps join the import's messages in the returned report, so callers must
 * read it.
 */
#include "fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace testkit {

// A file that cannot be opened gives empty text, not an error.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string fixtureRoot() { return TESTKIT_FIXTURE_DIR; }

// Sorted, since directory iteration has no specified order; a missing root throws.
std::vector<std::string> fixtureNames() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(fixtureRoot()))
    if (e.is_directory()) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string loadStructure(const std::string& text, MemberSet& members, int copies) {
  std::vector<StructureLine> lines;
  const std::string error = parseStructure(text, lines);
  if (!error.empty()) {
    // The reader's line errors name their fault; the kit's callers know one text.
    return "structure " + error.substr(0, error.find(':')) + ": want application, level, type and name";
  }
  // Grouped because setStructure takes an application's whole list at once; entries keep their
  // line order.
  std::map<std::string, std::vector<MemberSet::StructureEntry>> lists;
  for (const StructureLine& l : lines) lists[l.application].push_back(l.entry);
  for (auto& [appl, entries] : lists) {
    // Each copy of the processes stands in the structure as the original does.
    const std::vector<MemberSet::StructureEntry> original = entries;
    // With copies = 3, entry P is followed by PX2 and PX3, after all the originals; with 1 nothing
    // is added.
    for (int copy = 2; copy <= copies; ++copy)
      for (MemberSet::StructureEntry e : original) {
        e.name += "X" + std::to_string(copy);
        entries.push_back(e);
      }
    // Applications earlier in name order keep the structure already set when a later one fails.
    if (!members.setStructure(appl, entries)) return "structure names no application of the fixture: " + appl;
  }
  return std::string();
}

namespace {

ImportReport loadFolderFiles(const std::string& dir, MemberSet& members, ControlData& control, int copies) {
  ImportReport report = importExchange(readText(dir + "/parts.esf"), members, copies);
  const std::string structure = loadStructure(readText(dir + "/structure.txt"), members, copies);
  if (!structure.empty()) report.messages.push_back(structure);
  // The first control step to fail skips the rest, so at most one control message is added.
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
  // The error code overload makes an unreadable path count as missing instead of throwing.
  if (!std::filesystem::is_regular_file(dir + "/parts.esf", ec)) {
    ImportReport report;
    report.messages.push_back("no exchange file " + dir + "/parts.esf");
    return report;
  }
  return loadFolderFiles(dir, members, control, 1);
}

}  // namespace testkit
