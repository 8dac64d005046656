// The random applications: the draws are deterministic and well formed, the
// feature mask leaves out what it names, and a fixed set of seeds of both
// modes goes through esfgen with the sound outcome.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "coverage.h"
#include "mistakes.h"
#include "coverage_grammar.h"
#include "draw_common.h"
#include "draw_options.h"
#include "randomapps.h"
#include "randomrun.h"

namespace ra = testkit::randomapps;

namespace {

TEST(RandomApps, OneSeedGivesTheSameBytesAndSeedsDiffer) {
  for (uint64_t seed : {1ull, 2ull, 977ull, 0xFFFFFFFFFFFFull}) {
    SCOPED_TRACE(seed);
    const ra::Application a = ra::drawValid(seed, ra::allFeatures()), b = ra::drawValid(seed, ra::allFeatures());
    EXPECT_EQ(a.parts, b.parts);
    EXPECT_EQ(a.control, b.control);
    EXPECT_EQ(a.structure, b.structure);
    const ra::Application m = ra::drawMistake(seed, ra::allFeatures(), ra::allMistakes()),
                          n = ra::drawMistake(seed, ra::allFeatures(), ra::allMistakes());
    EXPECT_EQ(m.parts + m.control + m.structure, n.parts + n.control + n.structure);
    EXPECT_EQ(m.mistakeText, n.mistakeText);
  }
  EXPECT_NE(ra::drawValid(1, ra::allFeatures()).parts, ra::drawValid(2, ra::allFeatures()).parts);
}

// Every record stays within columns 1 to 71, and every application has a
// main function in the structure list.
TEST(RandomApps, RecordsKeepTheirTextWithinColumn71) {
  for (uint64_t seed = 1; seed <= 48; ++seed) {
    for (const ra::Application& a : {ra::drawValid(seed, ra::allFeatures()),
                                      ra::drawMistake(seed, ra::allFeatures(), ra::allMistakes())}) {
      for (const std::string& l : ra::longRecords(a.parts)) ADD_FAILURE() << "seed " << seed << ": " << l;
      for (const std::string& app : a.batchApplications)
        EXPECT_NE(a.structure.find(app + " 1 Function "), std::string::npos) << "seed " << seed << " " << app;
    }
  }
  EXPECT_EQ(ra::longRecords("short\n" + std::string(72, 'X') + "\n" + std::string(71, 'X')),
            std::vector<std::string>{"line 2"});
}

// A feature switched off leaves its parts out of every draw: of the seeds
// that draw its marker with every feature on, the first three draw none of
// it with the feature off.
TEST(RandomApps, AFeatureSwitchedOffIsNeverDrawn) {
  struct Case {
    uint64_t feature;
    const char* marker;  // what only that feature (and those it needs) writes
    uint64_t alsoOff = 0;  // the features that write the marker elsewhere
  } const cases[] = {
      {ra::kSql, "ORG=SQLROW", ra::kSqlRuns},       {ra::kPrintMap, "DEVICE=PRINTER"}, {ra::kOnline, "=SEGMENTED"},
      {ra::kGroups, ":GROUP"},        {ra::kCalled, "CALLBATCH"},        {ra::kTables, ":TBLE"},
      {ra::kLevel77 | ra::kLevel77Parm, "LEVEL=77"},     {ra::kSerial, "ORG=SERIAL"},       {ra::kIndexed, "ORG=INDEXED"},
      {ra::kRelative, "ORG=RELATIVE"}, {ra::kWhile, "WHILE "},          {ra::kFuncParms | ra::kFuncReturn, "PARMTYPE="},
      {ra::kErrorRoutines, "ERRRTN="}, {ra::kNumericEdits, "SIGN=", ra::kItemForms},
      {ra::kFuncReturn, ":RETURN", ra::kObservers},
      {ra::kMainOnBatch, "TYPE=MAIN EXECMODE=NONSEGMENTED"},
      {ra::kMoreStatements, "QYWSYS", ra::kObservers}, {ra::kMoreEdits, "ZEROEDIT=N", ra::kItemForms},
      {ra::kKeywordNames, ":RECDITEM NAME=PAGE "},
      {ra::kItemForms, "ORG=USERINTERFACE"}, {ra::kItemForms, "ASSOCTO=", ra::kControlParts}, {ra::kItemForms, ":LINKDATA"},
      {ra::kHierarchical, "ORG=HQUSEG"},
      {ra::kModelBlocks, ":KWPN"},     {ra::kControlParts, ":BNDCTRL"},    {ra::kOlderForms, ":PROGRAM"},
      {ra::kFuncForms, "REFINE="},
      {ra::kGenOptions, ":TARGSYS"},   {ra::kGenOptions, "TYPE=CALLED"},  {ra::kTableForms, ":TBLE NAME=XOPT"},
      {ra::kTableForms, "TABTYPE=RANGEMATCH"},
      {ra::kMapForms, ":VATTR"}, {ra::kMapForms, "STARTPOS=NEXT SAME"},
      {ra::kSqlForms, "PARMTYPE=SQLITEM"}, {ra::kSqlForms, "HOSTVAR="},
      // The forms a few seeds reach between them, and the returned types
      // that come with them.
      {ra::kMoreStatements, "MOVEA 'AB'"}, {ra::kMoreStatements, "XFER XNEXT"}, {ra::kMoreStatements, "XAR ORG=WORKSTOR"},
      {ra::kMoreStatements | ra::kFuncReturn, "-XR();"},
  };
  std::vector<ra::Application> withAll(41);  // each seed drawn with every feature, once
  for (uint64_t seed = 1; seed <= 40; ++seed) withAll[seed] = ra::drawValid(seed, ra::allFeatures());
  // The seeds that show a switch that fails: those whose draw with every
  // feature holds the marker, the first three of each.
  auto drawingSeeds = [&](const std::string& text, bool inControl) {
    std::set<uint64_t> seeds;
    for (uint64_t seed = 1; seed <= 40 && seeds.size() < 3; ++seed)
      if ((inControl ? withAll[seed].control : withAll[seed].parts).find(text) != std::string::npos)
        seeds.insert(seed);
    return seeds;
  };
  // Cases that switch off the same features share their draws: each mask's
  // seeds are drawn once, and every marker of the mask is looked for in them.
  std::map<uint64_t, std::vector<const Case*>> byMask;
  for (const Case& c : cases) byMask[ra::allFeatures() & ~c.feature & ~c.alsoOff].push_back(&c);
  for (const auto& [mask, ofMask] : byMask) {
    std::set<uint64_t> seeds;
    for (const Case* c : ofMask) {
      const std::set<uint64_t> s = drawingSeeds(c->marker, false);
      EXPECT_FALSE(s.empty()) << ra::featureList(c->feature) << ": no seed draws " << c->marker;
      seeds.insert(s.begin(), s.end());
    }
    for (const uint64_t seed : seeds) {
      const std::string drawn = ra::drawValid(seed, mask).parts;
      for (const Case* c : ofMask)
        EXPECT_EQ(drawn.find(c->marker), std::string::npos) << ra::featureList(c->feature) << ", seed " << seed;
    }
  }
  // Print-map numbers are drawn with overflow checking on or off.
  const std::set<uint64_t> checking = drawingSeeds("useNumOverflow = 1", true);
  EXPECT_FALSE(checking.empty()) << "no seed draws overflow checking";
  for (const uint64_t seed : drawingSeeds("useNumOverflow", true))
    EXPECT_EQ(ra::drawValid(seed, ra::allFeatures() & ~ra::kPrintNumbers).control.find("useNumOverflow"),
              std::string::npos)
        << "seed " << seed;
}

// The item and record forms are added beside the main draw: switched off,
// every line of the seed's parts still stands in the same order among those
// drawn with them, and the control data and structure list are the same.
// Inside a record the added items keep the level-77 items last, and every
// shared record item names a global item of the file.
TEST(RandomApps, ItemFormsAddToTheDrawAndKeepItsLines) {
  auto linesOf = [](const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // The model blocks, the older, process and option forms go by a part's place among its
    // kind, which new parts move on.
    const uint64_t others = ra::allFeatures() & ~(ra::kModelBlocks | ra::kOlderForms | ra::kFuncForms | ra::kGenOptions);
    const ra::Application with = ra::drawValid(seed, others);
    const ra::Application without = ra::drawValid(seed, others & ~ra::kItemForms);
    EXPECT_EQ(with.control, without.control);
    EXPECT_EQ(with.structure, without.structure);
    const std::vector<std::string> all = linesOf(with.parts), kept = linesOf(without.parts);
    size_t at = 0;
    for (const std::string& l : kept) {
      while (at < all.size() && all[at] != l) ++at;
      ASSERT_LT(at, all.size()) << "line lost or moved: " << l;
      ++at;
    }
    EXPECT_GT(all.size(), kept.size());
    std::set<std::string> globals;
    for (const std::string& l : all)
      if (l.rfind(":ITEM NAME=", 0) == 0) globals.insert(l.substr(11, l.find(' ', 11) - 11));
    bool after77 = false;
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string& l = all[i];
      if (l.rfind(":RECORD ", 0) == 0) after77 = false;
      if (l.rfind(":RECDITEM ", 0) != 0) continue;
      std::string head = l;
      for (size_t k = i + 1; k < all.size() && all[k].rfind("           ", 0) == 0; ++k) head += " " + all[k];
      const bool is77 = head.find("LEVEL=77") != std::string::npos;
      EXPECT_FALSE(after77 && !is77) << "an item after the level-77 items: " << head;
      after77 = after77 || is77;
      const bool shared = head.find("USAGE=SHARED") != std::string::npos ||
                          head.find("SCOPE=GLOBAL") != std::string::npos ||
                          head.find("DEFINED=SHARED") != std::string::npos;
      if (shared) {
        const std::string name = head.substr(15, head.find(' ', 15) - 15);
        EXPECT_TRUE(globals.count(name)) << "no global item for " << head;
      }
    }
  }
}

// The parts of a folder other than its maps and map groups, and the edit
// routines the map forms add: what MapForms leaves as the draw wrote it.
std::string withoutMaps(const std::string& parts) {
  std::istringstream in(parts);
  std::string out;
  bool inside = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind(":MAPG ", 0) == 0 || l.rfind(":MAP ", 0) == 0 || l.rfind(":FUNC NAME=MFEDIT", 0) == 0) inside = true;
    if (!inside) out += l + "\n";
    if (l.rfind(":EMAPG", 0) == 0 || l.rfind(":EMAP.", 0) == 0 || (inside && l.rfind(":EFUNC", 0) == 0))
      inside = false;
  }
  return out;
}

