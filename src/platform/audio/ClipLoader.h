// Loads a clip asset by its file type: recorded sound (.wav) or a synthesised one (.sfx.json).
// Does not cache; see ClipCache for sharing one decoded clip between sources.
#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

namespace tr {

// The name a clip file gives its clip: "audio/jump.sfx.json" -> "jump", "fx/hit.wav" -> "hit".
std::string ClipNameFromPath(const std::filesystem::path& path);

// Loads `path` at `sampleRate` Hz; null with `error` ("<file>: <what>") on failure.
ClipPtr LoadClip(const std::filesystem::path& path, int sampleRate, AudioError& error);

// Renders the JSON text of a synthesised clip; `source` names the file in messages.
ClipPtr LoadSynthClipText(const std::string& text, const std::string& source, const std::string& name, int sampleRate,
                          AudioError& error);

}  // namespace tr
