// Walking the node tree into texture copies: every widget is a rectangle of a cached texture
// (nine of them for a sliced one), copied scaled and turned; only radial fills are triangles.
#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

#include "platform/scene.h"

namespace frontend {

using platform::Color;
using platform::Node;
using platform::Vec2;

namespace {

// Sprites are drawn at 100 texture points per world unit, like the camera's default view.
constexpr float kPointsPerWorldUnit = 100.0f;

// Values outside 0 to 1 are clamped before scaling, so an overbright or negative channel cannot
// wrap round in the byte. 0.5 becomes 127.5 and rounds to 128.
Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c, float alpha) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)};
}

// The point of the unit square's edge in direction `degrees`, clockwise from the top.
Vec2 SquareEdge(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 dir{std::sin(r), std::cos(r)};
  const float reach = std::max(std::abs(dir.x), std::abs(dir.y));
  return {dir.x / reach, dir.y / reach};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), art_(renderer, fonts), texts_(renderer, fonts) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  plain_ = art_.Plain();
}

// A frame walks the scenes twice: Measure lists the operations without drawing, ChooseRedraw
// compares them with the last frame's, and DrawScenes then draws the whole frame or just the
// damage. box_, frame_, view_ and clip_ are set first because both walks and the size cache read
// them.
void Renderer::Draw() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  box_ = Letterbox::Fit(width, height);
  ++frame_;
  view_ = viewRect();
  clip_ = view_;
  // The frame's operations first: what they change decides how much is drawn again.
  stats_ = {};
  Measure(width, height);
  // The drawing walk goes over the ground sprites again in DrawGround and would count them more
  // than once. Counts and hash are therefore taken from the measuring walk, which is also the walk
  // Changed() makes, so the two hashes can be compared.
  const FrameStats counted = stats_;
  const unsigned long long shown = hash_;
  ChooseRedraw(width, height);
  if (partial_) {
    // The target in use is remembered and put back, since the caller may itself be drawing into a
    // texture. With no damage nothing is painted and the canvas, which still holds the last frame,
    // is simply copied out.
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_);
    if (!damage_.empty()) DrawScenes(width, height, true);
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  } else {
    DrawScenes(width, height, true);
    SDL_RenderSetClipRect(renderer_, &clip_);
    if (movie_) movie_->Draw(renderer_, box_, texts_);
  }
  stats_ = counted;
  stats_.redrawnPixels = partial_ ? AreaOf(damage_) : static_cast<long long>(width) * height;
  drawnHash_ = shown;
  // This frame's list becomes the one the next frame is compared with. The swap keeps both buffers
  // allocated, and Measure clears the old one before filling it.
  drawnOps_.swap(ops_);

  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
  DropUnusedSizes();
}

// A showing movie counts as a change without a walk. Otherwise the scenes are measured at the
// present output size, so a resize alters the hash too. stats_ is put back because the walk adds
// to the counters and they must go on describing the last drawn frame.
bool Renderer::Changed() {
  if (movie_ && movie_->showing()) return true;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  box_ = Letterbox::Fit(width, height);
  const FrameStats drawn = stats_;
  Measure(width, height);
  stats_ = drawn;
  return hash_ != drawnHash_;
}

// The canvas and ground textures stay allocated and only their contents are disowned: canvasValid_
// makes the next partial frame cover the whole canvas, the zeroed groundHash_ makes DrawGround
// paint again, and the zeroed drawnHash_ makes Changed() report a difference.
void Renderer::Invalidate() {
  canvasValid_ = false;
  groundHash_ = 0;
  drawnHash_ = 0;
  // The sized copies are target textures too: made again as they are asked for.
  for (auto& [key, sized] : sized_) SDL_DestroyTexture(sized.texture);
  sized_.clear();
  pending_.clear();
}

// Passing false for draw skips DrawGround, so the ground sprites are recorded one by one like the
// others and a change in one of them shows up as damage.
void Renderer::Measure(int width, int height) {
  ops_.clear();
  measuring_ = true;
  recording_ = true;
  DrawScenes(width, height, false);
  recording_ = false;
  measuring_ = false;
}