// The map forms change the maps and map groups alone, so every other draw of
// a seed stays as it was; they keep each map group's areas, maps and fields.
TEST(RandomApps, MapFormsChangeTheMapsAlone) {
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The model blocks, the older, process and option forms go by a part's place among its
    // kind, which new parts move on.
    const uint64_t others = ra::allFeatures() & ~(ra::kModelBlocks | ra::kOlderForms | ra::kFuncForms | ra::kGenOptions);
    const ra::Application with = ra::drawValid(seed, others);
    const ra::Application without = ra::drawValid(seed, others & ~ra::kMapForms);
    EXPECT_EQ(withoutMaps(with.parts), withoutMaps(without.parts));
    EXPECT_EQ(with.control, without.control);
    EXPECT_EQ(with.structure, without.structure);
    EXPECT_EQ(count(with.parts, ":MAPG "), count(without.parts, ":MAPG "));
    // One map more in the terminal group, every field of the others kept.
    EXPECT_EQ(count(with.parts, ":MAP "), count(without.parts, ":MAP ") + 1);
    EXPECT_GE(count(with.parts, ":VFIELD "), count(without.parts, ":VFIELD "));
    EXPECT_GE(count(with.parts, ":AREA "), count(without.parts, ":AREA "));
    for (const std::string nm : {"ROW=001 COLUMN=002", "DEVICE=DSP-M2"})
      EXPECT_GE(count(with.parts, nm), count(without.parts, nm)) << nm;
  }
}

// The SQL forms keep every other line of the draw in its order and stay in
// the rules of the parts: a table keeps its name whichever keywords give
// it; ORDER BY orders a cursor that may take it by a column of its row; a
// clause's host variables carry the clause's mark; an SQL-item parameter
// is of a type it takes, also in a function of a generic parameter (one of
// instances), and each function with parameters stands in the structure
// list.
TEST(RandomApps, SqlFormsKeepTheDrawAndTheRulesOfTheParts) {
  auto linesOf = [](const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  auto value = [](const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size() + 2;
    std::string v = line.substr(from, line.find(' ', from) - from);
    if (!v.empty() && v.back() == '.') v.pop_back();
    return v;
  };
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ra::Application with = ra::drawValid(seed, ra::allFeatures());
    const ra::Application without = ra::drawValid(seed, ra::allFeatures() & ~ra::kSqlForms);
    EXPECT_EQ(with.control, without.control);
    const std::vector<std::string> all = linesOf(with.parts), kept = linesOf(without.parts);
    std::vector<std::string> tables, keptTables;
    size_t at = 0;
    for (const std::string& l : kept) {
      if (l.rfind(":SQLTABLE ", 0) == 0) keptTables.push_back(value(l, "TABLEID"));
      if (l.rfind(":SQLTABLE ", 0) == 0 || l.rfind(":SQL ", 0) == 0 || l.find('@') != std::string::npos) continue;
      while (at < all.size() && all[at] != l) ++at;
      ASSERT_LT(at, all.size()) << "line lost or moved: " << l;
      ++at;
    }
    for (const std::string& l : linesOf(without.structure))
      EXPECT_NE(with.structure.find(l), std::string::npos) << "structure entry lost: " << l;
    // The parts with their heads joined, the process each line stands in.
    std::map<std::string, std::string> option, singrow, object, firstColumn;
    std::string process, row, mark;
    std::set<std::string> generic, sqlItems, withParms;
    for (size_t i = 0; i < all.size(); ++i) {
      std::string head = all[i];
      for (size_t k = i + 1; k < all.size() && all[k].rfind("           ", 0) == 0; ++k) head += " " + all[k];
      if (head.rfind(":RECORD ", 0) == 0) row = value(head, "NAME");
      if (head.rfind(":RECDITEM ", 0) == 0 && !firstColumn.count(row)) firstColumn[row] = value(head, "COLNAME");
      if (head.rfind(":SQLTABLE ", 0) == 0 && row.rfind("SQFJ", 0) != 0) {
        const std::string id = value(head, "TABLEID"), name = value(head, "TBLENAME");
        EXPECT_TRUE(id.empty() != name.empty()) << head;
        tables.push_back(id.empty() ? name : id);
        for (const char* k : {"CREATOR", "TBLENAME", "LABEL", "TBLNHVAR=N"})
          if (head.find(k) != std::string::npos) seen.insert(k);
      }
      if (head.rfind(":FUNC ", 0) == 0 || head.rfind(":PROCESS ", 0) == 0) {
        process = value(head, "NAME");
        option[process] = value(head, "OPTION");
        singrow[process] = value(head, "SINGROW");
        object[process] = value(head, "OBJECT");
      }
      if (head.rfind(":PARM ", 0) == 0) {
        withParms.insert(process);
        const std::string type = value(head, "TYPE");
        if (type.rfind("ANY", 0) == 0) generic.insert(process);
        if (value(head, "PARMTYPE") == "SQLITEM") {
          sqlItems.insert(process);
          for (const char* no : {"MIX", "NUM", "NUMC", "PACF", "ANYMIXED"}) EXPECT_NE(type, no) << head;
        }
      }
      if (all[i].rfind(":SQL ", 0) == 0) {
        mark = value(all[i], "HOSTVAR");
        if (!mark.empty()) seen.insert("HOSTVAR=" + mark);
        if (value(all[i], "CLAUSE") == "ORDERBY") {
          seen.insert("ORDERBY");
          const std::string o = option[process];
          EXPECT_TRUE(o == "SETINQ" || (o == "INQUIRY" && singrow[process] != "Y")) << process << " " << o;
          ASSERT_LT(i + 1, all.size());
          EXPECT_EQ(all[i + 1], "ORDER BY " + firstColumn[object[process]].substr(1, firstColumn[object[process]].size() - 2))
              << process;
        }
      } else if (all[i].rfind(":ESQL", 0) == 0) {
        mark.clear();
      } else if (!mark.empty() && all[i][0] != ':') {
        EXPECT_EQ(all[i].find(mark == "'?'" ? '@' : '?'), std::string::npos) << process << ": " << all[i];
      }
    }
    EXPECT_EQ(tables, keptTables);
    for (const std::string& p : sqlItems)
      if (generic.count(p)) seen.insert("SQLITEM in a generic function");
    for (const std::string& p : withParms)
      EXPECT_NE(with.structure.find(" Function " + p + "\n"), std::string::npos) << p;
  }
  for (const char* k : {"CREATOR", "TBLENAME", "LABEL", "TBLNHVAR=N", "HOSTVAR='?'", "HOSTVAR='@'", "ORDERBY",
                        "SQLITEM in a generic function"})
    EXPECT_TRUE(seen.count(k)) << "seeds 1 to 16 draw no " << k;
}

// With MoreTargets each seed runs one more target, the five in turn, and a
// quarter of the seeds target 2 or 11 besides; the online applications go to
// the online targets, the batch ones to the others, and target 11 takes both.
TEST(RandomApps, MoreTargetsAddsOneTargetASeedInTurn) {
  std::set<int> extra;
  std::map<int, std::vector<uint64_t>> seedsOf;
  for (uint64_t seed = 1; seed <= 32; ++seed) {
    const std::vector<int> t = ra::targetsOf(seed, ra::defaultFeatures());
    ASSERT_EQ(t.size(), seed % 8 == 3 || seed % 8 == 6 ? 5u : 4u) << seed;
    EXPECT_EQ(t[0], 4);
    EXPECT_EQ(t[1], 7);
    extra.insert(t[3]);
    for (size_t i = 4; i < t.size(); ++i) seedsOf[t[i]].push_back(seed);
    EXPECT_EQ(ra::targetsOf(seed, ra::defaultFeatures() & ~ra::kMoreTargets).size(), 3u);
  }
  EXPECT_EQ(extra, (std::set<int>{1, 6, 8, 16, 17}));
  EXPECT_EQ(seedsOf[2], (std::vector<uint64_t>{3, 11, 19, 27}));
  EXPECT_EQ(seedsOf[11], (std::vector<uint64_t>{6, 14, 22, 30}));
  EXPECT_EQ(seedsOf.size(), 2u);
  for (int t : {2, 3, 5, 6, 8, 11, 16}) EXPECT_TRUE(ra::onlineTarget(t)) << t;
  for (int t : {1, 4, 7, 17}) EXPECT_FALSE(ra::onlineTarget(t)) << t;
  for (int t : {1, 4, 7, 11, 17}) EXPECT_TRUE(ra::batchTarget(t)) << t;
  for (int t : {2, 3, 5, 6, 8, 16}) EXPECT_FALSE(ra::batchTarget(t)) << t;
}

