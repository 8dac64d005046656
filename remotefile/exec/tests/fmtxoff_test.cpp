// FMTXOFF and FMTXNAM: new declare spaces of the fields covering byte ranges,
// checked by describing the space they write as a nested outline.
#include <string>
#include <vector>

#include "exec_fixture.h"
#include "plan/tests/adl_fixture.h"

using ddctest::Token;

namespace {

// In bytes from the start of S, A is 0 to 3, B is 4 and 5, and C is 6 to 15, 16 bytes in all. The
// ranges in the tests depend on these positions.
const char* kRecord =
    "D: DECLARE BEGIN;\n"
    "  S: SEQUENCE BEGIN;\n"
    "    A: CHAR LENGTH(4);\n"
    "    B: CHAR LENGTH(2);\n"
    "    C: CHAR LENGTH(10);\n"
    "  END;\n"
    "END;\n";

// Within TOP, H is at bytes 0 and 1, P at 2 to 4, Q at 5 to 9 and T at 10 to 13, so MID covers 2
// to 9. In KEYS, K1 and K2 share byte 0 and K3 is at 1 and 2. Changing a length moves the expected
// ranges.
const char* kNested =
    "R: DECLARE BEGIN;\n"
    "  TOP: SEQUENCE BEGIN;\n"
    "    H: CHAR LENGTH(2);\n"
    "    MID: SEQUENCE BEGIN;\n"
    "      P: CHAR LENGTH(3);\n"
    "      Q: CHAR LENGTH(5);\n"
    "    END;\n"
    "    T: CHAR LENGTH(4);\n"
    "  END;\n"
    "  SECOND: CHAR LENGTH(3);\n"
    "END;\n"
    "K: DECLARE BEGIN;\n"
    "  KEYS: SEQUENCE BEGIN;\n"
    "    K1: BIT LENGTH(4);\n"
    "    K2: BIT LENGTH(4);\n"
    "    K3: CHAR LENGTH(2);\n"
    "  END;\n"
    "END;\n";

std::vector<uint8_t> compiled(const char* text) {
  auto c = cpbtest::compileAdl(text);
  EXPECT_EQ(c.code, 0) << c.list;
  return c.dcl;
}

// The space as an outline: "DECLARE D{SEQUENCE S/16{CHAR B/16}}" (sizes in
// bits); the space must link.
std::string outline(const std::vector<uint8_t>& space) {
  // Linking works on a copy, which leaves the space under test as it was written. A space whose
  // references do not link gives a text that matches no expected outline.
  std::vector<uint8_t> copy(space.size() + 16);
  const void* at = nullptr;
  uint32_t ref = 0;
  if (DenormSpace(space.data(), copy.data(), &at, &ref) != 0) return "unlinked";
  const uint8_t* s = copy.data();
  auto name = [&](const uint8_t* n) {
    // The length in front of an identifier includes its 4-byte header, so 4 is taken off to get
    // the length of the text.
    const uint8_t* id = AdlNodeAt(s, bytes::rd32(n + 8));
    return id ? std::string(reinterpret_cast<const char*>(id + 4), bytes::rd16(id) - 4u) : "";
  };
  std::string out;
  // A lambda cannot name itself, so it is handed to itself as `self` for the nested levels. The
  // word at offset 4 leads to the next field and the one at 24 to the first member; `depth` bounds
  // the nesting at 32.
  auto field = [&](auto& self, const uint8_t* f, int depth) -> void {
    for (; f && depth < 32; f = AdlNodeAt(s, bytes::rd32(f + 4))) {
      uint16_t cls = bytes::rd16(f + 2);
      out += returnCPKeyw(cls);
      out += " " + name(f);
      if (const uint8_t* size = AdlNodeAt(s, bytes::rd32(f + 20)))
        out += "/" + std::to_string(bytes::rdi32(size + 4));
      // Members are followed for this class alone, the one the outlines show as SEQUENCE.
      if (cls == 0x301B) {
        out += "{";
        self(self, AdlNodeAt(s, bytes::rd32(f + 24)), depth + 1);
        out += "}";
      }
      if (bytes::rd32(f + 4)) out += ",";
    }
  };
  const uint8_t* dcl = AdlNodeAt(s, bytes::rd32(s + 10));
  if (!dcl) return "no declare";
  out = "DECLARE " + name(dcl) + "{";
  field(field, AdlNodeAt(s, bytes::rd32(dcl + 28)), 0);
  // A second DECLARE would be marked in the text, so a result that kept more than the selected one
  // fails the comparison.
  return out + "}" + (bytes::rd32(dcl + 4) ? " and more" : "");
}

std::vector<uint8_t> rangeList(std::vector<std::pair<uint32_t, uint32_t>> ranges) {
  // The list is a count followed by pairs of offset and length, all 4-byte words: two ranges take
  // 4 + 8 * 2 = 20 bytes.
  std::vector<uint8_t> r(4 + 8 * ranges.size());
  bytes::wr32(r.data(), static_cast<uint32_t>(ranges.size()));
  for (size_t i = 0; i < ranges.size(); ++i) {
    bytes::wr32(r.data() + 4 + 8 * i, ranges[i].first);
    bytes::wr32(r.data() + 8 + 8 * i, ranges[i].second);
  }
  return r;
}

std::vector<std::string> nameList(const std::vector<uint8_t>& buffer) {
  std::vector<std::string> out;
  // The buffer starts with offsets to the names, counted from its own beginning and ended by a 0.
  // The bound of 300 lies above the 256 names that can be collected, so it does not cut off a
  // result.
  for (uint32_t i = 0; i < 300; ++i) {
    uint32_t at = bytes::rd32(buffer.data() + 4 * i);
    if (at == 0) break;
    out.emplace_back(reinterpret_cast<const char*>(buffer.data() + at));
  }
  return out;
}

struct Result {
  uint16_t code;
  std::vector<uint8_t> space;  // trimmed to its length when the code is 0
  std::vector<std::string> names;
  // The first word of the output buffer whatever the code was: the length of the space on success,
  // or the length needed when the buffer was too short.
  uint32_t firstWord;
};

Result byOffset(const std::vector<uint8_t>& dcl, std::vector<std::pair<uint32_t, uint32_t>> ranges,
                const uint32_t* selector = nullptr, uint32_t outLength = 4096,
                uint32_t nameLength = 4096) {
  auto r = rangeList(std::move(ranges));
  // At least 4 bytes are allocated so that the first word can be read back for any `outLength`;
  // the call itself is told the length asked for. The 4 extra zero bytes after the names stand
  // behind the end that the call is given.
  std::vector<uint8_t> out(std::max<uint32_t>(outLength, 4), 0xEE), names(nameLength + 4, 0);
  Token t;
  FMTXOFF(dcl.data(), selector, r.data(), outLength, out.data(), nameLength,
          nameLength ? names.data() : nullptr, t.b);
  Result res{t.number(), {}, {}, bytes::rd32(out.data())};
  EXPECT_EQ(t.severity(), res.code ? 3 : 0);
  if (res.code == 0) {
    // The space begins with its own length, so the 0xEE filling behind it is cut off and two
    // results can be compared byte for byte.
    res.space.assign(out.begin(), out.begin() + bytes::rd32(out.data()));
    if (nameLength) res.names = nameList(names);
  }
  return res;
}

std::vector<uint8_t> nameArray(const std::vector<std::string>& names) {
  // The table has one entry more than there are names, and that last 0 ends it. For one name B the
  // table takes 8 bytes, its entry is 8, and the text with its NUL brings the array to 10 bytes.
  std::vector<uint8_t> a(4 * (names.size() + 1), 0);
  for (size_t i = 0; i < names.size(); ++i) {
    // The offset is the size before the text is appended, so this has to come before the insert.
    bytes::wr32(a.data() + 4 * i, static_cast<uint32_t>(a.size()));
    a.insert(a.end(), names[i].begin(), names[i].end());
    a.push_back(0);
  }
  return a;
}

struct NameResult {
  uint16_t code;
  std::vector<uint8_t> space;
  std::vector<uint32_t> ranges;  // count, then pairs
  uint32_t firstWord;
};

NameResult byName(const std::vector<uint8_t>& dcl, const std::vector<std::string>& names,
                  const uint32_t* selector = nullptr, uint32_t outLength = 4096,
                  uint32_t rangeLength = 256) {
  auto a = nameArray(names);
  std::vector<uint8_t> out(std::max<uint32_t>(outLength, 4), 0xEE), ranges(rangeLength, 0);
  Token t;
  FMTXNAM(dcl.data(), selector, a.data(), outLength, out.data(), rangeLength, ranges.data(), t.b);
  NameResult res{t.number(), {}, {}, bytes::rd32(out.data())};
  EXPECT_EQ(t.severity(), res.code ? 3 : 0);
  if (res.code == 0) {
    res.space.assign(out.begin(), out.begin() + bytes::rd32(out.data()));
    uint32_t n = bytes::rd32(ranges.data());
    // The count itself and two words for each range: one range gives 3 words.
    for (uint32_t i = 0; i < 1 + 2 * n; ++i) res.ranges.push_back(bytes::rd32(ranges.data() + 4 * i));
  }
  return res;
}

}  // namespace

