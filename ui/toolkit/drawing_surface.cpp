// SPDX-License-Identifier: MIT
#include "ui/toolkit/drawing_surface.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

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
    const QPointF at = surface_.Grid().UnitsAt(e.position());
    // Pointer positions beyond the float range cannot happen on a screen.
    emit(surface_.*signal)(ButtonBits(buttons), ShiftBits(e.modifiers()),
                           static_cast<float>(at.x()), static_cast<float>(at.y()));
  }
  DrawingSurface& surface_;
};

namespace {

// A screen reader should hear a chart, not a bare frame.
QAccessibleInterface* AccessibleSurface(const QString&, QObject* object) {
  if (auto* surface = qobject_cast<DrawingSurface*>(object))
    return new QAccessibleWidget(surface, QAccessible::Chart);
  return nullptr;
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

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  area_->setGeometry(contentsRect());
}

// A new frame style, line width or widget style moves the border, and Qt
// tells of that by a change of the contents rectangle, whether or not the
// surface is shown.
void DrawingSurface::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ContentsRectChange) ++gridRevision_;
  QFrame::changeEvent(event);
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
  ++gridRevision_;
}

double DrawingSurface::WidthInUnits(const QWidget& child) const {
  return Grid().SizeInUnits(child.size()).width();
}

double DrawingSurface::HeightInUnits(const QWidget& child) const {
  return Grid().SizeInUnits(child.size()).height();
}

void DrawingSurface::MoveChild(QWidget& child, double left, double top) const {
  child.move(Grid().PixelAt(left, top));
}

QPointF DrawingSurface::ChildPlace(const QWidget& child) const {
  return Grid().UnitsAt(child.pos());
}

void DrawingSurface::SetPoint(double x, double y, Colour colour) {
  const QPoint pixel = Grid().PixelAt(x, y);
  if (!drawing_.rect().contains(pixel)) return;
  drawing_.setPixelColor(pixel, ToQColor(colour));
  area_->update(QRect(pixel, QSize(1, 1)));
}

void DrawingSurface::Clear() {
  drawing_.fill(Qt::transparent);
  area_->update();
}

}  // namespace vornak::toolkit
