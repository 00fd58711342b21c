// What follows a preference write that has reached its file. On a desktop nothing: the file system is the
// storage, and SQLite has synced it. In a browser the file system lives in memory and its folder is copied
// to the browser's storage after each write (src/platform/web/WebPrefsDurability.cpp).
#pragma once

#include <filesystem>

namespace tr {

void AfterDurableWrite(const std::filesystem::path& file);

}  // namespace tr
