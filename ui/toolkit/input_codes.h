// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QKeyEvent;

// Keys and mouse buttons as the handlers see them: virtual-key numbers and bit
// sets, whatever the platform reports.
namespace vornak::toolkit {

// Virtual-key numbers of the keys the program tells apart.
namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kDigit0 = 48;     // main row, 48..57
inline constexpr int kPadDigit0 = 96;  // numeric keypad, 96..105
inline constexpr int kPadDecimal = 110;
}  // namespace key

// The virtual-key number of a key event; 0 for keys the program has no number
// for. Keypad digits come from Qt's key and keypad flag, not the native code,
// so synthetic events map the same as real ones; with NumLock off the keypad
// sends navigation keys, and those are not digits.
int KeyCode(const QKeyEvent& event);

// Mouse buttons: 1 left, 2 right, 4 middle.
int ButtonBits(Qt::MouseButtons buttons);

// Shift 1, Ctrl 2, Alt 4.
int ShiftBits(Qt::KeyboardModifiers modifiers);

}  // namespace vornak::toolkit
