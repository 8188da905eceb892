#include <gtest/gtest.h>

#include "framework/Afx.h"

TEST(Smoke, Runs) { EXPECT_NE(GetDesktopWindow(), nullptr); }
