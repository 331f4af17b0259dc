// SPDX-License-Identifier: MIT
#include "report/report_text.h"
#include "tests/support/flight_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "model/flight_run.h"

namespace vornak {
namespace {

// The report as the user reads it, one entry a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cr = text.find('\r', start);
    lines.push_back(text.substr(start, cr - start));
    if (cr == std::string::npos) return lines;
    start = cr + 1;
  }
}

// The seven lines from the five values as the report writes them.
std::string Report(const std::string& distance, const std::string& speed, const std::string& time,
                   const std::string& xS, const std::string& yS) {
  return "Distance: " + distance + " m\rSpeed at impact: " + speed +
         " m/s\rTime of flight: " + time + " s\r\rSummit S:\r    xS = " + xS +
         " m\r    yS = " + yS + " m";
}

// The fields the report reads; everything else stays at its start value.
struct Fields {
  float x = 0, t = 0, vx = 0, vy = 0, vx0 = 0, vy0 = 0, h = 0;
};

ThrowState StateWith(const Fields& f) {
  ThrowState s;
  s.x = f.x;
  s.t = f.t;
  s.vx = f.vx;
  s.vy = f.vy;
  s.vx0 = f.vx0;
  s.vy0 = f.vy0;
  s.h = f.h;
  return s;
}

struct TextCase {
  const char* name;
  Fields fields;
  std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReportTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReportTextTable, ShowsTheSevenLines) {
  ThrowState s = StateWith(GetParam().fields);
  EXPECT_EQ(ReportText(s), GetParam().expected);
}

// A second report of the same state reads the rounded values back and must
// say exactly what the first said.
TEST_P(ReportTextTable, SaysTheSameTheSecondTime) {
  ThrowState s = StateWith(GetParam().fields);
  const std::string first = ReportText(s);
  EXPECT_EQ(ReportText(s), first);
}

INSTANTIATE_TEST_SUITE_P(
    States, ReportTextTable,
    ::testing::Values(
        // Spelled out in full once, so the separators, the empty line and the
        // indent of the summit lines are pinned down independently of Report().
        TextCase{"AllZero",
                 {},
                 "Distance: 0 m\rSpeed at impact: 0 m/s\rTime of flight: 0 s\r\rSummit S:\r"
                 "    xS = 0.00 m\r    yS = 0.00 m"},
        TextCase{"OnlyHeight", {.h = 1.25f}, Report("0", "0", "0", "0.00", "1.25")},
        // 8*7/9.8 = 5.714..., 1 + 49/19.6 = 3.5
        TextCase{"SummitFromReleaseSpeeds",
                 {.vx0 = 8, .vy0 = 7, .h = 1},
                 Report("0", "0", "0", "5.71", "3.50")},
        TextCase{
            "SpeedFromBothComponents", {.vx = 3, .vy = -4}, Report("0", "5", "0", "0.00", "0.00")},
        TextCase{"SpeedFromBackwardComponent",
                 {.vx = -3, .vy = 4},
                 Report("0", "5", "0", "0.00", "0.00")},
        // Thrown down and forward: the summit lies behind the release point
        // (6*-3/9.8 = -1.837) and above it (2 + 9/19.6 = 2.459).
        TextCase{"ThrownDownwards",
                 {.x = 4.5f, .t = 0.6f, .vx = 6, .vy = -8.9f, .vx0 = 6, .vy0 = -3, .h = 2},
                 Report("4.5", "10.73", "0.6", "-1.84", "2.46")},
        // Thrown up and backwards: negative distance and summit behind
        // (-5*4/9.8 = -2.041, 1.5 + 16/19.6 = 2.316).
        TextCase{"ThrownBackwards",
                 {.x = -3.2f, .t = 1.1f, .vx = -5, .vy = -6, .vx0 = -5, .vy0 = 4, .h = 1.5f},
                 Report("-3.2", "7.81", "1.1", "-2.04", "2.32")},
        // Straight up keeps a hair of backward speed; nothing shows a "-0".
        TextCase{"StraightUp",
                 {.x = -4e-8f, .t = 2.04f, .vx = -2e-8f, .vy = -10, .vx0 = -2e-8f, .vy0 = 10},
                 Report("0", "10", "2.04", "0.00", "5.10")},
        // One number, two styles: the flight lines drop the trailing zero,
        // the summit lines keep two decimals.
        TextCase{"SameNumberTwoStyles",
                 {.x = 3.4f, .t = 3.4f, .vx = 3.4f, .vy = 0, .vx0 = 3.4f, .vy0 = 9.8f, .h = -1.5f},
                 Report("3.4", "3.4", "3.4", "3.40", "3.40")},
        // Rounded to the shown decimals: x to 2, t to 3, the speed to 2
        // (|(1.234567, -7.654321)| = 7.7532).
        TextCase{"RoundedValues",
                 {.x = 2.345678f, .t = 0.50049f, .vx = 1.234567f, .vy = -7.654321f},
                 Report("2.35", "7.75", "0.5", "0.00", "0.00")},
        TextCase{"HalvesRoundAwayFromZero",
                 {.x = -2.675f, .t = 1.0005f},
                 Report("-2.68", "0", "1.001", "0.00", "0.00")},
        // Typed as 20000000000000000, a height is held as 20000000545128448,
        // and the summit shows the digits of that float.
        TextCase{"HugeHeight",
                 {.h = 20000000545128448.0f},
                 Report("0", "0", "0", "0.00", "20000000545128448.00")},
        // 1e20 / 9.8 and 1e20 / 2 / 9.8 are the doubles 10204081632653060096
        // and 5102040816326530048, whose shortest texts end in zeros.
        TextCase{"HugeSummit",
                 {.vx0 = 1e10f, .vy0 = 1e10f},
                 Report("0", "0", "0", "10204081632653060096.00", "5102040816326530048.00")},
        // sqrt(2) * 3e38 does not fit a float.
        TextCase{"SpeedBeyondFloatRange",
                 {.vx = 3e38f, .vy = 3e38f},
                 Report("0", "Infinity", "0", "0.00", "0.00")}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ReportText, HasSevenLinesAndNoLineFeed) {
  ThrowState s = StateWith({.x = 1, .t = 1, .vx = 1, .vy = 1, .vx0 = 1, .vy0 = 1, .h = 1});
  const std::string text = ReportText(s);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "");
  EXPECT_FALSE(lines[6].empty());  // nothing after the last line
}

