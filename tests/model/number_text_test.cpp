// SPDX-License-Identifier: MIT
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vornak {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
  std::string text;
  double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 40) << '"'; }

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingNumber) {
  const ParseCase& c = GetParam();
  const double got = ParseNumber(c.text);
  EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
  EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    ::testing::Values(
        ParseCase{"", 0}, ParseCase{"   ", 0}, ParseCase{"abc", 0}, ParseCase{"12.5 m", 12.5},
        ParseCase{"3,5", 3}, ParseCase{"1.2.3", 1.2}, ParseCase{"-2", -2}, ParseCase{".5", 0.5},
        ParseCase{"+7", 7}, ParseCase{" \t\n4", 4}, ParseCase{"\r4", 0}, ParseCase{"5.", 5},
        ParseCase{"-.5x", -0.5}, ParseCase{"-", 0}, ParseCase{".", 0}, ParseCase{"+-3", 0},
        ParseCase{"1e5", 1}, ParseCase{"0x10", 0}, ParseCase{"1 2", 1}, ParseCase{"0.1", 0.1},
        ParseCase{"00012.50000", 12.5},
        ParseCase{"123456789012345678901234567890", 123456789012345678901234567890.0},
        ParseCase{"1" + std::string(400, '0'), kInf},
        ParseCase{"-1" + std::string(400, '0') + ".5", -kInf},
        ParseCase{"0." + std::string(400, '0') + "1", 0},
        ParseCase{"-0." + std::string(400, '0') + "1", -0.0},
        // 2^53 + 1 lies half-way between two doubles: ties go to the even
        // one, unless a digit far behind says it is above the half.
        ParseCase{"9007199254740993", 9007199254740992.0},
        ParseCase{"9007199254740993." + std::string(400, '0') + "1", 9007199254740994.0},
        ParseCase{"0." + std::string(323, '0') + "5", std::numeric_limits<double>::denorm_min()}));

// The same values through all three writers: FormatFixed, RoundFixed and the
// text a rounded value is later shown with.
struct FixedCase {
  double value;
  FixedPattern pattern;
  std::string fixedText;
  std::string roundedShownAs;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.value << " -> " << c.fixedText; }

class FixedTextTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTextTest, FormatsRoundsAndShows) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.pattern), c.fixedText);
  const float rounded = RoundFixed(static_cast<float>(c.value), c.pattern);
  EXPECT_EQ(SingleText(rounded), c.roundedShownAs);
  EXPECT_EQ(RoundFixed(rounded, c.pattern), rounded) << "rounding twice changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedTextTest,
    ::testing::Values(
        FixedCase{2, "0.00", "2.00", "2"}, FixedCase{0.5, "0.00", "0.50", "0.5"},
        FixedCase{0.04, "0.0", "0.0", "0"}, FixedCase{2.46, "0.0", "2.5", "2.5"},
        FixedCase{5.05f, "0.00", "5.05", "5.05"}, FixedCase{5.0499999, "0.00", "5.05", "5.05"},
        FixedCase{1.0 / 3, "0.000", "0.333", "0.333"},
        FixedCase{1234567.1, "0.0", "1234567.1", "1234567"}, FixedCase{3.4, "0.00", "3.40", "3.4"},
        // Halves go away from zero, also where the double lies a hair below.
        FixedCase{0.125, "0.00", "0.13", "0.13"}, FixedCase{2.675, "0.00", "2.68", "2.68"},
        FixedCase{-0.05, "0.0", "-0.1", "-0.1"},
        // A carry through every digit.
        FixedCase{999.9996, "0.000", "1000.000", "1000"},
        // Negative values that round to zero lose their sign.
        FixedCase{-0.004, "0.00", "0.00", "0"}, FixedCase{-1e-300, "0.000", "0.000", "0"},
        FixedCase{0, "0.000", "0.000", "0"},
        // Far from zero the step between doubles outgrows the
        // last decimal, and the digits must come from the value
        // itself, not from its shortest text padded with zeros:
        // the float nearest 2e16 reads 2.000000054512845e16.
        FixedCase{20000000545128448.0, "0.00", "20000000545128448.00", "2E+16"},
        FixedCase{-20000000545128448.0, "0.000", "-20000000545128448.000", "-2E+16"},
        // 1e13 + 0.47 is held as ...0.470703125, shortest text ...0.47.
        FixedCase{10000000000000.47, "0.000", "10000000000000.471", "10000000000000"},
        // 2e14 + 0.7 is held as ...0.6875, shortest text ...0.7.
        FixedCase{200000000000000.7, "0.00", "200000000000000.69", "200000000000000"},
        // Exact halves whose shortest text is no half still go
        // away from zero: 2^49 + 0.125 reads "562949953421312.1"
        // and 2e15 + 0.25 reads "2000000000000000.2".
        FixedCase{562949953421312.125, "0.00", "562949953421312.13", "562950000000000"},
        FixedCase{2000000000000000.25, "0.0", "2000000000000000.3", "2E+15"}));

