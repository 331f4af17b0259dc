// SPDX-License-Identifier: MIT
#include "report/form2.h"

#include "ui/toolkit/controls.h"
#include "ui/toolkit/units.h"

namespace vornak {

namespace {
constexpr toolkit::FontSpec kArial12Bold{"Arial", 12, true};
}

Form2::Form2() : label1_(new toolkit::Label(this)) {
  setWindowTitle(QStringLiteral("Report"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(toolkit::FontFor(kArial12Bold));
  resize(toolkit::PixelRect(0, 0, 4785, 4455).size());
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(toolkit::PixelRect(240, 240, 4335, 3975));
  label1_->setWordWrap(true);
}

void Form2::ShowForward() {
  show();
  raise();
  activateWindow();
}

}  // namespace vornak
