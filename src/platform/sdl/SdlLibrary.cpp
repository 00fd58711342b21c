#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace tr {
namespace {

// The soname of SDL 2's runtime package: the library the game was built against.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

struct Loaded {
  SdlApi api;
  std::string error;  // empty when the table is complete
};

template <typename Function>
bool Resolve(void* library, const char* symbol, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(library, symbol));
  if (out == nullptr && error.empty()) error = std::string(kSdlLibrary) + " has no " + symbol;
  return out != nullptr;
}

Loaded Load() {
  Loaded loaded;
  void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    loaded.error = std::string("cannot load SDL2: ") + (why != nullptr ? why : kSdlLibrary);
    return loaded;
  }
#define TR_SDL_RESOLVE(name) Resolve(library, "SDL_" #name, loaded.api.name, loaded.error);
  TR_SDL_FUNCTIONS(TR_SDL_RESOLVE)
#undef TR_SDL_RESOLVE
  return loaded;
}

}  // namespace

const SdlApi* LoadSdl(std::string& error) {
  static const Loaded loaded = Load();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace tr
