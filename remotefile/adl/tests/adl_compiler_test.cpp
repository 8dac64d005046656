// The ADL compiler end to end: sources written into a scratch folder, compiled
// through FMTPRS, the spaces read back with the stored-space reader and the
// declaration query, and the list file read for its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace fs = std::filesystem;

namespace {

// Outcome of one compile. The severity, code and info values come from the feedback token, while
// token holds the 22-byte consistency token.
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
    for (size_t at = list.find("FMT"); at != std::string::npos; at = list.find("FMT", at + 3)) {
      if (at + 8 > list.size() || list[at + 8] != ' ' || !std::strchr("IWES", list[at + 7])) continue;
      bool digits = true;
      for (size_t i = at + 3; i < at + 7; ++i) digits = digits && std::isdigit(static_cast<unsigned char>(list[i]));
      if (digits) out.push_back(std::stoi(list.substr(at + 3, 4)));
    }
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
  // Each test gets a folder named after the process and the test, so test processes running side
  // by side do not touch each other's files. ADLINC is emptied because the environment outlives a
  // test: a path set by an earlier one would otherwise still be searched.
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
    // Binary mode keeps line ends as written. The stream is a temporary, so the file is closed and
    // complete before the path is returned to a compile.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Result compile(const std::string& text, const std::string& listOptions = "",
                 const std::string& compileOptions = "", int32_t dclLength = 65536,
                 int32_t plnLength = 65536) {
    return compileFile(write("src.adl", text), listOptions, compileOptions, dclLength, plnLength);
  }

  // Runs FMTPRS on a file and gathers everything it produced. The lengths are passed on unchanged
  // even when no buffer of that size is made, so tests can offer short buffers.
  Result compileFile(const std::string& path, const std::string& listOptions = "",
                     const std::string& compileOptions = "", int32_t dclLength = 65536,
                     int32_t plnLength = 65536) {
    Result r;
    // Filled with 0xEE so that bytes the compiler did not write stay recognisable.
    r.dcl.assign(dclLength > 0 ? dclLength : 0, 0xEE);
    r.pln.assign(plnLength > 0 ? plnLength : 0, 0xEE);
    std::string list = (dir_ / "out.lst").string();
    uint8_t tok[FMT_CTOK_SIZE] = {};
    FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
           static_cast<int32_t>(compileOptions.size()), compileOptions.data(),
           static_cast<int32_t>(listOptions.size()), listOptions.data(), static_cast<int32_t>(list.size()),
           list.data(), dclLength, r.dcl.data(), nullptr, r.token, plnLength, r.pln.data(), tok);
    // The code is at offset 2 of the feedback token, the severity at 0 and the info value at 11.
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
    // A length below 4 cannot even cover the node's own header, and 0 would keep the loop on the
    // same spot for ever.
    if (length < 4) break;
    at += length;
  }
  return out;
}

// A space passes the stored-space reader and the declaration query.
void expectReadable(const std::vector<uint8_t>& space, bool declare) {
  uint32_t total = bytes::rd32(space.data());
  // 18 bytes are the 6-byte header and the 12-byte anchor, so a larger total means at least one
  // real node. The assertion leaves only this helper; the calling test goes on.
  ASSERT_GT(total, 18u);
  std::vector<uint8_t> copy(total);
  const void* node = nullptr;
  uint32_t ref = 0;
  // The reader walks the whole space and converts it into copy, which therefore needs the full
  // stored length. On failure ref names the node it stopped at.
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
  // The source has no PLAN, so the length word of the plan space is 0. The buffer was filled with
  // 0xEE, so this zero was written by the compiler.
  EXPECT_EQ(bytes::rd32(r.pln.data()), 0u);
}

}  // namespace

namespace {

std::string dataPath(const char* name) { return std::string(TEST_DATA_DIR) + "/" + name; }

// ADLINC points at the data folder so that the sources can include each other from there. With
// AUTOSKIP, misaligned members get filler and do not fail the compile. A plan space is read back
// only if its length shows that one was written.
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
  // The @ numbers are references, so each lies 6 bytes further on in the vector: the DECLARE at
  // @12 starts at byte 18. The last node, at @124, is 8 bytes long, and 124 + 8 + 6 gives the
  // total of 138 in the first word.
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
  // The length is asserted first, because the comparison below cuts exactly that many bytes from a
  // much larger buffer.
  ASSERT_EQ(bytes::rd32(r.dcl.data()), golden.size());
  EXPECT_EQ(std::vector<uint8_t>(r.dcl.begin(), r.dcl.begin() + golden.size()), golden);
  // Consistency token: its header and the sums of the space just written.
  int32_t sums[4] = {};
  compute_cnstkn(r.dcl.data(), sums);
  // The token is 22 bytes long: a 4-byte length, a 2-byte code and four 4-byte sums. They must
  // equal what compute_cnstkn yields for the stored space, since the token ties a program to
  // exactly this declaration.
  EXPECT_EQ(bytes::rd32(r.token), 22u);
  EXPECT_EQ(bytes::rd16(r.token + 4), 0x3062);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes::rdi32(r.token + 6 + 4 * i), sums[i]) << i;
  // Guards the loop above: two sets of zeroes would also compare equal.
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

