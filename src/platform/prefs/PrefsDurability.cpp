/*
 * An empty hook: callers need no platform check after a write.
 */
#include "platform/prefs/PrefsDurability.h"

namespace tr {

void AfterDurableWrite(const std::filesystem::path&) {}

}  // namespace tr
