// The game's version, as the project declares it.
#pragma once

struct Version {
  static const char* const version;
};
