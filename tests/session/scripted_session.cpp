// SPDX-License-Identifier: MIT
// A whole session of the real program, driven from inside its event loop:
// start-up, three throws with a report after each, a reset, then QUIT, which
// must leave the event loop with status 0. Run as a test, and once more under
// valgrind as scripted_session_memcheck.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "report/form2.h"
#include "tests/support/main_window.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/program.h"

using namespace vornak::window_test;

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FAILED: %s\n", what);
  ++failures;
}

// Throws, then opens the report of the throw and checks it.
void ThrowAndReport(vornak::Form1& form, const Throw& t) {
  TypeThrow(form, t);
  Click(form, "Command2");
  Click(form, "Command4");
  Check(form.ReportWindow() != nullptr, "a report window after Show Report");
  if (qEnvironmentVariableIsSet("VORNAK_SESSION_VERBOSE") && form.ReportWindow())
    std::printf(
        "%s\n",
        qPrintable(QString(form.ReportWindow()->Label1().Caption()).replace(QChar(13), QChar(10))));
  Check(form.ReportWindow() &&
            form.ReportWindow()->Label1().Caption().startsWith(QStringLiteral("Distance: ")),
        "the report's first line");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  UseProgramStyle();
  vornak::Form1 form(vornak::toolkit::EndProgram);
  form.show();

  QTimer::singleShot(0, &form, [&] {
    ThrowAndReport(form, {"5", "1", "45", "1"});
    ThrowAndReport(form, {"8", "0", "30", "2"});
    ThrowAndReport(form, {"3", "0", "-10", "0.5"});
    Click(form, "Command1");
    Click(form, "Command3");
  });
  // Should QUIT fail to end the loop, this ends it with a failure instead of a hang.
  QTimer::singleShot(600000, &app, [] { QCoreApplication::exit(3); });

  const int status = QApplication::exec();
  Check(status == 0, "QUIT leaves the event loop with status 0");
  Check(!form.isVisible(), "QUIT closes the main window");
  std::printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
  return failures == 0 ? 0 : 1;
}
