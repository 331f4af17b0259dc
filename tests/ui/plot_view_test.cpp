// SPDX-License-Identifier: MIT
// The plot in the real window: where the marker lands for a release height,
// the keypad preview of that height as it is typed, and the pointer readout.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <optional>

#include "model/number_text.h"
#include "tests/support/main_window.h"
#include "tests/support/plot_pixels.h"
#include "tests/support/window_test.h"
#include "ui/form1.h"
#include "ui/marker_placement.h"
#include "ui/plot_view.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"
#include "ui/toolkit/pixel_grid.h"

using namespace vornak::window_test;
namespace toolkit = vornak::toolkit;

namespace {

constexpr int kNoCorrection = -9999;  // MarkerCorrection gives nothing

// The readout's caption for a pointer at a point, as the plot writes it.
QString ReadoutFor(QPointF metres) {
  const float x = static_cast<float>(metres.x());
  const float y = static_cast<float>(metres.y());
  return QString::fromStdString(vornak::SingleText(vornak::RoundFixed(x, "0.0")) + "  " +
                                vornak::SingleText(vornak::RoundFixed(y, "0.0")));
}

// A child's place on the plot rounds down to whole pixels, so it may lie up
// to one pixel left of and above (in metres: below) the point it was put at.
void CheckPlacedAt(QWidget& window, const QWidget& child, QPointF metres) {
  const QPointF place = Plot(window).ChildPlace(child);
  const double pixel = MetresPerPixel(PlotArea(window));
  QVERIFY2(place.x() <= metres.x() + 1e-9 && place.x() > metres.x() - pixel,
           qPrintable(QStringLiteral("x %1, wanted %2").arg(place.x()).arg(metres.x())));
  QVERIFY2(place.y() >= metres.y() - 1e-9 && place.y() < metres.y() + pixel,
           qPrintable(QStringLiteral("y %1, wanted %2").arg(place.y()).arg(metres.y())));
}

}  // namespace

class PlotViewTest : public WindowTest {
  Q_OBJECT

 private slots:
  // ---- where the marker goes ----

