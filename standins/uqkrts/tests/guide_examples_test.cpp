// The examples of docs/writing-parts.md, taken from the guide as a user copies
// them: every fenced block marked `esf` is a whole exchange file, and the
// indented blocks after it (up to the next heading or example) are the
// commands that generate and run it, each run as written, one after the
// other, in a folder that holds only what they name: the build's output
// folder as build/release/out, tools/, the example saved under the name its
// esfgen command gives, the guide's one `control` block and the `structure`
// block that follows the example, when there is one. The runs are compared
// with what the parts mean. So neither the guide's parts nor its commands can
// drift from what the import takes, the programs do and the tools accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::shellWord;

struct Example {
  std::string info;                   // the fence line's words after ```
  std::string parts;                  // the exchange file
  std::string structure;              // the structure block after it, "" when none
  std::string lead;                   // the text between the example and its first command
  std::vector<std::string> commands;  // the indented blocks after it, indent dropped
  std::map<size_t, std::string> shows;  // an `output` block after command N: what N prints
  int line = 0;                       // the fence's line in the guide
};

struct Guide {
  std::string control;
  int controlBlocks = 0;
  std::vector<Example> examples;
};

// The fenced blocks of the guide (`esf`, `control`, and `structure` and
// `output`, which belong to the `esf` block before them; blocks of other
// kinds are left alone) and the indented command blocks after each example.
Guide readGuide(const std::string& text) {
  Guide g;
  std::istringstream in(text);
  std::string line, info, body;
  bool inside = false, afterExample = false, inCommand = false;
  int number = 0, fence = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) != 0) {
      if (inside) {
        body += line + "\n";
      } else if (line.rfind('#', 0) == 0) {
        afterExample = inCommand = false;
      } else if (afterExample && line.rfind("    ", 0) == 0) {
        Example& e = g.examples.back();
        if (!inCommand) e.commands.emplace_back();
        e.commands.back() += line.substr(4) + "\n";
        inCommand = true;
      } else if (afterExample) {
        inCommand = false;
        if (g.examples.back().commands.empty()) g.examples.back().lead += line + "\n";
      }
      continue;
    }
    if (!inside) {
      inside = true;
      inCommand = false;
      info = line.substr(3);
      body.clear();
      fence = number;
      continue;
    }
    inside = false;
    if (info == "control") {
      g.control = body;
      ++g.controlBlocks;
      afterExample = false;
    } else if (info == "structure" && afterExample) {
      g.examples.back().structure = body;
    } else if (info == "output" && afterExample && !g.examples.back().commands.empty()) {
      g.examples.back().shows[g.examples.back().commands.size() - 1] = body;
    } else if (info.rfind("esf", 0) == 0) {
      g.examples.push_back({info, body, "", "", {}, {}, fence});
      afterExample = true;
    }
  }
  return g;
}

