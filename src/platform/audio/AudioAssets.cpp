/*
 * Turns asset files into shared clip and mixer objects. Each loader reads the file through Assets,
 * hands the contents to a parser with the asset path as source name, and returns null on failure.
 * Parser failures arrive as one AudioError message, which is split into file, field and text
 * before joining the DataErrors list. The mixer asset then forwards parameter calls to the mixer
 * it shares.
 */
#include "platform/audio/AudioAssets.h"

#include <cstdint>
#include <span>

#include "platform/audio/AudioError.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipLoader.h"
#include "platform/audio/MixerLoader.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Assert.h"

namespace tr {
namespace {

constexpr std::size_t kMaxClipFileBytes = 64u * 1024u * 1024u;  // about 6 min of 48 kHz stereo WAV

// tr_audio's messages read `<source>: [field "<path>": ]<what>` (DataError's own wording, through
// JsonFieldReader); data errors keep file and field apart, so the asset checker and the game's error
// screen show audio mistakes like every other data mistake.
void AddAudioError(DataErrors& errors, const std::string& path, const AudioError& error) {
  // For path "a.json", the message `a.json: field "x": too big` becomes field `x` and text `too
  // big`; a message without the path prefix is kept from its start.
  std::string_view rest = error.message;
  const std::string prefix = path + ": ";
  if (rest.starts_with(prefix)) rest.remove_prefix(prefix.size());
  std::string field;
  constexpr std::string_view kField = "field \"";
  if (rest.starts_with(kField)) {
    // The search starts after the opening quote. Without a closing `": ` the field stays empty and
    // the whole text is reported; end + 3 skips those three characters.
    if (const std::size_t end = rest.find("\": ", kField.size()); end != std::string_view::npos) {
      field = std::string(rest.substr(kField.size(), end - kField.size()));
      rest.remove_prefix(end + 3);
    }
  }
  errors.Add({path, "", field, rest.empty() ? std::string("cannot be loaded") : std::string(rest)});
}

}  // namespace

std::shared_ptr<AudioClipFile> AudioClipFile::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  // The suffix alone picks the decoder, and matching is case-sensitive: ".wav" and ".WAV" pass,
  // ".Wav" is rejected before anything is read.
  const bool synth = path.ends_with(".sfx.json");
  const bool wav = path.ends_with(".wav") || path.ends_with(".WAV");
  if (!synth && !wav) {
    errors.Add({path, "", "", "not a clip: expected a .wav or .sfx.json file"});
    return nullptr;
  }
  std::string bytes;
  if (!assets.ReadText(path, bytes, errors, kMaxClipFileBytes)) return nullptr;

  const std::string name = ClipNameFromPath(path);
  AudioError error;
  ClipPtr clip;
  if (synth) {
    clip = LoadSynthClipText(bytes, path, name, kClipAssetSampleRate, error);
  } else {
    // WAV data is binary held in a string; this views the same bytes as unsigned without copying,
    // so `bytes` must stay alive while parsing.
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    clip = ParseWav(data, path, name, kClipAssetSampleRate, error);
  }
  if (!clip) {
    AddAudioError(errors, path, error);
    return nullptr;
  }
  auto asset = std::make_shared<AudioClipFile>();
  asset->name = name;
  asset->clip = std::move(clip);
  return asset;
}

AudioMixerFile::AudioMixerFile(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {
  TR_ASSERT(mixer_, "AudioMixerFile: the mixer must not be null");
}

std::shared_ptr<AudioMixerFile> AudioMixerFile::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  std::string text;
  if (!assets.ReadText(path, text, errors)) return nullptr;
  AudioError error;
  std::optional<AudioMixer> mixer = ParseMixer(text, path, error);
  if (!mixer) {
    AddAudioError(errors, path, error);
    return nullptr;
  }
  return std::make_shared<AudioMixerFile>(std::make_shared<AudioMixer>(std::move(*mixer)));
}

// Const protects the pointer, not the mixer behind it, so every holder of this mixer sees the
// change.
bool AudioMixerFile::SetFloat(std::string_view name, float dB) const { return mixer_->SetFloat(name, dB); }

float AudioMixerFile::GetFloat(std::string_view name) const { return mixer_->GetFloat(name).value_or(0.0f); }

bool AudioMixerFile::HasParameter(std::string_view name) const { return mixer_->GetFloat(name).has_value(); }

}  // namespace tr
