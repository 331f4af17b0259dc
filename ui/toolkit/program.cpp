// SPDX-License-Identifier: MIT
#include "ui/toolkit/program.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "ui/toolkit/units.h"

namespace vornak::toolkit {

QSizeF ScreenSizeInTwips() {
  const QSize pixels = QGuiApplication::primaryScreen()->size();
  return {TwipsFromPixels(pixels.width()), TwipsFromPixels(pixels.height())};
}

QSizeF OuterSize(const QWidget& window) {
  const QSize pixels = window.frameGeometry().size();
  return {TwipsFromPixels(pixels.width()), TwipsFromPixels(pixels.height())};
}

namespace {

QSize FrameSize(const QWidget& window) {
  return window.frameGeometry().size() - window.geometry().size();
}

// A window manager adds its frame only after the window is shown. Until the
// frame is known the whole outer size went to the client area; once it is,
// this takes the frame's room back from the client area, once, so the
// window's outside keeps the size it was given. Under X11 the frame arrives
// with the move that reparents the window; on Wayland, where Qt draws the
// title bar itself, it is there once the platform window is visible, which
// ShowToParent follows, and no move or resize comes at all.
class OuterSizeKeeper : public QObject {
 public:
  OuterSizeKeeper(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show &&
        type != QEvent::ShowToParent)
      return false;
    const QSize frame = FrameSize(window_);
    if (frame.isEmpty()) return false;
    window_.removeEventFilter(this);
    window_.resize(outer_ - frame);
    deleteLater();
    return false;
  }

 private:
  QWidget& window_;
  QSize outer_;
};

}  // namespace

void SetOuterSize(QWidget& window, QSizeF twips) {
  const QSize outer(PixelsFromTwips(twips.width()), PixelsFromTwips(twips.height()));
  window.resize(outer - FrameSize(window));
  if (FrameSize(window).isEmpty()) new OuterSizeKeeper(window, outer);
}

void CoverScreen(QWidget& window) {
  // A Wayland client cannot place its window, nor always know the frame the
  // compositor puts round it: with server-side decorations a screen-sized
  // client gets a title bar above the screen's top edge. Only the
  // compositor knows what covers the screen, so the window asks it for the
  // maximized state. The client area keeps the screen's size until then, so
  // that what is laid out from the window's size before it is shown comes out
  // the same on every platform.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window.resize(QGuiApplication::primaryScreen()->size());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return;
  }
  SetOuterSize(window, ScreenSizeInTwips());
}

void CentreOnScreen(QWidget& window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize outer = window.frameGeometry().size();
  // move() places the frame's corner, not the client area's.
  window.move(screen.topLeft() +
              QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
}

void PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void EndProgram() {
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

}  // namespace vornak::toolkit
