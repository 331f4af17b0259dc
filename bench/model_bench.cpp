// SPDX-License-Identifier: MIT
// How much the flight model adds to each integration step: RunFlight with a
// view that does nothing, next to the same arithmetic as a bare loop
// (bench/bare_flight.h) with no view and no range checks. The model pays for
// three virtual calls, four checked stores and re-reading the state from
// memory after every call; the ratio of the two says what that costs.
//
//   model_bench [--benchmark_repetitions=5] [--benchmark_out=model.json]
//
// "ns_per_step" is CPU time per integration step; with repetitions, the "min"
// line is the best run, the one other processes disturbed least.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/bare_flight.h"
#include "model/flight_run.h"
#include "tests/support/flight_views.h"

namespace {

using vornak::ThrowState;
using namespace vornak::bench;

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// kIsIterationInvariantRate | kInvert turns "steps per iteration" into
// seconds per step.
void CountSteps(benchmark::State& state, std::int64_t steps) {
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_Model(benchmark::State& state, const Shot& shot) {
  const std::int64_t steps = FlyModel(shot.inputs).steps;
  ThrowState s;
  vornak::testing::NullView view;
  for (auto _ : state) {
    vornak::RunFlight(s, shot.inputs, view);
    benchmark::DoNotOptimize(s);
  }
  CountSteps(state, steps);
}

void BM_Bare(benchmark::State& state, const Shot& shot) {
  const ModelFlight model = FlyModel(shot.inputs);
  BareFlight f;
  for (auto _ : state) {
    SetStart(f, model.released);
    // Hiding the start from the optimizer keeps it from folding the flight
    // into a constant.
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(FlyBare(f));
    benchmark::DoNotOptimize(f);
    benchmark::ClobberMemory();
  }
  CountSteps(state, model.steps);
}

BENCHMARK_CAPTURE(BM_Model, long, kLongShot)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);
BENCHMARK_CAPTURE(BM_Bare, long, kLongShot)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min);
BENCHMARK_CAPTURE(BM_Model, normal, kNormalShot)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Min);
BENCHMARK_CAPTURE(BM_Bare, normal, kNormalShot)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Min);

}  // namespace

BENCHMARK_MAIN();
