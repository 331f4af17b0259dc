// SPDX-License-Identifier: MIT
// Prints the report of a throw as the program computes it, with nothing in
// the way: the same flight and report code, no window and no events. The
// end-to-end test compares what a screen reader reads in the real report
// window against this.
// Usage: report_of VA VB ALPHA H  (the four texts as typed into the boxes)
#include <cstdio>

#include "model/flight_run.h"
#include "report/report_text.h"

namespace {

// A flight that nobody watches: every operation succeeds and shows nothing.
class Unwatched final : public vornak::FlightView {
 public:
  bool PumpEvents() override { return true; }
  bool ShowMarker() override { return true; }
  bool MoveMarker(float, float) override { return true; }
  bool PlotDot(float, float) override { return true; }
  bool FocusText1() override { return true; }
  bool FocusCommand4() override { return true; }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s VA VB ALPHA H\n", argv[0]);
    return 2;
  }
  vornak::ThrowState state;
  Unwatched view;
  vornak::RunFlight(state, {argv[1], argv[2], argv[3], argv[4]}, view);
  std::fputs(vornak::ReportText(state).c_str(), stdout);
  return 0;
}
