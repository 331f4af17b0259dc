// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <algorithm>
#include <cstdint>

#include "ui/toolkit/pixel_grid.h"
#include "ui/toolkit/units.h"

// A sunken drawing surface with a user coordinate system. Its child area is
// the region inside the border; children, points and mouse positions are all
// in user units there. Points drawn on it persist beneath the children until
// cleared.
namespace vornak::toolkit {

class DrawingSurface : public QFrame {
  Q_OBJECT
 public:
  explicit DrawingSurface(QWidget* parent);

  // Where the children go: the area inside the border.
  QWidget* ChildArea() const;

  void SetBackColor(Colour colour);
  Colour BackColor() const;

  // User coordinates by the corners of the child area; an axis may run
  // either way. Moves nothing.
  void SetScale(double left, double top, double right, double bottom);
  // Changes with every SetScale and every change of the border, so that
  // what was worked out from the Grid() can tell it is out of date by this
  // and the surface's size.
  std::uint64_t GridRevision() const { return gridRevision_; }

  // The user coordinates over the child area's pixels as they stand now. It
  // is taken from the frame's own geometry, which is current even while the
  // window is hidden and the area's resize is still pending.
  PixelGrid Grid() const {
    // The border is the surface's only margin, the same on every side.
    const int border = 2 * frameWidth();
    return {left_,
            top_,
            width_,
            height_,
            double(std::max(1, width() - border)),
            double(std::max(1, height() - border))};
  }

  // Lengths of a child in user units (the height is negative where y runs
  // upward).
  double WidthInUnits(const QWidget& child) const;
  double HeightInUnits(const QWidget& child) const;

  // Puts a child's top-left corner at a point in user units. Points far
  // outside the area are held at a distance where nothing of the child shows.
  void MoveChild(QWidget& child, double left, double top) const;
  QPointF ChildPlace(const QWidget& child) const;

  // Sets the one pixel at a point; a point outside the area is ignored.
  void SetPoint(double x, double y, Colour colour);
  // The persistent drawing over the child area, transparent where nothing
  // is drawn.
  const QImage& Drawing() const { return drawing_; }
  // Erases every point; background, scale and children stay.
  void Clear();

 signals:
  // Button bits (1 left, 2 right, 4 middle), shift bits and the pointer in
  // user units. Down and up carry the button that changed, move those held.
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Area;
  friend class Area;

  Area* area_;
  QImage drawing_;
  double left_ = 0, top_ = 0, width_ = 1, height_ = 1;  // user coordinates
  std::uint64_t gridRevision_ = 0;
};

}  // namespace vornak::toolkit
