// TemplateCheckCache: where the game keeps its record of templates already checked clean, and the identity
// of the content that record holds for — this build of the game and these assets — so that a changed
// template, scene, skin or names file, or a new build, is checked again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/data/TemplateCheckRecord.h"
#include "platform/prefs/PrefsPath.h"

namespace tr {

// In order: nothing with `--no-cache`, the `--cache-dir` folder, $XDG_CACHE_HOME/tumblerun (when absolute),
// $HOME/.cache/tumblerun. Empty when none is known (nothing is kept then).
std::filesystem::path ResolveCacheFolder(const Options& options, const EnvironmentLookup& environment);

// "build <id> exe <linker build id> assets <digest>": the build, the executable itself (a rebuild from an
// unchanged tree still differs) and every byte of the assets. Empty when any of them cannot be read.
std::string ContentIdentity(const std::filesystem::path& assetsFolder, const std::filesystem::path& cacheFolder);

// AssetsDigest() of the folder, read from `cacheFolder` when the assets' AssetsStamp() is the one it was
// noted with (no file of the folder written since), else computed and noted there. Computed when
// `cacheFolder` is empty or a file changed at or after `settledBefore`; a damaged or unwritable note only
// means computing it.
std::string AssetsDigestThroughStamp(const std::filesystem::path& assetsFolder,
                                     const std::filesystem::path& cacheFolder, std::int64_t settledBefore);

// The record for this run: kept in the cache folder under this content's identity, or keeping nothing.
TemplateCheckRecord OpenTemplateCheckRecord(const Options& options, const std::filesystem::path& assetsFolder);

}  // namespace tr
