// FMTGEN and FormatDump: ADL text and symbolic dumps of stored spaces, built by
// hand where the exact text matters and compiled from the sample corpus where
// the text must compile back to the same record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace fs = std::filesystem;

namespace {

// Builds a stored space node by node; references count from byte 6.
struct SpaceBuilder {
  // The whole space: total length in bytes 0 to 3, space class in bytes 4 and 5, then the nodes
  // back to back.
  std::vector<uint8_t> b;
  // The constructor writes the header and the anchor, a 12-byte node at reference 0 with the
  // fields next and free. The first node a test adds therefore gets reference 12, and 0 in a
  // reference field can stand for "none".
  explicit SpaceBuilder(uint16_t spaceClass = 0x3035) : b(6, 0) {
    bytes::wr16(b.data() + 4, spaceClass);
    node(0x004F, {0, 0});
  }
  // Appends one node and returns its reference, taken before the insert. The length in the head
  // counts the head's own 4 bytes, so a body of 4 gives length 8. Nothing is padded: a 1-byte body
  // makes a 5-byte node and puts the next one at an odd offset. A body must stay below 65532 bytes
  // for the 16-bit length to hold.
  uint32_t raw(uint16_t cls, const std::vector<uint8_t>& body) {
    uint32_t ref = static_cast<uint32_t>(b.size() - 6);
    uint8_t head[4];
    bytes::wr16(head, static_cast<uint16_t>(4 + body.size()));
    bytes::wr16(head + 2, cls);
    b.insert(b.end(), head, head + 4);
    b.insert(b.end(), body.begin(), body.end());
    return ref;
  }
  // Each field takes 4 bytes in the order given. In the linked nodes field 0 is next, the index
  // that set() patches most often.
  uint32_t node(uint16_t cls, std::vector<uint32_t> fields) {
    std::vector<uint8_t> body(4 * fields.size());
    for (size_t i = 0; i < fields.size(); ++i) bytes::wr32(body.data() + 4 * i, fields[i]);
    return raw(cls, body);
  }
  uint32_t id(const std::string& s) { return raw(0x303C, std::vector<uint8_t>(s.begin(), s.end())); }
  uint32_t integer(int32_t v) {
    std::vector<uint8_t> body(4);
    bytes::wri32(body.data(), v);
    return raw(0x3056, body);
  }
  // Writes one value, an 8-byte node. fieldSizes() below also reads the 12-byte form with two.
  uint32_t size(int32_t v) {
    std::vector<uint8_t> body(4);
    bytes::wri32(body.data(), v);
    return raw(0x303F, body);
  }
  // The parameters run value, next, but the node stores next first.
  uint32_t attr(uint16_t cls, uint32_t value, uint32_t next = 0) { return node(cls, {next, value}); }
  // A field of a simple type: next, name, attributes, when, fldsiz.
  uint32_t field(uint16_t cls, uint32_t name, uint32_t attrs, uint32_t fldsiz, uint32_t next = 0) {
    return node(cls, {next, name, attrs, 0, fldsiz});
  }
  // Overwrites a field of a node already appended, which is how a test links forward or makes a
  // loop, since node() can only name references that exist by then. The offset skips the 6-byte
  // header and the 4-byte node head: set(0, 0, d) writes the anchor's next at byte 10. The index
  // must lie within the node's body.
  void set(uint32_t ref, uint32_t index, uint32_t value) {
    bytes::wr32(b.data() + 6 + ref + 4 + 4 * index, value);
  }
  // The length is patched in b itself and a copy is returned, so the builder's own bytes are
  // complete after the call as well.
  std::vector<uint8_t> done() {
    bytes::wr32(b.data(), static_cast<uint32_t>(b.size()));
    return b;
  }
};

constexpr uint16_t kChar = 0x3011, kLength = 0x302B, kCcsid = 0x3034, kDeclare = 0x3002,
                   kSequence = 0x301B, kConstant = 0x300B;

struct Generated {
  uint16_t code = 0xFFFF, severity = 0xFFFF;
  std::string text, list;
  // Collects message numbers in list order, repeats included. A hit needs "FMT", a digit, three
  // more characters, a severity letter and a blank: "FMT2858E Node" gives 2858. When a hit ends
  // the text, list[at + 8] is the string's terminator, which may be read and is no blank.
  std::vector<int> messages() const {
    std::vector<int> out;
    for (size_t at = list.find("FMT"); at != std::string::npos; at = list.find("FMT", at + 3))
      if (at + 8 <= list.size() && list[at + 8] == ' ' && std::isdigit(static_cast<unsigned char>(list[at + 3])))
        out.push_back(std::stoi(list.substr(at + 3, 4)));
    return out;
  }
  int countOf(int n) const {
    int k = 0;
    for (int m : messages()) k += m == n;
    return k;
  }
};

class Regeneration : public ::testing::Test {
 protected:
  // Process id and test name keep tests that run at the same time apart. The directory is removed
  // first in case a run with the same name left files behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fmtgen_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file that cannot be opened reads as an empty string, so a listing that was not written
  // simply holds no messages.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs FMTGEN on a space and gathers its results: severity from bytes 0 and 1 of the token, code
  // from bytes 2 and 3, and both output files. Paths and options go in as pointer and length. An
  // empty textPath selects out.adl in the test's directory.
  Generated generate(const std::vector<uint8_t>& space, const std::string& options = "",
                     std::string textPath = "", bool withList = true) {
    if (textPath.empty()) textPath = (dir_ / "out.adl").string();
    std::string listPath = (dir_ / "out.lst").string();
    uint8_t token[FMT_CTOK_SIZE] = {};
    FMTGEN(FmtInterfaceIdentifier, nullptr, nullptr, nullptr, space.data(), nullptr,
           static_cast<int32_t>(textPath.size()), textPath.data(), nullptr,
           static_cast<int32_t>(options.size()), options.data(),
           withList ? static_cast<int32_t>(listPath.size()) : 0, withList ? listPath.data() : nullptr,
           nullptr, token);
    Generated g;
    g.code = bytes::rd16(token + 2);
    g.severity = bytes::rd16(token);
    EXPECT_EQ(std::memcmp(token + 8, "KPF", 3), 0);
    // Devices are not read back: reading /dev/full yields zero bytes without end.
    if (textPath.rfind("/dev/", 0) != 0) g.text = read(textPath);
    g.list = read(listPath);
    return g;
  }

