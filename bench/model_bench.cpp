// How much the flight model adds to each integration step: RunFlight with a
// view that does nothing, next to the same arithmetic written as a bare loop
// (float state, double arithmetic, samples every SAMPLE_EVERY steps, the same
// ground test) with no view and no range checks. The model pays for three
// virtual calls, four checked stores and re-reading the state from memory
// after every call; the ratio of the two says what that costs.
//
// Both loops fly the same throw from the same release floats, and before
// anything is timed their final states are compared bit for bit, so the two
// figures always describe the same work.
//
//   model_bench [--benchmark_repetitions=N] [other Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/flight_run.h"
#include "model/throw_state.h"

namespace {

using vornak::FlightView;
using vornak::InputTexts;
using vornak::ThrowState;

struct Throw {
  const char* name;
  InputTexts inputs;
};

// "long" flies straight up for a minute of simulated time and ends when the
// sample capacity runs out, after 500,500 steps, so the per-step cost swamps
// the release and the plotting. "normal" is an ordinary put.
constexpr Throw kThrows[] = {
    {"long", {"300", "0", "90", "0"}},
    {"normal", {"20", "5", "40", "2"}},
};

// Every operation succeeds and does nothing. RunFlight lives in another
// translation unit and only sees a FlightView&, so its calls stay real virtual
// calls even though this class is final and its bodies are trivial: exactly
// the overhead a real window adds before it does any work of its own.
class EmptyView final : public FlightView {
 public:
  bool PumpEvents() override { return true; }
  bool ShowMarker() override { return true; }
  bool MoveMarker(float, float) override { return true; }
  bool PlotDot(float, float) override { return true; }
  bool FocusText1() override { return true; }
  bool FocusCommand4() override { return true; }
};

// Counts the steps (one PumpEvents per step) and captures the state as the
// first step finds it, i.e. straight after release. Used once per throw,
// never while timing.
class CountingView final : public FlightView {
 public:
  explicit CountingView(const ThrowState& state) : state_(state) {}

  bool PumpEvents() override {
    if (steps == 0) released = state_;
    ++steps;
    return true;
  }
  bool ShowMarker() override { return true; }
  bool MoveMarker(float, float) override { return true; }
  bool PlotDot(float, float) override { return true; }
  bool FocusText1() override { return true; }
  bool FocusCommand4() override { return true; }

  std::int64_t steps = 0;
  ThrowState released;

