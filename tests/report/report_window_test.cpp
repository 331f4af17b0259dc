// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <string>

#include "model/throw_state.h"
#include "report/form2.h"
#include "report/report_text.h"
#include "tests/support/main_window.h"
#include "tests/support/window_test.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"

using namespace vornak::window_test;
using vornak::Form2;
using vornak::ThrowState;

namespace {

// An ordinary throw: some 11 m in about a second and a half of flight.
constexpr Throw kThrow{"10", "0", "45", "1"};

// Distance, time and speeds that all need rounding, and a summit away from 0.
void SetAwkwardThrow(ThrowState& s) {
  s.x = 12.34567f;
  s.t = 1.234567f;
  s.vx = 7.0711f;
  s.vy = -8.1234f;
  s.vx0 = 7.0711f;
  s.vy0 = 7.0711f;
  s.h = 1.8f;
}

QLabel* Label1Of(Form2* report) { return report->findChild<QLabel*>(QStringLiteral("Label1")); }

// The distance the first line of a report states.
double DistanceIn(const QString& caption) {
  const QString first = caption.section(QChar('\r'), 0, 0);
  bool ok = false;
  const double value = first.section(QChar(' '), 1, 1).toDouble(&ok);
  return ok ? value : qQNaN();
}

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class ReportWindowTest : public WindowTest {
  Q_OBJECT

 private slots:
  void firstPressOpensTheWindow();
  void windowLayout();
  void secondPressReusesTheWindow();
  void pressAfterClosingOpensANewWindow_data();
  void pressAfterClosingOpensANewWindow();
  void captionIsTheReportOfTheState();
  void captionShowsSevenLines();
  void focusGoesBackToText1();
  void reportDuringAFlight();
};

void ReportWindowTest::firstPressOpensTheWindow() {
  MainWindow form;
  QVERIFY(ShowActive(form));
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.ReportWindow(), nullptr);

  Click(form, "Command4");
  Form2* report = form.ReportWindow();
  QVERIFY(report);
  QVERIFY(report->isVisible());
  QVERIFY(report->isWindow());
  // Not owned by the main window: it neither stays above it nor goes with it.
  QCOMPARE(report->parentWidget(), nullptr);
  QVERIFY(report->testAttribute(Qt::WA_DeleteOnClose));
  QVERIFY(QTest::qWaitForWindowActive(report));
  QCOMPARE(form.Ends(), 0);
}

void ReportWindowTest::windowLayout() {
  MainWindow form;
  QVERIFY(ShowActive(form));
  Click(form, "Command4");
  Form2* report = form.ReportWindow();
  QVERIFY(report);
  QVERIFY(QTest::qWaitForWindowExposed(report));

  QCOMPARE(report->windowTitle(), QStringLiteral("Report"));
  // 4785 x 4455 twips at 15 twips a pixel.
  QCOMPARE(report->size(), QSize(319, 297));

  QLabel* label = Label1Of(report);
  QVERIFY(label);
  QCOMPARE(label, static_cast<QLabel*>(&report->Label1()));
  // 240,240 4335x3975 twips; the right and bottom edges round to 305 and 281.
  QCOMPARE(label->geometry(), QRect(16, 16, 289, 265));
  QVERIFY(label->wordWrap());
  QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);

  // Arial 12 pt bold: 16 px at 96 dpi, Liberation Sans where Arial is missing.
  const QFont font = label->font();
  QCOMPARE(font.pixelSize(), 16);
  QVERIFY(font.bold());
  QVERIFY2(
      font.family() == QLatin1String("Arial") || font.family() == QLatin1String("Liberation Sans"),
      qPrintable(font.family()));
  const QFontInfo shown(font);
  QCOMPARE(shown.pixelSize(), 16);
  QVERIFY(shown.bold());
}

void ReportWindowTest::secondPressReusesTheWindow() {
  MainWindow form;
  QVERIFY(ShowActive(form));
  Click(form, "Command4");
  QPointer<Form2> first = form.ReportWindow();
  QVERIFY(first);

  // The main window comes forward again; the next press must bring the
  // report back in front with the new text rather than open a second one.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  SetAwkwardThrow(form.State());
  ThrowState expected = form.State();
  const std::string text = vornak::ReportText(expected);

  Click(form, "Command4");
  QVERIFY(first);
  QCOMPARE(form.ReportWindow(), first.data());
  QVERIFY(first->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(first));
  QCOMPARE(first->Label1().Caption(), QString::fromStdString(text));

  int shown = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    shown += w->isVisible() && w->windowTitle() == QLatin1String("Report");
  QCOMPARE(shown, 1);
}

void ReportWindowTest::pressAfterClosingOpensANewWindow_data() {
  QTest::addColumn<bool>("deletedBeforePress");
  // The user usually presses long after the closed window is gone; a press
  // queued behind the close still finds it undeleted.
  QTest::newRow("deleted") << true;
  QTest::newRow("not deleted yet") << false;
}

void ReportWindowTest::pressAfterClosingOpensANewWindow() {
  QFETCH(bool, deletedBeforePress);
  MainWindow form;
  QVERIFY(ShowActive(form));
  Click(form, "Command4");
  QPointer<Form2> closed = form.ReportWindow();
  QVERIFY(closed);

  QVERIFY(closed->close());
  QCOMPARE(form.ReportWindow(), nullptr);
  if (deletedBeforePress) {
    FlushDeletes();
    QVERIFY(closed.isNull());
  }

  Click(form, "Command4");
  QPointer<Form2> reopened = form.ReportWindow();
  QVERIFY(reopened);
  QVERIFY(reopened->isVisible());
  QVERIFY(reopened != closed);
  QCOMPARE(reopened->windowTitle(), QStringLiteral("Report"));
  QVERIFY(!reopened->Label1().Caption().isEmpty());

  // The old one goes in any case, and takes nothing with it.
  FlushDeletes();
  QVERIFY(closed.isNull());
  QVERIFY(reopened);
  QCOMPARE(form.ReportWindow(), reopened.data());
}

