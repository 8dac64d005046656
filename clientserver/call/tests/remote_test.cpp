// Remote calls over the stand-in transport drivers, the unit of work and the
// database connection.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "module_loader.h"
#include "test_support.h"

extern char** environ;

using namespace wnqtest;

namespace {

class CallRemote : public Scratch {
 protected:
  void SetUp() override {
    Scratch::SetUp();
    uint32_t one = 1;
    ASSERT_EQ(CMINIT(&session, &comp, 0, &one), 0);
    setEnv("WNQTCP_LOG", path("driver.log"));
    setEnv("WNQIPC_LOG", path("ipc.log"));
    setEnv("WNQRQ5_LOG", path("rq5.log"));
  }
  void TearDown() override {
    if (session != nullptr) CMCLOSE(session, &comp);
    stopServer();
    Scratch::TearDown();
  }
  void startServer(bool failCommit = false) {
    std::string program = std::string(OUTPUT_DIR) + "/wnqtcpsrv";
    std::string portFile = path("port"), log = path("server.log");
    std::vector<std::string> args = {program, "--port-file", portFile, "--log", log};
    if (failCommit) args.push_back("--fail-commit");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&server, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    for (int i = 0; i < 500 && read("port").empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string port = read("port");
    ASSERT_FALSE(port.empty());
    setEnv("WNQTCP_PORT", std::to_string(std::stoi(port)));
  }
  void stopServer() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
      server = -1;
    }
  }
  static CmLinkDesc bound(uint32_t protocol, const char* table = "") {
    CmLinkDesc link{};
    link.version = 1;
    link.Protocol = protocol;
    link.AppType = 1;
    std::strcpy(link.ConversionTable, table);
    std::strcpy(link.ServerId, "SRV1");
    std::strcpy(link.Location, "LOC1");
    return link;
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  uint32_t reason() const { return comp.reasonCode; }

  CmSession* session = nullptr;
  Cmcomp comp{};
  pid_t server = -1;
};

TEST_F(CallRemote, CallCommitRollbackAndCloseOverTcp) {
  startServer();
  unsigned char text[4] = {'a', 'b', 'c', '1'};
  unsigned char number[4] = {1, 2, 3, 4};
  auto d1 = desc(4, {2, 4, 0, 255});
  auto d2 = desc(4, {1, 4, 0, 255});
  void* data[] = {text, number};
  unsigned char* descs[] = {d1.data(), d2.data()};
  CmLinkDesc link = bound(19, "UQKCNENU");
  ASSERT_EQ(CMCALL(session, "PAYROLL", 2, data, descs, &link, &comp), 0) << insert(comp, 1);
  // The server saw the host form and upper-cased it; the client gets its own form back.
  EXPECT_NE(read("server.log").find("CALL PAYROLL 818283F1 04030201"), std::string::npos);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 4), "ABC1");
  EXPECT_EQ(number[0], 1);
  EXPECT_EQ(number[3], 4);
  ASSERT_EQ(CMCOMMIT(session, &comp), 0);
  ASSERT_EQ(CMROLLBK(session, &comp), 0);
  ASSERT_EQ(CMCLOSE(session, &comp), 0);
  session = nullptr;
  std::string log = read("server.log");
  EXPECT_LT(log.find("COMMIT"), log.find("ROLLBACK"));
  EXPECT_NE(log.find("CLOSE"), std::string::npos);
}

TEST_F(CallRemote, LinkageTableChoosesTheDriver) {
  startServer();
  write("default.lnk", ":calllink applname=PAYROLL remotecomtype=tcpip serverid=SRV1 contable=UQKCNENU.");
  setEnv("WNQLINKTBL", path("default.lnk"));
  unsigned char text[2] = {'x', 'y'};
  auto d = desc(2, {2, 2, 0, 255});
  void* data[] = {text};
  unsigned char* descs[] = {d.data()};
  ASSERT_EQ(CMCALL(session, "PAYROLL", 1, data, descs, nullptr, &comp), 0) << insert(comp, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 2), "XY");
  EXPECT_NE(read("driver.log").find("CALL PAYROLL count=1 table=UQKCNENU"), std::string::npos);
  // A description with protocol 0 is completed from the table as well.
  CmLinkDesc link = bound(0);
  ASSERT_EQ(CMCALL(session, "PAYROLL", 1, data, descs, &link, &comp), 0);
  uint32_t protocol = link.Protocol;
  EXPECT_EQ(protocol, 0u);  // the caller's description is not changed
}

