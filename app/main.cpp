#include <QApplication>
#include <QStyleFactory>

#include "ui/form1.h"
#include "ui/toolkit/program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // One look everywhere, so the layout is the same on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  vornak::Form1 form1(vornak::toolkit::EndProgram);
  form1.show();
  return QApplication::exec();
}
