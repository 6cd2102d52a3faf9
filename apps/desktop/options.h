// The command line of the desktop program: the game host's flags plus the off-screen
// screenshot mode (optionally after a simulator script) and the art's contact sheet.
#pragma once

#include <string>

#include "game/GameHost.h"

namespace frontend {

inline constexpr const char* kUsage =
    "usage: zorvik [--data DIR] [--data-dir DIR] [--settings FILE] [--seed N] [--ads none|grant]"
    " [--mode board|shooting] [--script FILE] [--screenshot FILE [--after SECONDS]]"
    " [--gallery FILE]\n";

// The longest game time a screenshot run steps to (a day), so a typo cannot run for ever.
inline constexpr double kMaxScreenshotSeconds = 86400.0;

struct DesktopOptions {
  GameHostOptions host;
  std::string screenshot;  // empty: open the window
  double after = 0.0;      // game seconds to step before the screenshot
  std::string script;      // a simulator script run first (before the window opens); empty: none
  std::string gallery;     // non-empty: draw the contact sheet of the art into this PNG
};

struct ParsedOptions {
  DesktopOptions options;
  bool help = false;
  std::string error;  // empty when the line was understood
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

}  // namespace frontend
