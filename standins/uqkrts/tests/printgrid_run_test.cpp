// Every combination of numeric print edits at the limits of its field: each
// sign option, currency sign, separators, fill, zero edit and justification
// (left only where the import keeps it: no decimals, no sign), with 0 to 4
// decimals at the fewest positions the import allows and at a second width
// that walks 1 to 20 positions. Each field is shown with zero, the largest
// value its picture shows, one more, their negatives, the largest negative
// whose minus still finds a place, and the smallest fraction either way.
// A few generated programs hold all the fields and run on targets 4 and 7;
// every printed line is compared with what printedits.h works out from the
// edits. The pictures the runner's cobc edits wrongly are left out of the
// comparison and shown, each, by a small COBOL program of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "printedits.h"
#include "printfile.h"
#include "shell.h"

namespace {

using printedits::Edits;

// cobc 3.1 edits a floating currency sign with a trailing sign and no digit
// position of its own (no 9: no decimals, no zero edit) wrongly: 10 in
// $$$$+ prints "  $$0".
bool cobcEditsWrongly(const Edits& e) {
  return e.currency && e.sign == 'T' && !e.zero && e.decimals == 0 && e.fill != '0';
}

struct Field {
  Edits e;
  std::vector<std::string> values;  // one per value set
};

constexpr size_t kValueSets = 7;

std::string nines(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), '9'); }

// The values at the limits of a field, worked out from its picture.
std::vector<std::string> limits(const Edits& e) {
  const int d = e.decimals, shown = printedits::shownDigits(printedits::picture(e));
  const int whole = printedits::itemDigits(e) - d;
  const std::string fraction = d ? "." + nines(d) : "";
  const std::string largest = (std::min(shown, whole) ? nines(std::min(shown, whole)) : "0") + fraction;
  const std::string oneMore = shown < whole ? "1" + std::string(static_cast<size_t>(shown), '0') : largest;
  const std::string placed = (shown > 1 ? nines(shown - 1) : "0") + fraction;
  const std::string smallest = d ? "0." + std::string(static_cast<size_t>(d - 1), '0') + "1" : "1";
  return {"0", largest, oneMore, "-" + largest, "-" + placed, smallest, "-" + smallest};
}

// Every combination, each at two widths.
std::vector<Field> grid() {
  std::vector<Field> out;
  int walk = 0;
  for (const char sign : {'\0', 'L', 'T'})
    for (const bool currency : {false, true})
      for (const bool separators : {false, true})
        for (const bool zero : {false, true})
          for (const char fill : {'\0', ' ', '*', '0'})
            for (const bool left : {false, true})
              for (int d = 0; d <= 4; ++d) {
                if (left && (d > 0 || sign)) continue;
                Edits e{0, d, sign, zero, separators, currency, fill, left};
                const int fewest = printedits::fewestPositions(e);
                // The second width walks the widths above the fewest, so that
                // every width up to 20 and the separators' 8 and 12 integer
                // positions come up.
                const int other = fewest + 1 + (walk++ * 7) % (20 - fewest);
                for (const int bytes : {fewest, std::min(other, 20)}) {
                  e.bytes = bytes;
                  out.push_back({e, limits(e)});
                }
              }
  return out;
}

constexpr size_t kRowsPerMap = 48, kMapsPerProgram = 6;

std::string mapName(size_t m) { return "G" + std::to_string(m + 1); }

std::string mapPart(size_t m, const std::vector<Field>& fields) {
  std::string out = ":MAP GRPNAME=GRDGRP MAPNAME=" + mapName(m) + " MAPSIZE=" + std::to_string(fields.size()) +
                    " 40 DEVICES=PRINTER\n";
  for (size_t r = 0; r < fields.size(); ++r) {
    const Edits& e = fields[r].e;
    char head[160];
    std::snprintf(head, sizeof head, ":VFIELD ROW=%03zu COLUMN=001 TYPE=NUM BYTES=%05d DECIMALS=%d\n", r + 1,
                  e.bytes, e.decimals);
    out += head;
    out += "           NAME=" + mapName(m) + "-" + std::to_string(r + 1) + "\n:MAPEDITS";
    if (e.zero) out += " ZEROEDIT=Y";
    if (e.separators) out += " NUMSEP=Y";
    if (e.currency) out += " CURRSYMB=Y";
    // The rest on a line of its own, so that no record passes column 71.
    out += e.left ? "\n           JUSTIFY=LEF" : "\n           JUSTIFY=RIG";
    if (e.sign) out += e.sign == 'L' ? " SIGN=LEA" : " SIGN=TRA";
    if (e.fill) out += std::string(" FILLCHAR='") + e.fill + "'";
    out += ".\n:EVFIELD.\n";
    std::snprintf(head, sizeof head, ":CFIELD ROW=%03zu COLUMN=%03d TYPE=CHA BYTES=00001\n.|\n:ECFIELD.\n", r + 1,
                  e.bytes + 2);
    out += head;
  }
  return out + ":EMAP.\n";
}

