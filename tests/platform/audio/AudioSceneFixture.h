// A headless engine with the audio system, loading scenes from tests/platform/audio/scene_data. Each test
// picks the output (the headless recorder, or an offline mix it can listen to) before loading a scene.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/engine/Engine.h"

namespace tr::audio_test {

inline constexpr const char* kSceneData = TR_SOURCE_DIR "/tests/platform/audio/scene_data";

// Stands in for the game's sound manager: it only holds the mixer asset, as scene data would give it.
class MixerHolder : public Component {
 public:
  std::shared_ptr<const AudioMixerFile> mainMixer;
  static void Describe(TypeBuilder<MixerHolder>& t) { t.Field("mainMixer", &MixerHolder::mainMixer); }
};

inline EngineSettings SceneEngineSettings() {
  EngineSettings s;
  s.assetsDir = kSceneData;
  return s;
}

class AudioScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AudioScene() : engine(SceneEngineSettings()) {
    RegisterAudioComponents(engine.registry());
    engine.registry().Register<MixerHolder>("MixerHolder");
  }

  // Settings whose warnings land in `warnings`.
  AudioSystemSettings Settings(AudioOutput output = AudioOutput::Headless) {
    AudioSystemSettings settings;
    settings.engine.output = output;
    settings.engine.warn = [this](const std::string& line) { warnings.push_back(line); };
    return settings;
  }
  // Adds the audio system as the app does: an engine system and the world's audio service.
  void StartAudio(const AudioSystemSettings& settings) {
    auto system = std::make_unique<AudioSystem>(engine.world(), settings);
    audio = system.get();
    engine.world().SetService(audio);
    engine.AddSystem(std::move(system));
  }
  void StartAudio(AudioOutput output = AudioOutput::Headless) { StartAudio(Settings(output)); }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine.builder().LoadScene("scenes/" + scene, errors)) << errors.ToString();
  }
  void Frame() { engine.RunFrame(kFrame); }
  void Simulate(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
  }
  double Now() { return engine.world().time().time; }

  // The source on the named object; the test stops when either is missing.
  AudioSource& Source(const std::string& objectName) {
    SceneObject* o = engine.world().FindObjectNamed(objectName);
    AudioSource* s = o ? o->GetComponent<AudioSource>() : nullptr;
    if (!s) {
      std::fprintf(stderr, "no object \"%s\" with an AudioSource in the scene\n", objectName.c_str());
      std::abort();
    }
    return *s;
  }
  std::shared_ptr<const AudioClipFile> Clip(const std::string& path) {
    auto clip = engine.assets().Load<AudioClipFile>(path, errors);
    EXPECT_TRUE(clip) << errors.ToString();
    return clip;
  }
  const std::deque<PlayedSound>& Played() const {
    static const std::deque<PlayedSound> kNone;
    const HeadlessAudioBackend* recorder = audio ? audio->engine().Headless() : nullptr;
    return recorder ? recorder->played() : kNone;
  }

  std::vector<std::string> warnings;  // before the engine: the system may warn until it is gone
  DataErrors errors;
  Engine engine;
  AudioSystem* audio = nullptr;  // owned by the engine
};

}  // namespace tr::audio_test
