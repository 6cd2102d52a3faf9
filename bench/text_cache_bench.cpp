// The desktop's text cache in a steady frame: the HUD's texts, looked up every frame once
// rendered. "allocs" counts heap allocations per lookup and "renders" the textures rendered
// during the timed loop, which must be none: a row that rendered stops with an error.
#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "font.h"
#include "offscreen.h"
#include "support/allocation_counter.h"
#include "text_cache.h"

namespace {

void BM_TextCacheSteadyFrame(benchmark::State& state) {
  if (TTF_Init() != 0) {
    state.SkipWithError("SDL_ttf does not start");
    return;
  }
  const auto file = frontend::FindChineseFont();
  if (!file) {
    state.SkipWithError("no font covers Chinese (install fonts-wqy-microhei)");
    TTF_Quit();
    return;
  }
  {
    frontend::FontSet fonts(*file);
    frontend::Offscreen screen(64, 64);
    frontend::TextCache cache(screen.renderer(), fonts);
    // What a HUD shows in a frame: amounts, a level, a timer and labels.
    const std::vector<std::string> texts = {"1.25aa", "38.6K", "关卡 24", "第 3 波", "00:29:59",
                                            "免费",   "购买",  "12",      "Lv.17",   "+250"};
    frontend::TextStyle style;
    style.pixelSize = 28;
    for (const std::string& text : texts) cache.Get(text, style);
    cache.EndFrame();
    const std::size_t rendersBefore = cache.renders();
    const long long before = AllocationCount();
    for (auto _ : state) {
      for (const std::string& text : texts) benchmark::DoNotOptimize(cache.Get(text, style));
      cache.EndFrame();
    }
    const double lookups = static_cast<double>(state.iterations() * texts.size());
    state.counters["allocs"] = static_cast<double>(AllocationCount() - before) / lookups;
    state.counters["lookups"] = static_cast<double>(texts.size());
    if (cache.renders() != rendersBefore) state.SkipWithError("a cached text was rendered again");
  }
  TTF_Quit();
}
BENCHMARK(BM_TextCacheSteadyFrame);

}  // namespace
