// SPDX-License-Identifier: MIT
#include "report/report_text.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

#include "model/number_text.h"
#include "model/single.h"

namespace vornak {

std::string ReportText(ThrowState& s) {
  s.x = RoundFixed(s.x, "0.00");
  // The present speed, from the unrounded components; what overflows a
  // float is infinitely fast as far as the report can say.
  float vImpact = ToSingle(std::sqrt(double{s.vx} * s.vx + double{s.vy} * s.vy))
                      .value_or(std::numeric_limits<float>::infinity());
  vImpact = RoundFixed(vImpact, "0.00");
  s.t = RoundFixed(s.t, "0.000");
  // The summit of the ideal parabola from the release speeds and height.
  const std::string xS = FormatFixed(double{s.vx0} * s.vy0 / G_SUMMIT, "0.00");
  const std::string yS = FormatFixed(s.h + double{s.vy0} * s.vy0 / 2 / G_SUMMIT, "0.00");

  const std::string lines[] = {
      "Distance: " + SingleText(s.x) + " m",
      "Speed at impact: " + SingleText(vImpact) + " m/s",
      "Time of flight: " + SingleText(s.t) + " s",
      "",
      "Summit S:",
      "    xS = " + xS + " m",
      "    yS = " + yS + " m",
  };
  // A lone carriage return between lines, none after the last.
  std::string text = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) text += '\r' + lines[i];
  return text;
}

}  // namespace vornak