struct Program {
  std::vector<std::vector<Field>> maps;
};

std::string application(const Program& p) {
  std::string out =
      ":QYWE 440\n"
      ":APPL NAME=GRDAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=GRDWS\n"
      "           MAPGROUP=GRDGRP\n"
      ":MAINFUN NAME=GRD-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=GRDWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=GRD-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n"
      ":ERECORD.\n"
      ":MAPG GRPNAME=GRDGRP\n:AREA SIZE=060 080 STARTPOS=0001 0001\n"
      "           DEVICE=PRINTER\n:EMAPG.\n";
  for (size_t m = 0; m < p.maps.size(); ++m) out += mapPart(m, p.maps[m]);
  for (size_t m = 0; m < p.maps.size(); ++m)
    out += ":FUNC NAME=SHOW-" + mapName(m) + " OPTION=DISPLAY OBJECT=" + mapName(m) + "\n:EFUNC.\n";
  out += ":FUNC NAME=GRD-MAIN OPTION=EXECUTE\n:BEFORE.\n";
  for (size_t s = 0; s < kValueSets; ++s)
    for (size_t m = 0; m < p.maps.size(); ++m) {
      for (size_t r = 0; r < p.maps[m].size(); ++r)
        out += mapName(m) + "." + mapName(m) + "-" + std::to_string(r + 1) + " = " + p.maps[m][r].values[s] + ";\n";
      out += "SHOW-" + mapName(m) + "();\n";
    }
  return out + ":EBEFORE.\n:EFUNC.\n";
}

std::string control(int target) {
  return "targSys = " + std::to_string(target) +
         "\ncommentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\nmath = 1\ngenMspSeq = 1\n"
         "symParms\n  QYWENV = " +
         (target == 7 ? "YULBATCH" : "KROBATCH") +
         "\n  QYWGMBR = GRDAPP\n  QYWUSRID = GRDUSER\n"
         "fileDescriptions\n  - fileName = QYWPRINT\n    kind = 10\n    systemName = GRDPRINT\n"
         "    text1 = 005\n    text2 = REC\n    text3 = 133\n    text4 = 133\n";
}

// The printed lines that hold something, in order; `failure` says why there
// are none.
std::vector<std::string> run(const Program& p, int target, std::string& failure) {
  uqkrtstest::ScratchFolder work("printgrid");
  if (work.path.empty()) {
    failure = "no scratch folder";
    return {};
  }
  std::ofstream(work.path + "/parts.esf", std::ios::binary) << application(p);
  std::ofstream(work.path + "/control.txt", std::ios::binary) << control(target);
  std::string structure = "GRDAPP 1 Function GRD-MAIN\n";
  for (size_t m = 0; m < p.maps.size(); ++m) structure += "GRDAPP 2 Function SHOW-" + mapName(m) + "\n";
  std::ofstream(work.path + "/structure.txt", std::ios::binary) << structure;
  failure = uqkrtstest::generate(work.path, work.path, work.path + "/gen", target,
                                 "--application GRDAPP --mapgroup GRDGRP");
  if (!failure.empty()) return {};
  const std::string status = uqkrtstest::cobrun(work.path, "gen", "GRDAPP", "QYWPRINT=print.dat");
  if (status != "0") {
    failure = "the run ended with " + status + ": " + testkit::readText(work.path + "/run.txt");
    return {};
  }
  std::vector<std::string> lines;
  for (const std::string& line :
       uqkrtstest::printedRecords(testkit::readText(work.path + "/print.dat"), target, failure)) {
    const size_t end = line.find_last_not_of(' ');
    if (end != std::string::npos) lines.push_back(line.substr(0, end + 1));
  }
  return lines;
}

