#include <gtest/gtest.h>

#include "YRBAYZ40.h"

TEST(Entry, NullBlock) { EXPECT_EQ(YRBCLMCP(nullptr), 12); }
