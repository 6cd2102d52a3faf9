// The contact sheet of the program's art: every catalogued sprite in a labelled grid, family
// by family, for a reviewer to judge the look without playing to each state.
#pragma once

#include <SDL.h>

#include "art.h"
#include "font.h"

namespace frontend {

// The sheet's size in pixels.
SDL_Point GallerySize();

// Draws the sheet onto `renderer` (at least GallerySize() large); returns the sprites drawn.
int DrawGallery(SDL_Renderer* renderer, Art& art, FontSet& fonts);

}  // namespace frontend