// Leaves partial_ false in every case where the frame has to go straight to the output, including
// a canvas that cannot be created. Must run after Measure, whose ops_ it compares, and before
// drawing, which reads partial_ and damage_.
void Renderer::ChooseRedraw(int width, int height) {
  partial_ = false;
  damage_.clear();
  const bool movie = movie_ && movie_->showing();
  const long long viewArea = static_cast<long long>(view_.w) * view_.h;
  std::vector<SDL_Rect> damage = DamagedRects(drawnOps_, ops_, view_);
  // A busy frame (a window sliding in, the view shaking) is drawn whole; so is a movie.
  if (movie || !ground_ || static_cast<double>(AreaOf(damage)) > kPartialShare * viewArea) {
    canvasValid_ = false;
    return;
  }
  if (canvas_ && (canvasWidth_ != width || canvasHeight_ != height)) {
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasValid_ = false;
  }
  if (!canvas_) {
    canvas_ = CreateTarget(width, height);
    if (!canvas_) return;
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    canvasWidth_ = width;
    canvasHeight_ = height;
  }
  // A canvas that does not hold the last frame is painted whole, the bars included, once.
  if (!canvasValid_) damage.assign(1, SDL_Rect{0, 0, width, height});
  damage_ = std::move(damage);
  partial_ = true;
  // Set before anything is painted, so the promise holds only if the same Draw() goes on to paint
  // damage_ into the canvas.
  canvasValid_ = true;
}

// The hash starts afresh with the output size, and each drawn item is folded in by Record as the
// walk reaches it. The order of the calls is both the stacking order and the hashing order, so
// swapping two of them changes the picture and the hash.
void Renderer::DrawScenes(int width, int height, bool draw) {
  hash_ = kHashSeed;
  Mix(width, height);
  CollectWorld();
  std::size_t first = 0;
  if (draw) first = DrawGround(width, height);
  DrawWorld(platform::SortingLayer::World, first);
  if (platform::Scene* scene = platform::SceneManager::active()) DrawCanvas(scene->canvas(), 1.0f);
  DrawWorld(platform::SortingLayer::Overlay, 0);
  DrawCanvas(platform::SceneManager::persistentCanvas(), 1.0f);
}

// The clip is lifted so that black reaches the bars as well, then the view is filled over it. It
// leaves the clip at view_, which keeps ground sprites from spilling into the bars.
void Renderer::PaintBackground() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Color back = ToSdl(kBackground, 1.0f);
  SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
  SDL_RenderFillRect(renderer_, &view_);
  SDL_RenderSetClipRect(renderer_, &view_);
}

// Relies on the sort in CollectWorld: the ground is the run of world sprites at the start of the
// list, and the count returned is where DrawWorld goes on. World texts are left out here, as that
// later call draws them over the sprites.
std::size_t Renderer::DrawGround(int width, int height) {
  std::size_t count = 0;
  while (count < sprites_.size() && sprites_[count].layer == platform::SortingLayer::World &&
         sprites_[count].order <= kGroundOrder) {
    ++count;
  }
  // What the ground shows is hashed as any sprite; it is painted again only when it changed.
  const unsigned long long before = hash_;
  measuring_ = true;
  DrawWorld(platform::SortingLayer::World, 0, count, false);
  measuring_ = false;
  const unsigned long long ground = hash_;
  if (!ground_ || ground != groundHash_ || groundWidth_ != width || groundHeight_ != height) {
    if (ground_ && (groundWidth_ != width || groundHeight_ != height)) {
      SDL_DestroyTexture(ground_);
      ground_ = nullptr;
    }
    if (!ground_) {
      ground_ = CreateTarget(width, height);
      groundWidth_ = width;
      groundHeight_ = height;
    }
    // Returning 0 makes the caller draw the ground sprites together with the others, and the
    // restored hash lets that walk fold them in for the first time.
    if (!ground_) {
      // No target textures: the ground is drawn with the rest, every frame.
      PaintBackground();
      hash_ = before;
      return 0;
    }
    SDL_SetTextureBlendMode(ground_, SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, ground_);
    PaintBackground();
    hash_ = before;
    // The cached picture is always painted whole, whatever part of the frame is drawn again.
    const bool partial = partial_;
    // With partial_ left on, EachDamaged would paint the ground only inside the damaged rectangles
    // and the rest of the cached picture would keep what it held before.
    partial_ = false;
    DrawWorld(platform::SortingLayer::World, 0, count, false);
    partial_ = partial;
    SDL_SetRenderTarget(renderer_, target);
    groundHash_ = ground;
  }
  hash_ = ground;
  // Opaque and as large as the output, it resets every pixel drawn again (the bars too).
  if (partial_) {
    for (const SDL_Rect& rect : damage_) {
      SDL_RenderSetClipRect(renderer_, &rect);
      SDL_RenderCopy(renderer_, ground_, nullptr, nullptr);
    }
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, ground_, nullptr, nullptr);
  }
  SDL_RenderSetClipRect(renderer_, &clip_);
  return count;
}

