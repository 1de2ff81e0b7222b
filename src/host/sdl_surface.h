// An owner for SDL's surfaces, and their conversion to bitmaps.
#pragma once

#include <SDL_surface.h>

#include <memory>

#include "host/image_codec.h"

namespace host {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A colour key becomes transparency.
Bitmap ToBitmap(SDL_Surface& surface, RowOrder order = RowOrder::TopFirst);

}  // namespace host