  fs::path dir_;
};

// The six-line DECLARE D: CCSID(37), and A, a CHAR of LENGTH(8) and size 64.
std::vector<uint8_t> declareD(bool shared = false) {
  // Nodes are built from the leaves up, because a node can only hold references to nodes that
  // already exist.
  SpaceBuilder s;
  uint32_t len = s.attr(kLength, s.integer(8));
  uint32_t size = s.size(64);
  uint32_t a = s.field(kChar, s.id("A"), len, size);
  if (shared) {
    // B shares A's attribute and size nodes; C has equal but distinct ones.
    uint32_t c = s.field(kChar, s.id("C"), s.attr(kLength, s.integer(8)), s.size(64));
    uint32_t b = s.field(kChar, s.id("B"), len, size, c);
    // The chain becomes A, B, C. It is closed afterwards because A was built before B had a
    // reference.
    s.set(a, 0, b);
  }
  // In this node field 4 leads to the constants, field 5 is left 0 in these tests and field 6
  // leads to the first member.
  uint32_t d = s.node(kDeclare, {0, s.id("D"), s.attr(kCcsid, s.integer(37)), 0, 0, 0, a});
  // The anchor's next is the entry to the tree; without it D would be in the space but not
  // reachable.
  s.set(0, 0, d);
  return s.done();
}

// Pads the head so that the size comment starts after 48 characters: the 21 characters of "   A:
// CHAR LENGTH(8);" get 27 blanks. The head must not be longer than 48, as the unsigned subtraction
// would wrap.
std::string sizeLine(const std::string& head, const char* size = "/* size: 64 */") {
  return head + std::string(48 - head.size(), ' ') + size + " \n";
}

}  // namespace

