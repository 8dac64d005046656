// The conversion descriptors compiled and run with GnuCOBOL: a program that
// DISPLAYs each descriptor group gives the bytes that Python's struct module
// builds from the encoding (entry codes, big-endian two-byte numbers, names
// of 18 bytes, X"FF" at the end), on a host target and on the target that
// writes lengths as counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cobolwriter.h"
#include "items.h"
#include "modelstate.h"
#include "records.h"
#include "convdesctest.h"
#include "fixtures.h"
#include "goldens.h"
#include "sections.h"
#include "unitwriter.h"

extern ModuleSlot modYRBAPCNV;

namespace {

using convdesctest::item;
using convdesctest::record;

// The expected descriptors, built from the encoding alone.
const char* const kExpected = R"(import struct, sys
def code(c): return struct.pack('>B', c)
def num(n): return struct.pack('>H', n)
def name(t): return t.encode().ljust(18, b' ')
def field(c, n): return code(c) + num(n)
ws = (code(0xFE) + name('WSREC') + field(1, 4) + field(6, 11) + field(2, 10) + code(0xFD) + num(1) + num(5)
      + field(2, 1) + code(0xFD) + num(1) + num(3) + field(2, 12) + field(4, 4) + field(2, 15) + code(0xFF))
mix = code(0xF8) + num(20) + code(0xFE) + name('MIXREC') + field(5, 20) + field(2, 3) + field(8, 5) + code(0xFF)
item = field(8, 5) + code(0xFF)
sys.stdout.write((ws + b'\n' + mix + b'\n' + item + b'\n').hex())
)";

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class ConvDescPeer : public UnitWriter {};

TEST_F(ConvDescPeer, DisplayedGroupsEqualTheEncoding) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed to compile the generated program";
  // The working-storage record of fixture F1, a record with a mixed field and
  // an item passed on its own.
  Tvl_Record* ws = record("WSREC");
  item(ws, "WS-BIN", dt_BIN, 4);
  item(ws, "WS-AMOUNT", dt_NUM, 11);
  item(ws, "WS-TEXT", dt_CHA, 10);
  item(ws, "WS-CODES", dt_CHA, 1, 5);
  Tvl_RecordItem* lines = item(ws, "WS-LINES", dt_CHA, 0, 3);
  item(ws, "WS-LINE-CODE", dt_CHA, 2, 1, lines);
  item(ws, "WS-LINE-TEXT", dt_CHA, 10, 1, lines);
  Tvl_RecordItem* flags = item(ws, "WS-FLAGS", dt_HEX, 0);
  item(ws, "WS-FLAG1", dt_HEX, 2, 1, flags);
  item(ws, "WS-FLAG2", dt_HEX, 2, 1, flags);
  item(ws, "WS-NAME", dt_CHA, 10);
  item(ws, "WS-SUFFIX", dt_CHA, 5);
  Tvl_Record* mix = record("MIXREC");
  item(mix, "MIX-TEXT", dt_MIX, 20);
  item(mix, "MIX-CODE", dt_CHA, 3);
  Tvl_RecordItem* single = item(mix, "AMOUNT", dt_PACK, 5);
  single->usedInQywconv = 1;
  single->qywconvItemNum = 7;

  const std::string script = dir_ + "/expected.py";
  std::ofstream(script) << kExpected;
  const std::string expected = runCommand("python3 " + script);
  ASSERT_FALSE(expected.empty());

  for (int system : {4, 5}) {
    SCOPED_TRACE(system);
    target(system);
    taskSet.appl = appl_;
    Module& m = modYRBAPCNV.get();
    gen.openGen("CNVTEST", part_Program);
    cobol::line(m, 1, 7, "IDENTIFICATION DIVISION.");
    cobol::line(m, 2, 7, "PROGRAM-ID. CNVTEST.");
    cobol::line(m, 3, 7, "DATA DIVISION.");
    cobol::line(m, 4, 7, "WORKING-STORAGE SECTION.");
    task_.yrbapcnv();
    cobol::line(m, 5, 7, "PROCEDURE DIVISION.");
    for (const char* group : {"QYWBDESC-WSREC", "QYWBDESC-MIXREC", "QYWBDESC-7"})
      cobol::line(m, 6, 11, std::string("DISPLAY ") + group);
    cobol::line(m, 7, 11, "STOP RUN.");
    gen.closeGen();
    const std::string source = dir_ + "/CNVTEST.CBL", exe = dir_ + "/cnvtest";
    const std::string text = readFile(source);
    ASSERT_EQ(runCommand("cobc -x -std=default -fword-length=30 -o " + exe + " " + source + " 2>&1"), "") << text;
    EXPECT_EQ(hexOf(runCommand(exe)), expected) << text;
  }
}

