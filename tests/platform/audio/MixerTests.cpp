/*
 * Tests the mixer on its own, without an engine: decibel conversion, the group tree with its
 * exposed volume parameters, and the loader's error messages. A parameter is a name for one
 * group's volume, and a group's gain is the product of its own gain and those of its ancestors.
 * Tests that need a full tree parse the JSON below into a fresh mixer, so a volume changed in one
 * test does not reach another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/Decibels.h"
#include "platform/audio/MixerLoader.h"

namespace tr {
namespace {

// Only SFX has a level of its own, which also lowers its child UI. Parents stand before their
// children because the loader accepts as parent only a group already listed.
constexpr const char* kMixer = R"({
  "groups": [
    {"name": "Master"},
    {"name": "Music", "parent": "Master"},
    {"name": "SFX", "parent": "Master", "volumeDb": -6},
    {"name": "UI", "parent": "SFX"}
  ],
  "parameters": [
    {"name": "musicVolume", "group": "Music"},
    {"name": "sfxVolume", "group": "SFX"},
    {"name": "masterVolume", "group": "Master"}
  ]
})";

AudioMixer Load(const char* text = kMixer) {
  AudioError error;
  std::optional<AudioMixer> mixer = ParseMixer(text, "test.mixer.json", error);
  EXPECT_TRUE(mixer) << error.message;
  return mixer ? *mixer : AudioMixer();
}

TEST(Decibels, ConvertToGain) {
  struct Case {
    float db;
    float gain;
    float tolerance;
  };
  // A tolerance of 0 asks for the exact value. The cut at -80 dB is a step: -79.9 dB gives
  // 10^(-79.9/20), about 1.01e-4, while -80 dB gives 0 and not the formula's 1e-4. NaN counts as
  // silence too.
  const std::vector<Case> cases = {
      {0.0f, 1.0f, 0.0f},        {-6.0f, 0.5f, 0.002f},
      {-20.0f, 0.1f, 1e-6f},     {6.0f, 2.0f, 0.01f},
      {-79.9f, 1.01e-4f, 1e-6f}, {-80.0f, 0.0f, 0.0f},
      {-120.0f, 0.0f, 0.0f},     {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(DbToGain(c.db), c.gain, c.tolerance) << c.db << " dB";
  EXPECT_EQ(DbToGain(-80.0f), 0.0f);  // exactly silent, not merely quiet
  EXPECT_NEAR(GainToDb(0.5f), -6.02f, 0.01f);
  // The logarithm of 0 is minus infinity; the floor keeps the result finite.
  EXPECT_EQ(GainToDb(0.0f), kSilentDb);
}

TEST(Mixer, ExposedParametersSetTheirGroupsVolume) {
  AudioMixer mixer = Load();
  EXPECT_EQ(mixer.GetFloat("sfxVolume"), -6.0f);  // the group's level from the asset
  EXPECT_EQ(mixer.GetFloat("musicVolume"), 0.0f);
  EXPECT_TRUE(mixer.SetFloat("musicVolume", -80.0f));
  EXPECT_EQ(mixer.GetFloat("musicVolume"), -80.0f);
  EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("Music")), 0.0f);
  EXPECT_GT(mixer.GroupGain(mixer.FindGroup("SFX")), 0.4f);  // the muted music does not touch effects

  EXPECT_TRUE(mixer.SetFloat("sfxVolume", -300.0f));
  EXPECT_EQ(mixer.GetFloat("sfxVolume"), kSilentDb);  // clamped
  // No parameter has this name: SetFloat returns false, and GetFloat gives an empty result instead
  // of some level.
  EXPECT_FALSE(mixer.SetFloat("voiceVolume", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("voiceVolume"));
}

TEST(Mixer, GroupGainMultipliesDownTheTree) {
  AudioMixer mixer = Load();
  const int ui = mixer.FindGroup("UI");
  EXPECT_NEAR(mixer.GroupGain(ui), 0.5f, 0.002f);  // SFX's -6 dB reaches its child
  mixer.SetFloat("masterVolume", -6.0f);
  // Master's -6 dB multiplies in: 0.501 * 0.501 is about 0.251.
  EXPECT_NEAR(mixer.GroupGain(ui), 0.25f, 0.002f);
  mixer.SetFloat("masterVolume", -80.0f);
  for (int g = 0; g < mixer.GroupCount(); ++g) EXPECT_EQ(mixer.GroupGain(g), 0.0f) << mixer.Group(g).name;
}

TEST(Mixer, RevisionChangesOnlyWithAVolume) {
  AudioMixer mixer = Load();
  const uint64_t before = mixer.Revision();
  // Setting the level a group already has must leave the revision alone, so that a new number
  // stands for a real change.
  mixer.SetFloat("musicVolume", 0.0f);  // already 0
  EXPECT_EQ(mixer.Revision(), before);
  mixer.SetFloat("musicVolume", -10.0f);
  EXPECT_NE(mixer.Revision(), before);
}

TEST(Mixer, BuiltInCodeRefusesBadLinks) {
  AudioMixer mixer;
  EXPECT_EQ(mixer.Group(mixer.Root()).name, "Master");
  // Index 0 is the built-in root, so the first group added gets 1.
  EXPECT_EQ(mixer.AddGroup("Music", 0), 1);
  EXPECT_EQ(mixer.AddGroup("Music", 0), -1);  // taken
  EXPECT_EQ(mixer.AddGroup("Voice", 7), -1);  // no such parent
  EXPECT_TRUE(mixer.ExposeParameter("musicVolume", 1));
  // Refused because the name is taken, even though the group is another one; the next is refused
  // because there is no group 5.
  EXPECT_FALSE(mixer.ExposeParameter("musicVolume", 0));
  EXPECT_FALSE(mixer.ExposeParameter("other", 5));
}

TEST(Mixer, BadAssetsNameTheFileAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each text has one fault, so the message can be tied to it. `expected` need only be part of the
  // message; the first and last cases include the file name as well.
  const std::vector<Case> cases = {
      {R"({})", "test.mixer.json: field \"groups\": missing (expected a list)"},
      {R"({"groups": []})", "field \"groups\": empty"},
      {R"({"groups": [{"name": "Master", "parent": "X"}]})", "field \"groups[0].parent\": the first group is the root"},
      {R"({"groups": [{"name": "Master"}, {"name": "Music"}]})", "field \"groups[1].parent\": missing"},
      {R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Bus"}]})",
       "field \"groups[1].parent\": 'Bus' is not a group listed before"},
      {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
       "field \"groups[1].name\": 'Master' is used"},
      {R"({"groups": [{"parent": ""}]})", "field \"groups[0].name\": missing"},
      {R"({"groups": [{"name": "Master", "volumeDb": 40}]})",
       "field \"groups[0].volumeDb\": expected a number from -80 to"},
      {R"({"groups": [{"name": "Master", "volume": 1}]})",
       "field \"groups[0].volume\": unknown field (known: name, parent, volumeDb)"},
      {R"({"groups": [{"name": "Master"}], "parameters": [{"name": "v", "group": "Music"}]})",
       "field \"parameters[0].group\": 'Music' is not a group"},
      {R"({"groups": [{"name": "Master"}], "parameters": [{"name": "v"}]})", "field \"parameters[0].group\": missing"},
      {R"({"groups": [{"name": "Master"}], "parameters": [{"name": "v", "group": "Master"}, {"name": "v", "group": "Master"}]})",
       "field \"parameters[1].name\": 'v' is exposed twice"},
      {R"({"groups": [{"name": "Master"}], "extra": 1})",
       "test.mixer.json: field \"extra\": unknown field (known: groups, parameters)"},
  };
  for (const Case& c : cases) {
    // Declared per case, so a message left by one case cannot satisfy the next.
    AudioError error;
    EXPECT_FALSE(ParseMixer(c.json, "test.mixer.json", error)) << c.json;
    EXPECT_NE(error.message.find(c.expected), std::string::npos) << c.json << "\n  gave: " << error.message;
  }
}

}  // namespace
}  // namespace tr
