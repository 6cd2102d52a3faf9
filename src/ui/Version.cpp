// The version comes from the build.
#include "ui/Version.h"

const char* const Version::version = ZORVIK_VERSION;
const char* const Version::bundleVersion = "2019052801";
