// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <optional>

namespace vornak {

// How far the marker is pulled back from the point it shows, per axis, for a
// marker of the given size in plot units: the size rounded to a whole number
// (halves to even), then halved in integers. So the correction stays 0 for
// any marker under 1.5 units and the disc hangs right of and below its point.
// Nothing for a size beyond the 32-bit integer range.
inline std::optional<int> MarkerCorrection(double size) {
  const double rounded = std::nearbyint(size);  // the default mode rounds halves to even
  if (!(std::fabs(rounded) <= 2147483647.0)) return std::nullopt;
  return static_cast<int>(rounded) / 2;
}

}  // namespace vornak
