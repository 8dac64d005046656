// The ADL compiler end to end: sources written into a scratch folder, compiled
// through FMTPRS, the spaces read back with the stored-space reader and the
// declaration query, and the list file read for its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  uint16_t code = 0xFFFF;
  uint16_t severity = 0;
  uint32_t info = 0;
  std::vector<uint8_t> dcl, pln;
  uint8_t token[22] = {};
  std::string list;
  // Message numbers in the order listed.
  std::vector<int> messages() const {
    std::vector<int> out;
    std::regex re("FMT(\\d{4})[IWES] ");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), re); it != std::sregex_iterator(); ++it)
      out.push_back(std::stoi((*it)[1]));
    return out;
  }
  bool has(int number) const {
    for (int m : messages())
      if (m == number) return true;
    return false;
  }
  int countOf(int number) const {
    int n = 0;
    for (int m : messages()) n += m == number;
    return n;
  }
};

class Compiler : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("adlc_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::setenv("ADLINC", "", 1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Result compile(const std::string& text, const std::string& listOptions = "",
                 const std::string& compileOptions = "", int32_t dclLength = 65536,
                 int32_t plnLength = 65536) {
    return compileFile(write("src.adl", text), listOptions, compileOptions, dclLength, plnLength);
  }

  Result compileFile(const std::string& path, const std::string& listOptions = "",
                     const std::string& compileOptions = "", int32_t dclLength = 65536,
                     int32_t plnLength = 65536) {
    Result r;
    r.dcl.assign(dclLength > 0 ? dclLength : 0, 0xEE);
    r.pln.assign(plnLength > 0 ? plnLength : 0, 0xEE);
    std::string list = (dir_ / "out.lst").string();
    uint8_t tok[FMT_CTOK_SIZE] = {};
    FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
           static_cast<int32_t>(compileOptions.size()), compileOptions.data(),
           static_cast<int32_t>(listOptions.size()), listOptions.data(), static_cast<int32_t>(list.size()),
           list.data(), dclLength, r.dcl.data(), nullptr, r.token, plnLength, r.pln.data(), tok);
    r.code = bytes::rd16(tok + 2);
    r.severity = bytes::rd16(tok);
    r.info = bytes::rd32(tok + 11);
    std::ifstream in(list, std::ios::binary);
    r.list.assign(std::istreambuf_iterator<char>(in), {});
    return r;
  }

  fs::path dir_;
};

// Every node of a stored space in storage order: (reference, class).
std::vector<std::pair<uint32_t, uint16_t>> nodes(const std::vector<uint8_t>& space) {
  std::vector<std::pair<uint32_t, uint16_t>> out;
  uint32_t total = bytes::rd32(space.data());
  for (uint32_t at = 6; at + 4 <= total;) {
    uint16_t length = bytes::rd16(space.data() + at);
    out.push_back({at - 6, bytes::rd16(space.data() + at + 2)});
    if (length < 4) break;
    at += length;
  }
  return out;
}

// A space passes the stored-space reader and the declaration query.
void expectReadable(const std::vector<uint8_t>& space, bool declare) {
  uint32_t total = bytes::rd32(space.data());
  ASSERT_GT(total, 18u);
  std::vector<uint8_t> copy(total);
  const void* node = nullptr;
  uint32_t ref = 0;
  EXPECT_EQ(DenormSpace(space.data(), copy.data(), &node, &ref), 0) << "at reference " << ref;
  if (declare) {
    uint8_t answer[9] = {}, tok[FMT_CTOK_SIZE] = {};
    FMTQDCL(space.data(), nullptr, answer, tok);
    EXPECT_EQ(bytes::rd16(tok + 2), 0);
  }
}

TEST_F(Compiler, SmallDeclareCompiles) {
  Result r = compile("D: DECLARE BEGIN;\n  A: CHAR LENGTH(10);\nEND;\n");
  ASSERT_EQ(r.code, 0) << r.list;
  expectReadable(r.dcl, true);
  EXPECT_EQ(bytes::rd32(r.pln.data()), 0u);
}

}  // namespace
