#include "model/single.h"

#include <cmath>

namespace vornak {

std::optional<float> ToSingle(double value) {
  // The largest float is 2^128 - 2^104. A value below the halfway point to the
  // next power of two, 2^128 - 2^103, still rounds down to it; from that point
  // on (ties go to the even neighbour, 2^128) it rounds to infinity.
  constexpr double kOverflowAt = 0x1.ffffffp+127;
  if (!(std::fabs(value) < kOverflowAt)) return std::nullopt;  // NaN fails too
  return static_cast<float>(value);
}

}  // namespace vornak
