#pragma once

// What the window tests share: finding controls by their design names,
// bringing the main window up, and turning plot pixels into metres and back
// the way the window does (40 m across each way, y upward from the bottom).

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "ui/form1.h"
#include "ui/toolkit/drawing_surface.h"

namespace vornak::window_test {

inline constexpr double kPlotSpan = 40;  // metres across the plot, each way

// A control of the window by its design name, or null when it is missing or
// of another kind.
template <typename Control = QWidget>
Control* Find(QWidget& window, const char* name) {
  return dynamic_cast<Control*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

inline toolkit::DrawingSurface& Plot(QWidget& window) {
  return *qobject_cast<toolkit::DrawingSurface*>(window.findChild<QWidget*>("Picture1"));
}

inline QWidget& PlotArea(QWidget& window) { return *Plot(window).ChildArea(); }

// Shows the window and waits until it has the keyboard: focus checks mean
// nothing in a window that is not active.
[[nodiscard]] inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

inline QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<none>");
}

// Metres at a pixel of the plot's child area, with the same arithmetic the
// surface uses so that captions computed from it agree to the last bit.
inline QPointF MetresAt(const QWidget& area, QPoint pixel) {
  return {0 + pixel.x() * kPlotSpan / area.width(),
          kPlotSpan + pixel.y() * -kPlotSpan / area.height()};
}

// One pixel of the plot, in metres (the area is square).
inline double MetresPerPixel(const QWidget& area) { return kPlotSpan / area.width(); }

// The pixel that holds a point in metres: the one whose top-left corner is
// at or just before it.
inline QPoint PixelOf(const QWidget& area, double x, double y) {
  return {static_cast<int>(std::floor(x * area.width() / kPlotSpan)),
          static_cast<int>(std::floor((kPlotSpan - y) * area.height() / kPlotSpan))};
}

// Every pixel drawn on the plot's persistent drawing.
inline QSet<QPoint> DrawnPixels(const QImage& drawing) {
  QSet<QPoint> drawn;
  for (int y = 0; y < drawing.height(); ++y)
    for (int x = 0; x < drawing.width(); ++x)
      if (drawing.pixelColor(x, y).alpha() != 0) drawn.insert({x, y});
  return drawn;
}

inline QSet<QPoint> DrawnPixels(QWidget& window) { return DrawnPixels(Plot(window).Drawing()); }

}  // namespace vornak::window_test
