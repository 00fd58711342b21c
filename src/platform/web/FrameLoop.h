// The web build's frame loop: the browser calls `frame` once per animation frame (its refresh, paused
// while the page is hidden) instead of a loop that would block the page. It stops when `frame` returns
// false. One loop per page; starting another replaces it.
#pragma once

#include <functional>

namespace tr::web {

void RunFrameLoop(std::function<bool()> frame);

}  // namespace tr::web
