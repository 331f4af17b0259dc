// SPDX-License-Identifier: MIT
// The main window as it comes up: where every control sits and what it says,
// its fonts and colours, where the panel goes on screens of other sizes, the
// state after start-up, the Tab order, and Enter pressing nothing.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "tests/support/main_window.h"
#include "tests/support/plot_pixels.h"
#include "tests/support/window_test.h"
#include "ui/form1.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"

using namespace vornak::window_test;
namespace toolkit = vornak::toolkit;

namespace {

// A throw that GO would start at once: the Enter tests must leave it unthrown.
constexpr Throw kReadyThrow{"10", "0", "45", "1"};

constexpr double kTwipsPerPixel = 15;
constexpr double kPanelWidth = 12000;  // Frame3, twips
constexpr double kPanelHeight = 9000;

// The rect a control covers when its edges in twips are rounded to the
// nearest pixel, worked out here rather than taken from the toolkit.
QRect NearestPixelRect(double left, double top, double width, double height) {
  const auto edge = [](double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
  };
  const int x = edge(left);
  const int y = edge(top);
  return {x, y, edge(left + width) - x, edge(top + height) - y};
}

// Where the panel goes on a screen of the given pixels: centred across, a
// third of the spare height down, in twips.
QPointF ExpectedPanelPlace(QSize screenPixels) {
  return {(screenPixels.width() * kTwipsPerPixel - kPanelWidth) / 2,
          (screenPixels.height() * kTwipsPerPixel - kPanelHeight) / 3};
}

QSize ScreenPixels() { return QGuiApplication::primaryScreen()->size(); }

// The caption or text a control shows, whatever kind it is.
QString TextOf(QWidget* control) {
  if (auto* frame = dynamic_cast<toolkit::Frame*>(control)) return frame->Caption();
  if (auto* label = dynamic_cast<toolkit::Label*>(control)) return label->Caption();
  if (auto* box = dynamic_cast<QLineEdit*>(control)) return box->text();
  if (auto* button = dynamic_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = dynamic_cast<QLabel*>(control)) return label->text();
  return {};
}

}  // namespace

