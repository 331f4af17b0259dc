#pragma once

#include <optional>

namespace vornak {

// Rounds a 64-bit result to the nearest 32-bit float, the way every flight
// quantity is stored. Gives nothing for a value beyond the 32-bit range (or
// NaN): converting such a value with a plain cast is undefined behaviour, so
// the range is checked before the conversion, never after.
std::optional<float> ToSingle(double value);

}  // namespace vornak
