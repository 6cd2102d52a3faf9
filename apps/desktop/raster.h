// A small anti-aliased painter for the program's own art: shapes are signed-distance
// functions in design units, painted over each other onto an RGBA image of any size.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace frontend {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;

  static Rgba Hex(unsigned rgb, float alpha = 1.0f);
  static Rgba Hsv(float hueDegrees, float saturation, float value);
  Rgba Shade(float factor) const;  // < 1 darker, > 1 lighter (towards white)
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct P2 {
  float x = 0, y = 0;
};

// Signed distances (negative inside) in design units, y pointing down.
namespace sdf {
float Circle(P2 p, P2 centre, float radius);
float RoundBox(P2 p, P2 centre, P2 half, float radius);
// A convex or concave polygon given by its corners in order.
float Polygon(P2 p, const std::vector<P2>& corners);
float Segment(P2 p, P2 a, P2 b, float halfWidth);
}  // namespace sdf

class Raster {
 public:
  // An image of `pixelsWide` x `pixelsHigh` showing a design `unitsWide` units across.
  Raster(int pixelsWide, int pixelsHigh, float unitsWide);

  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return ppu_; }

  // Paints the inside of `distance` (a callable P2 -> float) in a flat colour or in a colour
  // chosen per point (`colourAt`, P2 -> Rgba).
  template <class Distance>
  void Fill(Distance distance, Rgba colour) {
    Fill(distance, [colour](P2) { return colour; });
  }
  template <class Distance, class Shader>
  void Fill(Distance distance, Shader colourAt) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const P2 p = DesignPoint(x, y);
        const float coverage = Coverage(distance(p) * zoom_);
        if (coverage > 0.0f) Blend(x, y, colourAt(p), coverage);
      }
    }
  }
  // A halo: full inside `distance`, fading to nothing `reach` design units outside it.
  template <class Distance>
  void Halo(Distance distance, Rgba colour, float reach) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const float d = distance(DesignPoint(x, y)) * zoom_;
        const float t = std::clamp(1.0f - std::max(d, 0.0f) / reach, 0.0f, 1.0f);
        if (t > 0.0f) Blend(x, y, colour, t * t);
      }
    }
  }

  // Later shapes are drawn `scale` times their size about `centre` (1 undoes it), so one
  // design can be painted larger or smaller.
  void SetZoom(P2 centre, float scale) {
    zoomCentre_ = centre;
    zoom_ = scale;
  }

  // Paints an SDL surface (any format) centred on a design point, scaled to `unitsHigh`.
  void Stamp(SDL_Surface* image, P2 centre, float unitsHigh);

  // A new RGBA32 surface of the image (straight alpha); the caller frees it.
  SDL_Surface* ToSurface() const;

 private:
  float Coverage(float distance) const;
  P2 DesignPoint(int x, int y) const {
    const P2 p{(static_cast<float>(x) + 0.5f) / ppu_, (static_cast<float>(y) + 0.5f) / ppu_};
    return {zoomCentre_.x + (p.x - zoomCentre_.x) / zoom_,
            zoomCentre_.y + (p.y - zoomCentre_.y) / zoom_};
  }
  void Blend(int x, int y, Rgba colour, float coverage);

  int width_;
  int height_;
  float ppu_;
  P2 zoomCentre_{};
  float zoom_ = 1.0f;
  std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace frontend
