// State of the global audio switch.
#include "platform/audio.h"

namespace platform {
namespace {

bool g_paused = false;

}  // namespace

void Audio::SetPaused(bool paused) { g_paused = paused; }

bool Audio::paused() { return g_paused; }

void Audio::Reset() { g_paused = false; }

}  // namespace platform
