// A run with a template folder of the test's own and a manager chosen by
// QYWENV; templates are written by the tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "links.h"
#include "support.h"
#include "templatemgr.h"

class PrepRun : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    TemplateMgr::closeAndDelete();
    templates_ = dir_ + "/tpl";
    std::filesystem::create_directories(templates_);
    taskSet.templateDir = templates_.c_str();
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) cwd_ = cwd;
  }
  void TearDown() override {
    if (!cwd_.empty()) (void)::chdir(cwd_.c_str());
    RunFixture::TearDown();
  }

  void writeTemplate(const std::string& name, const std::string& text, const std::string& folder = "") {
    std::ofstream(folder.empty() ? templates_ + "/" + name : folder + "/" + name, std::ios::binary) << text;
  }
  // Replaces the run's manager by the one QYWENV selects.
  TemplateMgr* manager(const char* env, unsigned char* parts = nullptr) {
    TemplateMgr::closeAndDelete();
    SymParm::add("QYWENV", env);
    TemplateMgr::createTemplateMgr(parts);
    return TemplateMgr::tm;
  }
  AString value(const char* name) { return SymParm::getValue(name); }
  // Runs f and answers whether it unwound as a severe condition.
  template <class F>
  bool severe(F f) {
    try {
      f();
    } catch (const CndSevereError&) {
      return true;
    }
    return false;
  }

  std::string templates_;
  std::string cwd_;
  YrbPrepSettings prep_{};  // outlives the run's manager
};

// The records of a generated-parts table as "NAME kind/flag".
inline std::vector<std::string> entries(const unsigned char* table) {
  std::vector<std::string> out;
  for (size_t i = 0; i < 50 && table[i * 24]; ++i) {
    const unsigned char* e = table + i * 24;
    std::string name(reinterpret_cast<const char*>(e), 12);
    name.erase(name.find_last_not_of(' ') + 1);
    out.push_back(name + " " + std::to_string(e[16]) + "/" + std::to_string(e[20]));
  }
  return out;
}