// Compares the complete text, so blanks, comments and the closing empty line are all part of the
// expectation.
TEST_F(Regeneration, DeclareLayout) {
  auto g = generate(declareD());
  EXPECT_EQ(g.code, 0);
  EXPECT_EQ(g.severity, 0);
  EXPECT_EQ(g.text, "D: DECLARE\n   CCSID(37)\nBEGIN; /* declare */\n" +
                        sizeLine("   A: CHAR LENGTH(8);") + "END; /* declare */\n\n");
  EXPECT_TRUE(g.messages().empty()) << g.list;

  // Fields that share their attribute and size nodes are one declaration with
  // two labels; equal but distinct nodes make a declaration of their own.
  auto shared = generate(declareD(true));
  EXPECT_EQ(shared.code, 0) << shared.list;
  EXPECT_EQ(shared.text, "D: DECLARE\n   CCSID(37)\nBEGIN; /* declare */\n" +
                             sizeLine("   A: B: CHAR LENGTH(8);") + sizeLine("   C: CHAR LENGTH(8);") +
                             "END; /* declare */\n\n");
}

// One space shape serves two runs. The first has a constant with a CCSID, a field named like a
// keyword, which must come out in quotes, and a declaration too long for one line. The second
// drops the CCSID and expects a message but the same constant text.
TEST_F(Regeneration, ConstantsNamesAndLines) {
  auto space = [](bool ccsid, const std::string& fieldName, const std::string& longName) {
    SpaceBuilder s;
    std::vector<uint8_t> abc{'a', 'b', 'c'};
    uint32_t lit = s.raw(0x305C, abc);
    uint32_t cns = s.node(kConstant, {0, s.id("X"), ccsid ? s.attr(kCcsid, s.integer(37)) : 0, lit});
    // A long chain of attributes: every non-glued item must stay within column 70.
    uint32_t attrs = 0;
    // Each new attribute points to the one before, so the chain starts at 100011 and ends at
    // 100000.
    for (int k = 0; k < 12; ++k) attrs = s.attr(kLength, s.integer(100000 + k), attrs);
    uint32_t f2 = s.field(kChar, s.id(longName), attrs, s.size(8));
    uint32_t f1 = s.field(kChar, s.id(fieldName), s.attr(kLength, s.integer(1)), s.size(8), f2);
    uint32_t seq = s.node(kSequence, {0, s.id("S"), 0, 0, s.size(16), f1});
    uint32_t d = s.node(kDeclare, {0, s.id("D"), 0, 0, cns, 0, seq});
    s.set(0, 0, d);
    return s.done();
  };
  std::string longName(40, 'N');
  auto g = generate(space(true, "LENGTH", longName));
  EXPECT_EQ(g.code, 0) << g.list;
  EXPECT_NE(g.text.find("   X: CONSTANT 'abc' CCSID(37);\n"), std::string::npos) << g.text;
  EXPECT_NE(g.text.find("\"LENGTH\": CHAR LENGTH(1);"), std::string::npos) << g.text;
  // Only a glued ")" may pass column 70.
  std::istringstream lines(g.text);
  // 71 is the 70 columns plus the one glued parenthesis.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 71u) << line;

  auto noCcsid = generate(space(false, "F", "G"));
  EXPECT_EQ(noCcsid.code, 2);
  // The comparison is with the whole list, so the missing CCSID must be the only complaint.
  EXPECT_EQ(noCcsid.messages(), std::vector<int>{2864});
  EXPECT_NE(noCcsid.text.find("X: CONSTANT 'abc';"), std::string::npos) << noCcsid.text;
}

