// SPDX-License-Identifier: MIT
// Throws in the real window: the dots they leave, RESET, the focus after a
// flight, and what clicks and closing do while a flight is in the air.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "model/flight_run.h"
#include "model/number_text.h"
#include "report/form2.h"
#include "tests/support/main_window.h"
#include "tests/support/plot_pixels.h"
#include "tests/support/window_test.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"

using namespace vornak::window_test;
using vornak::Form1;
namespace toolkit = vornak::toolkit;

namespace {

// Short throws keep the tests quick: about 15,000 steps each.
constexpr Throw kShort{"10", "0", "45", "1"};
constexpr Throw kSteeper{"10", "0", "60", "1"};

// The pixels the samples of the latest flight belong on.
QSet<QPoint> SamplePixels(Form1& form) {
  const vornak::ThrowState& s = form.State();
  QSet<QPoint> pixels;
  for (int k = 1; k <= s.nSamples; ++k)
    pixels.insert(PixelOf(PlotArea(form), *s.sampleX.At(k), *s.sampleY.At(k)));
  return pixels;
}

bool AllBlack(const QImage& drawing, const QSet<QPoint>& pixels) {
  for (const QPoint& p : pixels)
    if (drawing.pixelColor(p) != QColor(0, 0, 0)) return false;
  return true;
}

// Enough marker moves for the ball to be well on its way, yet far from
// landing (a short throw moves it a couple of hundred pixels).
constexpr int kMidFlight = 30;

}  // namespace

class FlightWindowTest : public WindowTest {
  Q_OBJECT

 private slots:

  void dotsOfThrowsStayUntilReset() {
    MainWindow form;
    QVERIFY(ShowActive(form));

    TypeThrow(form, kShort);
    Click(form, "Command2");
    QVERIFY(form.State().y < 0);
    QVERIFY(qAbs(form.State().t - FlightTime(kShort)) < 0.01);
    const QSet<QPoint> first = DrawnPixels(form);
    QVERIFY(form.State().nSamples > 10);
    QCOMPARE(first, SamplePixels(form));
    QVERIFY(AllBlack(Plot(form).Drawing(), first));
    QCOMPARE(FocusName(), QStringLiteral("Command4"));

    TypeThrow(form, kSteeper);
    Click(form, "Command2");
    QVERIFY(qAbs(form.State().t - FlightTime(kSteeper)) < 0.01);
    const QSet<QPoint> second = SamplePixels(form);
    QVERIFY(second != first);
    QCOMPARE(DrawnPixels(form), first + second);
    QCOMPARE(FocusName(), QStringLiteral("Command4"));

    // On screen too, where no child covers the dot.
    const QPoint dot = *first.constBegin();
    QCOMPARE(PlotArea(form).grab().toImage().pixelColor(dot), QColor(0, 0, 0));

    Click(form, "Command1");
    QVERIFY(DrawnPixels(form).isEmpty());
    QCOMPARE(Plot(form).BackColor(), toolkit::Colour{0x00C8FFFF});
    QVERIFY(!Find(form, "Shape1")->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("Text1"));
    QCOMPARE(PlotArea(form).grab().toImage().pixelColor(dot), QColor(255, 255, 200));
  }

