// SPDX-License-Identifier: MIT
#include "model/flight_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/number_text.h"
#include "tests/support/flight_views.h"

namespace vornak {
namespace {

using testing::Call;
using testing::Op;
using testing::RecordingView;

// A level throw at 10 m/s from 1.25 m. The tests below rely on it taking 10 samples and landing
// just short of 5.05 m.
const InputTexts kHorizontal{"10", "0", "0", "1.25"};

// The view's calls from the given one on.
std::vector<Call> Tail(const RecordingView& view, std::size_t from) {
  // The index is cast to a signed type for iterator arithmetic. `from` must not exceed
  // `calls.size()`.
  return {view.calls.begin() + static_cast<long>(from), view.calls.end()};
}

// The sample arrays are read through `At` with 1-based indices: 1 to 1000 hold a value, and 0 or
// 1001 give an empty result.
TEST(ThrowState, StartsAllZero) {
  const ThrowState s;
  for (float field : {s.Va, s.Vb, s.h, s.vx, s.vy, s.t, s.x, s.y, s.vx0, s.vy0})
    EXPECT_EQ(field, 0.0f);
  EXPECT_EQ(s.alpha, 0.0);
  EXPECT_EQ(s.nSamples, 0);
  for (int k : {1, 500, 1000}) {
    EXPECT_EQ(s.sampleX.At(k), 0.0f);
    EXPECT_EQ(s.sampleY.At(k), 0.0f);
  }
  EXPECT_FALSE(s.sampleX.At(0).has_value());
  EXPECT_FALSE(s.sampleY.At(1001).has_value());
}

// All four boxes read as 0. The first step leaves y exactly at 0, which does not count as landed.
// The second step finds it below ground before any further marker call, so the marker moves once.
TEST(RunFlight, EmptyBoxesDropTheBallOnceAndEndOnTheNextStep) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"", "", "", ""}, view);

  // Worked out in double and rounded once to float, as the flight does. The assertion guards that
  // it is negative, so that the second step really ends the flight.
  const float yAfterOneStep = static_cast<float>(-G_FLIGHT * DT * DT / 2);
  ASSERT_LT(yAfterOneStep, 0.0f);
  const std::vector<Call> expected{
      {Op::PumpEvents}, {Op::ShowMarker}, {Op::MoveMarker, 0, yAfterOneStep},
      {Op::PumpEvents}, {Op::FocusText1}, {Op::FocusCommand4}};
  EXPECT_EQ(view.calls, expected);
  // Two ticks: DT rounded to float, then DT added again and rounded a second time.
  EXPECT_EQ(s.t, static_cast<float>(static_cast<float>(DT) + DT));
  EXPECT_EQ(s.x, 0.0f);
  EXPECT_EQ(s.y, yAfterOneStep);
  EXPECT_EQ(s.vy, static_cast<float>(-G_FLIGHT * DT));
  EXPECT_EQ(s.nSamples, 0);
}

// y starts at -1, already below ground, so the first step ends the flight with a single tick and
// no marker calls.
TEST(RunFlight, NegativeHeightEndsInTheFirstStepWithoutMovingTheMarker) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"3", "1", "30", "-1"}, view);

  const std::vector<Call> expected{{Op::PumpEvents}, {Op::FocusText1}, {Op::FocusCommand4}};
  EXPECT_EQ(view.calls, expected);
  EXPECT_EQ(s.t, 0.0001f);
  EXPECT_EQ(s.x, 0.0f);
  EXPECT_EQ(s.y, -1.0f);
  EXPECT_EQ(s.vx, s.vx0);
  EXPECT_EQ(s.vy, s.vy0);
  // Va cos 30° plus Vb, about 3.598. Vb is added to the horizontal speed only, and 3 sin 30° gives
  // the 1.5 below.
  EXPECT_NEAR(s.vx, 3 * std::cos(std::numbers::pi / 6) + 1, 1e-6);
  EXPECT_NEAR(s.vy, 1.5, 1e-6);
}

