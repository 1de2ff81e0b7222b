// SDL and SDL_ttf, which the program opens as it starts rather than have the dynamic loader load them before main():
// SDL brings some fifty libraries of its own (its sound servers' among them), and every library loaded before main()
// is searched first for each symbol of every library loaded later, the GL driver's and its compiler's included.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "host/shared_library.h"

namespace host {

// clang-format off
#define TORVANE_SDL_FUNCTIONS(X) \
    X(setHint, SDL_SetHint) X(setHintWithPriority, SDL_SetHintWithPriority) X(resetHint, SDL_ResetHint) X(getHint, SDL_GetHint) \
    X(initSubSystem, SDL_InitSubSystem) X(quitSubSystem, SDL_QuitSubSystem) X(wasInit, SDL_WasInit) X(getError, SDL_GetError) X(free, SDL_free) \
    X(getCurrentVideoDriver, SDL_GetCurrentVideoDriver) X(disableScreenSaver, SDL_DisableScreenSaver) \
    X(isScreenSaverEnabled, SDL_IsScreenSaverEnabled) X(pollEvent, SDL_PollEvent) X(getClipboardText, SDL_GetClipboardText) \
    X(createWindow, SDL_CreateWindow) X(destroyWindow, SDL_DestroyWindow) X(getWindowSize, SDL_GetWindowSize) \
    X(getWindowPosition, SDL_GetWindowPosition) X(setWindowMinimumSize, SDL_SetWindowMinimumSize) X(setWindowIcon, SDL_SetWindowIcon) \
    X(startTextInput, SDL_StartTextInput) X(stopTextInput, SDL_StopTextInput) X(setTextInputRect, SDL_SetTextInputRect) \
    X(glSetAttribute, SDL_GL_SetAttribute) X(glCreateContext, SDL_GL_CreateContext) X(glDeleteContext, SDL_GL_DeleteContext) \
    X(glGetCurrentContext, SDL_GL_GetCurrentContext) X(glGetCurrentWindow, SDL_GL_GetCurrentWindow) \
    X(glGetDrawableSize, SDL_GL_GetDrawableSize) X(glSetSwapInterval, SDL_GL_SetSwapInterval) X(glSwapWindow, SDL_GL_SwapWindow) \
    X(createRGBSurfaceWithFormatFrom, SDL_CreateRGBSurfaceWithFormatFrom) X(freeSurface, SDL_FreeSurface) \
    X(convertSurfaceFormat, SDL_ConvertSurfaceFormat) X(hasColorKey, SDL_HasColorKey) \
    X(rwFromConstMem, SDL_RWFromConstMem) X(rwFromMem, SDL_RWFromMem) X(rwClose, SDL_RWclose) X(rwTell, SDL_RWtell) X(freeRW, SDL_FreeRW) \
    X(loadWAV_RW, SDL_LoadWAV_RW) X(freeWAV, SDL_FreeWAV) \
    X(numJoysticks, SDL_NumJoysticks) X(joystickOpen, SDL_JoystickOpen) X(joystickUpdate, SDL_JoystickUpdate) \
    X(joystickNumButtons, SDL_JoystickNumButtons) X(joystickGetDeviceInstanceID, SDL_JoystickGetDeviceInstanceID) \
    X(joystickGetButton, SDL_JoystickGetButton) X(joystickFromInstanceID, SDL_JoystickFromInstanceID)

#define TORVANE_TTF_FUNCTIONS(X) \
    X(init, TTF_Init) X(quit, TTF_Quit) X(openFont, TTF_OpenFont) X(closeFont, TTF_CloseFont) \
    X(setFontHinting, TTF_SetFontHinting) X(setFontSize, TTF_SetFontSize) X(setFontStyle, TTF_SetFontStyle) \
    X(fontAscent, TTF_FontAscent) X(glyphIsProvided32, TTF_GlyphIsProvided32) X(glyphMetrics32, TTF_GlyphMetrics32) \
    X(sizeUTF8, TTF_SizeUTF8) X(renderUTF8_Blended, TTF_RenderUTF8_Blended)
// clang-format on

TORVANE_LIBRARY_STRUCT(SdlLibrary, TORVANE_SDL_FUNCTIONS)
TORVANE_LIBRARY_STRUCT(TtfLibrary, TORVANE_TTF_FUNCTIONS)

/// SDL's functions, opened at the first call.
const SdlLibrary& Sdl();

/// SDL_ttf's functions, opened at the first call.
const TtfLibrary& Ttf();

/// Opens SDL_ttf and SDL on this thread, unless they are being opened already.
void PreloadSdl();

}  // namespace host
