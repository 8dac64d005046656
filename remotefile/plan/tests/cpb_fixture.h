// Shared set-up of the plan builder tests: every pool closed before and after a
// test, so each test starts from the state a build starts from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bytes.h"
#include "plan/cpb.h"

class CpbTest : public ::testing::Test {
 public:
  void SetUp() override { closeAll(); }
  void TearDown() override { closeAll(); }

  static void closeAll() {
    CpbCloseCip();
    CpbCloseCoc();
    CpbCloseCs();
    CpbCloseVds();
    CpbCloseWrkSpc();
    CpbCloseLibFct();
    CpbClosePp();
    CpbArrayClose();
    CpbStartConversionPlanSpace();
    Cpb_Exception_Pointer = 0;
    ulPlanFlagList = 0;
  }
  // Opens what one plan is built in (and the work space of the build).
  static void openPlan() {
    ASSERT_EQ(CpbOpenCoc(), 0);
    ASSERT_EQ(CpbOpenCs(), 0);
    ASSERT_EQ(CpbOpenCip(), 0);
    ASSERT_EQ(CpbOpenVds(), 0);
    ASSERT_EQ(CpbOpenLibFct(), 0);
    if (!CpbVds.wrkOpen) {
      ASSERT_EQ(CpbOpenWrkSpc(), 0);
    }
  }
  static void closePlan() {
    CpbCloseCip();
    CpbCloseCoc();
    CpbCloseCs();
    CpbCloseVds();
    CpbCloseLibFct();
  }

  static std::vector<uint8_t> cd() {
    uint32_t size = 0;
    EXPECT_EQ(CpbGetSizeCd(&size), 0);
    std::vector<uint8_t> out(size);
    if (size) {
      EXPECT_EQ(CpbGetCd(out.data()), 0);
    }
    return out;
  }
  static std::vector<uint8_t> cs() {
    uint32_t size = 0;
    EXPECT_EQ(CpbGetSizeCs(&size), 0);
    std::vector<uint8_t> out(size);
    if (size) {
      EXPECT_EQ(CpbGetCs(out.data()), 0);
    }
    return out;
  }
  static uint32_t cdSize() {
    uint32_t size = 0;
    EXPECT_EQ(CpbGetSizeCd(&size), 0);
    return size;
  }
  static uint32_t putCd(const std::vector<uint8_t>& value) {
    uint32_t offset = 0xFFFFFFFF;
    EXPECT_EQ(CpbPutCd(value.data(), static_cast<uint32_t>(value.size()), &offset), 0);
    return offset;
  }
  // A u16-prefixed name.
  static std::vector<uint8_t> prefixed(const std::string& name) {
    std::vector<uint8_t> out(2 + name.size());
    bytes::wr16(out.data(), static_cast<uint16_t>(name.size() + 2));
    std::copy(name.begin(), name.end(), out.begin() + 2);
    return out;
  }
};
