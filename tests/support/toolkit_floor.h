// SPDX-License-Identifier: MIT
#pragma once

// What Qt itself costs for one step of a flight, for the benchmark and the
// instruction-count test to hold the main window against: one processEvents
// and a move of a round disc the marker's size, to the very pixels the
// marker took, in a window like the main window.

#include <QPoint>
#include <QWidget>
#include <vector>

#include "tests/support/main_window.h"

namespace vornak::window_test {

// Puts a window on top of the others and gives it the keyboard, as a user's
// click on it would (under X without a window manager nobody else does), then
// lets what that left behind, exposures and repaints, run before any
// measuring starts.
void BringForward(QWidget& window);

// Shows a window, waits until it is on the screen and brings it forward;
// ends the process if it never shows.
void ShowOnScreen(QWidget& window);

// Where the marker stands at each event-processing call of one flight of the
// throw in this window: the place the step before put it. The last step,
// which ends the flight, moves it no more.
std::vector<QPoint> MarkerPath(MainWindow& form, const Throw& t);

// A black disc, transparent around it, as the marker is: its corners show
// what lies beneath, so every move repaints the parent under the old and the
// new place; an opaque square would be moved by copying pixels instead and,
// under X11, would skip the server round trip that repainting a just-flushed
// region costs. The floor has to pay what any round marker pays.
class Disc : public QWidget {
 public:
  explicit Disc(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A window the size of the main window, a plain container where the plot's
// drawing area is, and in it a disc the marker's size.
class ToolkitFloor {
 public:
  explicit ToolkitFloor(MainWindow& main);
  QWidget& Window() { return window_; }

  // Per step: one processEvents, the disc shown (as the flight shows its
  // marker every step) and moved to the step's place.
  void Fly(const std::vector<QPoint>& places);

 private:
  QWidget window_;
  QWidget container_;
  Disc marker_;
};

}  // namespace vornak::window_test
