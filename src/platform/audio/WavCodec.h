// Reading and writing RIFF/WAVE files of 16-bit PCM, mono or stereo, at any rate.
// Decoded clips are resampled to the rate the caller mixes at; other encodings are refused by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioError.h"

namespace tr {

// Decodes WAV bytes into a clip named `name`, resampled to `sampleRate` Hz (0 keeps the file's rate).
// On bad data returns null and sets `error` to "<source>: <what is wrong>", where `source` names the
// file in messages.
ClipPtr ParseWav(std::span<const uint8_t> bytes, const std::string& source, const std::string& name, int sampleRate,
                 AudioError& error);

// Reads and decodes a WAV file; the clip is named after the file (see ClipNameFromPath).
ClipPtr LoadWav(const std::filesystem::path& path, int sampleRate, AudioError& error);

// Encodes a clip as 16-bit PCM WAV at the clip's own rate (samples are clamped to [-1, 1]).
std::vector<uint8_t> EncodeWav16(const AudioClip& clip);

// Writes EncodeWav16(clip) to `path`; false with `error` set when the file cannot be written.
bool SaveWav(const std::filesystem::path& path, const AudioClip& clip, AudioError& error);

}  // namespace tr
