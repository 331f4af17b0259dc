// SPDX-License-Identifier: MIT
// A throw and its report, bit for bit. The expected values come from a
// separate, plain reference of the flight and report arithmetic,
// tests/reference/flight_reference.py, which prints the rows of kThrows; run
// it again after a deliberate change of the arithmetic and review the diff.
// flight_exact_table_matches_reference fails while the two differ.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/flight_run.h"
#include "report/report_text.h"
#include "tests/support/flight_views.h"

namespace vornak {
namespace {

using testing::Call;
using testing::Op;
using testing::RecordingView;

struct Inputs {
  const char* Va;
  const char* Vb;
  const char* alpha;
  const char* h;
};

// The samples a flight stored and the dots it drew.
struct Drawn {
  int nSamples;
  int dots;
  std::array<std::uint32_t, 2> lastDot;  // x, y of the last dot; zero without dots
};

// What a throw leaves behind: the float bits of the fields the report and
// the next throw see, the samples and dots, and the report's text.
struct ExactThrow {
  Inputs inputs;
  std::array<std::uint32_t, 7> fields;  // x, y, vx, vy, t, vx0, vy0 after the flight
  Drawn drawn;
  const char* report;
};

void PrintTo(const ExactThrow& c, std::ostream* os) {
  *os << "Va \"" << c.inputs.Va << "\", Vb \"" << c.inputs.Vb << "\", alpha \"" << c.inputs.alpha
      << "\", h \"" << c.inputs.h << '"';
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Bits in hex with the float they stand for, so a failure says how far off.
std::string Shown(std::uint32_t bits) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%08x (%.9g)", static_cast<unsigned>(bits),
                static_cast<double>(std::bit_cast<float>(bits)));
  return text;
}

const ExactThrow kThrows[] = {
    // all boxes empty: y is exactly 0 in step 1, not below ground, so the ball drops once
    {{"", "", "", ""},
     {0x00000000, 0xb352ab0c, 0x00000000, 0xba8094e6, 0x3951b717, 0x00000000, 0x00000000},
     {0, 0, {0x00000000, 0x00000000}},
     "Distance: 0 m\r"
     "Speed at impact: 0 m/s\r"
     "Time of flight: 0 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.00 m\r"
     "    yS = 0.00 m"},
    // horizontal throw: 10 samples, the ball found below ground 50 steps after the last
    {{"10", "0", "0", "1.25"},
     {0x40a18fe8, 0xb9db338e, 0x41200000, 0xc09e7f9a, 0x3f0145cf, 0x41200000, 0x00000000},
     {10, 10, {0x409ff656, 0x3cc672d9}},
     "Distance: 5.05 m\r"
     "Speed at impact: 11.16 m/s\r"
     "Time of flight: 0.505 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.00 m\r"
     "    yS = 1.25 m"},
    // lands in step 1000: the second sample is already below ground, and drawn
    {{"0", "0", "0", "0.0489"},
     {0x00000000, 0xb859c2db, 0x00000000, 0xbf7ae1c1, 0x3dcccd63, 0x00000000, 0x00000000},
     {2, 2, {0x00000000, 0xb859c2db}},
     "Distance: 0 m\r"
     "Speed at impact: 0.98 m/s\r"
     "Time of flight: 0.1 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.00 m\r"
     "    yS = 0.05 m"},
    // lands in step 45, t reads 0.0045: a half, shown 0.005 though the float lies below
    {{"", "", "", "0.000093"},
     {0x00000000, 0xb60395dc, 0x00000000, 0xbd30ccb7, 0x3b9374bc, 0x00000000, 0x00000000},
     {0, 0, {0x00000000, 0x00000000}},
     "Distance: 0 m\r"
     "Speed at impact: 0.04 m/s\r"
     "Time of flight: 0.005 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.00 m\r"
     "    yS = 0.00 m"},
    // thrown up: vy is never 0 at any step; 9.81 in the summit would write yS 3.52
    {{"9.7", "0", "45.3", "1.1"},
     {0x41293c03, 0xb96d0e4e, 0x40da556e, 0xc1050656, 0x3fc67b88, 0x40da556e, 0x40dca1d5},
     {31, 31, {0x41292e0c, 0x3b80c4e7}},
     "Distance: 10.58 m\r"
     "Speed at impact: 10.76 m/s\r"
     "Time of flight: 1.551 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 4.80 m\r"
     "    yS = 3.53 m"},
    // Va cos alpha rounded to 32 bits before Vb is added gives a vx one float off
    {{"5", "0.7", "15", "1"},
     {0x40552e5b, 0xb9cf2d12, 0x40b0f2b9, 0xc093b20f, 0x3f1a3ca1, 0x40b0f2b9, 0x3fa5a4ea},
     {12, 12, {0x40544be4, 0x3c3612e8}},
     "Distance: 3.33 m\r"
     "Speed at impact: 7.2 m/s\r"
     "Time of flight: 0.602 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.73 m\r"
     "    yS = 1.09 m"},
    // vx0 vy0 rounded to 32 bits before the division would write xS 3.03, not 3.02
    {{"7.7", "0", "45", "1"},
     {0x40dd65d0, 0xba16ae0a, 0x40ae3b2a, 0xc0e09fb9, 0x3fa2a986, 0x40ae3b2a, 0x40ae3b2a},
     {25, 25, {0x40d9ca66, 0x3e120cea}},
     "Distance: 6.92 m\r"
     "Speed at impact: 8.88 m/s\r"
     "Time of flight: 1.271 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 3.02 m\r"
     "    yS = 2.51 m"},
    // 9.81 in the summit would write xS 9.84, not 9.85
    {{"14", "0", "40", "2"},
     {0x41ae9ac4, 0xba1f8050, 0x412b980d, 0xc12f73b5, 0x400243b7, 0x412b980d, 0x410ffc03},
     {40, 40, {0x41ab9604, 0x3ec23472}},
     "Distance: 21.83 m\r"
     "Speed at impact: 15.34 m/s\r"
     "Time of flight: 2.035 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 9.85 m\r"
     "    yS = 6.13 m"},
    // thrown down: vy0 below 0 gives a negative xS, and yS lies above h
    {{"6", "0", "-30", "1.8"},
     {0x3ff7f538, 0xb89921a8, 0x40a646e1, 0xc0d5050e, 0x3ebeeb19, 0x40a646e1, 0xc0400000},
     {7, 7, {0x3fe8b9f5, 0x3e19647c}},
     "Distance: 1.94 m\r"
     "Speed at impact: 8.44 m/s\r"
     "Time of flight: 0.373 s\r"
     "\r"
     "Summit S:\r"
     "    xS = -1.59 m\r"
     "    yS = 2.26 m"},
    // thrown backwards: negative distance and xS
    {{"6.5", "0", "150", "1.8"},
     {0xc0b814ad, 0xb9d7e9f8, 0xc0b4221f, 0xc0d8c1ed, 0x3f82cf7e, 0xc0b4221f, 0x40500000},
     {20, 20, {0xc0b4225e, 0x3e1512c8}},
     "Distance: -5.75 m\r"
     "Speed at impact: 8.81 m/s\r"
     "Time of flight: 1.022 s\r"
     "\r"
     "Summit S:\r"
     "    xS = -1.87 m\r"
     "    yS = 2.34 m"},
    // h the largest double that rounds to the largest float: stored, yS in full
    {{"0", "0", "0", "-340282356779733623858607532500980858880"},
     {0x00000000, 0xff7fffff, 0x00000000, 0x00000000, 0x38d1b717, 0x00000000, 0x00000000},
     {0, 0, {0x00000000, 0x00000000}},
     "Distance: 0 m\r"
     "Speed at impact: 0 m/s\r"
     "Time of flight: 0 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.00 m\r"
     "    yS = -340282346638528859811704183484516925440.00 m"},
    // h typed as 2e16 is the float 20000000545128448, yS in full; outlasts the samples
    {{"", "", "", "20000000000000000"},
     {0x00000000, 0x5a8e1bca, 0x00000000, 0xc3f4c356, 0x424724b2, 0x00000000, 0x00000000},
     {1001, 0, {0x00000000, 0x00000000}},
     "Distance: 0 m\r"
     "Speed at impact: 489.53 m/s\r"
     "Time of flight: 49.786 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 0.00 m\r"
     "    yS = 20000000545128448.00 m"},
    // a million turns and 45 degrees: every platform's sine and cosine agree this far out
    {{"7.7", "0", "360000045", "1"},
     {0x40dd59da, 0xba071541, 0x40ae168e, 0xc0e0bb6d, 0x3fa2c3be, 0x40ae168e, 0x40ae5fbe},
     {25, 25, {0x40d99b97, 0x3e17c441}},
     "Distance: 6.92 m\r"
     "Speed at impact: 8.88 m/s\r"
     "Time of flight: 1.272 s\r"
     "\r"
     "Summit S:\r"
     "    xS = 3.02 m\r"
     "    yS = 2.51 m"},
};

class ExactThrowTest : public ::testing::TestWithParam<ExactThrow> {};

TEST_P(ExactThrowTest, FlightAndReportMatchTheReference) {
  const ExactThrow& c = GetParam();
  ThrowState s;
  RecordingView view;
  RunFlight(s, {c.inputs.Va, c.inputs.Vb, c.inputs.alpha, c.inputs.h}, view);

  const char* const names[] = {"x", "y", "vx", "vy", "t", "vx0", "vy0"};
  const float fields[] = {s.x, s.y, s.vx, s.vy, s.t, s.vx0, s.vy0};
  for (std::size_t i = 0; i < c.fields.size(); ++i)
    EXPECT_EQ(Shown(Bits(fields[i])), Shown(c.fields[i])) << names[i];
  EXPECT_EQ(s.nSamples, c.drawn.nSamples);

  const std::vector<Call> dots = view.Only(Op::PlotDot);
  ASSERT_EQ(dots.size(), static_cast<std::size_t>(c.drawn.dots));
  std::array<std::uint32_t, 2> lastDot{};
  if (!dots.empty()) lastDot = {Bits(dots.back().x), Bits(dots.back().y)};
  EXPECT_EQ(Shown(lastDot[0]), Shown(c.drawn.lastDot[0])) << "x of the last dot";
  EXPECT_EQ(Shown(lastDot[1]), Shown(c.drawn.lastDot[1])) << "y of the last dot";

  EXPECT_EQ(ReportText(s), c.report);
}

INSTANTIATE_TEST_SUITE_P(Throws, ExactThrowTest, ::testing::ValuesIn(kThrows));

// The top of the 32-bit range, typed into a box. The largest float is
// 2^128 - 2^104; a double below the half-way point to 2^128 still rounds down
// to it, one exactly on that point rounds to even, which is infinity. The
// table above throws the first as a height.
const std::string kLargestThatFits = "340282356779733623858607532500980858880";  // - 2^75
const std::string kHalfWayToInfinity = "340282356779733661637539395458142568448";
constexpr float kLargest = std::numeric_limits<float>::max();

TEST(RangeEdge, BodySpeedRoundingToTheLargestFloatIsThrown) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"0", kLargestThatFits, "0", "0"}, view);
  EXPECT_EQ(s.Vb, kLargest);
  EXPECT_EQ(s.vx0, kLargest);
  // One step at that speed from the ground, then found below it.
  EXPECT_EQ(s.x, static_cast<float>(double{kLargest} * DT));
  EXPECT_EQ(view.Count(Op::MoveMarker), 1);
  EXPECT_EQ(view.Count(Op::FocusText1), 1);
  ASSERT_FALSE(view.calls.empty());
  EXPECT_EQ(view.calls.back().op, Op::FocusCommand4);
}

TEST(RangeEdge, HalfWayToInfinityEndsTheRunBeforeItsFirstStep) {
  const std::string minusHalfWay = "-" + kHalfWayToInfinity;
  for (const InputTexts& inputs :
       {InputTexts{"3", kHalfWayToInfinity, "0", "1"}, InputTexts{"3", "0", "0", minusHalfWay}}) {
    ThrowState s;
    s.t = 7;
    RecordingView view;
    RunFlight(s, inputs, view);
    EXPECT_TRUE(view.calls.empty()) << inputs.Vb << ' ' << inputs.h;
    EXPECT_EQ(s.Va, 3.0f) << "read before the value that does not fit";
    EXPECT_EQ(s.Vb, 0.0f);
    EXPECT_EQ(s.h, 0.0f);
    EXPECT_EQ(s.t, 7.0f) << "the flight never started";
  }
}

}  // namespace
}  // namespace vornak
