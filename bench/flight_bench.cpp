// What a flight costs in the real main window, next to what the toolkit
// cannot avoid, and how the program starts and responds. Everything is
// measured in one process on whatever platform QT_QPA_PLATFORM names:
//
//   step cost   The long throw (Va 300, straight up: 500,500 steps, no dots)
//               clicked in the real window, against a bare loop that calls
//               processEvents and moves a disc the marker's size, in another
//               window of the same size, to the very pixels the marker took,
//               step by step. The two alternate, several times each; the
//               best run of each counts. Wall-clock and CPU time both.
//   worn        The same after twenty landed throws without RESET (their
//               dots kept) and with the report window open.
//   gap         The longest time between two consecutive event-processing
//               calls during the long throw: the longest a click or a key
//               press can wait before the program looks at it.
//   dots        From the last step of a throw that lands with ~600 stored
//               samples to the focus arriving on "Show Report": the time the
//               program is deaf while it plots the samples.
//   start-up    From spawning a process to its window being shown and the
//               event loop idle, and its peak resident memory then: this
//               program's main window (a child of this binary built the way
//               app/main.cpp builds it) against bare_window, an empty
//               screen-sized QWidget, and against bare_window with one label,
//               which shows what the first text on screen costs any program.
//               Spawned in turn; medians.
//
//   flight_bench [--reps N] [--startup-runs N] [--bare PATH]
//   flight_bench --profile real|floor|worn-real|worn-floor [--reps N]
//       only flies the long throw, for perf or callgrind
//
// Each figure is printed in plain words and once more as a line
// "@ key value" for scripts/bench.sh to collect.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ui/form1.h"
#include "ui/toolkit/program.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// CLOCK_MONOTONIC in nanoseconds: steady_clock on Linux, and the same clock
// in every process, so a child's reading can be set against its parent's.
std::int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// CPU time in nanoseconds: the whole process's (every thread, Qt's own
// included), or the calling thread's.
std::int64_t CpuNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}
std::int64_t ProcessCpuNs() { return CpuNs(CLOCK_PROCESS_CPUTIME_ID); }
std::int64_t ThreadCpuNs() { return CpuNs(CLOCK_THREAD_CPUTIME_ID); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Report(const char* key, double value, const char* words) {
  std::printf("  %-58s %12.3f\n", words, value);
  std::printf("@ %s %.6g\n", key, value);
  std::fflush(stdout);
}

// Runs events for a while, so that what a show, a raise or a flight left
// behind (exposures, repaints, the window's own start-up) is done before
// the clock starts.
void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(500);
  }
}

bool WaitExposed(QWidget& window, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  return true;
}

// Puts a window on top of the others and gives it the keyboard, as a user's
// click on it would. Under X without a window manager nobody else does.
void BringForward(QWidget& window) {
  // The offscreen platform stacks nothing and says so on every raise().
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  Settle(100);
}

template <typename Control>
Control& Find(QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QString::fromLatin1(name));
  if (!control) {
    std::fprintf(stderr, "the main window has no %s\n", name);
    std::exit(2);
  }
  return *control;
}

struct Inputs {
  const char* va;
  const char* vb;
  const char* alpha;
  const char* h;
};

// The long throw: straight up for a minute of simulated time, ended by the
// sample capacity after 500,500 steps, with no dots.
constexpr Inputs kLong{"300", "0", "90", "0"};
// Lands after about 30 s with ~600 stored samples, all plotted at the end.
constexpr Inputs kManyDots{"150", "0", "90", "0"};
// An ordinary put that lands and leaves its dots.
constexpr Inputs kPut{"20", "0", "45", "0"};

class MainWindow {
 public:
  MainWindow()
      : form_(vornak::toolkit::EndProgram),
        go_(Find<QPushButton>(form_, "Command2")),
        report_(Find<QPushButton>(form_, "Command4")),
        marker_(Find<QWidget>(form_, "Shape1")),
        area_(*marker_.parentWidget()) {}

