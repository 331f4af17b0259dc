// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/throw_state.h"

namespace vornak {

inline constexpr double DT = 0.0001;      // s, one integration step
inline constexpr double G_FLIGHT = 9.81;  // m/s^2
inline constexpr int SAMPLE_EVERY = 500;  // steps from one stored sample to the next

// What a flight needs from the rest of the program. Each operation reports
// whether it succeeded; a failure ends the flight where it stands.
class FlightView {
 public:
  // Runs every waiting event handler, possibly another flight on the same
  // state, and returns. False when the program or its window is going away.
  virtual bool PumpEvents() = 0;
  virtual bool ShowMarker() = 0;
  virtual bool MoveMarker(float x, float y) = 0;
  virtual bool PlotDot(float x, float y) = 0;
  virtual bool FocusText1() = 0;
  virtual bool FocusCommand4() = 0;

 protected:
  ~FlightView() = default;
};

// The four input boxes as they read when "GO" was clicked.
struct InputTexts {
  std::string_view Va;     // Text1
  std::string_view Vb;     // Text2
  std::string_view alpha;  // Text3, degrees
  std::string_view h;      // Text4
};

// Throws the ball: reads the inputs into the state, integrates until the ball
// is found below the ground, then plots every stored sample and hands the
// focus to "Show Report". Any failure ends the run silently, keeping every
// value stored so far. Handlers run inside it and may change the state under
// it, so it re-reads every field after each PumpEvents.
void RunFlight(ThrowState& state, const InputTexts& inputs, FlightView& view);

}  // namespace vornak
