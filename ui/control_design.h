// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "ui/toolkit/units.h"

// A window described as data: one row per control, in the order and nesting
// of the design, with places and sizes in twips.
namespace vornak {

enum class ControlKind { Frame, PushButton, TextBox, Label, DrawingSurface, Shape, Image };

inline constexpr int kNoTabStop = -1;

struct ControlDesign {
  const char* name;
  ControlKind kind;
  const char* container;  // a control above it in the table, or the window
  double left, top, width, height;
  const char* text;        // caption or text, UTF-8; an image's picture resource
  toolkit::FontSpec font;  // no face: the container's font
  int tabIndex;
};

// The row of a named control; the design must have it.
constexpr const ControlDesign& DesignOf(std::span<const ControlDesign> design,
                                        std::string_view name) {
  for (const ControlDesign& row : design)
    if (row.name == name) return row;
  throw "no such control in the design";
}

}  // namespace vornak