 private:
  const ThrowState& state_;
};

struct BareFlight {
  float t = 0;
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  int nSamples = 0;
  std::array<float, vornak::MAX_SAMPLES> sampleX{};
  std::array<float, vornak::MAX_SAMPLES> sampleY{};
};

// The model's step loop with everything but the arithmetic taken out. The
// state is held in locals, as anyone writing this loop by hand would, so the
// compiler keeps it in registers; that freedom is part of what the model gives
// up by letting handlers change the state under it. Returns the step count.
std::int64_t FlyBare(BareFlight& f) {
  constexpr double kDt = vornak::DT;
  constexpr double kG = vornak::G_FLIGHT;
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
    if (++stepCount % vornak::SAMPLE_EVERY == 0) {
      stepCount = 0;
      if (n == std::numeric_limits<std::int16_t>::max()) break;
      ++n;
      if (n > vornak::MAX_SAMPLES) break;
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

BareFlight BareStart(const ThrowState& released) {
  BareFlight f;
  f.t = released.t;
  f.x = released.x;
  f.y = released.y;
  f.vx = released.vx;
  f.vy = released.vy;
  f.nSamples = released.nSamples;
  return f;
}

struct Prepared {
  const Throw* shot;
  std::int64_t steps;
  BareFlight start;
};

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Flies the throw once through the model and once bare; false (with a message)
// when the two disagree in steps or in any stored float.
bool Prepare(const Throw& shot, Prepared& out) {
  ThrowState model;
  CountingView counter(model);
  vornak::RunFlight(model, shot.inputs, counter);
  if (counter.steps == 0) {
    std::fprintf(stderr, "%s: the throw never left the hand\n", shot.name);
    return false;
  }

  BareFlight bare = BareStart(counter.released);
  const std::int64_t bareSteps = FlyBare(bare);

  bool same = bareSteps == counter.steps && bare.nSamples == model.nSamples && Same(bare.t, model.t) &&
              Same(bare.x, model.x) && Same(bare.y, model.y) && Same(bare.vy, model.vy);
  const int stored = std::min<int>(model.nSamples, vornak::MAX_SAMPLES);
  for (int k = 1; same && k <= stored; ++k) {
    same = Same(bare.sampleX[k - 1], *model.sampleX.At(k)) && Same(bare.sampleY[k - 1], *model.sampleY.At(k));
  }
  if (!same) {
    std::fprintf(stderr,
                 "%s: the bare loop does not fly like the model\n"
                 "  model: %lld steps, %d samples, t=%.9g x=%.9g y=%.9g vy=%.9g\n"
                 "  bare:  %lld steps, %d samples, t=%.9g x=%.9g y=%.9g vy=%.9g\n",
                 shot.name, static_cast<long long>(counter.steps), model.nSamples, model.t, model.x, model.y,
                 model.vy, static_cast<long long>(bareSteps), bare.nSamples, bare.t, bare.x, bare.y, bare.vy);
    return false;
  }
  out = {&shot, counter.steps, BareStart(counter.released)};
  return true;
}

// kIsIterationInvariantRate | kInvert turns "steps per iteration" into
// seconds per step of CPU time; the console prints it as e.g. "2.1ns".
void SetStepCounters(benchmark::State& state, std::int64_t steps) {
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps));
  state.counters["ns_per_step"] = benchmark::Counter(
      static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Model(benchmark::State& state, const Prepared& p) {
  ThrowState s;
  EmptyView view;
  for (auto _ : state) {
    vornak::RunFlight(s, p.shot->inputs, view);
    benchmark::DoNotOptimize(s);
  }
  SetStepCounters(state, p.steps);
}

void BM_Bare(benchmark::State& state, const Prepared& p) {
  BareFlight f;
  for (auto _ : state) {
    // Only the scalars restart; the sample arrays are overwritten, as in the
    // model. Hiding the start from the optimizer keeps it from folding the
    // flight into a constant.
    f.t = p.start.t;
    f.x = p.start.x;
    f.y = p.start.y;
    f.vx = p.start.vx;
    f.vy = p.start.vy;
    f.nSamples = p.start.nSamples;
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(FlyBare(f));
    benchmark::DoNotOptimize(f);
    benchmark::ClobberMemory();
  }
  SetStepCounters(state, p.steps);
}

// Prints the usual console output and keeps the best ns/step of every
// benchmark, for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto counter = run.counters.find("ns_per_step");
      if (counter == run.counters.end()) continue;
      const double ns = counter->second.value * 1e9;
      auto [it, inserted] = best_.try_emplace(run.run_name.function_name, ns);
      if (!inserted) it->second = std::min(it->second, ns);
    }
  }

  void PrintTable(const std::vector<Prepared>& throws) const {
    std::printf("\n%-8s %10s %16s %15s %7s\n", "throw", "steps", "model ns/step", "bare ns/step", "ratio");
    for (const Prepared& p : throws) {
      const auto model = best_.find(std::string("model/") + p.shot->name);
      const auto bare = best_.find(std::string("bare/") + p.shot->name);
      if (model == best_.end() || bare == best_.end()) continue;
      std::printf("%-8s %10lld %16.3f %15.3f %7.2f\n", p.shot->name, static_cast<long long>(p.steps), model->second,
                  bare->second, model->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<Prepared> throws;
  for (const Throw& shot : kThrows) {
    Prepared p;
    if (!Prepare(shot, p)) return 1;
    throws.push_back(p);
  }
  // Registered after the vector stops growing: each benchmark holds a
  // reference into it.
  for (const Prepared& p : throws) {
    const auto unit = p.steps > 100'000 ? benchmark::kMillisecond : benchmark::kMicrosecond;
    benchmark::RegisterBenchmark((std::string("model/") + p.shot->name).c_str(), BM_Model, std::cref(p))->Unit(unit);
    benchmark::RegisterBenchmark((std::string("bare/") + p.shot->name).c_str(), BM_Bare, std::cref(p))->Unit(unit);
  }

  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable(throws);
  benchmark::Shutdown();
  return 0;
}