// Bit and hex literals are filled from the left and padded with zero bits to whole bytes. The nine
// bits 101010101 become AA 80 and X'1AF' becomes 1A F0. A doubled quote is stored as one, so
// 'it''s' takes 4 bytes after the 4-byte node header.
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

// The constant N is named by three LENGTH attributes but must be stored once, with all three
// referring to that one node. The five bits of C leave X off a byte boundary, so AUTOSKIP is
// needed for the compile to succeed.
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
    // Offset 8 of a LENGTH node holds the reference to its value. LENGTH nodes from DEFAULT
    // statements are collected too, which is why only those pointing at the constant are counted
    // afterwards.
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
  // The three CHAR fields are A, X and Y in storage order. Offset 20 holds the reference to the
  // size node: X and Y must have the same reference, and A, with another length, a different one.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[1], sizes[2]);
  EXPECT_NE(sizes[0], sizes[1]);
}

// A value without a number takes the previous one plus 1, so D follows C: 7 with 8, and every
// ENUMERATION starts again at 0, as X shows.
TEST_F(Compiler, EnumerationsNumberOnAndSemicolonsReset) {
  Result r = compile("D: DECLARE BEGIN;\n  E: ENUMERATION (A, B, C: 7, D);\n  F: ENUMERATION (X);\nEND;\n");
  ASSERT_EQ(r.code, 0) << r.list;
  std::vector<int32_t> values;
  auto all = nodes(r.dcl);
  for (auto [ref, cls] : all) {
    if (cls != 0x3026) continue;
    // Two steps: offset 16 of the value's node is the reference to its integer literal, and the
    // number stands 4 bytes into that literal.
    uint32_t value = bytes::rd32(r.dcl.data() + 6 + ref + 16);
    values.push_back(bytes::rdi32(r.dcl.data() + 6 + value + 4));
  }
  // Pre-order follows `next` first: F (X = 0) is stored before E's values.
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, 1, 7, 8}));
}

// A source with only a PLAN leaves the declaration length and the consistency token zero, while
// the plan space is complete and readable.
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
    // The assignment keeps its target at offset 16 and its source at 20, both as references. They
    // must lead to the very nodes of the parameter list; copies with the same names would have
    // other references.
    if (cls == 0x3006) target = bytes::rd32(n + 16), source = bytes::rd32(n + 20);
  }
  EXPECT_EQ(target, output);
  EXPECT_EQ(source, input);
}

}  // namespace

namespace {

const char kGoldenSource[] = "D: DECLARE BEGIN;\n  A: BIT;\nEND;\n";
// Length of the declaration space for kGoldenSource, the same source as in GoldenDeclareSpace. If
// the stored layout changes, this number and the bytes there change together.
constexpr uint32_t kGoldenLength = 138;
const char kPlanSource[] = "P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n  O <- I;\nEND;\n";

// Too small a buffer gives code 5 for the declaration, 6 for the plan and 7 for both. Each row is
// one byte around the limit, except 17, which is one byte less than header and anchor take up.
TEST_F(Compiler, BufferLengths) {
  std::string both = std::string(kGoldenSource) + kPlanSource;
  Result sized = compile(both);
  ASSERT_EQ(sized.code, 0) << sized.list;
  // The plan length is read from a run with ample buffers, so the rows follow the layout without a
  // second fixed number.
  const int32_t plan = static_cast<int32_t>(bytes::rd32(sized.pln.data()));
  struct Case { int32_t dcl, pln; uint16_t code; int message; };
  for (Case c : {Case{kGoldenLength, plan, 0, 0}, Case{kGoldenLength - 1, plan, 5, 1434},
                 Case{kGoldenLength, plan - 1, 6, 1435}, Case{kGoldenLength - 1, plan - 1, 7, 1434},
                 Case{17, plan, 5, 1435}}) {
    SCOPED_TRACE(std::to_string(c.dcl) + "/" + std::to_string(c.pln));
    Result r = compile(both, "", "", c.dcl, c.pln);
    EXPECT_EQ(r.code, c.code);
    if (c.message) {
      EXPECT_TRUE(r.has(c.message)) << r.list;
    }
    // The needed length is stored in the first 4 bytes even when the space did not fit, so a
    // caller can allocate that much and compile again.
    EXPECT_EQ(bytes::rd32(r.dcl.data()), kGoldenLength);
    EXPECT_EQ(bytes::rd32(r.pln.data()), static_cast<uint32_t>(plan));
  }
  // A 5-byte buffer gets only the needed length; a 3-byte one nothing.
  Result five = compile(kGoldenSource, "", "", 5);
  EXPECT_EQ(five.code, 5);
  EXPECT_EQ(bytes::rd32(five.dcl.data()), kGoldenLength);
  // Byte 4 still has the fill value: only the length word was written, and nothing of the space
  // after it.
  EXPECT_EQ(five.dcl[4], 0xEE);
  Result three = compile(kGoldenSource, "", "", 3);
  EXPECT_EQ(three.code, 5);
  EXPECT_EQ(three.dcl, (std::vector<uint8_t>{0xEE, 0xEE, 0xEE}));
}

// The declaration buffer covers 32 bytes from the start of area, and the feedback token lies at
// byte 20, inside it. The source does not exist either, so the test shows which check comes first:
// code 5 must be returned and 1810, the message for a missing source, must not be listed.
TEST_F(Compiler, DeclareBufferOverlappingTheTokenBeforeTheSource) {
  uint8_t area[64] = {};
  std::string missing = (dir_ / "missing.adl").string();
  std::string list = (dir_ / "out.lst").string();
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(missing.size()), missing.data(), nullptr, 0,
         nullptr, 0, nullptr, static_cast<int32_t>(list.size()), list.data(), 32, area, nullptr, nullptr, 0,
         nullptr, area + 20);
  EXPECT_EQ(bytes::rd16(area + 20 + 2), 5);
  std::ifstream in(list);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("FMT1810"), std::string::npos);
}