class Form1WindowTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QGuiApplication::primaryScreen()); }

  void layout_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<bool>("shown");

    const QPointF panel = ExpectedPanelPlace(ScreenPixels());
    const QString none;
    // clang-format off
    QTest::newRow("Frame3")   << "Form1"    << panel.x() << panel.y() << 12000.0 << 9000.0 << none << false << true;
    QTest::newRow("Frame1")   << "Frame3"   << 45.0   << 6600.0 << 3735.0 << 1560.0 << none << false << true;
    QTest::newRow("Command4") << "Frame1"   << 240.0  << 840.0  << 3255.0 << 495.0  << "Show Report" << true << true;
    QTest::newRow("Command1") << "Frame1"   << 240.0  << 360.0  << 1100.0 << 495.0  << "RESET" << true << true;
    QTest::newRow("Command2") << "Frame1"   << 1320.0 << 360.0  << 1100.0 << 495.0  << "GO" << true << true;
    QTest::newRow("Command3") << "Frame1"   << 2400.0 << 360.0  << 1100.0 << 495.0  << "QUIT" << true << true;
    QTest::newRow("Frame2")   << "Frame3"   << 45.0   << 3360.0 << 3735.0 << 2775.0 << "ADJUST YOUR SHOT" << false << true;
    QTest::newRow("Text1")    << "Frame2"   << 2640.0 << 360.0  << 975.0  << 420.0  << none << true << true;
    QTest::newRow("Text2")    << "Frame2"   << 2640.0 << 960.0  << 975.0  << 420.0  << none << true << true;
    QTest::newRow("Text3")    << "Frame2"   << 2640.0 << 1560.0 << 975.0  << 420.0  << none << true << true;
    QTest::newRow("Text4")    << "Frame2"   << 2640.0 << 2160.0 << 975.0  << 420.0  << none << true << true;
    QTest::newRow("Label1")   << "Frame2"   << 120.0  << 480.0  << 2415.0 << 255.0  << "Velocity Arm  Va [m/s]" << false << true;
    QTest::newRow("Label2")   << "Frame2"   << 120.0  << 1080.0 << 2415.0 << 255.0  << "Velocity Body Vb [m/s]" << false << true;
    QTest::newRow("Label3")   << "Frame2"   << 120.0  << 1680.0 << 1215.0 << 255.0  << QString::fromUtf8("alpha [ \u00B0 ]") << false << true;
    QTest::newRow("Label4")   << "Frame2"   << 120.0  << 2160.0 << 855.0  << 255.0  << "h [m]" << false << true;
    QTest::newRow("Picture1") << "Frame3"   << 3840.0 << 240.0  << 8000.0 << 8000.0 << none << true << true;
    QTest::newRow("Label6")   << "Picture1" << 720.0  << 360.0  << 1095.0 << 255.0  << none << false << false;
    QTest::newRow("Label5")   << "Picture1" << 720.0  << 7600.0 << 615.0  << 300.0  << none << false << true;
    QTest::newRow("Shape1")   << "Picture1" << 120.0  << 120.0  << 100.0  << 100.0  << none << false << false;
    QTest::newRow("Image1")   << "Frame3"   << 0.0    << 240.0  << 3825.0 << 2235.0 << none << false << true;
    // clang-format on
  }

  void layout() {
    QFETCH(QString, container);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, text);
    QFETCH(bool, tabStop);
    QFETCH(bool, shown);

    MainWindow form;
    QWidget* control = Find(form, QTest::currentDataTag());
    QVERIFY2(control, QTest::currentDataTag());

    QWidget* parent = control->parentWidget();
    QVERIFY(parent);
    if (container == "Form1") {
      QCOMPARE(parent, &form);
    } else if (container == "Picture1") {
      // Placed inside the plot's border, not on it.
      QCOMPARE(parent, Plot(form).ChildArea());
      QCOMPARE(parent->parentWidget(), &Plot(form));
    } else {
      QCOMPARE(parent->objectName(), container);
    }

    QCOMPARE(control->geometry(), NearestPixelRect(left, top, width, height));
    QCOMPARE(TextOf(control), text);
    QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabStop);
    QCOMPARE(control->isVisibleTo(&form), shown);
  }

  void fonts_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Text1", "Text2",
                             "Text3", "Text4", "Frame2"})
      QTest::newRow(name) << 16 << true;  // 12 pt
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
      QTest::newRow(name) << 13 << true;     // 9.75 pt
    QTest::newRow("Label6") << 11 << false;  // 8.25 pt
  }

  // The face may be a stand-in where the design's is not installed; size
  // and weight must hold whatever it is, or the captions no longer fit.
  void fonts() {
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    MainWindow form;
    QWidget* control = Find(form, QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
  }

  void imageKeepsItsOwnSize() {
    MainWindow form;
    auto* image = Find<toolkit::Image>(form, "Image1");
    QVERIFY(image);
    QCOMPARE(image->Picture().size(), QSize(255, 149));
    QCOMPARE(image->size(), image->Picture().size());
  }

  // The labels on the plot keep the paler yellow of the design while start-up
  // repaints the plot itself a shade lighter.
  void plotColours() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    for (const char* name : {"Label5", "Label6"}) {
      auto* label = Find<toolkit::Label>(form, name);
      QVERIFY2(label, name);
      QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 192));
      QVERIFY2(label->autoFillBackground(), name);
    }
    QCOMPARE(Plot(form).BackColor(), toolkit::Colour{0x00C8FFFF});
    QCOMPARE(PlotArea(form).palette().color(QPalette::Window), QColor(255, 255, 200));
    // And it is what is painted: the middle of the plot has no child on it.
    const QImage shot = PlotArea(form).grab().toImage();
    QCOMPARE(shot.pixelColor(shot.rect().center()), QColor(255, 255, 200));
  }

  void panelPlace_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("panel");
    QTest::newRow("960x720") << QSize(960, 720) << QPoint(80, 40);
    QTest::newRow("800x600") << QSize(800, 600) << QPoint(0, 0);
    QTest::newRow("640x480") << QSize(640, 480) << QPoint(-80, -40);
  }

  void panelPlace() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, panel);
    const QPointF place = vornak::PanelPlace(
        QSizeF(screen.width() * kTwipsPerPixel, screen.height() * kTwipsPerPixel),
        QSizeF(kPanelWidth, kPanelHeight));
    QCOMPARE(place, QPointF(panel.x() * kTwipsPerPixel, panel.y() * kTwipsPerPixel));
  }

  // The panel is placed once, for the screen, and the window's later sizes
  // never move it.
  void panelStaysWhereStartUpPutIt() {
    MainWindow form;
    QWidget* frame3 = Find(form, "Frame3");
    QVERIFY(frame3);
    const QPointF twips = ExpectedPanelPlace(ScreenPixels());
    const QPoint expected =
        NearestPixelRect(twips.x(), twips.y(), kPanelWidth, kPanelHeight).topLeft();
    QCOMPARE(frame3->pos(), expected);

    QVERIFY(ShowActive(form));
    QCOMPARE(frame3->pos(), expected);
    form.resize(500, 400);
    QTRY_COMPARE(form.size(), QSize(500, 400));
    QCOMPARE(frame3->pos(), expected);
    form.showMaximized();
    QTRY_VERIFY(form.windowState() & Qt::WindowMaximized);
    QCOMPARE(frame3->pos(), expected);
    form.showNormal();
    QTRY_VERIFY(!(form.windowState() & Qt::WindowMaximized));
    QCOMPARE(frame3->pos(), expected);
  }

  void windowCoversTheScreen() {
    MainWindow form;
    QCOMPARE(form.windowTitle(), QStringLiteral("VORNAK"));
    // Before the first show there is no frame: the outer size is the size.
    QCOMPARE(form.frameGeometry().size(), ScreenPixels());
    // Once shown, whatever frame the platform adds comes out of the inside.
    QVERIFY(ShowActive(form));
    QTRY_COMPARE(form.frameGeometry().size(), ScreenPixels());
  }

  void startUpState() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    QTRY_COMPARE(FocusName(), QStringLiteral("Text1"));
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
      auto* box = Find<QLineEdit>(form, name);
      QVERIFY2(box, name);
      QVERIFY2(box->text().isEmpty(), name);
    }
    QVERIFY(!Find(form, "Shape1")->isVisible());
    QVERIFY(!Find(form, "Label6")->isVisible());
    QVERIFY(Find(form, "Label5")->isVisible());
    QCOMPARE(Plot(form).BackColor(), toolkit::Colour{0x00C8FFFF});
    QVERIFY(DrawnPixels(form).isEmpty());
    QCOMPARE(form.State().t, 0.0f);
    QCOMPARE(form.State().h, 0.0f);
    QVERIFY(!form.ReportWindow());
  }

  void tabOrder_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("walk");
    const QStringList forward{"Text1",    "Text2",    "Text3",    "Text4",    "Command2",
                              "Command4", "Picture1", "Command3", "Command1", "Text1"};
    QStringList backward(forward.rbegin(), forward.rend());
    QTest::newRow("Tab") << int(Qt::Key_Tab) << forward;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << backward;
  }

  void tabOrder() {
    QFETCH(int, key);
    QFETCH(QStringList, walk);
    MainWindow form;
    QVERIFY(ShowActive(form));
    QTRY_COMPARE(FocusName(), walk.front());
    for (qsizetype i = 1; i < walk.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
      QCOMPARE(FocusName(), walk[i]);
    }
  }

  void enterPressesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* control :
         {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2", "Command3", "Command4"}) {
      QTest::addRow("%s Return", control) << control << int(Qt::Key_Return) << int(Qt::NoModifier);
      QTest::addRow("%s keypad Enter", control)
          << control << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
  }

  // There is no default button, in a box or on a focused button. Every
  // command leaves a trace: GO advances the time and shows the marker, RESET
  // and "Show Report" move the focus to Text1, "Show Report" opens its
  // window, QUIT calls the end. Enter must leave none of them.
  void enterPressesNothing() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow form;
    QVERIFY(ShowActive(form));
    TypeThrow(form, kReadyThrow);
    QWidget* target = Find(form, control.toLatin1().constData());
    target->setFocus();
    QTRY_COMPARE(FocusName(), control);

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(FocusName(), control);
    QCOMPARE(form.State().t, 0.0f);
    QVERIFY(!Find(form, "Shape1")->isVisible());
    QVERIFY(DrawnPixels(form).isEmpty());
    QVERIFY(!form.ReportWindow());
    QCOMPARE(form.Ends(), 0);
  }

  // The keyboard does reach a focused button: Space still presses it, so the
  // Enter cases above are not passing for want of a key event.
  void spacePressesAFocusedButton() {
    MainWindow form;
    QVERIFY(ShowActive(form));
    QWidget* reset = Find(form, "Command1");
    reset->setFocus();
    QTRY_COMPARE(FocusName(), QStringLiteral("Command1"));
    QTest::keyClick(reset, Qt::Key_Space);
    QCOMPARE(FocusName(), QStringLiteral("Text1"));
  }
};

QTEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
