// The LINKAGE SECTION's parameter item areas, record layouts, local-storage
// groups and temporary overlays, in whole runs over small models.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cobc.h"
#include "goldens.h"
#include "modelbuilder.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

using namespace testkit;

namespace {

using Lines = std::vector<std::string>;

constexpr uint8_t kCalledBatch = 3, kMainBatch = 1;
constexpr uint8_t kSqlRowOrg = 6;

struct Linkage {
  GenerationRun run;
  Lines lines;  // program texts from the LINKAGE SECTION header to the procedure division header
};

Linkage linkageOf(const ModelSpec& spec, int target = 4, uint8_t commentLevel = 0,
                  const std::function<void(MemberSet&)>& more = nullptr) {
  MemberSet members;
  ControlData control;
  Linkage out;
  if (!buildModel(spec, members, &control)) return out;
  if (more) more(members);
  control.setTarget(target);
  control.data().commentLvl = commentLevel;
  out.run = generate(members, control, YRB_TASK_GENAPPL, spec.applName);
  const std::string file = spec.applName + (target == 5 ? ".TVX" : ".CBL");
  const Lines all = splitLines(out.run.files[file]);
  bool in = false;
  for (const std::string& l : all) {
    const std::string text = programText(l);
    if (text == "LINKAGE SECTION.") in = true;
    if (text.rfind("PROCEDURE DIVISION", 0) == 0) break;
    if (in) out.lines.push_back(l.size() > 72 ? l.substr(0, 72) : l);
  }
  for (std::string& l : out.lines) l.erase(l.find_last_not_of(' ') + 1);
  return out;
}

FieldSpec field(const std::string& name, const ItemDefinition& d, uint16_t sqlCode = 0) {
  FieldSpec f;
  f.name = name;
  f.def = d;
  f.sqlCode = sqlCode;
  return f;
}

RecordSpec record(std::vector<FieldSpec> fields, uint8_t org = 3) {
  RecordSpec r;
  r.org = org;
  r.fields = std::move(fields);
  return r;
}

// The index of the first line that begins with `head` from `from` on.
size_t findPrefix(const Lines& lines, const std::string& head, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(head, 0) == 0) return i;
  return lines.size();
}

std::string item(size_t column, const std::string& text, const std::string& clause) {
  std::string l = atColumn(column, text);
  if (l.size() < 39) l.resize(39, ' ');
  return l + clause;
}

}  // namespace

// The lines from the first one that begins with `head` up to, not including,
// the next one that begins with `next` (the end when none).
Lines slice(const Lines& lines, const std::string& head, const std::string& next) {
  size_t from = findPrefix(lines, head);
  size_t to = next.empty() ? lines.size() : findPrefix(lines, next, from + 1);
  return Lines(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to));
}

// A called program's record parameters are laid out in parameter order after
// the item areas; a main program lays out no application parameters.
TEST(LinkageLayouts, CalledProgramRecordsInParameterOrder) {
  ModelSpec spec;
  spec.appl.type = kCalledBatch;
  spec.appl.callParms = {{1, "RECB"}, {3, "ITEMX"}, {1, "RECA"}};
  spec.namedItems = {{"ITEMX", definition(dt_NUM, 5, 2)}};
  spec.namedRecords = {{"RECA", record({field("A1", definition(dt_CHA, 4))})},
                       {"RECB", record({field("B1", definition(dt_BIN, 4))})}};
  Linkage l = linkageOf(spec, 4, 1);
  ASSERT_EQ(l.run.rc, 0) << l.run.messages;
  const Lines body = slice(l.lines, "      * Source name ITEMX", "");
  // Records and items take generated names; the alias comments tell whose.
  const Lines expected = {
      "      * Source name ITEMX is written as QYWI-1",
      item(8, "01  QYWI-1 ", "PIC S9(3)V9(2)."),
      "      * Source name RECB is written as QYWR-2",
      atColumn(8, "01  QYWRCD-QYWR-2-GP."),
      atColumn(12, "02 QYWR-2."),
      "      * Source name B1 is written as QYWI-3",
      item(14, "05  QYWI-3", "PIC S9(9) COMP."),
      "      * Source name RECA is written as QYWR-1",
      atColumn(8, "01  QYWRCD-QYWR-1-GP."),
      atColumn(12, "02 QYWR-1."),
      "      * Source name A1 is written as QYWI-2",
      item(14, "05  QYWI-2", "PIC X(4)."),
  };
  // The record prologs stand between, at comment level 1 two lines each.
  Lines code;
  for (const std::string& line : body)
    if (line.rfind("      *---", 0) != 0 && line.rfind("      * Record ", 0) != 0 && !line.empty()) code.push_back(line);
  EXPECT_EQ(code, expected);

  spec.appl.type = kMainBatch;
  Linkage main = linkageOf(spec, 4, 1);
  ASSERT_EQ(main.run.rc, 0) << main.run.messages;
  EXPECT_EQ(findPrefix(main.lines, atColumn(8, "01  QYWRCD-")), main.lines.size());
}

