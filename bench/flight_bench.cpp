// SPDX-License-Identifier: MIT
// What a flight costs in the real main window next to what the toolkit cannot
// avoid, how the program answers meanwhile, and how it starts, on whatever
// platform QT_QPA_PLATFORM names. scripts/bench.sh runs it offscreen and on
// Xvfb and tabulates the JSON it writes.
//
//   BM_LongThrow/...  The long throw (Va 300 straight up: 500,500 steps, no
//                     dots), one click of GO per iteration: in a fresh main
//                     window; on the toolkit floor, what Qt itself costs for
//                     the same steps (a processEvents and a move of a disc the
//                     marker's size to the very pixels the marker took); and
//                     in a main window that has landed twenty throws without
//                     RESET and has its report open.
//   BM_LongestGap     The longest wait between two event-processing calls in
//                     the long throw, the longest a click or a key can wait.
//   BM_Dots           From the last step of a throw that lands with 611
//                     samples to the focus arriving on "Show Report", while
//                     the program plots them and cannot listen; repaint_ms is
//                     the event processing that then shows them.
//   BM_StartUp/...    From spawning a process to its window shown and its
//                     event loop idle, for the main window, an empty window
//                     and an empty window with one label (start_window.cpp).
//
// Where a figure comes as wall time and as CPU time, the CPU time is the one
// other processes cannot stretch.
//
//   flight_bench --benchmark_repetitions=7 --benchmark_out=flight.json
//   flight_bench --benchmark_filter=BM_LongThrow/main_window/     one throw
//   flight_bench --benchmark_filter=BM_LongThrow/toolkit_floor/   one floor run
//       Under callgrind, --collect-atstart=no --toggle-collect='*FlyLongThrow*'
//       counts inside that flight alone.

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/flight_run.h"
#include "tests/support/main_window.h"
#include "tests/support/plot_pixels.h"
#include "tests/support/toolkit_floor.h"

extern char** environ;

namespace {

using namespace vornak::window_test;
using Clock = std::chrono::steady_clock;

// Straight up for a minute of simulated time: the sample capacity ends it
// after 500,500 steps, with no dots.
constexpr Throw kLong{"300", "0", "90", "0"};
// Lands after about 30 s with 611 stored samples, all plotted at the end.
constexpr Throw kManyDots{"150", "0", "90", "0"};
// An ordinary put that lands and leaves its dots.
constexpr Throw kPut{"20", "0", "45", "0"};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::int64_t ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Watches the event-processing calls of one flight: the dispatcher announces
// every non-blocking processEvents with awake(). It keeps the time of the
// latest and the longest stretch between two, on the wall clock and in this
// thread's CPU time. Its slot costs about 150 instructions a step, so none is
// alive while step costs are timed.
class StepWatch : public QObject {
 public:
  StepWatch() {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [this] {
      const Clock::time_point now = Clock::now();
      const std::int64_t cpu = ThreadCpuNs();
      if (now - last_ > longest_) {
        longest_ = now - last_;
        longestAt_ = steps_;
      }
      longestCpuNs_ = std::max(longestCpuNs_, cpu - lastCpu_);
      last_ = now;
      lastCpu_ = cpu;
      ++steps_;
    });
  }
  // From now; the first gap runs from here to the first call.
  void Start() {
    steps_ = 0;
    longest_ = {};
    longestCpuNs_ = 0;
    longestAt_ = 0;
    last_ = Clock::now();
    lastCpu_ = ThreadCpuNs();
  }
  std::int64_t Steps() const { return steps_; }
  Clock::time_point Last() const { return last_; }
  std::int64_t LastCpuNs() const { return lastCpu_; }
  Clock::duration Longest() const { return longest_; }
  std::int64_t LongestCpuNs() const { return longestCpuNs_; }
  std::int64_t LongestAt() const { return longestAt_; }

 private:
  std::int64_t steps_ = 0;
  Clock::time_point last_;
  std::int64_t lastCpu_ = 0;
  Clock::duration longest_{};
  std::int64_t longestCpuNs_ = 0;
  std::int64_t longestAt_ = 0;
};

