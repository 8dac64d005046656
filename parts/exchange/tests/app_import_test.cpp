// Application members through the whole import: texts made by code, imported
// with CmnEsfParseString, the stored members read back from their flat forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"

using namespace export_test;

namespace {

// A stored application decoded from its flat form.
struct App {
  void* expanded = nullptr;
  explicit App(const std::string& body) {
    void* flat = CmnMalloc(static_cast<uint32_t>(body.size()));
    std::memcpy(flat, body.data(), body.size());
    EXPECT_EQ(CmnGetExpandedMemberFromOffsets(&expanded, kMemberApp, flat), 0u);
    CmnFree(flat);
  }
  ~App() {
    if (expanded != nullptr) CmnFreeExpandedMemberFromOffsets(expanded, kMemberApp);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  const ExpandedApp* operator->() const { return static_cast<const ExpandedApp*>(expanded); }
};

class AppImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

// Each message begins with the wanted text (the inserts keep their padding).
testing::AssertionResult sameMessages(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < want.size(); ++i) same = got[i].compare(0, want[i].size(), want[i]) == 0;
  if (same) return testing::AssertionSuccess();
  std::string all;
  for (const std::string& m : got) all += "[" + m + "] ";
  return testing::AssertionFailure() << "messages: " << all;
}

std::string appl(const std::string& keywords, const std::string& body = "") {
  return ":APPL NAME=A1 " + keywords + ".\n" + body + ":EAPPL.\n";
}

TEST_F(AppImportTest, Probe) {
  Imported in = import(appl("TYPE=CALLBATCH"));
  for (auto& m : in.messages) std::printf("[%s]\n", m.c_str());
  ASSERT_EQ(in.headers.size(), 1u);
  App a(in.bodies[0]);
  EXPECT_EQ(a->type, 3);
}

}  // namespace