// An SQL row is laid out three times over one storage: data, host variables
// (a varying-length column with its length and data pair) and indicators
// with FILLER-k numbered per record.
TEST(LinkageLayouts, SqlRowViews) {
  ModelSpec spec;
  spec.appl.type = kCalledBatch;
  spec.appl.callParms = {{1, "ROW"}};
  spec.namedRecords = {{"ROW", record({field("NAME", definition(dt_CHA, 10, 0, false, "The name"), 448),
                                       field("NUMBER", definition(dt_BIN, 4), 496)},
                                      kSqlRowOrg)}};
  const std::string filler = "10  FILLER" + std::string(18, ' ');
  const Lines views = {
      atColumn(8, "01  QYWRCD-QYWR-1-GP."),
      atColumn(12, "02 QYWR-1."),
      item(12, filler, "PIC X(4)."),
      item(12, "10  QYWI-1", "PIC X(10)."),
      item(12, filler, "PIC X(4)."),
      item(12, "10  QYWI-2", "PIC S9(9) COMP."),
      atColumn(8, "01  QYWSQL-QYWR-1-H REDEFINES QYWRCD-QYWR-1-GP."),
      item(12, filler, "PIC X(2)."),
      atColumn(12, "10  QYWI-1."),
      item(14, "49  QYWSQL-VAR-LENGTH", "PIC S9(4) COMP."),
      item(14, "49  QYWSQL-VAR-DATA", "PIC X(10)."),
      item(12, filler, "PIC X(4)."),
      item(12, "10  QYWI-2", "PIC S9(9) COMP."),
      atColumn(8, "01  QYWSQL-QYWR-1-I REDEFINES QYWRCD-QYWR-1-GP."),
      item(12, "10  QYWI-1", "PIC S9(4) COMP."),
      item(12, "10  FILLER-0", "PIC X(2)."),
      item(12, "10  FILLER-1", "PIC A(10)."),
      item(12, "10  QYWI-2", "PIC S9(4) COMP."),
      item(12, "10  FILLER-2", "PIC X(2)."),
      item(12, "10  FILLER-3", "PIC S9(9) COMP."),
  };
  Linkage quiet = linkageOf(spec, 4, 0);
  ASSERT_EQ(quiet.run.rc, 0) << quiet.run.messages;
  EXPECT_EQ(slice(quiet.lines, atColumn(8, "01  QYWRCD-"), ""), views);
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/rowcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  CobcResult r = cobcCheck(quiet.run.files["APP1.CBL"], 4, dir, "APP1");
  EXPECT_TRUE(r.passed) << r.output;
  std::filesystem::remove_all(dir);
  // From comment level 3 the column's description comes before its prefix;
  // below it, none (the rows above have no comment line).
  Linkage described = linkageOf(spec, 4, 3);
  ASSERT_EQ(described.run.rc, 0) << described.run.messages;
  const size_t group = findPrefix(described.lines, atColumn(8, "01  QYWRCD-"));
  ASSERT_LT(group + 5, described.lines.size());
  EXPECT_EQ(described.lines[group + 2], "      * The name");
  EXPECT_EQ(described.lines[group + 3], item(12, filler, "PIC X(4)."));
  EXPECT_EQ(described.lines[group + 4], "      * Source name NAME is written as QYWI-1");
}

