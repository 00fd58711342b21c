// The SDL table of a build that links SDL (the web build, where no library is opened by name).
#include "platform/sdl/SdlLibrary.h"

namespace tr {

const SdlApi* LoadSdl(std::string&) {
  static const SdlApi api = [] {
    SdlApi linked;
#define TR_SDL_LINKED(name) linked.name = &::SDL_##name;
    TR_SDL_FUNCTIONS(TR_SDL_LINKED)
#undef TR_SDL_LINKED
    return linked;
  }();
  return &api;
}

}  // namespace tr
