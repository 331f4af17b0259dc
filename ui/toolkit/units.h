// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <cstdint>

// The program speaks in the units of its window design: lengths in twips,
// colours as 0x00BBGGRR, fonts by face and point size. This is the one place
// that turns them into Qt's logical pixels, colours and fonts.
namespace vornak::toolkit {

using Twips = float;
inline constexpr double kTwipsPerPixel = 15;  // 96 logical pixels per inch

// Colours as the design writes them: blue in the high byte, red in the low.
using Colour = std::uint32_t;

// A pixel from a length in twips, to the nearest.
int PixelsFromTwips(double twips);
double TwipsFromPixels(int pixels);

// The pixels a control covers. Its edges are rounded, not its size, so that
// controls that touch in twips touch on screen too.
QRect PixelRect(double left, double top, double width, double height);

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

struct FontSpec {
  const char* face = nullptr;  // none: the container's font
  double points = 0;
  bool bold = false;
};

// The design's font, or the metric-compatible face from the system where the
// design's face is missing. Sized in pixels at 96 per inch, like the twips.
QFont FontFor(const FontSpec& design);

}  // namespace vornak::toolkit
