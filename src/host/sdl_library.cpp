/*
 * Keeps one deferred function table for SDL and one for SDL_ttf, each filled once, by the first
 * accessor call or by an earlier preload.
 */
#include "host/sdl_library.h"

namespace host {
namespace {

TORVANE_LIBRARY_OPEN(SdlLibrary, "libSDL2-2.0.so.0", TORVANE_SDL_FUNCTIONS)
TORVANE_LIBRARY_OPEN(TtfLibrary, "libSDL2_ttf-2.0.so.0", TORVANE_TTF_FUNCTIONS)

constinit DeferredLibrary<SdlLibrary> sdl(OpenSdlLibrary);
constinit DeferredLibrary<TtfLibrary> ttf(OpenTtfLibrary);

}  // namespace

const SdlLibrary& Sdl() {
    return sdl.Get();
}

const TtfLibrary& Ttf() {
    return ttf.Get();
}

void PreloadSdl() {
    ttf.Preload();
    sdl.Preload();
}

}  // namespace host
