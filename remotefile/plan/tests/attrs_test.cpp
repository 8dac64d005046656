// Attribute readers over compiled declarations.
#include <cstring>

#include "adl_fixture.h"

namespace {

using cpbtest::compileAdl;
using cpbtest::Linked;

constexpr uint16_t kCcsid = 0x3034, kSgnPls = 0x3048, kScale = 0x3044, kLength = 0x302B,
                   kJustify = 0x3001;

AidsEntry* field(const Linked& l, const char* name) {
  AidsEntry* e = nullptr;
  uint16_t depth = 0;
  EXPECT_EQ(CpbAidsFindId(l.table, name, nullptr, &e, &depth), 0) << name;
  return e;
}

int32_t intAt(const uint8_t* value) { return bytes::rdi32(value); }

TEST(Attributes, OwnAttributeThenTheDeclaresDefault) {
  auto c = compileAdl(
      "D: DECLARE BEGIN;\n DEFAULT CHAR CCSID(500);\n R: SEQUENCE BEGIN;\n"
      "  A: CHAR LENGTH(2);\n  B: CHAR LENGTH(2) CCSID(37);\n  P: PACKED PRECISION(5);\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  const uint8_t* value = nullptr;
  ASSERT_EQ(CpbGetAidsAttrValue(field(l, "A"), kCcsid, &value), 0);
  EXPECT_EQ(intAt(value), 500);
  ASSERT_EQ(CpbGetAidsAttrValue(field(l, "B"), kCcsid, &value), 0);
  EXPECT_EQ(intAt(value), 37);
  const uint8_t* attr = nullptr;
  EXPECT_EQ(CpbSearchAttr(field(l, "A"), kJustify, &attr), 0);  // a built-in default
  EXPECT_EQ(CpbSearchAttr(field(l, "P"), kCcsid, &attr), 2);    // the PACKED default has none
  // Only the given chain, no default.
  EXPECT_EQ(CpbGetAttrValue(kCcsid, field(l, "A")->pAttr, &attr), 2);
  EXPECT_EQ(CpbGetAttrValue(kCcsid, field(l, "B")->pAttr, &attr), 0);
  // A DECLARE node without defaults: no DEFAULT for the type.
  AidsEntry bare = *field(l, "A");
  bare.pAttr = nullptr;
  bare.pDcl = nullptr;
  EXPECT_EQ(CpbSearchAttr(&bare, kCcsid, &attr), 1);
}

TEST(Attributes, HexadecimalCodesRepeatTheirLastDigit) {
  auto c = compileAdl("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n"
                      "  Z1: ZONED PRECISION(5) SGNPLS(X'C') SGNMNS(X'9');\n"
                      "  Z2: ZONED PRECISION(5) SGNPLS(X'D3') SGNMNS(X'9');\n"
                      "  Z3: ZONED PRECISION(5) SGNPLS(X'ABCDEF1') SGNMNS(X'9');\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  struct Case {
    const char* name;
    uint8_t bytes[4];
  } cases[] = {{"Z1", {0xCC, 0xCC, 0xCC, 0xCC}},
               {"Z2", {0xD3, 0x33, 0x33, 0x33}},
               {"Z3", {0xAB, 0xCD, 0xEF, 0x11}}};
  for (const auto& k : cases) {
    uint32_t v = 0;
    ASSERT_EQ(CpbGetHexAttrValue(kSgnPls, field(l, k.name)->pAttr, &v), 0) << k.name;
    EXPECT_EQ(std::memcmp(&v, k.bytes, 4), 0) << k.name << std::hex << " " << v;
  }
  uint32_t v = 0;
  EXPECT_EQ(CpbGetHexAttrValue(kCcsid, field(l, "Z1")->pAttr, &v), 2);
  EXPECT_EQ(CpbGetHexAttrValue(0x3041 /* PRECISION: an integer */, field(l, "Z1")->pAttr, &v), 3);
}

TEST(Attributes, EqualValuesThroughNamedConstants) {
  auto c = compileAdl("D: DECLARE BEGIN;\n TWO: CONSTANT 2;\n DUO: CONSTANT TWO;\n"
                      " R: SEQUENCE BEGIN;\n  P1: PACKED PRECISION(5) SCALE(TWO);\n"
                      "  P2: PACKED PRECISION(7) SCALE(DUO);\n  P3: PACKED PRECISION(5) SCALE(3);\n"
                      "  Z1: ZONED PRECISION(5) SGNPLS(X'C') SGNMNS(X'9');\n"
                      "  Z2: ZONED PRECISION(5) SGNPLS(X'C') SGNMNS(X'9');\n"
                      "  Z3: ZONED PRECISION(5) SGNPLS(X'CD') SGNMNS(X'9');\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  struct Case {
    const char *a, *b;
    uint16_t attr, result;
    uint32_t equal;
  } cases[] = {{"P1", "P2", kScale, 0, 1}, {"P1", "P3", kScale, 0, 0}, {"Z1", "Z2", kSgnPls, 0, 1},
               {"Z1", "Z3", kSgnPls, 0, 0}, {"Z1", "P1", kCcsid, 1, 0}};
  for (const auto& k : cases) {
    uint32_t equal = 99;
    EXPECT_EQ(CpbCheckEqualAttr(field(l, k.a), field(l, k.b), k.attr, &equal), k.result)
        << k.a << " " << k.b;
    EXPECT_EQ(equal, k.equal) << k.a << " " << k.b;
  }
}

TEST(Attributes, LengthValues) {
  auto c = compileAdl("D: DECLARE BEGIN;\n K: CONSTANT 6;\n R: SEQUENCE BEGIN;\n"
                      "  N: BINARY;\n  S: BINARY SCALE(0);\n  F: CHAR LENGTH(K);\n"
                      "  A: CHAR LENGTH(N) MAXLEN(10) MAXALC(TRUE);\n"
                      "  B: CHAR LENGTH(S) MAXLEN(10) MAXALC(TRUE);\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  // The compiler refuses a scaled length field: S gets SCALE 1 in the copy.
  const uint8_t* scale = nullptr;
  ASSERT_EQ(CpbGetAttrValue(kScale, field(l, "S")->pAttr, &scale), 0);
  bytes::wr32(const_cast<uint8_t*>(scale) + 4, 1);
  struct Case {
    const char* name;
    uint16_t result;
    uint32_t runTime, value;
    const char* referenced;
  } cases[] = {{"F", 0, 0, 6, nullptr}, {"A", 0, 1, 0, "N"}, {"B", 10, 0, 0, nullptr}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    AidsEntry* e = field(l, k.name);
    const uint8_t* attr = nullptr;
    ASSERT_EQ(CpbSearchAttr(e, kLength, &attr), 0);
    AidsEntry* referenced = nullptr;
    uint32_t runTime = 9, value = 0, position = 0;
    CpbOperandDescriptor d{};
    EXPECT_EQ(CpbGetVarAttr(e, 0, attr, 0, l.table, &referenced, nullptr, &runTime, &value, &d,
                            &position),
              k.result);
    if (k.result) continue;
    EXPECT_EQ(runTime, k.runTime);
    if (!k.runTime) {
      EXPECT_EQ(value, k.value);
    }
    if (k.referenced) {
      ASSERT_NE(referenced, nullptr);
      EXPECT_STREQ(referenced->pszName, k.referenced);
    }
  }
}

}  // namespace
