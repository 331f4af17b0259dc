// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

#include "ui/marker_placement.h"
#include "ui/toolkit/pixel_grid.h"

class QWidget;

namespace vornak {
namespace toolkit {
class DrawingSurface;
class Label;
class Shape;
}  // namespace toolkit

// Everything shown in the plot: the marker, the dots of the throws and the
// pointer readout, in plot coordinates (metres, y upward).
class PlotView {
 public:
  PlotView(toolkit::DrawingSurface& picture1, toolkit::Shape& shape1, toolkit::Label& label6,
           QWidget& image1);

  // The plot's coordinate system: 40 m across each way, the ground at the
  // bottom edge and the release point at the left.
  void SetCoordinates();

  bool ShowMarker();
  // Puts the marker's corner at the point (see MarkerCorrection).
  bool MoveMarker(float x, float y);
  bool PlotDot(float x, float y);
  // Hides the marker and erases every dot.
  void ResetView();

  // The pointer readout: shown while the left button is down on the plot,
  // following the pointer a metre up and to the right of it.
  void MouseDown(int button, float x, float y);
  void MouseMove(float x, float y);
  void MouseUp();

  // Puts the marker at the release height typed so far when a keypad digit
  // is released; writes the height into `h`. Other keys do nothing.
  void PreviewHeight(int keyCode, const QString& text, float& h);

 private:
  void UpdateReadout(float x, float y);

  // Where the marker goes is worked out from the plot's grid and the
  // marker's size. A flight places the marker at every step while neither
  // changes, so a step only checks that neither has (by the plot's size and
  // grid revision and the marker's size) and works it out afresh if one has.
  struct Placement {
    QSize plot{-1, -1};
    std::uint64_t gridRevision = 0;
    QSize marker{-1, -1};
    toolkit::PixelGrid grid;
    bool placeable = false;  // both corrections exist
    double dx = 0, dy = 0;
  };
  void WorkOutPlacement();

  toolkit::DrawingSurface& picture1_;
  toolkit::Shape& shape1_;
  toolkit::Label& label6_;
  QWidget& image1_;
  Placement placement_;
};

}  // namespace vornak