// The words of a command block as the shell splits them (the guide's
// commands hold no quotes around blanks), its line ends and "\" joins gone.
std::vector<std::string> wordsOf(const std::string& command) {
  std::istringstream in(std::regex_replace(command, std::regex("\\\\\n"), " "));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// What an example's esfgen command (its first) gives: the value of each
// option it names, the members it names in order ("--application CNTRUN
// --table RATES") and the exchange file it ends with.
struct Generation {
  std::map<std::string, std::string> options;  // "--out" -> "gen-cntrun", ...
  std::string names;
  std::string file;
  bool esfgen = false;
};

Generation generationOf(const Example& e) {
  Generation g;
  if (e.commands.empty()) return g;
  const std::vector<std::string> w = wordsOf(e.commands.front());
  g.esfgen = !w.empty() && w.front() == "build/release/out/esfgen";
  for (size_t i = 1; i < w.size(); ++i) {
    if (w[i].rfind("--", 0) != 0) {
      g.file = w[i];
      continue;
    }
    if (w[i] == "--check" || i + 1 == w.size()) {
      g.options[w[i]] = "";
      continue;
    }
    g.options[w[i]] = w[i + 1];
    if (w[i] == "--application" || w[i] == "--mapgroup" || w[i] == "--table")
      g.names += (g.names.empty() ? "" : " ") + w[i] + " " + w[i + 1];
    ++i;
  }
  return g;
}

// The example's application: the first one its esfgen command names.
std::string applicationOf(const Example& e) {
  std::smatch m;
  const std::string names = generationOf(e).names;
  return std::regex_search(names, m, std::regex("--application ([A-Z0-9]+)")) ? m[1].str() : "";
}

// The index of the example's command that runs tools/cobrun.sh, or the
// number of its commands when none does.
size_t runnerOf(const Example& e) {
  for (size_t i = 0; i < e.commands.size(); ++i)
    if (e.commands[i].find("tools/cobrun.sh") != std::string::npos) return i;
  return e.commands.size();
}

// The bindings NAME=FILE of the runner's command.
std::map<std::string, std::string> bindingsOf(const Example& e) {
  std::map<std::string, std::string> b;
  const size_t r = runnerOf(e);
  if (r == e.commands.size()) return b;
  for (const std::string& w : wordsOf(e.commands[r])) {
    const size_t eq = w.find('=');
    if (eq != std::string::npos && eq > 0) b[w.substr(0, eq)] = w.substr(eq + 1);
  }
  return b;
}

// The pages of a print file of target 4: each text printed with its line,
// "page N:" before each page's texts. Records are a 4-byte header (length
// big-endian, two zero bytes), the carriage control ("1" a new page, " " the
// next line, "0" one skipped, "-" two, "+" the same line) and the data.
std::string pagesOf(const std::string& file) {
  std::string out = "page 1:";
  int page = 1, line = 1;
  size_t at = 0;
  while (at + 4 <= file.size()) {
    const size_t n = static_cast<unsigned char>(file[at]) * 256u + static_cast<unsigned char>(file[at + 1]);
    if (n == 0 || at + 4 + n > file.size()) return out + " (a damaged record at byte " + std::to_string(at) + ")";
    const std::string data = file.substr(at + 4, n);
    at += 4 + n;
    switch (data[0]) {
      case '1': out += "\npage " + std::to_string(++page) + ":"; line = 1; break;
      case ' ': line += 1; break;
      case '0': line += 2; break;
      case '-': line += 3; break;
      case '+': break;
      default: return out + " (carriage control '" + data.substr(0, 1) + "')";
    }
    std::string text = data.substr(1);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) out += " " + std::to_string(line) + "=[" + text + "]";
  }
  if (at != file.size()) out += " (bytes after the last record)";
  // The close's form feed leaves an empty page after the last.
  const std::string emptyLast = "\npage " + std::to_string(page) + ":";
  if (page > 1 && out.size() >= emptyLast.size() &&
      out.compare(out.size() - emptyLast.size(), emptyLast.size(), emptyLast) == 0)
    out.erase(out.size() - emptyLast.size());
  return out;
}

