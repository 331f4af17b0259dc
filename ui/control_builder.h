// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <span>

#include "ui/control_design.h"

namespace vornak {

// The controls of a window, built from its design table and found by name.
class Controls {
 public:
  // Builds every row into `window`, sets fonts and places, and chains the
  // tab order by tab index over the controls that take the focus.
  Controls(QWidget& window, std::span<const ControlDesign> design);

  template <typename Control>
  Control& Get(const char* name) const {
    return *static_cast<Control*>(byName_.value(QString::fromLatin1(name)));
  }

 private:
  QHash<QString, QWidget*> byName_;
};

}  // namespace vornak