TEST(LinkageLayouts, SqlRowWithoutItemsEndsTheRun) {
  ModelSpec spec;
  spec.appl.type = kCalledBatch;
  spec.appl.callParms = {{1, "ROW"}};
  spec.namedRecords = {{"ROW", record({}, kSqlRowOrg)}};
  Linkage l = linkageOf(spec);
  EXPECT_EQ(l.run.rc, 12);
  EXPECT_NE(l.run.messages.find("YRBAPRCD"), std::string::npos) << l.run.messages;
  EXPECT_NE(l.run.messages.find("Record has no items"), std::string::npos) << l.run.messages;
  // What was written before stays: the group's first two lines.
  EXPECT_EQ(slice(l.lines, atColumn(8, "01  QYWRCD-"), "").size(), 2u);
}

// A function's item parameters: a map variable with its four companion areas
// (the attribute copy member by target), a state-bearing item with its state
// word, a plain one and one that names a global item; then the local-storage
// group, before the layouts of the stacks.
TEST(LinkageLayouts, FunctionParameterAreasAndLocalStorage) {
  ModelSpec spec;
  spec.appl.type = kMainBatch;
  ProcessSpec p;
  p.parms = {{2, 0x03, dt_CHA, "MV", 8}, {2, 0x05, dt_NUM, "ST", 5, 2}, {2, 0x01, dt_PACK, "PL", 5, 2}, {2, 0, 0, "G1"}};
  p.storage = {{1, 1, dt_CHA, "W1", 4}};
  spec.namedItems = {{"G1", definition(dt_CHA, 3, 0, false, "Global one")}};
  spec.functions = {{"FUNA", p}};
  auto expected = [](const char* attributes, const char* comp) {
    const std::string binary = std::string("PIC S9(4) ") + comp + ".";
    return Lines{
        item(8, "01  QYWI-2 ", "PIC X(8)."),
        atColumn(8, "01  QYWI-2-ATTR."),
        atColumn(17, std::string("COPY ") + attributes + "."),
        atColumn(8, "01  QYWI-2-CURSOR."),
        atColumn(16, "10  QYWMAP-CURSOR-IN-NAME"),
        atColumn(40, "PIC X(32)."),
        atColumn(16, "10  QYWMAP-CURSOR-IN-OCC"),
        atColumn(40, binary),
        atColumn(16, "10  QYWMAP-CURSOR-OUT-NAME"),
        atColumn(40, "PIC X(32)."),
        atColumn(16, "10  QYWMAP-CURSOR-OUT-OCC"),
        atColumn(40, binary),
        atColumn(8, "01  QYWI-2-NAME"),
        atColumn(40, "PIC X(32)."),
        atColumn(8, "01  QYWI-2-OCC"),
        atColumn(40, binary),
        item(8, "01  QYWI-3 ", "PIC S9(3)V9(2)."),
        atColumn(8, "01  QYWI-3-STATE"),
        atColumn(40, binary),
        item(8, "01  QYWI-4 ", "PIC S9(7)V9(2) COMP-3."),
        item(8, "01  QYWI-6 ", "PIC X(3)."),
        atColumn(8, "01  QYW-0-LS-GP."),
        atColumn(12, "02 QYW-0-LS."),
        atColumn(12, "05  QYWR-1-GP."),
        atColumn(16, "06  QYWR-1."),
        item(19, "10  QYWI-5", "PIC X(4)."),
    };
  };
  struct Case {
    int target;
    const char *attributes, *comp;
  } cases[] = {{4, "UQKAHAS2", "COMP"}, {11, "WPXAHAS2", "COMP-4"}};
  for (const Case& c : cases) {
    Linkage l = linkageOf(spec, c.target);
    ASSERT_EQ(l.run.rc, 0) << l.run.messages;
    // The stack layouts follow: the function takes its arguments from them.
    EXPECT_EQ(slice(l.lines, atColumn(8, "01  QYWI-2 "), atColumn(8, "01  QYWLSSTACK.")),
              expected(c.attributes, c.comp))
        << c.target;
  }
  // At comment level 3 the shared item's description comes before its alias;
  // the alias comments are written whenever the names differ.
  Linkage described = linkageOf(spec, 4, 3);
  ASSERT_EQ(described.run.rc, 0) << described.run.messages;
  const size_t g1 = findPrefix(described.lines, atColumn(8, "01  QYWI-6 "));
  ASSERT_GE(g1, 2u);
  EXPECT_EQ(described.lines[g1 - 2], "      * Global one");
  EXPECT_EQ(described.lines[g1 - 1], "      * Source name QYW-FUNA-G1 is written as QYWI-6");
  // The areas are COBOL the compiler takes.
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/parmcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  // On the structure list the function gives the program the stacks its
  // address section reads.
  ModelSpec structured = spec;
  structured.structure = {{"FUNA", "Function", 1}};
  Linkage program = linkageOf(structured, 4);
  CobcResult r = cobcCheck(program.run.files["APP1.CBL"], 4, dir, "APP1");
  EXPECT_TRUE(r.passed) << r.output;
  std::filesystem::remove_all(dir);
  Linkage aliased = linkageOf(spec, 4, 1);
  const size_t g1Alias = findPrefix(aliased.lines, atColumn(8, "01  QYWI-6 "));
  ASSERT_GE(g1Alias, 1u);
  EXPECT_EQ(aliased.lines[g1Alias - 1], "      * Source name QYW-FUNA-G1 is written as QYWI-6");
  EXPECT_EQ(aliased.lines[g1Alias - 2], item(8, "01  QYWI-4 ", "PIC S9(7)V9(2) COMP-3."));
}

