// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

class QWidget;

// The program as a whole: its screen, its event processing and its end.
namespace vornak::toolkit {

// The primary screen in twips.
QSizeF ScreenSizeInTwips();

// A top-level window's outer size, frame included, in twips. Before the
// window is first shown the frame is usually not known yet, and the whole
// size goes to the client area.
QSizeF OuterSize(const QWidget& window);
void SetOuterSize(QWidget& window, QSizeF twips);

// Makes a top-level window, frame included, cover the primary screen: its
// outer size under X11 and other platforms that let a program place its
// window, the maximized state on Wayland. Until it is shown its outer size is
// the screen's.
void CoverScreen(QWidget& window);

// Puts a window's outer frame in the middle of the primary screen.
void CentreOnScreen(QWidget& window);

// Runs every pending event handler, the caller's own included, then returns.
void PumpEvents();

// Closes every window of the program and leaves the event loop with status 0
// once the handlers on the stack have returned.
void EndProgram();

}  // namespace vornak::toolkit
