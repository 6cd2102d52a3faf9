// The two ways the desktop program runs the game: in a window until it is closed, or
// off-screen up to a game time, saving that frame as a PNG. Both return the exit code and
// print failures as one line on stderr.
#pragma once

#include "options.h"

namespace frontend {

int RunWindow(const DesktopOptions& options);
int RunScreenshot(const DesktopOptions& options);

}  // namespace frontend
