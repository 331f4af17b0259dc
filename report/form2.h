// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace vornak {
namespace toolkit {
class Label;
}

// The report window: one label with the latest report. It has no owner, so
// it neither stays above the main window nor closes with it, and it deletes
// itself when the user closes it.
class Form2 : public QWidget {
 public:
  Form2();

  toolkit::Label& Label1() { return *label1_; }
  // Shows the window, or brings it forward when it is already shown.
  void ShowForward();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  toolkit::Label* label1_;
};

}  // namespace vornak