TEST(FieldExtraction, KeepsTheFieldsOfTheRangesWithTheirLevels) {
  auto dcl = compiled(kRecord);
  auto nested = compiled(kNested);
  // A selector is the number of the DECLARE and the number of the field in it, both from 1: {1, 2}
  // is SECOND and {2, 1} is KEYS. The rows without one get the first field of the first DECLARE.
  const uint32_t second[2] = {1, 2}, keys[2] = {2, 1};
  // The sizes of the levels are worked out again from what is kept: B alone shrinks S from 128 to
  // 16 bits. A single range over a whole sequence reports the sequence (D.S), but when MID is
  // covered by two ranges its members are reported one by one.
  struct Case {
    const std::vector<uint8_t>* space;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    const uint32_t* selector;
    std::string outline;
    std::vector<std::string> names;
  } cases[] = {
      {&dcl, {{4, 2}}, nullptr, "DECLARE D{SEQUENCE S/16{CHAR B/16}}", {"D.S.B"}},
      {&dcl, {{0, 16}}, nullptr, "DECLARE D{SEQUENCE S/128{CHAR A/32,CHAR B/16,CHAR C/80}}",
       {"D.S"}},
      {&dcl, {{0, 4}, {6, 10}}, nullptr, "DECLARE D{SEQUENCE S/112{CHAR A/32,CHAR C/80}}",
       {"D.S.A", "D.S.C"}},
      // Ranges in the order given: the members follow that order.
      {&dcl, {{6, 10}, {0, 4}}, nullptr, "DECLARE D{SEQUENCE S/112{CHAR C/80,CHAR A/32}}",
       {"D.S.C", "D.S.A"}},
      {&dcl, {{4, 12}}, nullptr, "DECLARE D{SEQUENCE S/96{CHAR B/16,CHAR C/80}}",
       {"D.S.B", "D.S.C"}},
      // Every opened level grows by what is kept below it; a later range goes
      // on in the level an earlier one opened.
      {&nested, {{2, 3}, {10, 4}}, nullptr,
       "DECLARE R{SEQUENCE TOP/56{SEQUENCE MID/24{CHAR P/24},CHAR T/32}}",
       {"R.TOP.MID.P", "R.TOP.T"}},
      {&nested, {{5, 5}, {2, 3}}, nullptr,
       "DECLARE R{SEQUENCE TOP/64{SEQUENCE MID/64{CHAR Q/40,CHAR P/24}}}",
       {"R.TOP.MID.Q", "R.TOP.MID.P"}},
      {&nested, {{2, 8}}, nullptr,
       "DECLARE R{SEQUENCE TOP/64{SEQUENCE MID/64{CHAR P/24,CHAR Q/40}}}", {"R.TOP.MID"}},
      {&nested, {{0, 3}}, second, "DECLARE R{CHAR SECOND/24}", {"R.SECOND"}},
      {&nested, {{1, 2}}, keys, "DECLARE K{SEQUENCE KEYS/16{CHAR K3/16}}", {"K.KEYS.K3"}},
  };
  for (const auto& c : cases) {
    auto r = byOffset(*c.space, c.ranges, c.selector);
    ASSERT_EQ(r.code, 0) << c.outline;
    EXPECT_EQ(outline(r.space), c.outline);
    EXPECT_EQ(r.names, c.names) << c.outline;
    // The new space answers queries as any declare space does.
    Token t;
    uint8_t answer[9] = {};
    FMTQDCL(r.space.data(), nullptr, answer, t.b);
    EXPECT_EQ(t.number(), 0);
  }
}

