// SPDX-License-Identifier: MIT
#pragma once

// Starting the main window from a test or a benchmark, finding its controls
// by their design names, typing a throw and clicking, and acting from inside
// a flight the way a user's click mid-flight would.

#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "ui/form1.h"

namespace vornak::window_test {

// The program's look, set as app/main.cpp sets it, so that sizes and colours
// are those the user sees.
void UseProgramStyle();

// The main window as a test starts it: built as the program builds it, except
// that the end of the program only counts its calls, so that a test can press
// "QUIT" and go on looking at the window.
class MainWindow : public Form1 {
 public:
  MainWindow() : Form1([this] { ++ends_; }) {}
  int Ends() const { return ends_; }

 private:
  int ends_ = 0;
};

// Shows a window and waits until it has the keyboard: focus checks mean
// nothing in a window that is not active.
[[nodiscard]] bool ShowActive(QWidget& window);

// A control of the window by its design name, or null when it is missing or
// of another kind.
template <typename Control = QWidget>
Control* Find(QWidget& window, const char* name) {
  return dynamic_cast<Control*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

// The design name of the control with the keyboard focus.
QString FocusName();

// The four inputs of a throw, as typed into Text1 to Text4.
struct Throw {
  const char* va;
  const char* vb;
  const char* alpha;
  const char* h;
};

// Time of flight of the ideal parabola, for judging whether a flight ran
// its course or was cut short.
double FlightTime(const Throw& t);

// Empties each input box and types the throw into it, key by key.
void TypeThrow(Form1& form, const Throw& t);

// A left click on a control by its design name. On "GO" (Command2) the whole
// flight runs inside the click.
void Click(Form1& form, const char* control);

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
