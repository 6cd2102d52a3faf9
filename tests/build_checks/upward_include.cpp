// Compiled against the engine layer's include folders only, where no game header exists:
// the compiler must stop at the include below.
#include "core/Helper.h"
