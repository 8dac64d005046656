// The driver's entries: table set-up, the trace and a call through the runtime.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "driver_support.h"

// Checks the conversion driver from three sides: its entries called directly, the text it leaves
// in its dump file, and a whole call through the runtime to a server process. The direct tests go
// through convert() and then compare output bytes, return codes and reason codes. The trace tests
// set their environment variables before they convert and then search the dump file. The last test
// starts its own server and follows two parameters out and back.
extern char** environ;

using namespace drivertest;

namespace {

class Driver : public DriverTest {
 protected:
  // Builds a blank-filled table image of 672 bytes with a few fields set at fixed offsets. The
  // callers vary just the two kind bytes, so a different result between two such tables comes from
  // those bytes.
  std::string ctb(char localKind, char remoteKind) {
    std::string t(672, ' ');
    t.replace(0, 8, "UQKASCTB");
    t.replace(28, 4, "0037");
    t.replace(32, 4, "0819");
    t[48] = localKind;
    t[49] = remoteKind;
    t[63] = '0';
    return t;
  }
  // The braces zero every field that is not set here. The table name must fit ConversionTable
  // together with its terminating null, because strcpy does not check the length.
  CmLinkDesc link(const char* table) {
    CmLinkDesc l{};
    l.version = 2;
    std::strcpy(l.ConversionTable, table);
    return l;
  }
};

TEST_F(Driver, InitDriverFillsTheThreeEntries) {
  void* entries[3] = {};
  EXPECT_EQ(InitDriver(entries), 0);
  // The order of the slots is the contract with the runtime: reset first, delete second, convert
  // third.
  EXPECT_EQ(entries[0], reinterpret_cast<void*>(&convStateResetOnCall));
  EXPECT_EQ(entries[1], reinterpret_cast<void*>(&convStateDelete));
  EXPECT_EQ(entries[2], reinterpret_cast<void*>(&wnqconv));
}

TEST_F(Driver, NoneConvertsNothingAndKeepsTheTable) {
  Bytes out;
  ASSERT_EQ(convert("UQKCNENU", 1, desc(2, bytes({2, 2, 0})), text("AB"), &out, 2), 0);
  EXPECT_EQ(out, bytes({0xC1, 0xC2}));
  ASSERT_EQ(convert("none", 1, desc(2, bytes({2, 2, 0})), text("AB"), &out, 2), 0);
  EXPECT_EQ(out, bytes({0, 0}));  // nothing written
  // Repeats the first call to show that the "none" call in between did not lose the loaded table.
  ASSERT_EQ(convert("UQKCNENU", 1, desc(2, bytes({2, 2, 0})), text("AB"), &out, 2), 0);
  EXPECT_EQ(out, bytes({0xC1, 0xC2}));
}

TEST_F(Driver, TableFailures) {
  write("LOCALHST.CTB", ctb('0', '1'));
  write("ODDKIND.CTB", ctb('1', '7'));
  write("CODEPAGE.CTB", ctb('1', '2'));
  struct Row {
    const char* table;
    uint32_t direction;
    uint32_t reason;
  } rows[] = {
      {"LOCALHST", 1, 7020},  // the local side is not the Intel kind
      {"ODDKIND", 1, 7020},   // no converter for that remote kind
      {"UQKCNENU", 3, 7055},
      {"../UQKCNENU", 1, 7005},
      {"A\\B", 1, 7005},
      {"NOSUCHTB", 1, 7005},
      {"CODEPAGE", 1, 0},  // code pages only: converts without tables
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.table);
    Bytes out;
    // All rows share one session and one comp. The last row expects reason 0 after six failing
    // rows, so the reason of an earlier row must not linger.
    int32_t rc = convert(r.table, r.direction, desc(2, bytes({1, 2, 0})), bytes({1, 2}), &out, 2);
    EXPECT_EQ(comp.reasonCode, r.reason);
    EXPECT_EQ(rc, r.reason == 0 ? 0 : 8);
  }
  // After a failure the state still works.
  Bytes out;
  EXPECT_EQ(convert("UQKCNENU", 1, desc(1, bytes({2, 1, 0})), text("A"), &out, 1), 0);
}

TEST_F(Driver, TraceLevelTwoWritesTheHeaderIntoTheDumpFile) {
  setEnv("WNQTROPT", "2");
  Bytes out;
  ASSERT_EQ(convert("UQKCNENU", 1, desc(2, bytes({2, 2, 0})), text("AB"), &out, 2), 0);
  std::string dump = read("WNQDUMP.OUT");
  EXPECT_NE(dump.find("\n" + std::string(34, '=') + "\n"), std::string::npos);
  EXPECT_NE(dump.find("Level: WNQCONV.DLL - A7\n"), std::string::npos);
  EXPECT_NE(dump.find("Conversion table=UQKCNENU, Call to program:  QYWCONV\n"), std::string::npos);
  EXPECT_NE(dump.find("Server type:  Ebcdic,  Direction:  client to server\n"), std::string::npos);
  EXPECT_NE(dump.find("Parameter #1\n"), std::string::npos);
  EXPECT_NE(dump.find("Data item, type=CHA, bytes=2, server offset=00000000\n"), std::string::npos);
  EXPECT_NE(dump.find("Server value in hex:  C1C2\n"), std::string::npos);
  // On a case-sensitive file system this names a different file, so the trace must have gone to
  // the upper-case name.
  EXPECT_TRUE(read("wnqdump.out").empty());
}

