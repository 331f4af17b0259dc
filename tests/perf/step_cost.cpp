// SPDX-License-Identifier: MIT
// What one step of a flight costs in the real main window, or what the
// toolkit itself cannot avoid for the same step, counted by callgrind:
//
//   step_cost window|floor
//
// Both modes build the same scene: the main window, shown, flies the throw
// once uncounted to learn how many steps it takes and where the marker
// stood after each; then a second window of the same size, with a plain
// container where the plot's drawing area is and in it a black disc the
// marker's size, is shown as well. Only then does counting start
// (valgrind --tool=callgrind --instr-atstart=no), for one of:
//
//   window  the throw clicked once more in the main window;
//   floor   for every step, one processEvents and a move of the disc to the
//           pixel the marker took in that step.
//
// The last line is "steps N". Outside valgrind the client requests do
// nothing, and the program just flies.

#include <valgrind/callgrind.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/form1.h"
#include "ui/toolkit/program.h"

namespace {

// The long throw of the benchmarks (Va 300, straight up, 500,500 steps to
// the capacity end) made shorter for callgrind: straight up as well, it is
// in the plot for a sixth of its 101,978 steps, going up and coming down,
// and lands. Its window/floor ratio is within half a per cent of the long
// throw's, for a fifth of callgrind's time.
constexpr const char* kVa = "50";
constexpr const char* kVb = "0";
constexpr const char* kAlpha = "90";
constexpr const char* kH = "0";

// Runs events for a while, so that what a show or a flight left behind is
// done before counting starts.
void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(500);
  }
}

bool WaitExposed(QWidget& window) {
  QElapsedTimer timer;
  timer.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  return true;
}

// Puts a window on top and gives it the keyboard, as a user's click on it
// would.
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

// A black disc, transparent around it, as the marker is: every move repaints
// what lies beneath the old and the new place, which an opaque square would
// be spared.
class Disc : public QWidget {
 public:
  explicit Disc(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
  }
};

// Counts event-processing calls (the dispatcher announces each with awake())
// and notes where the marker stood after each: index i holds its place after
// the (i+1)th call, in its parent's pixels.
class Track : public QObject {
 public:
  explicit Track(QWidget& marker) : marker_(marker) {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
            [this] { ++steps_; });
    marker.installEventFilter(this);
  }
  ~Track() override { marker_.removeEventFilter(this); }

  std::vector<QPoint> PerStep(QPoint start) const {
    std::vector<QPoint> places(static_cast<std::size_t>(steps_), start);
    std::size_t next = 0;
    QPoint at = start;
    for (std::int64_t i = 0; i < steps_; ++i) {
      while (next < moves_.size() && moves_[next].first <= i + 1) at = moves_[next++].second;
      places[static_cast<std::size_t>(i)] = at;
    }
    return places;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move) moves_.emplace_back(steps_, marker_.pos());
    return false;
  }

 private:
  QWidget& marker_;
  std::int64_t steps_ = 0;
  std::vector<std::pair<std::int64_t, QPoint>> moves_;
};

// Out of line, so that a profile of the run shows the counted part by name.
[[gnu::noinline]] void FlyWindow(QPushButton& go) {
  CALLGRIND_START_INSTRUMENTATION;
  go.click();
  CALLGRIND_STOP_INSTRUMENTATION;
}

[[gnu::noinline]] void FlyFloor(QWidget& disc, const std::vector<QPoint>& places) {
  CALLGRIND_START_INSTRUMENTATION;
  for (const QPoint& place : places) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    disc.setVisible(true);  // as the flight shows its marker every step
    disc.move(place);
  }
  CALLGRIND_STOP_INSTRUMENTATION;
}

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc == 2 && std::strcmp(argv[1], "window") == 0;
  if (argc != 2 || (!window && std::strcmp(argv[1], "floor") != 0)) {
    std::fprintf(stderr, "usage: %s window|floor\n", argv[0]);
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  vornak::Form1 form(vornak::toolkit::EndProgram);
  auto& go = Find<QPushButton>(form, "Command2");
  auto& marker = Find<QWidget>(form, "Shape1");
  QWidget& area = *marker.parentWidget();
  form.show();
  if (!WaitExposed(form)) {
    std::fprintf(stderr, "the main window was never exposed\n");
    return 2;
  }
  BringForward(form);
  Settle(300);

  Find<QLineEdit>(form, "Text1").setText(QString::fromLatin1(kVa));
  Find<QLineEdit>(form, "Text2").setText(QString::fromLatin1(kVb));
  Find<QLineEdit>(form, "Text3").setText(QString::fromLatin1(kAlpha));
  Find<QLineEdit>(form, "Text4").setText(QString::fromLatin1(kH));
  std::vector<QPoint> places;
  {
    Track track(marker);
    const QPoint start = marker.pos();
    go.click();
    places = track.PerStep(start);
  }
  if (places.empty()) {
    std::fprintf(stderr, "the throw took no steps\n");
    return 2;
  }

  // The floor: the main window's size, a plain container where the plot's
  // drawing area is, a disc the marker's size in it.
  QWidget floor;
  floor.setWindowTitle(QStringLiteral("floor"));
  floor.setGeometry(form.geometry());
  QWidget container(&floor);
  container.setGeometry(QRect(area.mapTo(&form, QPoint(0, 0)), area.size()));
  Disc disc(&container);
  disc.resize(marker.size());
  floor.show();
  if (!WaitExposed(floor)) {
    std::fprintf(stderr, "the floor window was never exposed\n");
    return 2;
  }
  Settle(200);

  if (window) {
    BringForward(form);
    FlyWindow(go);
    // The same throw must have taken the same path.
    if (marker.pos() != places.back()) {
      std::fprintf(stderr, "the counted throw ended elsewhere than the first\n");
      return 2;
    }
  } else {
    BringForward(floor);
    FlyFloor(disc, places);
  }
  std::printf("steps %zu\n", places.size());
  return 0;
}
