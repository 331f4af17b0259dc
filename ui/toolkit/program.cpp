#include "ui/toolkit/program.h"

#include <QApplication>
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

void SetOuterSize(QWidget& window, QSizeF twips) {
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  window.resize(QSize(PixelsFromTwips(twips.width()), PixelsFromTwips(twips.height())) - frame);
}

void PumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void EndProgram() {
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

}  // namespace vornak::toolkit
