// Reads a mixer asset (*.mixer.json) into an AudioMixer; errors name the file and the field.
// Layout: {"groups": [{"name", "parent", "volumeDb"}], "parameters": [{"name", "group"}]}, the root first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioError.h"
#include "platform/audio/AudioMixer.h"

namespace tr {

// Parses mixer JSON; `source` names the file in messages. The first group is the root and has no
// parent; every other group names a parent listed before it.
std::optional<AudioMixer> ParseMixer(const std::string& text, const std::string& source, AudioError& error);

std::optional<AudioMixer> LoadMixer(const std::filesystem::path& path, AudioError& error);

}  // namespace tr
