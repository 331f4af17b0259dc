// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace vornak {

// One of the fixed-decimal patterns "0.0", "0.00" and "0.000". Checked when
// the program is compiled, so a call reads like FormatFixed(x, "0.00") and a
// mistyped pattern cannot reach run time.
class FixedPattern {
 public:
  consteval FixedPattern(const char* pattern) : decimals_(DecimalsOf(pattern)) {}
  constexpr int Decimals() const { return decimals_; }

 private:
  static consteval int DecimalsOf(const char* pattern) {
    if (pattern[0] != '0' || pattern[1] != '.') throw "pattern must start with 0.";
    int decimals = 0;
    while (pattern[2 + decimals] == '0') ++decimals;
    if (pattern[2 + decimals] != '\0' || decimals < 1 || decimals > 3)
      throw "pattern must be 0.0, 0.00 or 0.000";
    return decimals;
  }
  int decimals_;
};

// The number a text begins with: leading blanks, tabs and line feeds skipped,
// an optional sign, digits with at most one full stop. Anything after the
// number is ignored; a text without a leading number reads as 0. There is no
// exponent part, so "1e5" reads as 1. A number beyond the 64-bit range reads
// as infinity with its sign, one too small for it as zero.
double ParseNumber(std::string_view text);

// The value with exactly the pattern's count of decimals: "-12.50". Halves are
// rounded away from zero, judged on the shortest decimal text that reads back
// as the same double, so 2.675 gives "2.68" though its double lies a hair
// below. A negative value that rounds to zero is written without its sign.
// Infinities are written "Infinity" and "-Infinity", NaN as "NaN".
std::string FormatFixed(double value, FixedPattern pattern);

// The value rounded to the pattern's decimals, as near as a 32-bit float can
// hold it: FormatFixed read back. Halves are judged on the float's shortest
// text, so the float nearest 2.675 rounds to 2.68 like 2.675 itself.
// Infinities and NaN come back unchanged.
float RoundFixed(float value, FixedPattern pattern);

// The shortest text of a 32-bit float: rounded to 7 significant digits,
// without trailing zeros or a bare full stop ("12", "3.4", "0.3333333").
// From 1E+15 on the digits move to an exponent ("1.234568E+20"), as they do
// below 1E-04 ("1.5E-07"). Infinities read "Infinity" and "-Infinity".
std::string SingleText(float value);

}  // namespace vornak
