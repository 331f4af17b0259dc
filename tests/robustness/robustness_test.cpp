// SPDX-License-Identifier: MIT
// Whatever is typed and clicked, in whatever order, the window ends every
// flight in a defined state and stays usable: bad input in every box, values
// that overflow in flight, a marker sent far off the plot, flights nested 50
// deep, handlers firing all through a flight, QUIT and closing at awkward
// moments.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "model/flight_run.h"
#include "report/form2.h"
#include "tests/support/main_window.h"
#include "tests/support/plot_pixels.h"
#include "tests/support/window_test.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"

using namespace vornak;
using namespace vornak::window_test;

namespace {

constexpr Throw kNormal{"10", "0", "45", "1"};
const char* const kBoxes[] = {"Text1", "Text2", "Text3", "Text4"};

// No flight outlasts the sample capacity: 500 x 1001 steps, about 49.8 s on
// the flight's own clock.
constexpr float kLongestFlight = 50.1f;

QString ReportCaption(Form1& form) {
  return form.ReportWindow() ? form.ReportWindow()->Label1().Caption() : QString();
}

// Every 32-bit field holds a number. The angle is left out: it keeps what was
// typed, and a digit string beyond the double range reads as infinity.
bool Finite(const ThrowState& s) {
  for (float v : {s.Va, s.Vb, s.h, s.x, s.y, s.vx, s.vy, s.t, s.vx0, s.vy0})
    if (!std::isfinite(v)) return false;
  return !std::isnan(s.alpha);
}

// The main window's own focus, which is where the keyboard goes when the
// user comes back from the report window.
QString MainFocus(Form1& form) {
  return form.focusWidget() ? form.focusWidget()->objectName() : QStringLiteral("<none>");
}

}  // namespace

class RobustnessTest : public WindowTest {
  Q_OBJECT

 private slots:
  // The report of a normal throw in a window that has seen nothing else.
  void initTestCase() {
    MainWindow fresh;
    QVERIFY(ShowActive(fresh));
    TypeThrow(fresh, kNormal);
    Click(fresh, "Command2");
    Click(fresh, "Command4");
    normalReport_ = ReportCaption(fresh);
    QVERIFY(normalReport_.startsWith("Distance: "));
  }