// Each block damages a space in one way and checks two things: which messages appear, and how much
// text is still written.
TEST_F(Regeneration, DamagedSpacesAreReportedAndWalked) {
  // A class that is no space class: 2811, a severe message, always listed.
  SpaceBuilder wrong(0x3004);
  // The anchor leads to an ID node, but the class given to the builder is what 2811 is about.
  wrong.set(0, 0, wrong.id("X"));
  auto g = generate(wrong.done(), "FLAG(S)");
  EXPECT_EQ(g.code, 3);
  EXPECT_EQ(g.messages(), std::vector<int>{2811});

  // A member whose next leads back to its sequence: reported once.
  SpaceBuilder loop;
  uint32_t size = loop.size(8);
  uint32_t a = loop.field(kChar, loop.id("A"), loop.attr(kLength, loop.integer(1)), size);
  uint32_t seq = loop.node(kSequence, {0, loop.id("S"), 0, 0, size, a});
  // Closes the ring S, A, S. A walk that kept no record of visited nodes would not end.
  loop.set(a, 0, seq);
  uint32_t d = loop.node(kDeclare, {0, loop.id("D"), 0, 0, 0, 0, seq});
  loop.set(0, 0, d);
  auto cycle = generate(loop.done());
  EXPECT_EQ(cycle.countOf(2866), 1) << cycle.list;
  EXPECT_EQ(cycle.code, 2);
  // The closing line proves that the walk went on after the loop was found.
  EXPECT_NE(cycle.text.find("END; /* declare */"), std::string::npos) << cycle.text;

  // Missing required fields and a reference into the middle of a node.
  SpaceBuilder holes;
  uint32_t f = holes.field(kChar, holes.id("F"), 0, 0);
  // Reference 3 falls inside the anchor, which covers 0 to 11, so no node starts there. F has
  // neither attributes nor a fldsiz.
  uint32_t d2 = holes.node(kDeclare, {0, holes.id("D"), 3, 0, 0, 0, f});
  holes.set(0, 0, d2);
  auto h = generate(holes.done());
  EXPECT_EQ(h.messages(), (std::vector<int>{2858, 2873})) << h.list;
  EXPECT_NE(h.list.find("fldsiz"), std::string::npos);

  // A node of length 0 stops the node table; the walk still prints the rest.
  auto zero = declareD();
  // Four bytes, low byte first: length 0 and class 3011.
  zero.insert(zero.end(), {0, 0, 0x11, 0x30});
  // The total length must grow with the added bytes, or they would lie outside the space.
  bytes::wr32(zero.data(), static_cast<uint32_t>(zero.size()));
  auto z = generate(zero);
  EXPECT_EQ(z.messages(), (std::vector<int>{2854, 2857}));
  EXPECT_NE(z.text.find("A: CHAR"), std::string::npos);
}

TEST_F(Regeneration, OptionsFilesAndArguments) {
  auto d = declareD();
  // LIST with FLAG(W): the dump, and no informational message (2951 for the
  // unknown class at the end, which the walk reports as an error, 2855).
  auto unknown = d;
  // A well-formed node of 8 bytes whose class, 3030, is not known. Only the class is wrong, so the
  // node table can step over it.
  unknown.insert(unknown.end(), {8, 0, 0x30, 0x30, 1, 2, 3, 4});
  bytes::wr32(unknown.data(), static_cast<uint32_t>(unknown.size()));
  auto w = generate(unknown, "LIST FLAG(W)");
  EXPECT_NE(w.list.find("Symbolic dump of ADL-Space"), std::string::npos);
  EXPECT_EQ(w.messages(), std::vector<int>{2855});
  EXPECT_EQ(w.code, 2);
  // Of LIST and NOLIST the later one counts: here the dump is printed, and two lines below, with
  // the order reversed, it is not. Without FLAG(W) the informational 2951 appears too.
  auto i = generate(unknown, "NOLIST LIST");
  EXPECT_EQ(i.messages(), (std::vector<int>{2855, 2951}));
  EXPECT_NE(i.list.find("unknown 01020304"), std::string::npos);
  EXPECT_EQ(generate(unknown, "LIST NOLIST").list.find("Symbolic dump"), std::string::npos);

  // A failed write of the ADL text is code 14 even with no message.
  EXPECT_EQ(generate(d, "", "/dev/full").code, 14);
  // An option value that is not accepted gives code 6.
  EXPECT_EQ(generate(d, "FLAG(X)").code, 6);
  // The directory "no" does not exist, so the text file cannot be opened.
  EXPECT_EQ(generate(d, "", (dir_ / "no" / "such.adl").string()).code, 13);

  // Calls FMTGEN with raw arguments, which generate() would not allow, such as null pointers and
  // lengths that contradict them. Every call made through it must fail with severity 3; the code
  // is returned to tell the cases apart.
  auto call = [&](const void* id, const void* space, int32_t textLength, const char* text,
                  int32_t optionsLength, const char* options, int32_t listLength, const char* list) {
    uint8_t token[FMT_CTOK_SIZE] = {};
    FMTGEN(id, nullptr, nullptr, nullptr, space, nullptr, textLength, text, nullptr, optionsLength,
           options, listLength, list, nullptr, token);
    EXPECT_EQ(bytes::rd16(token), 3);
    return bytes::rd16(token + 2);
  };
  std::string text = (dir_ / "t.adl").string(), list = (dir_ / "t.lst").string();
  const int32_t tl = static_cast<int32_t>(text.size()), ll = static_cast<int32_t>(list.size());
  // The remaining seven bytes are zero, so the identifier has its full length but the wrong
  // content.
  const char badId[8] = {'X'};
  EXPECT_EQ(call(badId, d.data(), tl, text.data(), 0, nullptr, 0, nullptr), 15);
  EXPECT_EQ(call(nullptr, d.data(), tl, text.data(), 0, nullptr, 0, nullptr), 15);
  EXPECT_EQ(call(FmtInterfaceIdentifier, nullptr, tl, text.data(), 0, nullptr, 0, nullptr), 16);
  // A length of 0 with a good pointer is code 12; a null pointer with a good length, in the next
  // call, is code 11.
  EXPECT_EQ(call(FmtInterfaceIdentifier, d.data(), 0, text.data(), 0, nullptr, 0, nullptr), 12);
  EXPECT_EQ(call(FmtInterfaceIdentifier, d.data(), tl, nullptr, 0, nullptr, 0, nullptr), 11);
  // The options pointer is good here, so code 18 comes from the negative length alone.
  EXPECT_EQ(call(FmtInterfaceIdentifier, d.data(), tl, text.data(), -1, "LIST", 0, nullptr), 18);
  EXPECT_EQ(call(FmtInterfaceIdentifier, d.data(), tl, text.data(), 0, nullptr, -4, list.data()), 8);
  // Same missing directory as above, now for the listing: code 9 instead of 13.
  std::string noDir = (dir_ / "no" / "x.lst").string();
  EXPECT_EQ(call(FmtInterfaceIdentifier, d.data(), tl, text.data(), 0, nullptr,
                 static_cast<int32_t>(noDir.size()), noDir.data()), 9);
  // Without a token the call lists 2809 and ends.
  FMTGEN(FmtInterfaceIdentifier, nullptr, nullptr, nullptr, d.data(), nullptr, tl, text.data(),
         nullptr, 0, nullptr, ll, list.data(), nullptr, nullptr);
  // With no token to return a result in, the listing is the only place where the failure can be
  // seen.
  EXPECT_NE(read(list).find("FMT2809S"), std::string::npos);
}

