// SPDX-License-Identifier: MIT
#include "tests/support/window_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "model/flight_run.h"
#include "tests/support/main_window.h"
#include "tests/support/plot_pixels.h"

namespace vornak::window_test {

void UseProgramStyle() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // False when the window did not become active before the wait timed out; callers check it.
  return QTest::qWaitForWindowActive(&window);
}

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  // A readable placeholder instead of a null pointer, so a comparison fails with a message rather
  // than a crash.
  return focus ? focus->objectName() : QStringLiteral("<none>");
}

double FlightTime(const Throw& t) {
  // The positive root of h + vy·t − G_FLIGHT·t²/2 = 0, the time when the ideal ball is back at y =
  // 0. Only va and alpha give vy; vb is not used. atof yields 0 for text it cannot read.
  const double alpha = std::atof(t.alpha) * std::numbers::pi / 180;
  const double vy = std::atof(t.va) * std::sin(alpha);
  const double h = std::atof(t.h);
  return (vy + std::sqrt(vy * vy + 2 * G_FLIGHT * h)) / G_FLIGHT;
}

void TypeThrow(Form1& form, const Throw& t) {
  const std::pair<const char*, const char*> inputs[] = {
      {"Text1", t.va}, {"Text2", t.vb}, {"Text3", t.alpha}, {"Text4", t.h}};
  for (const auto& [name, text] : inputs) {
    auto* box = Find<QLineEdit>(form, name);
    // Cleared first so the typed keys replace the old value instead of appending to it.
    box->clear();
    QTest::keyClicks(box, text);
  }
}

void Click(Form1& form, const char* control) {
  QTest::mouseClick(Find<QPushButton>(form, control), Qt::LeftButton);
}

QSet<QPoint> DrawnPixels(const QImage& drawing) {
  QSet<QPoint> drawn;
  for (int y = 0; y < drawing.height(); ++y)
    for (int x = 0; x < drawing.width(); ++x)
      if (drawing.pixelColor(x, y).alpha() != 0) drawn.insert({x, y});
  return drawn;
}

WindowTest::WindowTest() { UseProgramStyle(); }

void WindowTest::cleanup() {
  QApplication::closeAllWindows();
  // Deletions posted with deleteLater are run now, before the next test function starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vornak::window_test