TEST(RunFlight, HorizontalThrowLandsJustShortOfFiveMetres) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, kHorizontal, view);

  EXPECT_EQ(s.vx, 10.0f);
  EXPECT_EQ(s.vx0, 10.0f);
  EXPECT_EQ(s.vy0, 0.0f);
  EXPECT_EQ(s.nSamples, 10);
  // Found below ground 50 steps after the tenth sample: 5050 steps, 5049 updates.
  EXPECT_EQ(view.Count(Op::PumpEvents), 5050);
  EXPECT_EQ(view.Count(Op::MoveMarker), 5049);
  EXPECT_EQ(view.Count(Op::ShowMarker), 5049);
  EXPECT_GT(s.x, 5.04f);
  EXPECT_LT(s.x, 5.05f);
  EXPECT_EQ(RoundFixed(s.x, "0.00"), 5.05f);
  EXPECT_LT(s.y, 0.0f);
  EXPECT_GT(s.y, -0.001f);
  EXPECT_NEAR(s.vy, -4.95, 0.01);
  EXPECT_GT(s.t, 0.5f);
  EXPECT_LT(s.t, 0.51f);

  // Sample k is the position after 500k - 1 updates, i.e. the marker's place then.
  const std::vector<Call> moves = view.Only(Op::MoveMarker);
  std::vector<Call> expectedDots;
  for (int k = 1; k <= 10; ++k) {
    // Sample k follows update 500k - 1, and moves are counted from 0. So k = 1 reads `moves[498]`,
    // the 499th move.
    const Call& move = moves[static_cast<std::size_t>(500 * k - 2)];
    expectedDots.push_back({Op::PlotDot, move.x, move.y});
    EXPECT_EQ(s.sampleX.At(k), move.x);
    EXPECT_EQ(s.sampleY.At(k), move.y);
  }
  EXPECT_GT(*s.sampleY.At(10), 0.0f) << "the last sample is still above ground";

  // The end: one more step finds the ball below, then focus, dots, focus.
  std::vector<Call> expectedEnd{{Op::PumpEvents}, {Op::FocusText1}};
  expectedEnd.insert(expectedEnd.end(), expectedDots.begin(), expectedDots.end());
  expectedEnd.push_back({Op::FocusCommand4});
  EXPECT_EQ(Tail(view, view.calls.size() - expectedEnd.size()), expectedEnd);
}

// 90° is turned into radians with a pi slightly above the true one. The angle lands about 2e-10
// past a right angle, and 300 times its cosine is about -6e-8.
TEST(RunFlight, StraightUpKeepsATinyBackwardSpeed) {
  ThrowState s;
  RecordingView view;
  view.failing = Op::PumpEvents;  // stop at release
  RunFlight(s, {"300", "0", "90", "0"}, view);
  EXPECT_LT(s.vx, -1e-8f);
  EXPECT_GT(s.vx, -1e-7f);
  EXPECT_EQ(s.vy, 300.0f);
}

// Once one sample more than the store holds has been taken, the run stops with no dots and no
// focus. 500500 steps of 0.0001 s would be 50.05 s, but the float clock has fallen behind.
TEST(RunFlight, FlightOutlastingTheCapacityEndsWithoutDotsOrFocus) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"300", "0", "90", "0"}, view);

  EXPECT_EQ(view.Count(Op::PumpEvents), SAMPLE_EVERY * (MAX_SAMPLES + 1));
  EXPECT_EQ(s.nSamples, MAX_SAMPLES + 1);
  EXPECT_EQ(view.Count(Op::PlotDot), 0);
  EXPECT_EQ(view.Count(Op::FocusText1), 0);
  EXPECT_EQ(view.Count(Op::FocusCommand4), 0);
  EXPECT_GT(s.y, 0.0f) << "still in the air";
  EXPECT_NEAR(s.t, 49.8, 0.1) << "the clock drifts behind the step count";
}

// The first run only proves that the parser stops at "e", so the second run spells 3.4e38 out in
// digits.
TEST(RunFlight, OverflowingPositionEndsTheFlightKeepingTheLastGoodValues) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"0", "3.4e38", "0", "100"}, view);  // "e38" is ignored: Vb = 3.4
  ASSERT_EQ(s.Vb, 3.4f);

  RecordingView overflowing;
  ThrowState big;
  RunFlight(big, {"0", "340000000000000000000000000000000000000", "0", "100"}, overflowing);
  // Each step adds about 3.4e34 to x, so x passes the largest float, about 3.40e38, near step
  // 10008. That is well before the ball could fall 100 m.
  const std::vector<Call> moves = overflowing.Only(Op::MoveMarker);
  ASSERT_FALSE(moves.empty());
  EXPECT_LT(moves.size(), 10100u);
  EXPECT_EQ(big.x, moves.back().x) << "x keeps the last value that fitted";
  EXPECT_EQ(big.y, moves.back().y) << "y is not advanced after x failed";
  EXPECT_TRUE(std::isfinite(big.x));
  EXPECT_EQ(overflowing.calls.back().op, Op::PumpEvents);
  EXPECT_EQ(overflowing.Count(Op::FocusText1), 0);
  EXPECT_EQ(overflowing.Count(Op::FocusCommand4), 0);
}