  QWidget& Window() { return form_; }
  QWidget& Marker() { return marker_; }
  QWidget& Area() { return area_; }
  QPushButton& ShowReport() { return report_; }

  void Type(const Inputs& in) {
    Find<QLineEdit>(form_, "Text1").setText(QString::fromLatin1(in.va));
    Find<QLineEdit>(form_, "Text2").setText(QString::fromLatin1(in.vb));
    Find<QLineEdit>(form_, "Text3").setText(QString::fromLatin1(in.alpha));
    Find<QLineEdit>(form_, "Text4").setText(QString::fromLatin1(in.h));
  }
  // The whole flight runs inside the click.
  void Go() { go_.click(); }

 private:
  vornak::Form1 form_;
  QPushButton& go_;
  QPushButton& report_;
  QWidget& marker_;
  QWidget& area_;
};

// Counts event-processing calls and keeps the time of the latest: the
// dispatcher announces every non-blocking processEvents with awake(). With
// gaps kept it also finds the longest stretch between two calls, on the wall
// clock and in this thread's CPU time; the CPU figure is the program's own
// work, which other processes on a busy machine cannot stretch. Its slot
// costs about 150 instructions a step, so none is alive while step costs
// are timed.
class StepWatch : public QObject {
 public:
  StepWatch() {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [this] {
      const Clock::time_point now = Clock::now();
      if (keepGaps_) {
        const std::int64_t cpu = ThreadCpuNs();
        if (now - last_ > longest_) {
          longest_ = now - last_;
          longestAt_ = steps_;
        }
        longestCpuNs_ = std::max(longestCpuNs_, cpu - lastCpu_);
        lastCpu_ = cpu;
      }
      last_ = now;
      ++steps_;
    });
  }
  // From now; the first gap runs from here to the first call.
  void Start(bool keepGaps) {
    steps_ = 0;
    keepGaps_ = keepGaps;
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
  bool keepGaps_ = false;
  Clock::time_point last_;
  std::int64_t lastCpu_ = 0;
  Clock::duration longest_{};
  std::int64_t longestCpuNs_ = 0;
  std::int64_t longestAt_ = 0;
};

// Where the marker stood after each step of one flight, in its parent's
// pixels: index i holds the place after the (i+1)th event-processing call.
class MarkerTrack : public QObject {
 public:
  MarkerTrack(QWidget& marker, const StepWatch& watch) : marker_(marker), watch_(watch) {
    marker.installEventFilter(this);
  }
  ~MarkerTrack() override { marker_.removeEventFilter(this); }

  std::vector<QPoint> PerStep(std::int64_t steps, QPoint start) const {
    std::vector<QPoint> places(static_cast<std::size_t>(steps), start);
    std::size_t next = 0;
    QPoint at = start;
    for (std::int64_t i = 0; i < steps; ++i) {
      while (next < moves_.size() && moves_[next].first <= i + 1) at = moves_[next++].second;
      places[static_cast<std::size_t>(i)] = at;
    }
    return places;
  }
  std::size_t Moves() const { return moves_.size(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move) moves_.emplace_back(watch_.Steps(), marker_.pos());
    return false;
  }

 private:
  QWidget& marker_;
  const StepWatch& watch_;
  std::vector<std::pair<std::int64_t, QPoint>> moves_;
};

// A black disc, transparent around it: what the ball looks like. Its
// corners show what lies beneath, so every move repaints the parent under
// the old and the new place; an opaque square would be moved by copying
// pixels instead and, under X11, would skip the server round trip that
// repainting a just-flushed region costs. The floor has to pay what any
// round marker pays.
class Disc : public QWidget {
 public:
  explicit Disc(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
  }
};

