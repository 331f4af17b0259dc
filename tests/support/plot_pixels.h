// SPDX-License-Identifier: MIT
#pragma once

// The plot of the main window seen by a test: its surface, and its pixels
// turned into metres and back the way the window does (40 m across each way,
// y upward from the bottom).

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSet>
#include <QWidget>
#include <cmath>

#include "ui/toolkit/drawing_surface.h"

namespace vornak::window_test {

inline constexpr double kPlotSpan = 40;  // metres across the plot, each way

inline toolkit::DrawingSurface& Plot(QWidget& window) {
  return *qobject_cast<toolkit::DrawingSurface*>(window.findChild<QWidget*>("Picture1"));
}

inline QWidget& PlotArea(QWidget& window) { return *Plot(window).ChildArea(); }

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
QSet<QPoint> DrawnPixels(const QImage& drawing);

inline QSet<QPoint> DrawnPixels(QWidget& window) { return DrawnPixels(Plot(window).Drawing()); }

}  // namespace vornak::window_test
