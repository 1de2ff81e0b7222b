// An owner for SDL's surfaces, and their conversion to bitmaps.
#pragma once

#include <memory>

#include "host/image_codec.h"
#include "host/sdl_library.h"

namespace host {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { Sdl().freeSurface(surface); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A colour key becomes transparency.
Bitmap ToBitmap(SDL_Surface& surface, RowOrder order = RowOrder::TopFirst);

}  // namespace host