// What targets 2 and 11 need of a folder beyond what the draw writes for
// every target: a PSB of two PCBs for each MAIN application of target 2 and
// a message-format device for each device; files of kinds 3 and 10 alone on
// target 11. Every other target takes the folder as it is.
TEST(RandomApps, TargetsTwoAndElevenTakeTheFilesTheirSystemsNeed) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":APPL NAME=OAPP TYPE=MAIN WORKSTOR=OWS MAPGROUP=OGRP\n"
      "           IMPLICIT=Y.\n"                                     // no PSB: given one
      ":APPL NAME=OTWO TYPE=MAIN PSB=TWOPCB\n"                        // two PCBs: kept
      ":APPL NAME=OONE TYPE=MAIN WORKSTOR=OWS\n           PSB=ONEPCB\n"  // one PCB: replaced
      ":APPL NAME=OSUB TYPE=CALLED PSB=ONEPCB\n"                      // called: kept
      ":APPL NAME=ABAT TYPE=MAIN WORKSTOR=AWS\n"                      // not online: kept
      ":PSB NAME=TWOPCB\n:PCB TYPE=TP\n:PCB TYPE=TP\n:EPSB.\n"
      ":PSB NAME=ONEPCB\n:PCB TYPE=TP\n:EPSB.\n"
      ":RECORD NAME=ASREC ORG=SERIAL\n           FILENAME=ASF\n:ERECORD.\n"
      ":RECORD NAME=AIREC ORG=INDEXED FILENAME=AIF KEY=AIREC-K\n:ERECORD.\n"
      ":RECORD NAME=ARREC ORG=RELATIVE FILENAME=ARF KEY=ARREC-K\n:ERECORD.\n";
  app.onlineApplications = {"OAPP", "OTWO", "OONE", "OSUB"};
  app.batchApplications = {"ABAT"};
  app.control =
      "targSys = 4\nfileDescriptions\n"
      "  - fileName = ASF\n    kind = 13\n"
      "  - fileName = AIF\n    kind = 17\n"
      "  - fileName = ARF\n    kind = 12\n"
      "  - fileName = AKF\n    kind = 10\n";

  const ra::TargetFiles two = ra::filesForTarget(app, 2);
  EXPECT_NE(two.parts.find(":APPL NAME=OAPP TYPE=MAIN WORKSTOR=OWS MAPGROUP=OGRP\n           IMPLICIT=Y\n"
                           "           PSB=ZVSPSB.\n"),
            std::string::npos)
      << two.parts;
  EXPECT_NE(two.parts.find(":APPL NAME=OTWO TYPE=MAIN PSB=TWOPCB\n"), std::string::npos);
  EXPECT_NE(two.parts.find(":APPL NAME=OONE TYPE=MAIN WORKSTOR=OWS\n           PSB=ZVSPSB\n"), std::string::npos);
  EXPECT_NE(two.parts.find(":APPL NAME=OSUB TYPE=CALLED PSB=ONEPCB\n"), std::string::npos);
  EXPECT_NE(two.parts.find(":APPL NAME=ABAT TYPE=MAIN WORKSTOR=AWS\n:PSB"), std::string::npos);
  EXPECT_NE(two.parts.find(":PSB NAME=ZVSPSB\n:PCB TYPE=TP\n:PCB TYPE=TP\n:EPSB.\n"), std::string::npos);
  EXPECT_EQ(two.control.rfind(app.control, 0), 0u);
  EXPECT_NE(two.control.find("wypDevices\n  - device = "), std::string::npos);
  EXPECT_NE(two.control.find("options = TYPE=(3270,2)\n"), std::string::npos);
  EXPECT_NE(two.control.find("options = TYPE=SCS1\n"), std::string::npos);
  for (const std::string& l : ra::longRecords(two.parts)) ADD_FAILURE() << l;

  const ra::TargetFiles eleven = ra::filesForTarget(app, 11);
  EXPECT_EQ(eleven.parts, app.parts);
  EXPECT_EQ(eleven.control,
            "targSys = 4\nfileDescriptions\n"
            "  - fileName = ASF\n    kind = 10\n"
            "  - fileName = AIF\n    kind = 3\n"
            "  - fileName = ARF\n    kind = 3\n"
            "  - fileName = AKF\n    kind = 10\n");

  for (int t : {1, 3, 4, 5, 6, 7, 8, 16, 17}) {
    const ra::TargetFiles f = ra::filesForTarget(app, t);
    EXPECT_EQ(f.parts, app.parts) << t;
    EXPECT_EQ(f.control, app.control) << t;
  }
}

TEST(RandomApps, MasksAreReadFromNamesAndNumbers) {
  uint64_t m = 0;
  ASSERT_TRUE(ra::parseFeatures("default+GroupCalls-Sql", m));
  EXPECT_EQ(m, (ra::defaultFeatures() | ra::kGroupCalls) & ~ra::kSql);
  ASSERT_TRUE(ra::parseFeatures("none+Serial+While", m));
  EXPECT_EQ(m, ra::kSerial | ra::kWhile);
  ASSERT_TRUE(ra::parseFeatures("0x3", m));
  EXPECT_EQ(m, ra::kSerial | ra::kIndexed);
  ASSERT_TRUE(ra::parseFeatures("all", m));
  EXPECT_EQ(m, ra::allFeatures());
  EXPECT_FALSE(ra::parseFeatures("default+Nothing", m));
  EXPECT_FALSE(ra::parseFeatures("", m));
  EXPECT_FALSE(ra::parseFeatures("12x", m));
  ASSERT_TRUE(ra::parseMistakes("none+MemberName", m));
  EXPECT_EQ(m, ra::kMistakeMemberName);
  EXPECT_EQ(ra::featureList(ra::kSerial | ra::kSql), "Serial+Sql");
  EXPECT_EQ(ra::featureList(0), "none");
}

// A mistake application holds the mistake it names, and the mistake is one
// of those asked for.
TEST(RandomApps, AMistakeIsOneOfThoseAskedForAndNamesItsName) {
  std::map<uint64_t, ra::Application> valids;  // each seed's valid draw, once for every mistake
  for (uint64_t bit = 1; bit; bit <<= 1) {
    if (ra::mistakeName(bit).empty()) continue;
    SCOPED_TRACE(ra::mistakeName(bit));
    int made = 0;
    // The first three seeds that hold the mistake.
    for (uint64_t seed = 1; seed <= 30 && made < 3; ++seed) {
      const ra::Application a = ra::drawMistake(seed, ra::allFeatures(), bit);
      if (!a.mistake) continue;
      ++made;
      EXPECT_EQ(a.mistake, bit);
      EXPECT_FALSE(a.mistakeName.empty());
      if (!valids.count(seed)) valids[seed] = ra::drawValid(seed, ra::allFeatures());
      const ra::Application& valid = valids[seed];
      EXPECT_TRUE(a.parts + a.control + a.structure != valid.parts + valid.control + valid.structure ||
                  a.batchApplications != valid.batchApplications);
    }
    EXPECT_GT(made, 0);
  }
}

// The processes of an exchange text: name to keyword values (OPTION, OBJECT,
// UPDFUNC), read from each :FUNC record and the lines that continue it.
std::map<std::string, std::map<std::string, std::string>> processesOf(const std::string& parts) {
  std::map<std::string, std::map<std::string, std::string>> out;
  std::istringstream in(parts);
  std::map<std::string, std::string> words;
  bool inFunc = false;
  auto flush = [&] {
    if (inFunc) out[words["NAME"]] = words;
    words.clear();
    inFunc = false;
  };
  for (std::string line; std::getline(in, line);) {
    // A process in the older form is a process too.
    if (line.rfind(":FUNC ", 0) == 0 || line.rfind(":PROCESS ", 0) == 0) {
      flush();
      inFunc = true;
    } else if (!inFunc || line.empty() || line[0] != ' ') {
      flush();
      continue;
    }
    std::istringstream w(line);
    for (std::string word; w >> word;)
      if (const size_t eq = word.find('='); eq != std::string::npos) words[word.substr(0, eq)] = word.substr(eq + 1);
  }
  flush();
  return out;
}

bool lists(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The map groups and tables a draw holds are those it generates: online
// groups on the online targets, print groups with a mapping services
// program, terminal groups with a format module.
TEST(RandomApps, EveryMapGroupAndTableOfTheDrawIsGenerated) {
  bool sawPrint = false, sawTerminal = false, sawTable = false;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const ra::Application a = ra::drawValid(seed, ra::allFeatures());
    std::istringstream in(a.parts);
    std::string group;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(":MAPG GRPNAME=", 0) == 0) {
        group = line.substr(14);
        EXPECT_TRUE(lists(a.batchMapGroups, group) != lists(a.onlineMapGroups, group)) << group;
      } else if (line.rfind(":AREA ", 0) == 0) {
        bool printer = false;
        for (const char* p : {"DEVICE=PRINTER", "DEVICE=PRINT-B", "DEVICE=7001", "DEVICE=DBPRT"})
          printer = printer || line.find(p) != std::string::npos;
        EXPECT_TRUE(lists(printer ? a.printMapGroups : a.terminalMapGroups, group)) << group;
        (printer ? sawPrint : sawTerminal) = true;
      } else if (line.rfind(":TBLE NAME=", 0) == 0) {
        const std::string table = line.substr(11, line.find(' ', 11) - 11);
        EXPECT_TRUE(lists(a.batchTables, table)) << table;
        sawTable = true;
      }
    }
    for (const std::string& g : a.onlineMapGroups) EXPECT_TRUE(lists(a.terminalMapGroups, g)) << g;
    for (const std::string& g : a.batchMapGroups) EXPECT_FALSE(lists(a.terminalMapGroups, g)) << g;
    for (const auto* kinds : {&a.printMapGroups, &a.terminalMapGroups})
      for (const std::string& g : *kinds) EXPECT_TRUE(lists(a.batchMapGroups, g) || lists(a.onlineMapGroups, g)) << g;
  }
  EXPECT_TRUE(sawPrint && sawTerminal && sawTable);
}

// The files of kind 12 that hold relative records, by the records' heads.
std::set<std::string> dynamicRelativeFiles(const ra::Application& a) {
  std::map<std::string, std::string> orgOfFile;
  std::string head;
  auto close = [&] {
    const auto value = [&](const std::string& key) {
      const size_t at = head.find(" " + key + "=");
      if (at == std::string::npos) return std::string();
      const size_t from = at + key.size() + 2;
      return head.substr(from, head.find_first_of(" \n", from) - from);
    };
    if (!head.empty()) orgOfFile[value("FILENAME")] = value("ORG");
    head.clear();
  };
  for (const std::string& line : ra::splitLines(a.parts)) {
    if (!line.empty() && line[0] == ':') close();
    if (line.rfind(":RECORD ", 0) == 0 || (!head.empty() && line[0] != ':')) head += " " + line + " ";
  }
  close();
  std::set<std::string> files;
  for (const auto& [file, org] : orgOfFile)
    if (org == "RELATIVE" && a.control.find("fileName = " + file + "\n    kind = 12\n") != std::string::npos)
      files.insert(file);
  return files;
}

