// The game's version, as the project declares it.
#pragma once

struct Version {
  static const char* const version;
  // The build number the update check compares with "update_version".
  static const char* const bundleVersion;
};