// The toolkit's floor: a window the size of the main window, a plain
// container where the plot's drawing area is, and in it a disc the marker's
// size. Per step: one processEvents, one move of the disc.
class Floor {
 public:
  explicit Floor(MainWindow& main) : container_(&window_), marker_(&container_) {
    window_.setWindowTitle(QStringLiteral("floor"));
    window_.setGeometry(main.Window().geometry());
    container_.setGeometry(QRect(main.Area().mapTo(&main.Window(), QPoint(0, 0)), main.Area().size()));
    marker_.resize(main.Marker().size());
  }
  QWidget& Window() { return window_; }

  void Fly(const std::vector<QPoint>& places) {
    for (const QPoint& place : places) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      marker_.setVisible(true);  // as the flight shows its marker every step
      marker_.move(place);
    }
  }

 private:
  QWidget window_;
  QWidget container_;
  Disc marker_;
};

struct Options {
  int reps = 7;
  int startupRuns = 7;
  std::string bare;
  // Only this, for a profiler: "real" or "floor" flies the long throw `reps`
  // times in the fresh main window or in the floor, "worn-real" and
  // "worn-floor" the same after the twenty throws and the report.
  std::string profile;
};

// Per-step cost in microseconds, on the wall clock and in the CPU time of
// the whole process.
struct StepCost {
  double realUs = 0;
  double floorUs = 0;
  double realCpuUs = 0;
  double floorCpuUs = 0;
};

// Alternates the floor and the real long throw, `reps` times each, so that
// a change in the machine's load falls on both alike. Each keeps its best
// run: other processes can only add to a run's time, never take from it.
StepCost MeasureStepCost(MainWindow& main, Floor& floor, const std::vector<QPoint>& places, int reps) {
  const auto steps = static_cast<double>(places.size());
  std::vector<double> real, bare, realCpu, bareCpu;
  main.Type(kLong);
  for (int r = 0; r < reps; ++r) {
    BringForward(floor.Window());
    Clock::time_point t0 = Clock::now();
    std::int64_t c0 = ProcessCpuNs();
    floor.Fly(places);
    bare.push_back(Micros(Clock::now() - t0) / steps);
    bareCpu.push_back(static_cast<double>(ProcessCpuNs() - c0) / 1e3 / steps);

    BringForward(main.Window());
    t0 = Clock::now();
    c0 = ProcessCpuNs();
    main.Go();
    real.push_back(Micros(Clock::now() - t0) / steps);
    realCpu.push_back(static_cast<double>(ProcessCpuNs() - c0) / 1e3 / steps);
    std::printf("    run %d: main window %.3f us/step (cpu %.3f), floor %.3f us/step (cpu %.3f)\n", r + 1,
                real.back(), realCpu.back(), bare.back(), bareCpu.back());
    std::fflush(stdout);
  }
  auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  return {best(real), best(bare), best(realCpu), best(bareCpu)};
}

void ReportStepCost(const char* phase, const StepCost& c) {
  const std::string p = phase;
  Report((p + "_real_us").c_str(), c.realUs, "main window, us/step (best, wall)");
  Report((p + "_floor_us").c_str(), c.floorUs, "toolkit floor, us/step (best, wall)");
  Report((p + "_ratio").c_str(), c.realUs / c.floorUs, "main window / floor (wall)");
  Report((p + "_real_cpu_us").c_str(), c.realCpuUs, "main window, us/step (best, cpu)");
  Report((p + "_floor_cpu_us").c_str(), c.floorCpuUs, "toolkit floor, us/step (best, cpu)");
  Report((p + "_cpu_ratio").c_str(), c.realCpuUs / c.floorCpuUs, "main window / floor (cpu)");
}

// Twenty landed throws without RESET, then the report window.
bool WearIn(MainWindow& main) {
  BringForward(main.Window());
  main.Type(kPut);
  for (int i = 0; i < 20; ++i) main.Go();
  main.ShowReport().click();
  Settle(300);
  if (static_cast<vornak::Form1&>(main.Window()).ReportWindow()) return true;
  std::fprintf(stderr, "the report window did not open\n");
  return false;
}

