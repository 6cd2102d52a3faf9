// The ways the desktop program runs: the game in a window until it is closed, off-screen up
// to a game time (after a simulator script) saving that frame as a PNG, or the art's sheet. Both
// return the exit code and print failures as one line on stderr.
#pragma once

#include "options.h"

namespace frontend {

int RunWindow(const DesktopOptions& options);
int RunScreenshot(const DesktopOptions& options);
// Draws the contact sheet of the art into options.gallery, without a display.
int RunGallery(const DesktopOptions& options);

}  // namespace frontend