  void badInputInAnyBox_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    const std::pair<const char*, QString> inputs[] = {
        {"empty", ""},
        {"blanks", "   "},
        {"letters", "abc"},
        {"unit", "12.5 m"},
        {"comma", "3,5"},
        {"two points", "1.2.3"},
        {"negative", "-2"},
        {"leading point", ".5"},
        {"plus", "+7"},
        {"60 digits", QString(60, '9')},
        {"exponent", "1e999"},
        {"just beyond float", "340282357000000000000000000000000000000"},
        {"100000 digits", QString(100000, '5')},
        {"100000 letters", QString(100000, 'x')},
        {"non-ASCII", QString::fromUtf8("\u00C4\u00D6\u00DC 9.5 \u65E5\u672C")},
        {"control characters", QString::fromUtf8("\x01\x02\t\r\n7")},
    };
    for (int box = 0; box < 4; ++box)
      for (const auto& [name, text] : inputs)
        QTest::newRow(qPrintable(QString("%1 %2").arg(kBoxes[box], name))) << box << text;
  }

  // Each bad text in one box, the others a normal throw: GO and Show Report
  // end in a defined state, and the next normal throw reports as normal.
  void badInputInAnyBox() {
    QFETCH(int, box);
    QFETCH(QString, text);
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kNormal);
    Find<QLineEdit>(form, kBoxes[box])->setText(text);
    Click(form, "Command2");
    QVERIFY(Finite(form.State()));
    QVERIFY(form.State().t < kLongestFlight);
    Click(form, "Command4");
    QCOMPARE(ReportCaption(form).split('\r').size(), 7);

    TypeThrow(form, kNormal);
    Click(form, "Command2");
    Click(form, "Command4");
    QCOMPARE(ReportCaption(form), normalReport_);
  }

  // Speeds near the float limit carry x and y past it within a second: the
  // flight stops there, draws nothing, leaves the focus, and the window goes on.
  void overflowInFlightEndsQuietly() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    const char* nearLimit = "300000000000000000000000000000000000000";
    TypeThrow(form, {nearLimit, nearLimit, "90", "0"});
    Click(form, "Command2");
    const ThrowState& s = form.State();
    QVERIFY(Finite(s));
    QVERIFY(s.x > 1e38f);
    QVERIFY(s.t < 2);
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(FocusName() != "Command4");

    TypeThrow(form, kNormal);
    Click(form, "Command2");
    QCOMPARE(FocusName(), QStringLiteral("Command4"));
    Click(form, "Command4");
    QCOMPARE(ReportCaption(form), normalReport_);
  }

  // A release height of 1e38 m puts the marker far beyond the plot, out of
  // sight; the ball then falls until the sample capacity ends the flight.
  void markerFarBeyondThePlot() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    auto* text4 = Find<QLineEdit>(form, "Text4");
    text4->setText("1" + QString(37, '0'));
    QTest::keyClick(text4, Qt::Key_0, Qt::KeypadModifier);
    QCOMPARE(form.State().h, 1e38f);
    QWidget* marker = Find(form, "Shape1");
    QVERIFY(marker->isVisible());
    QVERIFY(!PlotArea(form).rect().intersects(marker->geometry()));

    TypeThrow(form, {"0", "0", "0", "100000000000000000000000000000000000000"});
    Click(form, "Command2");
    QCOMPARE(form.State().nSamples, MAX_SAMPLES + 1);
    QVERIFY(!PlotArea(form).rect().intersects(marker->geometry()));
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(FocusName() != "Command4");
  }

  // GO clicked 50 times, each click inside the innermost flight: flights
  // nest up to the bound and the clicks beyond it are ignored. The innermost
  // flight runs its course, then each one around it takes one more step,
  // finds the ball below ground and draws the same dots again.
  void goFiftyTimesDuringOneFlight() {
    MainWindow reference;
    QVERIFY(ShowActive(reference));
    TypeThrow(reference, kNormal);
    Click(reference, "Command2");
    const QSet<QPoint> referenceDots = DrawnPixels(reference);

    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kNormal);
    int clicks = 0;
    std::function<void()> clickAgain = [&] {
      if (++clicks > 50) return;
      QTimer::singleShot(0, &form, clickAgain);  // fires in the flight this click starts
      Click(form, "Command2");
    };
    QTimer::singleShot(0, &form, clickAgain);
    Click(form, "Command2");

    QCOMPARE(clicks, 51);
    float t = reference.State().t;
    for (int outer = 1; outer < Form1::kMostFlightsInAir; ++outer) t = static_cast<float>(t + DT);
    QCOMPARE(form.State().t, t);
    QCOMPARE(form.State().x, reference.State().x);
    QCOMPARE(form.State().nSamples, reference.State().nSamples);
    QCOMPARE(DrawnPixels(form), referenceDots);
    QCOMPARE(FocusName(), QStringLiteral("Command4"));
  }

  // RESET, Show Report and keypad digits all through one flight: it still
  // lands, and at its end draws every sample, those before the last reset too.
  void handlersThroughoutOneFlight() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kNormal);
    MidFlight during(*Find(form, "Shape1"));
    auto* text4 = Find<QLineEdit>(form, "Text4");
    const std::function<void()> actions[] = {
        [&] { Click(form, "Command1"); },
        [&] { Click(form, "Command4"); },
        [&] { QTest::keyClick(text4, Qt::Key_2, Qt::KeypadModifier); },
    };
    for (int i = 0; i < 30; ++i) during.After(5 * (i + 1), actions[i % 3]);
    Click(form, "Command2");

    const ThrowState& s = form.State();
    QVERIFY(s.y < 0);
    QVERIFY(during.Moves() > 150);
    QCOMPARE(MainFocus(form), QStringLiteral("Command4"));
    QVERIFY(form.ReportWindow());
    QCOMPARE(text4->text(), QStringLiteral("1") + QString(10, '2'));
    // The preview writes h; the flight never reads it again.
    QCOMPARE(s.h, 12222222222.0f);
    QSet<QPoint> samples;
    for (int k = 1; k <= s.nSamples; ++k)
      samples.insert(PixelOf(PlotArea(form), *s.sampleX.At(k), *s.sampleY.At(k)));
    QCOMPARE(DrawnPixels(form), samples);
  }

  void quitAtStartUp() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    Click(form, "Command3");
    QCOMPARE(form.Ends(), 1);
    Click(form, "Command2");
    QCOMPARE(form.State().t, 0.0f);
  }

  // QUIT in the very step that finds the ball below ground, just before the
  // dots would be drawn: none are, and the focus stays.
  void quitJustBeforeTheDots() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kNormal);
    QTimer watch;
    connect(&watch, &QTimer::timeout, &form, [&] {
      if (form.State().y < 0) Click(form, "Command3");
    });
    watch.start(0);
    Click(form, "Command2");
    watch.stop();

    QCOMPARE(form.Ends(), 1);
    QVERIFY(form.State().y < 0);
    QVERIFY(form.State().nSamples > 0);
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(FocusName() != "Command4");
  }

  // The main window closed mid-flight: the flight stops, and the report
  // window, which has no owner, stays open.
  void closingTheMainWindowKeepsTheReport() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    Click(form, "Command4");
    QPointer<QWidget> report = form.ReportWindow();
    QVERIFY(report);
    TypeThrow(form, kNormal);
    MidFlight during(*Find(form, "Shape1"));
    during.After(30, [&] { form.close(); });
    Click(form, "Command2");

    QCOMPARE(during.Moves(), 30);
    QVERIFY(form.State().y > 0);
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(report && report->isVisible());
  }

  // The report window closed and opened again mid-flight: a new window
  // comes up and the flight goes on to its end.
  void reportClosedAndReopenedMidFlight() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kNormal);
    MidFlight during(*Find(form, "Shape1"));
    QPointer<Form2> first;
    during.After(10, [&] {
      Click(form, "Command4");
      first = form.ReportWindow();
    });
    during.After(20, [&] { first->close(); });
    during.After(30, [&] {
      QVERIFY(!form.ReportWindow());
      Click(form, "Command4");
    });
    Click(form, "Command2");

    QVERIFY(first.isNull() || first->isHidden());
    QVERIFY(form.ReportWindow());
    QVERIFY(form.ReportWindow() != first.data());
    QVERIFY(form.State().y < 0);
    QCOMPARE(MainFocus(form), QStringLiteral("Command4"));
  }

 private:
  QString normalReport_;
};

QTEST_MAIN(RobustnessTest)
#include "robustness_test.moc"
