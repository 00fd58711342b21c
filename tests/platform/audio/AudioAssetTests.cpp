/*
 * Loads audio clips and mixers through Assets and checks both outcomes: a failure returns nothing
 * and adds a DataError with file, field and message, while a success is cached, so loading the
 * same path again returns the same object. Clip decoding runs in a temporary folder filled by the
 * test; the failure cases read fixed scene data, and the volume test uses the shipped mixer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "AudioSceneFixture.h"
#include "AudioTestSignals.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavCodec.h"

namespace tr::audio_test {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own under the system's temporary folder, removed afterwards.
class TempAssets {
 public:
  // The process id keeps test processes running at the same time out of each other's folders.
  TempAssets() : root_(fs::temp_directory_path() / ("tr_audio_assets_" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left behind, so no old file can be
    // loaded by mistake.
    fs::remove_all(root_);
    fs::create_directories(root_ / "audio");
  }
  ~TempAssets() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do. A
    // folder that cannot be removed is simply left.
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

TEST(AudioClipAsset, BadClipsAreDataErrorsNamingTheFileAndTheField) {
  Assets assets(kSceneData);
  struct Case {
    const char* path;
    const char* field;
    const char* says;
  };
  for (const Case& c : {Case{"audio/missing.wav", "", "no such asset"},
                        Case{"audio/main.mixer.json", "", "expected a .wav or .sfx.json file"},
                        Case{"audio/bad_wave.sfx.json", "notes[0].wave", "kazoo"}}) {
    // A new list for each case means the single entry checked below belongs to this path.
    DataErrors errors;
    EXPECT_FALSE(assets.Load<AudioClipFile>(c.path, errors)) << c.path;
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    const DataError& e = errors.all()[0];
    EXPECT_EQ(e.file, c.path);
    EXPECT_EQ(e.field, c.field) << e.ToString();
    EXPECT_NE(e.message.find(c.says), std::string::npos) << e.ToString();
    EXPECT_EQ(e.message.find(c.path), std::string::npos) << "the file is named once: " << e.ToString();
  }
}

TEST(AudioClipAsset, ClipsDecodeAtTheAssetRateOncePerAssetsFolder) {
  TempAssets temp;
  AudioError saveError;
  // Half a second at 22050 Hz is 11025 samples. Loading has to convert them to the asset rate, not
  // just relabel them: read as 44100 Hz they would last 0.25 s, which the duration check at the
  // end would catch.
  const auto recorded = std::make_shared<const AudioClip>("tone", 22050, 1, test::Sine(440.0, 0.5, 22050));
  ASSERT_TRUE(SaveWav(temp.root() / "audio/tone.wav", *recorded, saveError)) << saveError.message;
  ASSERT_TRUE(fs::copy_file(fs::path(kSceneData) / "audio/beep.sfx.json", temp.root() / "audio/beep.sfx.json"));

  Assets assets(temp.root());
  DataErrors errors;
  for (const char* path : {"audio/tone.wav", "audio/beep.sfx.json"}) {
    const auto clip = assets.Load<AudioClipFile>(path, errors);
    ASSERT_TRUE(clip) << errors.ToString();
    ASSERT_TRUE(clip->clip);
    // The asset is named after its path, and the decoded clip inside carries the same name.
    EXPECT_EQ(clip->name, Assets::AssetName(path));
    EXPECT_EQ(clip->clip->name(), clip->name);
    EXPECT_EQ(clip->clip->sampleRate(), kClipAssetSampleRate) << path;
    EXPECT_GT(clip->clip->Peak(), 0.1f) << path;
    // Comparing pointers shows that the second load returned the same object and not an equal
    // copy.
    EXPECT_EQ(assets.Load<AudioClipFile>(path, errors), clip) << "decoded once, shared by every reader";
  }
  EXPECT_NEAR(assets.Load<AudioClipFile>("audio/tone.wav", errors)->clip->Duration(), 0.5, 1e-3);
}

TEST(AudioMixerAsset, TheShippedMixerExposesItsVolumesInDecibels) {
  Assets assets(TR_ASSETS_DIR);
  DataErrors errors;
  const auto mixer = assets.Load<AudioMixerFile>("audio/main.mixer.json", errors);
  ASSERT_TRUE(mixer) << errors.ToString();
  for (const char* parameter : {"masterVolume", "musicVolume", "sfxVolume"}) {
    EXPECT_TRUE(mixer->HasParameter(parameter)) << parameter;
    EXPECT_EQ(mixer->GetFloat(parameter), 0.0f) << parameter;
  }
  const int music = mixer->mixer()->FindGroup("Music");
  // The index is passed to GroupGain below, so a missing group has to stop the test here.
  ASSERT_GE(music, 0);

  struct Case {
    float set;
    float reads;
    float gain;
  };
  // Values are held between -80 and 20 dB, and the gain is 10^(dB / 20), so 20 dB gives 10. The
  // bottom is special: -80 dB would be 0.0001 by that formula, but the expected gain is 0 within
  // 0.00001, which is full silence.
  for (const Case& c :
       {Case{-80.0f, -80.0f, 0.0f}, Case{-200.0f, -80.0f, 0.0f}, Case{0.0f, 0.0f, 1.0f}, Case{50.0f, 20.0f, 10.0f}}) {
    // SetFloat returns true even when it has to limit the value; false is for an unknown
    // parameter.
    EXPECT_TRUE(mixer->SetFloat("musicVolume", c.set));
    EXPECT_EQ(mixer->GetFloat("musicVolume"), c.reads) << c.set;
    EXPECT_NEAR(mixer->mixer()->GroupGain(music), c.gain, 1e-5f) << c.set;
  }

  EXPECT_FALSE(mixer->SetFloat("volume", 0.0f));
  EXPECT_FALSE(mixer->HasParameter("volume"));
  EXPECT_EQ(mixer->GetFloat("volume"), 0.0f);
  EXPECT_EQ(assets.Load<AudioMixerFile>("audio/main.mixer.json", errors), mixer) << "one object holds the values";
}

TEST(AudioMixerAsset, ABrokenMixerIsADataErrorNamingTheFileAndTheField) {
  Assets assets(kSceneData);
  DataErrors errors;
  EXPECT_FALSE(assets.Load<AudioMixerFile>("audio/bad_parent.mixer.json", errors));
  EXPECT_FALSE(assets.Load<AudioMixerFile>("audio/none.mixer.json", errors));
  // Both failed loads add to one list, in the order they were made, so the entries can be checked
  // by index.
  ASSERT_EQ(errors.size(), 2u) << errors.ToString();
  EXPECT_EQ(errors.all()[0].file, "audio/bad_parent.mixer.json");
  // The index in the field path counts from zero, so this is the second group.
  EXPECT_EQ(errors.all()[0].field, "groups[1].parent");
  EXPECT_NE(errors.all()[0].message.find("Nowhere"), std::string::npos) << errors.ToString();
  EXPECT_EQ(errors.all()[1].file, "audio/none.mixer.json");
  EXPECT_NE(errors.all()[1].message.find("no such asset"), std::string::npos) << errors.ToString();
}

}  // namespace
}  // namespace tr::audio_test
