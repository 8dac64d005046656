// Every application of one exchange file generated, as esfgen generates them:
// the example's order run copied 16, 64, 256 and 1,024 times under new names
// (its parts, items and maps). Three ways of holding the files ("files"):
// - 0, own files: each copy's records name files of its own, each described
//   in the control data;
// - 1, shared files: every copy reads ORDERS and writes ACCEPTED through
//   records of its own, so each file holds a record of every copy;
// - 2, shared records: every copy reads ORDERS and writes ACCEPTED through the
//   same two records, as the programs of a shop read one master file.
// Each is run with the run job written (the example's control data asks for
// it) and without it. What grows with the copies beside a program comes
// only from own files, 2 described per copy: the generator's model of every
// program holds a file for each file the control data describes, and the run
// job lists each of them. A program takes the records it names, not the
// other records of a file it uses, so with shared files it is given what it
// is given alone.
// The counter "per_application" is the time of one generation.
//
// Finding what a program takes should not grow beyond what it takes: what one
// member names is found once per call. SelectEveryApplication measures that
// selection alone: its counters are the members taken per application and
// the time per member taken.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "esfhost.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Copy k of a name: its template with the copy's three letters, so each copy
// keeps the name's length limits.
const std::map<std::string, std::string> kCopyNames = {
    {"ACC-NO", "AN{}"},          {"ACC-REGION", "AR-{}"},  {"ACC-VALUE", "AV-{}"},   {"ACC-WRITE", "AW-{}"},
    {"ACCEPTED", "AC{}"},        {"ACCREC", "AQ{}"},       {"ORD-LINE", "OL-{}"},    {"ORD-MAIN", "OM-{}"},
    {"ORD-NO", "ON{}"},          {"ORD-PRICE", "OP-{}"},   {"ORD-QTY", "OQ{}"},      {"ORD-READ", "OD-{}"},
    {"ORD-REGION", "OG-{}"},     {"ORDERS", "OS{}"},       {"ORDGRP", "OG{}"},       {"ORDREC", "OC{}"},
    {"ORDRUN", "OR{}"},          {"ORDWS", "OW{}"},        {"READERR", "RE{}"},      {"REGION-CODE", "RC-{}"},
    {"REGION-NAME", "RN-{}"},    {"REGIONS", "RG{}"},      {"SHOW-FAILED", "SF-{}"}, {"SHOW-TOTALS", "ST-{}"},
    {"TOTALS", "TO{}"},          {"WS-ACCEPTED", "WA-{}"}, {"WS-READ", "WD-{}"},     {"WS-REGION-NAME", "WG-{}"},
    {"WS-REJECTED", "WJ-{}"},    {"WS-TOTAL", "WT-{}"},    {"WS-VALUE", "WV-{}"},
};

std::string copyLetters(int k) {
  return {static_cast<char>('A' + k / 676), static_cast<char>('A' + k / 26 % 26), static_cast<char>('A' + k % 26)};
}

// The names every copy keeps with shared records: the two files, their
// records and the records' items.
const std::set<std::string> kSharedNames = {"ORDERS", "ORDREC", "ORD-NO",   "ORD-REGION", "ORD-QTY",  "ORD-PRICE",
                                           "ACCEPTED", "ACCREC", "ACC-NO", "ACC-REGION", "ACC-VALUE"};

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '@' || c == '$' || c == '-';
}

// `text` with every name of the table, as a whole word, renamed for copy k
// (the shared names aside when `keep` is set).
std::string renamed(const std::string& text, int k, bool keep = false) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (!nameCharacter(text[i])) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && nameCharacter(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    auto it = kCopyNames.find(word);
    if (it == kCopyNames.end() || (keep && kSharedNames.count(word))) {
      out += word;
    } else {
      std::string name = it->second;
      name.replace(name.find("{}"), 2, copyLetters(k));
      out += name;
    }
    i = end;
  }
  return out;
}

struct Inputs {
  std::string parts, control, structure;
};

// The files each copy reads and writes, and their records.
constexpr const char* kFiles[] = {"ORDERS", "ACCEPTED"};
constexpr const char* kFileRecords[] = {"ORDREC", "ACCREC"};

enum Files { kOwnFiles, kSharedFiles, kSharedRecords };

