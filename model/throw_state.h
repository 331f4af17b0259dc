// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vornak {

inline constexpr int MAX_SAMPLES = 1000;

// Trajectory samples are numbered from 1, like the dots they become; there is
// no sample 0. Any index outside 1..MAX_SAMPLES fails instead of touching
// memory, so a flight that outruns the capacity can end cleanly.
class SampleArray {
 public:
  bool Store(int k, float value) {
    if (!InRange(k)) return false;
    values_[k - 1] = value;
    return true;
  }
  std::optional<float> At(int k) const {
    if (!InRange(k)) return std::nullopt;
    return values_[k - 1];
  }

 private:
  static bool InRange(int k) { return k >= 1 && k <= MAX_SAMPLES; }
  std::array<float, MAX_SAMPLES> values_{};
};

// Every quantity of a throw: its inputs, the ball in flight, the release
// speeds kept for the report and the stored samples. One instance lives in the
// main window; the flight, the height preview and the report all work on it
// directly, also in the middle of a flight.
struct ThrowState {
  float Va = 0;         // arm speed, m/s
  float Vb = 0;         // body speed, m/s
  double alpha = 0;     // release angle: degrees as typed, radians once a run converted it
  float h = 0;          // release height, m
  SampleArray sampleX;  // m
  SampleArray sampleY;  // m
  float vx = 0;         // m/s, fixed for the whole flight
  float vy = 0;         // m/s, positive upward
  float t = 0;          // s
  float x = 0;          // m from the release point
  float y = 0;          // m above the ground
  float vx0 = 0;        // release speeds, for the summit in the report
  float vy0 = 0;
  std::int16_t nSamples = 0;  // samples stored by the latest run
};

}  // namespace vornak
