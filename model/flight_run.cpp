// SPDX-License-Identifier: MIT
#include "model/flight_run.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/number_text.h"
#include "model/single.h"

namespace vornak {
namespace {

// Stores a 64-bit result into a 32-bit field; false when it does not fit.
bool Store(float& field, double value) {
  const std::optional<float> single = ToSingle(value);
  if (!single) return false;
  field = *single;
  return true;
}

// Release: the inputs and the speeds at release. False when an input or a
// speed does not fit its field or the angle has no sine or cosine; the flight
// then never starts.
bool Release(ThrowState& s, const InputTexts& inputs) {
  if (!Store(s.Va, ParseNumber(inputs.Va))) return false;
  if (!Store(s.Vb, ParseNumber(inputs.Vb))) return false;
  s.alpha = ParseNumber(inputs.alpha);
  if (!Store(s.h, ParseNumber(inputs.h))) return false;
  // Not the full-precision pi: a throw straight up keeps a tiny backward vx.
  s.alpha = s.alpha * 3.141592654 / 180;
  s.x = 0;
  s.y = s.h;
  const double sine = std::sin(s.alpha);
  const double cosine = std::cos(s.alpha);
  if (!std::isfinite(sine) || !std::isfinite(cosine)) return false;
  if (!Store(s.vy, s.Va * sine)) return false;
  if (!Store(s.vx, s.Va * cosine + s.Vb)) return false;
  s.vx0 = s.vx;
  s.vy0 = s.vy;
  s.nSamples = 0;
  s.t = 0;
  return true;
}

// Stores the ball's position as the next sample; false past the capacity.
bool StoreSample(ThrowState& s) {
  if (s.nSamples == std::numeric_limits<std::int16_t>::max()) return false;
  ++s.nSamples;
  return s.sampleX.Store(s.nSamples, s.x) && s.sampleY.Store(s.nSamples, s.y);
}

// One update of speed and position, midpoint rule for y. False when a result
// leaves the 32-bit range.
bool Advance(ThrowState& s) {
  const double vyNew = s.vy - G_FLIGHT * DT;
  const double vyMid = (s.vy + vyNew) / 2;
  const double xNew = s.x + s.vx * DT;
  const double yNew = s.y + vyMid * DT;
  return Store(s.x, xNew) && Store(s.y, yNew) && Store(s.vy, vyNew);
}

// Integrates until the ball is below the ground. False on any failure.
bool Fly(ThrowState& s, FlightView& view) {
  std::int16_t stepCount = 0;
  for (;;) {
    if (!view.PumpEvents()) return false;
    if (!Store(s.t, s.t + DT)) return false;
    if (++stepCount % SAMPLE_EVERY == 0) {
      stepCount = 0;
      if (!StoreSample(s)) return false;
    }
    if (s.y < 0) return view.FocusText1();
    if (!Advance(s)) return false;
    if (!view.ShowMarker() || !view.MoveMarker(s.x, s.y)) return false;
  }
}

// Draws the stored samples as dots, oldest first. False on any failure.
bool PlotSamples(const ThrowState& s, FlightView& view) {
  for (int k = 1; k <= s.nSamples; ++k) {
    const std::optional<float> x = s.sampleX.At(k);
    const std::optional<float> y = s.sampleY.At(k);
    if (!x || !y || !view.PlotDot(*x, *y)) return false;
  }
  return true;
}

}  // namespace

void RunFlight(ThrowState& state, const InputTexts& inputs, FlightView& view) {
  if (!Release(state, inputs)) return;
  if (!Fly(state, view)) return;
  if (!PlotSamples(state, view)) return;
  view.FocusCommand4();
}

}  // namespace vornak