class GuideExamples : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    guide = std::make_unique<Guide>(readGuide(testkit::readText(GUIDE_FILE)));
    scratch = std::make_unique<uqkrtstest::ScratchFolder>("guide");
  }
  static void TearDownTestSuite() {
    scratch.reset();
    guide.reset();
  }

  // A folder `name` of the scratch folder as the guide's reader has it: the
  // build's output folder as build/release/out, tools/, the example saved as
  // its esfgen command names it, the control data as control.txt and the
  // structure list, when the example has one, under the name the command
  // gives it.
  static std::string road(const Example& e, const std::string& name) {
    const std::string road = scratch->path + "/" + name;
    fs::create_directories(road + "/build/release");
    fs::create_directory_symlink(OUTPUT_DIR, road + "/build/release/out");
    fs::create_directory_symlink(fs::path(COBRUN_SCRIPT).parent_path(), road + "/tools");
    const Generation g = generationOf(e);
    if (!g.file.empty()) std::ofstream(road + "/" + g.file, std::ios::binary) << e.parts;
    std::ofstream(road + "/control.txt", std::ios::binary) << guide->control;
    if (!e.structure.empty() && g.options.count("--structure"))
      std::ofstream(road + "/" + g.options.at("--structure"), std::ios::binary) << e.structure;
    return road;
  }

  // Runs command `n` of `e` in `road` as written, the script and what it
  // printed kept beside the folder; its exit status, what it printed in `said`.
  static std::string runCommand(const Example& e, size_t n, const std::string& road, std::string& said) {
    static int runs = 0;
    const std::string stem = road + ".command-" + std::to_string(++runs);
    std::ofstream(stem + ".sh") << e.commands[n];
    const std::string status = uqkrtstest::run("cd " + shellWord(road) + " && COBRUN_TIME_LIMIT=60 bash " +
                                               shellWord(stem + ".sh") + " > " + shellWord(stem + ".txt") + " 2>&1");
    said = testkit::readText(stem + ".txt");
    return status;
  }

  // Runs the commands of `e` from the `from`th on in `road`. Each must end
  // with 0 but the runner's, which must end with `exitStatus`; `beforeRunner`
  // looks at the folder just before the runner runs. What a command prints
  // must be what the guide's `output` block after it shows.
  static void runCommands(const Example& e, const std::string& road, size_t from, int exitStatus,
                          const std::function<void()>& beforeRunner) {
    const size_t runner = runnerOf(e);
    for (size_t n = from; n < e.commands.size(); ++n) {
      SCOPED_TRACE("command " + std::to_string(n + 1) + ":\n" + e.commands[n]);
      if (n == runner) beforeRunner();
      std::string said;
      EXPECT_EQ(runCommand(e, n, road, said), n == runner ? std::to_string(exitStatus) : "0") << said;
      if (e.shows.count(n)) {
        EXPECT_EQ(said, e.shows.at(n)) << "what the guide shows after the command";
      }
    }
  }

  static const Example* find(const std::string& application) {
    for (const Example& e : guide->examples)
      if (applicationOf(e) == application) return &e;
    return nullptr;
  }

  static std::unique_ptr<Guide> guide;
  static std::unique_ptr<uqkrtstest::ScratchFolder> scratch;
};
std::unique_ptr<Guide> GuideExamples::guide;
std::unique_ptr<uqkrtstest::ScratchFolder> GuideExamples::scratch;

TEST_F(GuideExamples, TheGuideHoldsAnExampleOfEveryPartKindWithinColumn71) {
  ASSERT_EQ(guide->controlBlocks, 1) << "the guide has one control data block for its examples";
  std::string all;
  for (const Example& e : guide->examples) {
    all += e.parts;
    EXPECT_EQ(e.parts.rfind(":QYWE 440\n", 0), 0u) << "the example at line " << e.line << " is no whole exchange file";
    std::istringstream lines(e.parts);
    std::string l;
    for (int n = 1; std::getline(lines, l); ++n)
      EXPECT_LE(l.size(), 71u) << "line " << n << " of the example at line " << e.line << " passes column 71: " << l;
  }
  for (const char* tag : {":APPL ", ":MAINFUN ", ":TABREC ", ":RECORD ", ":RECDITEM ", ":ITEM ", ":FUNC ", ":GROUP ",
                          ":PARM ", ":STORAGE ", ":RETURN ", ":TBLE ", ":DEFITEM ", ":CONTITEM ", ":row.", ":MAPG ",
                          ":AREA ", ":MAP ", ":CFIELD ", ":VFIELD ", ":MAPEDITS "})
    EXPECT_NE(all.find(std::string("\n") + tag), std::string::npos) << "no example of the guide shows " << tag;
}

