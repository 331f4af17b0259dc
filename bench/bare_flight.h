// SPDX-License-Identifier: MIT
#pragma once

// The flight model's step loop with everything but the arithmetic taken out,
// for model_bench to time next to RunFlight: float state, double arithmetic,
// a sample every SAMPLE_EVERY steps, the same ground test, and no view and no
// range checks. tests/model/bare_flight_test.cpp checks that it flies every
// shot here to the same bits as the model, so the two figures describe the
// same work.

#include <array>
#include <cstdint>
#include <limits>

#include "model/flight_run.h"
#include "model/throw_state.h"
#include "tests/support/flight_views.h"

namespace vornak::bench {

struct Shot {
  const char* name;
  InputTexts inputs;
};

// "long" flies straight up for a minute of simulated time and ends when the
// sample capacity runs out, after 500,500 steps, so the per-step cost swamps
// the release and the plotting. "normal" is an ordinary put.
inline constexpr Shot kLongShot{"long", {"300", "0", "90", "0"}};
inline constexpr Shot kNormalShot{"normal", {"20", "5", "40", "2"}};

// A throw as the model flies it: the state straight after release, where the
// bare loop starts, the state it ends in, and its steps (one PumpEvents each).
struct ModelFlight {
  ThrowState released;
  ThrowState landed;
  std::int64_t steps = 0;
};

inline ModelFlight FlyModel(const InputTexts& inputs) {
  class Watch final : public testing::NullView {
   public:
    explicit Watch(ModelFlight& flight) : flight_(flight) {}
    bool PumpEvents() override {
      if (flight_.steps++ == 0) flight_.released = flight_.landed;
      return true;
    }

   private:
    ModelFlight& flight_;
  };
  ModelFlight flight;
  Watch watch(flight);
  RunFlight(flight.landed, inputs, watch);
  return flight;
}

struct BareFlight {
  float t = 0;
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  int nSamples = 0;
  std::array<float, MAX_SAMPLES> sampleX{};
  std::array<float, MAX_SAMPLES> sampleY{};
};

// Puts a flight where the model's stood once released. Only the scalars: the
// sample arrays are overwritten as it flies, as in the model.
inline void SetStart(BareFlight& f, const ThrowState& released) {
  f.t = released.t;
  f.x = released.x;
  f.y = released.y;
  f.vx = released.vx;
  f.vy = released.vy;
  f.nSamples = released.nSamples;
}

inline BareFlight BareStart(const ThrowState& released) {
  BareFlight f;
  SetStart(f, released);
  return f;
}

// Flies from where the flight stands and returns the step count. The state is
// held in locals, as anyone writing this loop by hand would, so the compiler
// keeps it in registers; that freedom is part of what the model gives up by
// letting handlers change the state under it.
inline std::int64_t FlyBare(BareFlight& f) {
  constexpr double kDt = DT;
  constexpr double kG = G_FLIGHT;
  float t = f.t;
  float x = f.x;
  float y = f.y;
  float vy = f.vy;
  const float vx = f.vx;
  int n = f.nSamples;
  std::int16_t stepCount = 0;
  std::int64_t steps = 0;
  for (;;) {
    ++steps;
    t = static_cast<float>(t + kDt);
    if (++stepCount % SAMPLE_EVERY == 0) {
      stepCount = 0;
      if (n == std::numeric_limits<std::int16_t>::max()) break;
      ++n;
      if (n > MAX_SAMPLES) break;
      f.sampleX[n - 1] = x;
      f.sampleY[n - 1] = y;
    }
    if (y < 0) break;
    const double vyNew = vy - kG * kDt;
    const double vyMid = (vy + vyNew) / 2;
    const double xNew = x + vx * kDt;
    const double yNew = y + vyMid * kDt;
    x = static_cast<float>(xNew);
    y = static_cast<float>(yNew);
    vy = static_cast<float>(vyNew);
  }
  f.t = t;
  f.x = x;
  f.y = y;
  f.vy = vy;
  f.nSamples = n;
  return steps;
}

}  // namespace vornak::bench