// The report rounds the distance and the time where they are kept, since a
// flight goes on from what the report showed; the speeds stay as they were.
struct RoundingCase {
  const char* name;
  Fields fields;
  float x;
  float t;
};

void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

class ReportRoundsInPlace : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(ReportRoundsInPlace, DistanceAndTimeOnly) {
  const Fields& f = GetParam().fields;
  ThrowState s = StateWith(f);
  s.y = 0.123456f;
  ReportText(s);
  EXPECT_EQ(s.x, GetParam().x);
  EXPECT_EQ(s.t, GetParam().t);
  EXPECT_EQ(s.vx, f.vx);
  EXPECT_EQ(s.vy, f.vy);
  EXPECT_EQ(s.vx0, f.vx0);
  EXPECT_EQ(s.vy0, f.vy0);
  EXPECT_EQ(s.h, f.h);
  EXPECT_EQ(s.y, 0.123456f);
}

INSTANTIATE_TEST_SUITE_P(
    States, ReportRoundsInPlace,
    ::testing::Values(
        RoundingCase{"Positive",
                     {.x = 2.345678f,
                      .t = 0.50049f,
                      .vx = 1.234567f,
                      .vy = -7.654321f,
                      .vx0 = 1.234567f,
                      .vy0 = 3.333333f,
                      .h = 1.111111f},
                     2.35f,
                     0.5f},
        RoundingCase{"OneDownOneUp",
                     {.x = 7.004999f, .t = 0.50051f, .vx = 12.3456f, .vy = 0.98765f},
                     7.0f,
                     0.501f},
        RoundingCase{"Negative",
                     {.x = -3.14159f, .t = 2.71828f, .vx = -9.87654f, .vy = -0.00123f},
                     -3.14f,
                     2.718f},
        RoundingCase{"Halves", {.x = 2.675f, .t = 0.0005f}, 2.68f, 0.001f},
        // The speed is out of range, not the values that are rounded.
        RoundingCase{
            "HugeSpeed", {.x = 1.999f, .t = 0.1234f, .vx = 3e38f, .vy = -3e38f}, 2.0f, 0.123f}),
    [](const ::testing::TestParamInfo<RoundingCase>& info) {
      return std::string(info.param.name);
    });

// The number between a line's prefix and its unit, and how many decimals it
// is written with.
struct Shown {
  double value;
  std::size_t decimals;
};

Shown NumberIn(const std::string& line, const std::string& prefix, const std::string& unit) {
  EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
  EXPECT_GE(line.size(), prefix.size() + unit.size()) << line;
  EXPECT_EQ(line.substr(line.size() - unit.size()), unit) << line;
  const std::string number = line.substr(prefix.size(), line.size() - prefix.size() - unit.size());
  const std::size_t point = number.find('.');
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  EXPECT_EQ(end, number.c_str() + number.size()) << "not a plain number: " << number;
  return {value, point == std::string::npos ? 0 : number.size() - point - 1};
}

TEST(ReportText, HorizontalThrowAfterItsFlight) {
  ThrowState s;
  testing::NullView view;
  RunFlight(s, {"10", "0", "0", "1.25"}, view);
  const std::string text = ReportText(s);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 7u) << text;

  // Falling 1.25 m takes sqrt(2*1.25/9.81) = 0.5048 s, in which the ball
  // goes 5.048 m at 10 m/s and gains 4.952 m/s downwards: 11.159 m/s in all.
  EXPECT_EQ(lines[0], "Distance: 5.05 m");
  EXPECT_EQ(s.x, 5.05f);

  const Shown speed = NumberIn(lines[1], "Speed at impact: ", " m/s");
  EXPECT_NEAR(speed.value, 11.159, 0.02);
  EXPECT_LE(speed.decimals, 2u);

  const Shown time = NumberIn(lines[2], "Time of flight: ", " s");
  EXPECT_NEAR(time.value, 0.5048, 0.002);
  EXPECT_LE(time.decimals, 3u);
  EXPECT_EQ(s.t, static_cast<float>(time.value));

  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Summit S:");
  EXPECT_EQ(lines[5], "    xS = 0.00 m");
  EXPECT_EQ(lines[6], "    yS = 1.25 m");
}

}  // namespace
}  // namespace vornak
