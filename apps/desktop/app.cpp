// Window, event pump and frame pacing of the desktop program; the off-screen screenshot run.
#include "app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "font.h"
#include "gallery.h"
#include "game/SimScript.h"
#include "letterbox.h"
#include "mouse_pointer.h"
#include "movie_screen.h"
#include "offscreen.h"
#include "picture_decoder.h"
#include "pictures_folder.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "renderer.h"
#include "screenshot_signal.h"
#include "sdl_mixer_audio.h"

namespace frontend {
namespace {

// A frame never advances the game by more than this, so a stall (a window drag, a debugger)
// does not jump the game forward.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
// How long an idle window sleeps before it steps the game and looks again (the game's
// timers then run at ten steps a second), and a minimised one, whose game is paused.
constexpr int kIdleWaitMs = 100;
constexpr int kMinimisedWaitMs = 500;

int Fail(const std::string& message) {
  std::cerr << "zorvik: " << message << '\n';
  return 1;
}

// SDL and its font and image libraries for the lifetime of a run.
class SdlLibraries {
 public:
  explicit SdlLibraries(Uint32 subsystems) {
    if (SDL_Init(subsystems) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    if (TTF_Init() != 0) {
      SDL_Quit();
      throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    // JPEG is optional: a downloaded avatar it cannot read keeps its drawn stand-in.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
      TTF_Quit();
      SDL_Quit();
      throw std::runtime_error(std::string("SDL_image: ") + IMG_GetError());
    }
    platform::Pictures::InstallDecoder(std::make_unique<SdlPictureDecoder>());
  }
  ~SdlLibraries() {
    platform::Pictures::InstallDecoder(nullptr);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
};

FontFile RequireFont() {
  if (auto file = FindChineseFont()) return *file;
  throw std::runtime_error(
      "no font with Chinese glyphs found through fontconfig (install fonts-wqy-microhei)");
}

// Runs the simulator script at `path` (none when empty) on the game; its dumps go to stdout,
// as the simulator prints them. Returns the failure, or nothing.
std::string RunScript(GameHost& host, const std::string& path) {
  if (path.empty()) return {};
  std::ifstream script(path);
  if (!script) return "cannot read script " + path;
  const SimScript::Result result = SimScript::Run(host, script, std::cout);
  if (!result.ok) return path + ":" + std::to_string(result.line) + ": " + result.error;
  return {};
}

// The game sees the letterboxed canvas as its screen, which always has the canvas' shape.
void TellScreen(const Letterbox& box) {
  const int w = std::max(1, static_cast<int>(box.width));
  const int h = std::max(1, static_cast<int>(box.height));
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  platform::Screen::Set(w, h, platform::Rect{{fw * 0.5f, fh * 0.5f}, {fw, fh}});
}

std::string ScreenshotName() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char name[64];
  std::snprintf(name, sizeof name, "zorvik-%04d%02d%02d-%02d%02d%02d-%03d.png",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<int>(millis));
  return name;
}

// A minimised window is the desktop's background: the game pauses until it is restored.
void ReportBackground(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_MINIMIZED) platform::Application::SetPaused(true);
  if (event.event == SDL_WINDOWEVENT_RESTORED) platform::Application::SetPaused(false);
}

// F11: the whole screen (at the desktop's resolution, letterboxed) and back.
void ToggleFullscreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A window that fits the display: the reference canvas, shrunk to 90 % of the usable
// height when the display is smaller.
SDL_Window* OpenWindow() {
  const platform::Vec2 ref = platform::Input::kReferenceSize;
  int height = static_cast<int>(ref.y);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    height = std::min(height, usable.h * 9 / 10);
  }
  const int width = static_cast<int>(static_cast<float>(height) * ref.x / ref.y);
  return SDL_CreateWindow("Zorvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// Movies play on the window from now on; the engine keeps the screen for the process.
const WindowMovieScreen* InstallMovieScreen() {
  auto screen = std::make_unique<WindowMovieScreen>();
  const WindowMovieScreen* shown = screen.get();
  platform::Movie::Install(std::move(screen));
  return shown;
}

}  // namespace

int RunScreenshot(const DesktopOptions& options) {
  try {
    // No video subsystem: the frame is drawn by the software renderer into memory.
    SdlLibraries sdl(0);
    FontSet fonts(RequireFont());
    GameHostOptions hostOptions = options.host;
    hostOptions.manualClock = true;  // the wall clock moves with the frames, as in the simulator
    GameHost host(hostOptions);
    const platform::Vec2 ref = platform::Input::kReferenceSize;
    Offscreen screen(static_cast<int>(ref.x), static_cast<int>(ref.y));
    TellScreen(Letterbox::Fit(screen.surface()->w, screen.surface()->h));
    if (const std::string error = RunScript(host, options.script); !error.empty()) {
      return Fail(error);
    }
    host.Advance(options.after);
    Renderer renderer(screen.renderer(), fonts);
    renderer.SetMovieScreen(InstallMovieScreen());
    renderer.Draw();
    const std::string error = SavePng(screen.renderer(), renderer.viewRect(), options.screenshot);
    if (!error.empty()) return Fail(error);
    return 0;
  } catch (const StartupError& e) {
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

int RunGallery(const DesktopOptions& options) {
  try {
    SdlLibraries sdl(0);
    FontSet fonts(RequireFont());
    const SDL_Point size = GallerySize();
    Offscreen sheet(size.x, size.y);
    int drawn = 0;
    {
      Art art(sheet.renderer(), fonts);
      drawn = DrawGallery(sheet.renderer(), art, fonts);
      const std::string error = SavePng(sheet.renderer(), {0, 0, size.x, size.y}, options.gallery);
      if (!error.empty()) return Fail(error);
    }
    std::cout << "zorvik: drew " << drawn << " sprites into " << options.gallery << '\n';
    return 0;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

int RunWindow(const DesktopOptions& options) {
  ListenForScreenshotSignal();
  try {
    // The game starts first: bad data or an unusable save folder fails before a window opens.
    GameHostOptions hostOptions = options.host;
    hostOptions.network = true;
    GameHost host(hostOptions);
    // A script puts the game in the state to look at before the window opens.
    if (const std::string error = RunScript(host, options.script); !error.empty()) {
      return Fail(error);
    }
    SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Before the game scene registers its clips, so they are synthesised at start.
    DeviceAudio audio;
    // The game's web pages open in the user's browser.
    const auto urlListener = platform::Application::openUrlRequested().AddListener(
        [](std::string_view url) { SDL_OpenURL(std::string(url).c_str()); });
    struct UrlListenerRemoval {
      platform::Event<std::string_view>::Id id;
      ~UrlListenerRemoval() { platform::Application::openUrlRequested().RemoveListener(id); }
    } urlListenerRemoval{urlListener};
    FontSet fonts(RequireFont());
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(OpenWindow(),
                                                                     &SDL_DestroyWindow);
    if (!window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* made =
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!made) made = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!made) return Fail(std::string("cannot make a renderer: ") + SDL_GetError());
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> sdlRenderer(made,
                                                                              &SDL_DestroyRenderer);
    // Declared after what it draws with, so its textures go first.
    Renderer renderer(sdlRenderer.get(), fonts);
    renderer.SetMovieScreen(InstallMovieScreen());
    MousePointer pointer;

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool screenshot = false;
    // A frame must be drawn (the window was uncovered or resized), whether or not the
    // scenes changed.
    bool redraw = true;
    bool idle = false;
    while (running) {
      SDL_Event event;
      // A minimised window waits for the desktop; an idle one (its last frame showed
      // what the one before did) waits for input or its next look at the game.
      const bool minimised = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
      bool have = minimised ? SDL_WaitEventTimeout(&event, kMinimisedWaitMs) != 0
                  : idle    ? SDL_WaitEventTimeout(&event, kIdleWaitMs) != 0
                            : SDL_PollEvent(&event) != 0;
      for (; have; have = SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT) {
          ReportBackground(event.window);
          redraw = true;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET) {
          renderer.Invalidate();
          redraw = true;
        }
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
          if (event.key.keysym.sym == SDLK_F12) screenshot = true;
          if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen(window.get());
        }
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
            event.type == SDL_MOUSEMOTION || event.type == SDL_KEYDOWN) {
          idle = false;
        }
        // Esc is the desktop's back key: it closes the window on top.
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
          platform::Input::QueueBack();
        }
        int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
        SDL_GetWindowSize(window.get(), &windowW, &windowH);
        SDL_GetRendererOutputSize(sdlRenderer.get(), &outputW, &outputH);
        pointer.Handle(event, {static_cast<float>(windowW), static_cast<float>(windowH)},
                       {static_cast<float>(outputW), static_cast<float>(outputH)});
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      const double elapsed = static_cast<double>(now - last) / frequency;
      last = now;
      TellScreen(renderer.letterbox());
      host.Step(static_cast<float>(std::min(elapsed, kMaxFrameSeconds)));

      if (TakeScreenshotSignal()) screenshot = true;
      const bool changed = redraw || screenshot || renderer.Changed();
      // Input still queued (a quick click's release) is stepped in the next frame at once.
      idle = !changed && !platform::Input::HasQueued();
      if (!changed) continue;
      redraw = false;
      renderer.Draw();
      if (screenshot) {
        screenshot = false;
        const std::filesystem::path file = UserPicturesFolder() / ScreenshotName();
        const std::string error = SavePng(sdlRenderer.get(), renderer.viewRect(), file.string());
        if (error.empty()) {
          std::cout << "zorvik: saved " << file.string() << std::endl;
        } else {
          std::cerr << "zorvik: " << error << std::endl;
        }
      }
      SDL_RenderPresent(sdlRenderer.get());

      // Vsync paces the frames where the display has it; the game's target frame rate caps
      // them where it has not, or where it asks for fewer (the battery saver's 30).
      const int target = platform::Time::targetFrameRate();
      if (target > 0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double rest = 1.0 / target - spent;
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
      }
    }
    // Closing the window is the desktop's way of leaving the game, which on a phone always
    // passes through the background: the game keeps its last-online time for offline income.
    platform::Application::SetPaused(true);
    return 0;
  } catch (const StartupError& e) {
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace frontend