// Out of line, so that a profiler can be told to count only in here:
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='*FlyForProfiler*' flight_bench --profile real --reps 1
[[gnu::noinline]] int FlyForProfiler(const Options& options, MainWindow& main, Floor& floor,
                                     const std::vector<QPoint>& places) {
  const std::string& what = options.profile;
  const bool real = what == "real" || what == "worn-real";
  if (!real && what != "floor" && what != "worn-floor") {
    std::fprintf(stderr, "nothing to profile called %s\n", what.c_str());
    return 1;
  }
  main.Type(kLong);
  BringForward(real ? main.Window() : floor.Window());
  for (int r = 0; r < options.reps; ++r) {
    const std::int64_t c0 = ProcessCpuNs();
    real ? main.Go() : floor.Fly(places);
    std::printf("%s: %.3f us/step (cpu)\n", what.c_str(),
                static_cast<double>(ProcessCpuNs() - c0) / 1e3 / static_cast<double>(places.size()));
  }
  return 0;
}

int RunInProcess(const Options& options) {
  const QString platform = QGuiApplication::platformName();
  const QSize screen = QGuiApplication::primaryScreen()->size();
  std::printf("platform %s, screen %dx%d\n", qPrintable(platform), screen.width(), screen.height());

  MainWindow main;
  auto& form = static_cast<vornak::Form1&>(main.Window());
  main.Window().show();
  if (!WaitExposed(main.Window())) {
    std::fprintf(stderr, "the main window was never exposed\n");
    return 2;
  }
  BringForward(main.Window());
  Settle(300);

  // One untimed long throw learns the step count and the marker's path.
  std::vector<QPoint> places;
  {
    StepWatch watch;
    MarkerTrack track(main.Marker(), watch);
    const QPoint start = main.Marker().pos();
    main.Type(kLong);
    watch.Start(false);
    main.Go();
    places = track.PerStep(watch.Steps(), start);
    std::printf("long throw: %lld steps, the marker changed pixel %zu times\n",
                static_cast<long long>(watch.Steps()), track.Moves());
  }
  if (places.empty()) {
    std::fprintf(stderr, "the long throw took no steps\n");
    return 2;
  }
  Report("steps", static_cast<double>(places.size()), "steps of the long throw (event-processing calls)");

  Floor floor(main);
  floor.Window().show();
  if (!WaitExposed(floor.Window())) {
    std::fprintf(stderr, "the floor window was never exposed\n");
    return 2;
  }
  Settle(200);

  if (!options.profile.empty()) {
    if (options.profile.rfind("worn-", 0) == 0 && !WearIn(main)) return 2;
    return FlyForProfiler(options, main, floor, places);
  }

  std::printf("step cost, fresh window:\n");
  const StepCost fresh = MeasureStepCost(main, floor, places, options.reps);
  ReportStepCost("fresh", fresh);

  // Responsiveness during the long throw, three times: the wall figure is
  // the median of the three longest gaps (one preemption by another process
  // cannot decide it), the CPU figure the worst of all.
  {
    StepWatch watch;
    std::vector<double> wall;
    double cpuMs = 0;
    std::int64_t at = 0;
    main.Type(kLong);
    for (int r = 0; r < 3; ++r) {
      BringForward(main.Window());
      watch.Start(true);
      main.Go();
      wall.push_back(Micros(watch.Longest()) / 1000);
      cpuMs = std::max(cpuMs, static_cast<double>(watch.LongestCpuNs()) / 1e6);
      if (wall.back() >= *std::max_element(wall.begin(), wall.end())) at = watch.LongestAt();
      std::printf("    long throw %d: longest gap %.3f ms (before call %lld), longest in cpu %.3f ms\n", r + 1,
                  wall.back(), static_cast<long long>(watch.LongestAt()),
                  static_cast<double>(watch.LongestCpuNs()) / 1e6);
    }
    Report("gap_ms", Median(wall), "longest gap between event processing, ms (median of 3, wall)");
    Report("gap_cpu_ms", cpuMs, "longest gap between event processing, ms (worst of 3, cpu)");
    Report("gap_at_step", static_cast<double>(at), "  worst wall gap ended at event-processing call");
  }

  // The dots at the end of a landed throw: from the last step to the focus
  // arriving on "Show Report".
  {
    StepWatch watch;
    Clock::time_point focused{};
    std::int64_t focusedCpu = 0;
    QWidget* target = &main.ShowReport();
    const auto connection = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
      if (now != target || focused != Clock::time_point{}) return;
      focused = Clock::now();
      focusedCpu = ThreadCpuNs();
    });
    std::vector<double> wall, cpu, repaint;
    int samples = 0;
    for (int r = 0; r < 3; ++r) {
      BringForward(main.Window());
      main.Type(kManyDots);
      focused = {};
      watch.Start(true);
      main.Go();
      const Clock::time_point returned = Clock::now();
      if (focused == Clock::time_point{}) {
        QWidget* focus = QApplication::focusWidget();
        std::fprintf(stderr, "the focus never reached Show Report (it is on %s); timing to the click's end\n",
                     focus ? qPrintable(focus->objectName()) : "nothing");
        focused = returned;
        focusedCpu = ThreadCpuNs();
      }
      wall.push_back(Micros(focused - watch.Last()) / 1000);
      cpu.push_back(static_cast<double>(focusedCpu - watch.LastCpuNs()) / 1e6);
      // The plotted dots reach the screen in the next event processing.
      const Clock::time_point t0 = Clock::now();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      repaint.push_back(Micros(Clock::now() - t0) / 1000);
      samples = form.State().nSamples;
      std::printf("    landed after %lld steps, %d samples: last step to focus %.3f ms (cpu %.3f), repaint %.3f ms\n",
                  static_cast<long long>(watch.Steps()), samples, wall.back(), cpu.back(), repaint.back());
    }
    QObject::disconnect(connection);
    Report("dots_samples", samples, "samples plotted at the end of the landing throw");
    Report("dots_ms", Median(wall), "last step to focus on Show Report, ms (median of 3, wall)");
    Report("dots_cpu_ms", *std::max_element(cpu.begin(), cpu.end()),
           "last step to focus on Show Report, ms (worst of 3, cpu)");
    Report("dots_repaint_ms", Median(repaint), "repaint of the plotted dots afterwards, ms (median of 3)");
  }

  if (!WearIn(main)) return 2;
  std::printf("step cost after 20 throws and with the report open:\n");
  const StepCost worn = MeasureStepCost(main, floor, places, options.reps);
  ReportStepCost("worn", worn);
  Report("worn_vs_fresh", worn.realUs / fresh.realUs, "main window now / fresh (wall)");
  Report("worn_vs_fresh_cpu", worn.realCpuUs / fresh.realCpuUs, "main window now / fresh (cpu)");
  return 0;
}