// The windows the benchmarks fly in, each made the first time one asks for it,
// so that a benchmark run alone (under callgrind, say) pays for its own only.
// main() empties it while the application still exists.
struct Windows {
  // Flies only the long throw, which leaves no dots, and the landing throws
  // of BM_Dots, whose dots RESET clears.
  std::unique_ptr<MainWindow> fresh;
  std::unique_ptr<MainWindow> worn;
  // The marker's place after each step of the long throw.
  std::vector<QPoint> longThrowPath;
  std::unique_ptr<ToolkitFloor> floor;
} windows;

MainWindow& FreshWindow() {
  if (!windows.fresh) {
    windows.fresh = std::make_unique<MainWindow>();
    ShowOnScreen(*windows.fresh);
  }
  return *windows.fresh;
}

// Twenty landed throws without RESET, then the report window.
MainWindow& WornWindow() {
  if (!windows.worn) {
    windows.worn = std::make_unique<MainWindow>();
    MainWindow& form = *windows.worn;
    ShowOnScreen(form);
    TypeThrow(form, kPut);
    for (int i = 0; i < 20; ++i) Click(form, "Command2");
    Click(form, "Command4");
    QTest::qWait(300);
    if (!form.ReportWindow()) {
      std::fprintf(stderr, "the report window did not open\n");
      std::exit(2);
    }
  }
  return *windows.worn;
}

// The marker's places in one untimed long throw in the fresh window.
const std::vector<QPoint>& LongThrowPath() {
  std::vector<QPoint>& path = windows.longThrowPath;
  if (path.empty()) path = MarkerPath(FreshWindow(), kLong);
  return path;
}

ToolkitFloor& TheFloor() {
  if (!windows.floor) {
    windows.floor = std::make_unique<ToolkitFloor>(FreshWindow());
    ShowOnScreen(windows.floor->Window());
  }
  return *windows.floor;
}

// Out of line, so that callgrind can be told to count in here alone.
[[gnu::noinline]] void FlyLongThrow(MainWindow& form) { Click(form, "Command2"); }
[[gnu::noinline]] void FlyLongThrow(ToolkitFloor& floor, const std::vector<QPoint>& path) {
  floor.Fly(path);
}

enum class Where { kMainWindow, kWornMainWindow, kToolkitFloor };

void BM_LongThrow(benchmark::State& state, Where where) {
  // The sample capacity ends the long throw in this step.
  std::int64_t steps = vornak::SAMPLE_EVERY * (vornak::MAX_SAMPLES + 1);
  if (where == Where::kToolkitFloor) {
    const std::vector<QPoint>& path = LongThrowPath();
    steps = static_cast<std::int64_t>(path.size());
    ToolkitFloor& floor = TheFloor();
    BringForward(floor.Window());
    for (auto _ : state) FlyLongThrow(floor, path);
  } else {
    MainWindow& form = where == Where::kMainWindow ? FreshWindow() : WornWindow();
    TypeThrow(form, kLong);
    BringForward(form);
    for (auto _ : state) FlyLongThrow(form);
    if (form.State().nSamples != vornak::MAX_SAMPLES + 1)
      state.SkipWithError("the long throw landed");
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_LongestGap(benchmark::State& state) {
  MainWindow& form = FreshWindow();
  TypeThrow(form, kLong);
  BringForward(form);
  StepWatch watch;
  for (auto _ : state) {
    watch.Start();
    Click(form, "Command2");
    state.SetIterationTime(Seconds(watch.Longest()));
  }
  state.counters["gap_cpu_ms"] = static_cast<double>(watch.LongestCpuNs()) / 1e6;
  state.counters["at_step"] = static_cast<double>(watch.LongestAt());
  state.counters["steps"] = static_cast<double>(watch.Steps());
}

void BM_Dots(benchmark::State& state) {
  MainWindow& form = FreshWindow();
  QWidget* showReport = Find(form, "Command4");
  Clock::time_point focused{};
  std::int64_t focusedCpu = 0;
  const auto connection =
      QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        if (now != showReport || focused != Clock::time_point{}) return;
        focused = Clock::now();
        focusedCpu = ThreadCpuNs();
      });
  TypeThrow(form, kManyDots);
  BringForward(form);
  StepWatch watch;
  double cpuMs = 0;
  double repaintMs = 0;
  for (auto _ : state) {
    watch.Start();
    Click(form, "Command2");
    if (focused == Clock::time_point{}) {
      state.SkipWithError("the focus never reached Show Report");
      break;
    }
    state.SetIterationTime(Seconds(focused - watch.Last()));
    cpuMs = static_cast<double>(focusedCpu - watch.LastCpuNs()) / 1e6;
    const Clock::time_point repaint = Clock::now();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    repaintMs = Seconds(Clock::now() - repaint) * 1e3;
  }
  QObject::disconnect(connection);
  state.counters["samples"] = form.State().nSamples;
  state.counters["cpu_ms"] = cpuMs;
  state.counters["repaint_ms"] = repaintMs;
  Click(form, "Command1");  // RESET: the window stays fresh for the long throw
}