// The descriptors of fixture F1 as its layout and the encoding give them,
// by descriptor name; the names the program declares come as arguments, and
// an unknown one prints nothing, so that the comparison fails.
const char* const kFixtureExpected = R"(import struct, sys
def code(c): return struct.pack('>B', c)
def num(n): return struct.pack('>H', n)
def name(t): return t.encode().ljust(18, b' ')
def field(c, n): return code(c) + num(n)
def repeat(c, o): return code(0xFD) + num(c) + num(o)
# WSREC: WS-BIN, WS-AMOUNT, WS-TEXT, WS-CODES x5, WS-LINES x3 of two CHA
# items (merged), WS-FLAGS of two HEX items (merged), WS-NAME and WS-SUFFIX
# (merged); the level-77 items are not part of the record.
ws = (code(0xFE) + name('QYWR-1') + field(1, 4) + field(6, 11) + field(2, 10) + repeat(1, 5) + field(2, 1)
      + repeat(1, 3) + field(2, 12) + field(4, 4) + field(2, 10 + 5) + code(0xFF))
known = {'QYWBDESC-QYWR-1': ws}
sys.stdout.write(b''.join(known.get(n, b'') + b'\n' for n in sys.argv[1:]).hex())
)";

// The descriptor groups the generator writes for F1's main program, cut out of
// the whole program and compiled on their own with a DISPLAY of each: the
// runtime reads exactly these bytes.
TEST(ConvDescPeerOnFixture, F1DescriptorGroupsDisplayTheEncoding) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed to compile the descriptor groups";
  char pattern[] = "/tmp/f1cnvXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string script = dir + "/expected.py";
  std::ofstream(script) << kFixtureExpected;
  for (int system : {4, 7, 17}) {
    SCOPED_TRACE(system);
    testkit::MemberSet members;
    testkit::ControlData control;
    const testkit::ImportReport report = testkit::loadFixture("F1", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(system);
    testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENAPPL, "APP1");
    ASSERT_EQ(run.rc, 0) << run.messages;
    ASSERT_EQ(run.files.count("APP1.CBL"), 1u);
    std::vector<std::string> lines;
    std::istringstream in(run.files["APP1.CBL"]);
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    std::vector<std::string> names;
    std::string groups;
    for (const std::string& l : lines) {
      const std::string text = testkit::programText(l);
      if (text.rfind("01  QYW", 0) != 0 || text.size() < 16 || text.compare(8, 5, "DESC-") != 0) continue;
      const std::string group = text.substr(4, text.size() - 5);
      names.push_back(group);
      for (const std::string& g : testkit::dataGroupLines(lines, group)) groups += g + "\n";
    }
    ASSERT_FALSE(names.empty()) << "no descriptor group in the program";
    std::string source =
        "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. F1DESC.\n       DATA DIVISION.\n"
        "       WORKING-STORAGE SECTION.\n" + groups + "       PROCEDURE DIVISION.\n";
    std::string arguments;
    for (const std::string& n : names) {
      source += "           DISPLAY " + n + "\n";
      arguments += " " + n;
    }
    source += "           STOP RUN.\n";
    const std::string file = dir + "/F1DESC.CBL", exe = dir + "/f1desc";
    std::ofstream(file) << source;
    ASSERT_EQ(runCommand("cobc -x -std=default -fword-length=30 -o " + exe + " " + file + " 2>&1"), "") << source;
    const std::string expected = runCommand("python3 " + script + arguments);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(hexOf(runCommand(exe)), expected) << source;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
