/*
 * Checks the module registry through its return codes and through a log that the test modules'
 * init and exit hooks append to. Each test loads modules by name with DYNBIND_GetSymbol, gives
 * back entry points or whole modules, and compares the log with the hook calls expected. The
 * registry outlives a single test, so the fixture empties it before and after each one.
 * Environment variables set the hooks' results.
 */
#include "dynbind.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using IntFn = int (*)();

// The test modules write their hook calls to the file named by DBTEST_LOG.
class DynBindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time from sharing a log.
    log = std::string(::testing::TempDir()) + "dynbind_" + std::to_string(getpid()) + ".log";
    std::remove(log.c_str());
    setenv("DBTEST_LOG", log.c_str(), 1);
    ASSERT_EQ(DYNBIND_Cleanup(), 0);  // every test starts with nothing loaded
    // The cleanup above may have run exit hooks, which write to the log, so it is removed again.
    std::remove(log.c_str());
  }
  // The forced hook results go first, because a failing exit hook would stop the cleanup early. A
  // walk that stops has already dropped the failing module, so a second call can carry on from
  // there.
  void TearDown() override {
    unsetenv("DBTEST_EXIT_RC_dbtesta");
    unsetenv("DBTEST_INIT_RC_dbtestbad");
    DYNBIND_Cleanup();
    DYNBIND_Cleanup();
    std::remove(log.c_str());
  }
  // Gives an empty string when no hook has written and the log does not exist.
  std::string events() {
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string log;
};

TEST_F(DynBindTest, LoadsOnceAndCountsUses) {
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(DYNBIND_GetSymbol("dbtesta", "DbTestValue", &a), 0);
  ASSERT_EQ(DYNBIND_GetSymbol("dbtesta", "DbTestValue", &b), 0);
  EXPECT_EQ(a, b);
  // DbTestValue returns the length of its module's name, and "dbtesta" has 7 characters.
  EXPECT_EQ(reinterpret_cast<IntFn>(a)(), 7);
  EXPECT_EQ(events(), "init dbtesta\n");  // loaded and initialised once
  EXPECT_EQ(DYNBIND_DeRegister(a), 0);
  EXPECT_EQ(DYNBIND_DeRegister(a), 0);
  // Two lookups counted two uses, so a third release gets 3, the same code as an address the
  // registry never handed out.
  EXPECT_EQ(DYNBIND_DeRegister(a), 3);
  EXPECT_EQ(DYNBIND_DeRegister(reinterpret_cast<void*>(&setenv)), 3);
}

TEST_F(DynBindTest, MissingEntryAndMissingModule) {
  // Starts as a non-null value so that the check for nullptr proves a failed lookup clears it.
  void* a = reinterpret_cast<void*>(1);
  EXPECT_EQ(DYNBIND_GetSymbol("dbtesta", "NoSuchEntry", &a), 2);
  EXPECT_EQ(a, nullptr);
  // A result of 0 rather than 5 also shows that the failed lookup left no use counted.
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtesta", 0), 0);  // it stayed loaded
  EXPECT_EQ(DYNBIND_GetSymbol("nosuchmodule", "DbTestValue", &a), 11);
  EXPECT_EQ(DYNBIND_DeRegisterModule("nosuchmodule", 0), 4);
  // Names read from data are bare names: a folder in one is never loaded.
  std::string withPath = std::string(OUTPUT_DIR) + "/libdbtesta.so";
  EXPECT_EQ(DYNBIND_GetSymbol(withPath.c_str(), "DbTestValue", &a), 11);
  EXPECT_EQ(DYNBIND_GetSymbol("..\\dbtesta", "DbTestValue", &a), 11);
  EXPECT_EQ(DYNBIND_GetSymbol(std::string(300, 'm').c_str(), "DbTestValue", &a), 4);
  EXPECT_EQ(DYNBIND_GetSymbol("dbtesta", std::string(64, 'e').c_str(), &a), 4);
  // The single init line shows that none of the refused names, nor the overlong entry name, loaded
  // the module again.
  EXPECT_EQ(events(), "init dbtesta\nexit dbtesta\n");
}