// The online called application takes the whole map group of its map, so
// it is drawn only where no map of that group names a process as an edit
// routine: such a process would be a section its program never reaches.
TEST(RandomApps, TheOnlineCalledApplicationTakesNoGroupWithAnEditingProcess) {
  const std::string group =
      ":MAP GRPNAME=OGRP MAPNAME=O1TM MAPSIZE=24 80 DEVICES=DISPB-3\n"
      ":VFIELD ROW=001 COLUMN=003 TYPE=CHA BYTES=00010 NAME=O1TM-F1\n"
      ":MAPEDITS FLDFOLD=N EDITRTN=ROUTINE.\n"
      ":EVFIELD.\n"
      ":EMAP.\n"
      ":MAP GRPNAME=OGRP MAPNAME=O2TM MAPSIZE=24 80 DEVICES=DSP-M2\n"
      ":VFIELD ROW=001 COLUMN=003 TYPE=CHA BYTES=00010 NAME=O2TM-F1\n"
      ":EVFIELD.\n"
      ":EMAP.\n";
  const struct {
    const char* what;
    std::string parts;
    bool called;
  } cases[] = {
      {"a process of the older form edits a map of the group",
       group + ":PROCESS NAME=ROUTINE OPTION=EXECUTE\n:EPROCESS.\n", false},
      {"a function edits a map of the group", group + ":FUNC NAME=ROUTINE OPTION=EXECUTE\n:EFUNC.\n", false},
      {"the edit routine names no process", group, true},
      {"the editing process edits a map of another group",
       std::string(":MAP GRPNAME=OTHER MAPNAME=X1TM MAPSIZE=24 80 DEVICES=DSP-M2\n"
                   ":VFIELD ROW=001 COLUMN=003 TYPE=CHA BYTES=00010 NAME=X1TM-F1\n"
                   ":MAPEDITS EDITRTN=ROUTINE.\n:EVFIELD.\n:EMAP.\n") +
           group.substr(group.find(":MAP GRPNAME=OGRP MAPNAME=O2TM")) +
           ":FUNC NAME=ROUTINE OPTION=EXECUTE\n:EFUNC.\n",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ra::Application a;
    a.parts = ":APPL NAME=OAPP TYPE=MAINTRAN MAPGROUP=OGRP WORKSTOR=OWS\n:EAPPL.\n" + c.parts;
    a.onlineApplications = {"OAPP"};
    a.onlineMapGroups = {"OGRP"};
    ra::addOptionForms(a, 1, ra::kGenOptions);
    EXPECT_EQ(lists(a.onlineApplications, "XCALLO"), c.called);
    if (c.called) {
      EXPECT_NE(a.parts.find(":CALLPARM NAME=O2TM TYPE=MAP"), std::string::npos);
    }
  }
}

// A dynamic relative file comes with cobolType 1 or 2; the mistake drops it.
// Serial and indexed files of kind 12 are drawn too, and the mistake never
// takes one of them for a relative file.
TEST(RandomApps, ADynamicRelativeFileHasACobolOptionUnlessTheMistakeDropsIt) {
  int made = 0, otherKind12 = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const ra::Application valid = ra::drawValid(seed, ra::allFeatures());
    const std::set<std::string> relative = dynamicRelativeFiles(valid);
    const bool dynamic = !relative.empty();
    if (!dynamic && valid.control.find("kind = 12") != std::string::npos) ++otherKind12;
    if (dynamic) {
      EXPECT_TRUE(valid.control.find("cobolType = 1") != std::string::npos ||
                  valid.control.find("cobolType = 2") != std::string::npos);
    }
    EXPECT_TRUE(dynamicRelativeFiles(ra::drawValid(seed, ra::allFeatures() & ~ra::kDynamicRelative)).empty());
    const ra::Application m = ra::drawMistake(seed, ra::allFeatures(), ra::kMistakeRelativeWithoutCobolType);
    EXPECT_EQ(m.mistake != 0, dynamic);
    if (!m.mistake) continue;
    ++made;
    EXPECT_EQ(m.control.find("cobolType"), std::string::npos);
    EXPECT_EQ(relative.count(m.mistakeName), 1u) << m.mistakeName;
    EXPECT_FALSE(m.mistakeOnOnline);
  }
  EXPECT_GT(made, 0);
  EXPECT_GT(otherKind12, 0);
}

// Every SQL DELETE and REPLACE has an UPDATE or SETUPD of its row; the
// mistake takes them away and names the changer the generation reports
// first (in name order).
// A DELETE or REPLACE of an SQL row changes the row at a cursor of it: the
// valid draw gives the row one, sometimes only a SETINQ's, and the mistake
// leaves it none.
TEST(RandomApps, AnSqlChangeHasACursorOfItsRowUnlessTheMistakeTakesItAway) {
  int made = 0, inquiryOnly = 0;
  using Procs = std::map<std::string, std::map<std::string, std::string>>;
  auto opens = [](const Procs& procs, const std::string& row, bool forUpdate) {
    for (const auto& [name, w] : procs) {
      if (!w.count("OBJECT") || w.at("OBJECT") != row) continue;
      const std::string& o = w.at("OPTION");
      if (o == "UPDATE" || o == "SETUPD") return true;
      if (!forUpdate && (o == "SETINQ" || (o == "INQUIRY" && (!w.count("SINGROW") || w.at("SINGROW") != "Y"))))
        return true;
    }
    return false;
  };
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const ra::Application valid = ra::drawValid(seed, ra::allFeatures());
    const auto procs = processesOf(valid.parts);
    std::set<std::string> changedRows;
    for (const auto& [name, w] : procs) {
      if (w.at("OPTION") != "DELETE" && w.at("OPTION") != "REPLACE") continue;
      if (valid.parts.find("NAME=" + w.at("OBJECT") + " ORG=SQLROW") == std::string::npos) continue;
      changedRows.insert(w.at("OBJECT"));
      EXPECT_TRUE(opens(procs, w.at("OBJECT"), false)) << name;
      if (!opens(procs, w.at("OBJECT"), true)) ++inquiryOnly;
    }
    const ra::Application m = ra::drawMistake(seed, ra::allFeatures(), ra::kMistakeLoneSqlChange);
    EXPECT_EQ(m.mistake != 0, !changedRows.empty());
    if (!m.mistake) continue;
    ++made;
    const auto wrong = processesOf(m.parts);
    ASSERT_TRUE(wrong.count(m.mistakeName));
    const std::string row = wrong.at(m.mistakeName).at("OBJECT");
    EXPECT_TRUE(changedRows.count(row));
    EXPECT_FALSE(opens(wrong, row, false));
    for (const auto& [name, w] : wrong) {
      if (w.count("OBJECT") && w.at("OBJECT") == row && (w.at("OPTION") == "DELETE" || w.at("OPTION") == "REPLACE")) {
        EXPECT_GE(name, m.mistakeName);
        EXPECT_FALSE(w.count("UPDFUNC") || w.count("UPDPROC")) << name;
      }
    }
    EXPECT_FALSE(m.mistakeOnOnline);
  }
  EXPECT_GT(made, 0);
  EXPECT_GT(inquiryOnly, 0);
}

// A host variable named by its item alone reaches a working-storage record
// that nothing else names (not the application's working storage, no
// statement, no parameter, no other clause): only then does a program that
// leaves out what its SQL clauses alone reach fail to compile.
TEST(RandomApps, ABareHostVariableIsTheOnlyWayToItsRecord) {
  int bare = 0;
  auto isNameChar = [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '#' || ch == '@' || ch == '$' || ch == '_';
  };
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const ra::Application a = ra::drawValid(seed, ra::allFeatures());
    std::map<std::string, std::string> recordOf, orgOf;  // item -> record, record -> ORG
    std::set<std::string> workstors, hosts;
    std::vector<std::string> words;  // every name-like word of the text
    std::istringstream in(a.parts);
    std::string record;
    bool inSql = false;
    for (std::string line; std::getline(in, line);) {
      for (size_t i = 0; i < line.size();) {
        if (!isNameChar(line[i])) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < line.size() && isNameChar(line[j])) ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
      }
      auto word = [&](const std::string& key) {
        const size_t at = line.find(key + "=");
        if (at == std::string::npos) return std::string();
        const size_t from = at + key.size() + 1;
        return line.substr(from, line.find(' ', from) - from);
      };
      if (line.rfind(":APPL ", 0) == 0 && !word("WORKSTOR").empty()) workstors.insert(word("WORKSTOR"));
      if (line.rfind(":RECORD ", 0) == 0) {
        record = word("NAME");
        orgOf[record] = word("ORG");
      }
      if (line.rfind(":RECDITEM ", 0) == 0) recordOf[word("NAME")] = record;
      if (line.rfind(":SQL ", 0) == 0) inSql = true;
      if (line.rfind(":ESQL", 0) == 0) inSql = false;
      if (!inSql || line[0] == ':') continue;
      for (size_t at = line.find(':'); at != std::string::npos; at = line.find(':', at + 1)) {
        size_t end = at + 1;
        while (end < line.size() && isNameChar(line[end])) ++end;
        if (end < line.size() && line[end] == '.') continue;  // qualified
        hosts.insert(line.substr(at + 1, end - at - 1));
      }
    }
    for (const std::string& h : hosts) {
      ASSERT_TRUE(recordOf.count(h)) << h;
      const std::string& r = recordOf.at(h);
      if (orgOf.at(r) == "SQLROW") continue;
      ++bare;
      EXPECT_EQ(orgOf.at(r), "WORKSTOR") << h;
      EXPECT_FALSE(workstors.count(r)) << h << " is in the application's working storage " << r;
      EXPECT_EQ(std::count(words.begin(), words.end(), r), 1) << "record " << r << " is named elsewhere";
      for (const auto& [item, owner] : recordOf)
        if (owner == r && item != h) ADD_FAILURE() << "record " << r << " holds " << item << " beside " << h;
    }
  }
  EXPECT_GT(bare, 0) << "no seed draws a bare host variable";
}