TEST(FormatFixed, WritesLargeValuesInFullAndNonFiniteOnesByName) {
  EXPECT_EQ(FormatFixed(1e20, "0.0"), "100000000000000000000.0");
  EXPECT_EQ(FormatFixed(-1.5e21, "0.00"), "-1500000000000000000000.00");
  // Neither is a whole power of ten: the exact digits of the double, not 1e23.
  EXPECT_EQ(FormatFixed(1e23, "0.0"), "99999999999999991611392.0");
  EXPECT_EQ(FormatFixed(std::numeric_limits<float>::max(), "0.00"),
            "340282346638528859811704183484516925440.00");
  EXPECT_EQ(FormatFixed(kInf, "0.00"), "Infinity");
  EXPECT_EQ(FormatFixed(-kInf, "0.00"), "-Infinity");
  EXPECT_EQ(FormatFixed(std::nan(""), "0.00"), "NaN");
}

TEST(RoundFixed, KeepsNonFiniteValues) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(RoundFixed(inf, "0.00"), inf);
  EXPECT_EQ(RoundFixed(-inf, "0.0"), -inf);
  EXPECT_TRUE(std::isnan(RoundFixed(std::nanf(""), "0.000")));
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(RoundFixed(largest, "0.00"), largest);
}

struct SingleCase {
  float value;
  std::string text;
};

void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.text; }

class SingleTextTest : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleTextTest, WritesSevenSignificantDigitsAtMost) {
  EXPECT_EQ(SingleText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SingleTextTest,
    ::testing::Values(SingleCase{12, "12"}, SingleCase{3.4f, "3.4"}, SingleCase{0.5f, "0.5"},
                      SingleCase{5.05f, "5.05"}, SingleCase{1.0f / 3, "0.3333333"},
                      SingleCase{1234567.1f, "1234567"}, SingleCase{2, "2"},
                      SingleCase{0.04f, "0.04"}, SingleCase{2.46f, "2.46"},
                      SingleCase{-2.5f, "-2.5"}, SingleCase{0.0f, "0"}, SingleCase{-0.0f, "0"},
                      SingleCase{-4.953f, "-4.953"}, SingleCase{123456789.0f, "123456800"},
                      SingleCase{9.999e14f, "999900000000000"}, SingleCase{9.9999999e14f, "1E+15"},
                      SingleCase{1.2345678e20f, "1.234568E+20"}, SingleCase{1e15f, "1E+15"},
                      SingleCase{0.0001f, "0.0001"}, SingleCase{1.5e-7f, "1.5E-07"},
                      SingleCase{-3.4028235e38f, "-3.402823E+38"},
                      SingleCase{std::numeric_limits<float>::infinity(), "Infinity"}));

}  // namespace
}  // namespace vornak