// The PSB list and the PCB masks are the database linkage's: no area here.
TEST(LinkageLayouts, DatabaseParametersGetNoArea) {
  ModelSpec spec;
  spec.appl.type = kCalledBatch;
  spec.appl.callParms = {{3, "QYWDLPSB"}, {3, "QYWDLPCB"}, {3, "ITEMX"}};
  spec.appl.psb = "CUSTPSB";
  spec.namedItems = {{"ITEMX", definition(dt_CHA, 2)}};
  Linkage l = linkageOf(spec, 4, 0, [](MemberSet& m) { m.addPsb("CUSTPSB", buildPsb({{2, "CUSTDB", "ROOT", "", ""}})); });
  ASSERT_EQ(l.run.rc, 0) << l.run.messages;
  std::vector<std::string> areas;
  for (const std::string& line : l.lines)
    if (line.rfind(atColumn(8, "01  "), 0) == 0) areas.push_back(line);
  EXPECT_EQ(std::count(areas.begin(), areas.end(), item(8, "01  QYWI-1 ", "PIC X(2).")), 1) << l.run.messages;
  for (const std::string& a : areas) {
    EXPECT_EQ(a.find("QYWDLPSB"), std::string::npos) << a;
    EXPECT_EQ(a.find("QYWPCB-1 "), std::string::npos) << a;
  }
}

// A function on the application's structure list gives the program its
// stacks: their storage, layouts and sections, the function's record layout,
// local-storage group and address section, and the whole program compiles.
TEST(LinkageLayouts, ProgramWithStacksCompiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  ModelSpec spec;
  spec.appl.type = kMainBatch;
  spec.namedRecords = {{"RECA", record({field("A1", definition(dt_CHA, 4)), field("A2", definition(dt_NUM, 5, 2))})}};
  ProcessSpec p;
  p.parms = {{1, 0, 0, "RECA"}, {2, 0x01, dt_PACK, "PL", 5, 2}};
  p.storage = {{1, 1, dt_CHA, "W1", 4}};
  spec.functions = {{"FUNA", p}};
  spec.structure = {{"FUNA", "Function", 1}};
  char pattern[] = "/tmp/stackcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (int target : {4, 7, 17}) {
    SCOPED_TRACE(target);
    MemberSet members;
    ControlData control;
    ASSERT_TRUE(buildModel(spec, members, &control));
    control.setTarget(target);
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "APP1");
    ASSERT_EQ(run.rc, 0) << run.messages;
    const Lines program = splitLines(run.files["APP1.CBL"]);
    // One record pointer, one item pointer and the local storage's pointer.
    const Lines address = sectionLines(program, "QYWSET-ADDRESS-QYWP-1");
    ASSERT_EQ(address.size(), 10u) << run.files["APP1.CBL"];
    EXPECT_EQ(programText(address[1]), "    SET ADDRESS OF QYWRCD-QYWR-3-GP TO");
    EXPECT_FALSE(dataGroupLines(program, "QYWRCD-QYWR-3-GP").empty());
    EXPECT_EQ(programText(address[2]), "           QYWPARM-ELEMENT (QYWPARM-CURRENT - 2)");
    EXPECT_EQ(programText(address[6]), "           QYWPARM-ELEMENT (QYWPARM-CURRENT)");
    for (const char* name : {"QYWPARMSTACK-CONTROL", "QYWLSSTACK-CONTROL", "QYWPARMSTACK", "QYWLSSTACK"})
      EXPECT_FALSE(dataGroupLines(program, name).empty()) << name;
    EXPECT_TRUE(dataGroupLines(program, "QYWLITSTACK").empty());
    // Three parameter elements, and the four bytes of local storage.
    const Lines parmControl = dataGroupLines(program, "QYWPARMSTACK-CONTROL");
    ASSERT_GE(parmControl.size(), 8u);
    EXPECT_EQ(programText(parmControl[7]), "                                VALUE 3.");
    const Lines lsControl = dataGroupLines(program, "QYWLSSTACK-CONTROL");
    ASSERT_GE(lsControl.size(), 8u);
    EXPECT_EQ(programText(lsControl[7]), "                                VALUE 4.");
    CobcResult r = cobcCheck(run.files["APP1.CBL"], target, dir, "APP1");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }
  std::filesystem::remove_all(dir);
}

