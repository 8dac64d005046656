#include "randomrun.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cobccheck.h"
#include "draw_common.h"
#include "draw_hierarchical.h"
#include "fixtures.h"
#include "flow.h"
#include "mistakes.h"
#include "zvqcmn40.h"

namespace fs = std::filesystem;

namespace testkit::randomapps {

namespace {

struct EsfgenRun {
  int status = -1;  // exit status; -1 killed or timed out
  bool timedOut = false;
  std::string log;  // standard output and error, in order
};

// One esfgen run in `dir` on its folder's files, killed after the limit.
// What one run generates: applications, map groups and tables.
struct Generation {
  const std::vector<std::string>& applications;
  const std::vector<std::string>& mapGroups;
  const std::vector<std::string>& tables;
  const Application& app;
};

bool holds(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The exchange text and control data of a run: the folder's own files, or
// those written for its target.
struct RunFiles {
  std::string parts = "parts.esf", control = "control.txt";
};

EsfgenRun runEsfgen(const RunOptions& o, const std::string& dir, const std::string& out, int target,
                    const Generation& g, const RunFiles& files) {
  std::string cmd = "cd " + shellQuoted(dir) + " && timeout -k 5 " + std::to_string(o.timeLimitSeconds) + " " +
                    shellQuoted(o.esfgen) + " --out " + shellQuoted(out) + " --check --control " +
                    shellQuoted(files.control) + " --structure structure.txt --target " + std::to_string(target);
  for (const std::string& a : g.applications) cmd += " --application " + shellQuoted(a);
  for (const std::string& m : g.mapGroups) cmd += " --mapgroup " + shellQuoted(m);
  for (const std::string& t : g.tables) cmd += " --table " + shellQuoted(t);
  cmd += " " + shellQuoted(files.parts) + " >" + shellQuoted(out + ".log") + " 2>&1";
  EsfgenRun r;
  const int raw = std::system(cmd.c_str());
  if (raw != -1 && WIFEXITED(raw)) {
    r.status = WEXITSTATUS(raw);
    // timeout's own statuses: 124 the limit was reached, 137 killed after it.
    r.timedOut = r.status == 124 || r.status == 137;
    if (r.timedOut) r.status = -1;
  }
  r.log = readText(dir + "/" + out + ".log");
  return r;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The first line of `log` that holds `what`, "" when none does.
std::string lineWith(const std::string& log, const std::string& what) {
  for (const std::string& l : lines(log))
    if (l.find(what) != std::string::npos) return l;
  return "";
}

// The lines of one generation in `log`: from the line that starts with
// `header` to the next line of esfgen's own, "" when no line starts so.
std::string messagesOf(const std::string& log, const std::string& header) {
  std::string said;
  bool in = false;
  for (const std::string& l : lines(log)) {
    if (l.rfind(header, 0) == 0)
      in = true;
    else if (in && l.rfind("esfgen:", 0) == 0)
      break;
    if (in) said += l + "\n";
  }
  return said;
}

// The messages a target does not raise, for the mistake that raises them on
// the others: the midrange target assigns a file by its system name, so a
// reserved word names a file there, and it describes a dynamic relative
// file as one of kind 3 (filesForTarget), which needs no COBOL option.
struct NotRaised {
  int target;
  MessageSource source;
  int number;
};
const NotRaised kNotRaised[] = {{11, MessageSource::Generator, 17}, {11, MessageSource::Generator, 89}};

bool raisedOn(const Application& app, int target) {
  Expectation e;
  if (!parseExpectation(app.expected, e)) return true;
  for (const NotRaised& n : kNotRaised)
    if (n.target == target && n.source == e.source && n.number == e.number) return false;
  return true;
}

// The valid outcome: exit 0, no import message, every map group and table
// generated, cobc accepts every program, the flow check finds nothing.
void judgeValid(const EsfgenRun& r, int target, const Generation& g, const std::string& outDir,
                std::vector<std::string>& faults) {
  const std::string where = "target " + std::to_string(target) + ": ";
  if (r.timedOut) {
    faults.push_back(where + "esfgen did not end within the time limit");
    return;
  }
  if (r.status != 0) {
    std::string first;
    for (const std::string& l : lines(r.log))
      if (l.find("return code") != std::string::npos && l.find("return code 0") == std::string::npos) first = l;
    const std::string refused = lineWith(r.log, "cobc refuses");
    faults.push_back(where + "esfgen exit " + std::to_string(r.status) + (first.empty() ? "" : ": " + first) +
                     (refused.empty() ? "" : ": " + refused));
    // The SQL check names each statement it refuses on the line after its
    // verdict: "NAME.CBL:LINE: process P: SQLite: ...".
    const std::vector<std::string> said = lines(r.log);
    for (size_t i = 0; i < said.size(); ++i)
      if (said[i].find(": SQLite refuses ") != std::string::npos && i + 1 < said.size())
        faults.push_back(where + "  " + said[i] + " " + said[i + 1]);
    for (const std::string& l : lines(r.log))
      if (l.find("Internal") != std::string::npos || l.find(": error:") != std::string::npos ||
          l.find(".e ") != std::string::npos || l.find(".s ") != std::string::npos)
        faults.push_back(where + "  " + l);
  }
  const std::string importLine = lineWith(r.log, "esfgen: import of");
  if (importLine.find("run code 0,") == std::string::npos)
    faults.push_back(where + "the import did not run clean: " + importLine);
  for (const std::string& l : lines(r.log))
    if (l.rfind("  message ", 0) == 0) faults.push_back(where + "import" + l);
  // A map group with print maps writes its mapping services program; one
  // with terminal maps its format module on the online targets. Each table
  // writes its table program.
  const bool online = onlineTarget(target);
  for (const std::string& m : g.mapGroups) {
    const std::string said = messagesOf(r.log, "esfgen: map group " + m + ": ");
    if (said.find("esfgen: map group " + m + ": return code 0\n") != 0)
      faults.push_back(where + "map group " + m + " did not generate");
    if (holds(g.app.printMapGroups, m) && lineWith(said, "Mapping services program ").empty())
      faults.push_back(where + "map group " + m + ": no mapping services program was generated");
    if (online && holds(g.app.terminalMapGroups, m) && lineWith(said, "Format module ").empty())
      faults.push_back(where + "map group " + m + ": no format module was generated");
  }
  for (const std::string& t : g.tables) {
    const std::string said = messagesOf(r.log, "esfgen: table " + t + ": ");
    if (said.find("esfgen: table " + t + ": return code 0\n") != 0)
      faults.push_back(where + "table " + t + " did not generate");
    // The midrange target makes a message file of a message table and
    // nothing of the others: its programs read their tables themselves.
    else if (target != 11 && lineWith(said, "Table program " + t + " was generated").empty())
      faults.push_back(where + "table " + t + ": no table program was generated");
  }
  // Every program written is accepted and its flow is whole.
  std::error_code ec;
  if (!fs::is_directory(outDir, ec)) return;
  for (const auto& e : fs::directory_iterator(outDir, ec)) {
    if (!e.is_regular_file()) continue;
    const std::string text = readText(e.path().string());
    if (!cobccheck::holdsProgram(text)) continue;
    const std::string file = e.path().filename().string();
    if (r.log.find("check " + file + ": cobc accepts the program") == std::string::npos)
      faults.push_back(where + file + ": cobc did not accept the program");
    for (const std::string& f : flowFaults(text, target)) faults.push_back(where + file + ": flow: " + f);
  }
}

// Whether `line` is one of esfgen's own lines for the parts: a message of
// the import, a message of a generation (the generator's, "0ZVQ.CG.NNN.e"),
// a line of esfgen's or a part the import did not store. The lines of the
// check ("check ...") are cobc's and SQLite's, and "wrote" lines name files.
bool esfgenMessage(const std::string& l) {
  return l.rfind("  message ", 0) == 0 || l.rfind("  not stored: ", 0) == 0 || l.rfind("esfgen: ", 0) == 0 ||
         l.find("ZVQ.CG.") != std::string::npos;
}

// Whether `line` is message `number` of `source`.
bool isMessage(const std::string& l, const Expectation& e) {
  switch (e.source) {
    case MessageSource::Import: return l.rfind("  message " + std::to_string(e.number) + " ", 0) == 0;
    case MessageSource::Generator: {
      std::string n = std::to_string(e.number);
      while (n.size() < 3) n = "0" + n;
      const size_t at = l.find("ZVQ.CG." + n + ".");
      return at != std::string::npos && at <= 1 && l.size() > at + 12 && l[at + 12] == ' ';
    }
    case MessageSource::Esfgen: return l.rfind("esfgen: ", 0) == 0;
  }
  return false;
}

// The line of the exchange file an import message gives ("  message N line
// L ..."), 0 when none.
size_t messageLine(const std::string& l) {
  const size_t at = l.find(" line ");
  return at == std::string::npos ? 0 : static_cast<size_t>(std::strtoul(l.c_str() + at + 6, nullptr, 10));
}

// The second outcome: exit 1 (or 0 after a warning), the message the
// folder expects (expected.txt) naming the misspelled name among esfgen's own
// lines, no "Internal".
bool generatorMistake(const Application& app) {
  Expectation e;
  return parseExpectation(app.expected, e) && e.source == MessageSource::Generator;
}

void judgeMistake(const EsfgenRun& r, int target, const Application& app, std::vector<std::string>& faults) {
  const std::string where = "target " + std::to_string(target) + ": ";
  if (r.timedOut) {
    faults.push_back(where + "esfgen did not end within the time limit");
    return;
  }
  Expectation e;
  const bool expects = parseExpectation(app.expected, e);
  if (r.status != 1 && !(e.warning && r.status == 0))
    faults.push_back(where + "esfgen exit " + std::to_string(r.status) + (e.warning ? ", not 0 or 1" : ", not 1"));
  if (!expects) faults.push_back(where + "the folder names no expected message");
  // A message of the import names a line and what the line holds, and the
  // part it refuses stands in the "not stored" lines after the messages.
  bool named = false, raised = false, importRaised = false, refused = false;
  for (const std::string& l : lines(r.log)) {
    if (l.find("Internal") != std::string::npos) faults.push_back(where + "internal message: " + l);
    if (!esfgenMessage(l)) continue;
    // A warning leaves its part stored, so no "not stored" line names it:
    // its own line names the part (a warning without a line is printed "in"
    // its part), or the line of the exchange file it gives.
    const bool holdsName = l.find(app.mistakeName) != std::string::npos ||
                           (e.warning && isMessage(l, e) && lineInPart(app.parts, messageLine(l), app.mistakeName));
    named = named || holdsName;
    raised = raised || (expects && isMessage(l, e) && holdsName);
    importRaised = importRaised || (expects && isMessage(l, e));
    refused = refused || l == "  not stored: " + app.mistakeName;
  }
  if (expects && e.source == MessageSource::Import && importRaised && refused) raised = true;
  if (!named) faults.push_back(where + "no message of esfgen's names " + app.mistakeName);
  if (expects && !raised)
    faults.push_back(where + "no " + sourceName(e.source) + " message" +
                     (e.number ? " " + std::to_string(e.number) : std::string()) + " names " + app.mistakeName);
}

}  // namespace

std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

std::vector<int> targetsOf(uint64_t seed, uint64_t features) {
  std::vector<int> targets = {4, 7, (seed % 2) && (features & kTarget5) ? 5 : 3};
  // One more target a seed, in turn.
  static const int kMore[] = {1, 6, 17, 8, 16};
  if (features & kMoreTargets) {
    targets.push_back(kMore[seed % std::size(kMore)]);
    // The message-driven monitor and the midrange system on a quarter of
    // the seeds, so that CI's seeds reach both and keep their time.
    if (seed % 8 == 3) targets.push_back(2);
    if (seed % 8 == 6) targets.push_back(11);
  }
  return targets;
}

bool onlineTarget(int target) {
  return target == 2 || target == 3 || target == 5 || target == 6 || target == 8 || target == 11 || target == 16;
}
bool batchTarget(int target) { return !onlineTarget(target) || target == 11; }

namespace {

// The tags of an exchange text: the line of each tag's start and its text
// with its continuation lines.
struct Tag {
  size_t first = 0, last = 0;
  std::string text;
};
std::vector<Tag> tagsOf(const Lines& lines) {
  std::vector<Tag> tags;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (startsWith(lines[i], ":")) {
      tags.push_back({i, i, lines[i]});
    } else if (startsWith(lines[i], " ") && !tags.empty() && tags.back().last + 1 == i) {
      tags.back().last = i;
      tags.back().text += "\n" + lines[i];
    }
  }
  return tags;
}

const char kVsPsb[] = "ZVSPSB";

// Gives each MAIN application of `names` whose PSB has fewer than two PCBs
// the PSB kVsPsb, which the text gains: an I/O PCB and the express
// alternate PCB.
std::string withVsPsb(const std::string& parts, const std::vector<std::string>& names) {
  Lines lines = splitLines(parts);
  const std::vector<Tag> tags = tagsOf(lines);
  std::map<std::string, int> pcbs;  // PSB name, its PCBs
  std::string psb;
  for (const Tag& t : tags) {
    if (startsWith(t.text, ":PSB ")) psb = keywordValue(t.text, "NAME"), pcbs[psb] = 0;
    else if (startsWith(t.text, ":PCB ") && !psb.empty()) ++pcbs[psb];
    else if (startsWith(t.text, ":EPSB")) psb.clear();
  }
  bool given = false;
  // From the end, so that the lines of the tags before stay where they are.
  for (auto t = tags.rbegin(); t != tags.rend(); ++t) {
    if (!startsWith(t->text, ":APPL ") && !startsWith(t->text, ":PROGRAM ")) continue;
    const std::string type = keywordValue(t->text, "TYPE");
    if (type != "MAIN" || !holds(names, keywordValue(t->text, "NAME"))) continue;
    const std::string own = keywordValue(t->text, "PSB");
    if (!own.empty() && pcbs.count(own) && pcbs[own] >= 2) continue;
    given = true;
    if (!own.empty()) {
      for (size_t i = t->first; i <= t->last; ++i) {
        const size_t at = lines[i].find("PSB=" + own);
        if (at != std::string::npos && (at == 0 || lines[i][at - 1] == ' ')) {
          lines[i].replace(at, 4 + own.size(), std::string("PSB=") + kVsPsb);
          break;
        }
      }
      continue;
    }
    std::string& end = lines[t->last];
    const bool dot = !end.empty() && end.back() == '.';
    if (dot) end.pop_back();
    lines.insert(lines.begin() + static_cast<long>(t->last) + 1, std::string("           PSB=") + kVsPsb + (dot ? "." : ""));
  }
  std::string out = joinLines(lines);
  if (given) out += std::string(":PSB NAME=") + kVsPsb + "\n:PCB TYPE=TP\n:PCB TYPE=TP\n:EPSB.\n";
  return out;
}

// A message-format device for every device code there is: printers print
// in the character stream, the others are 3270 displays.
std::string withWypDevices(const std::string& control) {
  std::string out = control;
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += "wypDevices\n";
  for (uint32_t code = 0; code < 256; ++code) {
    const CmnDeviceRow* row = CmnDeviceQueryRow(code);
    if (!row) continue;
    out += "  - device = " + std::to_string(code) + "\n    eattr = 1\n    options = " +
           ((row->flags & 0x40) ? "TYPE=SCS1" : "TYPE=(3270,2)") + "\n";
  }
  return out;
}

// The control data with every file of a kind the midrange target does not
// take described as kind 10 (serial records) or 3 (the others).
std::string withMidrangeKinds(const std::string& control, const std::string& parts) {
  std::map<std::string, std::string> orgs;  // file, organisation of its records
  for (const Tag& t : tagsOf(splitLines(parts)))
    if (startsWith(t.text, ":RECORD ") && !keywordValue(t.text, "FILENAME").empty())
      orgs[keywordValue(t.text, "FILENAME")] = keywordValue(t.text, "ORG");
  Lines lines = splitLines(control);
  std::string file;
  for (std::string& l : lines) {
    const size_t name = l.find("fileName = ");
    if (name != std::string::npos) file = l.substr(name + 11);
    if (!startsWith(l, "    kind = ")) continue;
    const int kind = std::atoi(l.c_str() + 11);
    if (kind == 3 || kind == 10) continue;
    l = std::string("    kind = ") + (orgs.count(file) && orgs[file] != "SERIAL" ? "3" : "10");
  }
  return joinLines(lines);
}

}  // namespace

TargetFiles filesForTarget(const Application& app, int target) {
  TargetFiles f{app.parts, app.control};
  if (target == 2) {
    f.parts = withVsPsb(app.parts, app.onlineApplications);
    f.control = withWypDevices(app.control);
  } else if (target == 11) {
    f.control = withMidrangeKinds(app.control, app.parts);
  }
  return f;
}

bool writeFolder(const Application& app, const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return writeBytes(dir + "/parts.esf", app.parts) && writeBytes(dir + "/control.txt", app.control) &&
         writeBytes(dir + "/structure.txt", app.structure) &&
         (app.expected.empty() || writeBytes(dir + "/expected.txt", app.expected));
}

std::vector<std::string> flowFaults(const std::string& program, int target) { return checkFlow(program, target); }

Verdict runSeed(uint64_t seed, Mode mode, const RunOptions& o) {
  const Application app =
      mode == Mode::Valid ? drawValid(seed, o.features) : drawMistake(seed, o.features, o.mistakes);
  return runApplication(app, seed, mode, o, std::string(mode == Mode::Valid ? "valid-" : "mistake-") + std::to_string(seed));
}

Verdict runMessageMistake(size_t index, uint64_t first, const RunOptions& o) {
  uint64_t seed = 0;
  const Application app = drawMessageMistake(first, o.features, index, 64, &seed, o.draws);
  if (!app.mistake) {
    Verdict v;
    v.faults.push_back(std::string("no seed from ") + std::to_string(first) + " holds message mistake " +
                       messageMistakes()[index].name);
    return v;
  }
  return runApplication(app, seed, Mode::Mistakes, o,
                        std::string("message-") + messageMistakes()[index].name + "-" + std::to_string(seed));
}

Verdict runApplication(const Application& app, uint64_t seed, Mode mode, const RunOptions& o, const std::string& tag) {
  Verdict v;
  // A mistake that only some targets show runs on those.
  const bool mistake = mode == Mode::Mistakes && app.mistake != 0;
  const std::vector<int> targets =
      mistake && !app.mistakeTargets.empty() ? app.mistakeTargets : targetsOf(seed, o.features);
  const std::string dir = o.workDir + "/" + tag;
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!writeFolder(app, dir)) {
    v.faults.push_back("cannot write the folder " + dir);
    return v;
  }
  if (!app.longRecords)
    for (const std::string& l : longRecords(app.parts)) v.faults.push_back("parts.esf: " + l + " is longer than 71 columns");
  if (mode == Mode::Mistakes && app.mistake == 0) {
    // Nothing of the asked mistakes fits this application: it is judged valid.
  }
  for (int target : targets) {
    const bool online = onlineTarget(target), batch = batchTarget(target);
    const bool generatesHierarchical = batch && hierarchicalTarget(target);
    std::vector<std::string> applications, mapGroups, tables;
    auto add = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
      for (const std::string& s : from)
        if (!holds(to, s)) to.push_back(s);
    };
    if (batch) {
      add(applications, app.batchApplications);
      if (generatesHierarchical) add(applications, app.hierarchicalApplications);
      add(mapGroups, app.batchMapGroups);
      add(tables, app.batchTables);
    }
    if (online) {
      add(applications, app.onlineApplications);
      add(mapGroups, app.onlineMapGroups);
      add(tables, app.onlineTables);
    }
    const Generation g{applications, mapGroups, tables, app};
    if (g.applications.empty()) continue;
    if (mistake && !((online && app.mistakeOnOnline) || (batch && app.mistakeOnBatch))) continue;
    if (mistake && !raisedOn(app, target)) continue;
    // A generator message about the database application comes only where it is generated.
    if (mistake && !generatesHierarchical && hierarchicalPartName(app.mistakeName) && generatorMistake(app))
      continue;
    v.targets.push_back(target);
    const std::string out = "out" + std::to_string(target);
    // A target that takes the files otherwise gets its own, kept with the
    // folder.
    RunFiles files;
    const TargetFiles own = mistake && app.filesAsDrawn ? TargetFiles{app.parts, app.control} : filesForTarget(app, target);
    if (own.parts != app.parts) {
      files.parts = "parts" + std::to_string(target) + ".esf";
      if (!writeBytes(dir + "/" + files.parts, own.parts)) v.faults.push_back("cannot write " + files.parts);
    }
    if (own.control != app.control) {
      files.control = "control" + std::to_string(target) + ".txt";
      if (!writeBytes(dir + "/" + files.control, own.control)) v.faults.push_back("cannot write " + files.control);
    }
    const EsfgenRun r = runEsfgen(o, dir, out, target, g, files);
    if (mistake)
      judgeMistake(r, target, app, v.faults);
    else
      judgeValid(r, target, g, dir + "/" + out, v.faults);
  }
  // A mistake judged on no target would pass unseen.
  if (mistake && v.targets.empty()) v.faults.push_back("no target the seed runs generates what the mistake changed");
  v.passed = v.faults.empty();
  if (v.passed) {
    fs::remove_all(dir, ec);
    return v;
  }
  std::string report = "seed " + std::to_string(seed) + ", " + (mode == Mode::Valid ? "valid" : "mistakes") +
                       " mode, features " + featureList(o.features) + "\n";
  if (mistake)
    report += "mistake: " + app.mistakeText + "\nexpected name: " + app.mistakeName + "\nexpected message: " + app.expected;
  for (const std::string& f : v.faults) report += f + "\n";
  writeBytes(dir + "/FAILED.txt", report);
  v.kept = dir;
  if (!o.keepDir.empty() && o.keepDir != o.workDir) {
    fs::create_directories(o.keepDir, ec);
    const std::string kept = o.keepDir + "/" + tag;
    fs::remove_all(kept, ec);
    fs::copy(dir, kept, fs::copy_options::recursive, ec);
    if (!ec) {
      fs::remove_all(dir, ec);
      v.kept = kept;
    }
  }
  return v;
}

}  // namespace testkit::randomapps
