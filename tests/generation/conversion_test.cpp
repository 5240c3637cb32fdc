#include "src/generation/conversion.h"

#include <gtest/gtest.h>

namespace sumivex {
namespace {
TEST(StrToInt, Smoke) { EXPECT_EQ(StrToInt("12"), 12); }
}  // namespace
}  // namespace sumivex
