// SPDX-License-Identifier: MIT
#include "ui/toolkit/input_codes.h"

#include <QKeyEvent>
#include <utility>

namespace vornak::toolkit {
namespace {

// Turns Qt key events, mouse buttons and modifiers into the virtual-key numbers and bit sets the
// handlers use. KeyCode checks for digits first and then the keypad table. After that it works out
// letters and function keys from the offsets of Qt's key values, and looks up all remaining keys
// in a table. Any key that has no number gives 0.
template <typename QtFlag>
int Bits(QFlags<QtFlag> flags, std::initializer_list<std::pair<QtFlag, int>> table) {
  int bits = 0;
  // Each table entry adds its bit when its flag is set, and flags missing from the table are
  // dropped, so Shift with Ctrl gives 1 | 2 = 3.
  for (const auto& [flag, bit] : table)
    if (flags.testFlag(flag)) bits |= bit;
  return bits;
}

// Keys other than letters and digits, by their virtual-key numbers.
constexpr std::pair<int, int> kOtherKeys[] = {
    {Qt::Key_Backspace, key::kBackspace},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Clear, 12},
};

// Keys of the numeric keypad that are not digits. The decimal key sends a
// comma on some layouts.
constexpr std::pair<int, int> kKeypadKeys[] = {
    {Qt::Key_Period, key::kPadDecimal},
    {Qt::Key_Comma, key::kPadDecimal},
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Slash, 111},
};

// A linear search where the first match wins; 0 means the key is not in the table.
int Lookup(const auto& table, int qtKey) {
  for (const auto& [qt, code] : table)
    if (qt == qtKey) return code;
  return 0;
}

}  // namespace

int KeyCode(const QKeyEvent& event) {
  const int qtKey = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  // Digits are checked before the keypad table: keypad 7 gives 96 + 7 = 103, and main-row 7 gives
  // 48 + 7 = 55.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return (keypad ? key::kPadDigit0 : key::kDigit0) + (qtKey - Qt::Key_0);
  // The keypad table is used only with the keypad flag set, so a period from the main row falls
  // through to kOtherKeys and gives 0.
  if (keypad)
    if (const int code = Lookup(kKeypadKeys, qtKey)) return code;
  // Qt reports letters in upper case, so A gives 65 and Z gives 90.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  // F1 gives 112, and F24 gives 112 + 23 = 135.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  return Lookup(kOtherKeys, qtKey);
}

int ButtonBits(Qt::MouseButtons buttons) {
  return Bits(buttons, {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}});
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
  return Bits(modifiers, {{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 4}});
}

}  // namespace vornak::toolkit