// For a span from 10.3 to 20.6 the left becomes 10 - 1 = 9 and the right 21 + 1 = 22, a width of
// 13. The bounds may be too large but must not be too small, or a changed pixel would be left out
// of the damage.
SDL_Rect Renderer::PixelsAround(float left, float top, float right, float bottom) {
  // A pixel more on each side for the filtered edge of a turned or scaled copy.
  const int x0 = static_cast<int>(std::floor(left)) - 1;
  const int y0 = static_cast<int>(std::floor(top)) - 1;
  return {x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0,
          static_cast<int>(std::ceil(bottom)) + 1 - y0};
}

SDL_Texture* Renderer::CreateTarget(int width, int height) {
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  // Only ever copied at its own size, where a linear filter gives the nearest texel anyway
  // and costs a software GL half as much again per pixel.
  if (made) SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
  return made;
}

SDL_Rect Renderer::viewRect() const {
  return {static_cast<int>(std::lround(box_.x)), static_cast<int>(std::lround(box_.y)),
          static_cast<int>(std::lround(box_.width)), static_cast<int>(std::lround(box_.height))};
}

Renderer::Placement Renderer::PlaceOf(const Node& node, bool world) const {
  const float degrees = node.rotation();
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const platform::Vec3 scale = node.lossyScale();
  return {node.position().XY(), {scale.x, scale.y}, std::cos(r), std::sin(r), world};
}

// Scale comes first, then the turn, then the move to the origin; another order would skew turned
// nodes or scale their position. The local point (1, 0) at scale 2 and a turn of 90 degrees lands
// 2 units above the origin.
Vec2 Renderer::ToOutput(const Placement& at, Vec2 local) const {
  const Vec2 scaled{local.x * at.scale.x, local.y * at.scale.y};
  const Vec2 space{at.origin.x + scaled.x * at.cos - scaled.y * at.sin,
                   at.origin.y + scaled.x * at.sin + scaled.y * at.cos};
  if (!at.world) return box_.ToOutput(space);
  return box_.ToOutput(camera_->WorldToScreenPoint({space.x, space.y, 0.0f}));
}

float Renderer::PixelsPerPoint(const Placement& at) const {
  return box_.scale * (at.world ? camera_->pointsPerUnit() : 1.0f);
}

void Renderer::CollectWorld() {
  sprites_.clear();
  camera_ = platform::Camera::main();
  if (!camera_ || !camera_->node().activeInHierarchy()) return;
  found_.clear();
  if (platform::Scene* scene = platform::SceneManager::active()) {
    scene->world().GetAllInChildren(found_);
  }
  platform::SceneManager::persistentWorld().GetAllInChildren(found_);
  worldTexts_.clear();
  if (platform::Scene* scene = platform::SceneManager::active()) {
    scene->world().GetAllInChildren(worldTexts_);
  }
  platform::SceneManager::persistentWorld().GetAllInChildren(worldTexts_);
  for (const auto* sprite : found_) {
    sprites_.push_back({sprite, platform::SortingLayerOf(sprite->node()), sprite->sortingOrder});
  }
  // Equal orders keep the tree order, so later siblings draw on top.
  std::stable_sort(sprites_.begin(), sprites_.end(),
                   [](const WorldSprite& a, const WorldSprite& b) {
                     // The layer decides before the order, so a high order in one layer cannot
                     // lift a sprite into the next. DrawGround needs this grouping to find its
                     // sprites in one run.
                     return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                   });
}

// first and end index the whole sorted list, not the layer, so sprites of other layers are skipped
// inside the range. The default end is the largest value and is cut to the list's size.
void Renderer::DrawWorld(platform::SortingLayer layer, std::size_t first, std::size_t end,
                         bool withTexts) {
  end = std::min(end, sprites_.size());
  for (std::size_t i = first; i < end; ++i) {
    const WorldSprite& entry = sprites_[i];
    if (entry.layer != layer) continue;
    const Node& node = entry.sprite->node();
    DrawSprite(node, PlaceOf(node, true), entry.sprite->sprite.c_str(), entry.sprite->color,
               entry.sprite->flipX, nullptr);
  }
  // Labels in the world (a flying bonus's amount) stand over the sprites of their layer.
  if (!withTexts) return;
  for (const platform::Text* text : worldTexts_) {
    if (platform::SortingLayerOf(text->node()) != layer) continue;
    DrawText(text->node(), *text, platform::GroupAlpha(text->node()), true);
  }
}