// The coverage table reads the drawn text back: exchange words only outside
// logic, constant texts and table rows; statements and conditions from the
// logic; options with their object's organisation; edits with the numbers
// shown; arguments by their parameter's kind.
TEST(RandomAppsCoverage, CountsWhatAFolderHolds) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":APPL NAME=APP1 TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=P-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=SREC ORG=SERIAL FILENAME=SFILE\n"
      ":RECDITEM NAME=S-A LEVEL=03 TYPE=NUM BYTES=3 DECIMALS=0\n"
      ":ERECORD.\n"
      ":RECORD NAME=JROW ORG=SQLROW\n"
      ":SQLTABLE TABLEID='T1' LABEL='A'\n"
      ":SQLTABLE TBLENAME='T2' LABEL='B'\n"
      ":JOINCON HOSTVAR='?'.\n"
      "A.ID = B.ID AND KEY = ?S-A\n"
      ":EJOINCON.\n"
      ":RECDITEM NAME=J-ID TYPE=BIN BYTES=4 COLNAME='A.ID' READONLY=Y\n"
      ":ERECORD.\n"
      ":TBLE NAME=TAB1 TABTYPE=MATCHVALID\n"
      ":row.'INDEXED' 'RELATIVE'\n"
      ":ETBLE.\n"
      ":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=10 80 DEVICES=PRINTER\n"
      ":CFIELD ROW=001 COLUMN=001 TYPE=CHA BYTES=00012\n"
      ".ALL SCANBACK\n"
      ":ECFIELD.\n"
      ":VFIELD ROW=002 COLUMN=001 TYPE=NUM BYTES=00004\n"
      "          NAME=F1\n"
      ":MAPEDITS ZEROEDIT=Y JUSTIFY=RIG SIGN=LEA.\n"
      ":EVFIELD.\n"
      ":EMAP.\n"
      ":FUNC NAME=P-MAIN OPTION=EXECUTE\n"
      ":BEFORE.\n"
      "IF S-A >= 1 AND S-A ^= 5;\n"
      "  M1.F1 = -1234;\n"
      "END;\n"
      "P-SUB(S-A, 'AB');\n"
      "QYWTST = 5;\n"
      "MOVE QYWTST TO S-A;\n"
      "UPDATE;\n"
      ":EBEFORE.\n"
      ":EFUNC.\n"
      ":FUNC NAME=P-READ OPTION=SCAN\n"
      "          OBJECT=SREC\n"
      ":EFUNC.\n"
      ":FUNC NAME=P-SUB OPTION=EXECUTE\n"
      ":PARM NAME=S-A\n"
      "           PARMTYPE=ITEM\n"
      "           USAGE=SHARED\n"
      ":PARM NAME=S-B\n"
      "           PARMTYPE=ITEM\n"
      "           USAGE=NONSHARED\n"
      "           TYPE=CHA\n"
      "           BYTES=00002      DECIMALS=00\n"
      ":RETURN    TYPE=NUM\n"
      "           BYTES=00003      DECIMALS=00\n"
      ":EFUNC.\n";
  app.control = "targSys = 4\nfileDescriptions\n  - fileName = SFILE\n    kind = 10\n";
  ra::Coverage c;
  c.count(app, {4});
  const std::pair<const char*, long> cases[] = {
      // Tags and keyword values by the part kind that holds them.
      {"part RECORD", 2}, {"part RECORD ORG=SERIAL", 1}, {"part RECORD NAME", 2}, {"part RECORD FILENAME", 1},
      {"part RECORD :RECDITEM TYPE=NUM", 1}, {"part RECORD :RECDITEM LEVEL", 1}, {"part TBLE :ROW", 1},
      {"part FUNC OPTION=SCAN", 1}, {"part FUNC OPTION=EXECUTE", 2}, {"part FUNC :EBEFORE", 1},
      {"part MAP :MAPEDITS ZEROEDIT=Y", 1}, {"part MAP :MAPEDITS SIGN=LEA", 1}, {"part FUNC :PARM USAGE=SHARED", 1},
      {"part ITEM :MAPEDITS SIGN=LEA", 0}, {"part RECORD ORG=INDEXED", 0},
      // A join condition is text: its words are no keywords of the tag.
      {"part RECORD :SQLTABLE TBLENAME", 1}, {"part RECORD :SQLTABLE LABEL", 2},
      {"part RECORD :JOINCON HOSTVAR", 1}, {"part RECORD :EJOINCON", 1}, {"part RECORD :JOINCON A.ID", -1},
      {"part RECORD :JOINCON KEY", -1},
      // In a constant text, a table row and the logic a word is data.
      {"part FUNC OPTION=SCANBACK", 0}, {"part FUNC OPTION=UPDATE", 0}, {"part RECORD ORG=RELATIVE", 0},
      // The statements by the productions the parser performs on them.
      {"production 86 <if_processing_statement> : IF <condition_expr> \";\"", 1},
      {"production 88 <end_processing_statement> : END", 1},
      {"production 197 <and_expr> : <and_expr> AND <lowest_level_cond_expr>", 1},
      {"production 219 <comparison_operator> : \">=\"", 1}, {"production 215 <comparison_operator> : \"^=\"", 1},
      {"production 214 <comparison_operator> : \"=\"", 0},
      // The option of P-READ between its (empty) texts; UPDATE; in the text
      // of an EXECUTE process is a name.
      {"production 19 <processing_statement> : process_option_statement", 1},
      {"production 170 <function_invocation> : <identifier> \"(\" [<argument_list_2>] \")\"", 1},
      {"option SCAN on SERIAL", 1}, {"option EXECUTE", 2},
      {"map edit SIGN=LEA", 1}, {"map edit SIGN=LEA showing negative", 1},
      {"map edit SIGN=LEA showing field-filling", 1}, {"map edit SIGN=LEA showing positive", 0},
      {"map edit ZEROEDIT=Y showing negative", 1}, {"parameter ITEM SHARED given a name", 1},
      {"parameter ITEM NONSHARED given a literal", 1}, {"parameter ITEM NONSHARED given a name", 0},
      // Each special word in the usage context it stands in.
      {"special word QYWTST in context 24", 1}, {"special word QYWTST in context 23", 1},
      {"special word QYWTST in context 22", 0}, {"special word QYWTST in context 30", -1},
      {"return NUM", 1}, {"file kind 10 holding SERIAL", 1}, {"file kind 3 holding SERIAL", 0},
      {"target 4", 1}, {"target 7", 0}, {"part RECORD NO-SUCH-WORD", -1}};
  for (const auto& [entry, times] : cases) EXPECT_EQ(c.drawn(entry), times) << entry;
  EXPECT_TRUE(c.unlisted().empty());
}

// The exchange entries come from the grammar: a part kind is a member's
// opening tag, its tags are those its rules reach, a keyword's values are the
// words of its value rules (a name, number or text: one entry for the
// keyword). A tag added to the grammar is an entry at once.
TEST(RandomAppsCoverage, ExchangeEntriesComeFromTheGrammar) {
  const std::string grammar =
      "%table T QTTTTTTT\n%start <file>\n%accept !acc\n%eof !eof\n"
      "%terminal 1 string\n%terminal 2 number\n%terminal 3 \".\"\n%terminal 4 \"=\"\n%terminal 5 NAME\n"
      "%terminal 6 ORG\n%terminal 7 SERIAL\n%terminal 8 INDEXED\n%terminal 9 \":RECORD\"\n"
      "%terminal 10 \":ERECORD\"\n%terminal 11 \":RECDITEM\"\n%terminal 12 BYTES\n%terminal 13 name\n"
      "%terminal 14 \":NEWTAG\"\n%terminal 15 Y\n%terminal 16 N\n%terminal 17 FLAG\n%terminal 18 !eof\n"
      "%nonterminal 19 <file>\n%nonterminal 20 <members>\n%nonterminal 21 <member>\n"
      "%nonterminal 22 <record-member>\n%nonterminal 23 <record-tag>\n%nonterminal 24 <record-keywords>\n"
      "%nonterminal 25 <record-keyword>\n%nonterminal 26 <value-equals>\n%nonterminal 27 <org>\n"
      "%nonterminal 28 <items>\n%nonterminal 29 <item>\n%nonterminal 30 <yes-no>\n%nonterminal 31 !acc\n"
      "1 - <file> : <members>\n2 - <members> :\n3 + <members> : <members> <member>\n"
      "4 + <member> : <record-member>\n"
      "5 + <record-member> : <record-tag> <record-keywords> \".\" <items> \":ERECORD\"\n"
      "6 + <record-tag> : \":RECORD\"\n7 + <record-keywords> : <record-keyword>\n"
      "8 + <record-keywords> : <record-keywords> <record-keyword>\n"
      "9 + <record-keyword> : NAME <value-equals> name\n10 + <record-keyword> : ORG <value-equals> <org>\n"
      "11 + <value-equals> : \"=\"\n12 + <org> : SERIAL\n13 + <org> : INDEXED\n14 - <items> :\n"
      "15 + <items> : <items> <item>\n16 + <item> : \":RECDITEM\" BYTES <value-equals> number \".\"\n"
      "17 + <item> : \":NEWTAG\" FLAG <value-equals> <yes-no> \".\"\n18 + <yes-no> : Y\n19 + <yes-no> : N\n";
  const ra::ExchangeShape shape = ra::exchangeShapeOf(grammar);
  const std::vector<std::string> expected = {
      "part RECORD",          "part RECORD NAME", "part RECORD ORG=INDEXED", "part RECORD ORG=SERIAL",
      "part RECORD :ERECORD", "part RECORD :NEWTAG", "part RECORD :NEWTAG FLAG=N", "part RECORD :NEWTAG FLAG=Y",
      "part RECORD :RECDITEM", "part RECORD :RECDITEM BYTES"};
  std::vector<std::string> got = shape.entries;
  std::sort(got.begin(), got.end());
  std::vector<std::string> want = expected;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  EXPECT_EQ(shape.entryOf(":RECORD", ":RECORD", "ORG", "SERIAL"), "part RECORD ORG=SERIAL");
  EXPECT_EQ(shape.entryOf(":RECORD", ":RECDITEM", "BYTES", "12"), "part RECORD :RECDITEM BYTES");
  EXPECT_EQ(shape.entryOf(":RECORD", ":RECDITEM", "ORG", "SERIAL"), "");
}

// The real grammars: every member kind of the exchange format is a part kind
// of the table, and every production of the statement grammar an entry.
// The lines of a text as getline reads them, whose join gives the text
// back with its last line ended.
TEST(RandomApps, LinesSplitAsGetlineReadsThemAndJoinEndEach) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
    const char* joined;
  } cases[] = {
      {"", {}, ""},
      {"\n", {""}, "\n"},
      {"A", {"A"}, "A\n"},
      {"A\n", {"A"}, "A\n"},
      {"A\n\nB", {"A", "", "B"}, "A\n\nB\n"},
      {"A\nB\n\n", {"A", "B", ""}, "A\nB\n\n"},
      {":FUNC NAME=A-LONGER-NAME-THAN-FITS-A-SHORT-STRING\n  X = 1;\n",
       {":FUNC NAME=A-LONGER-NAME-THAN-FITS-A-SHORT-STRING", "  X = 1;"},
       ":FUNC NAME=A-LONGER-NAME-THAN-FITS-A-SHORT-STRING\n  X = 1;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ra::splitLines(c.text), c.lines);
    EXPECT_EQ(ra::joinLines(c.lines), c.joined);
  }
}

