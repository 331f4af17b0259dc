// SPDX-License-Identifier: MIT
// What a screen reader gets from the windows, and a whole throw and its report
// done from the keyboard alone.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "report/form2.h"
#include "tests/support/main_window.h"
#include "tests/support/window_test.h"
#include "ui/form1.h"

using namespace vornak;
using namespace vornak::window_test;

// Reads the windows through QAccessible as a screen reader does: each control's role, name and
// description, then the report label's text after a throw made with keys only.
class AccessibilityTest : public WindowTest {
  Q_OBJECT

 private slots:
  // One row per control; the description is only checked for containing a key word, so its exact
  // wording may change without breaking the test.
  void controlsTellWhatTheyAre_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("descriptionMentions");
    struct Row {
      const char* tag;
      const char* control;
      QAccessible::Role role;
      const char* name;
      const char* descriptionMentions;
    };
    const Row rows[] = {
        {"arm speed", "Text1", QAccessible::EditableText, "Arm speed", "metres per second"},
        {"body speed", "Text2", QAccessible::EditableText, "Body speed", "metres per second"},
        {"angle", "Text3", QAccessible::EditableText, "Release angle", "degrees"},
        {"height", "Text4", QAccessible::EditableText, "Release height", "metres"},
        {"go", "Command2", QAccessible::Button, "GO", "Throw"},
        {"report", "Command4", QAccessible::Button, "Show Report", "report"},
        {"reset", "Command1", QAccessible::Button, "RESET", "Erase"},
        {"quit", "Command3", QAccessible::Button, "QUIT", "End"},
        {"plot", "Picture1", QAccessible::Chart, "Plot", "40 metres"},
    };
    for (const Row& r : rows)
      QTest::newRow(r.tag) << QString::fromLatin1(r.control) << r.role
                           << QString::fromLatin1(r.name)
                           << QString::fromLatin1(r.descriptionMentions);
  }

  void controlsTellWhatTheyAre() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, descriptionMentions);
    // Each row builds its own window; the interface is taken from the widget without showing it.
    MainWindow form;
    QWidget* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(a);
    QCOMPARE(a->role(), role);
    QCOMPARE(a->text(QAccessible::Name), name);
    // On failure the actual description is printed.
    QVERIFY2(a->text(QAccessible::Description).contains(descriptionMentions),
             qPrintable(a->text(QAccessible::Description)));
  }

  // The keyboard alone: type the throw, Tab to GO, Space; the flight leaves
  // the focus on Show Report, so Space again opens the report, whose text a
  // screen reader can read line by line.
  void aThrowAndItsReportFromTheKeyboard() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    // Types into whatever has the focus rather than a box found by name, so this relies on the
    // focus starting in Text1 and Tab running Text1 to Text4 and then GO; the check at 630 catches
    // a wrong tab order.
    for (const char* value : {"10", "0", "0", "1.25"}) {
      QTest::keyClicks(QApplication::focusWidget(), value);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(FocusName(), QStringLiteral("Command2"));
    // Space presses the focused GO, and the whole flight runs inside this key click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(FocusName(), QStringLiteral("Command4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QVERIFY(form.ReportWindow());
    QLabel* label1 = form.ReportWindow()->findChild<QLabel*>("Label1");
    QVERIFY(label1);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label1);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::StaticText);
    // The label's accessible name is its text; the report is expected to have seven lines.
    const QStringList lines = a->text(QAccessible::Name).split('\n');
    QCOMPARE(lines.size(), 7);
    // Expected for the throw 10, 0, 0, 1.25; the last line repeats the height as typed.
    QCOMPARE(lines[0], QStringLiteral("Distance: 5.05 m"));
    QCOMPARE(lines[6], QStringLiteral("    yS = 1.25 m"));
  }
};

// Builds a main that creates the QApplication and runs each private slot, data rows included, with
// WindowTest's cleanup after each function.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