// Every view operation can fail; the run stops right at the failing call.
class FailingOperation : public ::testing::TestWithParam<Op> {};

// The failing call is still recorded, and it is the last one: nothing follows it and it is not
// retried.
TEST_P(FailingOperation, EndsTheRunAtOnce) {
  ThrowState s;
  RecordingView view;
  view.failing = GetParam();
  RunFlight(s, kHorizontal, view);
  ASSERT_FALSE(view.calls.empty());
  EXPECT_EQ(view.calls.back().op, GetParam());
  EXPECT_EQ(view.Count(GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, FailingOperation,
                         ::testing::Values(Op::PumpEvents, Op::ShowMarker, Op::MoveMarker,
                                           Op::PlotDot, Op::FocusText1, Op::FocusCommand4));

// Inputs that cannot be held end the run before its first step, keeping what
// was stored before them.
struct UnfitInputs {
  // Kept as strings so that long digit runs can be built at run time.
  std::string Va, Vb, alpha, h;
  const char* why;
};

void PrintTo(const UnfitInputs& c, std::ostream* os) { *os << c.why; }

class UnfitInputTest : public ::testing::TestWithParam<UnfitInputs> {};

TEST_P(UnfitInputTest, EndsBeforeTheFirstStep) {
  ThrowState s;
  // A clock set beforehand shows whether the run got as far as its first step.
  s.t = 7;
  RecordingView view;
  const UnfitInputs& c = GetParam();
  RunFlight(s, {c.Va, c.Vb, c.alpha, c.h}, view);
  EXPECT_TRUE(view.calls.empty()) << GetParam().why;
  EXPECT_EQ(s.t, 7.0f) << "the clock is not reset: " << GetParam().why;
}

// 1e50 - 1 fits a double but not a float, whose largest value is about 3.4e38. The 401-digit angle
// is beyond a double altogether.
const std::string kFiftyDigits(50, '9');
const std::string kHugeAngle = "1" + std::string(400, '0');

INSTANTIATE_TEST_SUITE_P(
    Inputs, UnfitInputTest,
    ::testing::Values(UnfitInputs{kFiftyDigits, "0", "0", "1", "Va beyond float"},
                      UnfitInputs{"1", "-" + kFiftyDigits, "0", "1", "Vb beyond float"},
                      UnfitInputs{"1", "0", "0", kFiftyDigits, "h beyond float"},
                      UnfitInputs{"1", "0", kHugeAngle, "1", "angle beyond double"},
                      UnfitInputs{"1", "0", "1" + std::string(308, '0'), "1", "radians overflow"},
                      UnfitInputs{"340000000000000000000000000000000000000",
                                  "340000000000000000000000000000000000000", "0", "1",
                                  "vx beyond float"}));

TEST(RunFlight, UnfitHeightKeepsTheSpeedsReadBeforeIt) {
  ThrowState s;
  RecordingView view;
  RunFlight(s, {"12", "3", "45", kFiftyDigits}, view);
  EXPECT_EQ(s.Va, 12.0f);
  EXPECT_EQ(s.Vb, 3.0f);
  // The inputs are stored in box order, and the run stops before the angle is converted.
  EXPECT_EQ(s.alpha, 45.0) << "still degrees: the run stopped before converting";
}

// Both runs share one state and one view. The inner run flies to its end inside the outer run's
// 100th pump. The outer run then ticks once, finds the ball below ground, and draws the same
// samples again.
TEST(RunFlightReentry, SecondRunInsidePumpEndsTheFirstOneStepLater) {
  ThrowState s;
  RecordingView view;
  std::size_t innerEnd = 0;
  float tAfterInner = 0;
  view.onPump = [&](int pump) {
    if (pump != 100) return;
    RunFlight(s, kHorizontal, view);
    innerEnd = view.calls.size();
    tAfterInner = s.t;
  };
  RunFlight(s, kHorizontal, view);

  ASSERT_GT(innerEnd, 0u);
  ASSERT_EQ(view.calls[innerEnd - 1].op, Op::FocusCommand4);
  const std::vector<Call> innerDots = view.Only(Op::PlotDot);
  ASSERT_EQ(innerDots.size(), 20u) << "each run draws the 10 dots";

  // The outer run: its clock ticks once, the ball is below ground, the same
  // dots are drawn again.
  std::vector<Call> expected{{Op::FocusText1}};
  expected.insert(expected.end(), innerDots.begin(), innerDots.begin() + 10);
  expected.push_back({Op::FocusCommand4});
  EXPECT_EQ(Tail(view, innerEnd), expected);
  // The clock goes on from the value the inner run left, not from the outer run's own count.
  EXPECT_EQ(s.t, static_cast<float>(tAfterInner + DT));
  EXPECT_EQ(s.nSamples, 10);
}

// Rounding x and t mid-flight changes the rest of the path. The flight reads position and clock
// back from the state on every step.
TEST(RunFlightReentry, ContinuesFromXAndTRoundedInPlace) {
  ThrowState s;
  RecordingView view;
  float roundedX = 0;
  float roundedT = 0;
  std::size_t afterPump = 0;
  view.onPump = [&](int pump) {
    if (pump != 1234) return;
    s.x = roundedX = RoundFixed(s.x, "0.00");
    s.t = roundedT = RoundFixed(s.t, "0.000");
    afterPump = view.calls.size();
  };
  RunFlight(s, kHorizontal, view);

  ASSERT_NE(roundedX, 0.0f);
  // The pump is recorded before its callback and a marker show follows it, so the move sits two
  // calls after the pump.
  const Call& nextMove = view.calls[afterPump + 1];
  ASSERT_EQ(nextMove.op, Op::MoveMarker);
  EXPECT_EQ(nextMove.x, static_cast<float>(roundedX + double{s.vx} * DT));
  RecordingView plain;
  ThrowState reference;
  RunFlight(reference, kHorizontal, plain);
  EXPECT_NE(s.t, reference.t) << "the clock went on from the rounded value";
}

// h is read only at the start. After that the flight follows y alone, so the calls and the end
// state match an undisturbed run.
TEST(RunFlightReentry, HeightChangedMidFlightDoesNotAlterThePath) {
  ThrowState s;
  RecordingView view;
  view.onPump = [&](int pump) {
    if (pump == 2000) s.h = 33;
  };
  RunFlight(s, kHorizontal, view);

  ThrowState reference;
  RecordingView plain;
  RunFlight(reference, kHorizontal, plain);
  EXPECT_EQ(s.h, 33.0f);
  EXPECT_EQ(s.x, reference.x);
  EXPECT_EQ(s.y, reference.y);
  EXPECT_EQ(s.t, reference.t);
  EXPECT_EQ(view.calls, plain.calls);
}

// Only the first `nSamples` entries are written and drawn. Slots left from a longer earlier run
// keep their values.
TEST(RunFlight, ShorterRunLeavesLaterSamplesUntouchedAndUndrawn) {
  ThrowState s;
  RecordingView first;
  RunFlight(s, kHorizontal, first);
  ASSERT_EQ(s.nSamples, 10);
  const ThrowState afterFirst = s;

  RecordingView second;
  // The 1750 or so steps take samples at steps 500, 1000 and 1500.
  RunFlight(s, {"0", "0", "0", "0.15"}, second);  // about 1750 steps: 3 samples
  ASSERT_EQ(s.nSamples, 3);
  EXPECT_EQ(second.Count(Op::PlotDot), 3);
  for (int k = 4; k <= 10; ++k) {
    EXPECT_EQ(s.sampleX.At(k), afterFirst.sampleX.At(k));
    EXPECT_EQ(s.sampleY.At(k), afterFirst.sampleY.At(k));
  }
  EXPECT_NE(s.sampleY.At(1), afterFirst.sampleY.At(1));
}

}  // namespace
}  // namespace vornak