// A count parses each process's logic once and keeps what it read: the same
// text in a process of the default option and in one of another option
// counts each as its own parse gives it, whichever the count reads first.
TEST(RandomAppsCoverage, TheSameLogicCountsAsEachProcessOfItReadsIt) {
  const std::string logic = "IF A-N > 1;\n  A-N = A-N + 1;\nEND;\n";
  const std::string empty;
  const std::vector<uint16_t> alone = ra::productionsOf(logic, nullptr, nullptr),
                              withOption = ra::productionsOf(logic, &empty, nullptr);
  ASSERT_NE(alone, withOption) << "the option adds nothing to the parse: the case shows no mix-up";
  const std::vector<std::string>& names = ra::statementProductions();
  std::map<std::string, long> want;
  for (const auto* list : {&alone, &withOption})
    for (const uint16_t p : *list) ++want[p < names.size() && !names[p].empty() ? names[p] : "production " + std::to_string(p)];
  const std::string execute = ":FUNC NAME=A-RUN OPTION=EXECUTE\n:BEFORE.\n" + logic + ":EBEFORE.\n:EFUNC.\n",
                    inquiry = ":FUNC NAME=A-INQ OPTION=INQUIRY OBJECT=AREC\n:BEFORE.\n" + logic + ":EBEFORE.\n:EFUNC.\n";
  for (const std::string& order : {execute + inquiry, inquiry + execute}) {
    ra::Application app;
    app.parts = ":QYWE 440\n" + order;
    ra::Coverage c;
    c.count(app, {});
    for (const auto& [name, times] : want) EXPECT_EQ(c.drawn(name), times) << name;
  }
}

TEST(RandomAppsCoverage, TheTableHoldsEveryPartKindAndProduction) {
  const ra::ExchangeShape& shape = ra::exchangeShape();
  for (const char* kind : {":APPL", ":RECORD", ":ITEM", ":TBLE", ":MAP", ":MAPG", ":FUNC", ":GROUP", ":PSB"})
    EXPECT_TRUE(shape.kinds.count(kind)) << kind;
  const ra::Coverage c;
  for (const char* e : {"part RECORD ORG=INDEXED", "part RECORD :RECDITEM TYPE=PACK", "part MAP :MAPEDITS SIGN=TRA",
                        "part ITEM :MAPEDITS SIGN=TRA", "part FUNC OPTION=SCANBACK", "part APPL TYPE=MAINBATCH"})
    EXPECT_EQ(c.drawn(e), 0) << e;
  size_t productions = 0;
  for (const std::string& p : ra::statementProductions())
    if (!p.empty()) {
      ++productions;
      EXPECT_EQ(c.drawn(p), 0) << p;
    }
  EXPECT_GT(productions, 400u);
}

// CI's seeds draw every entry of the table or the entry stands in the
// exclusions with its reason; an exclusion names an entry, and one the seeds
// now draw is stale (taken out, the table shows it drawn).
TEST(RandomAppsCoverage, CiSeedsDrawEveryEntryOrItsExclusionSaysWhy) {
  const ra::Coverage c = ra::ciCoverage();
  std::string missing;
  for (const ra::CoverageEntry& e : c.entries())
    if (e.drawn == 0 && ra::exclusionReason(e.name).empty()) missing += "\n  " + e.name;
  EXPECT_TRUE(missing.empty()) << "never drawn and not excluded:" << missing;
  for (const std::string& x : ra::excludedEntries()) {
    if (x.find('*') != std::string::npos) {
      // A pattern names entries, and some of them stay undrawn.
      long named = 0, undrawn = 0;
      for (const ra::CoverageEntry& e : c.entries())
        if (ra::excludes(x, e.name)) ++named, undrawn += e.drawn == 0;
      EXPECT_GT(named, 0) << "the exclusion names no entry: " << x;
      EXPECT_GT(undrawn, 0) << "every entry it names is drawn, and excluded as \"" << ra::exclusionReason(x)
                            << "\": " << x;
      continue;
    }
    EXPECT_GE(c.drawn(x), 0) << "the exclusion names no entry: " << x;
    EXPECT_LE(c.drawn(x), 0) << "drawn, and excluded as \"" << ra::exclusionReason(x) << "\": " << x;
  }
  for (const auto& [name, times] : c.unlisted()) ADD_FAILURE() << "drawn and no entry: " << name << " " << times;
}

// Each slip of the mutation table has the entry of the form its runs need,
// and each such entry names a slip of the table: a slip added without one,
// or renamed, shows here.
TEST(RandomAppsCoverage, EverySlipOfTheMutationTableHasItsForm) {
  std::ifstream in(std::string(TESTKIT_TOOLS_DIR) + "/mutants.sh");
  ASSERT_TRUE(in) << "no tools/mutants.sh";
  std::set<std::string> slips;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("    (\"", 0) == 0) slips.insert(line.substr(6, line.find('"', 6) - 6));
  ASSERT_GT(slips.size(), 30u);
  std::set<std::string> formed;
  for (const ra::SlipForm& f : ra::slipForms()) {
    formed.insert(f.slip);
    EXPECT_TRUE(slips.count(f.slip)) << "the form names no slip of the table: " << ra::slipEntry(f);
  }
  for (const std::string& s : slips) EXPECT_TRUE(formed.count(s)) << "slip without a form: " << s;
}

// The print entries count the numbers a compared page shows, at the limits
// of what their field shows: a store the page never shows counts nothing,
// nor a field whose positions the comparison leaves out (a currency symbol
// with a sign); each edit of a shown field counts alone and by pairs.
TEST(RandomAppsCoverage, PrintEntriesCountWhatAComparedPageShows) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":APPL NAME=TAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
      ":MAINFUN NAME=T-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=TWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=T-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
      ":ERECORD.\n"
      ":MAP GRPNAME=TGRP MAPNAME=TM MAPSIZE=03 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=NUM BYTES=00004 NAME=TM-A\n:EVFIELD.\n"
      ":VFIELD ROW=002 COLUMN=002 TYPE=NUM BYTES=00005 NAME=TM-S\n"
      ":MAPEDITS SIGN=LEA JUSTIFY=RIG.\n:EVFIELD.\n"
      ":VFIELD ROW=003 COLUMN=002 TYPE=NUM BYTES=00009 NAME=TM-CS\n"
      ":MAPEDITS CURRSYMB=Y JUSTIFY=RIG SIGN=TRA.\n:EVFIELD.\n:EMAP.\n"
      ":FUNC NAME=T-MAIN OPTION=EXECUTE\n:BEFORE.\n"
      "TM-A = 9999;\nTM-S = -99999;\nTM-CS = 0;\nT-SHOW();\n"
      "TM-A = 0;\nTM-S = 0;\n"
      ":EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=T-SHOW OPTION=DISPLAY OBJECT=TM\n:EFUNC.\n";
  app.control = "targSys = 4\n";
  app.batchApplications = {"TAPP"};
  ra::Coverage c;
  c.countShown(app, 1);
  // Three input sets on two targets: each shown number six times.
  const std::pair<const char*, long> cases[] = {
      {"print field of width 2 to 17, decimals 0 showing the largest it shows", 6},
      {"print field of width 2 to 17, decimals 0 showing minus the largest it shows", 6},
      {"print edit no SIGN showing the largest it shows", 6},
      // A leading minus finds no blank before five digits that fill the
      // field: it prints as overflowed, and the page still shows that limit.
      {"print edit SIGN=LEA showing minus the largest it shows", 6},
      {"print edit JUSTIFY=RIG showing minus the largest it shows", 6},
      {"print edits SIGN=LEA with JUSTIFY=RIG shown", 6},
      {"print edits no SIGN with no JUSTIFY shown", 6},
      // The zeros are stored after the only display; the currency field's
      // positions are not compared.
      {"print field of width 2 to 17, decimals 0 showing 0", 0},
      {"print edit CURRSYMB=Y showing 0", 0},
      {"print edits SIGN=TRA with CURRSYMB=Y shown", 0},
      {"print field of width 2 to 17, decimals 0 showing the largest", -1}};
  for (const auto& [entry, times] : cases) EXPECT_EQ(c.drawn(entry), times) << entry;
  // An entry of a pattern's exclusion is matched piece by piece.
  EXPECT_TRUE(ra::excludes("print * showing minus *", "print edit SIGN=LEA showing minus the largest it shows"));
  EXPECT_FALSE(ra::excludes("print * showing minus *", "print edit SIGN=LEA showing 0"));
  EXPECT_TRUE(ra::excludes("special word QYWDLCER in context *", "special word QYWDLCER in context 24"));
  EXPECT_FALSE(ra::excludes("print edit SIGN=*", "print edits SIGN=LEA with no CURRSYMB shown"));
}

// The file entries count what the model's runs of the application meet:
// each failure of a request by the word that names it, a REPLACE that
// follows no UPDATE (the run ends there on target 7 only), and each request
// done right after a failed one on its file. The numbers lie past those of
// any input's records, so each run meets the same.
TEST(RandomAppsCoverage, FileEntriesCountTheFailuresTheRunsMeet) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":APPL NAME=TAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
      ":MAINFUN NAME=T-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=TREC ORG=RELATIVE FILENAME=TRF KEY=TREC-NO\n"
      ":RECDITEM NAME=TREC-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      ":RECDITEM NAME=TREC-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
      ":ERECORD.\n"
      ":FUNC NAME=T-MAIN OPTION=EXECUTE\n:BEFORE.\n"
      "TREC-NO = 20;\nTREC-D = 'ABCD';\nT-ADD();\nT-ADD();\nT-UPD();\nT-DEL();\n"
      "T-INQ();\nT-ADD();\nT-INQ();\nT-REP();\n"
      ":EBEFORE.\n:EFUNC.\n";
  for (const char* p : {"ADD", "UPDATE", "DELETE", "INQUIRY", "REPLACE"})
    app.parts += std::string(":FUNC NAME=T-") + std::string(p).substr(0, 3) + " OPTION=" + p +
                 " OBJECT=TREC ERRRTN=QYWRTN\n:EFUNC.\n";
  app.control = "targSys = 4\nfileDescriptions\n  - fileName = TRF\n    kind = 3\n";
  app.batchApplications = {"TAPP"};
  ra::Coverage c;
  c.countShown(app, 1);
  // Three input sets on two targets.
  const std::pair<const char*, long> cases[] = {
      {"option ADD on RELATIVE failing with DUP", 6},
      {"option INQUIRY on RELATIVE failing with NRF", 6},
      {"a request on RELATIVE done right after a failed one", 12},
      {"option REPLACE on RELATIVE without a read for update", 3},
      {"option UPDATE on RELATIVE failing with NRF", 0},
      {"option SCAN on RELATIVE failing with EOF", 0}};
  for (const auto& [entry, times] : cases) EXPECT_EQ(c.drawn(entry), times) << entry;
  EXPECT_TRUE(c.unlisted().empty());
}