void ReportWindowTest::captionIsTheReportOfTheState() {
  MainWindow form;
  QVERIFY(ShowActive(form));
  SetAwkwardThrow(form.State());
  ThrowState expected = form.State();
  const std::string text = vornak::ReportText(expected);

  Click(form, "Command4");
  Form2* report = form.ReportWindow();
  QVERIFY(report);
  QCOMPARE(report->Label1().Caption(), QString::fromStdString(text));
  // The press rounds the state the way the report did.
  QCOMPARE(form.State().x, expected.x);
  QCOMPARE(form.State().t, expected.t);
  QCOMPARE(form.State().vx, 7.0711f);
  QCOMPARE(form.State().vy, -8.1234f);
}

void ReportWindowTest::captionShowsSevenLines() {
  MainWindow form;
  QVERIFY(ShowActive(form));
  SetAwkwardThrow(form.State());
  Click(form, "Command4");
  Form2* report = form.ReportWindow();
  QVERIFY(report);
  QLabel* label = Label1Of(report);
  QVERIFY(label);

  const QString caption = report->Label1().Caption();
  QVERIFY(!caption.contains(QChar('\n')));
  QCOMPARE(caption.count(QChar('\r')), 6);
  QString withBreaks = caption;
  withBreaks.replace(QChar('\r'), QChar('\n'));
  QCOMPARE(label->text(), withBreaks);

  const QStringList lines = label->text().split(QChar('\n'));
  QCOMPARE(lines.size(), 7);
  QVERIFY(lines[3].isEmpty());
  QCOMPARE(lines[4], QStringLiteral("Summit S:"));

  // Laid out in the label's width, the text takes seven lines: none of them
  // wraps, and none of the breaks is drawn as a blank.
  const int lineHeight = QFontMetrics(label->font()).lineSpacing();
  const int height = label->heightForWidth(label->width());
  QVERIFY2(height >= 7 * lineHeight - 2 && height < 8 * lineHeight,
           qPrintable(QStringLiteral("%1 px for lines of %2 px").arg(height).arg(lineHeight)));
  QVERIFY(height <= label->height());
}

void ReportWindowTest::focusGoesBackToText1() {
  MainWindow form;
  QVERIFY(ShowActive(form));
  QWidget* text1 = Find(form, "Text1");
  QWidget* text3 = Find(form, "Text3");
  QVERIFY(text1 && text3);
  text3->setFocus();
  QCOMPARE(form.focusWidget(), text3);

  Click(form, "Command4");
  QVERIFY(form.ReportWindow());
  // The report window is the active one now; the main window keeps Text1 as
  // its focus for when the user comes back.
  QCOMPARE(form.focusWidget(), text1);
}

void ReportWindowTest::reportDuringAFlight() {
  // The same throw once without a report, for its final distance.
  double plainFinalX = 0;
  {
    MainWindow plain;
    QVERIFY(ShowActive(plain));
    TypeThrow(plain, kThrow);
    Click(plain, "Command2");
    plainFinalX = plain.State().x;
  }

  MainWindow form;
  QVERIFY(ShowActive(form));
  ThrowState before;
  ThrowState after;
  bool pressed = false;
  // Checks at every event pass of the flight and asks for the report once
  // the ball is well on its way, whatever the speed of the machine.
  QTimer watch;
  watch.setInterval(0);
  connect(&watch, &QTimer::timeout, this, [&] {
    if (form.State().t < 0.5f) return;
    watch.stop();
    before = form.State();
    Click(form, "Command4");
    after = form.State();
    pressed = true;
  });
  watch.start();
  TypeThrow(form, kThrow);
  Click(form, "Command2");  // the flight runs to its end inside the click
  watch.stop();
  QVERIFY(pressed);

  Form2* report = form.ReportWindow();
  QVERIFY(report);
  ThrowState expected = before;
  const QString caption = QString::fromStdString(vornak::ReportText(expected));
  QCOMPARE(report->Label1().Caption(), caption);
  QCOMPARE(after.x, expected.x);
  QCOMPARE(after.t, expected.t);

  // The flight went on to its end: the focus rests on "Show Report".
  QCOMPARE(form.focusWidget(), Find(form, "Command4"));
  const double finalX = form.State().x;
  const double shownX = DistanceIn(report->Label1().Caption());
  QVERIFY2(shownX > 1 && shownX < finalX - 1,
           qPrintable(QStringLiteral("shown %1, final %2").arg(shownX).arg(finalX)));

  // It went on from the rounded distance, so it lands where the plain throw
  // did, moved by the rounding.
  const double rounding = double{expected.x} - before.x;
  QVERIFY(rounding != 0);
  QVERIFY2(qAbs(finalX - plainFinalX - rounding) < qAbs(rounding) / 2,
           qPrintable(QStringLiteral("final %1, plain %2, rounding %3")
                          .arg(finalX, 0, 'g', 9)
                          .arg(plainFinalX, 0, 'g', 9)
                          .arg(rounding)));
}

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