TEST_F(DynBindTest, FailingInitHookKeepsModuleOut) {
  setenv("DBTEST_INIT_RC_dbtestbad", "9", 1);
  void* a = nullptr;
  EXPECT_EQ(DYNBIND_GetSymbol("dbtestbad", "DbTestValue", &a), 9);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtestbad", 1), 4);  // not in the list
  unsetenv("DBTEST_INIT_RC_dbtestbad");
  EXPECT_EQ(DYNBIND_GetSymbol("dbtestbad", "DbTestValue", &a), 0);
  // Two init lines without an exit between them: a module whose init hook fails is dropped without
  // its exit hook being called.
  EXPECT_EQ(events(), "init dbtestbad\ninit dbtestbad\n");
}

TEST_F(DynBindTest, NamesAreComparedExactly) {
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(DYNBIND_GetSymbol("dbtesta", "DbTestValue", &a), 0);
  // libDBTESTA.so is a file of its own, found by the name as given.
  ASSERT_EQ(DYNBIND_GetSymbol("DBTESTA", "DbTestValue", &b), 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(events(), "init dbtesta\ninit DBTESTA\n");  // two registry entries
  EXPECT_EQ(DYNBIND_DeRegisterModule("DbTestA", 1), 4);
  // The force flag is needed because b still counts as a use of this entry.
  EXPECT_EQ(DYNBIND_DeRegisterModule("DBTESTA", 1), 0);
  EXPECT_EQ(reinterpret_cast<IntFn>(a)(), 7);  // the other entry keeps it loaded
}

TEST_F(DynBindTest, DeRegisterModuleRefusesWhileInUseUnlessForced) {
  void* a = nullptr;
  ASSERT_EQ(DYNBIND_GetSymbol("dbtesta", "DbTestValue", &a), 0);
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtesta", 0), 5);
  EXPECT_EQ(events(), "init dbtesta\n");
  setenv("DBTEST_EXIT_RC_dbtesta", "3", 1);
  // This 3 comes from the hook, while the 3 from DYNBIND_DeRegister below means an unknown
  // address. The hook's failure does not keep the module listed, as the final 4 shows.
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtesta", 1), 3);  // the exit hook's code
  EXPECT_EQ(events(), "init dbtesta\nexit dbtesta\n");
  EXPECT_EQ(DYNBIND_DeRegister(a), 3);  // its entry points went with it
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtesta", 1), 4);
}

TEST_F(DynBindTest, ModuleWithoutHooks) {
  void* a = nullptr;
  ASSERT_EQ(DYNBIND_GetSymbol("dbtestplain", "DbTestOther", &a), 0);
  EXPECT_EQ(reinterpret_cast<IntFn>(a)(), 42);
  EXPECT_EQ(DYNBIND_DeRegister(a), 0);
  // Releasing the last use leaves the module listed, otherwise this would give 4.
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtestplain", 0), 0);
  EXPECT_EQ(events(), "");
}

TEST_F(DynBindTest, CleanupInNameOrderAndStopsAtFailingExit) {
  void* a = nullptr;
  for (const char* m : {"dbtestc", "dbtesta", "dbtestb"})
    ASSERT_EQ(DYNBIND_GetSymbol(m, "DbTestValue", &a), 0);
  // Drops the init lines so that only the exit order is compared. Loading in the order c, a, b
  // shows that the walk follows names, not load order.
  std::remove(log.c_str());
  // Succeeds although every module still has a use counted, so cleanup does not refuse as an
  // unforced DYNBIND_DeRegisterModule does.
  EXPECT_EQ(DYNBIND_Cleanup(), 0);
  EXPECT_EQ(events(), "exit dbtesta\nexit dbtestb\nexit dbtestc\n");
  // Usable again afterwards; a failing exit hook stops the walk after its module.
  for (const char* m : {"dbtestc", "dbtesta", "dbtestb"})
    ASSERT_EQ(DYNBIND_GetSymbol(m, "DbTestValue", &a), 0);
  std::remove(log.c_str());
  setenv("DBTEST_EXIT_RC_dbtesta", "6", 1);
  EXPECT_EQ(DYNBIND_Cleanup(), 6);
  EXPECT_EQ(events(), "exit dbtesta\n");
  // The module with the failing hook is gone, while dbtestb, which the walk never reached, can
  // still be removed. TearDown clears dbtestc.
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtesta", 1), 4);
  EXPECT_EQ(DYNBIND_DeRegisterModule("dbtestb", 1), 0);
}

}  // namespace
