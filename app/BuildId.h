// BuildId: what names the build a recording came from — the version and the source commit — and a digest of
// the assets folder, so a replay can tell that it plays on another build or other data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tr {

// "0.1.0+99f1c31a2b" (with "-dirty" when the tree had local changes), or the bare version when the build
// was made outside a git checkout.
std::string BuildId();

// "fnv1a64:<16 hex digits>" over every file of the folder but fonts/ (paths and bytes, in path order): the
// game data a match depends on. "" when the folder cannot be read.
std::string AssetsDigest(const std::filesystem::path& folder);

// "stat:<16 hex digits>" over the same files' paths, sizes, places on disk and modification and change times:
// cheap to take, and different whenever a file was written since (its change time moves). "" when the folder
// cannot be read or a file was changed at or after `settledBefore` (seconds since 1970): a file written
// twice within one tick of the file system's clock would keep its times.
std::string AssetsStamp(const std::filesystem::path& folder, std::int64_t settledBefore);

}  // namespace tr
