// SPDX-License-Identifier: MIT
#include "ui/control_builder.h"

#include <algorithm>
#include <vector>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"

namespace vornak {
namespace {

using namespace toolkit;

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

// Children of a drawing surface are measured from the inside of its border.
QWidget* ChildArea(QWidget* container) {
  if (auto* surface = qobject_cast<DrawingSurface*>(container)) return surface->ChildArea();
  return container;
}

}  // namespace

Controls::Controls(QWidget& window, std::span<const ControlDesign> design) {
  std::vector<std::pair<int, QWidget*>> tabStops;
  for (const ControlDesign& row : design) {
    QWidget* container = byName_.value(QString::fromLatin1(row.container), &window);
    QWidget* control = Create(row, ChildArea(container));
    control->setObjectName(QString::fromLatin1(row.name));
    if (row.font.face) control->setFont(FontFor(row.font));
    control->setGeometry(PixelRect(row.left, row.top, row.width, row.height));
    byName_.insert(control->objectName(), control);
    if (row.tabIndex != kNoTabStop && control->focusPolicy() & Qt::TabFocus)
      tabStops.emplace_back(row.tabIndex, control);
  }
  std::sort(tabStops.begin(), tabStops.end());
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
}

}  // namespace vornak
