// Numeric relations against a real COBOL compiler: a program built by cobc
// MOVEs PACKED elements of a table into DISPLAY elements, a COMP field into a
// COMP-3 field, a DISPLAY field into a COMP field and a COMP-2 field into a
// COMP-3 field, and writes each record
// (sources and targets). A plan built from the same layouts must turn the
// sources into the same target bytes.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace {

// The values stay text because they are pasted into MOVE statements as COBOL literals. Each has to
// fit its picture: a has seven digits before the point and two after, b nine digits, z five.
struct Values {
  const char* a[3];
  const char* b;
  const char* z;
  const char* f;  // exact in binary, so no rounding rule is involved
};
const Values kValues[] = {
    {{"0", "1.5", "-1234567.89"}, "123456789", "-99999", "-1234567.75"},
    {{"-0.01", "9999999.99", "42"}, "-987654321", "12345", "0.5"},
    {{"-9999999.99", "0.07", "-5"}, "0", "0", "0"},
    {{"100", "-100", "3.14"}, "-1", "-1", "42.25"},
};
// A nine-digit COMP-3 number takes 5 bytes, nine digits and a sign in ten half bytes. The source
// is thus 3 * 5 + 4 + 5 + 8 = 32 bytes, the target 3 * 9 + 5 + 4 + 5 = 41, and a record 73. These
// sums must follow the COBOL record and kLayouts alike.
constexpr size_t kSource = 15 + 4 + 5 + 8, kTarget = 27 + 5 + 4 + 5, kRecord = kSource + kTarget;

// The S- fields precede the T- fields in REC, so a written record splits into input and expected
// output at kSource.
std::string program() {
  std::ostringstream c;
  c << "IDENTIFICATION DIVISION.\nPROGRAM-ID. ATAB.\nENVIRONMENT DIVISION.\n"
       "INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n"
       "    SELECT OUTF ASSIGN TO \"atab.bin\" ORGANIZATION IS SEQUENTIAL.\n"
       "DATA DIVISION.\nFILE SECTION.\nFD OUTF.\n01 REC.\n"
       "   05 S-PK OCCURS 3 PIC S9(7)V99 COMP-3.\n"
       "   05 S-BN PIC S9(9) COMP.\n"
       "   05 S-ZN PIC S9(5).\n"
       "   05 S-FL COMP-2.\n"
       "   05 T-ZN OCCURS 3 PIC S9(7)V99.\n"
       "   05 T-PK PIC S9(9) COMP-3.\n"
       "   05 T-BN PIC S9(9) COMP.\n"
       "   05 T-FP PIC S9(7)V99 COMP-3.\n"
       "WORKING-STORAGE SECTION.\n01 I PIC 9.\n"
       "PROCEDURE DIVISION.\n    OPEN OUTPUT OUTF.\n";
  for (const auto& v : kValues) {
    // COBOL subscripts start at 1.
    for (int i = 0; i < 3; ++i) c << "    MOVE " << v.a[i] << " TO S-PK(" << i + 1 << ").\n";
    c << "    MOVE " << v.b << " TO S-BN.\n    MOVE " << v.z << " TO S-ZN.\n    MOVE " << v.f
      << " TO S-FL.\n    PERFORM EMIT.\n";
  }
  // STOP RUN stands before EMIT; without it control would fall into the paragraph and write one
  // record too many.
  c << "    CLOSE OUTF.\n    STOP RUN.\nEMIT.\n"
       "    PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3\n"
       "        MOVE S-PK(I) TO T-ZN(I)\n    END-PERFORM.\n"
       "    MOVE S-BN TO T-PK.\n    MOVE S-ZN TO T-BN.\n    MOVE S-FL TO T-FP.\n"
       "    WRITE REC.\n";
  return c.str();
}