// ErrorOutput works on globals, which this test sets by hand: the listing handle, the flag level,
// the highest severity so far and the message file. The handle is closed before the listing is
// read, so that buffered lines reach the file.
TEST_F(Regeneration, MessageNumbersOutsideTheRangesAndMissingTexts) {
  std::string path = (dir_ / "m.lst").string();
  LstFilHandle = std::fopen(path.c_str(), "w");
  ASSERT_NE(LstFilHandle, nullptr);
  FILE* f = LstFilHandle;
  ulFlagOpt = 8;
  ulMaxSeverity = 0;
  hMsgFile = GetMessageHandle("qhvbmsg.dll");
  // Inserts are text: a "%s" in one is written as it is.
  const char* inserts[2] = {"%s%n", "x"};
  EXPECT_EQ(ErrorOutput(2858, 2, inserts), 2u);
  // A number outside the ranges is replaced by message 2803, and the call returns that message's
  // severity, 3.
  EXPECT_EQ(ErrorOutput(2500, 0, nullptr), 3u);
  // The call returns the severity of the requested number, 0, although the line listed in its
  // place is a severe one.
  EXPECT_EQ(ErrorOutput(2956, 0, nullptr), 0u);  // no text: reported through 2802
  // The global keeps the highest severity of the calls above.
  EXPECT_EQ(ulMaxSeverity, 3u);
  FreeMessageHandle(&hMsgFile);
  std::fclose(f);
  LstFilHandle = nullptr;
  std::string list = read(path);
  EXPECT_NE(list.find("FMT2858E Node %s%n refers to offset x,"), std::string::npos) << list;
  EXPECT_NE(list.find("FMT2803S Message 2500 has"), std::string::npos) << list;
  EXPECT_NE(list.find("FMT2802S Message text for message FMT2956 (severity 0)"), std::string::npos) << list;
}

