#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/flight_run.h"

namespace vornak::testing {

enum class Op { PumpEvents, ShowMarker, MoveMarker, PlotDot, FocusText1, FocusCommand4 };

struct Call {
  Op op;
  float x = 0;
  float y = 0;
  bool operator==(const Call&) const = default;
};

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