  void markerCorrection_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("correction");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.5 rounds to even 0") << 0.5 << 0;
    QTest::newRow("1.4") << 1.4 << 0;
    QTest::newRow("1.5 rounds to 2") << 1.5 << 1;
    QTest::newRow("2.5 rounds to even 2") << 2.5 << 1;
    QTest::newRow("3.5 rounds to 4") << 3.5 << 2;
    QTest::newRow("4.5 rounds to even 4") << 4.5 << 2;
    QTest::newRow("5.5 rounds to 6") << 5.5 << 3;
    QTest::newRow("-0.53 halves toward zero") << -0.53 << 0;
    QTest::newRow("-1.5") << -1.5 << -1;
    QTest::newRow("-2.5") << -2.5 << -1;
    QTest::newRow("-3.5") << -3.5 << -2;
    QTest::newRow("largest int") << 2147483647.0 << 1073741823;
    QTest::newRow("past the int range") << 3e9 << kNoCorrection;
    QTest::newRow("past the int range, negative") << -3e9 << kNoCorrection;
    QTest::newRow("infinity") << double(INFINITY) << kNoCorrection;
    QTest::newRow("NaN") << double(NAN) << kNoCorrection;
  }

  void markerCorrection() {
    QFETCH(double, size);
    QFETCH(int, correction);
    const std::optional<int> got = vornak::MarkerCorrection(size);
    if (correction == kNoCorrection) {
      QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
    } else {
      QVERIFY(got);
      QCOMPARE(*got, correction);
    }
  }

  void pixelOfAPoint_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("pixel");
    constexpr int far = toolkit::PixelGrid::kFarAway;
    // 400 pixels for 40 units: a unit is ten pixels.
    QTest::newRow("inside") << 1.05 << 10;
    QTest::newRow("on a pixel's edge") << 2.0 << 20;
    QTest::newRow("just left of the area rounds down, not to 0") << -0.05 << -1;
    QTest::newRow("a whole pixel left") << -0.1 << -1;
    QTest::newRow("just inside the far limit") << (far - 0.5) / 10 << far - 1;
    QTest::newRow("the far limit") << far / 10.0 << far;
    QTest::newRow("past it") << 1e12 << far;
    QTest::newRow("the near limit") << -far / 10.0 << -far;
    QTest::newRow("past it, left") << -1e12 << -far;
    QTest::newRow("infinity") << double(INFINITY) << far;
    QTest::newRow("minus infinity") << double(-INFINITY) << -far;
    QTest::newRow("NaN lies far") << double(NAN) << far;
  }

  // The pixel whose corner is at or before the point, held within reach.
  void pixelOfAPoint() {
    QFETCH(double, x);
    QFETCH(int, pixel);
    const toolkit::PixelGrid grid{0, 0, 40, 40, 400, 400};
    QCOMPARE(grid.PixelAt(x, x), QPoint(pixel, pixel));
  }

  void markerFollowsPreviewHeight_data() {
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<int>("padDigit");
    QTest::addColumn<float>("h");
    QTest::newRow("7") << "" << 7 << 7.0f;
    QTest::newRow("12") << "1" << 2 << 12.0f;
    QTest::newRow("12.5") << "12." << 5 << 12.5f;
    QTest::newRow("0") << "" << 0 << 0.0f;
    QTest::newRow("39") << "3" << 9 << 39.0f;
    QTest::newRow("0.01") << "0.0" << 1 << 0.01f;
    QTest::newRow("below the ground") << "-" << 2 << -2.0f;
  }

  // The marker is small (under 1.5 m either way), so its corner sits on the
  // point itself.
  void markerFollowsPreviewHeight() {
    QFETCH(QString, typedBefore);
    QFETCH(int, padDigit);
    QFETCH(float, h);
    MainWindow form;
    QVERIFY(ShowActive(form));
    auto* text4 = Find<QLineEdit>(form, "Text4");
    text4->setText(typedBefore);
    QTest::keyClick(text4, Qt::Key(Qt::Key_0 + padDigit), Qt::KeypadModifier);
    QCOMPARE(form.State().h, h);
    QWidget* marker = Find(form, "Shape1");
    QVERIFY(marker->isVisible());
    CheckPlacedAt(form, *marker, {0, h});
  }

  void markerCorrectionInTheWindow_data() {
    QTest::addColumn<int>("markerPixels");
    QTest::addColumn<int>("correction");
    // At 529 pixels for 40 m a pixel is 0.0756 m.
    QTest::newRow("7 px, 0.53 m") << 7 << 0;
    QTest::newRow("19 px, 1.44 m") << 19 << 0;
    QTest::newRow("20 px, 1.51 m") << 20 << 1;
    QTest::newRow("33 px, 2.50 m") << 33 << 1;
    QTest::newRow("47 px, 3.55 m") << 47 << 2;
  }

  // A larger marker is pulled back up and to the left by the correction, in
  // whole metres on each axis (the plot's y runs upward, so "up" is +).
  void markerCorrectionInTheWindow() {
    QFETCH(int, markerPixels);
    QFETCH(int, correction);
    MainWindow form;
    QVERIFY(ShowActive(form));
    QCOMPARE(PlotArea(form).size(), QSize(529, 529));  // the rows' sizes in metres depend on it
    QWidget* marker = Find(form, "Shape1");
    marker->resize(markerPixels, markerPixels);
    auto* text4 = Find<QLineEdit>(form, "Text4");
    text4->setText("2");
    QTest::keyClick(text4, Qt::Key_0, Qt::KeypadModifier);
    QCOMPARE(form.State().h, 20.0f);
    CheckPlacedAt(form, *marker, {0.0 - correction, 20.0 + correction});
  }

  void markerFollowsChangeMidFlight_data() {
    QTest::addColumn<int>("markerPixels");  // before the flight
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("correction");  // after the change
    // At 529 pixels for 40 m, 14 px are 1.06 m: no correction until the
    // marker grows in plot units.
    QTest::newRow("plot shrunk") << 7 << "area" << 300 << 0;
    QTest::newRow("plot shrunk under a 14 px marker, 1.87 m") << 14 << "area" << 300 << 1;
    QTest::newRow("scale doubled") << 7 << "span" << 80 << 0;
    QTest::newRow("scale doubled under a 14 px marker, 2.12 m") << 14 << "span" << 80 << 1;
    QTest::newRow("border 20 px wide") << 7 << "border" << 20 << 0;
    QTest::newRow("marker grown to 47 px, 3.55 m") << 7 << "marker" << 47 << 2;
    QTest::newRow("marker shrunk to 7 px") << 47 << "marker" << 7 << 0;
  }

  // What the marker's place is worked out from can change while a flight
  // runs: the plot's size (a resize), its scale, its border, the marker's
  // size. The steps after the change place the marker by the new ones: the
  // flight's last place is the rule's pixel for the ball's last point.
  void markerFollowsChangeMidFlight() {
    QFETCH(int, markerPixels);
    QFETCH(QString, change);
    QFETCH(int, value);
    QFETCH(int, correction);
    MainWindow form;
    QVERIFY(ShowActive(form));
    toolkit::DrawingSurface& plot = Plot(form);
    QWidget* marker = Find(form, "Shape1");
    marker->resize(markerPixels, markerPixels);
    double span = kPlotSpan;
    MidFlight mid(*marker);
    mid.After(30, [&] {
      const int border = plot.width() - PlotArea(form).width();
      if (change == "area") {
        plot.resize(value + border, value + border);
      } else if (change == "span") {
        plot.SetScale(0, value, value, 0);
        span = value;
      } else if (change == "border") {
        plot.setFrameStyle(QFrame::Box | QFrame::Plain);
        plot.setLineWidth(value);
      } else {
        marker->resize(value, value);
      }
    });
    TypeThrow(form, {"10", "0", "45", "1"});
    Click(form, "Command2");
    QVERIFY2(mid.Moves() > 30, qPrintable(QString::number(mid.Moves())));
    QVERIFY(form.State().y < 0);

    const QSize area = PlotArea(form).size();
    if (change == "area") QCOMPARE(area, QSize(value, value));
    if (change == "border") QCOMPARE(area, QSize(529 - 2 * (value - 2), 529 - 2 * (value - 2)));
    const double x = double{form.State().x} - correction;
    const double y = double{form.State().y} + correction;
    const QPoint expected(int(std::floor(x * area.width() / span)),
                          int(std::floor((y - span) * area.height() / -span)));
    QCOMPARE(marker->pos(), expected);
  }

  // ---- the keypad preview of the release height ----

  void keyUpInHeightBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("acts");
    const int pad = Qt::KeypadModifier;
    const int none = Qt::NoModifier;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << pad << true;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << pad << true;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << pad << true;
    QTest::newRow("main row 0") << int(Qt::Key_0) << none << false;
    QTest::newRow("main row 5") << int(Qt::Key_5) << none << false;
    QTest::newRow("main row 9") << int(Qt::Key_9) << none << false;
    QTest::newRow("keypad decimal point") << int(Qt::Key_Period) << pad << false;
    QTest::newRow("keypad decimal comma") << int(Qt::Key_Comma) << pad << false;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << pad << false;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << pad << false;
    QTest::newRow("keypad End, NumLock off") << int(Qt::Key_End) << pad << false;
    QTest::newRow("letter A") << int(Qt::Key_A) << none << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << false;
  }

  void keyUpInHeightBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, acts);
    MainWindow form;
    QVERIFY(ShowActive(form));
    form.State().h = -3;  // a height no key here can give
    auto* text4 = Find<QLineEdit>(form, "Text4");
    QTest::keyClick(text4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget* marker = Find(form, "Shape1");
    if (acts) {
      const float h = static_cast<float>(vornak::ParseNumber(text4->text().toStdString()));
      QVERIFY(!text4->text().isEmpty());
      QCOMPARE(form.State().h, h);
      QVERIFY(marker->isVisible());
      CheckPlacedAt(form, *marker, {0, h});
    } else {
      QCOMPARE(form.State().h, -3.0f);
      QVERIFY(!marker->isVisible());
    }
  }

  // Typed key by key: only the keypad digits move the marker, each to the
  // height the whole box reads at that moment.
  void heightPreviewWhileTyping() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    auto* text4 = Find<QLineEdit>(form, "Text4");
    QWidget* marker = Find(form, "Shape1");
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* text;
      float h;
    };
    const Step steps[] = {
        {Qt::Key_1, Qt::KeypadModifier, "1", 1},
        {Qt::Key_2, Qt::KeypadModifier, "12", 12},
        {Qt::Key_Period, Qt::NoModifier, "12.", 12},  // main-row full stop: no preview
        {Qt::Key_5, Qt::KeypadModifier, "12.5", 12.5f},
    };
    for (const Step& step : steps) {
      QTest::keyClick(text4, step.key, step.modifiers);
      QCOMPARE(text4->text(), QString::fromLatin1(step.text));
      QCOMPARE(form.State().h, step.h);
      QVERIFY(marker->isVisible());
      CheckPlacedAt(form, *marker, {0, step.h});
    }
  }

  void textWithoutLeadingNumberPreviewsGround() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    form.State().h = 5;
    auto* text4 = Find<QLineEdit>(form, "Text4");
    QTest::keyClicks(text4, "ab");
    QCOMPARE(form.State().h, 5.0f);
    QTest::keyClick(text4, Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(text4->text(), QStringLiteral("ab3"));
    QCOMPARE(form.State().h, 0.0f);
    QWidget* marker = Find(form, "Shape1");
    QVERIFY(marker->isVisible());
    CheckPlacedAt(form, *marker, {0, 0});
  }

  void previewKeyCodeRange_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<bool>("acts");
    QTest::newRow("95, below keypad 0") << 95 << false;
    QTest::newRow("96, keypad 0") << 96 << true;
    QTest::newRow("105, keypad 9") << 105 << true;
    QTest::newRow("106, above keypad 9") << 106 << false;
  }

  void previewKeyCodeRange() {
    QFETCH(int, keyCode);
    QFETCH(bool, acts);
    MainWindow form;
    QVERIFY(ShowActive(form));
    auto* marker = Find<toolkit::Shape>(form, "Shape1");
    vornak::PlotView plot(Plot(form), *marker, *Find<toolkit::Label>(form, "Label6"),
                          *Find(form, "Image1"));
    float h = -3;
    plot.PreviewHeight(keyCode, "7", h);
    QCOMPARE(h, acts ? 7.0f : -3.0f);
    QCOMPARE(marker->isVisible(), acts);
  }

  // ---- the pointer readout ----

  void readoutOnLeftPress_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("caption");  // as the user sees it, where the pixel is near enough
    // Pixels of the 529-pixel child area; 31 px is 2.344 m, 423 px down 8.015 m up.
    QTest::newRow("near (2.34, 7.96)") << QPoint(31, 423) << "2.3  8";
    QTest::newRow("near (0.04, 9.96)") << QPoint(0, 397) << "0  10";
    // (0, 0) itself cannot be pressed: QTest takes a null point for the centre.
    QTest::newRow("top edge") << QPoint(1, 0) << "0.1  40";
    QTest::newRow("centre") << QPoint(264, 264) << QString();
    QTest::newRow("bottom-right corner") << QPoint(528, 528) << QString();
    QTest::newRow("near the ground") << QPoint(60, 515) << QString();
  }

  void readoutOnLeftPress() {
    QFETCH(QPoint, pixel);
    QFETCH(QString, caption);
    MainWindow form;
    QVERIFY(ShowActive(form));
    QWidget& area = PlotArea(form);
    QCOMPARE(area.size(), QSize(529, 529));
    auto* readout = Find<toolkit::Label>(form, "Label6");
    const QPointF at = MetresAt(area, pixel);

    QTest::mousePress(&area, Qt::LeftButton, {}, pixel);
    QVERIFY(readout->isVisible());
    QCOMPARE(readout->Caption(), ReadoutFor(at));
    if (!caption.isEmpty()) QCOMPARE(readout->Caption(), caption);
    CheckPlacedAt(form, *readout, at + QPointF(1, 1));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, pixel);
    QVERIFY(!readout->isVisible());
  }

  void otherButtonsShowNoReadout_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
  }

  void otherButtonsShowNoReadout() {
    QFETCH(int, button);
    MainWindow form;
    QVERIFY(ShowActive(form));
    auto* readout = Find<toolkit::Label>(form, "Label6");
    QTest::mousePress(&PlotArea(form), Qt::MouseButton(button), {}, QPoint(100, 100));
    QVERIFY(!readout->isVisible());
    QVERIFY(readout->Caption().isEmpty());
    QTest::mouseRelease(&PlotArea(form), Qt::MouseButton(button), {}, QPoint(100, 100));
    QVERIFY(!readout->isVisible());
  }

  // Letting go of any button ends the readout, even one that never showed it
  // while the left is still held.
  void rightClickWhileLeftHeldHidesReadout() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    QWidget& area = PlotArea(form);
    auto* readout = Find<toolkit::Label>(form, "Label6");
    const QPoint pixel(200, 300);
    QTest::mousePress(&area, Qt::LeftButton, {}, pixel);
    QVERIFY(readout->isVisible());
    QTest::mousePress(&area, Qt::RightButton, {}, pixel);
    QVERIFY(readout->isVisible());
    QTest::mouseRelease(&area, Qt::RightButton, {}, pixel);
    QVERIFY(!readout->isVisible());
    QTest::mouseRelease(&area, Qt::LeftButton, {}, pixel);
    QVERIFY(!readout->isVisible());
  }

  void readoutFollowsPointer_data() {
    QTest::addColumn<bool>("leftHeld");
    QTest::addColumn<QList<QPoint>>("path");
    QTest::newRow("left held") << true << QList<QPoint>{{120, 380}, {400, 40}, {7, 500}};
    QTest::newRow("no button") << false << QList<QPoint>{{300, 150}, {45, 470}};
  }

  // The readout keeps up with the pointer: shown while the left button is
  // held, and hidden but up to date without it, so it shows the right
  // numbers the moment it appears.
  void readoutFollowsPointer() {
    QFETCH(bool, leftHeld);
    QFETCH(QList<QPoint>, path);
    MainWindow form;
    QVERIFY(ShowActive(form));
    QWidget& area = PlotArea(form);
    auto* readout = Find<toolkit::Label>(form, "Label6");
    if (leftHeld) QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(50, 450));
    for (const QPoint pixel : path) {
      QTest::mouseMove(&area, pixel);
      const QPointF at = MetresAt(area, pixel);
      QCOMPARE(readout->isVisible(), leftHeld);
      QCOMPARE(readout->Caption(), ReadoutFor(at));
      CheckPlacedAt(form, *readout, at + QPointF(1, 1));
    }
    if (leftHeld) {
      QTest::mouseRelease(&area, Qt::LeftButton, {}, path.back());
      QVERIFY(!readout->isVisible());
    }
  }
};

QTEST_MAIN(PlotViewTest)
#include "plot_view_test.moc"