// Checks the lines FormatDump prints and the flags it returns: 1 for an unknown class, 2 for a bad
// value, 4 for a node that runs past the space and 8 for a node of length 0.
TEST(SymbolicDump, LinesAndFlags) {
  auto dump = [](const std::vector<uint8_t>& space, uint32_t* flags) {
    char* buffer = nullptr;
    size_t length = 0;
    LstFilHandle = open_memstream(&buffer, &length);
    *flags = FormatDump(space.data());
    // Closing the stream is what makes buffer and length final; they must not be read before. The
    // buffer then belongs to the caller, who copies and frees it.
    std::fclose(LstFilHandle);
    LstFilHandle = nullptr;
    std::string out(buffer, length);
    std::free(buffer);
    return out;
  };
  uint32_t flags = 99;
  SpaceBuilder empty;
  // Length 12 in hexadecimal is 18 bytes, the 6-byte header and the 12-byte anchor. It is the
  // smallest space the builder makes.
  EXPECT_EQ(dump(empty.done(), &flags),
            "\n Symbolic dump of ADL-Space\n Space class  3035 ADLDCLSPC \n       length 00000012 \n\n\n"
            "00000000:  len 000c   class: 004f          SPCANC  next 00000000  free 00000000 \n");
  EXPECT_EQ(flags, 0u);

  SpaceBuilder unknown;
  unknown.raw(0x3030, {1, 2, 3, 4, 5, 6, 7, 8});
  std::string u = dump(unknown.done(), &flags);
  EXPECT_NE(u.find("class: 3030         UNKNOWN  unknown 01020304 05060708\n"), std::string::npos) << u;
  EXPECT_EQ(flags, 1u);

  SpaceBuilder booleans;
  booleans.raw(0x305E, {0});
  booleans.raw(0x305E, {0});
  booleans.raw(0x305E, {0xF1});
  std::string b = dump(booleans.done(), &flags);
  EXPECT_EQ(flags, 2u);
  size_t first = b.find("value ??? \n");
  EXPECT_NE(first, std::string::npos);
  // Both bad nodes must be shown, so the first does not end the dump.
  EXPECT_NE(b.find("value ??? \n", first + 1), std::string::npos);
  EXPECT_NE(b.find("00000011:  len 0005"), std::string::npos) << b;  // an odd offset reads on
  EXPECT_NE(b.find("value TRUE \n"), std::string::npos);

  // The last node claims 20 bytes where 10 remain: its head, then nothing.
  SpaceBuilder cut;
  cut.raw(0x303C, {'A', 'B', 'C', 'D', 'E', 'F'});
  auto c = cut.done();
  // Byte 18 is the 6-byte header plus reference 12, the length field of the ID node.
  bytes::wr16(c.data() + 18, 20);
  std::string t = dump(c, &flags);
  EXPECT_EQ(flags, 4u);
  // The text after the last line break is the unfinished line, which shows that no field was
  // printed and no line end added.
  EXPECT_EQ(t.substr(t.rfind('\n') + 1), "0000000c:  len 0014   class: 303c           ADLID  ");

  // A fixed format whose fields lie beyond the space.
  SpaceBuilder shortNode;
  // A DECLARE needs seven fields of 4 bytes, but only 4 bytes follow its head.
  shortNode.raw(kDeclare, {1, 2, 3, 4});
  shortNode.done();
  // The comma makes dump run and set flags before flags is compared.
  EXPECT_EQ((dump(shortNode.b, &flags), flags), 4u);

  SpaceBuilder zero;
  zero.raw(0x303C, {});
  auto z = zero.done();
  // A length of 0 gives no way to reach the next node, so the dump has to stop there.
  bytes::wr16(z.data() + 18, 0);
  dump(z, &flags);
  EXPECT_EQ(flags, 8u);
}

namespace {

// Compiles ADL source; the declare and plan spaces trimmed to their lengths.
struct Compiled {
  uint16_t code = 0xFFFF;
  std::vector<uint8_t> dcl, pln;
  std::string list;
};

// Runs FMTPRS on a file with 256 KiB for each space and reads the listing back. Each space carries
// its length in its first 4 bytes, and the buffers are cut to it. They start zeroed, so a space
// that was not written ends up as an empty vector.
Compiled compileFile(const std::string& path, const fs::path& dir, const std::string& options = "") {
  Compiled c;
  std::vector<uint8_t> dcl(1 << 18), pln(1 << 18);
  std::string list = (dir / "compile.lst").string();
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr,
         static_cast<int32_t>(options.size()), options.data(), 0, "", static_cast<int32_t>(list.size()), list.data(), static_cast<int32_t>(dcl.size()),
         dcl.data(), nullptr, nullptr, static_cast<int32_t>(pln.size()), pln.data(), token);
  c.code = bytes::rd16(token + 2);
  c.dcl.assign(dcl.begin(), dcl.begin() + bytes::rd32(dcl.data()));
  c.pln.assign(pln.begin(), pln.begin() + bytes::rd32(pln.data()));
  std::ifstream in(list, std::ios::binary);
  c.list.assign(std::istreambuf_iterator<char>(in), {});
  return c;
}