// What a reader needs to run an example stands in its commands, in the text:
// the fence line, which rendered Markdown hides, holds nothing but its kind.
TEST_F(GuideExamples, EveryExampleIsFollowedByTheCommandsThatGenerateAndRunIt) {
  ASSERT_FALSE(guide->examples.empty());
  std::set<std::string> folders = {"gen"};  // the README's main road generates into gen
  for (const Example& e : guide->examples) {
    SCOPED_TRACE("the example at line " + std::to_string(e.line));
    EXPECT_EQ(e.info, "esf") << "the fence line of an example holds only its kind";
    ASSERT_GE(e.commands.size(), 2u) << "an example is followed by its esfgen and runner commands";
    Generation g = generationOf(e);
    EXPECT_TRUE(g.esfgen) << "the first command is the build's esfgen: " << e.commands.front();
    for (const auto& [option, value] : g.options)
      EXPECT_TRUE(std::regex_match(option, std::regex("--(out|check|target|control|structure|application|mapgroup|"
                                                      "table)")))
          << "an option the guide does not explain: " << option;
    EXPECT_TRUE(g.options.count("--check")) << e.commands.front();
    EXPECT_EQ(g.options["--target"], "4") << e.commands.front();
    EXPECT_EQ(g.options["--control"], "control.txt") << "the name the guide saves the control data under";
    EXPECT_EQ(g.options.count("--structure") ? g.options["--structure"] : "", e.structure.empty() ? "" : "structure.txt")
        << "the structure list is given when the example has one, under the name the guide saves it";
    EXPECT_TRUE(std::regex_match(g.names, std::regex("--application [A-Z0-9]+( --(mapgroup|table) [A-Z0-9#@$]+)*")))
        << "the example names its application and what else to generate as esfgen takes it: " << g.names;
    EXPECT_TRUE(std::regex_match(g.file, std::regex("[a-z0-9]+\\.esf"))) << e.commands.front();
    EXPECT_NE(e.lead.find("`" + g.file + "`"), std::string::npos)
        << "the text before the command says to save the example as " << g.file << ":\n" << e.lead;
    EXPECT_TRUE(folders.insert(g.options["--out"]).second)
        << "each example generates into a folder of its own, so that a second needs no --force: " << g.options["--out"];
    const size_t runner = runnerOf(e);
    ASSERT_LT(runner, e.commands.size()) << "no command runs the example with tools/cobrun.sh";
    const std::vector<std::string> w = wordsOf(e.commands[runner]);
    ASSERT_GE(w.size(), 5u) << e.commands[runner];
    EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 5),
              (std::vector<std::string>{"bash", "tools/cobrun.sh", "build/release/out", g.options["--out"],
                                        applicationOf(e)}))
        << "the runner runs the application from the folder the generation wrote";
  }
}

TEST_F(GuideExamples, EveryExampleImportsWithoutAMessageAndGeneratesProgramsCobcAccepts) {
  ASSERT_FALSE(scratch->path.empty());
  ASSERT_FALSE(guide->examples.empty());
  for (size_t i = 0; i < guide->examples.size(); ++i) {
    const Example& e = guide->examples[i];
    SCOPED_TRACE("the example at line " + std::to_string(e.line) + " (" + generationOf(e).names + ")");
    ASSERT_FALSE(e.commands.empty());
    std::string said;
    EXPECT_EQ(runCommand(e, 0, road(e, "gen" + std::to_string(i)), said), "0") << e.commands.front() << said;
    EXPECT_NE(said.find(": run code 0,"), std::string::npos) << said;
    EXPECT_EQ(said.find("  message "), std::string::npos) << "the import has something to say:\n" << said;
    EXPECT_EQ(said.find("refuses"), std::string::npos) << said;
    EXPECT_EQ(said.find("column 72 is not blank"), std::string::npos) << said;
    // Each member named is one run, and each program written is checked.
    const std::string names = std::regex_replace(generationOf(e).names, std::regex("--[a-z]+ "), "");
    const size_t runs = std::count(names.begin(), names.end(), ' ') + 1;
    EXPECT_NE(said.find(std::to_string(runs) + " of " + std::to_string(runs) + " generations done"), std::string::npos)
        << said;
    size_t accepted = 0;
    for (size_t at = said.find("cobc accepts the program"); at != std::string::npos;
         at = said.find("cobc accepts the program", at + 1))
      ++accepted;
    EXPECT_GE(accepted, runs) << said;
  }
}

// What the guide says the examples do, worked out from their parts: the
// input files each run starts with, its exit status and the files it leaves.
struct RunCase {
  const char* application;
  std::vector<std::pair<const char*, const char*>> inputs;  // NAME, bytes; "" for a file not there yet
  int exitStatus;
  std::vector<std::pair<const char*, const char*>> outputs;  // NAME, bytes
};

