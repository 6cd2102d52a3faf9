// zorvik: the game in a portrait window, one frame of it saved off-screen as a PNG, or the
// contact sheet of its art.
#include <iostream>

#include "app.h"
#include "options.h"

int main(int argc, char** argv) {
  const frontend::ParsedOptions parsed = frontend::ParseOptions(argc, argv);
  if (parsed.help) {
    std::cout << frontend::kUsage;
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "zorvik: " << parsed.error << '\n' << frontend::kUsage;
    return 1;
  }
  if (!parsed.options.gallery.empty()) return frontend::RunGallery(parsed.options);
  if (!parsed.options.screenshot.empty()) return frontend::RunScreenshot(parsed.options);
  return frontend::RunWindow(parsed.options);
}
