// Distance functions and compositing of the art painter.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace frontend {

// Paints anti-aliased shapes into a float pixel buffer and turns it into an SDL surface. The sdf
// functions give a distance in drawing units, negative inside a shape; Coverage turns such a
// distance into an opacity, and Blend lays a colour over the buffer with it. Stamp adds an
// existing image through the same Blend. The buffer holds premultiplied colour throughout, and
// ToSurface divides the alpha out again at the end.
Rgba Rgba::Hex(unsigned rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          alpha};
}

Rgba Rgba::Hsv(float hueDegrees, float saturation, float value) {
  // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -30 becomes
  // 330, and h is 5.5.
  const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const float c = value * saturation;
  // The middle channel rises and falls between neighbouring sectors. Hue 30 at full saturation and
  // value has h 0.5 and x 0.5, giving (1, 0.5, 0).
  const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

// Factors up to 1 scale towards black; above 1 the colour moves towards white, reaching it at 2.
// With 1.25 a channel of 0.4 becomes 0.4 + 0.6 * 0.25 = 0.55. Alpha is kept.
Rgba Rgba::Shade(float factor) const {
  if (factor <= 1.0f) return {r * factor, g * factor, b * factor, a};
  const float t = std::min(factor - 1.0f, 1.0f);
  return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

namespace sdf {

float Circle(P2 p, P2 centre, float radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float RoundBox(P2 p, P2 centre, P2 half, float radius) {
  // A radius above the shorter half side would push the corner centres past the middle of the box,
  // so it is capped.
  radius = std::min({radius, half.x, half.y});
  const float qx = std::abs(p.x - centre.x) - half.x + radius;
  const float qy = std::abs(p.y - centre.y) - half.y + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // The first term measures from outside the inner box, the second is the negative depth within
  // it. At the centre of a box with halves 4 and 2 and radius 1 they give 0 and -1, so the result
  // is -2, the distance to the nearest side.
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The list must not be empty, and neighbouring points must differ because the squared edge length
// is a divisor. Distances stay squared until the single root at the end.
float Polygon(P2 p, const std::vector<P2>& v) {
  const std::size_t n = v.size();
  float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  float sign = 1.0f;
  // j trails i by one, so the first edge is the one that closes the outline from the last point.
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = p.x - v[i].x, wy = p.y - v[i].y;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    // Winding test: flips the sign each time a horizontal ray crosses an edge.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// Clamping t to the ends gives the line round caps. The two end points must differ, as their
// squared distance is the divisor.
float Segment(P2 p, P2 a, P2 b, float halfWidth) {
  const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
  const float t = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
  return std::hypot(px - bx * t, py - by * t) - halfWidth;
}

}  // namespace sdf

Raster::Raster(int pixelsWide, int pixelsHigh, float unitsWide)
    : width_(pixelsWide),
      height_(pixelsHigh),
      ppu_(static_cast<float>(pixelsWide) / unitsWide),
      pixels_(static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh),
              Rgba{0, 0, 0, 0}) {}

float Raster::Coverage(float distance) const {
  // The edge is softened over one pixel: half a pixel inside gives 1, on the edge 0.5, half a
  // pixel outside 0.
  return std::clamp(0.5f - distance * ppu_, 0.0f, 1.0f);
}

// Takes a straight colour and stores it premultiplied. There is no bounds check, so callers clip x
// and y first, as Stamp does.
void Raster::Blend(int x, int y, Rgba c, float coverage) {
  Rgba& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x)];
  const float a = c.a * coverage;
  dst.r = c.r * a + dst.r * (1 - a);
  dst.g = c.g * a + dst.g * (1 - a);
  dst.b = c.b * a + dst.b * (1 - a);
  dst.a = a + dst.a * (1 - a);
}

void Raster::Stamp(SDL_Surface* image, P2 centre, float unitsHigh) {
  if (!image || image->h <= 0 || unitsHigh <= 0) return;
  // The converted copy fixes the byte order to R, G, B, A for the reads below and is freed here;
  // the caller keeps its image.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  const float scale = unitsHigh * ppu_ / static_cast<float>(rgba->h);  // pixels per image pixel
  const float left = centre.x * ppu_ - static_cast<float>(rgba->w) * scale * 0.5f;
  const float top = centre.y * ppu_ - static_cast<float>(rgba->h) * scale * 0.5f;
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const Uint8*>(rgba->pixels);
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(left + rgba->w * scale)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(top + rgba->h * scale)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Box-filtered sample of the image pixels under this output pixel.
      const float sx0 = (static_cast<float>(x) - left) / scale;
      const float sy0 = (static_cast<float>(y) - top) / scale;
      const float sx1 = sx0 + 1.0f / scale, sy1 = sy0 + 1.0f / scale;
      float r = 0, g = 0, b = 0, a = 0, weight = 0;
      for (int sy = std::max(0, static_cast<int>(sy0));
           sy < std::min(rgba->h, static_cast<int>(std::ceil(sy1))); ++sy) {
        for (int sx = std::max(0, static_cast<int>(sx0));
             sx < std::min(rgba->w, static_cast<int>(std::ceil(sx1))); ++sx) {
          const Uint8* px = src + static_cast<std::ptrdiff_t>(sy) * rgba->pitch +
                            static_cast<std::ptrdiff_t>(sx) * 4;
          // Weighting colour by alpha keeps the hidden colour of transparent pixels out of the
          // average.
          const float pa = px[3] / 255.0f;
          r += px[0] / 255.0f * pa;
          g += px[1] / 255.0f * pa;
          b += px[2] / 255.0f * pa;
          a += pa;
          weight += 1.0f;
        }
      }
      // An empty or fully transparent sample would divide by zero below.
      if (weight <= 0 || a <= 0) continue;
      // Opacity is averaged over all sampled pixels, colour over the visible ones: one opaque red
      // and one clear pixel give pure red at coverage 0.5.
      Blend(x, y, {r / a, g / a, b / a, 1.0f}, a / weight);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// The caller owns the returned surface and gets null when it cannot be made.
SDL_Surface* Raster::ToSurface() const {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  auto* dst = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(x)];
      Uint8* out = dst + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(x) * 4;
      const float a = p.a;
      // SDL expects straight alpha, so a stored 0.5 with alpha 0.5 goes out as 255. Clear pixels
      // become 0 instead of dividing by zero.
      const auto channel = [a](float premultiplied) {
        return static_cast<Uint8>(
            std::lround(std::clamp(a > 0 ? premultiplied / a : 0.0f, 0.0f, 1.0f) * 255.0f));
      };
      out[0] = channel(p.r);
      out[1] = channel(p.g);
      out[2] = channel(p.b);
      out[3] = static_cast<Uint8>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace frontend