TEST_F(CallRemote, DriverIsInitialisedOncePerProtocolAndSession) {
  startServer();
  unsigned char text[1] = {'a'};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {text};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc tcp = bound(19), tcp5 = bound(5), ipc = bound(22);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &tcp, &comp), 0);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &tcp5, &comp), 0);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &ipc, &comp), 0);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &ipc, &comp), 0);
  EXPECT_EQ(count(read("driver.log"), "InitDriver"), 1);
  EXPECT_EQ(count(read("driver.log"), "INIT options"), 1);
  EXPECT_EQ(count(read("ipc.log"), "InitDriver"), 1);
  EXPECT_EQ(count(read("ipc.log"), "CALL"), 2);
  // A new session binds its own drivers.
  CmSession* other = nullptr;
  uint32_t one = 1;
  ASSERT_EQ(CMINIT(&other, &comp, 0, &one), 0);
  ASSERT_EQ(CMCALL(other, "ECHO", 1, data, descs, &ipc, &comp), 0);
  EXPECT_EQ(count(read("ipc.log"), "InitDriver"), 2);
  CMCLOSE(other, &comp);
  EXPECT_EQ(count(read("ipc.log"), "CLOSE"), 1);
}

TEST_F(CallRemote, CallChecks) {
  unsigned char byte[1] = {0};
  auto good = desc(1, {2, 1, 0, 255});
  std::vector<unsigned char> bad = {2, 1, 0, 255};
  void* data[] = {byte, byte};
  unsigned char* descs[] = {good.data(), bad.data()};
  CmLinkDesc link = bound(22);
  EXPECT_EQ(CMCALL(session, "A", 1, data, descs, &link, nullptr), 8);
  EXPECT_EQ(CMCALL(nullptr, "A", 1, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 7095u);
  EXPECT_EQ(CMCALL(session, "", 1, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 7085u);
  EXPECT_EQ(CMCALL(session, nullptr, 1, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 7085u);
  EXPECT_EQ(CMCALL(session, "A", 2, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 7065u);
  EXPECT_EQ(insert(comp, 1), "2");
  // Protocols without a driver.
  for (uint32_t protocol : {16u, 17u, 18u, 21u, 6u, 25u}) {
    CmLinkDesc p = bound(protocol);
    EXPECT_EQ(CMCALL(session, "A", 1, data, descs, &p, &comp), 8);
    EXPECT_EQ(reason(), 7080u);
    EXPECT_EQ(insert(comp, 1), std::to_string(protocol));
  }
}

TEST_F(CallRemote, GenerationTimeBindingNeedsLocationAndServerForSomeProtocols) {
  unsigned char byte[1] = {0};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {byte};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc dce = bound(13);
  dce.ServerId[0] = '\0';
  EXPECT_EQ(CMCALL(session, "A", 1, data, descs, &dce, &comp), 8);
  EXPECT_EQ(reason(), 7105u);  // went to the linkage table
  CmLinkDesc ipc = bound(22);
  ipc.ServerId[0] = '\0';
  ipc.Location[0] = '\0';
  EXPECT_EQ(CMCALL(session, "A", 1, data, descs, &ipc, &comp), 0);
}

TEST_F(CallRemote, WnqlkoptReadsTheTableForEveryCall) {
  write("default.lnk", ":calllink applname=A remotecomtype=ipc serverid=ONE.");
  setEnv("WNQLINKTBL", path("default.lnk"));
  unsigned char byte[1] = {0};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {byte};
  unsigned char* descs[] = {d.data()};
  ASSERT_EQ(CMCALL(session, "A", 1, data, descs, nullptr, &comp), 0);
  write("default.lnk", ":calllink applname=A remotecomtype=DCEZOR serverid=TWO.");
  ASSERT_EQ(CMCALL(session, "A", 1, data, descs, nullptr, &comp), 0);  // from memory
  setEnv("WNQLKOPT", "1");
  ASSERT_EQ(CMCALL(session, "A", 1, data, descs, nullptr, &comp), 0);  // frees the caches after
  EXPECT_EQ(CMCALL(session, "A", 1, data, descs, nullptr, &comp), 8);
  EXPECT_EQ(reason(), 7080u);
  EXPECT_EQ(insert(comp, 1), "16");
}

TEST_F(CallRemote, ServerErrorsAndFaultyReplies) {
  startServer();
  unsigned char text[3] = {'a', 'b', 'c'};
  auto d = desc(3, {2, 3, 0, 255});
  void* data[] = {text};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc link = bound(19);
  EXPECT_EQ(CMCALL(session, "FAILPGM", 1, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 1234u);
  EXPECT_EQ(insert(comp, 1), "0042");
  // A reply shorter than the parameter is refused and nothing is copied.
  EXPECT_EQ(CMCALL(session, "SHORTREPLY", 1, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 10003u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 3), "abc");
}

TEST_F(CallRemote, TestFacilityCallTravelsAsOneBuffer) {
  startServer();
  unsigned char text[4] = {'a', 'b', 'c', '1'};
  unsigned char number[2] = {1, 2};
  auto d1 = desc(4, {2, 4, 0, 255});
  auto d2 = desc(2, {1, 2, 0, 255});
  void* data[] = {text, number};
  unsigned char* descs[] = {d1.data(), d2.data()};
  CmLinkDesc link = bound(19, "UQKCNENU");
  link.AppType = 2;
  ASSERT_EQ(CMCALL(session, "KMXAPP", 2, data, descs, &link, &comp), 0) << insert(comp, 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 4), "ABC1");
  EXPECT_EQ(number[0], 1);
  // Header (length 6 big-endian, the name in EBCDIC), then the host-form data.
  std::string log = read("server.log");
  EXPECT_NE(log.find("CALL wnqkmx 00000006D2D4E7C1D7D7000000818283F10201"), std::string::npos) << log;
  EXPECT_EQ(CMCALL(session, "KMXFAIL", 2, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 7890u);
  EXPECT_EQ(insert(comp, 1), "5");
  EXPECT_EQ(insert(comp, 2), "KMXFAIL");
}

TEST_F(CallRemote, TestFacilityWithoutTableSendsTheClientForm) {
  startServer();
  unsigned char text[2] = {'a', 'b'};
  auto d = desc(2, {2, 2, 0, 255});
  void* data[] = {text};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc link = bound(19);
  link.AppType = 2;
  ASSERT_EQ(CMCALL(session, "KMX", 1, data, descs, &link, &comp), 0) << insert(comp, 1);
  EXPECT_NE(read("server.log").find("CALL wnqkmx 020000004B4D58000000000000" "6162"), std::string::npos)
      << read("server.log");
}

TEST_F(CallRemote, DataDumpsAroundTheCall) {
  setEnv("WNQ_DUMP_DATA", "1");
  uint32_t zero = 0;
  ASSERT_EQ(CMINIT(&session, &comp, 0, &zero), 0);  // reads the dump switches again
  unsigned char text[2] = {'a', 'b'};
  auto d = desc(2, {2, 2, 0, 255});
  void* data[] = {text};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc link = bound(22);
  ASSERT_EQ(CMCALL(session, "DUMPME", 1, data, descs, &link, &comp), 0);
  CMCLOSE(session, &comp);
  std::string dumpText = read("wnqdump.out");
  EXPECT_NE(dumpText.find("CMCALL - Description and Parameter Data Before Call\nApplname='DUMPME'\nProtocol='22'"),
            std::string::npos);
  EXPECT_NE(dumpText.find("CMCALL - Parameter Data After Call\nParameter #0\n61,62,\n"), std::string::npos);
  unset("WNQ_DUMP_DATA");
  setEnv("WNQ_DUMP_CONV", "1");
  ASSERT_EQ(CMINIT(&session, &comp, 0, &zero), 0);
  CmConvDesc cd = convDesc("UQKCNENU", 1);
  ASSERT_EQ(CMCONV(nullptr, &cd, text, d.data(), &comp), 0);
  dumpText = read("wnqdump.out");
  EXPECT_NE(dumpText.find("CMCONV: description and data before conversion, local format\n"
                          "ConversionTable='UQKCNENU'\nDescription #0\nf3,2,0,0,0,2,2,0,ff,\nParameter #0\n61,62,"),
            std::string::npos);
  EXPECT_NE(dumpText.find("CMCONV: data after conversion, remote format\n"), std::string::npos);
  EXPECT_NE(dumpText.find("81,82,"), std::string::npos);
  CMCLOSE(session, &comp);
}

TEST_F(CallRemote, TestFacilityRefusesMoreDataThanTheBufferHolds) {
  std::vector<unsigned char> big(32581, 'a');
  auto d = desc(32581, {4, 0x45, 0x7F, 255});
  void* data[] = {big.data()};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc link = bound(22);
  link.AppType = 2;
  EXPECT_EQ(CMCALL(session, "KMXAPP", 1, data, descs, &link, &comp), 8);
  EXPECT_EQ(reason(), 7150u);
}

TEST_F(CallRemote, FailingCommitRollsEverythingBack) {
  startServer(true);
  unsigned char byte[1] = {'a'};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {byte};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc tcp = bound(19), ipc = bound(22);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &ipc, &comp), 0);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &tcp, &comp), 0);
  uint32_t options = 0;
  char user[] = "USER1   ", pass[] = "PASS1   ";
  ASSERT_EQ(CMCONCT(session, &options, user, pass, nullptr, nullptr, nullptr, "connect", nullptr, &comp), 0);
  EXPECT_EQ(CMCOMMIT(session, &comp), 8);
  // The commit's own report stays; every driver and the vehicle were rolled back.
  EXPECT_EQ(reason(), 2001u);
  EXPECT_EQ(insert(comp, 1), "2001");
  EXPECT_NE(read("server.log").find("ROLLBACK"), std::string::npos);
  EXPECT_NE(read("ipc.log").find("ROLLBACK"), std::string::npos);
  EXPECT_NE(read("rq5.log").find("ROLLBACK"), std::string::npos);
  EXPECT_EQ(read("rq5.log").find("COMMIT"), std::string::npos);
}

TEST_F(CallRemote, LastCloseSucceedsWhenADriverCloseFails) {
  unsigned char byte[1] = {'a'};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {byte};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc ipc = bound(22);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &ipc, &comp), 0);
  setEnv("WNQIPC_FAIL", "close");
  EXPECT_EQ(CMCLOSE(session, &comp), 0);
  session = nullptr;
  Result r = result(comp);
  EXPECT_EQ(r.rc, 0u);
  EXPECT_EQ(r.reason, 0u);
  EXPECT_NE(read("ipc.log").find("CLOSE"), std::string::npos);
}