TEST_F(Driver, DumpFilterComparesTheUpperCaseName) {
  // The filter is lower case while the traced call passes "PAYROLL", so the two match only if case
  // is levelled first.
  setEnv("WNQ_DUMP_DATA", "payroll");
  struct Call {
    const char* application;
    bool traced;
  } calls[] = {{"OTHER", false}, {"PAYROLL", true}};
  for (const Call& c : calls) {
    SCOPED_TRACE(c.application);
    // Drops the state and the dump file of the previous round, so the search below sees this
    // application's output alone.
    convStateDelete(&session);
    std::remove(path("WNQDUMP.OUT").c_str());
    CmLinkDesc l = link("UQKCNENU");
    // The filter compares the name the previous reset recorded.
    ASSERT_EQ(convStateResetOnCall(&session, &l, &comp, c.application), 0);
    CmLinkDesc other = link("BINARY");
    ASSERT_EQ(convStateResetOnCall(&session, &other, &comp, c.application), 0);
    Bytes out;
    ASSERT_EQ(convert("UQKCNENU", 1, desc(1, bytes({2, 1, 0})), text("A"), &out, 1), 0);
    EXPECT_EQ(read("WNQDUMP.OUT").find("Call to program:  PAYROLL") != std::string::npos,
              c.traced);
  }
}

TEST_F(Driver, ErrorsReachTheConversionTrace) {
  setEnv("WNQTROPT", "1");
  Bytes out;
  // An item of kind 1 is accepted with length 2 in other tests; length 3 has to fail with 8 and
  // leave a line in the trace.
  EXPECT_EQ(convert("UQKCNENU", 1, desc(4, bytes({1, 3, 0})), bytes({1, 2, 3}), &out, 4), 8);
  EXPECT_NE(read("WNQDUMP.OUT").find("Error in converting parameter: "), std::string::npos);
}

TEST_F(Driver, VersionTwoCallConvertsThroughTheDriver) {
  std::string program = std::string(OUTPUT_DIR) + "/wnqtcpsrv";
  std::string portFile = path("port"), log = path("server.log");
  std::vector<std::string> args = {program, "--port-file", portFile, "--log", log};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // posix_spawn needs a null pointer at the end. The other pointers refer into args, which must
  // stay unchanged until the call returns.
  argv.push_back(nullptr);
  pid_t server = -1;
  ASSERT_EQ(posix_spawn(&server, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  // The server writes its port file once it is up, so this waits up to 500 times 10 ms, about five
  // seconds.
  for (int i = 0; i < 500 && read("port").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(read("port").empty());
  setEnv("WNQTCP_PORT", std::to_string(std::stoi(read("port"))));
  setEnv("WNQTROPT", "2");

  CmSession* s = nullptr;
  uint32_t one = 1;
  ASSERT_EQ(CMINIT(&s, &comp, 0, &one), 0);
  unsigned char text[4] = {'a', 'b', 'c', '1'};
  unsigned char number[2] = {0x34, 0x12};
  // The buffers carry no terminator; the descriptors give their lengths, 4 characters and a 2-byte
  // number.
  Bytes d1 = desc(4, bytes({2, 4, 0})), d2 = desc(2, bytes({1, 2, 0}));
  void* data[] = {text, number};
  unsigned char* descs[] = {d1.data(), d2.data()};
  CmLinkDesc l = link("UQKCNENU");
  l.Protocol = 19;
  l.AppType = 1;
  std::strcpy(l.ServerId, "SRV1");
  std::strcpy(l.Location, "LOC1");
  // Two calls on one session show that the driver's state is kept: the initialize line may appear
  // once in the runtime trace.
  for (int call = 0; call < 2; ++call) {
    ASSERT_EQ(CMCALL(s, "PAYROLL", 2, data, descs, &l, &comp), 0) << comp.inserts[0];
    EXPECT_NE(s->convState, nullptr);
  }
  // "abc1" arrives as EBCDIC 81 82 83 F1, and the little-endian bytes 34 12 arrive swapped as 12
  // 34.
  EXPECT_NE(read("server.log").find("CALL PAYROLL 818283F1 1234"), std::string::npos);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 4), "ABC1");
  std::string runtimeTrace = read("wnqtrace.out");
  size_t first = runtimeTrace.find("Initialize conversion driver:  WNQCONV.DLL - A7");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(runtimeTrace.find("Initialize conversion driver", first + 1), std::string::npos);
  EXPECT_NE(read("WNQDUMP.OUT").find("Call to program:  PAYROLL"), std::string::npos);
  ASSERT_EQ(CMCLOSE(s, &comp), 0);
  // The session is closed while its server still runs. waitpid then collects the ended process so
  // that no zombie stays behind.
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

}  // namespace
