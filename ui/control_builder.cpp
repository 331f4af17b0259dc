// SPDX-License-Identifier: MIT
#include "ui/control_builder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"

namespace vornak {
namespace {

using namespace toolkit;

// Builds the toolkit widget for a row's kind, passing the row's UTF-8 text as its caption or text;
// for an Image that text names the picture resource. Text boxes and labels are built first and
// given their text afterwards.
QWidget* Create(const ControlDesign& row, QWidget* parent) {
  const QString text = QString::fromUtf8(row.text);
  switch (row.kind) {
    case ControlKind::Frame: return new Frame(text, parent);
    case ControlKind::PushButton: return new PushButton(text, parent);
    case ControlKind::TextBox: {
      auto* box = new TextBox(parent);
      box->setText(text);
      return box;
    }
    case ControlKind::Label: {
      auto* label = new Label(parent);
      label->SetCaption(text);
      return label;
    }
    case ControlKind::DrawingSurface: return new DrawingSurface(parent);
    case ControlKind::Shape: return new Shape(parent);
    case ControlKind::Image: return new Image(text, parent);
  }
  return nullptr;
}

// In the order of ControlKind.
constexpr std::array<const char*, 7> kKindNames{"Frame",          "PushButton", "TextBox", "Label",
                                                "DrawingSurface", "Shape",      "Image"};

// Children of a drawing surface are measured from the inside of its border.
QWidget* ChildArea(QWidget* container) {
  // A row placed in a drawing surface goes into the surface's inner child area, so its left and
  // top count from inside the border rather than from the surface's outer edge.
  if (auto* surface = qobject_cast<DrawingSurface*>(container)) return surface->ChildArea();
  return container;
}

}  // namespace

// The container must appear earlier in the table. A container name not yet built, such as "Form1",
// which is never inserted, falls back to the window itself. A repeated name replaces the earlier
// entry in byName_.
Controls::Controls(QWidget& window, std::span<const ControlDesign> design) {
  std::vector<std::pair<int, QWidget*>> tabStops;
  for (const ControlDesign& row : design) {
    const auto found = byName_.constFind(QString::fromLatin1(row.container));
    QWidget* container = found == byName_.cend() ? &window : found->control;
    QWidget* control = Create(row, ChildArea(container));
    control->setObjectName(QString::fromLatin1(row.name));
    if (row.font.face) control->setFont(FontFor(row.font));
    control->setGeometry(PixelRect(row.left, row.top, row.width, row.height));
    byName_.insert(control->objectName(), {control, row.kind});
    // Only rows with a real tab index whose widget accepts tab focus join the chain, so frames and
    // labels with an index drop out if they do not take focus.
    if (row.tabIndex != kNoTabStop && control->focusPolicy() & Qt::TabFocus)
      tabStops.emplace_back(row.tabIndex, control);
  }
  // Pairs sort by tab index, with the pointer breaking ties, and each control is chained to the
  // next. For example, Text1 (0) then Text2 (1) through Command2 (4) and Command4 (5).
  std::sort(tabStops.begin(), tabStops.end());
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
}

// Used by Get before any cast, so an unknown name throws here with the name in the message.
const Controls::Entry& Controls::Find(const char* name) const {
  const auto found = byName_.constFind(QString::fromLatin1(name));
  if (found == byName_.cend())
    throw std::logic_error("no control \"" + std::string(name) + "\" in the design");
  return *found;
}

// The enum value indexes kKindNames directly, so DrawingSurface (4) reads "DrawingSurface". The
// array must keep ControlKind's order.
std::string Controls::WrongType(const char* name, ControlKind kind) {
  return "control \"" + std::string(name) + "\" is a " +
         kKindNames[static_cast<std::size_t>(kind)] + ", not the type asked for";
}

}  // namespace vornak
