// A busy battle frame drawn off-screen by SDL's software renderer at the 720 x 1280 canvas:
// four level-11 cars in the shooting row at battle level 30 hold off a wave of mines, so enemies,
// bullets, hit flashes, floating numbers and the HUD are all on screen. The game is stepped
// outside the timed part; each Draw() is timed on its own. Counters: the median and 99th
// percentile draw in microseconds, the sprites and texts drawn per frame, the share of the
// output's pixels drawn again (1 for a frame drawn whole; a frame changing little is drawn
// again only where it changed), and the live enemies and bullets. The run stops with an
// error when the frame shows no battle.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BulletsManager.h"
#include "battle/EnemyManager.h"
#include "font.h"
#include "offscreen.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "renderer.h"
#include "support/bench_game.h"
#include "support/percentile.h"

namespace {

std::string Setup() {
  std::string setup =
      "set-pref TutorialId-1 int 1\nset-pref LoginTime string 01/01/2100 00:00:00\n"
      "set-pref PlayerLevelRound int 30\nset-pref PlayerHighLevelRound int 30\n";
  for (int x = 0; x < 4; ++x) setup += "set-pref ItemStatic-" + std::to_string(x) + "-0 int 11\n";
  // A minute in, mines crowd the lanes and every gun fires; the cars hold out with all four
  // hearts for the whole run, so no window opens over the fight.
  return setup + "restart\nwait 60\n";
}

void BM_DrawBusyBattleFrame(benchmark::State& state) {
  if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  const auto file = frontend::FindChineseFont();
  if (!file) throw std::runtime_error("no Chinese font (install fonts-wqy-microhei)");
  {
    frontend::FontSet fonts(*file);
    const platform::Vec2 ref = platform::Input::kReferenceSize;
    frontend::Offscreen screen(static_cast<int>(ref.x), static_cast<int>(ref.y));
    platform::Screen::Set(static_cast<int>(ref.x), static_cast<int>(ref.y),
                          platform::Rect{{ref.x * 0.5f, ref.y * 0.5f}, {ref.x, ref.y}});
    BenchGame game(Setup());
    frontend::Renderer renderer(screen.renderer(), fonts);
    // Warm: every texture of the fight is painted and every label rendered once.
    for (int i = 0; i < 120; ++i) {
      game.host().Step();
      renderer.Draw();
    }

    std::vector<double> micros;
    double sprites = 0;
    double texts = 0;
    double redrawn = 0;
    double enemies = 0;
    double bullets = 0;
    for (auto _ : state) {
      state.PauseTiming();
      game.host().Step();
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      renderer.Draw();
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      sprites += renderer.stats().sprites;
      texts += renderer.stats().texts;
      redrawn += static_cast<double>(renderer.stats().redrawnPixels) / (ref.x * ref.y);
      enemies += EnemyManager::Instance ? EnemyManager::Instance->size : 0;
      bullets += BulletsManager::Instance ? BulletsManager::Instance->size_bullets : 0;
    }
    const double frames = static_cast<double>(micros.size());
    if (frames == 0 || enemies / frames < 3 || bullets / frames < 3 || sprites / frames < 50) {
      const std::string seen =
          "the frame shows no busy battle: " + std::to_string(enemies / frames) + " enemies, " +
          std::to_string(bullets / frames) + " bullets, " + std::to_string(sprites / frames) +
          " sprites";
      state.SkipWithError(seen.c_str());
      return;
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["sprites"] = sprites / frames;
    state.counters["texts"] = texts / frames;
    state.counters["redrawn"] = redrawn / frames;
    state.counters["enemies"] = enemies / frames;
    state.counters["bullets"] = bullets / frames;
  }
  TTF_Quit();
}
BENCHMARK(BM_DrawBusyBattleFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
