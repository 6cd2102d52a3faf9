// Draws the node tree: the world layer's sprites through the main camera in sorting order,
// the active scene's canvas, the overlay layer's sprites, then the persistent canvas,
// honouring active flags, canvas-group opacity, image colour and fill, and text size, colour
// and alignment. A world sprite covers
// its node's rectangle in world units; an interface widget covers its rectangle in points.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "art.h"
#include "damage.h"
#include "font.h"
#include "letterbox.h"
#include "movie_screen.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "text_cache.h"

namespace frontend {

// What the last frame drew, for benchmarks and tests.
struct FrameStats {
  int sprites = 0;  // sprite rectangles copied (a nine-sliced one counts once)
  int texts = 0;
  long long redrawnPixels = 0;  // output pixels drawn again (all of them for a whole frame)
};

class Renderer {
 public:
  // Colour of the canvas area behind everything; the bars outside it stay black.
  static constexpr platform::Color kBackground = platform::Color::Hex(0x1f2a38);

  Renderer(SDL_Renderer* renderer, FontSet& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the output and draws one frame of the current scenes into it.
  void Draw();
  // Whether a Draw() now would show anything else than the last one did (a window that
  // shows the same picture need not draw or present it). Walks the scenes without drawing.
  bool Changed();
  // The pictures kept in target textures are lost (the output's render targets were reset):
  // the next frame paints them again.
  void Invalidate();

  const Letterbox& letterbox() const { return box_; }
  // The canvas area of the last frame in whole output pixels.
  SDL_Rect viewRect() const;
  TextCache& texts() { return texts_; }
  // A movie screen drawn over everything while its clip plays; null draws none.
  void SetMovieScreen(const WindowMovieScreen* movie) { movie_ = movie; }
  Art& art() { return art_; }
  const FrameStats& stats() const { return stats_; }

 private:
  // Where a node's own units land: in the interface (reference points) or in the world.
  struct Placement {
    platform::Vec2 origin;
    platform::Vec2 scale;
    float cos = 1.0f;
    float sin = 0.0f;
    bool world = false;
  };
  struct WorldSprite {
    const platform::SpriteRenderer* sprite;
    platform::SortingLayer layer;
    int order;
  };
  // A cached copy: its source texture and rectangle, drawn size and tint (RGBA).
  using SizedKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, Uint32>;
  struct Quad {
    float left, bottom, right, top;  // own units
    float u0, v0, u1, v1;            // texture coordinates of left-top and right-bottom
  };

  Placement PlaceOf(const platform::Node& node, bool world) const;
  platform::Vec2 ToOutput(const Placement& at, platform::Vec2 local) const;
  // Output pixels per unscaled unit of the placement's space (a point or a world unit).
  float PixelsPerPoint(const Placement& at) const;

  // Every sprite and text of the scenes, in drawing order; also hashes what they show.
  // `draw`: a real frame, whose ground comes from its cache.
  void DrawScenes(int width, int height, bool draw);
  // The frame's operations into ops_ and its hash, without drawing.
  void Measure(int width, int height);
  // Whether this frame is drawn whole onto the output or only its damaged rectangles into
  // the canvas, which is then copied out: sets partial_ and damage_.
  void ChooseRedraw(int width, int height);
  // FNV-1a over the values' bytes, continuing from `hash`.
  template <class... Values>
  static unsigned long long Fold(unsigned long long hash, const Values&... values) {
    const auto one = [&hash](const auto& value) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
      for (std::size_t i = 0; i < sizeof value; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    };
    (one(values), ...);
    return hash;
  }
  // Folds values into the frame's hash.
  template <class... Values>
  void Mix(const Values&... values) {
    hash_ = Fold(hash_, values...);
  }
  // One drawing operation of the frame: what it draws (`key`) and the pixels it may touch.
  void Record(const SDL_Rect& bounds, unsigned long long key) {
    Mix(key);
    if (recording_) ops_.push_back({key, bounds});
  }
  // Runs `draw` once for a whole frame, or once per damaged rectangle it touches, clipped to it.
  template <class Drawing>
  void EachDamaged(const SDL_Rect& bounds, Drawing&& draw) {
    if (!partial_) {
      draw();
      return;
    }
    for (const SDL_Rect& rect : damage_) {
      SDL_Rect clip;
      if (!SDL_IntersectRect(&rect, &clip_, &clip) || !SDL_HasIntersection(&clip, &bounds)) {
        continue;
      }
      SDL_RenderSetClipRect(renderer_, &clip);
      draw();
    }
    SDL_RenderSetClipRect(renderer_, &clip_);
  }
  // The whole pixels a shape spanning these output coordinates may touch.
  static SDL_Rect PixelsAround(float left, float top, float right, float bottom);
  // The frame's world sprites, sorted by layer and then by order.
  void CollectWorld();
  // The layer's world sprites from `first` up to `end` (indices into the sorted frame list),
  // then its world texts.
  void DrawWorld(platform::SortingLayer layer, std::size_t first,
                 std::size_t end = static_cast<std::size_t>(-1), bool withTexts = true);
  // The ground (background, the battle field and the board's cells: world sprites of order
  // up to kGroundOrder) as one copy of a cached picture, painted again when it changed.
  // Returns how many of the frame's sprites it covers.
  std::size_t DrawGround(int width, int height);
  void PaintBackground();
  void DrawCanvas(const platform::Node& node, float alpha);
  void DrawSprite(const platform::Node& node, const Placement& at, const char* sprite,
                  platform::Color colour, bool flipX, const platform::Image* fill);
  // A label of the interface (its units are points) or of the world (world units).
  void DrawText(const platform::Node& node, const platform::Text& text, float alpha, bool world);

  // Copies a rectangle of a texture (or fills it plain when `texture` is null) onto the
  // output; quads are cut at `limit` (right and top edges in own units), as linear fills need.
  void CopyQuad(const Placement& at, Quad quad, platform::Vec2 limit, SDL_Texture* texture,
                int texWidth, int texHeight);
  void CopySliced(const Placement& at, platform::Vec2 size, const SpriteTexture& tex,
                  platform::Vec2 limit);
  // Radial fills are the one shape a rectangle copy cannot cut: triangles.
  void DrawRadial(const Placement& at, platform::Vec2 size, float amount, SDL_Color colour,
                  SDL_Texture* texture);
  // `source` of `texture` scaled to w x h once and kept while it is drawn: a software
  // renderer copies a rectangle of its own size far faster than it scales or tints one.
  // Sizes not drawn for a while are dropped after the frame.
  SDL_Texture* SizedCopy(SDL_Texture* texture, const SDL_Rect& source, int w, int h);
  // The cached texture of `key` with `source`'s present tint, painted by `paint` onto a
  // w x h target; null while the size is new (the caller then draws directly).
  SDL_Texture* Cached(SizedKey key, SDL_Texture* source, int w, int h,
                      const std::function<void()>& paint);
  // A whole, upright nine-sliced sprite as one copy of its slices put together.
  void CopyWholeSliced(const Placement& at, platform::Vec2 size, const SpriteTexture& tex);
  void DropUnusedSizes();
  // A target texture of the output's format for pictures copied at their own size.
  SDL_Texture* CreateTarget(int width, int height);
  // Sets a texture's tint, or the fill colour of plain rectangles.
  void Tint(SDL_Texture* texture, SDL_Color colour);

  SDL_Renderer* renderer_;
  Art art_;
  TextCache texts_;
  Letterbox box_;
  const WindowMovieScreen* movie_ = nullptr;
  const platform::Camera* camera_ = nullptr;
  std::vector<platform::SpriteRenderer*> found_;
  std::vector<platform::Text*> worldTexts_;
  std::vector<WorldSprite> sprites_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  FrameStats stats_;
  static constexpr unsigned long long kHashSeed = 0xcbf29ce484222325ull;
  unsigned long long hash_ = kHashSeed;
  unsigned long long drawnHash_ = 0;
  // Walking for Changed(): sprites and texts are hashed, not drawn.
  bool measuring_ = false;
  // Walking for the frame's list of operations.
  bool recording_ = false;
  std::vector<DrawOp> ops_;
  std::vector<DrawOp> drawnOps_;  // the operations of the frame on the output
  // The last frame kept whole, so that a frame changing little is drawn again only where it
  // changed (damage_, inside view_) and then copied out. Valid while it holds the last frame.
  // A frame changing more of the view is drawn whole: copying the canvas out would cost more
  // than the pixels it spares.
  static constexpr double kPartialShare = 0.5;
  SDL_Texture* canvas_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  bool canvasValid_ = false;
  bool partial_ = false;
  std::vector<SDL_Rect> damage_;
  SDL_Rect view_{};
  struct SizedTexture {
    SDL_Texture* texture;
    long long lastFrame;
  };
  static constexpr long long kSizedFramesKept = 90;
  std::map<SizedKey, SizedTexture> sized_;
  // Sizes asked for once, by the frame that asked: cached if the next frame asks again.
  std::map<SizedKey, long long> pending_;
  long long frame_ = 0;
  SDL_Rect clip_{};
  static constexpr int kGroundOrder = 0;
  SDL_Texture* ground_ = nullptr;
  unsigned long long groundHash_ = 0;
  int groundWidth_ = 0;
  int groundHeight_ = 0;
  // The white texture that plain rectangles are tinted copies of.
  SpriteTexture plain_;
};

}  // namespace frontend
