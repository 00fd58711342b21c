// Audio assets as the data loader sees them: clips ("audio/fall.sfx.json" synthesised, or a .wav) and the
// mixer ("audio/main.mixer.json"). Both load through Assets, so errors name the asset path and each file
// is decoded once per Assets. Playing them is AudioSource's and AudioSystem's business, not this file's.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/data/Assets.h"

namespace tr {

class AudioMixer;

// Clip assets are decoded at this one rate whatever the output runs at. A device that opens at another
// rate steps through them with linear interpolation while mixing, so a clip never needs decoding twice.
inline constexpr int kClipAssetSampleRate = 48000;  // Hz

struct AudioClipFile {
  std::string name;  // clip name, "fall" for "audio/fall.sfx.json"
  ClipPtr clip;      // decoded samples at kClipAssetSampleRate; never null in a loaded asset

  // Loads a .wav (16-bit PCM, resampled at load) or a .sfx.json (rendered at load). Errors name the file.
  static std::shared_ptr<AudioClipFile> LoadAsset(Assets& assets, const std::string& path, DataErrors& errors);
};

// The mixer asset. Readers hold it const like every asset, yet its exposed parameters are live state:
// the game turns music and effects down through the asset the scene references, and the audio system
// plays through the very same AudioMixer, so a change is heard from the next audio update on.
class AudioMixerFile {
 public:
  // `mixer` must not be null.
  explicit AudioMixerFile(std::shared_ptr<AudioMixer> mixer);

  // Reads a *.mixer.json (see the audio README for its layout). Errors name the file and the field.
  static std::shared_ptr<AudioMixerFile> LoadAsset(Assets& assets, const std::string& path, DataErrors& errors);

  // Sets an exposed parameter in dB (0 = full, -80 = silent; clamped to [-80, 20]).
  // False, changing nothing, when the mixer exposes no parameter of that name.
  bool SetFloat(std::string_view name, float dB) const;
  // The parameter's current value in dB; 0 for a name the mixer does not expose (see HasParameter).
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // The mixer the audio system routes every voice through; never null.
  const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }

 private:
  std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace tr
