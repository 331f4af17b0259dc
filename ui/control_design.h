#pragma once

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

}  // namespace vornak