// One throw an iteration, timed by the wall clock; CPU time is the whole
// process's, every thread of Qt's included.
void OneThrowEach(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
  b->ComputeStatistics("min", Min);
}
BENCHMARK_CAPTURE(BM_LongThrow, main_window, Where::kMainWindow)->Apply(OneThrowEach);
BENCHMARK_CAPTURE(BM_LongThrow, toolkit_floor, Where::kToolkitFloor)->Apply(OneThrowEach);
BENCHMARK_CAPTURE(BM_LongThrow, main_window_worn, Where::kWornMainWindow)->Apply(OneThrowEach);

// Three throws, each timed by hand: the median wall time, which one
// preemption by another process cannot decide, and the worst CPU time.
void ThreeThrows(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
  b->ComputeStatistics("max", Max);
}
BENCHMARK(BM_LongestGap)->Apply(ThreeThrows);
BENCHMARK(BM_Dots)->Apply(ThreeThrows);

// ---------------------------------------------------------------- start-up

struct Started {
  double seconds = 0;
  double cpuMs = 0;
  double rssKb = 0;
  bool ok = false;
};

// Runs a program of bench/start_window.cpp and reads its "@ready" line.
Started Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  timespec t0{};
  clock_gettime(CLOCK_MONOTONIC, &t0);
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed) {
    close(out[0]);
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(failed));
    return {};
  }
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long readyNs = 0;
  long rssKb = 0;
  long cpuUs = 0;
  const std::size_t at = text.find("@ready ");
  if (at == std::string::npos ||
      std::sscanf(text.c_str() + at, "@ready %lld %ld %ld", &readyNs, &rssKb, &cpuUs) != 3) {
    std::fprintf(stderr, "%s never reported ready (status %d)\n", argv[0], status);
    return {};
  }
  const double startNs = static_cast<double>(t0.tv_sec) * 1e9 + static_cast<double>(t0.tv_nsec);
  return {(static_cast<double>(readyNs) - startNs) / 1e9, static_cast<double>(cpuUs) / 1e3,
          static_cast<double>(rssKb), true};
}

// The directory this program runs from, where the start-up programs are built.
std::string OwnDirectory() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  const std::string self(path, static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/') + 1);
}

void BM_StartUp(benchmark::State& state, std::vector<std::string> args) {
  args[0] = OwnDirectory() + args[0];
  // The first start of anything reads its libraries from disk and may build
  // the font cache: one untimed start of each program first.
  static std::set<std::vector<std::string>> started;
  if (started.insert(args).second) Spawn(args);
  Started s;
  for (auto _ : state) {
    s = Spawn(args);
    if (!s.ok) {
      state.SkipWithError("the program did not start");
      break;
    }
    state.SetIterationTime(s.seconds);
  }
  state.counters["cpu_ms"] = s.cpuMs;
  state.counters["rss_mib"] = s.rssKb / 1024;
}

void OneStartEach(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_StartUp, main_window, std::vector<std::string>{"main_window"})
    ->Apply(OneStartEach);
BENCHMARK_CAPTURE(BM_StartUp, bare_window, std::vector<std::string>{"bare_window"})
    ->Apply(OneStartEach);
BENCHMARK_CAPTURE(BM_StartUp, bare_window_label, std::vector<std::string>{"bare_window", "--label"})
    ->Apply(OneStartEach);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UseProgramStyle();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  windows = {};
  return 0;
}