// The guide's commands run as written, and the commands after the
// generation once more in the same folder, as a reader runs an example
// again: the inputs they make must be the ones the run is worked out from,
// each time.
TEST_F(GuideExamples, TheExamplesRunAsTheGuideSaysEachTimeTheirCommandsRun) {
  ASSERT_FALSE(scratch->path.empty());
  // CUSTRUN: C001 and C002 are left (C003 removed, C002 renamed BERTA), a scan
  // reads them both, C009 is not found, C001 is added twice: 2*100 + 10 + 1.
  // TAXRUN: 100.50 and a fifth of it, 120.60, in 7 digits with 2 decimals.
  // RATERUN: each code and its rate, in 5 digits with 2 decimals.
  const std::vector<RunCase> cases = {
      {"CNTRUN", {}, 3, {}},
      // LANGRUN: 6 + 10 + 100 + 100, the words after the last line's ";"
      // being a comment.
      {"LANGRUN", {}, 216, {}},
      {"COPYRUN", {{"PARTS", "P00001WIDGET    P00002BOLT      "}, {"PARTCOPY", ""}}, 0, {{"PARTCOPY", "P00001P00002"}}},
      {"CUSTRUN", {{"CUSTF", ""}}, 211, {}},
      {"TAXRUN", {{"TAXF", ""}}, 0, {{"TAXF", "0012060"}}},
      {"RATERUN", {{"RATEF", ""}}, 0, {{"RATEF", "AA00150BB01225CC00700"}}},
  };
  std::set<std::string> covered = {"PRTRUN"};  // the print test's
  for (const RunCase& c : cases) covered.insert(c.application);
  for (const Example& e : guide->examples)
    EXPECT_TRUE(covered.count(applicationOf(e))) << "no run case for the example at line " << e.line;

  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.application);
    const Example* e = find(c.application);
    ASSERT_NE(e, nullptr) << "the guide has no example of " << c.application;
    const std::map<std::string, std::string> bindings = bindingsOf(*e);
    std::set<std::string> used;
    for (const auto& [name, bytes] : c.inputs) used.insert(name);
    for (const auto& [name, bytes] : c.outputs) used.insert(name);
    std::set<std::string> bound;
    for (const auto& [name, file] : bindings) bound.insert(name);
    ASSERT_EQ(bound, used) << "the runner binds each file the program uses";

    const std::string folder = road(*e, std::string("run-") + c.application);
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      runCommands(*e, folder, round == 1 ? 0 : 1, c.exitStatus, [&] {
        for (const auto& [name, bytes] : c.inputs) {
          const std::string file = folder + "/" + bindings.at(name);
          if (*bytes) {
            EXPECT_EQ(testkit::readText(file), bytes) << "the input the guide's commands make for " << name;
          } else {
            EXPECT_FALSE(fs::exists(file)) << name << " is there before the run: " << file;
          }
        }
      });
      for (const auto& [name, bytes] : c.outputs)
        EXPECT_EQ(testkit::readText(folder + "/" + bindings.at(name)), bytes) << name;
    }
  }
}

