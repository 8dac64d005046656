// The conversion descriptors compiled and run with GnuCOBOL: a program that
// DISPLAYs each descriptor group gives the bytes that Python's struct module
// builds from the encoding (entry codes, big-endian two-byte numbers, names
// of 18 bytes, X"FF" at the end), on a host target and on the target that
// writes lengths as counts.
#include <gtest/gtest.h>

#include <fstream>

#include "cobolwriter.h"
#include "items.h"
#include "modelstate.h"
#include "records.h"
#include "convdesctest.h"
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

class ConvDescPeer : public UnitWriter {
 protected:
  static std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
    return out;
  }
};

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
    EXPECT_EQ(hex(runCommand(exe)), expected) << text;
  }
}

}  // namespace