// A hidden, destroyed or fully transparent node ends the walk for its whole subtree. Group opacity
// multiplies on the way down, so 0.5 inside 0.5 gives 0.25, while an image's own alpha stays with
// that image. Children come after their parent and so lie on top.
void Renderer::DrawCanvas(const Node& node, float alpha) {
  if (!node.activeSelf() || node.destroyed()) return;
  if (const auto* group = node.Get<platform::CanvasGroup>()) alpha *= group->alpha;
  if (alpha <= 0.0f) return;
  if (const auto* image = node.Get<platform::Image>()) {
    Color colour = image->color;
    colour.a *= alpha;
    DrawSprite(node, PlaceOf(node, false), image->sprite.c_str(), colour, false, image);
  }
  if (const auto* text = node.Get<platform::Text>()) DrawText(node, *text, alpha, false);
  for (const auto& child : node.children()) DrawCanvas(*child, alpha);
}

void Renderer::DrawSprite(const Node& node, const Placement& at, const char* sprite, Color colour,
                          bool flipX, const platform::Image* fill) {
  if (colour.a <= 0.0f) return;
  const Vec2 size{std::abs(node.size().x), std::abs(node.size().y)};
  // The longer side in output pixels, passed to the art so that it can answer for the size really
  // shown. A node scaled to zero stops at the next line, before any texture is asked for.
  const float drawn =
      std::max(size.x * std::abs(at.scale.x), size.y * std::abs(at.scale.y)) * PixelsPerPoint(at);
  if (drawn <= 0.0f) return;
  const SpriteTexture* tex = art_.Get(sprite, drawn);
  SDL_Texture* texture = tex ? tex->texture : plain_.texture;
  const int texWidth = tex ? tex->width : plain_.width;
  const int texHeight = tex ? tex->height : plain_.height;
  // The tint is set while measuring too: CopyQuad and CopyWholeSliced read it back from the
  // texture and fold it into the key, so a change of colour alone is seen as a change.
  Tint(texture, ToSdl(colour, 1.0f));
  const float hw = size.x * 0.5f;
  const float hh = size.y * 0.5f;
  // Linear fills keep the part of the rectangle below these limits (own units).
  Vec2 limit{hw, hh};
  if (fill && fill->filled) {
    const float amount = std::clamp(fill->fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (fill->fillMethod) {
      case platform::FillMethod::Horizontal:
        // The limit is counted from the left edge: a width of 200 filled to 0.25 gives -100 + 50 =
        // -50, so the part from -100 to -50 remains. The vertical case counts from the bottom in
        // the same way.
        limit.x = -hw + size.x * amount;
        break;
      case platform::FillMethod::Vertical:
        limit.y = -hh + size.y * amount;
        break;
      case platform::FillMethod::Radial360:
        DrawRadial(at, size, amount, ToSdl(colour, 1.0f), texture);
        return;
    }
  }
  ++stats_.sprites;
  if (tex && tex->borderPixels > 0.0f) {
    // Whole and upright, the nine slices are put together once at the drawn size.
    if (limit.x >= hw && limit.y >= hh && std::abs(at.sin) < 1e-4f && at.cos > 0.0f &&
        at.scale.x > 0.0f && at.scale.y > 0.0f) {
      CopyWholeSliced(at, size, *tex);
    } else {
      // Turned, mirrored or partly filled sprites come here, since the put-together copy is only
      // right when axis-aligned and complete. The cosine test above is what rules out a half turn,
      // whose sine is zero as well.
      CopySliced(at, size, *tex, limit);
    }
  } else {
    CopyQuad(at, {-hw, -hh, hw, hh, flipX ? 1.0f : 0.0f, 0.0f, flipX ? 0.0f : 1.0f, 1.0f}, limit,
             texture, texWidth, texHeight);
  }
}

void Renderer::DrawText(const Node& node, const platform::Text& text, float alpha, bool world) {
  if (text.text.empty() || text.fontSize <= 0.0f) return;
  const Placement at = PlaceOf(node, world);
  const int pixelSize =
      static_cast<int>(std::lround(text.fontSize * std::abs(at.scale.y) * PixelsPerPoint(at)));
  if (pixelSize < 2 || pixelSize > 400) return;
  // Texture pixels per own unit of the node.
  const float ratio = static_cast<float>(pixelSize) / text.fontSize;
  const Vec2 size = node.size();
  TextStyle style;
  style.pixelSize = pixelSize;
  style.colour = ToSdl(text.color, 1.0f);
  style.bold = text.bold;
  style.wrapPixels = size.x > 0.0f ? static_cast<int>(std::floor(size.x * ratio)) : 0;
  style.alignment = text.alignment;
  const TextTexture* tex = texts_.Get(text.text, style);
  if (!tex) return;

  const float w = static_cast<float>(tex->width) / ratio;
  const float h = static_cast<float>(tex->height) / ratio;
  // The texture can be narrower than the node, so alignment has to place it as well. In a node 200
  // wide, a right-aligned texture of 80 starts at 100 - 80 = 20 and ends on the edge at 100.
  float left = -w * 0.5f;
  if (text.alignment == platform::TextAnchor::Left) left = -size.x * 0.5f;
  if (text.alignment == platform::TextAnchor::Right) left = size.x * 0.5f - w;
  // The colour channels stay white because the colour went in with the style. The group's opacity
  // is not part of the style, so a fading label asks the cache for the same text on each frame.
  Tint(tex->texture, {255, 255, 255, Channel(text.color.a * alpha)});
  const Quad quad{left, -h * 0.5f, left + w, h * 0.5f, 0.0f, 0.0f, 1.0f, 1.0f};
  ++stats_.texts;
  CopyQuad(at, quad, {quad.right, quad.top}, tex->texture, tex->width, tex->height);
}

// The tint is state of the texture and stays until it is set again. Textures are shared between
// sprites, so it has to be set anew before each copy.
void Renderer::Tint(SDL_Texture* texture, SDL_Color colour) {
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
}

void Renderer::CopyQuad(const Placement& at, Quad q, Vec2 limit, SDL_Texture* texture, int texWidth,
                        int texHeight) {
  // The cut moves the texture coordinates with the edge, so the picture is cropped and not
  // squeezed. From -100 to 100 with a limit of -50, u1 becomes 50 / 200 = 0.25; vertically v0
  // becomes 0.75, which keeps the bottom quarter. A quad wholly past the limit is dropped.
  if (q.left >= limit.x || q.bottom >= limit.y) return;
  if (q.right > limit.x) {
    q.u1 = q.u0 + (q.u1 - q.u0) * (limit.x - q.left) / (q.right - q.left);
    q.right = limit.x;
  }
  if (q.top > limit.y) {
    q.v0 = q.v1 - (q.v1 - q.v0) * (limit.y - q.bottom) / (q.top - q.bottom);
    q.top = limit.y;
  }
  // The output rectangle from three corners: its size, turn and whether it is mirrored.
  const Vec2 leftTop = ToOutput(at, {q.left, q.top});
  const Vec2 rightTop = ToOutput(at, {q.right, q.top});
  const Vec2 leftBottom = ToOutput(at, {q.left, q.bottom});
  const Vec2 across{rightTop.x - leftTop.x, rightTop.y - leftTop.y};
  const Vec2 down{leftBottom.x - leftTop.x, leftBottom.y - leftTop.y};
  const float w = std::hypot(across.x, across.y);
  const float h = std::hypot(down.x, down.y);
  if (w < 0.05f || h < 0.05f) return;
  const Vec2 centre{(rightTop.x + leftBottom.x) * 0.5f, (rightTop.y + leftBottom.y) * 0.5f};
  // Half the sum of the sides is at least half the diagonal, so the test holds at any turn: 30 by
  // 40 gives 35 against a true 25. Quads outside the canvas area leave before Record, so changes
  // to them cause no redraw.
  const float reach = (w + h) * 0.5f;
  if (centre.x + reach < box_.x || centre.x - reach > box_.x + box_.width ||
      centre.y + reach < box_.y || centre.y - reach > box_.y + box_.height) {
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (q.u0 > q.u1) {
    std::swap(q.u0, q.u1);
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (q.v0 > q.v1) {
    std::swap(q.v0, q.v1);
    flip ^= SDL_FLIP_VERTICAL;
  }
  // A negative cross product means the placement mirrors the quad. For a mirror in x, across
  // points left and the angle comes out as 180 degrees; the half turn with a vertical flip is
  // exactly that mirror. The exclusive or lets a mirrored placement cancel a flip from the texture
  // coordinates.
  if (across.x * down.y - across.y * down.x < 0.0f) flip ^= SDL_FLIP_VERTICAL;
  const auto texel = [](float t, int size) {
    return static_cast<int>(std::lround(t * static_cast<float>(size)));
  };
  const int sx = texel(q.u0, texWidth);
  const int sy = texel(q.v0, texHeight);
  const SDL_Rect source{sx, sy, std::max(1, texel(q.u1, texWidth) - sx),
                        std::max(1, texel(q.v1, texHeight) - sy)};
  const SDL_FRect target{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  const float degrees = std::atan2(across.y, across.x) * 180.0f / std::numbers::pi_v<float>;
  Uint8 r = 255, g = 255, b = 255, alpha = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &alpha);
  const bool upright = flip == SDL_FLIP_NONE && std::abs(degrees) < 0.01f;
  // Upright, the edges are snapped to whole pixels, so the slices of a sliced sprite meet
  // without a seam.
  const int x0 = static_cast<int>(std::lround(target.x));
  const int y0 = static_cast<int>(std::lround(target.y));
  // The far edge is rounded and not the width: 10.4 with a width of 20.3 runs from 10 to 31, and a
  // neighbour starting at 30.7 also rounds to 31.
  const SDL_Rect snapped{x0, y0, static_cast<int>(std::lround(target.x + w)) - x0,
                         static_cast<int>(std::lround(target.y + h)) - y0};
  const SDL_Rect bounds = upright ? snapped
                                  : PixelsAround(centre.x - reach, centre.y - reach,
                                                 centre.x + reach, centre.y + reach);
  // An upright copy lands on whole pixels: a move of less than one shows nothing new.
  const unsigned long long key =
      upright ? Fold(kHashSeed, texture, source, snapped, r, g, b, alpha)
              : Fold(kHashSeed, texture, source, target, degrees, flip, r, g, b, alpha);
  // Recorded ahead of the early return, so that the measuring and the drawing walk fold the same
  // keys into the hash.
  Record(bounds, key);
  if (measuring_) return;
  if (!upright) {
    EachDamaged(bounds, [&] {
      SDL_RenderCopyExF(renderer_, texture, &source, &target, degrees, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    });
    return;
  }
  // Thin quads can round away to nothing: edges at 10.6 and 11.4 both become 11.
  if (snapped.w <= 0 || snapped.h <= 0) return;
  if (texture == plain_.texture) {
    // A plain rectangle is a fill: far cheaper than stretching a texture over it.
    SDL_SetRenderDrawColor(renderer_, r, g, b, alpha);
    EachDamaged(bounds, [&] { SDL_RenderFillRect(renderer_, &snapped); });
    return;
  }
  if (SDL_Texture* sized = SizedCopy(texture, source, snapped.w, snapped.h)) {
    EachDamaged(bounds, [&] { SDL_RenderCopy(renderer_, sized, nullptr, &snapped); });
  } else {
    EachDamaged(bounds, [&] { SDL_RenderCopy(renderer_, texture, &source, &snapped); });
  }
}

SDL_Texture* Renderer::SizedCopy(SDL_Texture* texture, const SDL_Rect& source, int w, int h) {
  if (source.w == w && source.h == h) return texture;
  const SizedKey key{texture, source.x, source.y, source.w, source.h, w, h, 0};
  return Cached(key, texture, w, h, [&] { SDL_RenderCopy(renderer_, texture, &source, nullptr); });
}

SDL_Texture* Renderer::Cached(SizedKey key, SDL_Texture* source, int w, int h,
                              const std::function<void()>& paint) {
  // The tint is baked in: the copy then takes the renderer's fastest path, untinted.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  // The last part of the key is filled in here, so callers pass 0 for it. Each tint gets a copy of
  // its own.
  std::get<7>(key) = (Uint32{r} << 24) | (Uint32{g} << 16) | (Uint32{b} << 8) | a;
  auto it = sized_.find(key);
  if (it == sized_.end()) {
    // A size seen for the first time may be a frame of a tween: it is drawn directly, and
    // kept only when the next frame asks for it again.
    const auto [seen, first] = pending_.try_emplace(key, frame_);
    // A size first asked for in frame 10 is kept if frame 11 asks again. Asked again only in frame
    // 13, it counts as new and waits for frame 14; a second request within the same frame does not
    // count either.
    if (first || seen->second != frame_ - 1) {
      seen->second = frame_;
      return nullptr;
    }
    pending_.erase(seen);
    SDL_Texture* made = CreateTarget(w, h);
    if (!made) return source;
    // An opaque source (the field) stays opaque unless the tint makes it see-through.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(made, a == 255 ? mode : SDL_BLENDMODE_BLEND);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, made);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied, not blended, so the source's alpha (times the tint's) is what the copy keeps.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    paint();
    // The source's own blend mode must come back, since it is still drawn directly at other sizes
    // and would otherwise overwrite what lies under it.
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetRenderTarget(renderer_, target);
    // The clip is set again after the change of target. This ends at clip_, so the cache has to be
    // asked before EachDamaged narrows the clip to a damaged rectangle.
    SDL_RenderSetClipRect(renderer_, &clip_);
    it = sized_.emplace(key, SizedTexture{made, frame_}).first;
  }
  it->second.lastFrame = frame_;
  return it->second.texture;
}

void Renderer::CopyWholeSliced(const Placement& at, Vec2 size, const SpriteTexture& tex) {
  const Vec2 leftTop = ToOutput(at, {-size.x * 0.5f, size.y * 0.5f});
  const Vec2 rightBottom = ToOutput(at, {size.x * 0.5f, -size.y * 0.5f});
  const int x0 = static_cast<int>(std::lround(leftTop.x));
  const int y0 = static_cast<int>(std::lround(leftTop.y));
  const SDL_Rect target{x0, y0, static_cast<int>(std::lround(rightBottom.x)) - x0,
                        static_cast<int>(std::lround(rightBottom.y)) - y0};
  if (target.w <= 0 || target.h <= 0) return;
  Uint8 r = 255, g = 255, b = 255, alpha = 255;
  SDL_GetTextureColorMod(tex.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(tex.texture, &alpha);
  Record(target,
         Fold(kHashSeed, tex.texture, target.x, target.y, target.w, target.h, r, g, b, alpha));
  if (measuring_) return;
  // The border's output pixels, as CopySliced draws it.
  const float pointsPerUnit = at.world ? kPointsPerWorldUnit : 1.0f;
  const float borderUnits = tex.borderPoints / pointsPerUnit;
  const float perUnitX = static_cast<float>(target.w) / size.x;
  const float perUnitY = static_cast<float>(target.h) / size.y;
  // The border is capped at half the side, then scaled to output pixels: 20 units in a width of
  // 200 drawn 300 pixels wide give 20 * 1.5 = 30.
  const int bx = static_cast<int>(std::lround(std::min(borderUnits, size.x * 0.5f) * perUnitX));
  const int by = static_cast<int>(std::lround(std::min(borderUnits, size.y * 0.5f) * perUnitY));
  // The -1 stands where SizedCopy puts the source's left edge, which is 0 or more, so the two
  // kinds of key cannot collide. The border sizes are part of the key because they change the
  // painted picture.
  const SizedKey key{tex.texture, -1, bx, by, 0, target.w, target.h, 0};
  // The nine slices with their top-left corner at (x, y).
  const auto slices = [&](int x, int y) {
    const int edge = static_cast<int>(tex.borderPixels);
    const int xs[] = {0, bx, target.w - bx, target.w};
    const int ys[] = {0, by, target.h - by, target.h};
    const int us[] = {0, edge, tex.width - edge, tex.width};
    const int vs[] = {0, edge, tex.height - edge, tex.height};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const SDL_Rect from{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
        const SDL_Rect to{x + xs[col], y + ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
        // Rounding can make the borders overlap: with a width of 45 and borders of 23 the middle
        // column runs from 23 to 22, and its width of -1 is skipped.
        if (to.w > 0 && to.h > 0) SDL_RenderCopy(renderer_, tex.texture, &from, &to);
      }
    }
  };
  if (SDL_Texture* whole = Cached(key, tex.texture, target.w, target.h, [&] { slices(0, 0); })) {
    EachDamaged(target, [&] { SDL_RenderCopy(renderer_, whole, nullptr, &target); });
  } else {
    EachDamaged(target, [&] { slices(target.x, target.y); });
  }
}

// Runs after the drawing, when no copy is still needed for the frame. A pending size two or more
// frames old can no longer pass the test in Cached. A copy last drawn in frame 100 is destroyed in
// frame 191, the first time the gap exceeds 90.
void Renderer::DropUnusedSizes() {
  std::erase_if(pending_, [this](const auto& entry) { return entry.second < frame_ - 1; });
  for (auto it = sized_.begin(); it != sized_.end();) {
    if (frame_ - it->second.lastFrame > kSizedFramesKept) {
      SDL_DestroyTexture(it->second.texture);
      it = sized_.erase(it);
    } else {
      ++it;
    }
  }
}

// Must run while the SDL renderer still exists, because destroying that frees its textures as
// well. The renderer itself belongs to the caller.
Renderer::~Renderer() {
  for (auto& [key, sized] : sized_) SDL_DestroyTexture(sized.texture);
  if (ground_) SDL_DestroyTexture(ground_);
  if (canvas_) SDL_DestroyTexture(canvas_);
}

void Renderer::CopySliced(const Placement& at, Vec2 size, const SpriteTexture& tex, Vec2 limit) {
  const float border = tex.borderPoints / (at.world ? kPointsPerWorldUnit : 1.0f);
  const float bx = std::min(border, size.x * 0.5f);
  const float by = std::min(border, size.y * 0.5f);
  const float bu = tex.borderPixels / static_cast<float>(tex.width);
  const float bv = tex.borderPixels / static_cast<float>(tex.height);
  const float hw = size.x * 0.5f;
  const float hh = size.y * 0.5f;
  const float xs[] = {-hw, -hw + bx, hw - bx, hw};
  const float us[] = {0.0f, bu, 1.0f - bu, 1.0f};
  const float ys[] = {hh, hh - by, -hh + by, -hh};  // top to bottom
  const float vs[] = {0.0f, bv, 1.0f - bv, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // CopyQuad applies the fill limit to each slice by itself. With a width of 200, a border of
      // 20 and a limit of -50, the left column stays whole, the middle one is cut to -80 to -50
      // and the right one is dropped. A middle slice of no width is dropped there too.
      CopyQuad(
          at,
          {xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1], vs[row + 1]},
          limit, tex.texture, tex.width, tex.height);
    }
  }
}

void Renderer::DrawRadial(const Placement& at, Vec2 size, float amount, SDL_Color colour,
                          SDL_Texture* texture) {
  ++stats_.sprites;
  const float end = amount * 360.0f;
  const auto vertex = [&](Vec2 unit) {
    // Unit coordinates run from -1 to 1 with y up, while texture rows run down, hence the reversed
    // sign for the second texture coordinate.
    const Vec2 p = ToOutput(at, {unit.x * size.x * 0.5f, unit.y * size.y * 0.5f});
    vertices_.push_back({{p.x, p.y}, colour, {(unit.x + 1.0f) * 0.5f, (1.0f - unit.y) * 0.5f}});
  };
  vertices_.clear();
  indices_.clear();
  const int centre = 0;
  vertex({0.0f, 0.0f});
  // The swept edge runs clockwise from the top through every corner it passes.
  vertex(SquareEdge(0.0f));
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Stopping at a corner equal to the end avoids a doubled point, as the end point is added
    // after the loop. An amount of 0.25 ends at 90 degrees and gives the centre, the top, the
    // corner at 45 and the right edge's middle: two triangles.
    if (corner >= end) break;
    vertex(SquareEdge(corner));
  }
  vertex(SquareEdge(std::min(end, 360.0f)));
  const int last = static_cast<int>(vertices_.size()) - 1;
  for (int i = centre + 1; i < last; ++i) {
    indices_.push_back(centre);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  // The fill amount reaches the key through the vertex positions, so a growing sweep changes it
  // without being folded in by itself.
  unsigned long long key = Fold(kHashSeed, colour.r, colour.g, colour.b, colour.a);
  float x0 = vertices_.front().position.x, x1 = x0;
  float y0 = vertices_.front().position.y, y1 = y0;
  for (const SDL_Vertex& v : vertices_) {
    key = Fold(key, texture, v.position.x, v.position.y);
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  const SDL_Rect bounds = PixelsAround(x0, y0, x1, y1);
  Record(bounds, key);
  if (measuring_) return;
  // Vertex colours tint the triangles; the texture's own tint stays neutral.
  Tint(texture, {255, 255, 255, 255});
  EachDamaged(bounds, [&] {
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  });
}

}  // namespace frontend
