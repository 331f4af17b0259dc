// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <span>
#include <stdexcept>
#include <string>

#include "ui/control_design.h"

namespace vornak {

// The controls of a window, built from its design table and found by name.
class Controls {
 public:
  // Builds every row into `window`, sets fonts and places, and chains the
  // tab order by tab index over the controls that take the focus.
  Controls(QWidget& window, std::span<const ControlDesign> design);

  // A name the design does not have, or a control of another type than the
  // one asked for, is a mistake in the code: it throws std::logic_error
  // naming the control, before anything is done with it.
  template <typename Control>
  Control& Get(const char* name) const {
    const Entry& entry = Find(name);
    if (auto* control = dynamic_cast<Control*>(entry.control)) return *control;
    throw std::logic_error(WrongType(name, entry.kind));
  }

 private:
  struct Entry {
    QWidget* control;
    ControlKind kind;
  };

  const Entry& Find(const char* name) const;
  static std::string WrongType(const char* name, ControlKind kind);

  QHash<QString, Entry> byName_;
};

}  // namespace vornak
