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

namespace {

std::string dataPath(const char* name) { return std::string(TEST_DATA_DIR) + "/" + name; }

TEST_F(Compiler, SampleCorpusCompiles) {
  ::setenv("ADLINC", TEST_DATA_DIR, 1);
  for (const char* name : {"types.adl", "struct.adl", "plans.adl", "include_main.adl"}) {
    SCOPED_TRACE(name);
    Result r = compileFile(dataPath(name), "LIST", "AUTOSKIP");
    ASSERT_EQ(r.code, 0) << r.list;
    expectReadable(r.dcl, true);
    if (bytes::rd32(r.pln.data()) != 0) expectReadable(r.pln, false);
  }
}

}  // namespace

namespace {

// A DECLARE with one BIT field: the whole space authored byte for byte. Nodes
// lie in pre-order from the anchor's first DECLARE; the built-in DEFAULT BIT
// (LENGTH 1) is added because a BIT field occurs; the field's size is 1 bit.
TEST_F(Compiler, GoldenDeclareSpace) {
  const std::vector<uint8_t> golden = {
      0x8A, 0, 0, 0, 0x35, 0x30,                                      // length 138, ADLDCLSPC
      0x0C, 0, 0x4F, 0, 0x0C, 0, 0, 0, 0, 0, 0, 0,                    // anchor {12, SPCANC, 12, 0}
      0x20, 0, 0x02, 0x30, 0, 0, 0, 0, 44, 0, 0, 0, 0, 0, 0, 0,       // @12 DECLARE next 0, name 44
      49, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 95, 0, 0, 0,               //   defaults 49, of 95
      0x05, 0, 0x3C, 0x30, 'D',                                       // @44 ADLID D
      0x14, 0, 0x4F, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 69, 0, 0, 0,       // @49 DEFAULT attributes 69
      89, 0, 0, 0,                                                    //   type 89
      0x0C, 0, 0x2B, 0x30, 0, 0, 0, 0, 81, 0, 0, 0,                   // @69 LENGTH value 81
      0x08, 0, 0x56, 0x30, 1, 0, 0, 0,                                // @81 LITINT 1
      0x06, 0, 0x0C, 0, 0x0E, 0x30,                                   // @89 CODPNT BIT
      0x18, 0, 0x0E, 0x30, 0, 0, 0, 0, 119, 0, 0, 0, 0, 0, 0, 0,      // @95 BIT name 119
      0, 0, 0, 0, 124, 0, 0, 0,                                       //   fldsiz 124
      0x05, 0, 0x3C, 0x30, 'A',                                       // @119 ADLID A
      0x08, 0, 0x3F, 0x30, 1, 0, 0, 0};                               // @124 FLDSIZ 1
  Result r = compile("D: DECLARE BEGIN;\n  A: BIT;\nEND;\n");
  ASSERT_EQ(r.code, 0) << r.list;
  ASSERT_EQ(bytes::rd32(r.dcl.data()), golden.size());
  EXPECT_EQ(std::vector<uint8_t>(r.dcl.begin(), r.dcl.begin() + golden.size()), golden);
  // Consistency token: its header and the sums of the space just written.
  int32_t sums[4] = {};
  compute_cnstkn(r.dcl.data(), sums);
  EXPECT_EQ(bytes::rd32(r.token), 22u);
  EXPECT_EQ(bytes::rd16(r.token + 4), 0x3062);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes::rdi32(r.token + 6 + 4 * i), sums[i]) << i;
  EXPECT_NE(sums[0], 0);
}

// The stored node of the first node of a class, as bytes.
std::vector<uint8_t> nodeBytes(const std::vector<uint8_t>& space, uint16_t cls, int which = 0) {
  for (auto [ref, c] : nodes(space))
    if (c == cls && which-- == 0) {
      const uint8_t* n = space.data() + 6 + ref;
      return std::vector<uint8_t>(n, n + bytes::rd16(n));
    }
  return {};
}

