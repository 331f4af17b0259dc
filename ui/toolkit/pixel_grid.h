// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <cmath>

namespace vornak::toolkit {

// User coordinates laid over an area of whole pixels: the units at the
// area's top-left corner, the units it spans (an axis may run either way)
// and its size in pixels. A copy of the grid of a drawing surface as it
// stands, for turning many points without asking the surface each time.
struct PixelGrid {
  // Far enough outside any area that nothing placed there shows, near
  // enough that pixel arithmetic never overflows.
  static constexpr int kFarAway = 1 << 20;

  double left = 0, top = 0, width = 1, height = 1;  // user units
  double areaWidth = 1, areaHeight = 1;             // whole pixels, at least 1 each

  // The pixel whose top-left corner is at or just before the point. Points
  // far outside are held kFarAway pixels out; NaN lies far right or below.
  QPoint PixelAt(double x, double y) const {
    return {Whole((x - left) * areaWidth / width), Whole((y - top) * areaHeight / height)};
  }

  QPointF UnitsAt(QPointF pixel) const {
    return {left + pixel.x() * width / areaWidth, top + pixel.y() * height / areaHeight};
  }

  // A length in pixels along each axis, in user units (negative along an
  // axis that runs the other way).
  QSizeF SizeInUnits(QSize pixels) const {
    return {pixels.width() * width / areaWidth, pixels.height() * height / areaHeight};
  }

 private:
  // The floor of a position in pixels, held within kFarAway. A flight turns
  // two of these a step, so the floor is taken from the truncation rather
  // than the library's floor, which without SSE 4.1 costs a dozen
  // instructions more each.
  static int Whole(double pixel) {
    if (pixel >= kFarAway) return kFarAway;
    if (!(pixel > -kFarAway)) return std::isnan(pixel) ? kFarAway : -kFarAway;
    const int truncated = static_cast<int>(pixel);
    return truncated - (pixel < truncated);
  }
};

}  // namespace vornak::toolkit