// ---------------------------------------------------------------- start-up

// Process CPU time so far, user and system, every thread.
long CpuUsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec * 1'000'000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_sec * 1'000'000L +
         usage.ru_stime.tv_usec;
}

// The child's side: builds the window as app/main.cpp does, shows it, and
// once it is exposed and the event loop comes round with nothing left from
// the show, prints "@ready <monotonic ns> <peak KiB> <cpu us>" and leaves.
int StartupChild(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  vornak::Form1 form1(vornak::toolkit::EndProgram);
  form1.show();
  if (!WaitExposed(form1)) return 2;
  QTimer::singleShot(0, [] {
    const std::int64_t now = MonotonicNs();
    std::printf("@ready %lld %ld %ld\n", static_cast<long long>(now), PeakRssKb(), CpuUsSoFar());
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return QApplication::exec();
}

struct Started {
  double ms = 0;
  double cpuMs = 0;
  double rssKb = 0;
  bool ok = false;
};

// Spawns a program that reports "@ready ..." as StartupChild does.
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
  const std::int64_t t0 = MonotonicNs();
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
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long ready = 0;
  long rss = 0;
  long cpuUs = 0;
  const std::size_t at = text.find("@ready ");
  if (at == std::string::npos || std::sscanf(text.c_str() + at, "@ready %lld %ld %ld", &ready, &rss, &cpuUs) != 3) {
    std::fprintf(stderr, "%s never reported ready (status %d)\n", argv[0], status);
    return {};
  }
  return {static_cast<double>(ready - t0) / 1e6, static_cast<double>(cpuUs) / 1e3, static_cast<double>(rss), true};
}

int RunStartup(const Options& options, const std::string& self) {
  struct Kind {
    std::vector<std::string> argv;
    const char* key;
    const char* words;
    std::vector<double> ms, cpuMs, kb;
  };
  Kind kinds[] = {
      {{self, "--startup-child"}, "app", "main window", {}, {}, {}},
      {{options.bare}, "bare", "bare window", {}, {}, {}},
      {{options.bare, "--label"}, "label", "bare window with one label", {}, {}, {}},
  };
  // One of each first, untimed: the first start of anything reads its
  // libraries from disk and may build the font cache.
  for (const Kind& k : kinds) Spawn(k.argv);
  for (int r = 0; r < options.startupRuns; ++r) {
    std::printf("    run %d:", r + 1);
    for (Kind& k : kinds) {
      const Started s = Spawn(k.argv);
      if (!s.ok) return 2;
      k.ms.push_back(s.ms);
      k.cpuMs.push_back(s.cpuMs);
      k.kb.push_back(s.rssKb);
      std::printf("  %s %.1f ms (cpu %.1f) %.0f KiB;", k.key, s.ms, s.cpuMs, s.rssKb);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("start-up, spawn to shown and idle, medians of %d:\n", options.startupRuns);
  for (const Kind& k : kinds) {
    const std::string key = k.key;
    const std::string words = k.words;
    Report(("start_" + key + "_ms").c_str(), Median(k.ms), (words + ", ms (wall)").c_str());
    Report(("start_" + key + "_cpu_ms").c_str(), Median(k.cpuMs), (words + ", ms (cpu)").c_str());
    Report(("rss_" + key + "_mb").c_str(), Median(k.kb) / 1024, (words + ", peak resident MiB").c_str());
  }
  const Kind& app = kinds[0];
  const Kind& bare = kinds[1];
  const Kind& label = kinds[2];
  Report("start_ratio", Median(app.ms) / Median(bare.ms), "main window / bare window (wall)");
  Report("start_cpu_ratio", Median(app.cpuMs) / Median(bare.cpuMs), "main window / bare window (cpu)");
  Report("rss_ratio", Median(app.kb) / Median(bare.kb), "main window / bare window, peak resident");
  Report("start_label_ratio", Median(app.ms) / Median(label.ms), "main window / bare window with label (wall)");
  Report("start_label_cpu_ratio", Median(app.cpuMs) / Median(label.cpuMs),
         "main window / bare window with label (cpu)");
  Report("rss_label_ratio", Median(app.kb) / Median(label.kb), "main window / bare window with label, peak resident");
  return 0;
}

std::string SelfPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--startup-child") == 0) return StartupChild(argc, argv);

  const std::string self = SelfPath();
  Options options;
  options.bare = self.substr(0, self.rfind('/') + 1) + "bare_window";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--reps" && i + 1 < argc) {
      options.reps = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--startup-runs" && i + 1 < argc) {
      options.startupRuns = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--bare" && i + 1 < argc) {
      options.bare = argv[++i];
    } else if (arg == "--profile" && i + 1 < argc) {
      options.profile = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--reps N] [--startup-runs N] [--bare PATH]\n"
                   "       %s --profile real|floor|worn-real|worn-floor [--reps N]\n",
                   argv[0], argv[0]);
      return 1;
    }
  }

  // Start-up first, while this process holds no window that could be in the
  // children's way.
  if (options.profile.empty()) {
    if (const int status = RunStartup(options, self)) return status;
  }

  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  return RunInProcess(options);
}
