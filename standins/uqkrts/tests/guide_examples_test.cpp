// The examples of docs/writing-parts.md, taken from the guide as a user copies
// them: every fenced block marked `esf` is a whole exchange file, generated
// with esfgen --check on target 4 with the guide's one `control` block (and
// the `structure` block that follows it, when there is one); the examples
// whose results the guide states are run with tools/cobrun.sh and their
// files compared with what their parts mean. So the guide cannot drift from
// what the import takes and the programs do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace {

struct Example {
  std::string options;    // the words after `esf` on the fence line
  std::string parts;      // the exchange file
  std::string structure;  // the structure block after it, "" when none
  int line = 0;           // the fence's line in the guide
};

struct Guide {
  std::string control;
  int controlBlocks = 0;
  std::vector<Example> examples;
};

// The fenced blocks of the guide: `esf OPTIONS`, `control` and `structure`
// (which belongs to the `esf` block before it); blocks of other kinds are
// left alone.
Guide readGuide(const std::string& text) {
  Guide g;
  std::istringstream in(text);
  std::string line, info, body;
  bool inside = false;
  int number = 0, fence = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) != 0) {
      if (inside) body += line + "\n";
      continue;
    }
    if (!inside) {
      inside = true;
      info = line.substr(3);
      body.clear();
      fence = number;
      continue;
    }
    inside = false;
    if (info == "control") {
      g.control = body;
      ++g.controlBlocks;
    } else if (info == "structure" && !g.examples.empty()) {
      g.examples.back().structure = body;
    } else if (info == "esf" || info.rfind("esf ", 0) == 0) {
      g.examples.push_back({info.size() > 3 ? info.substr(4) : "", body, "", fence});
    }
  }
  return g;
}

// The name of an example's first application, "" when the options name none.
std::string applicationOf(const Example& e) {
  std::smatch m;
  return std::regex_search(e.options, m, std::regex("--application ([A-Z0-9]+)")) ? m[1].str() : "";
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

  // Generates `e` into `work`/gen with the check; "" when esfgen ended with 0.
  static std::string generate(const Example& e, const std::string& work) {
    std::filesystem::create_directories(work);
    std::ofstream(work + "/parts.esf", std::ios::binary) << e.parts;
    std::ofstream(work + "/control.txt", std::ios::binary) << guide->control;
    std::ofstream(work + "/structure.txt", std::ios::binary) << e.structure;
    return uqkrtstest::generate(work, work, work + "/gen", 4, "--check " + e.options);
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
    EXPECT_TRUE(std::regex_match(e.options, std::regex("(--(application|mapgroup|table) [A-Z0-9#@$]+ ?)+")))
        << "the example at line " << e.line << " names what to generate as esfgen takes it: " << e.options;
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

TEST_F(GuideExamples, EveryExampleImportsWithoutAMessageAndGeneratesProgramsCobcAccepts) {
  ASSERT_FALSE(scratch->path.empty());
  ASSERT_FALSE(guide->examples.empty());
  for (size_t i = 0; i < guide->examples.size(); ++i) {
    const Example& e = guide->examples[i];
    SCOPED_TRACE("the example at line " + std::to_string(e.line) + " (" + e.options + ")");
    const std::string work = scratch->path + "/gen" + std::to_string(i);
    EXPECT_EQ(generate(e, work), "");
    const std::string said = testkit::readText(work + "/esfgen.txt");
    EXPECT_NE(said.find(": run code 0,"), std::string::npos) << said;
    EXPECT_EQ(said.find("  message "), std::string::npos) << "the import has something to say:\n" << said;
    EXPECT_EQ(said.find("refuses"), std::string::npos) << said;
    EXPECT_EQ(said.find("column 72 is not blank"), std::string::npos) << said;
    // Each member named is one run, and each program written is checked.
    const std::string names = std::regex_replace(e.options, std::regex("--[a-z]+ "), "");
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

TEST_F(GuideExamples, TheExamplesRunAsTheGuideSays) {
  ASSERT_FALSE(scratch->path.empty());
  // CUSTRUN: C001 and C002 are left (C003 removed, C002 renamed BERTA), a scan
  // reads them both, C009 is not found, C001 is added twice: 2*100 + 10 + 1.
  // TAXRUN: 100.50 and a fifth of it, 120.60, in 7 digits with 2 decimals.
  // RATERUN: each code and its rate, in 5 digits with 2 decimals.
  const std::vector<RunCase> cases = {
      {"CNTRUN", {}, 3, {}},
      // LANGRUN: 6 + 10 + 100 + 100, the statement after the last line's ";"
      // (which would set 0) being a comment.
      {"LANGRUN", {}, 216, {}},
      {"COPYRUN", {{"PARTS", "P00001WIDGET    P00002BOLT      "}, {"PARTCOPY", ""}}, 0, {{"PARTCOPY", "P00001P00002"}}},
      {"CUSTRUN", {{"CUSTF", ""}}, 211, {}},
      {"TAXRUN", {{"TAXF", ""}}, 0, {{"TAXF", "0012060"}}},
      {"RATERUN", {{"RATEF", ""}}, 0, {{"RATEF", "AA00150BB01225CC00700"}}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.application);
    const Example* e = find(c.application);
    ASSERT_NE(e, nullptr) << "the guide has no example of " << c.application;
    const std::string work = scratch->path + "/run-" + c.application;
    ASSERT_EQ(generate(*e, work), "");
    std::string bindings;
    for (const auto& [name, bytes] : c.inputs) {
      const std::string file = work + "/" + name + ".dat";
      if (*bytes) std::ofstream(file, std::ios::binary) << bytes;
      bindings += std::string(" ") + name + "=" + uqkrtstest::shellWord(file);
    }
    EXPECT_EQ(uqkrtstest::cobrun(work, work + "/gen", c.application, bindings), std::to_string(c.exitStatus))
        << testkit::readText(work + "/run.txt");
    for (const auto& [name, bytes] : c.outputs)
      EXPECT_EQ(testkit::readText(work + "/" + name + ".dat"), bytes) << name;
  }
}

TEST_F(GuideExamples, ThePrintExampleFillsItsPagesAsThePageRulesSay) {
  ASSERT_FALSE(scratch->path.empty());
  const Example* e = find("PRTRUN");
  ASSERT_NE(e, nullptr) << "the guide has no print map example";
  const std::string work = scratch->path + "/run-PRTRUN";
  ASSERT_EQ(generate(*e, work), "");
  ASSERT_EQ(uqkrtstest::cobrun(work, work + "/gen", "PRTRUN", "QYWPRINT=" + uqkrtstest::shellWord(work + "/print.dat")),
            "0")
      << testkit::readText(work + "/run.txt");
  // The title fixed at row 1; three floating lines from the area's row 3; the
  // note fixed at row 4, which page 1 holds already; the two lines after the
  // fixed note, which ended inside the area, on a new page from row 3. A
  // field's attribute byte prints as a blank: the number's three positions
  // from column 2, the amount's ten from column 7; a zero amount without
  // ZEROEDIT=Y is blank.
  EXPECT_EQ(pagesOf(testkit::readText(work + "/print.dat")),
            "page 1: 1=[ AMOUNTS DUE] 3=[   1    1,234.50] 4=[   2      -20.00] 5=[   3]\n"
            "page 2: 4=[ NOTE]\n"
            "page 3: 3=[   4] 4=[   5]");
}

}  // namespace
