// SPDX-License-Identifier: MIT
#include "model/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "fast_float/fast_float.h"
#include "model/single.h"

namespace vornak {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal digits of a positive finite value and where its point goes:
// value = 0.<digits> x 10^pointAt.
struct Decimal {
  std::string digits;
  int pointAt = 0;
};

// Splits the output of std::to_chars in scientific form, "d.ddde+XX".
Decimal FromScientific(std::string_view text) {
  const auto e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e))
    if (IsDigit(c)) d.digits += c;
  int exponent = 0;
  const auto exp = text.substr(e + 1);
  std::from_chars(exp.data() + (exp[0] == '+' ? 1 : 0), exp.data() + exp.size(), exponent);
  d.pointAt = exponent + 1;
  return d;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Adds one in the last place of a digit string; may grow it by a leading 1.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Significant digits written out with the point before digit `pointAt`,
// padded with zeros on either side as needed: ("5", 0) gives "0.5", ("12", 3)
// gives "120", ("1234", 2) gives "12.34". No point when no digit follows it.
std::string WithPoint(const std::string& digits, int pointAt) {
  if (pointAt <= 0) return "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
  const auto before = static_cast<std::size_t>(pointAt);
  if (before >= digits.size()) return digits + std::string(before - digits.size(), '0');
  std::string text = digits.substr(0, before);
  text += '.';
  text += digits.substr(before);
  return text;
}

// The digits of a magnitude written with `decimals` decimals and the point
// left out, rounded from its exact binary value: 12.5 gives "1250" for two
// decimals. An exact half goes to the even neighbour here; callers deal with
// halves first. The shortest text padded with zeros is not the same once the
// step between doubles outgrows the last decimal: the float nearest 2e16 is
// 20000000545128448, but its shortest text is 2.000000054512845e16.
std::string NearestDigits(double magnitude, int decimals) {
  char buffer[320];  // the largest double has 309 integer digits
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals)
          .ptr;
  std::string digits(buffer, end);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  return digits;
}

// When a magnitude counts as a half for `decimals` decimals, the digits it is
// rounded away from zero to, without the point; nothing otherwise. A half is
// judged first on the shortest text that reads back as the same double, the
// number a person typed or is shown: the double nearest 2.675 lies a hair
// below it, yet reads "2.675". Far from zero a double can be an exact half
// while its shortest text is shorter and no half at all: 2^49 + 0.125 reads
// back from "562949953421312.1", and rounding that text would give .10.
std::optional<std::string> HalfRoundedAway(double magnitude, int decimals) {
  if (magnitude == 0) return std::nullopt;
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
  Decimal d = FromScientific({buffer, static_cast<std::size_t>(end - buffer)});
  const int cut = d.pointAt + decimals;  // digits before the cut stay
  if (cut >= 0 && d.digits.size() == static_cast<std::size_t>(cut) + 1 && d.digits.back() == '5') {
    d.digits.pop_back();
    IncrementDigits(d.digits);
    return d.digits;
  }
  // An exact half has at most decimals + 1 decimals, so at most as many
  // binary ones: scaled by 2^(decimals + 1) it is a whole number, and its
  // decimal digits there are exact.
  const double scaled = std::ldexp(magnitude, decimals + 1);
  if (std::trunc(scaled) != scaled) return std::nullopt;
  std::string digits = NearestDigits(magnitude, decimals + 1);
  if (digits.back() != '5') return std::nullopt;
  digits.pop_back();
  IncrementDigits(digits);
  return digits;
}

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t start = i;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) anyDigit = true;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) anyDigit = true;
  if (!anyDigit) return 0.0;

  // fast_float rounds to the nearest double, whatever the length of the text,
  // the locale or the C++ library (not every one has a from_chars for
  // doubles); a number past the range reads as infinity, one too small for
  // it as zero.
  double magnitude = 0.0;
  const auto number = text.substr(start, i - start);
  fast_float::from_chars(number.data(), number.data() + number.size(), magnitude,
                         fast_float::chars_format::fixed);
  return negative ? -magnitude : magnitude;
}

std::string FormatFixed(double value, FixedPattern pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const int decimals = pattern.Decimals();
  const double magnitude = std::fabs(value);

  // Every digit that stays, the last `decimals` of them after the point.
  std::string kept = HalfRoundedAway(magnitude, decimals).value_or("");
  if (kept.empty()) kept = NearestDigits(magnitude, decimals);
  if (kept.size() <= static_cast<std::size_t>(decimals))
    kept.insert(0, decimals + 1 - kept.size(), '0');

  const bool showMinus = value < 0 && kept.find_first_not_of('0') != std::string::npos;
  std::string text = showMinus ? "-" : "";
  text += kept.substr(0, kept.size() - decimals);
  text += '.';
  text += kept.substr(kept.size() - decimals);
  return text;
}

float RoundFixed(float value, FixedPattern pattern) {
  if (!std::isfinite(value)) return value;
  // Judge halves on the float's own shortest text, the number a person is
  // shown: the float nearest 2.675 lies below 2.675 but reads as 2.675.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  double shortest = 0;
  fast_float::from_chars(buffer, end, shortest);
  // A finite float rounded to a few decimals stays within the float range, so
  // the read-back always fits; the fallback only keeps the conversion checked.
  return ToSingle(ParseNumber(FormatFixed(shortest, pattern))).value_or(value);
}

std::string SingleText(float value) {
  if (value == 0) return "0";  // -0 too
  if (!std::isfinite(value)) return NonFiniteText(value);

  // Seven significant digits, rounded from the float's exact value.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double{value}),
                                 std::chars_format::scientific, 6)
                       .ptr;
  Decimal d = FromScientific({buffer, static_cast<std::size_t>(end - buffer)});
  d.digits.erase(d.digits.find_last_not_of('0') + 1);

  std::string text = value < 0 ? "-" : "";
  const int exponent = d.pointAt - 1;
  if (exponent >= 15 || exponent < -4) {
    text += WithPoint(d.digits, 1);
    text += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) text += '0';
    text += std::to_string(std::abs(exponent));
    return text;
  }
  text += WithPoint(d.digits, d.pointAt);
  return text;
}

}  // namespace vornak
