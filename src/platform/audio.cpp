// The global audio switch and the installed backend.
#include "platform/audio.h"

#include <utility>

#include "platform/recording_audio.h"

namespace platform {
namespace {

// Holds the global pause switch and the single owned backend that sounds go to, starting with a
// recording one.
bool g_paused = false;

std::unique_ptr<AudioBackend>& Installed() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudio>();
  return backend;
}

}  // namespace

void Audio::SetPaused(bool paused) {
  g_paused = paused;
  backend().SetPaused(paused);
}

bool Audio::paused() { return g_paused; }

AudioBackend& Audio::backend() { return *Installed(); }

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
  // Null restores a recording backend, so backend() can always dereference.
  Installed() = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
  // A new device inherits the current switch instead of starting unpaused.
  Installed()->SetPaused(g_paused);
}

void Audio::Reset() {
  g_paused = false;
  backend().StopAll();
  backend().SetPaused(false);
}

}  // namespace platform