TEST(FieldExtraction, RefusesRangesThatDoNotCoverWholeFields) {
  auto dcl = compiled(kRecord);
  // The record has one DECLARE with one field, so {1, 2} and {2, 1} each go one too far, and 0 is
  // below the first number.
  const uint32_t noField[2] = {1, 2}, noDeclare[2] = {2, 1}, zero[2] = {0, 1};
  // For the range at 0xFFFFFFF0, offset plus length wraps in 32 bits to 0x10, which is 16 and just
  // the size of S. A check of the sum alone would accept it. The row with 17 ranges exceeds the 16
  // bytes of the field by one.
  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    const uint32_t* selector;
  } cases[] = {
      {"starts inside A", {{3, 2}}, nullptr},
      {"ends inside C", {{6, 5}}, nullptr},
      {"overlapping neighbours", {{0, 4}, {2, 4}}, nullptr},
      {"overlap further apart", {{0, 4}, {6, 10}, {0, 4}}, nullptr},
      {"beyond the field", {{6, 11}}, nullptr},
      {"offset beyond the field", {{0xFFFFFFF0u, 0x20}}, nullptr},
      {"no ranges", {}, nullptr},
      {"more ranges than the field has bytes", std::vector<std::pair<uint32_t, uint32_t>>(17, {0, 1}),
       nullptr},
      {"no second field", {{0, 4}}, noField},
      {"no second declare", {{0, 4}}, noDeclare},
      {"selector word 0", {{0, 4}}, zero},
  };
  for (const auto& c : cases) {
    auto r = byOffset(dcl, c.ranges, c.selector);
    EXPECT_EQ(r.code, 4) << c.what;
  }
}