TEST_F(CallRemote, TestFacilityNeedsADriverContext) {
  unsigned char buffer[32593] = {};
  unsigned char byte[1] = {'a'};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {byte};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc link = bound(22);
  uint32_t direction = 1;
  auto* sizes = static_cast<uint32_t*>(std::malloc(4));
  unsigned char* packed = nullptr;
  EXPECT_EQ(callingKMX(&direction, buffer, &sizes, &packed, 0, "A", 1, data, descs, &link, &comp, session), 8);
  EXPECT_EQ(reason(), 7095u);
  EXPECT_EQ(sizes, nullptr);  // the lengths array was freed
}

TEST_F(CallRemote, RollbackReportsTheFirstFailure) {
  unsigned char byte[1] = {'a'};
  auto d = desc(1, {2, 1, 0, 255});
  void* data[] = {byte};
  unsigned char* descs[] = {d.data()};
  CmLinkDesc ipc = bound(22);
  ASSERT_EQ(CMCALL(session, "ECHO", 1, data, descs, &ipc, &comp), 0);
  uint32_t options = 0;
  char user[] = "USER1   ";
  ASSERT_EQ(CMCONCT(session, &options, user, user, nullptr, nullptr, nullptr, "c", nullptr, &comp), 0);
  setEnv("WNQIPC_FAIL", "rollback");
  setEnv("WNQRQ5_FAIL", "rollback");
  EXPECT_EQ(CMROLLBK(session, &comp), 8);
  EXPECT_EQ(reason(), 4004u);
  EXPECT_NE(read("rq5.log").find("ROLLBACK"), std::string::npos);
  // A failing vehicle commit rolls back too.
  unset("WNQIPC_FAIL");
  setEnv("WNQRQ5_FAIL", "commit");
  EXPECT_EQ(CMCOMMIT2(session, &comp, nullptr), 8);
  EXPECT_EQ(reason(), 5001u);
}

