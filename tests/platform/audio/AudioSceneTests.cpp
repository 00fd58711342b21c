/*
 * Checks sound from the component level: calls on AudioSource reach the engine through the world's
 * AudioSystem, and the result is read back as recorded sounds, voice counts or mixed samples.
 * StartAudio normally comes before Load, because playOnAwake sources start while the scene is
 * being built; two tests load first to see what sources do without a system. Game time advances in
 * frames of 1/60 s. The scene's looping music holds a voice of its own once it has started, so
 * voice counts include it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioSceneFixture.h"
#include "AudioTestSignals.h"
#include "platform/audio/OfflineAudioBackend.h"

namespace tr::audio_test {
namespace {

TEST_F(AudioScene, SourcesPlayTheirClipThroughTheirGroupAtTheGameTimeAsked) {
  StartAudio();
  Load("sources.json");
  AudioSource& music = Source("Music");
  AudioSource& effects = Source("Effects");

  // playOnAwake: the music starts while the scene is created, before its first frame.
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "hum");
  EXPECT_EQ(Played()[0].group, "Music");
  EXPECT_TRUE(Played()[0].loop);
  EXPECT_DOUBLE_EQ(Played()[0].time, 0.0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(effects.isPlaying());

  // Thirty frames move the clock off zero, so the time recorded for the beep can be told from that
  // of a sound started at load.
  Simulate(0.5f);
  effects.Play();
  ASSERT_EQ(Played().size(), 2u);
  const PlayedSound& beep = Played()[1];
  EXPECT_EQ(beep.clip, "beep");
  EXPECT_EQ(beep.group, "SFX") << "the default output";
  EXPECT_DOUBLE_EQ(beep.time, Now()) << "recorded in the frame that played it";
  EXPECT_FALSE(beep.oneShot);
  EXPECT_FALSE(beep.loop);
  EXPECT_NE(beep.source, Played()[0].source);
  EXPECT_TRUE(effects.isPlaying());

  Simulate(0.5f);  // the beep lasts a quarter of a second
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_TRUE(music.isPlaying()) << "a looping clip plays on";
}

TEST_F(AudioScene, OneShotsOfOneClipOverlapAndPlayReplacesOnlyTheOwnClip) {
  StartAudio();
  Load("sources.json");
  AudioSource& effects = Source("Effects");
  const auto beep = Clip("audio/beep.sfx.json");
  const AudioEngine& voices = audio->engine();
  const int music = voices.ActiveVoices();

  effects.PlayOneShot(beep);
  // One frame is 1/60 s, well within the quarter-second beep, so the first shot still sounds when
  // the second starts, and their recorded times differ.
  Frame();
  effects.PlayOneShot(beep);
  ASSERT_EQ(Played().size(), 3u);
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(Played()[i].clip, "beep");
    EXPECT_EQ(Played()[i].group, "SFX");
    EXPECT_TRUE(Played()[i].oneShot);
  }
  EXPECT_GT(Played()[2].time, Played()[1].time);
  EXPECT_EQ(voices.ActiveVoices(), music + 2) << "the second one-shot does not cut the first";

  effects.Play();
  effects.Play();
  EXPECT_EQ(voices.ActiveVoices(), music + 3) << "the second Play replaced the first; the one-shots go on";

  Simulate(0.5f);
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_EQ(voices.ActiveVoices(), music);
}

TEST_F(AudioScene, StopFromDataSilencesTheOwnClipAndTheOneShotsOfThatSourceOnly) {
  StartAudio();
  Load("sources.json");
  AudioSource& music = Source("Music");
  AudioSource& effects = Source("Effects");
  const ComponentRegistry& registry = engine.registry();

  // Invoke finds the method by its registered name, so this also covers the registration done by
  // RegisterAudioComponents.
  ASSERT_TRUE(registry.Invoke(effects, "Play", {}));
  effects.PlayOneShot(Clip("audio/beep.sfx.json"));
  EXPECT_TRUE(effects.isPlaying());
  ASSERT_TRUE(registry.Invoke(effects, "Stop", {}));
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_TRUE(music.isPlaying()) << "other sources play on";

  ASSERT_TRUE(registry.Invoke(music, "Stop", {}));
  EXPECT_FALSE(music.isPlaying());
  Frame();
  EXPECT_EQ(audio->engine().ActiveVoices(), 0);
  EXPECT_EQ(Played().size(), 3u) << "stopping starts nothing";
}

TEST_F(AudioScene, ADisabledOrDestroyedSourceFallsSilent) {
  StartAudio();
  Load("sources.json");
  AudioSource& music = Source("Music");

  music.SetEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  music.Play();
  music.PlayOneShot(Clip("audio/beep.sfx.json"));
  EXPECT_FALSE(music.isPlaying()) << "a disabled source plays nothing";
  music.SetEnabled(true);
  EXPECT_TRUE(music.isPlaying()) << "playOnAwake starts it again on enabling";

  AudioSource& effects = Source("Effects");
  effects.Play();
  engine.world().Destroy(effects.object());
  // Counted before the next frame, so the voice has to end with Destroy itself and not at a later
  // update. `effects` is not used from here on, as its object may be gone.
  EXPECT_EQ(audio->engine().ActiveVoices(), 1) << "only the music is left";
  Frame();
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioScene, MusicVolumeSetThroughTheSceneMixerAssetSilencesOnlyTheMusicGroup) {
  StartAudio(AudioOutput::Offline);
  Load("sources.json");
  const auto* settings = engine.world().FindComponentOfType<MixerHolder>();
  ASSERT_TRUE(settings && settings->mainMixer);
  // Compares pointers. If the scene had its own copy of the mixer, a volume changed through the
  // component would not reach the engine.
  ASSERT_EQ(settings->mainMixer, audio->mixer()) << "the scene and the audio system share one asset";
  const AudioMixerFile& mainMixer = *settings->mainMixer;

  auto& offline = dynamic_cast<OfflineAudioBackend&>(audio->engine().Backend());
  const AudioMixer& engineMixer = audio->engine().Mixer();
  const int musicGroup = engineMixer.FindGroup("Music");
  const int sfxGroup = engineMixer.FindGroup("SFX");
  ASSERT_GE(musicGroup, 0);
  ASSERT_GE(sfxGroup, 0);
  // The level of 0.2 s of mix, after one frame for the short fade that follows a change.
  auto level = [&] {
    Frame();
    offline.ClearOutput();
    Simulate(0.2f);
    return test::Rms(offline.output());
  };

  const double full = level();
  EXPECT_GT(full, 0.1) << "the music is heard";

  // What a sound switch does.
  ASSERT_TRUE(mainMixer.SetFloat("musicVolume", -80.0f));
  // Read without a frame in between: the gain follows SetFloat at once, while the mixed output
  // needs the fade frame that level() runs first.
  EXPECT_EQ(engineMixer.GroupGain(musicGroup), 0.0f);
  EXPECT_EQ(engineMixer.GroupGain(sfxGroup), 1.0f);
  EXPECT_EQ(level(), 0.0) << "exactly silent";
  EXPECT_TRUE(Source("Music").isPlaying()) << "muted, not stopped";

  AudioSource& effects = Source("Effects");
  // level() runs 1 + 12 frames, about 0.22 s, which nearly uses up the quarter-second beep;
  // looping keeps it sounding throughout.
  effects.loop = true;
  effects.Play();
  EXPECT_GT(level(), 0.05) << "effects are heard through the muted music";
  // Has to stop before the last measurement, or the looping beep would add to the music's level.
  effects.Stop();

  ASSERT_TRUE(mainMixer.SetFloat("musicVolume", 0.0f));
  EXPECT_EQ(engineMixer.GroupGain(musicGroup), 1.0f);
  EXPECT_NEAR(level(), full, full * 0.05) << "back at full level";
}

TEST_F(AudioScene, PausedAudioHoldsItsVoicesWhileGameTimeGoesOn) {
  StartAudio();
  Load("sources.json");
  AudioSource& effects = Source("Effects");
  effects.Play();
  audio->SetPaused(true);
  EXPECT_TRUE(audio->paused());
  Simulate(1.0f);
  EXPECT_TRUE(effects.isPlaying()) << "a quarter-second beep held through a second of pause";
  audio->SetPaused(false);
  // Half a second is more than the quarter second the beep has at most left, so it runs out now
  // that its clock moves again.
  Simulate(0.5f);
  EXPECT_FALSE(effects.isPlaying());
}

TEST_F(AudioScene, WithoutAnAudioSystemSourcesDoNothingUntilOneArrives) {
  Load("sources.json");  // the music's playOnAwake finds no system
  AudioSource& effects = Source("Effects");
  effects.Play();
  effects.PlayOneShot(Clip("audio/beep.sfx.json"));
  EXPECT_FALSE(effects.isPlaying());
  effects.Stop();
  Simulate(0.1f);
  EXPECT_FALSE(Source("Music").isPlaying());

  // The music's moment to start was at load, and a system that arrives later does not make up for
  // it: the record below holds the beep alone.
  StartAudio();
  effects.Play();
  EXPECT_TRUE(effects.isPlaying());
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "beep");
}

TEST_F(AudioScene, ASystemThatGoesAwayLeavesSourcesQuietRatherThanDangling) {
  Load("sources.json");
  AudioSource& effects = Source("Effects");
  {
    // A local system, set as the service but not handed to the engine, so the end of this block
    // destroys it while the sources live on. The fixture's `audio` stays null here.
    AudioSystem system(engine.world(), false);
    engine.world().SetService(&system);
    EXPECT_EQ(system.engine().BackendName(), "headless");
    effects.Play();
    EXPECT_TRUE(effects.isPlaying());
  }
  // The test does not clear the service itself, so a null here means that the system withdrew as
  // it was destroyed.
  EXPECT_EQ(engine.world().service<AudioSystem>(), nullptr);
  effects.Play();
  effects.Stop();
  EXPECT_FALSE(effects.isPlaying());
}

TEST_F(AudioScene, AMissingMixerWarnsOnceAndSoundsPlayThroughTheRoot) {
  AudioSystemSettings settings = Settings();
  settings.mixerPath = "audio/none.mixer.json";
  StartAudio(settings);
  // The warning comes while the system is being set up, before any scene is loaded or sound asked
  // for.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("audio/none.mixer.json"), std::string::npos) << warnings[0];
  EXPECT_EQ(audio->mixer(), nullptr);

  Load("sources.json");
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].group, "Master");
  EXPECT_TRUE(Source("Music").isPlaying());
}

TEST_F(AudioScene, NoSoundDeviceFallsBackToHeadlessWithOneWarning) {
  AudioSystemSettings settings = Settings(AudioOutput::Device);
  // Names a driver that does not exist, so opening the device fails on machines with and without
  // sound hardware.
  settings.engine.deviceDriver = "no-such-driver";
  StartAudio(settings);
  EXPECT_EQ(audio->engine().BackendName(), "headless");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "one line";
  Load("sources.json");
  EXPECT_EQ(Played().size(), 1u) << "the game plays on without sound";
}

TEST_F(AudioScene, AMissingClipIsADataErrorNamingTheFileAndWhereItIsUsed) {
  StartAudio();
  // Called directly, because the fixture's Load() asserts that loading succeeds.
  EXPECT_FALSE(engine.builder().LoadScene("scenes/missing_clip.json", errors));
  const std::string all = errors.ToString();
  // One text must name the missing file, the other the scene, object and field that ask for it.
  EXPECT_NE(all.find("audio/missing.sfx.json: no such asset"), std::string::npos) << all;
  EXPECT_NE(all.find("scenes/missing_clip.json: object \"Effects\": field \"AudioSource.clip\""), std::string::npos)
      << all;
  EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace tr::audio_test