std::string describe(const Edits& e) {
  std::string s = std::to_string(e.bytes) + " positions, " + std::to_string(e.decimals) + " decimals";
  if (e.sign) s += e.sign == 'L' ? ", SIGN=LEA" : ", SIGN=TRA";
  if (e.currency) s += ", CURRSYMB=Y";
  if (e.separators) s += ", NUMSEP=Y";
  if (e.zero) s += ", ZEROEDIT=Y";
  if (e.fill) s += std::string(", FILLCHAR='") + e.fill + "'";
  s += e.left ? ", JUSTIFY=LEF" : ", JUSTIFY=RIG";
  return s + " (picture " + printedits::picture(e) + ")";
}

TEST(PrintGrid, EveryEditCombinationPrintsAsItsEditsSay) {
  const std::vector<Field> all = grid();
  std::vector<Program> programs;
  for (size_t at = 0; at < all.size();) {
    Program p;
    for (size_t m = 0; m < kMapsPerProgram && at < all.size(); ++m) {
      const size_t n = std::min(kRowsPerMap, all.size() - at);
      p.maps.emplace_back(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + n));
      at += n;
    }
    programs.push_back(std::move(p));
  }
  for (const int target : {4, 7}) {
    for (size_t k = 0; k < programs.size(); ++k) {
      const Program& p = programs[k];
      SCOPED_TRACE("target " + std::to_string(target) + ", program " + std::to_string(k + 1));
      std::string failure;
      const std::vector<std::string> lines = run(p, target, failure);
      ASSERT_EQ(failure.substr(0, 3000), "");
      size_t at = 0, wrong = 0;
      for (size_t s = 0; s < kValueSets; ++s)
        for (const std::vector<Field>& map : p.maps)
          for (const Field& f : map) {
            const std::string want = " " + printedits::printed(f.e, f.values[s]) + " |";
            const std::string got = at < lines.size() ? lines[at] : "(no line)";
            ++at;
            if (cobcEditsWrongly(f.e) || got == want) continue;
            if (++wrong <= 40)
              ADD_FAILURE() << describe(f.e) << ", value " << f.values[s] << ":\n  printed  [" << got
                            << "]\n  expected [" << want << "]";
          }
      EXPECT_EQ(wrong, 0u);
      EXPECT_EQ(lines.size(), at);
    }
  }
}

// The pictures left out above, each in a COBOL program of its own: cobc's
// editing of the value is not the value.
TEST(PrintGrid, TheRunnersCobcEditsAFloatingCurrencySignWithATrailingSignWrongly) {
  uqkrtstest::ScratchFolder work("printgridcobc");
  ASSERT_FALSE(work.path.empty());
  std::ofstream(work.path + "/EDIT.cbl", std::ios::binary)
      << "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. EDIT.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01  SHOWN PIC $$$$+.\n"
         "       01  SPREAD PIC $$,$$$+.\n"
         "       PROCEDURE DIVISION.\n"
         "           MOVE 10 TO SHOWN DISPLAY \"[\" SHOWN \"]\"\n"
         "           MOVE -1234 TO SPREAD DISPLAY \"[\" SPREAD \"]\"\n"
         "           STOP RUN.\n";
  ASSERT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work.path) +
                            " && cobc -x -std=default EDIT.cbl > cobc.txt 2>&1 && ./EDIT > edit.txt 2>&1"),
            "0")
      << testkit::readText(work.path + "/cobc.txt");
  const std::string said = testkit::readText(work.path + "/edit.txt");
  // What the pictures mean; a cobc that prints these edits them right, and
  // the grid above should compare them again.
  EXPECT_EQ(said.find("[ $10+]"), std::string::npos) << said;
  EXPECT_EQ(said.find("[$1,234-]"), std::string::npos) << said;
  EXPECT_EQ(printedits::edit("$$$$+", printedits::number("10", 0)), " $10+");
  EXPECT_EQ(printedits::edit("$$,$$$+", printedits::number("-1234", 0)), "$1,234-");
}

}  // namespace
