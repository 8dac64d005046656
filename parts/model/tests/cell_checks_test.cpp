// Number texts of table cells and numeric ranges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nls_fixture.h"
#include "zvqcmn40.h"

namespace {

// Starts the library before the test body and ends it afterwards. gtest calls TearDown even when
// the assertion in SetUp fails, though the test body is skipped then.
class Numbers : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    // Exactly six bytes are copied, without a terminator, over a structure that was zeroed first.
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

// CheckNumber rewrites the text in place: "  7" loses its blanks and becomes "7", while the blank
// inside "- 12" becomes a zero, giving "-012". A blank or empty text becomes "0" but reports 99.
// "12." passes when decimals are permitted and gives 12 when they are not. A row with a null `out`
// leaves the resulting text unchecked.
TEST_F(Numbers, CheckNumber) {
  struct Case {
    const char* in;
    uint32_t decimals, code;
    const char* out;
  } const cases[] = {
      {"   ", 0, 99, "0"},  {"", 0, 99, "0"},      {"- 12", 0, 0, "-012"}, {"12 ", 0, 0, "12"},
      {"  7", 0, 0, "7"},   {"1 2", 0, 1, nullptr}, {"1+2", 0, 1, nullptr}, {"1.2.3", 2, 1, nullptr},
      {"12.", 0, 12, nullptr}, {"12.", 2, 0, "12."}, {"1a", 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char text[32];
    // The literals must be copied, because CheckNumber writes into its argument.
    std::strcpy(text, c.in);
    EXPECT_EQ(CheckNumber(text, c.decimals), c.code);
    if (c.out != nullptr) {
      EXPECT_STREQ(text, c.out);
    }
  }
  // An overlong number gets the same code 1 as a malformed one. Comparing the whole string shows
  // that the refusal comes before the in-place editing.
  std::string huge(300, '1');
  EXPECT_EQ(CheckNumber(huge.data(), 0), 1u);
  EXPECT_EQ(huge, std::string(300, '1')) << "refused without writing";
}

// `length` is the whole field, sign and decimal point included: "5", signed with 2 decimals in 5
// positions, gives "+5.00". Codes 10 and 13 still deliver a shortened value ("001.23", "12345"),
// whereas 12 writes nothing. Surplus leading zeros do not count as overflow, so "0012" fits 3
// positions as "012" with code 0.
TEST_F(Numbers, ValidateRangeLen) {
  struct Case {
    const char* in;
    uint32_t isSigned, decimals, length, code;
    const char* out;
  } const cases[] = {
      {"5", 1, 2, 5, 0, "+5.00"},      {"123", 0, 0, 5, 0, "00123"},  {"123456", 0, 0, 5, 13, "12345"},
      {"-7", 1, 0, 4, 0, "-007"},      {"1.234", 0, 2, 6, 10, "001.23"}, {"1.5", 0, 0, 4, 12, nullptr},
      {"0012", 0, 0, 3, 0, "012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char out[32];
    std::memset(out, 'Z', sizeof out);
    out[sizeof out - 1] = 0;
    EXPECT_EQ(ValidateRangeLen(c.in, c.isSigned, c.decimals, c.length, out), c.code);
    if (c.out != nullptr) {
      // Only the first `length` bytes are compared, so the test does not demand a terminator
      // behind the field.
      EXPECT_EQ(std::string(out, c.length), c.out);
    } else {
      EXPECT_EQ(out[0], 'Z') << "not written";
    }
  }
  char out[32];
  std::memset(out, 'Z', sizeof out);
  // A length of 21 is refused even for the one-digit value "1", so the field length decides here
  // and not the text.
  EXPECT_EQ(ValidateRangeLen("1", 0, 0, 21, out), kRangeRefused);
  EXPECT_EQ(out[0], 'Z');
}

// The result carries the failing text in its upper half (1 low, 2 high) and the reason in its
// lower half. Both texts are checked before either is formatted: "1" with "+2" in an unsigned
// field reports the high text and leaves "1" unpadded. Reason 10 still formats, so "1" and "2.345"
// become "01.00" and "02.34". Failures of the formatting step stop there: with "123456" as the low
// text, the high "1" stays as it was.
TEST_F(Numbers, RangePairs) {
  struct Case {
    const char *low, *high;
    uint32_t decimals, isSigned, length, result;
    const char *lowOut, *highOut;
  } const cases[] = {
      {"", "  ", 0, 0, 4, (1u << 16) | 99, "0", "0"},
      {"", "12", 0, 0, 4, 0, "0000", "0012"},
      {"1", "+2", 0, 0, 4, (2u << 16) | 11, "1", "+2"},
      {"-1", "2", 0, 0, 4, (1u << 16) | 11, "-1", "2"},
      {"-1", "2", 0, 1, 4, 0, "-001", "+002"},
      {"1x", "2", 0, 1, 4, (1u << 16) | 1, nullptr, "2"},
      {"1", "2x", 0, 1, 4, (2u << 16) | 1, "1", nullptr},
      {"1.234", "2", 2, 0, 5, (1u << 16) | 10, "01.23", "02.00"},
      {"1", "2.345", 2, 0, 5, (2u << 16) | 10, "01.00", "02.34"},
      {"1.234", "123456", 2, 0, 5, (1u << 16) | 10, "01.23", "123456"},
      {"123456", "1", 0, 0, 5, (1u << 16) | 13, "123456", "1"},
      {"1", "1.5", 0, 0, 5, (2u << 16) | 12, "00001", "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.low) + "/" + c.high);
    // Both texts are edited in place, and a formatted value can be longer than its input, so each
    // gets a roomy buffer of its own.
    char low[32], high[32];
    std::strcpy(low, c.low);
    std::strcpy(high, c.high);
    EXPECT_EQ(DteValidateRangeStrings(low, high, c.decimals, c.isSigned, c.length), c.result);
    if (c.lowOut != nullptr) {
      EXPECT_STREQ(low, c.lowOut);
    }
    if (c.highOut != nullptr) {
      EXPECT_STREQ(high, c.highOut);
    }
  }
  // A field the work areas cannot hold is refused before either text changes.
  char low[32] = " 1", high[32] = " 2";
  // The leading blanks are the evidence: the number check removes them, so finding them afterwards
  // shows that the length was tested first.
  EXPECT_EQ(DteValidateRangeStrings(low, high, 0, 0, 21), (1u << 16) | kRangeRefused);
  EXPECT_STREQ(low, " 1");
  EXPECT_STREQ(high, " 2");
}

// One call of ProcessCellData with its expected code. `out` is null in rows that expect a failure.
struct CellCase {
  uint32_t type, width, decimals, upper;
  const char* text;
  uint32_t code;
  const char* out;  // exactly `width` bytes on 0
};

// Runs each row against a prefilled output, so that a success must write exactly `width` bytes and
// a failure must leave the first byte alone.
void expectCells(const CellCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const CellCase& c = cases[i];
    SCOPED_TRACE(std::to_string(c.type) + " '" + c.text + "'");
    std::string text(c.text);
    // The cell text is passed as writable memory. Padding with zero bytes keeps it terminated and
    // gives every row the same 300 bytes behind the pointer.
    text.resize(300, 0);
    char out[300];
    std::memset(out, 'Z', sizeof out);
    EXPECT_EQ(ProcessCellData(c.type, c.width, c.decimals, out, c.upper, text.data()), c.code);
    if (c.code == kCellValid) {
      EXPECT_EQ(std::string(out, c.width), c.out);
      EXPECT_EQ(out[c.width], 'Z') << "nothing past the width";
    } else {
      EXPECT_EQ(out[0], 'Z') << "output untouched on failure";
    }
  }
}

// A numeric column spends its first position on the sign, so width 4 holds three digits and
// "12345" fails with 22. Surplus decimals are cut without an error, unlike in ValidateRangeLen:
// "1.234" gives " 01.23". A HEX text must fill the width once outer blanks are gone, yet an empty
// one is accepted and becomes zeros.
TEST_F(Numbers, Cells) {
  const CellCase cases[] = {
      // Numeric columns: a blank sign unless negative.
      {5, 4, 0, 0, "-7", 0, "-007"},
      {5, 4, 0, 0, "7", 0, " 007"},
      {0, 4, 0, 0, "   ", 0, " 000"},
      {5, 4, 0, 0, "x", 20, nullptr},
      {7, 4, 0, 0, "12345", 22, nullptr},
      {6, 6, 2, 0, "1.234", 0, " 01.23"},
      {5, 4, 0, 0, "12.7", 0, " 012"},
      {5, 21, 0, 0, "1", kCellRefused, nullptr},
      {5, 3, 2, 0, "1", kCellRefused, nullptr},
      // HEX: every position given.
      {3, 4, 0, 0, "ab", 21, nullptr},
      {3, 4, 0, 0, "AB12", 0, "AB12"},
      {3, 4, 0, 0, " ab12 ", 0, "ab12"},
      {3, 4, 0, 1, "ab12", 0, "AB12"},
      {3, 4, 0, 0, "AG12", 21, nullptr},
      {3, 4, 0, 0, "", 0, "0000"},
      // Character columns: filled, cut at the width, upper-cased on request.
      {1, 5, 0, 0, "ab", 0, "ab   "},
      {1, 5, 0, 1, "ab", 0, "AB   "},
      {1, 2, 0, 0, "abcd", 0, "ab"},
      {9, 3, 0, 0, "", 0, "   "},
      {4, 3, 0, 0, "abcd", 33, nullptr},
      {10, 3, 0, 0, "a", kCellRefused, nullptr},
      {1, 257, 0, 0, "a", kCellRefused, nullptr},
  };
  expectCells(cases, sizeof cases / sizeof cases[0]);
  // The width is 4 and longer character texts are normally cut, so it is the 257-byte input itself
  // that is refused.
  std::string huge(257, 'a');
  char out[8];
  EXPECT_EQ(ProcessCellData(1, 4, 0, out, 1, huge.data()), kCellRefused);
  EXPECT_EQ(huge, std::string(257, 'a')) << "a refused text is not upper-cased";
}

class DoubleByteCells : public DoubleByteNls {};

// A type 2 column is padded with the pair 81 40; in an odd width the last byte becomes a single
// blank, as width 5 shows. Upper-casing leaves the pair 82 81 unchanged. For type 4, two pairs do
// not fit width 4 but do fit width 6, where two single blanks follow them.
TEST_F(DoubleByteCells, TypesDemandTheirByteForms) {
  const CellCase cases[] = {
      {2, 4, 0, 0, "AB", 32, nullptr},
      {2, 4, 0, 0, "\x82\x60", 0, "\x82\x60\x81\x40"},
      {2, 5, 0, 0, "", 0, "\x81\x40\x81\x40 "},
      {2, 4, 0, 1, "\x82\x81", 0, "\x82\x81\x81\x40"},
      {1, 4, 0, 0, "\x82\x60", 31, nullptr},
      {1, 4, 0, 1, "ab", 0, "AB  "},
      {4, 4, 0, 0, "\x82\x60\x82\x60", 33, nullptr},
      {4, 6, 0, 0, "\x82\x60\x82\x60", 0, "\x82\x60\x82\x60  "},
  };
  expectCells(cases, sizeof cases / sizeof cases[0]);
}

// With double-byte support off, type 2 no longer rejects "AB" with 32, but the padding is still
// the pair 81 40. There is no fixture here, so the test initializes and terminates the library
// itself.
TEST(SingleByteCells, DoubleByteColumnsAcceptAnyTextWhenDoubleByteIsOff) {
  NlsSettings s = DoubleByteNls::settings(false);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  const CellCase cases[] = {{2, 4, 0, 0, "AB", 0, "AB\x81\x40"}};
  expectCells(cases, 1);
  CmnTerminate();
}

}  // namespace
