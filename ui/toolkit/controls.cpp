// SPDX-License-Identifier: MIT
#include "ui/toolkit/controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <limits>

#include "ui/toolkit/input_codes.h"

namespace vornak::toolkit {

// Gives each control of the window design the Qt behaviour the handlers expect, mostly by fixing
// its focus policy in the constructor. Frame, Shape and Image draw themselves with QPainter from
// the widget's palette or picture. Label keeps the caption it was given apart from the text it
// shows. TextBox lets QLineEdit edit the text first and then emits KeyUp, with codes from the
// input_codes functions.
Frame::Frame(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  setFocusPolicy(Qt::NoFocus);
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  // The line runs through the middle of the caption's text, as in a group box.
  const int top = caption_.isEmpty() ? 0 : metrics.height() / 2;
  // A stroked rectangle spans its size plus the pen width, so in a 100-pixel-wide frame the dark
  // line runs from x 0 to 98 and its light copy from 1 to 99, the last column.
  const QRect border = rect().adjusted(0, top, -2, -2);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(border);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.translated(1, 1));
  if (caption_.isEmpty()) return;
  // The box starts 8 pixels in and is 4 pixels wider than the text, so centring leaves a 2-pixel
  // gap on each side.
  const QRect text(8, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
  // Filling with the window colour erases both border lines behind the caption.
  painter.fillRect(text, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter, caption_);
}

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
}

void Label::SetCaption(const QString& caption) {
  caption_ = caption;
  // QLabel draws a lone carriage return as a blank; the line break is ours.
  QString shown = caption;
  setText(shown.replace(QChar('\r'), QChar('\n')));
}

void Label::SetBackColor(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  // Without this, a QLabel does not paint its Window colour and shows its parent's background
  // instead.
  setAutoFillBackground(true);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // QLineEdit limits text to 32767 characters by default.
  setMaxLength(std::numeric_limits<int>::max());
  setFocusPolicy(Qt::StrongFocus);
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
  // The base class runs first, so KeyUp reports a key whose effect on the text is already there.
  QLineEdit::keyReleaseEvent(event);
  if (!event->isAutoRepeat()) emit KeyUp(KeyCode(*event), ShiftBits(event->modifiers()));
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
}

Shape::Shape(QWidget* parent) : QWidget(parent) {
  // Presses over the circle reach the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setBrush(Qt::black);
  // The stroke adds the pen width, so shrinking by one pixel keeps the circle's edge inside the
  // widget.
  painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

Image::Image(const QString& resource, QWidget* parent) : QWidget(parent), picture_(resource) {
  setFocusPolicy(Qt::NoFocus);
}

void Image::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace vornak::toolkit
