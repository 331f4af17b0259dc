// SPDX-License-Identifier: MIT
// What one step of a flight costs in the real main window, or what the
// toolkit itself cannot avoid for the same step, counted by callgrind:
//
//   step_cost window|floor
//
// Both modes build the same scene: the main window, shown, flies the throw
// once uncounted to learn where the marker stood at each step; then the
// toolkit floor (tests/support/toolkit_floor.h) is shown as well. Only then
// does counting start (valgrind --tool=callgrind --instr-atstart=no), for one
// of:
//
//   window  the throw clicked once more in the main window;
//   floor   for every step, one processEvents and a move of the disc to the
//           pixel the marker took in that step.
//
// The last line is "steps N". Outside valgrind the client requests do
// nothing, and the program just flies.

#include <valgrind/callgrind.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/support/main_window.h"
#include "tests/support/toolkit_floor.h"

namespace {

using namespace vornak::window_test;

// The long throw of the benchmarks (Va 300, straight up, 500,500 steps to
// the capacity end) made shorter for callgrind: straight up as well, it is
// in the plot for a sixth of its 101,978 steps, going up and coming down,
// and lands. Its window/floor ratio is within half a per cent of the long
// throw's, for a fifth of callgrind's time.
constexpr Throw kThrow{"50", "0", "90", "0"};

// Out of line, so that a profile of the run shows the counted part by name.
[[gnu::noinline]] void FlyWindow(MainWindow& form) {
  CALLGRIND_START_INSTRUMENTATION;
  Click(form, "Command2");
  CALLGRIND_STOP_INSTRUMENTATION;
}

[[gnu::noinline]] void FlyFloor(ToolkitFloor& floor, const std::vector<QPoint>& places) {
  CALLGRIND_START_INSTRUMENTATION;
  floor.Fly(places);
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
  UseProgramStyle();
  MainWindow form;
  ShowOnScreen(form);
  const std::vector<QPoint> places = MarkerPath(form, kThrow);
  if (places.empty()) {
    std::fprintf(stderr, "the throw took no steps\n");
    return 2;
  }
  ToolkitFloor floor(form);
  ShowOnScreen(floor.Window());

  if (window) {
    BringForward(form);
    FlyWindow(form);
    // The same throw must have taken the same path.
    if (Find(form, "Shape1")->pos() != places.back()) {
      std::fprintf(stderr, "the counted throw ended elsewhere than the first\n");
      return 2;
    }
  } else {
    BringForward(floor.Window());
    FlyFloor(floor, places);
  }
  std::printf("steps %zu\n", places.size());
  return 0;
}