TEST_F(Compiler, LiteralsArePacked) {
  Result r = compile(
      "D: DECLARE BEGIN;\n  B: CONSTANT B'101010101';\n  H: CONSTANT X'1AF';\n"
      "  C: CONSTANT 'it''s';\n  A: CHAR;\nEND;\n");
  ASSERT_EQ(r.code, 0) << r.list;
  EXPECT_EQ(nodeBytes(r.dcl, 0x305A), (std::vector<uint8_t>{6, 0, 0x5A, 0x30, 0xAA, 0x80}));
  EXPECT_EQ(nodeBytes(r.dcl, 0x305B), (std::vector<uint8_t>{6, 0, 0x5B, 0x30, 0x1A, 0xF0}));
  EXPECT_EQ(nodeBytes(r.dcl, 0x305C), (std::vector<uint8_t>{8, 0, 0x5C, 0x30, 'i', 't', '\'', 's'}));
  expectReadable(r.dcl, true);
}

TEST_F(Compiler, SharedNodesAreStoredOnce) {
  Result r = compile(
      "D: DECLARE BEGIN;\n  N: CONSTANT 5;\n  S: SEQUENCE BEGIN;\n    A: CHAR LENGTH(N);\n"
      "    B: ASIS LENGTH(N);\n    C: BIT LENGTH(N);\n    X: Y: CHAR LENGTH(2);\n  END;\nEND;\n",
      "", "AUTOSKIP");
  ASSERT_EQ(r.code, 0) << r.list;
  std::vector<uint32_t> values;
  uint32_t constant = 0;
  int constants = 0;
  for (auto [ref, cls] : nodes(r.dcl)) {
    const uint8_t* n = r.dcl.data() + 6 + ref;
    if (cls == 0x300B) ++constants, constant = ref;
    if (cls == 0x302B) values.push_back(bytes::rd32(n + 8));
  }
  EXPECT_EQ(constants, 1);
  int toConstant = 0;
  for (uint32_t v : values) toConstant += v == constant;
  EXPECT_EQ(toConstant, 3);
  // X and Y, declared together, share one size node.
  std::vector<uint32_t> sizes;
  for (auto [ref, cls] : nodes(r.dcl))
    if (cls == 0x3011) sizes.push_back(bytes::rd32(r.dcl.data() + 6 + ref + 20));
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1], sizes[2]);
  EXPECT_NE(sizes[0], sizes[1]);
}

TEST_F(Compiler, EnumerationsNumberOnAndSemicolonsReset) {
  Result r = compile("D: DECLARE BEGIN;\n  E: ENUMERATION (A, B, C: 7, D);\n  F: ENUMERATION (X);\nEND;\n");
  ASSERT_EQ(r.code, 0) << r.list;
  std::vector<int32_t> values;
  auto all = nodes(r.dcl);
  for (auto [ref, cls] : all) {
    if (cls != 0x3026) continue;
    uint32_t value = bytes::rd32(r.dcl.data() + 6 + ref + 16);
    values.push_back(bytes::rdi32(r.dcl.data() + 6 + value + 4));
  }
  // Pre-order follows `next` first: F (X = 0) is stored before E's values.
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, 1, 7, 8}));
}

TEST_F(Compiler, NoDeclareLeavesZeroes) {
  Result r = compile("P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n  O <- I;\nEND;\n");
  ASSERT_EQ(r.code, 0) << r.list;
  EXPECT_EQ(bytes::rd32(r.dcl.data()), 0u);
  for (uint8_t b : r.token) EXPECT_EQ(b, 0);
  expectReadable(r.pln, false);
  // The assignment references the plan's own parameter nodes.
  uint32_t input = 0, output = 0, target = 0, source = 0;
  for (auto [ref, cls] : nodes(r.pln)) {
    const uint8_t* n = r.pln.data() + 6 + ref;
    if (cls == 0x3004) input = ref;
    if (cls == 0x3068) output = ref;
    if (cls == 0x3006) target = bytes::rd32(n + 16), source = bytes::rd32(n + 20);
  }
  EXPECT_EQ(target, output);
  EXPECT_EQ(source, input);
}

}  // namespace
