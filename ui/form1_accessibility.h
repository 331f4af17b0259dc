// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader says for each control of the main window that a user
// can reach or needs to read.
namespace vornak {

struct AccessibleText {
  const char* control;
  const char* name;
  const char* description;
};

inline constexpr AccessibleText kForm1Accessibility[] = {
    {"Text1", "Arm speed", "Arm speed Va in metres per second, along the release angle"},
    {"Text2", "Body speed", "Body speed Vb in metres per second, added to the horizontal speed"},
    {"Text3", "Release angle", "Release angle alpha in degrees above the horizontal"},
    {"Text4", "Release height", "Release height h in metres above the ground"},
    {"Command2", "GO", "Throw the ball with the values above"},
    {"Command4", "Show Report", "Open the report of the latest throw"},
    {"Command1", "RESET", "Erase the dots from the plot"},
    {"Command3", "QUIT", "End the program"},
    {"Picture1", "Plot",
     "Flight plot, 40 metres wide and high; each throw leaves dots along its path"},
    {"Image1", "Diagram",
     "The thrower at the start and at release, with the arm speed Va along the angle alpha, "
     "the body speed Vb and the release height h"},
    {"Label6", "Pointer position", "Distance and height in metres under the pointer"},
};

}  // namespace vornak