Inputs copies(int n, Files files, bool runJob) {
  const std::string parts = readFile(EXAMPLES_DIR "/parts.esf");
  const std::string structure = readFile(EXAMPLES_DIR "/structure.txt");
  std::string control = readFile(EXAMPLES_DIR "/control.txt");
  Inputs in;
  const size_t body = parts.find('\n') + 1;
  in.parts = parts.substr(0, body);
  std::string described;
  for (int k = 0; k < n; ++k) {
    std::string copy = renamed(parts.substr(body), k, files == kSharedRecords);
    if (files == kSharedFiles)
      for (const char* file : kFiles) {
        const std::string from = "FILENAME=" + renamed(file, k);
        for (size_t at = copy.find(from); at != std::string::npos; at = copy.find(from, at + 1))
          copy.replace(at, from.size(), std::string("FILENAME=") + file);
      }
    if (files == kSharedRecords && k > 0)  // the first copy holds the shared records
      for (const char* record : kFileRecords) {
        const size_t from = copy.find(std::string(":RECORD NAME=") + record + " ");
        const std::string end = ":ERECORD.\n";
        copy.erase(from, copy.find(end, from) + end.size() - from);
      }
    in.parts += copy;
    in.structure += renamed(structure, k);
    if (files == kOwnFiles)
      for (const char* file : kFiles) described += "  - fileName = " + renamed(file, k) + "\n    kind = 3\n";
  }
  const std::string list = "fileDescriptions\n";
  control.insert(control.find(list) + list.size(), described);
  if (!runJob) {
    const std::string ask = "genExecJcl = 1";
    control.replace(control.find(ask), ask.size(), "genExecJcl = 0");
  }
  in.control = control;
  return in;
}

// The copies' control data and members, imported; false (and the benchmark
// skipped) when they do not import cleanly.
bool load(benchmark::State& state, const Inputs& in, esfhost::ControlData& control, esfhost::MemberSet& members) {
  if (const std::string error = control.parse(in.control); !error.empty()) {
    state.SkipWithError(("control data: " + error).c_str());
    return false;
  }
  std::vector<esfhost::StructureLine> structure;
  if (const std::string error = esfhost::parseStructure(in.structure, structure); !error.empty()) {
    state.SkipWithError(("structure list: " + error).c_str());
    return false;
  }
  const esfhost::ImportReport report = esfhost::importExchange(in.parts, members);
  if (!report.clean() || !esfhost::applyStructure(structure, members).empty()) {
    state.SkipWithError(("import: " + report.text()).c_str());
    return false;
  }
  return true;
}

void GenerateEveryApplication(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Inputs in = copies(n, static_cast<Files>(state.range(1)), state.range(2) != 0);
  esfhost::ControlData control;
  esfhost::MemberSet members;
  if (!load(state, in, control, members)) return;
  const std::vector<std::string> applications = members.names(esfhost::kAppl);
  char folder[] = "/tmp/selection_bench_XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  FILE* messages = std::tmpfile();
  size_t failed = 0;
  for (auto _ : state) {
    for (const std::string& name : applications) {
      control.set("mbrName", name);
      if (esfhost::runGenerationTasks(members, control, YRB_TASK_GENAPPL, name, folder, fileno(messages)) != 0)
        ++failed;
    }
  }
  std::fclose(messages);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (failed) state.SkipWithError((std::to_string(failed) + " generations failed").c_str());
  state.counters["applications"] = static_cast<double>(applications.size());
  state.counters["per_application"] = benchmark::Counter(
      static_cast<double>(applications.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(GenerateEveryApplication)
    ->ArgNames({"copies", "files", "run_job"})
    ->ArgsProduct({{16, 64, 256, 1024}, {kOwnFiles, kSharedFiles, kSharedRecords}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void SelectEveryApplication(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Inputs in = copies(n, static_cast<Files>(state.range(1)), true);
  esfhost::ControlData control;
  esfhost::MemberSet members;
  if (!load(state, in, control, members)) return;
  const std::vector<std::string> applications = members.names(esfhost::kAppl);
  size_t taken = 0;
  for (auto _ : state) {
    for (const std::string& name : applications)
      for (YrbMemberNode* m = members.firstFor(YRB_TASK_GENAPPL, name, {}, control.data().targetNLS); m; m = m->next)
        ++taken;
  }
  const double each = static_cast<double>(applications.size()) * static_cast<double>(state.iterations());
  state.counters["members_per_application"] = static_cast<double>(taken) / each;
  state.counters["per_application"] =
      benchmark::Counter(each, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["per_member"] =
      benchmark::Counter(static_cast<double>(taken), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SelectEveryApplication)
    ->ArgNames({"copies", "files"})
    ->ArgsProduct({{16, 64, 256, 1024}, {kOwnFiles, kSharedFiles, kSharedRecords}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