TEST_F(GuideExamples, ThePrintExampleFillsItsPagesAsThePageRulesSay) {
  ASSERT_FALSE(scratch->path.empty());
  const Example* e = find("PRTRUN");
  ASSERT_NE(e, nullptr) << "the guide has no print map example";
  ASSERT_EQ(bindingsOf(*e).count("QYWPRINT"), 1u) << "the runner binds the print file";
  ASSERT_EQ(e->shows.size(), 1u) << "the guide shows the pages printpages prints";
  const size_t shown = e->shows.begin()->first;
  EXPECT_EQ(wordsOf(e->commands[shown]),
            (std::vector<std::string>{"build/release/out/printpages", "--target", "4", bindingsOf(*e).at("QYWPRINT")}))
      << "the pages shown are printpages' of the print file the run wrote";
  const std::string folder = road(*e, "run-PRTRUN");
  const std::string print = folder + "/" + bindingsOf(*e).at("QYWPRINT");
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    runCommands(*e, folder, round == 1 ? 0 : 1, 0, [] {});
    // The title fixed at row 1; three floating lines from the area's row 3;
    // the note fixed at row 4, which page 1 holds already; the two lines
    // after the fixed note, which ended inside the area, on a new page from
    // row 3. A field's attribute byte prints as a blank: the number's three
    // positions from column 2, the amount's ten from column 7; a zero amount
    // without ZEROEDIT=Y is blank.
    EXPECT_EQ(pagesOf(testkit::readText(print)),
              "page 1: 1=[ AMOUNTS DUE] 3=[   1    1,234.50] 4=[   2      -20.00] 5=[   3]\n"
              "page 2: 4=[ NOTE]\n"
              "page 3: 3=[   4] 4=[   5]");
  }
}

// A section of the guide that a reader follows command by command: from its
// heading to the next heading, the indented blocks are the commands (after
// the section's exchange file, a fenced block of kind `partsKind`, when it
// has one), run as written one after the other in a folder that holds only
// what they name; each `output` block after a command is what it prints.
struct SectionRoad {
  std::string parts, lead;
  std::vector<std::string> commands;
  std::map<size_t, std::string> shows;
};

SectionRoad readSection(const std::string& text, const std::string& heading, const std::string& partsKind) {
  SectionRoad r;
  std::istringstream in(text);
  std::string line, info, body;
  bool on = false, inside = false, inCommand = false;
  bool afterParts = partsKind.empty();
  while (std::getline(in, line)) {
    if (!on) {
      on = line == heading;
      continue;
    }
    if (line.rfind('#', 0) == 0 && !inside) break;
    if (line.rfind("```", 0) == 0) {
      inCommand = false;
      if (!inside) {
        inside = true;
        info = line.substr(3);
        body.clear();
        continue;
      }
      inside = false;
      if (info == partsKind) {
        r.parts = body;
        afterParts = true;
      } else if (info == "output" && !r.commands.empty()) {
        r.shows[r.commands.size() - 1] = body;
      }
      continue;
    }
    if (inside) {
      body += line + "\n";
    } else if (afterParts && line.rfind("    ", 0) == 0) {
      if (!inCommand) r.commands.emplace_back();
      r.commands.back() += line.substr(4) + "\n";
      inCommand = true;
    } else {
      inCommand = false;
      if (afterParts && r.commands.empty()) r.lead += line + "\n";
    }
  }
  return r;
}

// Runs the commands of `r` in a reader's folder in `scratch` that holds the
// build's output folder as build/release/out, tools/, the exchange file
// `parts` as `file` and the guide's control data, twice, as a reader runs
// the section again (the folders the generations wrote removed in between,
// as the guide says to do). Each command must end with 0 and print what the
// guide shows after it; answers the reader's folder.
std::string runSection(const SectionRoad& r, const std::string& scratch, const std::string& file,
                       const std::string& parts, const std::string& control) {
  const std::string road = scratch + "/road";
  fs::create_directories(road + "/build/release");
  fs::create_directory_symlink(OUTPUT_DIR, road + "/build/release/out");
  fs::create_directory_symlink(fs::path(COBRUN_SCRIPT).parent_path(), road + "/tools");
  std::ofstream(road + "/" + file, std::ios::binary) << parts;
  std::ofstream(road + "/control.txt", std::ios::binary) << control;
  int runs = 0;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round == 2) {
      for (const auto& entry : fs::directory_iterator(road))
        if (entry.path().filename().string().rfind("gen-", 0) == 0) fs::remove_all(entry.path());
    }
    for (size_t n = 0; n < r.commands.size(); ++n) {
      SCOPED_TRACE("command " + std::to_string(n + 1) + ":\n" + r.commands[n]);
      const std::string stem = scratch + "/command-" + std::to_string(++runs);
      std::ofstream(stem + ".sh") << r.commands[n];
      const std::string status = uqkrtstest::run("cd " + shellWord(road) + " && COBRUN_TIME_LIMIT=60 bash " +
                                                 shellWord(stem + ".sh") + " > " + shellWord(stem + ".txt") + " 2>&1");
      const std::string said = testkit::readText(stem + ".txt");
      EXPECT_EQ(status, "0") << said;
      if (r.commands[n].find("--check") != std::string::npos) {
        EXPECT_NE(said.find("cobc accepts the program"), std::string::npos) << said;
        EXPECT_EQ(said.find("refuses"), std::string::npos) << said;
      }
      if (r.shows.count(n)) {
        EXPECT_EQ(said, r.shows.at(n)) << "what the guide shows after the command";
      }
    }
  }
  return road;
}