// Record length and variable flag of every field of every DECLARE.
std::vector<std::string> recordShape(const std::vector<uint8_t>& dcl) {
  std::vector<std::string> out;
  // 18 bytes are the header and the anchor; anything shorter holds no tree to query.
  if (dcl.size() < 18) return out;
  for (uint32_t d = 1; d < 64; ++d) {
    bool any = false;
    for (uint32_t f = 1; f < 256; ++f) {
      uint32_t selector[2] = {d, f};
      uint8_t answer[9] = {}, token[FMT_CTOK_SIZE] = {};
      FMTQDCL(dcl.data(), selector, answer, token);
      if (bytes::rd16(token + 2) != 0) break;
      any = true;
      out.push_back(std::to_string(d) + "." + std::to_string(f) + ":" +
                    std::to_string(bytes::rd32(answer)) + (answer[4] ? "v" : ""));
    }
    if (!any) break;
  }
  return out;
}

// The field sizes of a space: every ADLFLDSIZ node's values.
std::multiset<std::pair<int32_t, int32_t>> fieldSizes(const std::vector<uint8_t>& space) {
  std::multiset<std::pair<int32_t, int32_t>> out;
  uint32_t total = bytes::rd32(space.data());
  for (uint32_t at = 6; at + 4 <= total;) {
    uint16_t length = bytes::rd16(space.data() + at);
    // A length below 4 does not even cover the head, and a length of 0 would keep the loop in
    // place for good.
    if (length < 4) break;
    if (bytes::rd16(space.data() + at + 2) == 0x303F)
      out.insert({bytes::rdi32(space.data() + at + 4), length == 12 ? bytes::rdi32(space.data() + at + 8) : 0});
    at += length;
  }
  return out;
}

}  // namespace

// The round trip: compile a sample, generate text from its spaces, compile that text and compare
// the record lengths and field sizes. The spaces are not compared byte by byte, as only the
// records have to agree.
TEST_F(Regeneration, CorpusSpacesCompileBackToTheSameRecords) {
  const fs::path corpus = fs::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz" / "corpus";
  int checked = 0;
  for (const fs::path& folder : {fs::path(TEST_DATA_DIR), corpus})
  for (const auto& entry : fs::directory_iterator(folder)) {
    ::setenv("ADLINC", folder.string().c_str(), 1);
    std::string name = entry.path().filename().string();
    auto original = compileFile(entry.path().string(), dir_, "AUTOSKIP");
    // Samples that do not compile cleanly, or that leave no declare space, have nothing to compare
    // and are not counted.
    if (original.code != 0 || original.dcl.size() < 18) continue;
    auto dclText = generate(original.dcl);
    std::string source = dclText.text;
    if (original.pln.size() >= 18) {
      auto plnText = generate(original.pln);
      // The plan text goes after the declare text, so the declarations come first in the new
      // source.
      source += plnText.text;
    }
    std::string path = (dir_ / ("re_" + name)).string();
    std::ofstream(path, std::ios::binary) << source;
    // Compiled without AUTOSKIP, unlike the sample: the generated text must not depend on it.
    auto again = compileFile(path, dir_);
    EXPECT_EQ(again.code, 0) << name << "\n" << source << "\n" << again.list;
    EXPECT_EQ(recordShape(again.dcl), recordShape(original.dcl)) << name;
    EXPECT_EQ(fieldSizes(again.dcl), fieldSizes(original.dcl)) << name;
    ++checked;
  }
  // Keeps the test from passing when the folders are empty or nearly every sample was skipped.
  EXPECT_GE(checked, 5);
  ::setenv("ADLINC", "", 1);
}

