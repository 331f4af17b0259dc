// SPDX-License-Identifier: MIT
#pragma once

// Flight views for tests and benchmarks of the model alone: no toolkit, so
// whatever links them stays free of Qt.

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "model/flight_run.h"

namespace vornak::testing {

// Every operation succeeds and does nothing. RunFlight sees only a
// FlightView&, so its calls stay real virtual calls: the least a view can
// cost.
class NullView : public FlightView {
 public:
  bool PumpEvents() override { return true; }
  bool ShowMarker() override { return true; }
  bool MoveMarker(float, float) override { return true; }
  bool PlotDot(float, float) override { return true; }
  bool FocusText1() override { return true; }
  bool FocusCommand4() override { return true; }
};

enum class Op { PumpEvents, ShowMarker, MoveMarker, PlotDot, FocusText1, FocusCommand4 };

inline const char* OpName(Op op) {
  switch (op) {
    case Op::PumpEvents: return "PumpEvents";
    case Op::ShowMarker: return "ShowMarker";
    case Op::MoveMarker: return "MoveMarker";
    case Op::PlotDot: return "PlotDot";
    case Op::FocusText1: return "FocusText1";
    case Op::FocusCommand4: return "FocusCommand4";
  }
  return "?";
}

// Lets GoogleTest name cases and show failures by operation.
inline void PrintTo(Op op, std::ostream* os) { *os << OpName(op); }

struct Call {
  Op op;
  float x = 0;
  float y = 0;
  bool operator==(const Call&) const = default;
};

inline void PrintTo(const Call& c, std::ostream* os) {
  *os << OpName(c.op);
  if (c.op == Op::MoveMarker || c.op == Op::PlotDot) *os << '(' << c.x << ", " << c.y << ')';
}

// A FlightView that records every call, can fail a chosen one, and can run
// code inside PumpEvents the way a real event handler would.
class RecordingView final : public FlightView {
 public:
  std::vector<Call> calls;
  // Called with the number of the PumpEvents call (from 1) before it returns.
  std::function<void(int pump)> onPump;
  // The first call of this operation fails, and every later one.
  std::optional<Op> failing;

  bool PumpEvents() override {
    const bool ok = Record({Op::PumpEvents});
    ++pumps_;
    if (ok && onPump) onPump(pumps_);
    return ok;
  }
  bool ShowMarker() override { return Record({Op::ShowMarker}); }
  bool MoveMarker(float x, float y) override { return Record({Op::MoveMarker, x, y}); }
  bool PlotDot(float x, float y) override { return Record({Op::PlotDot, x, y}); }
  bool FocusText1() override { return Record({Op::FocusText1}); }
  bool FocusCommand4() override { return Record({Op::FocusCommand4}); }

  int Count(Op op) const {
    int n = 0;
    for (const Call& c : calls) n += c.op == op;
    return n;
  }
  std::vector<Call> Only(Op op) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }

 private:
  bool Record(Call c) {
    calls.push_back(c);
    return failing != c.op;
  }
  int pumps_ = 0;
};

}  // namespace vornak::testing
