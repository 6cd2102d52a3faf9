// The SIGUSR1 handler only sets a flag; the window loop saves the picture.
#include "screenshot_signal.h"

#include <signal.h>

#include <csignal>

namespace frontend {
namespace {

volatile std::sig_atomic_t g_requested = 0;

void OnSignal(int) { g_requested = 1; }

}  // namespace

void ListenForScreenshotSignal() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

bool TakeScreenshotSignal() {
  if (g_requested == 0) return false;
  g_requested = 0;
  return true;
}

}  // namespace frontend
