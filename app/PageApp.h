// PageApp (web build): the game that main() leaves running in the browser page, and the functions the
// page's scripts call on it (exported from the module; see src/platform/web/README.md).
#pragma once

#include <memory>

#include "app/GameApp.h"

namespace tr {

// Keeps `game` for the life of the page and runs it: in a window the browser's frames go on after this
// returns. The exit code is Run()'s.
int RunInPage(std::unique_ptr<GameApp> game);

}  // namespace tr
