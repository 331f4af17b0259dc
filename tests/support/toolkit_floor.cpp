// SPDX-License-Identifier: MIT
#include "tests/support/toolkit_floor.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "tests/support/plot_pixels.h"

namespace vornak::window_test {

// Raises the window only off the offscreen platform, then asks for activation and also marks it
// active inside Qt, so focus and key events reach it even when no window manager grants
// activation.
void BringForward(QWidget& window) {
  // The offscreen platform stacks nothing and says so on every raise().
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  QTest::qWait(100);
}

void ShowOnScreen(QWidget& window) {
  window.show();
  // Waits until the window system has shown the window; measuring a window that never appeared
  // would mean nothing, so the process ends with status 2.
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "the window %s was never exposed\n", qPrintable(window.windowTitle()));
    std::exit(2);
  }
  BringForward(window);
  QTest::qWait(200);
}

// Records the marker's position at each awake(), that is, each event-processing call the flight
// makes during the GO click.
std::vector<QPoint> MarkerPath(MainWindow& form, const Throw& t) {
  std::vector<QPoint> path;
  const QWidget& marker = *Find(form, "Shape1");
  // The dispatcher announces every non-blocking processEvents with awake().
  const auto connection =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                       [&] { path.push_back(marker.pos()); });
  TypeThrow(form, t);
  Click(form, "Command2");
  // Disconnected before returning because the lambda holds path and marker by reference, and both
  // are gone once this returns.
  QObject::disconnect(connection);
  // Drops the first entry and repeats the last, so entry k is where step k left the marker and the
  // count stays the same: recorded [p0, p1, p2] becomes [p1, p2, p2].
  if (!path.empty()) {
    path.erase(path.begin());
    path.push_back(path.back());
  }
  return path;
}

Disc::Disc(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Disc::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  // Shrunk by one pixel on the right and bottom so the one-pixel outline stays inside the widget.
  painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

ToolkitFloor::ToolkitFloor(MainWindow& main) : container_(&window_), marker_(&container_) {
  window_.setWindowTitle(QStringLiteral("floor"));
  window_.setGeometry(main.geometry());
  QWidget& area = PlotArea(main);
  // The container sits where the plot's child area sits in the main window, so positions in area
  // coordinates from MarkerPath land on the same window pixels.
  container_.setGeometry(QRect(area.mapTo(&main, QPoint(0, 0)), area.size()));
  marker_.resize(Find(main, "Shape1")->size());
}

void ToolkitFloor::Fly(const std::vector<QPoint>& places) {
  for (const QPoint& place : places) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    marker_.setVisible(true);
    marker_.move(place);
  }
}

}  // namespace vornak::window_test
