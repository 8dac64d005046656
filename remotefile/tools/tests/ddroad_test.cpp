// The data-description road of docs/remote-files.md as a user types it: the
// command blocks of the paragraph that opens it, read from that page itself
// and run as written in one shell (the first block's cd and export carry over
// to the second), in a folder that holds only the build's output folder as
// build/release/out.
// What they must produce is worked out here from the two layouts: the record
// lengths and key positions ktwcfg reports, the compiled files, and a plan
// space that holds the four plans of a keyed map and, with no plans of the
// map's own, refuses this map's records as the page says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qhvddc.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string shellWord(const std::string& s) { return "'" + s + "'"; }

// The indented blocks from the road's opening paragraph to the paragraph that
// names its test, each block's lines joined, their indent dropped.
std::vector<std::string> roadCommands(const std::string& page) {
  std::istringstream in(page);
  std::vector<std::string> blocks;
  bool on = false, inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (!on) {
      on = line.rfind("The data-description road,", 0) == 0;
      continue;
    }
    if (line.find("`DataDescriptionRoad`") != std::string::npos) break;
    if (line.rfind("    ", 0) == 0) {
      if (!inBlock) blocks.emplace_back();
      blocks.back() += line.substr(4) + "\n";
      inBlock = true;
    } else if (!line.empty() || !inBlock) {
      inBlock = false;
    }
  }
  return blocks;
}

struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/ddroadXXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  std::string path;
};

struct Token {
  uint8_t b[FMT_CTOK_SIZE] = {};
  uint16_t severity() const { return static_cast<uint16_t>(b[0] | b[1] << 8); }
  uint16_t number() const { return static_cast<uint16_t>(b[2] | b[3] << 8); }
};

// Runs one plan of the space over `record` the way a file map's plans are
// called (length, source CCSID, record and room, target CCSID in; record and
// its length in bits out) and gives the bytes it produced.
std::string runPlan(uint32_t handle, const std::string& plan, const std::string& record, uint32_t from,
                    uint32_t to, Token& t) {
  std::vector<uint8_t> area(FMT_ADLCA_SIZE, 0);
  uint32_t cookie = FmtCommAreaRegister(area.data());
  t.b[11] = static_cast<uint8_t>(cookie);
  t.b[12] = static_cast<uint8_t>(cookie >> 8);
  t.b[13] = static_cast<uint8_t>(cookie >> 16);
  t.b[14] = static_cast<uint8_t>(cookie >> 24);
  uint32_t length = static_cast<uint32_t>(record.size()), room = 256, bits = 0;
  std::vector<uint8_t> out(room + 8, 0);
  void* inputs[] = {&length, &from, const_cast<char*>(record.data()), &room, &to};
  void* outputs[] = {out.data(), &bits};
  FMTCPXC(handle, static_cast<uint32_t>(plan.size()), plan.data(), 5, inputs, 2, outputs, t.b);
  FmtCommAreaRelease(cookie);
  if (t.severity() != 0 || bits % 8 != 0 || bits / 8 > room) return {};
  return std::string(reinterpret_cast<const char*>(out.data()), bits / 8);
}

