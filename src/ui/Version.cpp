// The version comes from the build.
#include "ui/Version.h"

const char* const Version::version = ZORVIK_VERSION;