// Options may be in either case and separated by extra blanks, but a comma is refused. A bad list
// option gives code 13 and a bad compile option 14. In these rows info is the position of the
// refused word: X in "AUTOSKIP X" is the second, so 2. AUTOSKIP is valid only among the compile
// options.
TEST_F(Compiler, EntryOptionsAndArguments) {
  std::string src = write("ok.adl", kGoldenSource);
  struct Case { const char* list; const char* compile; uint16_t code; uint32_t info; };
  for (Case c : {Case{"list flag(e)", "", 0, 0}, Case{"LIST, FLAG(E)", "", 13, 1},
                 Case{"AUTOSKIP", "", 13, 1}, Case{"", "AUTOSKIP X", 14, 2}, Case{"  NOLIST  LIST ", "autoskip", 0, 0}}) {
    SCOPED_TRACE(std::string(c.list) + "|" + c.compile);
    Result r = compileFile(src, c.list, c.compile);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.info, c.info);
  }
  // A wrong interface identifier, a missing source.
  uint8_t tok[FMT_CTOK_SIZE] = {};
  std::vector<uint8_t> buffer(4096);
  // Differs from the accepted interface identifier, so the call must be refused with code 8 and
  // severity 3 although all other arguments are usable. The facility letters at offset 8 of the
  // feedback token are checked as well.
  const char wrong[8] = {'Q', 'H', 'V', 'D', 'D', 'C', '0', '2'};
  FMTPRS(wrong, nullptr, static_cast<int32_t>(src.size()), src.data(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
         4096, buffer.data(), nullptr, nullptr, 0, nullptr, tok);
  EXPECT_EQ(bytes::rd16(tok + 2), 8);
  EXPECT_EQ(bytes::rd16(tok), 3);
  EXPECT_EQ(std::memcmp(tok + 8, "KPF", 3), 0);
  Result missing = compileFile((dir_ / "nothing.adl").string());
  EXPECT_EQ(missing.code, 1);
  EXPECT_TRUE(missing.has(1810));
  // A negative list-file name length is refused.
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(src.size()), src.data(), nullptr, 0, nullptr, 0,
         nullptr, -1, "x", 4096, buffer.data(), nullptr, nullptr, 0, nullptr, tok);
  EXPECT_EQ(bytes::rd16(tok + 2), 3);
}

TEST_F(Compiler, ListingAndFlags) {
  Result r = compile("D: DECLARE BEGIN;\n  A: CHAR LENGTH(2) X'1f';\nEND;\n", "LIST");
  EXPECT_EQ(r.code, 1);
  size_t line = r.list.find("<0002>   A: CHAR LENGTH(2) X'1f';\n");
  size_t message = r.list.find("FMT1404E");
  ASSERT_NE(line, std::string::npos) << r.list;
  ASSERT_NE(message, std::string::npos) << r.list;
  EXPECT_LT(line, message);
  EXPECT_LT(message, r.list.find("<0003>"));
  // FLAG(S) hides the error messages; the outcome still counts them.
  Result hidden = compile("D: DECLARE BEGIN;\n  A: CHAR LENGTH(2) X'1f';\nEND;\n", "FLAG(S)");
  EXPECT_EQ(hidden.code, 1);
  EXPECT_FALSE(hidden.has(1404));
}

// Both calls run in one process on the same source, so a setting left over from the first would
// show in the second. A ends at bit 4 and B needs a byte boundary: with AUTOSKIP the filler is
// reported as 1202 and the code is 0, without it the same gap is error 1493.
TEST_F(Compiler, AutoskipIsDecidedByEachCall) {
  const char source[] = "D: DECLARE BEGIN;\n  S: SEQUENCE BEGIN;\n    A: BIT LENGTH(4);\n    B: CHAR;\n  END;\nEND;\n";
  Result first = compile(source, "", "AUTOSKIP");
  EXPECT_EQ(first.code, 0);
  EXPECT_TRUE(first.has(1202));
  Result second = compile(source);
  EXPECT_EQ(second.code, 1);
  EXPECT_TRUE(second.has(1493));
}

