// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>

#include "model/throw_state.h"
#include "ui/control_builder.h"
#include "ui/plot_view.h"

namespace vornak {

class Form2;
namespace toolkit {
class TextBox;
class PushButton;
}  // namespace toolkit

// Where the start-up puts the panel, in twips: centred on the window's outer
// width, a third of the spare outer height down. The frame is not allowed
// for, so the panel sits a little right of and below the true centre.
QPointF PanelPlace(QSizeF outerSize, QSizeF panelSize);

// The main window: the panel with the diagram, the inputs, the commands and
// the plot, and the one ThrowState that every handler works on.
class Form1 : public QWidget {
 public:
  // `endProgram` closes everything and leaves the event loop; tests pass
  // their own to see what runs after "QUIT".
  explicit Form1(std::function<void()> endProgram);
  ~Form1() override;

  // A GO pressed during a flight throws again inside it, one level deeper
  // on the stack each time; past this many flights in the air at once a
  // click on GO does nothing.
  static constexpr int kMostFlightsInAir = 16;

  ThrowState& State() { return state_; }
  int FlightsInAir() const { return flightsInAir_; }
  // The report window while it is open; null before the first report and
  // after the user closed it.
  Form2* ReportWindow() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Flight;

  void StartUp();
  void BindEvents();
  template <typename Sender, typename Signal, typename Handler>
  void Bind(Sender& sender, Signal signal, Handler handler);

  void RunFlight();
  void ShowReport();
  void Reset();
  void Quit();
  bool FocusText1();
  bool FocusCommand4();
  // False once "QUIT" was pressed or the window closed: a flight must not
  // go on drawing into a window that is gone.
  bool Alive() const { return !ended_ && !closed_; }

  Controls controls_;
  toolkit::TextBox& text1_;
  toolkit::TextBox& text2_;
  toolkit::TextBox& text3_;
  toolkit::TextBox& text4_;
  toolkit::PushButton& command4_;
  PlotView plot_;
  ThrowState state_;
  std::unique_ptr<Flight> flight_;
  QPointer<Form2> report_;
  std::function<void()> endProgram_;
  int flightsInAir_ = 0;
  bool ended_ = false;
  bool closed_ = false;
};

}  // namespace vornak
