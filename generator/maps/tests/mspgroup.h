// Whole map groups generated through the entry for the tests of the mapping
// services program: fixture F6's group, or a group of an exchange text with
// F6's control data, and the control-data options those tests turn on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "fixtures.h"
#include "goldens.h"
#include "sections.h"
#include "sink.h"
#include "taskset.h"

namespace mspgroup {

using namespace testkit;
using Lines = std::vector<std::string>;

using Options = std::function<void(ControlData&)>;

// A group with one print map on an 80-column printer area.
inline const char kOnePrintMap[] =
    ":QYWE 440\n"
    ":MAPG GRPNAME=ONE\n"
    ":AREA SIZE=060 132 STARTPOS=0001 0001\n"
    "           DEVICE=PRINTER\n"
    ":EMAPG.\n"
    ":MAP GRPNAME=ONE MAPNAME=R1 MAPSIZE=20 80 DEVICES=PRINTER\n"
    ":CFIELD ROW=001 COLUMN=001\n"
    "           TYPE=CHA BYTES=00005\n"
    ".TITLE\n"
    ":ECFIELD.\n"
    ":EMAP.\n";

// A group whose print map is defined for a double-byte printer.
inline const char kDoubleBytePrinter[] =
    ":QYWE 440\n"
    ":MAPG GRPNAME=DBG\n"
    ":AREA SIZE=060 158 STARTPOS=0001 0001\n"
    "           DEVICE=DBPRT\n"
    ":EMAPG.\n"
    ":MAP GRPNAME=DBG MAPNAME=D1 MAPSIZE=20 80 DEVICES=DBPRT\n"
    ":CFIELD ROW=001 COLUMN=001\n"
    "           TYPE=CHA BYTES=00005\n"
    ".TITLE\n"
    ":ECFIELD.\n"
    ":EMAP.\n";

// Generates map group `group` on `target`: F6's when `text` is empty, else
// the group of the exchange text (with F6's control data), ending with
// `expectedRc`.
inline GenerationRun generateGroup(int target, const Options& options, const std::string& group = "GRP",
                                   const std::string& text = "", int expectedRc = 0) {
  MemberSet members;
  ControlData control;
  if (text.empty()) {
    const ImportReport report = loadFixture("F6", members, control);
    EXPECT_TRUE(report.clean()) << report.text();
  } else {
    EXPECT_EQ(control.load(fixtureRoot() + "/F6/control.txt"), "");
    const ImportReport report = importExchange(text, members);
    EXPECT_TRUE(report.clean()) << report.text();
  }
  control.setTarget(target);
  control.data().useLineTrace = 0;
  if (options) options(control);
  GenerationRun run = generate(members, control, YRB_TASK_GENMAPGROUP, group);
  EXPECT_EQ(run.rc, expectedRc) << run.messages;
  return run;
}

inline Lines programLines(const GenerationRun& run, const std::string& file) {
  auto f = run.files.find(file);
  EXPECT_NE(f, run.files.end()) << file << " not written; " << run.messages;
  return f == run.files.end() ? Lines() : splitLines(f->second);
}

// A line as written: `text` from column `column` on.
struct At {
  size_t column;
  std::string text;
};

inline bool has(const Lines& lines, const At& a) { return hasLine(lines, atColumn(a.column, a.text)); }

// Whether some line's program text is `text`, wherever it starts.
inline bool hasText(const Lines& lines, const std::string& text) {
  for (const std::string& l : lines) {
    std::string t = programText(l);
    t.erase(0, t.find_first_not_of(' '));
    if (t == text) return true;
  }
  return false;
}

// The next line after `index` that is no comment line.
inline size_t nextCode(const Lines& lines, size_t index) {
  for (size_t i = index + 1; i < lines.size(); ++i)
    if (lines[i].size() < 7 || (lines[i][6] != '*' && lines[i][6] != '/')) return i;
  return lines.size();
}

inline void seq(ControlData& c) { c.data().genMspSeq = 1; }
inline void plud(ControlData& c) { c.data().genMspPlud = 1; }
inline void wyp(ControlData& c) { c.data().genMspWyp = 1; }

// A print file "QYWPRINT" in the control data.
inline YrbFileDescNode& printFile(ControlData& c, int kind = 10) { return c.addFile("QYWPRINT", kind); }
// Sequential print to a file "QYWPRINT" with its unit, block unit, block
// sizes and label word.
inline void printFileOfTheBatch(ControlData& c, const char* unit, const char* blockUnit, const char* minBlock,
                         const char* maxBlock, int32_t label) {
  seq(c);
  YrbFileDescNode& f = printFile(c);
  f.text1 = c.keep(unit);
  f.text2 = c.keep(blockUnit);
  f.text3 = c.keep(minBlock);
  f.text4 = c.keep(maxBlock);
  f.number2 = label;
}

}  // namespace mspgroup
