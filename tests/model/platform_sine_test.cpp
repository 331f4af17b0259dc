// SPDX-License-Identifier: MIT
// Sine and cosine come from the platform's C library. Far out the libraries
// disagree: MinGW's sin and cos (x87 fsin and fcos) reduce the radians with a
// 66-bit pi, glibc's exactly, and from about 1e10 degrees the speeds at
// release begin to differ between them by a float or more; from 1e15 degrees,
// where a double holds the typed angle no closer than an eighth of a degree,
// nearly always. The program takes the platform's word there as everywhere
// (README.md, "Platforms", has the measurements). These throws hold that
// choice on each platform the tests run on: the speeds at release are that
// platform's own sine and cosine, each rounded once, and the throw still
// flies to its end.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/flight_run.h"
#include "model/number_text.h"
#include "tests/support/flight_views.h"

namespace vornak {
namespace {

using testing::Op;
using testing::RecordingView;

class FarAngleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FarAngleTest, ThrowsWithThePlatformsOwnSineAndCosine) {
  const std::string& alpha = GetParam();
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"10", "1", alpha, "0"}, view);

  const double radians = ParseNumber(alpha) * 3.141592654 / 180;
  EXPECT_EQ(s.vy0, static_cast<float>(10 * std::sin(radians)));
  EXPECT_EQ(s.vx0, static_cast<float>(10 * std::cos(radians) + 1));
  EXPECT_LE(std::fabs(s.vy0), 10.0f);
  EXPECT_LE(std::fabs(s.vx0 - 1), 10.0f);
  ASSERT_FALSE(view.calls.empty());
  EXPECT_EQ(view.calls.back().op, Op::FocusCommand4) << "the throw lands";
}

INSTANTIATE_TEST_SUITE_P(Angles, FarAngleTest,
                         ::testing::Values("30000000000", "1000000000000000",
                                           "11000000000000000000", "-5" + std::string(20, '0'),
                                           "1" + std::string(300, '0')));

}  // namespace
}  // namespace vornak
