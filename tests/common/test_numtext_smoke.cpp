/*
 * Checks that a float holding a whole value prints as bare digits.
 */
#include <gtest/gtest.h>

#include "common/numtext.h"

TEST(NumTextSmoke, ShortestForm) { EXPECT_EQ(cw::NumText(4160.0f), "4160"); }
