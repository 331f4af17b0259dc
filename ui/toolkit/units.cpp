// SPDX-License-Identifier: MIT
#include "ui/toolkit/units.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace vornak::toolkit {
namespace {

// Faces that have the design faces' metrics where those are not installed.
QString InstalledFace(const QString& face) {
  static const QStringList kSansFallbacks{"Liberation Sans", "Arimo", "DejaVu Sans"};
  const QStringList families = QFontDatabase::families();
  if (families.contains(face, Qt::CaseInsensitive)) return face;
  for (const QString& fallback : kSansFallbacks)
    if (families.contains(fallback, Qt::CaseInsensitive)) return fallback;
  return face;  // let the font matcher pick
}

}  // namespace

int PixelsFromTwips(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

double TwipsFromPixels(int pixels) { return pixels * kTwipsPerPixel; }

QRect PixelRect(double left, double top, double width, double height) {
  const int x = PixelsFromTwips(left);
  const int y = PixelsFromTwips(top);
  return {x, y, PixelsFromTwips(left + width) - x, PixelsFromTwips(top + height) - y};
}

QColor ToQColor(Colour colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Colour FromQColor(const QColor& colour) {
  return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
         static_cast<Colour>(colour.blue()) << 16;
}

QFont FontFor(const FontSpec& design) {
  QFont font(InstalledFace(QString::fromLatin1(design.face)));
  // A point is 20 twips; the pixel size keeps text in step with the layout
  // whatever DPI the screen reports.
  font.setPixelSize(
      std::max(1, static_cast<int>(std::lround(design.points * 20 / kTwipsPerPixel))));
  font.setWeight(design.bold ? QFont::Bold : QFont::Normal);
  return font;
}

}  // namespace vornak::toolkit
