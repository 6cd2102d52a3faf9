// Screen size and flags.
#include "platform/screen.h"

namespace platform {
namespace {

// Keeps the screen's size, safe area and flags in one process-wide record that the static
// accessors read and write directly; the setters store what they are given without checking it or
// acting on it.
struct ScreenState {
  int width = 720;
  int height = 1280;
  Rect safeArea{{360, 640}, {720, 1280}};
  bool multiTouch = true;
  bool neverSleep = false;
};

ScreenState g_screen;

}  // namespace

int Screen::width() { return g_screen.width; }
int Screen::height() { return g_screen.height; }
Rect Screen::safeArea() { return g_screen.safeArea; }
void Screen::Set(int width, int height, Rect safeArea) {
  g_screen.width = width;
  g_screen.height = height;
  g_screen.safeArea = safeArea;
}
bool Screen::multiTouchEnabled() { return g_screen.multiTouch; }
void Screen::SetMultiTouchEnabled(bool enabled) { g_screen.multiTouch = enabled; }
bool Screen::neverSleep() { return g_screen.neverSleep; }
void Screen::SetNeverSleep(bool neverSleep) { g_screen.neverSleep = neverSleep; }
// Assigning a fresh record keeps the defaults in one place.
void Screen::Reset() { g_screen = ScreenState{}; }

}  // namespace platform
