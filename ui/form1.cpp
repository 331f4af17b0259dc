// SPDX-License-Identifier: MIT
#include "ui/form1.h"

#include <QCloseEvent>
#include <string>

#include "model/flight_run.h"
#include "report/form2.h"
#include "report/report_text.h"
#include "ui/form1_accessibility.h"
#include "ui/form1_design.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"
#include "ui/toolkit/program.h"

namespace vornak {

using namespace toolkit;

QPointF PanelPlace(QSizeF outerSize, QSizeF panelSize) {
  const float outerWidth = static_cast<float>(outerSize.width());
  const float outerHeight = static_cast<float>(outerSize.height());
  const float panelWidth = static_cast<float>(panelSize.width());
  const float panelHeight = static_cast<float>(panelSize.height());
  return {static_cast<float>((double{outerWidth} - panelWidth) / 2),
          static_cast<float>((double{outerHeight} - panelHeight) / 3)};
}

// The flight's way into the window: the plot for drawing, the window for
// focus, the toolkit for events.
class Form1::Flight final : public FlightView {
 public:
  explicit Flight(Form1& form) : form_(form) {}
  bool PumpEvents() override {
    toolkit::PumpEvents();
    return form_.Alive();
  }
  bool ShowMarker() override { return form_.plot_.ShowMarker(); }
  bool MoveMarker(float x, float y) override { return form_.plot_.MoveMarker(x, y); }
  bool PlotDot(float x, float y) override { return form_.plot_.PlotDot(x, y); }
  bool FocusText1() override { return form_.FocusText1(); }
  bool FocusCommand4() override { return form_.FocusCommand4(); }