// The seeds run through the built esfgen, in a folder of the build.
class RandomRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "randomapps-work-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = std::filesystem::absolute(pattern).string();
  }
  void TearDown() override {
    if (!failed_) std::filesystem::remove_all(work_);
  }
  // Part `part` of `parts` of `seeds`: each part a test of its own, so that
  // the parts run side by side.
  void runSeeds(ra::Mode mode, const std::vector<uint64_t>& seeds, size_t part = 0, size_t parts = 1,
                uint64_t mistakes = ra::defaultMistakes()) {
    ra::RunOptions o;
    o.esfgen = ESFGEN_PROGRAM;
    o.workDir = work_;
    o.features = ra::defaultFeatures();
    o.mistakes = mistakes;
    o.timeLimitSeconds = 120;
    for (size_t i = seeds.size() * part / parts; i < seeds.size() * (part + 1) / parts; ++i) {
      const uint64_t seed = seeds[i];
      const ra::Verdict v = ra::runSeed(seed, mode, o);
      if (v.passed) continue;
      failed_ = true;
      std::string text;
      for (const std::string& f : v.faults) text += "\n  " + f;
      ADD_FAILURE() << "seed " << seed << " (mistakes " << mistakes << ") failed, kept in " << v.kept << text;
    }
  }
  // Part `part` of `parts` of the message table's mistakes, each on the first
  // seed that holds it (coverage.h's table) and on one target of the seed's:
  // mistake i on the first from the seed's i-th target on (in turn) that it
  // is judged on, so that the table's mistakes meet every target the seeds
  // run.
  void runMessageMistakes(size_t part, size_t parts) {
    ra::RunOptions o;
    o.esfgen = ESFGEN_PROGRAM;
    o.workDir = work_;
    o.features = ra::defaultFeatures();
    o.timeLimitSeconds = 120;
    ra::ValidDraws draws;
    const size_t n = ra::messageMistakes().size();
    for (size_t i = n * part / parts; i < n * (part + 1) / parts; ++i) {
      const char* name = ra::messageMistakes()[i].name;
      uint64_t seed = 0;
      ra::Application app = ra::drawCiMessageMistake(i, &seed, &draws);
      if (!app.mistake) {
        ADD_FAILURE() << "no seed holds message mistake " << name;
        continue;
      }
      ra::Verdict v;
      const std::string tag = std::string("message-") + name + "-" + std::to_string(seed);
      if (!app.mistakeTargets.empty()) {
        v = ra::runApplication(app, seed, ra::Mode::Mistakes, o, tag);
      } else {
        const std::vector<int> targets = ra::targetsOf(seed, o.features);
        for (size_t k = 0; k < targets.size() && v.targets.empty(); ++k) {
          app.mistakeTargets = {targets[(i + k) % targets.size()]};
          v = ra::runApplication(app, seed, ra::Mode::Mistakes, o, tag);
        }
      }
      EXPECT_EQ(v.targets.size(), 1u) << name;
      if (v.passed) continue;
      failed_ = true;
      std::string text;
      for (const std::string& f : v.faults) text += "\n  " + f;
      ADD_FAILURE() << "message mistake " << name << " failed, kept in " << v.kept << text;
    }
  }
  std::string work_;
  bool failed_ = false;
};

// CI's seeds (coverage.cpp's lists), each list in parts.
TEST_F(RandomRuns, CiValidSeeds1Of3) { runSeeds(ra::Mode::Valid, ra::ciValidSeeds(), 0, 3); }
TEST_F(RandomRuns, CiValidSeeds2Of3) { runSeeds(ra::Mode::Valid, ra::ciValidSeeds(), 1, 3); }
TEST_F(RandomRuns, CiValidSeeds3Of3) { runSeeds(ra::Mode::Valid, ra::ciValidSeeds(), 2, 3); }
TEST_F(RandomRuns, CiMistakeSeeds1Of2) { runSeeds(ra::Mode::Mistakes, ra::ciMistakeSeeds(), 0, 2); }
TEST_F(RandomRuns, CiMistakeSeeds2Of2) { runSeeds(ra::Mode::Mistakes, ra::ciMistakeSeeds(), 1, 2); }

// The seeds that run target 2 or 11 generate for it, and pass: among CI's
// valid seeds, which CiValidSeeds* run through esfgen on every target of
// theirs, some run each of them.
TEST(RandomApps, CiSeedsRunTargetsTwoAndEleven) {
  for (const int target : {2, 11}) {
    bool run = false;
    for (const uint64_t seed : ra::ciValidSeeds()) {
      const std::vector<int> t = ra::targetsOf(seed, ra::defaultFeatures());
      run = run || std::find(t.begin(), t.end(), target) != t.end();
    }
    EXPECT_TRUE(run) << "no CI seed runs target " << target;
  }
}

// The seeds of the message mistakes that seed 1 cannot hold are the first
// that hold them, every other mistake is made on seed 1, and each name the
// table gives is a mistake's.
TEST(RandomApps, MessageMistakeSeedsAreTheFirstThatHoldThem) {
  std::set<std::string> names;
  ra::ValidDraws draws;
  for (size_t i = 0; i < ra::messageMistakes().size(); ++i) {
    const char* name = ra::messageMistakes()[i].name;
    names.insert(name);
    uint64_t first = 0;
    EXPECT_NE(ra::drawMessageMistake(1, ra::defaultFeatures(), i, 64, &first, &draws).mistake, 0u)
        << "no seed of 1 to 64 holds " << name;
    EXPECT_EQ(ra::messageMistakeSeed(i), first) << name << " (coverage_mistake_seeds.inc)";
    uint64_t drawn = 0;
    EXPECT_NE(ra::drawCiMessageMistake(i, &drawn, &draws).mistake, 0u) << name;
    EXPECT_EQ(drawn, first) << name;
  }
  for (const ra::MistakeSeed& m : ra::messageMistakeSeeds()) {
    EXPECT_TRUE(names.count(m.name)) << "no message mistake is named " << m.name;
    EXPECT_NE(m.seed, 1u) << m.name << ": the table holds only the mistakes seed 1 cannot hold";
  }
}

// Each mistake of the message table, on the first seed that holds it, raises
// its message naming its name. The table runs in six parts, tests of their
// own, so that the parts run side by side.
TEST_F(RandomRuns, EachMessageMistakeOnTheFirstSeedThatHoldsIt1Of6) { runMessageMistakes(0, 6); }
TEST_F(RandomRuns, EachMessageMistakeOnTheFirstSeedThatHoldsIt2Of6) { runMessageMistakes(1, 6); }
TEST_F(RandomRuns, EachMessageMistakeOnTheFirstSeedThatHoldsIt3Of6) { runMessageMistakes(2, 6); }
TEST_F(RandomRuns, EachMessageMistakeOnTheFirstSeedThatHoldsIt4Of6) { runMessageMistakes(3, 6); }
TEST_F(RandomRuns, EachMessageMistakeOnTheFirstSeedThatHoldsIt5Of6) { runMessageMistakes(4, 6); }
TEST_F(RandomRuns, EachMessageMistakeOnTheFirstSeedThatHoldsIt6Of6) { runMessageMistakes(5, 6); }

// The statements on a terminal map and its fields (attribute words, EMPTY,
// the map-variable tests) compile on the online targets: the check's copy
// members declare the names the generated statements set and test.
TEST_F(RandomRuns, TerminalMapStatementsCompileOnTheOnlineTargets) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":APPL NAME=OAPP TYPE=MAIN EXECMODE=SEGMENTED WORKSTOR=OWS MAPGROUP=OGRP\n"
      ":MAINFUN NAME=O-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=OWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=O-WC LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
      ":ERECORD.\n"
      ":MAPG GRPNAME=OGRP\n:AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n:EMAPG.\n"
      ":MAP GRPNAME=OGRP MAPNAME=O1TM MAPSIZE=24 80 DEVICES=DSP-M2\n"
      ":VFIELD ROW=002 COLUMN=002 TYPE=CHA BYTES=00005 NAME=O1TM-F1\n:EVFIELD.\n"
      ":EMAP.\n"
      ":FUNC NAME=O-MAIN OPTION=EXECUTE\n"
      ":BEFORE.\n"
      "SET O1TM.O1TM-F1 BRIGHT, RED BLINK;\n"
      "SET O1TM.O1TM-F1 DEFINED CURSOR FULL;\n"
      "SET O1TM.O1TM-F1 AUTOSKIP MODIFIED USCORE;\n"
      "SET O1TM.O1TM-F1 NORMAL;\n"
      "SET O1TM EMPTY;\n"
      "IF O1TM.O1TM-F1 IS BLANK OR O1TM.O1TM-F1 NOT NULLS;\n"
      "  O-WC = 'X';\n"
      "END;\n"
      "O-CONV();\n"
      ":EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=O-CONV OPTION=CONVERSE OBJECT=O1TM\n:EFUNC.\n";
  app.control = "targSys = 3\ncommentLvl = 0\nlanguage = E\ntargetNLS = 3\n";
  app.structure = "OAPP 1 Function O-MAIN\nOAPP 2 Function O-CONV\n";
  const std::string dir = work_ + "/terminal";
  ASSERT_TRUE(ra::writeFolder(app, dir));
  for (int target : {3, 5}) {
    const std::string out = "out" + std::to_string(target);
    const std::string cmd = "cd '" + dir + "' && timeout -k 5 120 '" + std::string(ESFGEN_PROGRAM) + "' --out " + out +
                            " --check --control control.txt --structure structure.txt --target " +
                            std::to_string(target) + " --application OAPP --mapgroup OGRP parts.esf >" + out +
                            ".log 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir + "/" + out + ".log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "target " << target << "\n" << log;
    EXPECT_NE(log.find("cobc accepts the program"), std::string::npos) << "target " << target << "\n" << log;
    EXPECT_EQ(log.find("refuses"), std::string::npos) << "target " << target << "\n" << log;
    if (HasFailure()) failed_ = true;
  }
}