TEST(TextLayout, ItemsBreakBeforeColumn70AtTheirIndent) {
  char* buffer = nullptr;
  size_t length = 0;
  SrcFilHandle = open_memstream(&buffer, &length);
  // StructuredOutput keeps its position and last character in globals, so they are set to the
  // start of an empty line.
  ulCurPos = 0;
  chLastChar = ' ';
  // Seven items fill 6 + 7 * 8 + 6 = 68 columns, and an eighth would end at 77. The twenty items
  // therefore fall into lines of 7, 7 and 6.
  for (int k = 0; k < 20; ++k) StructuredOutput("WORD(12)", 6, 0, 0);
  // At indent 6 the item would end at column 72 on any line. It gets a line of its own and is not
  // split.
  StructuredOutput(std::string(66, 'L').c_str(), 6, 0, 0);  // longer than the room
  StructuredOutput("X", 80, 0, 0);                          // an indent above 60 is 60
  StructuredOutput("(", 6, 0, 1);
  StructuredOutput("Y", 6, 1, 0);
  std::fclose(SrcFilHandle);
  SrcFilHandle = nullptr;
  std::string text(buffer, length);
  std::free(buffer);
  std::istringstream lines(text);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // An ASSERT, because the lines below index all[0] to all[4].
  ASSERT_EQ(all.size(), 5u) << text;
  const std::string words7 = "      WORD(12) WORD(12) WORD(12) WORD(12) WORD(12) WORD(12) WORD(12)";
  EXPECT_EQ(all[0], words7);
  EXPECT_EQ(all[1], words7);
  EXPECT_EQ(all[2], "      WORD(12) WORD(12) WORD(12) WORD(12) WORD(12) WORD(12)");
  EXPECT_EQ(all[3], "      " + std::string(66, 'L'));
  EXPECT_EQ(all[4], std::string(60, ' ') + "X(Y");
}

TEST_F(Regeneration, BitAndHexLiterals) {
  // X: CONSTANT <unnamed constant with LENGTH(count) around the literal>;
  struct Case {
    // Class 305A is printed as a b'...' literal and 305B as x'...'.
    uint16_t literalClass;
    std::vector<uint8_t> data;
    int32_t count;        // the LENGTH; INT32_MIN: no attribute; INT32_MAX: a CCSID instead
    // The LENGTH counts digits, not bytes: A5 80 with 9 prints the eight bits of A5 and the first
    // bit of 80, and AB C0 with 3 prints ABC. A count beyond the data, such as 12 for one byte of
    // bits, prints the digits that exist and reports 2863. Without a LENGTH the literal is left
    // out altogether.
    std::string text;     // expected in the constant's line
    std::vector<int> messages;
  } cases[] = {
      {0x305A, {0xA5}, 8, "X: CONSTANT b'10100101';", {}},
      {0x305A, {0xA5, 0x80}, 9, "X: CONSTANT b'101001011';", {}},
      {0x305A, {0xA5}, 12, "X: CONSTANT b'10100101';", {2863}},
      {0x305B, {0xAB, 0xC0}, 3, "X: CONSTANT x'ABC';", {}},
      {0x305B, {0xAB, 0xCD}, 4, "X: CONSTANT x'ABCD';", {}},
      {0x305B, {0xAB}, 5, "X: CONSTANT x'AB';", {2863}},
      {0x305B, {0xAB}, INT32_MIN, "X: CONSTANT;", {2861}},
      {0x305B, {0xAB}, INT32_MAX, "X: CONSTANT;", {2862}},
  };
  for (const auto& c : cases) {
    SpaceBuilder s;
    uint32_t lit = s.raw(c.literalClass, c.data);
    uint32_t attr = c.count == INT32_MIN ? 0
                    : c.count == INT32_MAX ? s.attr(kCcsid, s.integer(37))
                                           : s.attr(kLength, s.integer(c.count));
    // The wrapper has no name and carries the attribute; the named constant X has none and refers
    // to the wrapper as its value.
    uint32_t wrapper = s.node(kConstant, {0, 0, attr, lit});
    uint32_t cns = s.node(kConstant, {0, s.id("X"), 0, wrapper});
    uint32_t f = s.field(kChar, s.id("F"), s.attr(kLength, s.integer(1)), s.size(8));
    uint32_t d = s.node(kDeclare, {0, s.id("D"), 0, 0, cns, 0, f});
    s.set(0, 0, d);
    auto g = generate(s.done());
    EXPECT_NE(g.text.find(c.text), std::string::npos) << c.text << "\n" << g.text;
    // An empty list in the case demands that no message at all was written.
    EXPECT_EQ(g.messages(), c.messages) << c.text << "\n" << g.list;
  }
}