// Snippets and the messages they give. `first` must be listed; `then`, when
// given, after it; `once` means the first message is listed exactly once.
TEST_F(Compiler, Snippets) {
  ::setenv("ADLINC", dir_.c_str(), 1);
  // One character more than the 255 a name may have.
  std::string longName(256, 'N');
  // Files that include themselves, so that the repeated include is noticed and answered with 1409
  // instead of being followed without end.
  write("self.adl", "INCLUDE 'self.adl';\n");
  write("chain.adl", "INCLUDE 'chain.adl';\n");
  // then is 0 when no second message is expected. Only the named messages are checked; others in
  // the list do not fail a row.
  struct Case { std::string source; int first; int then; bool once; };
  const std::string d = "D: DECLARE BEGIN;\n";
  const std::vector<Case> cases = {
      {d + "  C: CONSTANT X'1f';\n  A: CHAR;\nEND;\n", 1404, 0, false},
      {d + "  C: CONSTANT 99999999999;\n  A: CHAR;\nEND;\n", 1498, 0, false},
      {d + "  C: CONSTANT +2147483648;\n  A: CHAR;\nEND;\n", 1498, 0, false},
      {d + "  C: CONSTANT 2147483648;\n  A: CHAR;\nEND;\n", 1498, 0, false},
      {d + "  A: CHAR BETWEEN;\nEND;\n", 1436, 0, false},
      {d + "  A: CHAR MAXLEN(;\nEND;\n", 1436, 1437, false},
      {d + "  A: CHAR;\nDECLARE BEGIN;\n  B: CHAR;\nEND;\n", 1436, 1439, true},
      // A label before the next DECLARE reads as a field's label, so the error
      // comes inside that field: recovery through its attribute list, not 1439.
      {d + "  A: CHAR;\nE: DECLARE BEGIN;\n  B: CHAR;\nEND;\n", 1436, 1437, true},
      {"DECLARE.\n", 1406, 0, false},
      {d + "  A: CHAR LENGTH(A.END);\nEND;\n", 1407, 0, false},
      {"/* a /* b */\n" + d + "  A: CHAR;\nEND;\n", 1482, 0, false},
      {d + "  " + longName + ": CHAR;\nEND;\n", 1422, 0, false},
      {d + "  A: CONSTANT B;\n  B: CONSTANT A;\n  F: CHAR;\nEND;\n", 1418, 0, true},
      {d + "  E: ENUMERATION (A: 1, B: 1);\nEND;\n", 1481, 0, false},
      {d + "  C: CONSTANT X'ABC' CCSID(37);\n  A: CHAR;\nEND;\n", 1433, 0, false},
      {"P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n  CALL '<my exit>' (I);\nEND;\n", 1446, 0, false},
      {"P: PLAN (I: INPUT LENGTH(0), O: OUTPUT) BEGIN;\n  O <- I;\nEND;\n", 1452, 0, false},
      {d + "  A: PACKED SCALE(128);\nEND;\n", 1452, 0, false},
      {"INCLUDE 'self.adl';\n" + d + "  A: CHAR;\nEND;\n", 1409, 0, false},
      {"INCLUDE 'chain.adl';\n" + d + "  A: CHAR;\nEND;\n", 1409, 0, false},
      {"INCLUDE 'nowhere.adl';\n" + d + "  A: CHAR;\nEND;\n", 1413, 0, false},
      {d + "  A: CHAR;\n  A: CHAR;\nEND;\n", 1428, 0, false},
      {d + "  DEFAULT CHAR LENGTH(2);\n  DEFAULT CHAR LENGTH(3);\n  A: CHAR;\nEND;\n", 1427, 0, false},
      {d + "  A: CHAR TITLE('x') PRECISION(3);\nEND;\n", 1453, 0, false},
      {d + "  A: CHAR LENGTH(B);\n  B: CHAR;\nEND;\n", 1451, 0, false},
      {d + "  A: CHAR LENGTH(ZZ);\nEND;\n", 1456, 0, false},
      {d + "  A: ZZ;\nEND;\n", 1417, 0, false},
      {d + "  N: BINARY SCALE(2);\n  A: CHAR LENGTH(N);\nEND;\n", 1458, 0, true},
      {d + "  DEFAULT BINARY SCALE(1);\n  N: BINARY;\n  A: CHAR LENGTH(N);\nEND;\n", 1458, 0, true},
      {d + "  N: BINARY COMPLEX(TRUE);\n  A: CHAR LENGTH(N);\nEND;\n", 1459, 0, true},
      {d + "  C: CHAR;\n  K: CASE BEGIN;\n    WHEN C = 1 THEN X: CHAR;\n  END;\nEND;\n", 1464, 0, false},
      {d + "  C: CHAR;\n  K: CASE BEGIN;\n    WHEN NOT C THEN X: CHAR;\n  END;\nEND;\n", 1463, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Result r = compile(c.source);
    // Every row is an error, so the code must differ from 0 whatever messages are listed.
    EXPECT_NE(r.code, 0);
    auto m = r.messages();
    auto at = std::find(m.begin(), m.end(), c.first);
    ASSERT_NE(at, m.end()) << r.list;
    if (c.then) {
      // The search starts at the first message and not at the top of the list, which is what
      // checks the order of the two.
      EXPECT_NE(std::find(at, m.end(), c.then), m.end()) << r.list;
    }
    if (c.once) {
      EXPECT_EQ(r.countOf(c.first), 1) << r.list;
    }
  }
  // 256 inputs, one more than a PLAN may have. The error must come once for the whole parameter
  // list and must name the limit.
  std::string params;
  for (int i = 0; i < 256; ++i) params += "I" + std::to_string(i) + ": INPUT, ";
  Result many = compile("P: PLAN (" + params + "O: OUTPUT) BEGIN;\n  O <- I0;\nEND;\n");
  EXPECT_EQ(many.countOf(1502), 1) << many.list;
  EXPECT_NE(many.list.find("255 input"), std::string::npos);
  // Correct counterparts of the two WHEN rows at the end of the table: a character field compared
  // with a character literal, NOT applied to a BOOLEAN, and LENGTH of a field compared with a
  // number.
  Result compared = compile(d + "  C: CHAR;\n  B: BOOLEAN;\n  K: CASE BEGIN;\n    WHEN C = 'x' AND NOT B THEN X: CHAR;\n"
                                "    WHEN LENGTH(C) > 2 THEN Y: CHAR;\n  END;\nEND;\n");
  EXPECT_EQ(compared.code, 0) << compared.list;
  // The smallest 32-bit integer is accepted although 2147483648 without the minus is refused in
  // the table, so the sign has to be taken into account before the range is judged.
  Result ok = compile(d + "  C: CONSTANT -2147483648;\n  A: CHAR;\nEND;\n");
  EXPECT_EQ(ok.code, 0) << ok.list;
  Result name = compile(d + "  " + longName + ": CHAR;\nEND;\n");
  // The message has to give both numbers: the length found, 256, and the limit, 255.
  EXPECT_NE(name.list.find("256"), std::string::npos);
  EXPECT_NE(name.list.find("255"), std::string::npos);
}

// Duplicate names and numbers, and constant loops: which message, and how often.
TEST_F(Compiler, DuplicatesAndConstantLoops) {
  // absent names a message that must not appear, 0 for none. It tells apart pairs of messages that
  // could both fit the same mistake. A row with message 0 has to compile.
  struct Case { std::string body; int message; int count; int absent; };
  // In (A: 1, B: 2, A: 2) the third value repeats the name of the first and the number of the
  // second; the first is the earlier clash, so 1432 is given and 1481 is not. For constants a
  // whole loop gives one 1418, but for subtypes each member of the loop gets its own 1419: S and U
  // refer to each other, T only leads to S, so the count is 2.
  const std::vector<Case> cases = {
      // The earliest clashing value decides, its name before its number.
      {"  E: ENUMERATION (A: 1, B: 2, A: 1);\n", 1432, 1, 1481},
      {"  E: ENUMERATION (A: 1, B: 2, B: 1);\n", 1481, 1, 1432},
      {"  E: ENUMERATION (A: 1, B: 2, A: 2);\n", 1432, 1, 1481},
      {"  E: ENUMERATION (A, B, C: 0);\n", 1481, 1, 1432},
      {"  K: CASE BEGIN;\n    W: WHEN 1 = 1 THEN X: CHAR;\n    W: WHEN 1 = 2 THEN Y: CHAR;\n  END;\n", 1428, 1, 0},
      {"  A: CHAR;\n  A: CONSTANT 1;\n", 1425, 1, 1426},
      {"  A: CONSTANT 1;\n  A: CHAR;\n", 1426, 1, 1425},
      {"  A: CONSTANT 1;\n  A: CONSTANT 2;\n  F: CHAR;\n", 1426, 1, 0},
      {"  A: CONSTANT 1;\n  A: SUBTYPE OF CHAR;\n  F: CHAR;\n", 1426, 1, 0},
      {"  S: SUBTYPE OF CHAR;\n  S: SUBTYPE OF BIT;\n  F: S;\n", 1425, 1, 0},
      {"  A: CONSTANT B;\n  B: CONSTANT C;\n  C: CONSTANT A;\n  F: CHAR;\n", 1418, 1, 0},
      // A constant leading into a loop it is not part of is not reported again.
      {"  A: CONSTANT B;\n  B: CONSTANT A;\n  C: CONSTANT A;\n  F: CHAR;\n", 1418, 1, 0},
      {"  A: CONSTANT A;\n  F: CHAR;\n", 1418, 1, 0},
      {"  A: CONSTANT 5;\n  B: CONSTANT A;\n  C: CONSTANT B;\n  F: CHAR LENGTH(C);\n", 0, 0, 1418},
      {"  S: SUBTYPE OF SEQUENCE BEGIN;\n    A: S;\n  END;\n  F: S;\n", 1419, 1, 0},
      // Every subtype of the loop, not the one that only leads into it.
      {"  T: SUBTYPE OF SEQUENCE BEGIN;\n    A: S;\n  END;\n  S: SUBTYPE OF SEQUENCE BEGIN;\n    B: U;\n  END;\n"
       "  U: SUBTYPE OF ARRAY DMNLST(DMNLOW(1) DMNHIGH(2)) OF S;\n  F: T;\n", 1419, 2, 0},
      {"  T: SUBTYPE OF SEQUENCE BEGIN;\n    A: S;\n    B: S;\n  END;\n  S: SUBTYPE OF CHAR;\n  F: T;\n", 0, 0, 1419},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Result r = compile("D: DECLARE BEGIN;\n" + c.body + "END;\n");
    if (c.message) {
      EXPECT_EQ(r.countOf(c.message), c.count) << r.list;
    } else {
      EXPECT_EQ(r.code, 0) << r.list;
    }
    if (c.absent) {
      EXPECT_EQ(r.countOf(c.absent), 0) << r.list;
    }
  }
  // The label S stands on two statements of the plan and T on one, so the duplicate is reported
  // exactly once.
  Result plan = compile("P: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n  S: O <- I;\n  T: O <- I;\n  S: O <- I;\nEND;\n");
  EXPECT_EQ(plan.countOf(1442), 1) << plan.list;
}

// Names inside nested structures against the chains around them (1454), arrays
// of arrays (1462), length-reference loops and references into arrays. Each row: the body, the message expected and how
// often, 0 for a body that compiles.
TEST_F(Compiler, NestedNamesArraysAndReferences) {
  struct Case { std::string body; int message; int count; };
  const std::string arr = "ARRAY DMNLST(DMNLOW(1) DMNHIGH(3)) OF ";
  // A name clashes with the names in the chains around its structure, at any depth, and with the
  // name of the enclosing structure itself. The names inside a subtype count where it is
  // instantiated: the outer A collides with the A that B brings in through S. The label of a WHEN
  // counts against fields in the other alternatives and in OTHERWISE.
  const std::vector<Case> cases = {
      {"  A: CHAR;\n  S: SEQUENCE BEGIN;\n    A: CHAR;\n  END;\n", 1454, 1},
      {"  A: CHAR;\n  S: SEQUENCE BEGIN;\n    T: SEQUENCE BEGIN;\n      A: CHAR;\n    END;\n  END;\n", 1454, 1},
      {"  S: SEQUENCE BEGIN;\n    T: SEQUENCE BEGIN;\n      T: CHAR;\n    END;\n  END;\n", 1454, 1},
      {"  A: CHAR;\n  K: CASE BEGIN;\n    A: WHEN 1 = 1 THEN X: CHAR;\n  END;\n", 1454, 1},
      {"  A: CHAR;\n  K: CASE BEGIN;\n    WHEN 1 = 1 THEN A: CHAR;\n  END;\n", 1454, 1},
      {"  K: CASE BEGIN;\n    W: WHEN 1 = 1 THEN X: CHAR;\n    WHEN 1 = 2 THEN W: CHAR;\n  END;\n", 1454, 1},
      {"  K: CASE BEGIN;\n    W: WHEN 1 = 1 THEN X: CHAR;\n    OTHERWISE W: CHAR;\n  END;\n", 1454, 1},
      {"  A: CHAR;\n  R: " + arr + "SEQUENCE BEGIN;\n    A: CHAR;\n  END;\n", 1454, 1},
      {"  S: SUBTYPE OF SEQUENCE BEGIN;\n    A: CHAR;\n  END;\n  A: CHAR;\n  B: S;\n", 1454, 1},
      {"  S: SUBTYPE OF " + arr + "CHAR;\n  R: " + arr + "S;\n", 1462, 1},
      // Siblings and alternatives may repeat each other's inner names.
      {"  S: SEQUENCE BEGIN;\n    A: CHAR;\n  END;\n  T: SEQUENCE BEGIN;\n    A: CHAR;\n  END;\n", 0, 0},
      {"  K: CASE BEGIN;\n    WHEN 1 = 1 THEN X: CHAR;\n    WHEN 1 = 2 THEN X: CHAR;\n  END;\n", 0, 0},
      {"  S: SUBTYPE OF SEQUENCE BEGIN;\n    A: CHAR;\n  END;\n  B: S;\n  C: S;\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Result r = compile("D: DECLARE BEGIN;\n" + c.body + "END;\n");
    if (c.message) {
      EXPECT_EQ(r.countOf(c.message), c.count) << r.list;
    } else {
      EXPECT_EQ(r.code, 0) << r.list;
    }
  }
  // Length references that need their own aggregate's length (1505), and
  // references into an array's element (1506).
  const std::string seq = "SEQUENCE BEGIN;\n    N: BINARY;\n    T: CHAR LENGTH(N) MAXLEN(10) MAXALC(TRUE);\n  END;\n";
  // The strings in seq close an array element holding N and T. T may take its length from N
  // because both lie in the same element; from outside the array N would not say which element is
  // meant, so it gives 1506. A bare N found in two sequences is ambiguous, 1457, while T.N and
  // D.S.N each name one field.
  const std::vector<Case> references = {
      {"  K: CASE BEGIN;\n    WHEN LENGTH(K) > 2 THEN X: CHAR;\n  END;\n", 1505, 1},
      {"  S: SEQUENCE BEGIN;\n    K: CASE BEGIN;\n      WHEN LENGTH(S) > 2 THEN X: CHAR;\n    END;\n  END;\n", 1505, 1},
      {"  K: CASE BEGIN;\n    WHEN LENGTH(L) > 2 THEN X: CHAR;\n  END;\n"
       "  L: CASE BEGIN;\n    WHEN LENGTH(K) > 2 THEN Y: CHAR;\n  END;\n", 1505, 1},
      {"  C: CHAR;\n  K: CASE BEGIN;\n    WHEN LENGTH(C) > 2 THEN X: CHAR;\n  END;\n", 0, 0},
      {"  S: SEQUENCE BEGIN;\n    C: CHAR;\n  END;\n  K: CASE BEGIN;\n    WHEN LENGTH(S) > 2 THEN X: CHAR;\n  END;\n", 0, 0},
      {"  R: " + arr + seq, 0, 0},
      {"  S: SEQUENCE BEGIN;\n    N: BINARY;\n  END;\n  T: SEQUENCE BEGIN;\n    N: BINARY;\n  END;\n"
       "  A: CHAR LENGTH(T.N) MAXLEN(10) MAXALC(TRUE);\n  B: CHAR LENGTH(D.S.N) MAXLEN(10) MAXALC(TRUE);\n", 0, 0},
      {"  S: SEQUENCE BEGIN;\n    N: BINARY;\n  END;\n  T: SEQUENCE BEGIN;\n    N: BINARY;\n  END;\n"
       "  A: CHAR LENGTH(N) MAXLEN(10) MAXALC(TRUE);\n", 1457, 1},
      {"  N: BINARY;\n  A: CHAR LENGTH(D) MAXLEN(10) MAXALC(TRUE);\n", 1456, 1},
      {"  R: " + arr + seq + "  A: CHAR LENGTH(N);\n", 1506, 1},
      {"  R: " + arr + seq + "  K: CASE BEGIN;\n    WHEN N = 1 THEN X: CHAR;\n  END;\n", 1506, 1},
  };
  for (const Case& c : references) {
    SCOPED_TRACE(c.body);
    Result r = compile("D: DECLARE BEGIN;\n" + c.body + "END;\n");
    if (c.message) {
      EXPECT_EQ(r.countOf(c.message), c.count) << r.list;
    } else {
      EXPECT_EQ(r.code, 0) << r.list;
    }
  }
  // Two alternatives naming the same field: the reference is ambiguous, the
  // names are not.
  Result twice = compile("D: DECLARE BEGIN;\n  K: CASE BEGIN;\n    WHEN 1 = 1 THEN X: BINARY;\n"
                         "    WHEN 1 = 2 THEN X: BINARY;\n  END;\n  A: CHAR LENGTH(X);\nEND;\n");
  // X may stand in both alternatives, so 1454 must not appear; only the use of X in LENGTH has two
  // candidates and gives 1457.
  EXPECT_EQ(twice.countOf(1457), 1) << twice.list;
  EXPECT_EQ(twice.countOf(1454), 0) << twice.list;
}

// The files form a chain in which each one includes the next, longer than the 32 levels allowed
// and without repeating a file, so the depth limit answers and not the check for repeated
// includes. The limit must be reported once, without further messages as the nesting unwinds.
TEST_F(Compiler, IncludeNestingStopsAt32) {
  ::setenv("ADLINC", dir_.c_str(), 1);
  for (int i = 0; i < 40; ++i)
    write("n" + std::to_string(i) + ".adl", "INCLUDE 'n" + std::to_string(i + 1) + ".adl';\n");
  write("n40.adl", "");
  Result r = compile("INCLUDE 'n0.adl';\nD: DECLARE BEGIN;\n  A: CHAR;\nEND;\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.countOf(1408), 1) << r.list;
  EXPECT_EQ(r.countOf(1010), 32);
}

// 80 open structures are more than the parser's stack takes. This must end with message 1801 and
// code 1, for SEQUENCE as well as for CASE, since each uses up the stack in its own way. The list
// can be long here, so only its beginning is printed on failure.
TEST_F(Compiler, DeepNestingFillsTheParserStack) {
  for (const char* open : {"SEQUENCE BEGIN;\n", "CASE BEGIN;\n WHEN A = 1 THEN "}) {
    SCOPED_TRACE(open);
    std::string s = "D: DECLARE BEGIN;\n";
    for (int i = 0; i < 80; ++i) s += "S" + std::to_string(i) + ": " + open;
    s += "A: CHAR;\n";
    for (int i = 0; i < 80; ++i) s += "END;\n";
    s += "END;\n";
    Result r = compile(s);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.has(1801)) << r.list.substr(0, 2000);
  }
}

// After a syntax error inside an attribute list the field is still built, only
// without its attributes: it gets the built-in CHAR length of one unit.
TEST_F(Compiler, AttributeErrorLeavesTheFieldWithoutAttributes) {
  // The list breaks off after "MAXLEN(" with a semicolon. B follows as a correct field and shows
  // that parsing picks up again at the next statement.
  Result r = compile("D: DECLARE BEGIN;\n  A: CHAR MAXLEN(;\n  B: CHAR LENGTH(2);\nEND;\n");
  EXPECT_EQ(r.code, 1);
  auto m = r.messages();
  EXPECT_NE(std::find(m.begin(), m.end(), 1437), m.end()) << r.list;
  // Nothing else about A or B is reported: the DECLARE closed normally.
  EXPECT_EQ(r.countOf(1439), 0);
  // Exactly one syntax error: the recovery must not produce further ones from the rest of the
  // field or from B.
  EXPECT_EQ(r.countOf(1436), 1);
}

// 200000 members in one chain. Code that went from member to member by recursion would be 200000
// calls deep, so this guards the loops over next links. The sizes add up to only 3200000 bits, far
// below the size limit.
TEST_F(Compiler, LongChainsCompile) {
  std::string s = "D: DECLARE BEGIN;\n  S: SEQUENCE BEGIN;\n";
  for (int i = 0; i < 200000; ++i) s += "    F" + std::to_string(i) + ": CHAR LENGTH(2);\n";
  s += "  END;\nEND;\n";
  // The stored fields need several megabytes, so the usual buffer of 65536 bytes is replaced by
  // one of 32 MB.
  Result r = compile(s, "", "", 1 << 25);
  EXPECT_EQ(r.code, 0) << r.list.substr(0, 2000);
  expectReadable(r.dcl, true);
}

}  // namespace

namespace {

// The stored size of the DECLARE's first field, from its ADLFLDSIZ node.
int32_t firstFieldSize(const std::vector<uint8_t>& space) {
  const uint8_t* decl = AdlNodeAt(space.data(), 12);
  if (!decl) return -99;
  const uint8_t* field = AdlNodeAt(space.data(), bytes::rd32(decl + 28));
  if (!field) return -99;
  const uint8_t* size = AdlNodeAt(space.data(), bytes::rd32(field + 20));
  return size ? bytes::rdi32(size + 4) : -99;
}

TEST_F(Compiler, FieldSizes) {
  // size 0 means that the size is not checked, message 0 that none is expected. The array row has
  // both, because its filler is reported and the compile still succeeds.
  struct Case { const char* field; int32_t size; int message; };
  for (Case c : {Case{"CHAR LENGTH(10)", 80, 0}, Case{"CHAR LENGTH(10) UNITLEN(16)", 160, 0},
                 Case{"CHAR HIGH(20) LOW(11)", 80, 0},
                 Case{"CHARPRE PRELEN(16) PRESIGNED(TRUE) MAXLEN(40000)", 0, 1469},
                 Case{"CHARPRE PRELEN(16) PRESIGNED(TRUE) MAXLEN(100) MAXALC(TRUE)", 816, 0},
                 Case{"PACKED PRECISION(7)", 32, 0}, Case{"ZONED PRECISION(5) SGNLOC(3) CCSID(37)", 48, 0},
                 Case{"BINARY", 32, 0}, Case{"BINARY PRECISION(15)", 16, 0}, Case{"BOOLEAN LENGTH(65)", 0, 1467},
                 Case{"FLOAT FORM(FB80)", 80, 0}, Case{"ASIS LENGTH(3) UNITLEN(8)", 24, 0},
                 Case{"ARRAY DMNLST(DMNSIZE(10)) OF BIT LENGTH(12);", 156, 1203}}) {
    SCOPED_TRACE(c.field);
    std::string field = c.field;
    // The array row already ends with its own semicolon, so one is added only to the others.
    if (field.back() != ';') field += ";";
    Result r = compile("D: DECLARE BEGIN;\n  F: " + field + "\nEND;\n", "", "AUTOSKIP");
    if (c.message) {
      EXPECT_TRUE(r.has(c.message)) << r.list;
    }
    if (c.size) {
      // The size node is read only after a successful compile, so a failed row shows its list
      // instead of a wrong number.
      ASSERT_EQ(r.code, 0) << r.list;
      EXPECT_EQ(firstFieldSize(r.dcl), c.size);
    }
  }
  // The same array as in the last row, without AUTOSKIP: 12-bit elements are not whole bytes, and
  // the missing 4-bit skip is now an error.
  Result strict = compile("D: DECLARE BEGIN;\n  F: ARRAY DMNLST(DMNSIZE(10)) OF BIT LENGTH(12);\nEND;\n");
  EXPECT_EQ(strict.code, 1);
  EXPECT_TRUE(strict.has(1495));
}

}  // namespace
