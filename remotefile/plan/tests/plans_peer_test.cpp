// The record plans of tests/data/plans.adl end to end: built by the entry,
// loaded and run each way over a table of values, against real peers. A
// cobc-built program MOVEs the same values between COMP-3, COMP, COMP-5,
// DISPLAY and COMP-2 items of the two layouts and writes the items (a COMP-2
// into DISPLAY rounds, half away from zero, as a ZONED field without FIT
// does, so that one is a COMPUTE ROUNDED); Python's
// codecs give the text in code pages 37 and 850 and the host's EBCDIC zoned
// digits (the overpunched text in code page 37).
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "crcp_fixture.h"

namespace {

using crcptest::Build;
using PlansPeerTest = CpbTest;

struct Value {
  const char* amount;    // S9(7)V99
  const char* count;     // 32-bit binary
  const char* quantity;  // COMP-2 on the PC, S9(5) on the host
};
const Value kValues[] = {
    {"0", "0", "0"},
    {"1", "1", "1"},
    {"-1", "-1", "-1"},
    {"0.01", "2147483647", "99999"},
    {"-0.01", "-2147483648", "-99999"},
    {"9999999.99", "123456789", "2.5"},
    {"-9999999.99", "-987654321", "-2.5"},
    {"1234567.5", "42", "0.5"},
    {"-0.5", "-42", "12345.75"},
    {"0.05", "65536", "-0.5"},
};
constexpr size_t kRows = sizeof kValues / sizeof kValues[0];
// Texts in both code pages (UTF-8 here), padded to 20 by the peer.
const char* const kNames[] = {
    "Z\u00fcrich Stra\u00dfe 7",
    "\u00c0\u00c9\u00ce\u00f5\u00fc\u00e7\u00d1 \u00a3\u00a5",
    "",
    "plain text, 20 long.",
    "$#@!%&*()_+-=[]{};:",
    "\u00bf\u00a1 \u00ab\u00bb \u00b0\u00b1\u00b5\u00b6 \u00bd\u00bc\u00be",
};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

// The COBOL items, in the record the program writes.
constexpr size_t kPAmt = 9, kPCnt = 4, kPQty = 8, kHAmt = 5, kHCnt = 4, kHQty = 5;
constexpr size_t kCobolRecord = kPAmt + kPCnt + kPQty + kHAmt + kHCnt + kHQty;
constexpr size_t kName = 20;
constexpr size_t kPcRecord = kPAmt + kPCnt + kName + kPQty, kHostRecord = kHAmt + kHCnt + kName + kHQty;

std::string cobolProgram() {
  std::ostringstream c;
  c << "IDENTIFICATION DIVISION.\nPROGRAM-ID. PLNPEER.\nENVIRONMENT DIVISION.\n"
       "INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n"
       "    SELECT OUTF ASSIGN TO \"peer.bin\" ORGANIZATION IS SEQUENTIAL.\n"
       "DATA DIVISION.\nFILE SECTION.\nFD OUTF.\n01 REC.\n"
       "   05 P-AMT PIC S9(7)V99.\n   05 P-CNT PIC S9(9) COMP-5.\n   05 P-QTY COMP-2.\n"
       "   05 H-AMT PIC S9(7)V99 COMP-3.\n   05 H-CNT PIC S9(9) COMP.\n   05 H-QTY PIC S9(5).\n"
       "WORKING-STORAGE SECTION.\n01 W-CNT PIC S9(10) COMP-5.\n"
       "PROCEDURE DIVISION.\n    OPEN OUTPUT OUTF.\n";
  // To the host: the PC items are set and MOVEd into the host items.
  for (const auto& v : kValues)
    c << "    MOVE " << v.amount << " TO P-AMT.\n    MOVE " << v.count
      << " TO W-CNT.\n    MOVE W-CNT TO P-CNT.\n    MOVE " << v.quantity
      << " TO P-QTY.\n    PERFORM TO-HOST.\n";
  // From the host.
  for (const auto& v : kValues)
    c << "    MOVE " << v.amount << " TO H-AMT.\n    MOVE " << v.count
      << " TO W-CNT.\n    MOVE W-CNT TO H-CNT.\n    MOVE " << v.quantity
      << " TO H-QTY.\n    PERFORM TO-PC.\n";
  c << "    CLOSE OUTF.\n    STOP RUN.\n"
       "TO-HOST.\n    MOVE P-AMT TO H-AMT.\n    MOVE P-CNT TO H-CNT.\n"
       "    COMPUTE H-QTY ROUNDED = P-QTY.\n"
       "    WRITE REC.\n"
       "TO-PC.\n    MOVE H-AMT TO P-AMT.\n    MOVE H-CNT TO P-CNT.\n    MOVE H-QTY TO P-QTY.\n"
       "    WRITE REC.\n";
  return c.str();
}

// Per COBOL record the host's EBCDIC zoned quantity (from the DISPLAY item's
// digits and sign), then per name the text in code page 850 and in 37.
std::string pythonScript() {
  std::ostringstream p;
  p << "names = [";
  for (const char* n : kNames) p << "'" << n << "', ";
  p << "]\n"
       "rec = open('peer.bin', 'rb').read()\n"
       "out = bytearray()\n"
       "for i in range(len(rec) // " << kCobolRecord << "):\n"
       "    q = rec[i * " << kCobolRecord << " + " << kCobolRecord - kHQty << ":(i + 1) * "
    << kCobolRecord << "]\n"
       "    digits = ''.join(str(b & 0x0F) for b in q)\n"
       "    negative = (q[-1] & 0xF0) == 0x70\n"
       "    over = ('}JKLMNOPQR' if negative else '{ABCDEFGHI')[int(digits[-1])]\n"
       "    out += (digits[:-1] + over).encode('cp037')\n"
       "for n in names:\n"
       "    s = n.ljust(" << kName << ")\n"
       "    assert len(s) == " << kName << "\n"
       "    out += s.encode('cp850') + s.encode('cp037')\n"
       "open('peer.codecs', 'wb').write(out)\n";
  return p.str();
}

struct Peer {
  std::vector<uint8_t> cobol, codecs;
};

Peer runPeers() {
  Peer peer;
  char dir[] = "/tmp/ddc-plans-peer-XXXXXX";
  if (!mkdtemp(dir)) return peer;
  std::string d = dir;
  std::ofstream(d + "/plnpeer.cob") << cobolProgram();
  std::ofstream(d + "/codecs.py") << pythonScript();
  std::string cmd = "cd " + d +
                    " && cobc -x -free -fnotrunc -o plnpeer plnpeer.cob > cobc.log 2>&1"
                    " && ./plnpeer && python3 codecs.py";
  auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  if (std::system(cmd.c_str()) == 0) {
    peer.cobol = slurp(d + "/peer.bin");
    peer.codecs = slurp(d + "/peer.codecs");
  }
  std::system(("rm -rf " + d).c_str());
  return peer;
}

std::string fixture() {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/plans.adl", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Record {
  std::vector<uint8_t> pc, host;
};

// The PC and host records of COBOL record `k` with name `n`.
Record recordOf(const Peer& peer, size_t k, size_t n) {
  const uint8_t* c = peer.cobol.data() + k * kCobolRecord;
  const uint8_t* zoned = peer.codecs.data() + k * kHQty;
  const uint8_t* names = peer.codecs.data() + 2 * kRows * kHQty + n * 2 * kName;
  Record r;
  r.pc.insert(r.pc.end(), c, c + kPAmt + kPCnt);
  r.pc.insert(r.pc.end(), names, names + kName);
  r.pc.insert(r.pc.end(), c + kPAmt + kPCnt, c + kPAmt + kPCnt + kPQty);
  const uint8_t* h = c + kPAmt + kPCnt + kPQty;
  r.host.insert(r.host.end(), h, h + kHAmt + kHCnt);
  r.host.insert(r.host.end(), names + kName, names + 2 * kName);
  r.host.insert(r.host.end(), zoned, zoned + kHQty);
  return r;
}

// Runs a record plan as a file map does: 5 inputs, 2 outputs. The input's
// length is its size unless `claimed` says otherwise; the output buffer is
// never smaller than `minimumOut`.
struct Outcome {
  uint16_t message;
  uint32_t exception;
  uint32_t bits;
  std::vector<uint8_t> out;
};
Outcome runPlan(ddctest::Loaded& loaded, const char* plan, std::vector<uint8_t> in,
                uint32_t outputRoom, uint32_t sourceCcsid, uint32_t targetCcsid,
                uint32_t claimed = 0xFFFFFFFF, uint32_t minimumOut = 0) {
  Outcome o{};
  uint32_t length = claimed != 0xFFFFFFFF ? claimed : static_cast<uint32_t>(in.size());
  uint32_t bits = 0xFFFFFFFF;
  o.out.assign(std::max(outputRoom, minimumOut), 0xEE);
  ddctest::CommArea area;
  o.message = loaded.run(plan, {&length, &sourceCcsid, in.data(), &outputRoom, &targetCcsid},
                         {o.out.data(), &bits}, &area);
  o.exception = area.u32(4);
  o.bits = bits;
  return o;
}

// The fixture's conversion plan space, built by the entry (empty on failure).
std::vector<uint8_t> builtPlans() {
  auto c = cpbtest::compileAdl(fixture());
  EXPECT_FALSE(c.pln.empty()) << c.list;
  Build b;
  EXPECT_EQ(b.run({&c.dcl}, {}, {&c.pln}), 0) << b.area.u32(4);
  return b.token.number() == 0 ? b.space() : std::vector<uint8_t>{};
}

TEST_F(PlansPeerTest, RecordsConvertAsCobolAndTheCodecsDo) {
  Peer peer = runPeers();
  ASSERT_EQ(peer.cobol.size(), 2 * kRows * kCobolRecord)
      << "cobc (gnucobol3) must be installed and build the program";
  ASSERT_EQ(peer.codecs.size(), 2 * kRows * kHQty + kNameCount * 2 * kName)
      << "python3 must convert the texts";
  std::vector<uint8_t> space = builtPlans();
  ddctest::Loaded loaded(space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  const std::string listing =
      ddckit::joined(ddckit::disassembleSpace(space.data(), static_cast<uint32_t>(space.size())));
  struct Direction {
    const char* plan;
    size_t firstRecord;
    uint32_t from, to;
  } directions[] = {{"INSPLN", 0, 850, 37}, {"GETPLN", kRows, 37, 850}};
  for (const auto& d : directions) {
    for (size_t k = 0; k < kRows; ++k) {
      SCOPED_TRACE(testing::Message() << d.plan << ": " << kValues[k].amount << " "
                                      << kValues[k].count << " " << kValues[k].quantity);
      Record r = recordOf(peer, d.firstRecord + k, (d.firstRecord + k) % kNameCount);
      bool toHost = d.from == 850;
      const std::vector<uint8_t>& in = toHost ? r.pc : r.host;
      const std::vector<uint8_t>& expected = toHost ? r.host : r.pc;
      Outcome o = runPlan(loaded, d.plan, in, static_cast<uint32_t>(expected.size()), d.from, d.to);
      EXPECT_EQ(o.message, 0) << o.exception;
      EXPECT_EQ(o.out, expected) << listing;
      EXPECT_EQ(o.bits, 8 * expected.size());
    }
  }
}

TEST_F(PlansPeerTest, ShortInputsAndOutputsEndTheRun) {
  ddctest::Loaded loaded(builtPlans());
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Case {
    uint32_t length, room, exception;
  } cases[] = {
      {kPcRecord, kHostRecord, 0},
      {kPcRecord + 10, kHostRecord + 10, 0},
      {kPcRecord - 1, kHostRecord, 16},
      {kPcRecord, kHostRecord - 1, 17},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.length << " " << k.room);
    std::vector<uint8_t> pc(std::max<size_t>(k.length, kPcRecord), '0');
    Outcome o = runPlan(loaded, "INSPLN", pc, k.room, 850, 37, k.length, kHostRecord);
    EXPECT_EQ(o.exception, k.exception);
  }
}

}  // namespace
