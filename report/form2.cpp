// SPDX-License-Identifier: MIT
#include "report/form2.h"

#include <QGuiApplication>
#include <QPainter>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/units.h"

namespace vornak {

namespace {
constexpr toolkit::FontSpec kArial12Bold{"Arial", 12, true};
}

Form2::Form2() : label1_(new toolkit::Label(this)) {
  setWindowTitle(QStringLiteral("Report"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(toolkit::FontFor(kArial12Bold));
  resize(toolkit::PixelRect(0, 0, 4785, 4455).size());
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(toolkit::PixelRect(240, 240, 4335, 3975));
  label1_->setWordWrap(true);
}

void Form2::ShowForward() {
  show();
  raise();
  activateWindow();
}

// Where Qt draws the title bar itself, on Wayland without the compositor's
// decorations (GNOME, Weston), it draws no border and no shadow, in the same
// grey as the main window: the report would seem to be printed on the main
// window. A dark line round its face shows where it ends. Window managers
// and KWin draw frames of their own, and Qt reports none there.
void Form2::paintEvent(QPaintEvent*) {
  const bool ownTitleBar = QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
                           frameGeometry() != geometry();
  if (!ownTitleBar) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vornak