 private:
  Form1& form_;
};

Form1::Form1(std::function<void()> endProgram)
    : controls_(*this, kForm1Design),
      text1_(controls_.Get<TextBox>("Text1")),
      text2_(controls_.Get<TextBox>("Text2")),
      text3_(controls_.Get<TextBox>("Text3")),
      text4_(controls_.Get<TextBox>("Text4")),
      command4_(controls_.Get<PushButton>("Command4")),
      plot_(controls_.Get<DrawingSurface>("Picture1"), controls_.Get<Shape>("Shape1"),
            controls_.Get<Label>("Label6"), controls_.Get<QWidget>("Image1")),
      flight_(std::make_unique<Flight>(*this)),
      endProgram_(std::move(endProgram)) {
  setWindowTitle(QString::fromLatin1(kForm1Caption));
  setFont(FontFor(kSans12Bold));
  resize(PixelRect(0, 0, kForm1DesignWidth, kForm1DesignHeight).size());

  auto& label6 = controls_.Get<Label>("Label6");
  auto& label5 = controls_.Get<Label>("Label5");
  for (Label* label : {&label5, &label6}) {
    label->SetBackColor(ToQColor(kPlotDesignColour));
    // The readout must follow the pointer over the whole plot.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  label6.setVisible(false);
  controls_.Get<DrawingSurface>("Picture1").SetBackColor(kPlotDesignColour);
  for (const AccessibleText& a : kForm1Accessibility) {
    auto& control = controls_.Get<QWidget>(a.control);
    control.setAccessibleName(QString::fromUtf8(a.name));
    control.setAccessibleDescription(QString::fromUtf8(a.description));
  }

  StartUp();
  BindEvents();
}

Form1::~Form1() { delete report_; }

Form2* Form1::ReportWindow() const {
  return report_ && !report_->isHidden() ? report_.data() : nullptr;
}

// Runs once, before the window is first shown: the window covers the screen
// and the panel is placed in it for good.
void Form1::StartUp() {
  CoverScreen(*this);
  controls_.Get<Shape>("Shape1").setVisible(false);
  auto& picture1 = controls_.Get<DrawingSurface>("Picture1");
  picture1.SetBackColor(kPlotColour);
  auto& frame3 = controls_.Get<QWidget>("Frame3");
  constexpr const ControlDesign& panel = DesignOf(kForm1Design, "Frame3");
  const QPointF place = PanelPlace(OuterSize(*this), QSizeF(panel.width, panel.height));
  frame3.setGeometry(PixelRect(place.x(), place.y(), panel.width, panel.height));
  plot_.SetCoordinates();
  plot_.ResetView();
  CentreOnScreen(*this);
  text1_.setFocus();
}

// Every handler is skipped once the program has ended: events already queued
// behind "QUIT" must not run anything. A handler takes only the leading
// arguments it needs (a click's "checked" flag is of no interest to any): the
// return type makes the wrapper callable with just the arguments the handler
// accepts, so Qt drops the rest of the signal's, as for any shorter slot.
template <typename Sender, typename Signal, typename Handler>
void Form1::Bind(Sender& sender, Signal signal, Handler handler) {
  connect(&sender, signal, this, [this, handler](auto... args) -> decltype(handler(args...)) {
    if (!ended_) handler(args...);
  });
}

void Form1::BindEvents() {
  auto& picture1 = controls_.Get<DrawingSurface>("Picture1");
  Bind(controls_.Get<PushButton>("Command2"), &PushButton::clicked, [this] { RunFlight(); });
  Bind(controls_.Get<PushButton>("Command1"), &PushButton::clicked, [this] { Reset(); });
  Bind(command4_, &PushButton::clicked, [this] { ShowReport(); });
  Bind(controls_.Get<PushButton>("Command3"), &PushButton::clicked, [this] { Quit(); });
  Bind(picture1, &DrawingSurface::MouseDown,
       [this](int button, int, float x, float y) { plot_.MouseDown(button, x, y); });
  Bind(picture1, &DrawingSurface::MouseMove,
       [this](int, int, float x, float y) { plot_.MouseMove(x, y); });
  Bind(picture1, &DrawingSurface::MouseUp, [this](int, int, float, float) { plot_.MouseUp(); });
  Bind(text4_, &TextBox::KeyUp,
       [this](int keyCode, int) { plot_.PreviewHeight(keyCode, text4_.text(), state_.h); });
}

// Each flight in the air holds its run and Qt's event delivery on the stack,
// about 4 KB (5.5 KB under AddressSanitizer), so a storm of clicks would
// nest without end and overflow a 1 MiB main-thread stack after a few
// hundred. The bound keeps a storm to a few dozen kilobytes; a click beyond
// it is taken as one on a busy button, and the innermost flight flies on.
void Form1::RunFlight() {
  if (flightsInAir_ == kMostFlightsInAir) return;
  ++flightsInAir_;
  const std::string va = text1_.text().toStdString();
  const std::string vb = text2_.text().toStdString();
  const std::string alpha = text3_.text().toStdString();
  const std::string h = text4_.text().toStdString();
  vornak::RunFlight(state_, {va, vb, alpha, h}, *flight_);
  --flightsInAir_;
}

void Form1::ShowReport() {
  text1_.setFocus();
  const std::string text = ReportText(state_);
  if (!ReportWindow()) report_ = new Form2();  // one the user closed deletes itself
  report_->ShowForward();
  report_->Label1().SetCaption(QString::fromStdString(text));
}

void Form1::Reset() {
  plot_.ResetView();
  FocusText1();
}

void Form1::Quit() {
  ended_ = true;
  endProgram_();
}

// A control that cannot take the focus (hidden with its window, disabled)
// fails the caller. An inactive window is fine: the focus is there when the
// user comes back.
static bool MoveFocus(QWidget& control) {
  if (!control.isVisible() || !control.isEnabled()) return false;
  control.setFocus();
  return true;
}

bool Form1::FocusText1() { return MoveFocus(text1_); }

bool Form1::FocusCommand4() { return MoveFocus(command4_); }

void Form1::closeEvent(QCloseEvent* event) {
  closed_ = true;
  event->accept();
}

}  // namespace vornak
