// SPDX-License-Identifier: MIT
// Finding a control of a window by its design name: as its own type or as a
// plain widget; a name the design does not have, or the wrong type, throws at
// once and names the control.

#include <QTest>
#include <stdexcept>

#include "tests/support/window_test.h"
#include "ui/control_builder.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"

using namespace vornak;
namespace toolkit = vornak::toolkit;

namespace {

// clang-format off
constexpr ControlDesign kDesign[] = {
  // name       kind                      container  left  top  width  height  text  font  tab
  {"Frame1",   ControlKind::Frame,       "Form1",   0,    0,   3000,  2000,   "",   {},   kNoTabStop},
  {"Text1",    ControlKind::TextBox,     "Frame1",  120,  120, 900,   420,    "",   {},   0},
  {"Command1", ControlKind::PushButton,  "Frame1",  120,  600, 900,   420,    "GO", {},   1},
};
// clang-format on

// What the lookup throws, or "" when it finds the control.
template <typename Control>
QString LookupError(const Controls& controls, const char* name) {
  try {
    controls.Get<Control>(name);
  } catch (const std::logic_error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace

class ControlLookupTest : public window_test::WindowTest {
  Q_OBJECT

 private slots:
  void findsAControlAsItsTypeAndAsAWidget() {
    QWidget window;
    const Controls controls(window, kDesign);
    auto& text1 = controls.Get<toolkit::TextBox>("Text1");
    QCOMPARE(text1.objectName(), QStringLiteral("Text1"));
    QCOMPARE(&controls.Get<QWidget>("Text1"), &text1);
    QCOMPARE(controls.Get<toolkit::PushButton>("Command1").text(), QStringLiteral("GO"));
    QCOMPARE(controls.Get<toolkit::Frame>("Frame1").parentWidget(), &window);
  }

  void unknownNameOrWrongTypeThrowsNamingTheControl() {
    QWidget window;
    const Controls controls(window, kDesign);
    QCOMPARE(LookupError<QWidget>(controls, "Text9"),
             QStringLiteral("no control \"Text9\" in the design"));
    // Names are matched exactly, and the window itself is not one of them.
    QCOMPARE(LookupError<toolkit::TextBox>(controls, "text1"),
             QStringLiteral("no control \"text1\" in the design"));
    QCOMPARE(LookupError<QWidget>(controls, "Form1"),
             QStringLiteral("no control \"Form1\" in the design"));
    QCOMPARE(LookupError<toolkit::PushButton>(controls, "Text1"),
             QStringLiteral("control \"Text1\" is a TextBox, not the type asked for"));
    QCOMPARE(LookupError<toolkit::DrawingSurface>(controls, "Frame1"),
             QStringLiteral("control \"Frame1\" is a Frame, not the type asked for"));
  }
};

QTEST_MAIN(ControlLookupTest)
#include "control_lookup_test.moc"
