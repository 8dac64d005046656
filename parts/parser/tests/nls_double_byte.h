// A double-byte national-language set-up: lead bytes 81-9F and E0-FC, capitals
// 8260-8279, small letters 8281-829A.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "zvqcmn40.h"

class DoubleByteNls : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    s.dbcs = 1;
    s.dbcsBlank[0] = 0x81;
    s.dbcsBlank[1] = 0x40;
    // A bound takes one byte here, so four bytes hold two ranges; in the capital and small letter
    // ranges a bound takes two bytes, so four bytes hold one range of 26 letters.
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof(lead));
    const uint8_t upper[] = {0x82, 0x60, 0x82, 0x79, 0};
    const uint8_t lower[] = {0x82, 0x81, 0x82, 0x9A, 0};
    std::memcpy(s.upperRanges, upper, sizeof(upper));
    std::memcpy(s.lowerRanges, lower, sizeof(lower));
    // The count of 6 leaves out the literal's terminating null.
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};