// A called program has no main function and so no structure list, yet its
// functions take their arguments and local storage from the stacks: the
// program declares them for the functions it holds. The record that redefines
// its record parameter is declared once, with the parameter's layout.
TEST(LinkageLayouts, CalledProgramWithoutStructureListCompiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  ModelSpec spec;
  spec.appl.type = kCalledBatch;
  spec.appl.callParms = {{1, "RECA"}};
  RecordSpec redefining = record({field("R1", definition(dt_CHA, 2))});
  redefining.redefines = "RECA";
  spec.namedRecords = {{"RECA", record({field("A1", definition(dt_CHA, 4)), field("A2", definition(dt_NUM, 5, 2))})},
                       {"REDA", redefining}};
  ProcessSpec p;
  p.parms = {{1, 0, 0, "RECA"}, {2, 0x01, dt_PACK, "PL", 5, 2}};
  p.storage = {{1, 1, dt_CHA, "W1", 4}};
  spec.functions = {{"FUNA", p}};
  char pattern[] = "/tmp/calledcobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (int target : {4, 7, 17}) {
    SCOPED_TRACE(target);
    MemberSet members;
    ControlData control;
    ASSERT_TRUE(buildModel(spec, members, &control));
    control.setTarget(target);
    control.data().commentLvl = 1;  // the alias comments name the records
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "APP1");
    ASSERT_EQ(run.rc, 0) << run.messages;
    const Lines program = splitLines(run.files["APP1.CBL"]);
    EXPECT_FALSE(sectionLines(program, "QYWSET-ADDRESS-QYWP-1").empty()) << run.files["APP1.CBL"];
    // Three parameter elements, and the four bytes of local storage.
    const Lines parmControl = dataGroupLines(program, "QYWPARMSTACK-CONTROL");
    ASSERT_GE(parmControl.size(), 8u) << run.files["APP1.CBL"];
    EXPECT_EQ(programText(parmControl[7]), "                                VALUE 3.");
    const Lines lsControl = dataGroupLines(program, "QYWLSSTACK-CONTROL");
    ASSERT_GE(lsControl.size(), 8u);
    EXPECT_EQ(programText(lsControl[7]), "                                VALUE 4.");
    // The redefinition stands once, in the parameter's group.
    std::string reca;
    const std::string alias = "* Source name RECA is written as ";
    for (const std::string& line : program)
      if (line.find(alias) != std::string::npos) {
        reca = line.substr(line.find(alias) + alias.size());
        reca = reca.substr(0, reca.find(' '));
      }
    ASSERT_FALSE(reca.empty()) << run.files["APP1.CBL"];
    auto redefinesParameter = [&](const std::string& line) {
      const std::string text = programText(line);
      return text.find("REDEFINES " + reca + ".") != std::string::npos && text.find("QYW-INIT-") == std::string::npos;
    };
    EXPECT_EQ(std::count_if(program.begin(), program.end(), redefinesParameter), 1) << run.files["APP1.CBL"];
    const Lines parameter = dataGroupLines(program, "QYWRCD-" + reca + "-GP");
    EXPECT_EQ(std::count_if(parameter.begin(), parameter.end(), redefinesParameter), 1)
        << testing::PrintToString(parameter);
    CobcResult r = cobcCheck(run.files["APP1.CBL"], target, dir, "APP1");
    EXPECT_TRUE(r.passed) << r.output << r.source;
  }
  std::filesystem::remove_all(dir);
}
