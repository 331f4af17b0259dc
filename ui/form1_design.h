// SPDX-License-Identifier: MIT
#pragma once

#include "ui/control_design.h"

// The main window as designed. Containers come before what they hold; later
// rows lie above earlier ones.
namespace vornak {

// Used as the window title in the constructor.
inline constexpr const char* kForm1Caption = "VORNAK";
// In twips, like every place and size in the table. The constructor resizes the window to these
// before StartUp covers the screen, so they only set the size before start-up.
inline constexpr double kForm1DesignWidth = 11880;  // client area, before start-up
inline constexpr double kForm1DesignHeight = 8490;

// Each row names one of these. The constructor also sets kSans12Bold as the window's own font,
// which rows without a face inherit through their containers.
inline constexpr toolkit::FontSpec kSans12Bold{"MS Sans Serif", 12, true};
inline constexpr toolkit::FontSpec kSans975Bold{"MS Sans Serif", 9.75, true};
inline constexpr toolkit::FontSpec kArial825{"Arial", 8.25, false};
// An empty spec with no face. The builder skips setFont for it, so the control takes its
// container's font.
inline constexpr toolkit::FontSpec kOwnFontNone{};

// The constructor gives Label5, Label6 and Picture1 this background. StartUp then repaints only
// Picture1 with kPlotColour, so the two labels keep the design colour while the plot behind them
// takes the start-up colour.
inline constexpr toolkit::Colour kPlotDesignColour = 0x00C0FFFF;
inline constexpr toolkit::Colour kPlotColour = 0x00C8FFFF;  // set at start-up

// clang-format off
inline constexpr ControlDesign kForm1Design[] = {
  // name       kind                          container   left   top     width  height  text                       font          tab
  {"Frame3",   ControlKind::Frame,          "Form1",    0,     0,      12000, 9000,   "",                        kOwnFontNone, 6},
  {"Frame1",   ControlKind::Frame,          "Frame3",   45,    6600,   3735,  1560,   "",                        kOwnFontNone, 14},
  {"Command4", ControlKind::PushButton,     "Frame1",   240,   840,    3255,  495,    "Show Report",             kSans12Bold,  5},
  {"Command1", ControlKind::PushButton,     "Frame1",   240,   360,    1100,  495,    "RESET",                   kSans12Bold,  16},
  {"Command2", ControlKind::PushButton,     "Frame1",   1320,  360,    1100,  495,    "GO",                      kSans12Bold,  4},
  {"Command3", ControlKind::PushButton,     "Frame1",   2400,  360,    1100,  495,    "QUIT",                    kSans12Bold,  15},
  {"Frame2",   ControlKind::Frame,          "Frame3",   45,    3360,   3735,  2775,   "ADJUST YOUR SHOT",        kSans12Bold,  9},
  {"Text1",    ControlKind::TextBox,        "Frame2",   2640,  360,    975,   420,    "",                        kSans12Bold,  0},
  {"Text2",    ControlKind::TextBox,        "Frame2",   2640,  960,    975,   420,    "",                        kSans12Bold,  1},
  {"Text3",    ControlKind::TextBox,        "Frame2",   2640,  1560,   975,   420,    "",                        kSans12Bold,  2},
  {"Text4",    ControlKind::TextBox,        "Frame2",   2640,  2160,   975,   420,    "",                        kSans12Bold,  3},
  {"Label1",   ControlKind::Label,          "Frame2",   120,   480,    2415,  255,    "Velocity Arm  Va [m/s]",  kSans975Bold, 13},
  {"Label2",   ControlKind::Label,          "Frame2",   120,   1080,   2415,  255,    "Velocity Body Vb [m/s]",  kSans975Bold, 12},
  {"Label3",   ControlKind::Label,          "Frame2",   120,   1680,   1215,  255,    "alpha [ \u00B0 ]",        kSans975Bold, 11},
  {"Label4",   ControlKind::Label,          "Frame2",   120,   2160,   855,   255,    "h [m]",                   kSans975Bold, 10},
  {"Picture1", ControlKind::DrawingSurface, "Frame3",   3840,  240,    8000,  8000,   "",                        kOwnFontNone, 7},
  {"Label6",   ControlKind::Label,          "Picture1", 720,   360,    1095,  255,    "",                        kArial825,    17},
  {"Label5",   ControlKind::Label,          "Picture1", 720,   7600,   615,   300,    "",                        kSans975Bold, 8},
  {"Shape1",   ControlKind::Shape,          "Picture1", 120,   120,    100,   100,    "",                        kOwnFontNone, kNoTabStop},
  {"Image1",   ControlKind::Image,          "Frame3",   0,     240,    3825,  2235,   ":/vornak/diagram.png",    kOwnFontNone, kNoTabStop},
};
// clang-format on

}  // namespace vornak
