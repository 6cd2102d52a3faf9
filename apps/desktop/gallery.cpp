// Lays the catalogue out in rows of ten cells, each sprite fitted to its cell over a card
// that lets white sprites show, its id underneath.
#include "gallery.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace frontend {
namespace {

// Draws a contact sheet of the sprite catalogue through SDL and works out how large that sheet
// must be. GallerySize gives the size a target needs; DrawGallery walks the same catalogue,
// painting for each family a title and a grid of cards with sprite and name. Both step down the
// sheet by the same constants and by RowsOf, so a change to the vertical layout must reach both.
constexpr int kColumns = 10;
constexpr int kCell = 150;    // cell pitch
constexpr int kSprite = 116;  // the sprite's square inside its cell
constexpr int kTitleHeight = 56;
constexpr int kMargin = 24;

// Rounds up, so a part-filled row counts in full: 21 ids give (21 + 9) / 10 = 3 rows, and an empty
// family gives 0.
int RowsOf(const SpriteFamily& family) {
  return (static_cast<int>(family.ids.size()) + kColumns - 1) / kColumns;
}

void DrawLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int centreX,
               int top, SDL_Color colour) {
  if (!font) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) {
    // Only shrinks, to at most 146 pixels, and the target height follows in proportion: text of
    // 292 x 20 comes out 146 x 10.
    const int w = std::min(surface->w, kCell - 4);
    const SDL_Rect source{0, 0, surface->w, surface->h};
    const SDL_Rect target{centreX - w / 2, top, w, surface->h * w / std::max(1, surface->w)};
    SDL_RenderCopy(renderer, texture, &source, &target);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

// A sprite's id under its card: an id too wide for the card breaks at the underscore
// nearest its middle into two lines, each shrunk only if still too wide.
void DrawName(SDL_Renderer* renderer, TTF_Font* font, const std::string& id, int centreX, int top,
              SDL_Color colour) {
  int width = 0;
  if (!font || TTF_SizeUTF8(font, id.c_str(), &width, nullptr) != 0 || width <= kCell - 4) {
    DrawLabel(renderer, font, id, centreX, top, colour);
    return;
  }
  const std::size_t middle = id.size() / 2;
  const auto off = [middle](std::size_t i) { return i > middle ? i - middle : middle - i; };
  std::size_t split = std::string::npos;
  for (std::size_t at = id.find('_'); at != std::string::npos; at = id.find('_', at + 1)) {
    // Strictly nearer, so the earlier underscore wins a tie. In ab_cd_ef the middle is 4 and the
    // underscores sit at 2 and 5, so the split is 5 and the lines read ab_cd_ and ef.
    if (split == std::string::npos || off(at) < off(split)) split = at;
  }
  if (split == std::string::npos) {
    DrawLabel(renderer, font, id, centreX, top, colour);
    return;
  }
  DrawLabel(renderer, font, id.substr(0, split + 1), centreX, top - TTF_FontLineSkip(font) / 2,
            colour);
  DrawLabel(renderer, font, id.substr(split + 1), centreX, top + TTF_FontLineSkip(font) / 2,
            colour);
}

}  // namespace

SDL_Point GallerySize() {
  int height = kMargin;
  for (const auto& family : SpriteCatalogue()) height += kTitleHeight + RowsOf(family) * kCell;
  return {kMargin * 2 + kColumns * kCell, height + kMargin};
}

int DrawGallery(SDL_Renderer* renderer, Art& art, FontSet& fonts) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0x1f, 0x2a, 0x38, 255);
  SDL_RenderClear(renderer);
  TTF_Font* titleFont = fonts.At(30, true);
  TTF_Font* labelFont = fonts.At(14);
  int drawn = 0;
  int top = kMargin;
  for (const auto& family : SpriteCatalogue()) {
    DrawLabel(renderer, titleFont, family.title, kMargin + 80, top + 10, {255, 213, 74, 255});
    top += kTitleHeight;
    for (std::size_t i = 0; i < family.ids.size(); ++i) {
      const int column = static_cast<int>(i) % kColumns;
      const int row = static_cast<int>(i) / kColumns;
      const int left = kMargin + column * kCell;
      const int cellTop = top + row * kCell;
      const SDL_Rect card{left + 4, cellTop + 2, kCell - 8, kCell - 6};
      SDL_SetRenderDrawColor(renderer, 0x33, 0x42, 0x56, 255);
      SDL_RenderFillRect(renderer, &card);
      const std::string& id = family.ids[i];
      const SpriteId sprite = ParseSpriteId(id);
      const float aspect = AspectOf(sprite.kind);
      // The aspect is height over width, and the longer side takes the full 116 pixels: an aspect
      // of 0.25 gives 116 x 29, one of 2 gives 58 x 116.
      const int h = aspect > 1.0f ? kSprite : static_cast<int>(kSprite * aspect);
      const int w = aspect > 1.0f ? static_cast<int>(kSprite / aspect) : kSprite;
      // A sprite with no texture still gets its card and name but is not counted, so the result
      // can fall short of the catalogue.
      if (const SpriteTexture* tex = art.Get(id, static_cast<float>(kSprite))) {
        const SDL_Rect target{left + (kCell - w) / 2, cellTop + 6 + (kSprite - h) / 2, w, h};
        // SDL keeps a colour modulation on the texture between draws; white clears an earlier
        // tint.
        if (tex->borderPixels > 0.0f) SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
        SDL_RenderCopy(renderer, tex->texture, nullptr, &target);
        ++drawn;
      }
      DrawName(renderer, labelFont, id, left + kCell / 2, cellTop + kSprite + 10,
               {220, 228, 238, 255});
    }
    top += RowsOf(family) * kCell;
  }
  return drawn;
}

}  // namespace frontend