TEST_F(CallRemote, DatabaseConnectBindsTheVehicleOnce) {
  uint32_t options = 0;
  char user[] = "USER1   ", pass[] = "SECRET1 ";
  ASSERT_EQ(CMCONCT(session, &options, user, pass, nullptr, nullptr, nullptr, "connect", nullptr, &comp), 0);
  options = 0x10000;  // would select another vehicle, but one is bound already
  ASSERT_EQ(CMCONCT(session, &options, user, pass, nullptr, nullptr, nullptr, "connect", nullptr, &comp), 0);
  std::string log = read("rq5.log");
  EXPECT_EQ(count(log, "InitRQ5Veh"), 1);
  EXPECT_NE(log.find("CONNECT user=USER1    password=given verb=CONNECT options=0"), std::string::npos);
  EXPECT_EQ(log.find("SECRET"), std::string::npos);
  uint16_t kind = 0;
  ASSERT_EQ(CMGetDBVersion(session, &kind, &comp), 0);
  EXPECT_EQ(kind, 2);
  // Another session asking for the Oracle vehicle, which is not installed.
  CmSession* other = nullptr;
  uint32_t one = 1;
  ASSERT_EQ(CMINIT(&other, &comp, 0, &one), 0);
  options = 0x20000;
  EXPECT_EQ(CMCONCT(other, &options, user, pass, nullptr, nullptr, nullptr, "c", nullptr, &comp), 8);
  EXPECT_EQ(reason(), 7530u);
  EXPECT_EQ(other->dbConnected, 0u);
  EXPECT_EQ(CMGetOracleVersion(other, &kind, &comp), 8);
  EXPECT_EQ(reason(), 7530u);
  EXPECT_EQ(kind, 0);
  CMCLOSE(other, &comp);
}

