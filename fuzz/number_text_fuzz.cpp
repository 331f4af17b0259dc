// SPDX-License-Identifier: MIT
// libFuzzer target for the number texts: whatever bytes come in, the readers
// and writers in model/number_text.h must keep their promises. Built and run by
// scripts/fuzz.sh.
//
// Every input is used twice over: as text (what a person types into a field)
// and as raw bytes (a double from the first 8, a float from the first 4), so
// the writers meet both decimal-looking values and every odd bit pattern:
// subnormals, huge exponents, negative zero.

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_text.h"
#include "model/single.h"

namespace {

using vornak::FixedPattern;

constexpr FixedPattern kPatterns[] = {"0.0", "0.00", "0.000"};

// The input being checked, kept for the failure report.
const std::uint8_t* gData = nullptr;
std::size_t gSize = 0;

// Reports the broken property with the input in hex, then stops at once so
// libFuzzer saves the input as a crash file.
[[noreturn]] void Fail(const char* property, const char* format, ...) {
  std::fprintf(stderr, "\nproperty violated: %s\n  ", property);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fprintf(stderr, "\n  input (%zu bytes):", gSize);
  for (std::size_t i = 0; i < gSize; ++i) std::fprintf(stderr, " %02x", gData[i]);
  std::fprintf(stderr, "\n");
  __builtin_trap();
}

#define CHECK(condition, ...)                        \
  do {                                               \
    if (!(condition)) Fail(#condition, __VA_ARGS__); \
  } while (0)

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// An integer part as a person writes it: at least one digit, and a leading
// zero only in "0" itself.
bool IsIntegerPart(std::string_view text) {
  return !text.empty() && AllDigits(text) && (text.size() == 1 || text[0] != '0');
}

// The smallest step between doubles (or floats) at this magnitude; the
// writers may legitimately be off from the exact value by a fraction of it.
double DoubleUlp(double value) {
  value = std::fabs(value);
  return value - std::nextafter(value, 0.0);
}
double FloatUlp(double value) {
  const float f = static_cast<float>(std::fabs(value));
  return f - std::nextafter(f, 0.0f);
}

double HalfStep(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// Reads a text the writers produced, with the C library and the C locale (the
// program never switches locale, so strtod sees a full stop as the point).
double ReadBack(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// --- ParseNumber -----------------------------------------------------------

// The same grammar picked out by hand, the number itself read by strtod: an
// independent opinion on the digits, the rounding and the overflow.
double ReferenceParse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) anyDigit = true;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) anyDigit = true;
  if (!anyDigit) return 0.0;
  return ReadBack(std::string(text.substr(start, i - start)));
}

// `text` lies in a heap block of exactly its size, so a read past its end is
// caught by AddressSanitizer.
double CheckParseNumber(std::string_view text) {
  const double value = vornak::ParseNumber(text);
  CHECK(!std::isnan(value), "ParseNumber gave NaN");
  const double expected = ReferenceParse(text);
  CHECK(value == expected && std::signbit(value) == std::signbit(expected),
        "ParseNumber gave %.17g, strtod %.17g", value, expected);
  return value;
}

// --- FormatFixed -----------------------------------------------------------

// -?[0-9]+\.[0-9]{decimals}, no superfluous leading zero.
bool HasFixedShape(std::string_view text, int decimals) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  const auto point = text.find('.');
  if (point == std::string_view::npos) return false;
  const auto fraction = text.substr(point + 1);
  return IsIntegerPart(text.substr(0, point)) &&
         fraction.size() == static_cast<std::size_t>(decimals) && AllDigits(fraction);
}

// A value that rounds to zero is written "0.00", never "-0.00".
bool MinusOnlyBeforeNonZero(std::string_view text) {
  return text.empty() || text[0] != '-' ||
         text.find_first_of("123456789") != std::string_view::npos;
}

// Rounding from the shortest text moves the value by at most half a step,
// plus the hair between that text and the double on either side.
bool WithinHalfAStep(double value, double written, int decimals) {
  const double allowed = HalfStep(decimals) * (1 + 1e-9) +
                         2 * DoubleUlp(std::fmax(std::fabs(value), std::fabs(written)));
  return std::fabs(written - value) <= allowed;
}

