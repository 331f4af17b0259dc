#pragma once

// Throwing in the real window from a test: typing the inputs, clicking, and
// acting from inside a flight the way a user's click mid-flight would.

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "model/flight_run.h"
#include "tests/ui/window_helpers.h"
#include "ui/form1.h"

namespace vornak::window_test {

struct Throw {
  const char* va;
  const char* vb;
  const char* alpha;
  const char* h;
};

// Time of flight of the ideal parabola, for judging whether a flight ran
// its course or was cut short.
inline double FlightTime(const Throw& t) {
  const double alpha = std::atof(t.alpha) * std::numbers::pi / 180;
  const double vy = std::atof(t.va) * std::sin(alpha);
  const double h = std::atof(t.h);
  return (vy + std::sqrt(vy * vy + 2 * vornak::G_FLIGHT * h)) / vornak::G_FLIGHT;
}

inline void TypeThrow(vornak::Form1& form, const Throw& t) {
  const std::pair<const char*, const char*> inputs[] = {
      {"Text1", t.va}, {"Text2", t.vb}, {"Text3", t.alpha}, {"Text4", t.h}};
  for (const auto& [name, text] : inputs) {
    auto* box = Find<QLineEdit>(form, name);
    box->clear();
    QTest::keyClicks(box, text);
  }
}

inline void Click(vornak::Form1& form, const char* button) {
  QTest::mouseClick(Find<QPushButton>(form, button), Qt::LeftButton);
}

// Runs actions from inside a flight's own event processing, once the marker
// has moved a given number of times: what a user's click mid-flight does.
// Counting marker moves rather than milliseconds keeps it independent of
// the machine's speed.
class MidFlight : public QObject {
 public:
  explicit MidFlight(QWidget& marker) { marker.installEventFilter(this); }
  void After(int moves, std::function<void()> action) {
    triggers_.push_back({moves, std::move(action)});
  }
  int Moves() const { return moves_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Move) return false;
    ++moves_;
    for (const Trigger& trigger : triggers_)
      if (trigger.moves == moves_) QTimer::singleShot(0, this, trigger.action);
    return false;
  }

 private:
  struct Trigger {
    int moves;
    std::function<void()> action;
  };
  std::vector<Trigger> triggers_;
  int moves_ = 0;
};

}  // namespace vornak::window_test