TEST_F(CallRemote, PromptAsksTheUserExit) {
  setEnv("WNQDBPRMPT", "1");
  setEnv("WNQUEXIT", "wnqtestexit");
  uint32_t options = 0;
  char blank[] = "        ";
  ASSERT_EQ(CMCONCT(session, &options, blank, blank, nullptr, nullptr, nullptr, "c", nullptr, &comp), 0);
  EXPECT_NE(read("rq5.log").find("CONNECT user=TESTUSER password=given"), std::string::npos);
  // The remembered answer serves the next prompt without asking the exit again.
  auto calls = reinterpret_cast<int (*)()>(
      platform::findEntry(platform::loadModule("wnqtestexit"), "wnqtestexit_calls"));
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(calls(), 1);
  unsigned char record[66] = {};
  EXPECT_EQ(getUserIDPassWord(record), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 8), "TESTUSER");
  EXPECT_EQ(calls(), 1);
  // Asking again (word at 64 not 0) calls the exit.
  record[64] = 1;
  EXPECT_EQ(getUserIDPassWord(record), 0);
  EXPECT_EQ(calls(), 2);
  // A user id given by the caller is used as it stands.
  char user[] = "OWNUSER ";
  ASSERT_EQ(CMCONCT(session, &options, user, user, nullptr, nullptr, nullptr, "c", nullptr, &comp), 0);
  EXPECT_NE(read("rq5.log").find("CONNECT user=OWNUSER "), std::string::npos);
}

}  // namespace