// The exact decimal expansion of a finite value without its sign: glibc's
// printf rounds from the exact binary value, and no double has more than 1074
// binary, so 1074 decimal, digits after the point.
std::string ExactText(double value) {
  const int size = std::snprintf(nullptr, 0, "%.1074f", std::fabs(value));
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.1074f", std::fabs(value));
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// Adds one in the last place of a digit string, carrying as far as needed.
std::string Incremented(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  return '1' + digits;
}

// Where an exact expansion lies against the two texts with `decimals`
// decimals around it: `lower` is the expansion cut after the last decimal and
// `upper` one more in the last place, both as digits without the point and
// with one integer digit at least; `half` is the text between them.
struct Bracket {
  std::string lower;
  std::string upper;
  std::string half;  // with its point, for strtod
  int side;          // below half: -1, exactly on it: 0, above: +1
};

Bracket BracketOf(const std::string& exact, int decimals) {
  const auto point = exact.find('.');
  const std::string integer = exact.substr(0, point);
  const std::string kept = exact.substr(point + 1, static_cast<std::size_t>(decimals));
  const std::string rest = exact.substr(point + 1 + static_cast<std::size_t>(decimals));
  Bracket b;
  b.lower = integer + kept;
  b.upper = Incremented(b.lower);
  b.half = integer + '.' + kept + '5';
  if (rest[0] != '5')
    b.side = rest[0] < '5' ? -1 : 1;
  else
    b.side = rest.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
  return b;
}

// Digits without the point, as a text of `decimals` decimals reads them back.
std::string WithPoint(const std::string& digits, int decimals) {
  const auto cut = digits.size() - static_cast<std::size_t>(decimals);
  return digits.substr(0, cut) + '.' + digits.substr(cut);
}

// A text's digits without sign and point: "-12.50" gives "1250".
std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (IsDigit(c)) digits += c;
  return digits;
}

// The digits a value must be written with: its exact expansion rounded to
// the decimals, an exact half away from zero. Where the shortest text that
// reads back as the value is itself the half, the half is taken at its word
// and rounded away too, whichever side of it the exact value lies: that is
// the tie window, where `alsoUp` is set. `readsBack` says whether a text
// (with its point) reads back as the value.
template <typename ReadsBack>
std::string ExpectedDigits(const Bracket& b, int decimals, ReadsBack readsBack, bool& alsoUp) {
  // The half is the shortest text when it reads back and neither neighbour
  // with fewer digits does.
  alsoUp = b.side < 0 && readsBack(b.half) && !readsBack(WithPoint(b.lower, decimals)) &&
           !readsBack(WithPoint(b.upper, decimals));
  return b.side < 0 ? b.lower : b.upper;
}

void CheckFormatFixed(double value) {
  if (!std::isfinite(value)) return;
  const std::string exact = ExactText(value);
  const double magnitude = std::fabs(value);
  const auto readsBack = [magnitude](const std::string& text) {
    return std::strtod(text.c_str(), nullptr) == magnitude;
  };
  for (const FixedPattern pattern : kPatterns) {
    const int decimals = pattern.Decimals();
    const std::string text = vornak::FormatFixed(value, pattern);
    CHECK(HasFixedShape(text, decimals), "FormatFixed(%.17g, %d decimals) wrote \"%s\"", value,
          decimals, text.c_str());
    CHECK(MinusOnlyBeforeNonZero(text), "FormatFixed(%.17g) wrote \"%s\"", value, text.c_str());
    CHECK(WithinHalfAStep(value, ReadBack(text), decimals),
          "FormatFixed(%.17g, %d decimals) wrote \"%s\"", value, decimals, text.c_str());

    const Bracket b = BracketOf(exact, decimals);
    bool alsoUp = false;
    const std::string expected = ExpectedDigits(b, decimals, readsBack, alsoUp);
    const std::string digits = DigitsOf(text);
    CHECK(digits == expected || (alsoUp && digits == b.upper),
          "FormatFixed(%.17g, %d decimals) wrote \"%s\", the exact value is %s", value, decimals,
          text.c_str(), exact.substr(0, exact.find('.') + 8).c_str());
  }
}

// --- RoundFixed ------------------------------------------------------------