// Returns an empty vector when the directory, the compiler or the program fails; the caller
// notices by the size.
std::vector<uint8_t> cobolRecords() {
  char dir[] = "/tmp/ddc-cpb-cobol-XXXXXX";
  // mkdtemp writes the final name over the X characters, so dir must be a writable array.
  if (!mkdtemp(dir)) return {};
  std::string d = dir;
  // The temporary stream is closed at the end of this statement, so the source is complete before
  // cobc reads it.
  std::ofstream(d + "/atab.cob") << program();
  // The program opens atab.bin by a relative name, so it has to run in the temporary directory.
  std::string cmd = "cd " + d + " && cobc -x -free -o atab atab.cob > cobc.log 2>&1 && ./atab";
  std::vector<uint8_t> out;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(d + "/atab.bin", std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::system(("rm -rf " + d).c_str());
  return out;
}

// The sign codes and byte orders have to be those cobc writes. A negative DISPLAY number has 7 in
// the zone of its last digit, so -99999 ends in 79; COMP is high byte first, and COMP-2 needs
// BYTRVS.
const char* kLayouts =
    "D: DECLARE BEGIN;\n"
    " IREC: SEQUENCE BEGIN;\n"
    "  A: ARRAY DMNLST(DMNSIZE(3)) OF PACKED PRECISION(9) SCALE(2) SIGNED(TRUE)"
    " SGNMNS(X'D') SGNPLS(X'C');\n"
    "  B: BINARY PRECISION(31);\n"
    "  Z: ZONED PRECISION(5) SIGNED(TRUE) SGNLOC(2) SGNMNS(X'7') SGNPLS(X'3') ZONENC(X'3');\n"
    "  F: FLOAT FORM(1) BYTRVS(TRUE);\n"
    " END;\n"
    " OREC: SEQUENCE BEGIN;\n"
    "  TA: ARRAY DMNLST(DMNSIZE(3)) OF ZONED PRECISION(9) SCALE(2) SIGNED(TRUE) SGNLOC(2)"
    " SGNMNS(X'7') SGNPLS(X'3') ZONENC(X'3');\n"
    "  TP: PACKED PRECISION(9) SIGNED(TRUE) SGNMNS(X'D') SGNPLS(X'C');\n"
    "  TB: BINARY PRECISION(31);\n"
    "  TF: PACKED PRECISION(9) SCALE(2) SIGNED(TRUE) SGNMNS(X'D') SGNPLS(X'C');\n"
    " END;\nEND;\n"
    "P: PLAN (IREC: INPUT, OREC: OUTPUT) BEGIN;\n TA <- A;\n TP <- B;\n TB <- Z;\n TF <- F;\nEND;\n";

TEST(CpbCobolPeer, NumericRelationsGiveTheBytesOfCobolMoves) {
  auto records = cobolRecords();
  // Four rows of 73 bytes make 292.
  ASSERT_EQ(records.size(), kRecord * (sizeof kValues / sizeof kValues[0]))
      << "cobc (gnucobol3) must be installed and build the table";
  // A plain TEST gets no fixture set-up, so the pools are closed by hand here and at the end.
  CpbTest::closeAll();
  ddckit::PlanBuildHarness h(kLayouts);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(kLayouts).list;
  ASSERT_EQ(h.beginPlan("P"), 0);
  for (uint32_t i = 0; i < 4; ++i) ASSERT_EQ(h.relate(i), 0) << i;
  ASSERT_EQ(h.endPlan(), 0);
  auto space = h.space();
  ddctest::Loaded loaded(space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  for (size_t r = 0; r < sizeof kValues / sizeof kValues[0]; ++r) {
    SCOPED_TRACE(r);
    // For r = 1 the source is bytes 73 to 104 and the target bytes 105 to 145.
    std::vector<uint8_t> in(records.begin() + r * kRecord, records.begin() + r * kRecord + kSource);
    std::vector<uint8_t> expected(records.begin() + r * kRecord + kSource,
                                  records.begin() + (r + 1) * kRecord);
    std::vector<uint8_t> out(kTarget, 0xEE);
    EXPECT_EQ(loaded.run("P", {in.data()}, {out.data()}), 0);
    EXPECT_EQ(out, expected) << ddckit::joined(ddckit::disassembleSpace(
        space.data(), static_cast<uint32_t>(space.size())));
  }
  CpbTest::closeAll();
}

}  // namespace
