/*
 * Picks a loader by the end of the file name: a synthesised clip is read as text, parsed and
 * rendered, while a .wav goes to the WAV loader.
 */
#include "platform/audio/ClipLoader.h"

#include "platform/audio/SynthParser.h"
#include "platform/audio/SynthRenderer.h"
#include "platform/audio/WavCodec.h"
#include "platform/data/JsonFieldReader.h"

namespace tr {
namespace {

constexpr std::string_view kSynthSuffix = ".sfx.json";

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first: with a shorter text the unsigned subtraction would wrap and
  // substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string ClipNameFromPath(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  // stem() drops just the last extension and would turn "jump.sfx.json" into "jump.sfx", so the
  // whole suffix is cut here.
  if (EndsWith(file, kSynthSuffix)) return file.substr(0, file.size() - kSynthSuffix.size());
  return path.stem().string();
}

ClipPtr LoadSynthClipText(const std::string& text, const std::string& source, const std::string& name, int sampleRate,
                          AudioError& error) {
  const std::optional<SynthDesc> desc = ParseSynth(text, source, error);
  if (!desc) return nullptr;
  return RenderSynth(*desc, name, sampleRate);
}

ClipPtr LoadClip(const std::filesystem::path& path, int sampleRate, AudioError& error) {
  const std::string file = path.generic_string();
  // Matches the full suffix and its case, so a plain "jump.json" falls through to the unknown type
  // error.
  if (EndsWith(file, kSynthSuffix)) {
    std::string text;
    if (!ReadTextFile(file, text, error.message)) return nullptr;
    return LoadSynthClipText(text, file, ClipNameFromPath(path), sampleRate, error);
  }
  if (path.extension() == ".wav" || path.extension() == ".WAV") return LoadWav(path, sampleRate, error);
  error.message = file + ": unknown clip type (expected a .wav or .sfx.json file)";
  return nullptr;
}

}  // namespace tr