TEST(FieldExtraction, ShortBuffersReceiveTheNeededLength) {
  auto dcl = compiled(kRecord);
  auto full = byOffset(dcl, {{4, 2}});
  ASSERT_EQ(full.code, 0);
  // The length of the full result serves as the expected value, so the test does not depend on how
  // large the nodes of a space are.
  uint32_t needed = static_cast<uint32_t>(full.space.size());
  // Six bytes are too few for the space but enough to be told the length needed; with 5 the
  // arguments themselves are refused, as BadArgumentsAndSpaces checks.
  auto shortOut = byOffset(dcl, {{4, 2}}, nullptr, 6);
  EXPECT_EQ(shortOut.code, 4);
  EXPECT_EQ(shortOut.firstWord, needed);
  // A buffer of exactly the reported length has to do, so a caller can ask once, allocate and call
  // again.
  auto exact = byOffset(dcl, {{4, 2}}, nullptr, needed);
  ASSERT_EQ(exact.code, 0);
  EXPECT_EQ(exact.space, full.space);
  // Names: a 4-byte table entry and a 0 entry, then "D.S.B" and its NUL.
  auto shortNames = byOffset(dcl, {{4, 2}}, nullptr, 4096, 13);
  EXPECT_EQ(shortNames.code, 4);
  // 4 + 4 + 6 = 14 bytes are just enough; the 13 tried above are one short.
  auto exactNames = byOffset(dcl, {{4, 2}}, nullptr, 4096, 14);
  ASSERT_EQ(exactNames.code, 0);
  EXPECT_EQ(exactNames.names, std::vector<std::string>{"D.S.B"});
  // Without a name buffer nothing else is asked for.
  EXPECT_EQ(byOffset(dcl, {{4, 2}}, nullptr, 4096, 0).code, 0);

  auto named = byName(dcl, {"B"}, nullptr, 6);
  // A short buffer has the code 5 here, where FMTXOFF gives 4; the needed length is reported in
  // the same way.
  EXPECT_EQ(named.code, 5);
  EXPECT_EQ(named.firstWord, needed);
}

