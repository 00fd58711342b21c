#include "progress/SavedProgress.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace tr {

PrefsStore& Prefs(World& world) {
  PrefsStore* store = world.service<PrefsStore>();
  if (!store) {
    // A programmer's mistake, not bad data: every world the game runs in is given a store.
    std::fprintf(stderr, "fatal: the world has no preference store (set one with World::SetService)\n");
    std::abort();
  }
  return *store;
}

}  // namespace tr