  // The report takes x and t as it shows them, to 2 and 3 decimals, and
  // hands the focus back to the first box.
  void reportAfterThrow() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kShort);
    Click(form, "Command2");
    const float x = form.State().x;
    const float t = form.State().t;
    QVERIFY(!form.ReportWindow());

    Click(form, "Command4");
    QVERIFY(form.ReportWindow());
    QVERIFY(form.ReportWindow()->isVisible());
    QCOMPARE(form.focusWidget(), Find(form, "Text1"));
    QCOMPARE(form.State().x, vornak::RoundFixed(x, "0.00"));
    QCOMPARE(form.State().t, vornak::RoundFixed(t, "0.000"));
    QVERIFY(form.ReportWindow()->Label1().Caption().startsWith("Distance: "));
  }

  // GO during a flight throws again from the start inside the running one;
  // the inner flight lands and draws, then the outer one finds the ball
  // landed and finishes too.
  void goDuringFlightRunsNestedFlight() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kShort);
    MidFlight mid(*Find(form, "Shape1"));
    float tAtClick = -1;
    float tAfterInner = -1;
    QString focusAfterInner;
    int dotsAfterInner = -1;
    mid.After(kMidFlight, [&] {
      tAtClick = form.State().t;
      Click(form, "Command2");
      tAfterInner = form.State().t;
      focusAfterInner = FocusName();
      dotsAfterInner = int(DrawnPixels(form).size());
    });

    Click(form, "Command2");
    QVERIFY2(tAtClick > 0 && tAtClick < FlightTime(kShort) / 2,
             qPrintable(QString::number(tAtClick)));
    // The inner flight ran its whole course.
    QVERIFY(qAbs(tAfterInner - FlightTime(kShort)) < 0.01);
    QCOMPARE(focusAfterInner, QStringLiteral("Command4"));
    QVERIFY(dotsAfterInner > 10);
    // The outer one took its own last step after that and finished.
    QVERIFY(form.State().t > tAfterInner);
    QVERIFY(form.State().y < 0);
    QCOMPARE(FocusName(), QStringLiteral("Command4"));
    QVERIFY(DrawnPixels(form).contains(SamplePixels(form)));
  }

  // A storm of GO clicks, each from inside the innermost flight: flights
  // nest up to the bound and no deeper. A click at the bound starts nothing
  // and leaves the flight in the air as it was; once that flight lands, each
  // outer one ends on its next step, and the dots are those of the throw.
  void goStormNestsNoDeeperThanTheBound() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kShort);
    MidFlight mid(*Find(form, "Shape1"));
    int deepest = 0;
    int ignored = 0;
    int ignoredButChanged = 0;
    // A click every other marker move: never enough moves for a flight to
    // land until the clicks stop nesting. Without a bound they would nest
    // three hundred deep.
    for (int move = 2; move <= 600; move += 2)
      mid.After(move, [&] {
        const int inAir = form.FlightsInAir();
        const float t = form.State().t;
        deepest = std::max(deepest, inAir);
        Click(form, "Command2");
        if (inAir < Form1::kMostFlightsInAir) return;
        ++ignored;
        if (form.State().t != t || form.FlightsInAir() != inAir) ++ignoredButChanged;
      });

    Click(form, "Command2");
    QCOMPARE(deepest, Form1::kMostFlightsInAir);
    QVERIFY2(ignored >= 4 * Form1::kMostFlightsInAir, qPrintable(QString::number(ignored)));
    QCOMPARE(ignoredButChanged, 0);
    QCOMPARE(form.FlightsInAir(), 0);
    // The innermost flight's whole course, and one more step for each outer.
    QVERIFY(form.State().y < 0);
    QVERIFY(qAbs(form.State().t - FlightTime(kShort)) < 0.01);
    QCOMPARE(FocusName(), QStringLiteral("Command4"));
    QCOMPARE(DrawnPixels(form), SamplePixels(form));
  }

  void flightStopsWhereItStands_data() {
    QTest::addColumn<bool>("quit");  // else the window is closed
    QTest::newRow("QUIT") << true;
    QTest::newRow("closing the window") << false;
  }

  // QUIT or closing the window mid-flight: the flight stops where it stands,
  // with no further step, move, dot or focus change. QUIT calls the end once;
  // closing the window is not the end of the program.
  void flightStopsWhereItStands() {
    QFETCH(bool, quit);
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kShort);
    MidFlight mid(*Find(form, "Shape1"));
    float tAtStop = -1;
    QPoint markerAtStop;
    mid.After(kMidFlight, [&] {
      if (quit)
        Click(form, "Command3");
      else
        form.close();
      tAtStop = form.State().t;
      markerAtStop = Find(form, "Shape1")->pos();
    });

    Click(form, "Command2");
    QCOMPARE(form.Ends(), quit ? 1 : 0);
    if (!quit) QVERIFY(!form.isVisible());
    QVERIFY2(tAtStop > 0 && tAtStop < FlightTime(kShort) / 2, qPrintable(QString::number(tAtStop)));
    QCOMPARE(form.State().t, tAtStop);
    QCOMPARE(Find(form, "Shape1")->pos(), markerAtStop);
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(FocusName() != QStringLiteral("Command4"));
    QVERIFY(form.focusWidget() != Find(form, "Command4"));
  }

  // A GO inside a flight and then QUIT inside that: both flights unwind at
  // once, neither draws nor moves the focus.
  void quitDuringNestedFlightStopsBoth() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kShort);
    MidFlight mid(*Find(form, "Shape1"));
    float tAtQuit = -1;
    float tAfterInner = -1;
    mid.After(kMidFlight, [&] {
      Click(form, "Command2");
      tAfterInner = form.State().t;
    });
    mid.After(2 * kMidFlight, [&] {
      Click(form, "Command3");
      tAtQuit = form.State().t;
    });

    Click(form, "Command2");
    QCOMPARE(form.Ends(), 1);
    QVERIFY(tAtQuit > 0);
    QCOMPARE(tAfterInner, tAtQuit);
    QCOMPARE(form.State().t, tAtQuit);
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(FocusName() != QStringLiteral("Command4"));
  }

  void nothingRunsAfterQuit_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("GO") << "Command2";
    QTest::newRow("RESET") << "Command1";
    QTest::newRow("Show Report") << "Command4";
    QTest::newRow("QUIT again") << "Command3";
    QTest::newRow("press on the plot") << "plot";
    QTest::newRow("keypad digit in h") << "keypad";
  }

  // Each action here would change something visible had QUIT not come
  // first: the time, the marker, the report, the end calls, the readout or
  // the height.
  void nothingRunsAfterQuit() {
    QFETCH(QString, action);
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kShort);
    QTest::keyClick(Find(form, "Text4"), Qt::Key_2, Qt::KeypadModifier);  // h "12", marker shown
    QCOMPARE(form.State().h, 12.0f);
    QWidget* marker = Find(form, "Shape1");
    QWidget* readout = Find(form, "Label6");
    QVERIFY(marker->isVisible());

    Click(form, "Command3");
    QCOMPARE(form.Ends(), 1);
    if (action == "plot") {
      QTest::mousePress(&PlotArea(form), Qt::LeftButton, {}, QPoint(100, 100));
    } else if (action == "keypad") {
      QTest::keyClick(Find(form, "Text4"), Qt::Key_3, Qt::KeypadModifier);
    } else {
      Click(form, action.toLatin1().constData());
    }
    QCOMPARE(form.Ends(), 1);
    QCOMPARE(form.State().t, 0.0f);
    QCOMPARE(form.State().h, 12.0f);
    QVERIFY(marker->isVisible());
    QVERIFY(!readout->isVisible());
    QVERIFY(!form.ReportWindow());
    QVERIFY(DrawnPixels(form).isEmpty());
  }
};

QTEST_MAIN(FlightWindowTest)
#include "flight_window_test.moc"