TEST(FieldExtraction, ByNameGivesTheRangesAndTheSameSpace) {
  auto dcl = compiled(kRecord);
  auto nested = compiled(kNested);
  auto b = byName(dcl, {"B"});
  ASSERT_EQ(b.code, 0);
  // One range, at offset 4 with length 2: the same range that is passed to FMTXOFF in the next
  // check.
  EXPECT_EQ(b.ranges, (std::vector<uint32_t>{1, 4, 2}));
  EXPECT_EQ(b.space, byOffset(dcl, {{4, 2}}).space);

  // A name may leave out outer levels (TOP.T) or be complete (R.TOP.MID.P). Ranges and fields come
  // in the order of the names, so T at 10 precedes P at 2.
  auto two = byName(nested, {"TOP.T", "R.TOP.MID.P"});
  ASSERT_EQ(two.code, 0);
  EXPECT_EQ(two.ranges, (std::vector<uint32_t>{2, 10, 4, 2, 3}));
  EXPECT_EQ(outline(two.space), "DECLARE R{SEQUENCE TOP/56{CHAR T/32,SEQUENCE MID/24{CHAR P/24}}}");

  const uint32_t keys[2] = {2, 1}, second[2] = {1, 2}, none[2] = {1, 3};
  // The range buffer needs 4 + 8 * n bytes: 20 hold two ranges and 19 do not, which gives 5. Below
  // 12 not even one fits, and that counts as a bad argument, 1. K1 and K2 are refused because a
  // range is in whole bytes and each of them is half of one.
  struct Case {
    const char* what;
    const std::vector<uint8_t>* space;
    std::vector<std::string> names;
    const uint32_t* selector;
    uint32_t rangeLength;
    uint16_t code;
  } cases[] = {
      {"key at bit 4", &nested, {"K2"}, keys, 256, 4},
      {"4-bit key", &nested, {"K1"}, keys, 256, 4},
      {"whole byte of keys", &nested, {"K3"}, keys, 256, 0},
      {"unknown name", &dcl, {"Z"}, nullptr, 256, 8},
      {"name of another field", &nested, {"P"}, second, 256, 8},
      {"no such field", &nested, {"P"}, none, 256, 3},
      {"two names, room for one", &dcl, {"A", "B"}, nullptr, 19, 5},
      {"two names, room for two", &dcl, {"A", "B"}, nullptr, 20, 0},
      {"overlapping names", &nested, {"MID", "P"}, nullptr, 256, 1},
      {"range buffer below 12", &dcl, {"B"}, nullptr, 11, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(byName(*c.space, c.names, c.selector, 4096, c.rangeLength).code, c.code) << c.what;
}

TEST(FieldExtraction, BadArgumentsAndSpaces) {
  auto dcl = compiled(kRecord);
  auto r = rangeList({{4, 2}});
  std::vector<uint8_t> out(256);
  // Each call has a new token, so a code left from the call before cannot pass for the result.
  auto offsetCode = [&](const void* space, const void* ranges, uint32_t outLength, void* o,
                        uint32_t nameLength, void* names) {
    Token t;
    FMTXOFF(space, nullptr, ranges, outLength, o, nameLength, names, t.b);
    return t.number();
  };
  EXPECT_EQ(offsetCode(nullptr, r.data(), 256, out.data(), 0, nullptr), 1);
  EXPECT_EQ(offsetCode(dcl.data(), nullptr, 256, out.data(), 0, nullptr), 1);
  EXPECT_EQ(offsetCode(dcl.data(), r.data(), 5, out.data(), 0, nullptr), 1);
  EXPECT_EQ(offsetCode(dcl.data(), r.data(), 256, nullptr, 0, nullptr), 1);
  // A name length other than 0 requires a name buffer; a length of 0 with a null pointer, as in
  // the calls above, is allowed.
  EXPECT_EQ(offsetCode(dcl.data(), r.data(), 256, out.data(), 16, nullptr), 1);
  // No token: nothing is written.
  std::vector<uint8_t> before = out;
  FMTXOFF(dcl.data(), nullptr, r.data(), 256, out.data(), 0, nullptr, nullptr);
  FMTXNAM(dcl.data(), nullptr, nameArray({"B"}).data(), 256, out.data(), 64, out.data(), nullptr);
  EXPECT_EQ(out, before);

  // A space that does not link: a reference beyond its end.
  auto broken = dcl;
  // The word at offset 10 refers to the first DECLARE. The size of the space is the smallest
  // offset that lies outside it, so this tests the exact limit.
  bytes::wr32(broken.data() + 10, static_cast<uint32_t>(broken.size()));
  EXPECT_EQ(offsetCode(broken.data(), r.data(), 256, out.data(), 0, nullptr), 6);
  EXPECT_EQ(byName(broken, {"B"}).code, 6);
  // A plan space has no DECLARE chain and no AIDS.
  auto plan = cpbtest::compileAdl(
      "D: DECLARE BEGIN; F: CHAR LENGTH(2); G: CHAR LENGTH(2); END;\n"
      "P: PLAN (F: INPUT, G: OUTPUT) BEGIN; G <- F; END;\n");
  ASSERT_EQ(plan.code, 0) << plan.list;
  EXPECT_EQ(offsetCode(plan.pln.data(), rangeList({{0, 2}}).data(), 256, out.data(), 0, nullptr), 4);
  EXPECT_EQ(byName(plan.pln, {"F"}).code, 6);
  // An empty space has no DECLARE.
  uint8_t empty[6] = {6, 0, 0, 0, 0x35, 0x30};
  EXPECT_EQ(offsetCode(empty, r.data(), 256, out.data(), 0, nullptr), 4);
}

TEST(FieldExtraction, SharedSubtreesAreWrittenOncePerReference) {
  // The constant's node is referenced by both fields' LENGTH attributes: each
  // kept field carries a copy of its own, and the space still links.
  auto dcl = compiled(
      "D: DECLARE BEGIN;\n"
      "  N: CONSTANT 3;\n"
      "  S: SEQUENCE BEGIN; A: CHAR LENGTH(N); B: CHAR LENGTH(N); END;\n"
      "END;\n");
  // N takes no bytes of the record: A is at 0 to 2 and B at 3 to 5, so {0, 6} is all of S and {3,
  // 3} is B alone.
  auto r = byOffset(dcl, {{0, 6}});
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(outline(r.space), "DECLARE D{SEQUENCE S/48{CHAR A/24,CHAR B/24}}");
  auto one = byOffset(dcl, {{3, 3}});
  ASSERT_EQ(one.code, 0);
  EXPECT_EQ(outline(one.space), "DECLARE D{SEQUENCE S/24{CHAR B/24}}");
}

TEST(FieldExtractionLimits, AtMost256NamesAreCollected) {
  // Three hundred fields of one byte each: field Fk is at offset k, and 300 ranges are still no
  // more than the field has bytes.
  std::string text = "D: DECLARE BEGIN;\n S: SEQUENCE BEGIN;\n";
  for (int k = 0; k < 300; ++k) text += "  F" + std::to_string(k) + ": CHAR LENGTH(1);\n";
  text += " END;\nEND;\n";
  auto dcl = compiled(text.c_str());
  std::vector<std::pair<uint32_t, uint32_t>> each, first256;
  for (uint32_t k = 0; k < 300; ++k) each.push_back({k, 1});
  for (uint32_t k = 0; k < 256; ++k) first256.push_back({k, 1});
  // Both buffers have 65536 bytes, so the refusal comes from the number of names and not from a
  // lack of room. The ranges are adjacent but separate, and each one adds a name.
  EXPECT_EQ(byOffset(dcl, each, nullptr, 1 << 16, 1 << 16).code, 4);
  // Without a name buffer no name is collected.
  EXPECT_EQ(byOffset(dcl, each, nullptr, 1 << 16, 0).code, 0);
  auto most = byOffset(dcl, first256, nullptr, 1 << 16, 1 << 16);
  ASSERT_EQ(most.code, 0);
  ASSERT_EQ(most.names.size(), 256u);
  // The last name shows that the 256th was kept and that none was dropped to stay within the
  // limit.
  EXPECT_EQ(most.names.back(), "D.S.F255");
}
