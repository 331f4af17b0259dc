// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "model/throw_state.h"

namespace vornak {

inline constexpr double G_SUMMIT = 9.8;  // m/s^2, for the summit alone

// The seven-line report of a throw, lines joined by a lone carriage return:
// distance, speed at impact, time of flight, an empty line, and the summit.
// Rounds `x` to 2 decimals and `t` to 3 in place, as the report shows them;
// a flight in progress goes on from the rounded values. A speed at impact
// beyond the 32-bit range shows as "Infinity".
std::string ReportText(ThrowState& state);

}  // namespace vornak
