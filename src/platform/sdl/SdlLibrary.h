// SdlLibrary: SDL2, loaded into the process the first time a window or a sound device asks for it.
// Debian's SDL links some fifty display, sound and codec libraries; mapping and relocating them was
// most of the cost of starting the headless game, which needs none of them. The engine calls SDL only
// through the table below, so a headless run never loads it. A build that links SDL instead (a phone
// port, where a library cannot be opened by name) fills the same table from the linked functions.
#pragma once

#include <SDL.h>

#include <string>

namespace tr {

// The SDL functions the engine calls. Each entry has the type of the SDL function of the same name.
// (clang-format lays this list out differently at each pass: it stays as written.)
// clang-format off
#define TR_SDL_FUNCTIONS(X)                                                                             \
  X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(Quit) X(GetError)                            \
  X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(GetCurrentAudioDriver)                    \
  X(GetDisplayUsableBounds) X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(SetWindowFullscreen)     \
  X(SetWindowTitle) X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent)         \
  X(GL_SetSwapInterval) X(GL_SwapWindow) X(GL_GetDrawableSize) X(PollEvent) X(StartTextInput)            \
  X(StopTextInput) X(GetCurrentVideoDriver)
// clang-format on

struct SdlApi {
#define TR_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  TR_SDL_FUNCTIONS(TR_SDL_POINTER)
#undef TR_SDL_POINTER
};

// The process's SDL, loaded by the first call and kept until exit (SDL cannot be unloaded safely
// once its threads have run). nullptr, with `error` saying why, when the library cannot be loaded or
// lacks one of the functions; every call gives the same answer.
const SdlApi* LoadSdl(std::string& error);

}  // namespace tr