// A web transaction compiles on the transaction-monitor targets, whose
// programs take the gateway's blocks from the runtime's gateway member, and
// stops with message 118 naming it on the dialog and midrange targets, whose
// programs would name an input area they never declare.
TEST_F(RandomRuns, WebTransactionsCompileOnTheMonitorTargetsAndStopOnTheOthers) {
  ra::Application app;
  app.parts =
      ":QYWE 440\n"
      ":APPL NAME=WAPP TYPE=WEBMAIN EXECMODE=SEGMENTED WORKSTOR=WWS\n"
      ":MAINFUN NAME=W-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=WWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
      ":ERECORD.\n"
      ":FUNC NAME=W-MAIN OPTION=EXECUTE\n:BEFORE.\nW-N = 1;\n:EBEFORE.\n:EFUNC.\n";
  app.control = "commentLvl = 0\nlanguage = E\ntargetNLS = 3\n";
  app.structure = "WAPP 1 Function W-MAIN\n";
  const std::string dir = work_ + "/web";
  ASSERT_TRUE(ra::writeFolder(app, dir));
  for (int target : {3, 5, 8, 6, 11, 16}) {
    const bool monitor = target == 3 || target == 5 || target == 8;
    const std::string out = "out" + std::to_string(target);
    const std::string cmd = "cd '" + dir + "' && timeout -k 5 120 '" + std::string(ESFGEN_PROGRAM) + "' --out " + out +
                            " --check --control control.txt --structure structure.txt --target " +
                            std::to_string(target) + " --application WAPP parts.esf >" + out + ".log 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir + "/" + out + ".log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << target;
    EXPECT_EQ(WEXITSTATUS(status), monitor ? 0 : 1) << "target " << target << "\n" << log;
    EXPECT_EQ(log.find("refuses"), std::string::npos) << "target " << target << "\n" << log;
    if (monitor) {
      EXPECT_NE(log.find("check WAPP."), std::string::npos) << log;
      EXPECT_NE(log.find("cobc accepts the program"), std::string::npos) << "target " << target << "\n" << log;
    } else {
      EXPECT_NE(log.find("ZVQ.CG.118.e Application WAPP is a web transaction"), std::string::npos)
          << "target " << target << "\n" << log;
    }
    if (HasFailure()) failed_ = true;
  }
}

// A function of a generic parameter is generated once per call shape; its
// SQL-item parameter stays one in each instance, so IS NULL and SET NULL
// compile with the null indicator its caller passes. A fault in such a
// function names the user's parameter and local item, never a name made for
// the instance.
TEST_F(RandomRuns, InstancesOfAGenericFunctionKeepTheirSqlItemParameters) {
  const auto appWith = [](const std::string& body) {
    ra::Application app;
    app.parts =
        ":QYWE 440\n"
        ":APPL NAME=SAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
        ":MAINFUN NAME=S-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
        ":RECORD NAME=SWS ORG=WORKSTOR\n"
        ":RECDITEM NAME=S-W4 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
        ":RECDITEM NAME=S-W8 LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
        ":ERECORD.\n"
        ":RECORD NAME=SROW ORG=SQLROW\n"
        ":SQLTABLE TABLEID='STBL'\n"
        ":RECDITEM NAME=S-ID USAGE=NONSHARED TYPE=BIN BYTES=4 COLNAME='S_ID'\n"
        ":RECDITEM NAME=S-NAME USAGE=NONSHARED TYPE=CHA BYTES=10\n"
        "           COLNAME='S_NAME'\n"
        ":ERECORD.\n"
        ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
        ":BEFORE.\n"
        "S-INQ();\n"
        "S-GEN(S-W4, S-NAME);\n"
        "S-GEN(S-W8, S-NAME);\n"
        ":EBEFORE.\n:EFUNC.\n"
        ":FUNC NAME=S-INQ OPTION=INQUIRY OBJECT=SROW SINGROW=Y\n:EFUNC.\n"
        ":FUNC NAME=S-GEN OPTION=EXECUTE\n"
        ":PARM NAME=S-GEN-ANY PARMTYPE=ITEM USAGE=NONSHARED TYPE=ANYCHAR\n"
        ":PARM NAME=S-GEN-ROW PARMTYPE=SQLITEM USAGE=NONSHARED TYPE=CHA\n"
        "           BYTES=10\n"
        ":STORAGE NAME=S-GEN-LOC STORTYPE=ITEM USAGE=NONSHARED TYPE=CHA\n"
        "           BYTES=4\n"
        ":BEFORE.\n" +
        body + ":EBEFORE.\n:EFUNC.\n";
    app.control = "targSys = 4\ncommentLvl = 0\nlanguage = E\ntargetNLS = 3\ncharSqlColumn = :\ncharSqlHostVar = :\n";
    app.structure = "SAPP 1 Function S-MAIN\nSAPP 2 Function S-INQ\nSAPP 2 Function S-GEN\n";
    return app;
  };
  struct Case {
    const char* name;
    std::string body;
    const char* message;  // a fault's words, or null: the program compiles
  };
  const Case cases[] = {
      {"null", "IF S-GEN-ROW IS NULL;\n  SET S-GEN-ROW NULL;\nEND;\nMOVE S-GEN-ANY TO S-GEN-LOC;\n", nullptr},
      {"notnull", "IF S-GEN-ROW NOT NULL;\n  MOVE S-GEN-ANY TO S-GEN-ROW;\nEND;\n", nullptr},
      {"plainnull", "SET S-GEN-ANY NULL;\n", "Process S-GEN, line 1: parameter S-GEN-ANY is no item"},
      {"localqualifier", "MOVE S-GEN-ROW TO S-GEN-LOC.X;\n",
       "Process S-GEN, line 1: record, map or table S-GEN-LOC is not defined"},
  };
  for (const Case& c : cases) {
    const std::string dir = work_ + "/instances-" + c.name;
    ASSERT_TRUE(ra::writeFolder(appWith(c.body), dir));
    for (int target : {4, 7}) {
      SCOPED_TRACE(std::string(c.name) + ", target " + std::to_string(target));
      const std::string out = "out" + std::to_string(target);
      const std::string cmd = "cd '" + dir + "' && timeout -k 5 120 '" + std::string(ESFGEN_PROGRAM) + "' --out " +
                              out + " --check --control control.txt --structure structure.txt --target " +
                              std::to_string(target) + " --application SAPP parts.esf >" + out + ".log 2>&1";
      const int status = std::system(cmd.c_str());
      std::ifstream in(dir + "/" + out + ".log");
      const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_TRUE(WIFEXITED(status)) << log;
      if (c.message) {
        EXPECT_EQ(WEXITSTATUS(status), 1) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(log.find("QYW-"), std::string::npos) << log;
      } else {
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_NE(log.find("cobc accepts the program"), std::string::npos) << log;
        EXPECT_EQ(log.find("refuses"), std::string::npos) << log;
      }
    }
  }
  if (HasFailure()) failed_ = true;
}

// Applications written as :PROGRAM and processes as :PROCESS with the older
// body generate the programs of their current forms, line for line but for
// the time of the generation.
TEST_F(RandomRuns, TheOlderFormsGenerateTheProgramsOfTheCurrentForms) {
  auto generated = [&](const ra::Application& app, const std::string& dir, int target) {
    std::map<std::string, std::vector<std::string>> programs;
    EXPECT_TRUE(ra::writeFolder(app, dir));
    std::filesystem::create_directories(dir + "/out");
    std::string applications;  // the batch ones: the targets are batch targets
    for (const std::string& name : app.batchApplications) applications += " --application " + name;
    const std::string cmd = "cd '" + dir + "' && timeout -k 5 120 '" + std::string(ESFGEN_PROGRAM) +
                            "' --out out --control control.txt --structure structure.txt --target " +
                            std::to_string(target) + applications + " parts.esf >out.log 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir;
    for (const auto& f : std::filesystem::directory_iterator(dir + "/out")) {
      if (f.path().extension() != ".CBL") continue;
      std::ifstream in(f.path());
      std::vector<std::string> lines;
      for (std::string l; std::getline(in, l);) {
        // The date and time of the generation: the VALUE line after each.
        if (!lines.empty() && (lines.back().find("QYWAPP-GEN-TIME") != std::string::npos ||
                               lines.back().find("QYWAPP-GEN-DATE") != std::string::npos))
          l = "(the generation's date or time)";
        lines.push_back(l);
      }
      programs[f.path().filename().string()] = lines;
    }
    return programs;
  };
  for (uint64_t seed : {2, 5}) {
    SCOPED_TRACE(seed);
    const ra::Application older = ra::drawValid(seed, ra::defaultFeatures());
    const ra::Application current = ra::drawValid(seed, ra::defaultFeatures() & ~ra::kOlderForms);
    ASSERT_NE(older.parts.find(":PROGRAM "), std::string::npos);
    ASSERT_NE(older.parts.find(":PROCESS "), std::string::npos);
    for (int target : {4, 7}) {
      const std::string at = work_ + "/older-" + std::to_string(seed) + "-" + std::to_string(target);
      const auto a = generated(older, at + "/older", target), b = generated(current, at + "/current", target);
      EXPECT_FALSE(a.empty());
      EXPECT_EQ(a.size(), b.size());
      for (const auto& [name, lines] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        const std::vector<std::string>& other = b.at(name);
        EXPECT_EQ(lines.size(), other.size()) << name;
        for (size_t i = 0; i < std::min(lines.size(), other.size()); ++i)
          if (lines[i] != other[i]) {
            ADD_FAILURE() << name << " line " << i + 1 << ": " << lines[i] << "\n  is in the current form: " << other[i];
            break;
          }
      }
    }
  }
  if (HasFailure()) failed_ = true;
}

// Few folders hold some mistakes (a dynamic relative file, an SQL change):
// a default mistake that CI's mistake seeds do not make runs alone on the
// first two seeds whose folder holds it.
TEST_F(RandomRuns, MistakesTheSeedsDoNotMakeOnTwoSeedsThatHoldThem) {
  std::map<uint64_t, int> run;
  for (const auto& [bit, seed] : ra::mistakesNotMade(ra::ciMistakeSeeds())) {
    runSeeds(ra::Mode::Mistakes, {seed}, 0, 1, bit);
    ++run[bit];
  }
  for (const auto& [bit, times] : run) EXPECT_EQ(times, 2) << ra::mistakeName(bit);
}

}  // namespace