void CheckRoundFixed(float value) {
  if (!std::isfinite(value)) return;
  // A float widens to a double exactly, so this is the float's own expansion.
  const std::string exact = ExactText(value);
  const float magnitude = std::fabs(value);
  const auto readsBack = [magnitude](const std::string& text) {
    return std::strtof(text.c_str(), nullptr) == magnitude;
  };
  for (const FixedPattern pattern : kPatterns) {
    const int decimals = pattern.Decimals();
    const float once = vornak::RoundFixed(value, pattern);
    const float twice = vornak::RoundFixed(once, pattern);
    CHECK(twice == once, "RoundFixed(%.9g, %d decimals) = %.9g, rounded again %.9g", value,
          decimals, once, twice);
    // The float nearest the rounded decimal can be up to half a float step
    // off it, and the value's own shortest text half a step off the value.
    const double allowed = HalfStep(decimals) * (1 + 1e-9) +
                           2 * FloatUlp(std::fmax(std::fabs(value), std::fabs(once)));
    CHECK(std::fabs(double{once} - double{value}) <= allowed,
          "RoundFixed(%.9g, %d decimals) = %.9g", value, decimals, once);

    // The float nearest the exactly rounded value, halves judged on the
    // float's shortest text.
    const Bracket b = BracketOf(exact, decimals);
    bool alsoUp = false;
    const std::string expected = ExpectedDigits(b, decimals, readsBack, alsoUp);
    const auto nearest = [&](const std::string& digits) {
      return std::copysign(std::strtof(WithPoint(digits, decimals).c_str(), nullptr), value);
    };
    CHECK(once == nearest(expected) || (alsoUp && once == nearest(b.upper)),
          "RoundFixed(%.9g, %d decimals) = %.9g, expected %.9g", value, decimals, once,
          nearest(expected));
  }
}

// --- SingleText ------------------------------------------------------------

// "12", "-3.4", "0.3333333", "1.234568E+20", "1.5E-07": digits without a
// trailing zero in the fraction or a bare point, and in exponent form one
// leading digit and a two-digit signed exponent.
bool HasSingleShape(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  const auto e = text.find('E');
  const auto mantissa = text.substr(0, e);
  const auto point = mantissa.find('.');
  const auto integer = mantissa.substr(0, point);
  if (!IsIntegerPart(integer)) return false;
  if (point != std::string_view::npos) {
    const auto fraction = mantissa.substr(point + 1);
    if (fraction.empty() || !AllDigits(fraction) || fraction.back() == '0') return false;
  }
  if (e == std::string_view::npos) return true;
  const auto exponent = text.substr(e + 1);
  return integer.size() == 1 && integer[0] != '0' && exponent.size() == 3 &&
         (exponent[0] == '+' || exponent[0] == '-') && AllDigits(exponent.substr(1));
}

void CheckSingleText(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = vornak::SingleText(value);
  CHECK(HasSingleShape(text), "SingleText(%.9g) wrote \"%s\"", value, text.c_str());

  // Seven significant digits, rounded from the float's exact value, as the C
  // library writes them.
  char reference[32];
  std::snprintf(reference, sizeof reference, "%.6e", double{value});
  const double expected = std::strtod(reference, nullptr);
  CHECK(ReadBack(text) == expected, "SingleText(%.9g) wrote \"%s\", expected %s", value,
        text.c_str(), reference);

  if (value == 0) return;
  const int exponent = std::atoi(std::strchr(reference, 'e') + 1);
  const bool exponentForm = text.find('E') != std::string::npos;
  CHECK(exponentForm == (exponent >= 15 || exponent < -4), "SingleText(%.9g) wrote \"%s\"", value,
        text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gData = data;
  gSize = size;

  // A private copy of exactly the input's size: the fuzzer's own buffer may
  // have slack behind it that would hide an overread.
  const auto copy = std::make_unique<char[]>(size);
  if (size > 0) std::memcpy(copy.get(), data, size);
  const double parsed = CheckParseNumber(std::string_view(copy.get(), size));

  std::vector<double> doubles = {parsed};
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    doubles.push_back(raw);
  }

  std::vector<float> floats;
  for (const double d : doubles)
    if (const std::optional<float> f = vornak::ToSingle(d)) floats.push_back(*f);
  if (size >= sizeof(float)) {
    float raw;
    std::memcpy(&raw, data, sizeof raw);
    floats.push_back(raw);
  }

  for (const double d : doubles) CheckFormatFixed(d);
  for (const float f : floats) {
    CheckRoundFixed(f);
    CheckSingleText(f);
  }
  return 0;
}
