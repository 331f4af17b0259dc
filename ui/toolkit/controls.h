// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

// The controls of the window design, each a thin layer over its Qt widget
// that behaves the way the program's handlers expect.
namespace vornak::toolkit {

// A frame: an etched border line, and a caption set into its top edge if it
// has one. Children are placed from its outer corner. Takes no focus.
class Frame : public QWidget {
 public:
  Frame(const QString& caption, QWidget* parent);
  const QString& Caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

// A label whose caption keeps its carriage returns; on screen each of them
// starts a new line. Takes no focus.
class Label : public QLabel {
 public:
  explicit Label(QWidget* parent);
  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }
  // An opaque background of its own instead of the container's.
  void SetBackColor(const QColor& colour);

 private:
  QString caption_;
};

// A single-line input box with no length limit that reports key releases
// (after the key has acted on the text) with virtual-key numbers.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent);

 signals:
  // The physical release of a key; auto-repeat sends none.
  void KeyUp(int keyCode, int shift);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
};

// A push button that Enter never presses: there is no default button.
class PushButton : public QPushButton {
 public:
  PushButton(const QString& caption, QWidget* parent);
};

// A filled black circle, transparent around it and to the mouse.
class Shape : public QWidget {
 public:
  explicit Shape(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A picture at its own size, with no border and no stretching. On a scaled
// screen its pixels grow as blocks rather than blur: it is pixel art.
class Image : public QWidget {
 public:
  Image(const QString& resource, QWidget* parent);
  const QPixmap& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace vornak::toolkit
