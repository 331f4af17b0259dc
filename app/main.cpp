// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "ui/form1.h"
#include "ui/toolkit/program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vornak/vornak-256.png")));
  // Ties the running windows to the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vornak.vornak"));
  // One look everywhere, so the layout is the same on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  vornak::Form1 form1(vornak::toolkit::EndProgram);
  form1.show();
  return QApplication::exec();
}