std::string allCommands(const SectionRoad& r) {
  std::string all;
  for (const std::string& c : r.commands) all += c;
  return all;
}

// The SQL rows section: generated for target 4 and for target 7, the tables
// written, loaded and loaded anew, the program run on both and the rows
// shown, as the guide shows them.
TEST(GuideSqlRoad, TheSqlExampleRunsAsWrittenOnTargets4And7) {
  const std::string text = testkit::readText(GUIDE_FILE);
  const SectionRoad r = readSection(text, "## SQL rows", "sqlrows");
  ASSERT_EQ(r.parts.rfind(":QYWE 440\n", 0), 0u) << "the SQL section has no exchange file";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.lead, m, std::regex("`([a-z0-9]+\\.esf)`"))) << r.lead;
  const std::string file = m[1];
  const std::string all = allCommands(r);
  for (const char* must : {"--target 4", "--target 7", "--sql-tables", "tools/sqlload.sh build/release/out",
                           "tools/cobrun.sh build/release/out", "SQLDB=", "tools/sqlload.sh --rows"})
    EXPECT_NE(all.find(must), std::string::npos) << "the SQL section's commands lack " << must;
  ASSERT_GE(r.shows.size(), 3u) << "the section shows the rows the runs leave";

  uqkrtstest::ScratchFolder scratch("guidesql");
  ASSERT_FALSE(scratch.path.empty());
  const std::string road = runSection(r, scratch.path, file, r.parts, readGuide(text).control);
  ASSERT_TRUE(std::regex_search(all, m, std::regex("--sql-tables ([a-z0-9.]+)"))) << all;
  const std::string tables = testkit::readText(road + "/" + m[1].str());
  for (const char* table : {"CREATE TABLE \"EMPLOYEES\"", "CREATE TABLE \"DEPTS\"", "CREATE TABLE \"LOG\""})
    EXPECT_NE(tables.find(table), std::string::npos) << tables;
}

// The indexed input section: the customer example generated for targets 4 and 7,
// its file loaded with tools/cobload.sh, the run's return code and the file
// read back as the guide shows them.
TEST(GuideIndexedRoad, TheIndexedInputRunsAsWrittenOnTargets4And7) {
  const std::string text = testkit::readText(GUIDE_FILE);
  const SectionRoad r = readSection(text, "### An indexed file as input, on targets 4 and 7", "");
  const Guide guide = readGuide(text);
  const Example* customers = nullptr;
  for (const Example& e : guide.examples)
    if (applicationOf(e) == "CUSTRUN") customers = &e;
  ASSERT_NE(customers, nullptr) << "the guide has no customer example";
  const std::string all = allCommands(r);
  for (const char* must : {"--target $target", "in 4 7", "tools/cobload.sh build/release/out", "tools/cobrun.sh build/release/out",
                           "tools/cobload.sh --unload"})
    EXPECT_NE(all.find(must), std::string::npos) << "the section's commands lack " << must;
  ASSERT_GE(r.shows.size(), 3u) << "the section shows what the load, the run and the unload print";

  uqkrtstest::ScratchFolder scratch("guideindexed");
  ASSERT_FALSE(scratch.path.empty());
  const std::string road = runSection(r, scratch.path, generationOf(*customers).file, customers->parts, guide.control);
  EXPECT_EQ(testkit::readText(road + "/after.dat"), "C001ANNA  C002BERTA ");
}

}  // namespace
