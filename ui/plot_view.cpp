// SPDX-License-Identifier: MIT
#include "ui/plot_view.h"

#include <optional>

#include "model/number_text.h"
#include "model/single.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/drawing_surface.h"
#include "ui/toolkit/input_codes.h"

namespace vornak {

namespace {
constexpr toolkit::Colour kDotColour = 0x00000000;
constexpr int kLeftButton = 1;
}  // namespace

PlotView::PlotView(toolkit::DrawingSurface& picture1, toolkit::Shape& shape1,
                   toolkit::Label& label6, QWidget& image1)
    : picture1_(picture1), shape1_(shape1), label6_(label6), image1_(image1) {}

void PlotView::SetCoordinates() { picture1_.SetScale(0, 40, 40, 0); }

bool PlotView::ShowMarker() {
  // A flight shows the marker at every step, and setVisible spends some
  // thirty instructions finding out that a shown widget is shown.
  if (shape1_.isHidden()) shape1_.setVisible(true);
  return true;
}

void PlotView::WorkOutPlacement() {
  placement_.plot = picture1_.size();
  placement_.gridRevision = picture1_.GridRevision();
  placement_.marker = shape1_.size();
  placement_.grid = picture1_.Grid();
  const QSizeF size = placement_.grid.SizeInUnits(placement_.marker);
  const std::optional<int> dx = MarkerCorrection(size.width());
  const std::optional<int> dy = MarkerCorrection(size.height());
  placement_.placeable = dx && dy;
  placement_.dx = dx.value_or(0);
  placement_.dy = dy.value_or(0);
}

bool PlotView::MoveMarker(float x, float y) {
  if (placement_.plot != picture1_.size() || placement_.marker != shape1_.size() ||
      placement_.gridRevision != picture1_.GridRevision())
    WorkOutPlacement();
  if (!placement_.placeable) return false;
  // Where the surface's MoveChild would put it.
  shape1_.move(placement_.grid.PixelAt(double{x} - placement_.dx, double{y} - placement_.dy));
  return true;
}

bool PlotView::PlotDot(float x, float y) {
  picture1_.SetPoint(x, y, kDotColour);
  return true;
}

void PlotView::ResetView() {
  shape1_.setVisible(false);
  image1_.setVisible(true);
  picture1_.Clear();
}

void PlotView::MouseDown(int button, float x, float y) {
  if (button != kLeftButton) return;
  label6_.setVisible(true);
  UpdateReadout(x, y);
}

void PlotView::MouseMove(float x, float y) { UpdateReadout(x, y); }

void PlotView::MouseUp() { label6_.setVisible(false); }

void PlotView::UpdateReadout(float x, float y) {
  picture1_.MoveChild(label6_, double{x} + 1, double{y} + 1);
  const float shownX = RoundFixed(x, "0.0");
  const float shownY = RoundFixed(y, "0.0");
  label6_.SetCaption(QString::fromStdString(SingleText(shownX) + "  " + SingleText(shownY)));
}

void PlotView::PreviewHeight(int keyCode, const QString& text, float& h) {
  if (keyCode < toolkit::key::kPadDigit0 || keyCode > toolkit::key::kPadDigit0 + 9) return;
  // A height beyond the float range cannot be shown or kept; the preview
  // then leaves both the height and the marker as they were.
  const std::optional<float> height = ToSingle(ParseNumber(text.toStdString()));
  if (!height) return;
  h = *height;
  ShowMarker();
  MoveMarker(0, h);
}

}  // namespace vornak
