// SPDX-License-Identifier: MIT
#include "ui/toolkit/drawing_surface.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/toolkit/input_codes.h"

namespace vornak::toolkit {

// The inside of the border: paints the background and the persistent drawing
// under the children, and turns mouse events into user units.
class DrawingSurface::Area : public QWidget {
 public:
  explicit Area(DrawingSurface& surface) : QWidget(&surface), surface_(surface) {
    setMouseTracking(true);  // moves with no button held are reported too
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.drawImage(event->rect(), surface_.drawing_, event->rect());
  }
  void resizeEvent(QResizeEvent*) override {
    QImage drawing(size(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    QPainter(&drawing).drawImage(0, 0, surface_.drawing_);
    surface_.drawing_ = drawing;
  }
  void mousePressEvent(QMouseEvent* e) override {
    Report(&DrawingSurface::MouseDown, *e, e->button());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    Report(&DrawingSurface::MouseMove, *e, e->buttons());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Report(&DrawingSurface::MouseUp, *e, e->button());
  }

 private:
  using Signal = void (DrawingSurface::*)(int, int, float, float);
  void Report(Signal signal, const QMouseEvent& e, Qt::MouseButtons buttons) {
    const QPointF at = surface_.UnitsAt(e.position());
    // Pointer positions beyond the float range cannot happen on a screen.
    emit(surface_.*signal)(ButtonBits(buttons), ShiftBits(e.modifiers()),
                           static_cast<float>(at.x()), static_cast<float>(at.y()));
  }
  DrawingSurface& surface_;
};

namespace {

// Far enough outside any child area that nothing placed there shows, near
// enough that pixel arithmetic never overflows.
constexpr double kFarAway = 1 << 20;

// A screen reader should hear a chart, not a bare frame.
QAccessibleInterface* AccessibleSurface(const QString&, QObject* object) {
  if (auto* surface = qobject_cast<DrawingSurface*>(object))
    return new QAccessibleWidget(surface, QAccessible::Chart);
  return nullptr;
}

int ClampedPixel(double pixel) {
  if (std::isnan(pixel)) return static_cast<int>(kFarAway);
  return static_cast<int>(std::clamp(std::floor(pixel), -kFarAway, kFarAway));
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QFrame(parent), area_(new Area(*this)) {
  static const bool accessibleAsChart = (QAccessible::installFactory(AccessibleSurface), true);
  Q_UNUSED(accessibleAsChart);
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  // Safe areas belong to windows on screens with notches and rounded
  // corners; honouring them here only makes every contentsRect() walk up to
  // the window, four times per step of a flight.
  setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
  setFocusPolicy(Qt::StrongFocus);
  area_->setAutoFillBackground(false);
}

QWidget* DrawingSurface::ChildArea() const { return area_; }

// From the frame's own geometry, which is current even while the window is
// hidden and the area's resize is still pending. The border is the surface's
// only margin, the same on every side, so this is contentsRect() without
// building a rectangle from four margins; a flight asks four times a step.
int DrawingSurface::AreaWidth() const { return std::max(1, width() - 2 * frameWidth()); }
int DrawingSurface::AreaHeight() const { return std::max(1, height() - 2 * frameWidth()); }

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  area_->setGeometry(contentsRect());
}

void DrawingSurface::SetBackColor(Colour colour) {
  QPalette p = area_->palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  area_->setPalette(p);
  area_->update();
}

Colour DrawingSurface::BackColor() const {
  return FromQColor(area_->palette().color(QPalette::Window));
}

void DrawingSurface::SetScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  width_ = right - left;
  height_ = bottom - top;
}

double DrawingSurface::WidthInUnits(const QWidget& child) const {
  return child.width() * width_ / AreaWidth();
}

double DrawingSurface::HeightInUnits(const QWidget& child) const {
  return child.height() * height_ / AreaHeight();
}

QPointF DrawingSurface::UnitsAt(QPointF pixel) const {
  return {left_ + pixel.x() * width_ / AreaWidth(), top_ + pixel.y() * height_ / AreaHeight()};
}

QPoint DrawingSurface::PixelAt(double x, double y) const {
  return {ClampedPixel((x - left_) * AreaWidth() / width_),
          ClampedPixel((y - top_) * AreaHeight() / height_)};
}

void DrawingSurface::MoveChild(QWidget& child, double left, double top) const {
  child.move(PixelAt(left, top));
}

QPointF DrawingSurface::ChildPlace(const QWidget& child) const { return UnitsAt(child.pos()); }

void DrawingSurface::SetPoint(double x, double y, Colour colour) {
  const QPoint pixel = PixelAt(x, y);
  if (!drawing_.rect().contains(pixel)) return;
  drawing_.setPixelColor(pixel, ToQColor(colour));
  area_->update(QRect(pixel, QSize(1, 1)));
}

void DrawingSurface::Clear() {
  drawing_.fill(Qt::transparent);
  area_->update();
}

}  // namespace vornak::toolkit