TEST(DataDescriptionRoad, ThePageCommandsCompileBothLayoutsAndBuildTheMapsPlanSpace) {
  const std::string page = readFile(ROAD_FILE);
  const std::vector<std::string> blocks = roadCommands(page);
  ASSERT_EQ(blocks.size(), 2u) << "the road's command blocks as the page gives them";
  ASSERT_NE(blocks[0].find("../build/release/out/ktwcfg -q orders.cfg"), std::string::npos) << blocks[0];
  ASSERT_EQ(blocks[1], "../build/release/out/ktwcfg -q -c\n");

  // The lengths below follow from these declarations: CHAR LENGTH(n) is n
  // bytes, 9 packed digits and a sign take (9 + 1 + 1) / 2 bytes, 9 zoned
  // digits 9 bytes; the key ID leads both records.
  for (const char* field : {"ID: CHAR LENGTH(6) CCSID(37);", "AMOUNT: PACKED PRECISION(9) SCALE(2) SIGNED(TRUE);",
                            "NAME: CHAR LENGTH(20) CCSID(37);", "ID: CHAR LENGTH(6) CCSID(850);",
                            "AMOUNT: ZONED PRECISION(9) SCALE(2) SIGNED(TRUE);", "NAME: CHAR LENGTH(20) CCSID(850);"})
    ASSERT_NE(blocks[0].find(field), std::string::npos) << field;
  const int hostLength = 6 + (9 + 1 + 1) / 2 + 20, pcLength = 6 + 9 + 20;

  Scratch scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::string top = scratch.path + "/top";
  fs::create_directories(top + "/build/release");
  fs::create_directory_symlink(OUTPUT_DIR, top + "/build/release/out");
  fs::create_directories(scratch.path + "/run");
  const std::string said1 = scratch.path + "/said-1.txt", said2 = scratch.path + "/said-2.txt";
  {
    std::ofstream script(scratch.path + "/road.sh");
    script << "set -e\n" << blocks[0] << "exec > " << shellWord(said2) << " 2>&1\n" << blocks[1];
  }
  // A user's shell: no test settings, the tools' lock files in a folder of the test.
  const std::string command = "cd " + shellWord(top) + " && env -i PATH=/usr/bin:/bin HOME=" + shellWord(scratch.path) +
                              " XDG_RUNTIME_DIR=" + shellWord(scratch.path + "/run") + " timeout 120 bash " +
                              shellWord(scratch.path + "/road.sh") + " > " + shellWord(said1) + " 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << readFile(said1) << readFile(said2);

  const std::string maps = top + "/ddroad/maps";
  const std::string first = readFile(said1), second = readFile(said2);
  for (const std::string& line :
       {"ktw: 7391-4408-91  DD&C parse successful for file " + maps + "/host.adl.",
        "ktw: 7391-4408-91  DD&C parse successful for file " + maps + "/pc.adl.",
        "ktw: 7391-4408-92  DD&C successfully created conversion plan space file " + maps + "/pc.key.cps.",
        "ktw: 7391-4408-90  Successfully created configuration file: " + top + "/ddroad/user/ktwcfg.ktw."})
    EXPECT_NE(first.find(line + "\n"), std::string::npos) << line << "\n" << first;
  for (const char* file : {"host.dcl", "host.lst", "pc.dcl", "pc.lst"})
    EXPECT_GT(fs::file_size(maps + "/" + file), 0u) << file;
  for (const std::string& line :
       {std::string("KEYLIST ( ORDERS.ORDER.ID [0/6 : 0/6] )"),
        "BASE_ADL_FILE ( " + maps + "/host.adl [" + std::to_string(hostLength) + "] )",
        "VIEW_ADL_FILE ( " + maps + "/pc.adl [" + std::to_string(pcLength) + "] )",
        "VIEW_CPS_FILE ( " + maps + "/pc.key.cps )"})
    EXPECT_NE(second.find(line), std::string::npos) << line << "\n" << second;

  // The plan space: the four plans of a keyed map, found by name.
  const std::string space = readFile(maps + "/pc.key.cps");
  ASSERT_GE(space.size(), 32u);
  for (const std::string plan : {"INSPLN", "GETPLN", "KYIPLN", "KYGPLN"}) {
    Token t;
    uint32_t flag = 0;
    FMTQPLN(space.data(), static_cast<uint32_t>(plan.size()), plan.data(), &flag, t.b);
    EXPECT_EQ(t.number(), 0) << plan;
  }

  // Without plans of the map's own the space holds the default plans, which
  // carry only records of their full length (32767 bytes): a host record of
  // this map read through GETPLN and a PC record written through INSPLN are
  // both refused (a severe exception, message 103), never cut or passed on.
  const std::string host = std::string("\xC1\xF0\xF0\xF0\xF0\xF1", 6) + std::string("\x00\x00\x12\x34\x5C", 5) +
                           std::string("\xE2\xD4\xC9\xE3\xC8", 5) + std::string(15, '\x40');
  const std::string pc = std::string("A00001") + "00001234E" + std::string("SMITH") + std::string(15, ' ');
  ASSERT_EQ(host.size(), static_cast<size_t>(hostLength));
  ASSERT_EQ(pc.size(), static_cast<size_t>(pcLength));
  Token init;
  uint32_t handle = 0;
  FMTCPXI(space.data(), &handle, init.b);
  ASSERT_EQ(init.severity(), 0) << init.number();
  Token get, ins;
  EXPECT_EQ(runPlan(handle, "GETPLN", host, 37, 850, get), "");
  EXPECT_EQ(get.severity(), 3);
  EXPECT_EQ(get.number(), 103);
  EXPECT_EQ(runPlan(handle, "INSPLN", pc, 850, 37, ins), "");
  EXPECT_EQ(ins.severity(), 3);
  EXPECT_EQ(ins.number(), 103);
  Token term;
  FMTCPXT(handle, term.b);
  EXPECT_EQ(term.severity(), 0);
}

}  // namespace
