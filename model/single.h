// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <optional>

namespace vornak {

// Rounds a 64-bit result to the nearest 32-bit float, the way every flight
// quantity is stored. Gives nothing for a value beyond the 32-bit range (or
// NaN): converting such a value with a plain cast is undefined behaviour, so
// the range is checked before the conversion, never after. Inline because the
// flight calls it four times a step and an out-of-line optional return costs
// a store-forwarding stall each time.
inline std::optional<float> ToSingle(double value) {
  // The largest float is 2^128 - 2^104. A value below the halfway point to the
  // next power of two, 2^128 - 2^103, still rounds down to it; from that point
  // on (ties go to the even neighbour, 2^128) it rounds to infinity.
  constexpr double kOverflowAt = 0x1.ffffffp+127;
  if (!(std::fabs(value) < kOverflowAt)) return std::nullopt;  // NaN fails too
  return static_cast<float>(value);
}

}  // namespace vornak
