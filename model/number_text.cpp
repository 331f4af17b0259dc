#include "model/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

}  // namespace

double ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t start = i;
  bool anyDigit = false;
  bool nonZeroInteger = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    anyDigit = true;
    nonZeroInteger |= text[i] != '0';
  }
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) anyDigit = true;
  if (!anyDigit) return 0.0;

  // from_chars rounds to the nearest double, whatever the length of the text,
  // and leaves the value alone when it is out of range.
  double magnitude = 0.0;
  const auto number = text.substr(start, i - start);
  const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range)
    magnitude = nonZeroInteger ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -magnitude : magnitude;
}

std::string FormatFixed(double value, FixedPattern pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const int decimals = pattern.Decimals();

  std::string kept;  // every digit that stays, the last `decimals` of them after the point
  if (value != 0) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific)
            .ptr;
    Decimal d = FromScientific({buffer, static_cast<std::size_t>(end - buffer)});
    // Lay the digits out around the point and cut after the last decimal.
    // A value whose first digit lies beyond the cut rounds to zero at once.
    if (d.pointAt >= -decimals) {
      if (d.pointAt < 0) {
        d.digits.insert(0, static_cast<std::size_t>(-d.pointAt), '0');
        d.pointAt = 0;
      }
      const auto cut = static_cast<std::size_t>(d.pointAt + decimals);
      const char next = cut < d.digits.size() ? d.digits[cut] : '0';
      d.digits.resize(std::max(cut, d.digits.size()), '0');
      kept = d.digits.substr(0, cut);
      if (next >= '5') IncrementDigits(kept);
    }
  }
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
  std::from_chars(buffer, end, shortest);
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
