// Command-line parsing of the desktop program.
#include "options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace frontend {

// Turns the argument list into options in one left-to-right pass, stopping at the first bad flag
// or value with a message in error. Every flag but help takes the next argument as its value, even
// one that looks like a flag, and a repeated flag keeps its last value. Rules that join two flags
// wait until the loop ends, so their order on the line does not matter.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  DesktopOptions& o = parsed.options;
  bool afterGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      parsed.help = true;
      return parsed;
    }
    const bool known = flag == "--data" || flag == "--data-dir" || flag == "--settings" ||
                       flag == "--seed" || flag == "--ads" || flag == "--mode" ||
                       flag == "--screenshot" || flag == "--after" || flag == "--script" ||
                       flag == "--gallery";
    if (!known) {
      parsed.error = "unknown flag " + std::string(flag);
      return parsed;
    }
    if (i + 1 >= argc) {
      parsed.error = "missing value for " + std::string(flag);
      return parsed;
    }
    const std::string_view value = argv[++i];
    if (flag == "--data") {
      o.host.designDataDir = value;
    } else if (flag == "--data-dir") {
      o.host.dataDir = value;
    } else if (flag == "--settings") {
      o.host.settingsFile = value;
    } else if (flag == "--ads") {
      o.host.ads = value;
    } else if (flag == "--mode") {
      o.host.mode = value;
    } else if (flag == "--screenshot" || flag == "--gallery" || flag == "--script") {
      // An empty name means "not asked for" in DesktopOptions, so it is refused here instead of
      // being silently ignored.
      if (value.empty()) {
        parsed.error = std::string(flag) + " needs a file name";
        return parsed;
      }
      (flag == "--screenshot" ? o.screenshot : flag == "--gallery" ? o.gallery : o.script) = value;
    } else if (flag == "--seed") {
      const auto [end, ec] =
          std::from_chars(value.data(), value.data() + value.size(), o.host.seed);
      // from_chars stops at the first character it cannot use, so 12x would pass as 12 without the
      // check on end.
      if (ec != std::errc() || end != value.data() + value.size()) {
        parsed.error = "--seed needs a whole number: " + std::string(value);
        return parsed;
      }
    } else {
      // Only --after is left here; a flag added to the known list without its own branch would be
      // read as seconds.
      afterGiven = true;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.after);
      // NaN fails neither range comparison, so isfinite has to catch it.
      if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(o.after) ||
          o.after < 0.0 || o.after > kMaxScreenshotSeconds) {
        parsed.error = "--after needs seconds from 0 to 86400: " + std::string(value);
        return parsed;
      }
    }
  }
  if (afterGiven && o.screenshot.empty()) parsed.error = "--after goes with --screenshot FILE";
  if (!o.gallery.empty() && !o.screenshot.empty()) {
    parsed.error = "--gallery and --screenshot are separate runs";
  }
  return parsed;
}

}  // namespace frontend
