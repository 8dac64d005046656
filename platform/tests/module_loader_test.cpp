/*
 * Covers how a Windows-style module name turns into shared-object file names, how a module is
 * loaded and an entry found in it, and which error code each failure gives. The loading tests need
 * the small test module to be built where the loader looks, and OUTPUT_DIR to be such a place.
 */
#include "module_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using platform::findEntry;
using platform::LoadError;
using platform::loadModule;

TEST(ModuleLoader, NameToFileCandidates) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
  } cases[] = {
      {"WNQTESTMOD.DLL", {"libWNQTESTMOD.so", "WNQTESTMOD.so", "libwnqtestmod.so", "wnqtestmod.so"}},
      {"lx_1256", {"liblx_1256.so", "lx_1256.so"}},
      {"Qhv.dll", {"libQhv.so", "Qhv.so", "libqhv.so", "qhv.so"}},
      {"a.DLLX", {"liba.DLLX.so", "a.DLLX.so", "liba.dllx.so", "a.dllx.so"}},
  };
  // Candidates are numbered from 0 and an empty string marks the end. WNQTESTMOD.DLL loses its
  // suffix and gives four names, the given case before lower case; lx_1256 is already lower case,
  // so two remain. The suffix of a.DLLX is not .DLL and stays.
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.files.size(); ++i)
      EXPECT_EQ(platform::moduleFileCandidates(c.name, static_cast<int>(i)), c.files[i]) << c.name;
    EXPECT_EQ(platform::moduleFileCandidates(c.name, static_cast<int>(c.files.size())), "") << c.name;
  }
}

TEST(ModuleLoader, LoadsByWindowsStyleNameAndFindsEntry) {
  LoadError err;
  void* mod = loadModule("WNQTESTMOD.DLL", &err);
  ASSERT_NE(mod, nullptr) << err.detail;
  EXPECT_EQ(err.code, 0);
  // The cast must match the module's C signature. The function answers x * 2 + 1, so 20 gives 41,
  // and the pointer is dead once the module is unloaded.
  auto fn = reinterpret_cast<int (*)(int)>(findEntry(mod, "WnqTestAnswer", &err));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(20), 41);
  platform::unloadModule(mod);
}

TEST(ModuleLoader, MissingModuleAndMissingEntryGiveDistinctErrors) {
  LoadError err;
  EXPECT_EQ(loadModule("NOSUCHMODULE.DLL", &err), nullptr);
  EXPECT_EQ(err.code, platform::kModuleNotFound);
  EXPECT_FALSE(err.detail.empty());

  void* mod = loadModule("wnqtestmod", &err);
  ASSERT_NE(mod, nullptr);
  EXPECT_EQ(findEntry(mod, "NoSuchEntry", &err), nullptr);
  EXPECT_EQ(err.code, platform::kEntryNotFound);
  EXPECT_NE(platform::kEntryNotFound, platform::kModuleNotFound);
  // A null module is reported as a missing entry.
  EXPECT_EQ(findEntry(nullptr, "WnqTestAnswer", &err), nullptr);
  EXPECT_EQ(err.code, platform::kEntryNotFound);
  platform::unloadModule(mod);
}

TEST(ModuleLoader, RefusesNamesWithPaths) {
  LoadError err;
  for (const char* name : {"../wnqtestmod", "/tmp/x", "a\\b", ""}) {
    EXPECT_EQ(loadModule(name, &err), nullptr) << name;
    EXPECT_EQ(err.code, platform::kModuleNotFound) << name;
  }
}

TEST(ModuleLoader, FileThatIsNotAModuleIsReportedNotCrashed) {
  // The request below is in upper case, so this file is reached through its lower-case candidate.
  // Being found but unloadable, it must give kModuleBad and not kModuleNotFound.
  std::string path = std::string(OUTPUT_DIR) + "/libzzloaderjunktest.so";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("not a shared object", f);
  std::fclose(f);
  LoadError err;
  EXPECT_EQ(loadModule("ZZLOADERJUNKTEST.DLL", &err), nullptr);
  EXPECT_EQ(err.code, platform::kModuleBad);
  std::remove(path.c_str());
}

TEST(ModuleLoader, FolderOfProgramIsTheOutputFolder) {
  EXPECT_EQ(platform::folderOf(nullptr), std::string(OUTPUT_DIR));
}
