/*
 * Runs AudioEngine against SDL's dummy driver and against a driver name that cannot be opened, and
 * checks what the game side can observe. The first test starts voices, polls with Update until the
 * device thread has played them out, then stops a loop across a pause. The second checks that the
 * engine falls back to the headless backend, warns once and still accepts sounds. Both tests build
 * their settings through one helper, which collects the engine's warnings in a vector owned by the
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSignals.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/HeadlessAudioBackend.h"

namespace tr {
namespace {

// SDL's "dummy" driver runs the real device thread and callback without sound hardware, so these
// tests exercise the hand-over between the game thread and the mixing thread.
AudioEngineSettings DeviceSettings(const char* driver, std::vector<std::string>& warnings) {
  AudioEngineSettings s;
  s.output = AudioOutput::Device;
  s.deviceDriver = driver;
  s.bufferFrames = 256;
  // The callback holds a reference, so the vector has to outlive the engine. Both tests declare it
  // before the engine, which means it is destroyed after it.
  s.warn = [&warnings](const std::string& message) { warnings.push_back(message); };
  return s;
}

TEST(SdlAudioBackend, DeviceThreadPlaysVoicesOutAndReportsThemFinished) {
  std::vector<std::string> warnings;
  AudioEngine engine(DeviceSettings("dummy", warnings));
  // A fallback to another backend would make the rest of the test meaningless, so it stops here
  // and prints the first warning as the reason.
  ASSERT_EQ(engine.BackendName(), "sdl") << (warnings.empty() ? "" : warnings[0]);
  const ClipPtr blip = test::ConstantClip(0.1f, engine.SampleRate() / 20, engine.SampleRate(), "blip");  // 50 ms
  const ClipPtr loop = test::ConstantClip(0.1f, engine.SampleRate() / 20, engine.SampleRate(), "loop");
  for (int i = 0; i < 10; ++i) engine.PlayOneShot(1, blip);
  engine.Play(2, loop, {"", 0.5f, true});
  engine.Mixer().SetGroupVolume(engine.Mixer().Root(), -6.0f);

  // Wait on the device's clock, with a generous bound: only the outcome is checked, not the time.
  const auto start = std::chrono::steady_clock::now();
  while (engine.IsPlaying(1) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    engine.Update(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(engine.IsPlaying(1));
  EXPECT_TRUE(engine.IsPlaying(2));

  engine.Pause();
  engine.Stop(2);
  engine.Resume();
  // The bound still counts from the start of the test, so both waits share the same ten seconds.
  while (engine.ActiveVoices() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    engine.Update(0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(engine.IsPlaying(2));
  EXPECT_TRUE(warnings.empty());
}

TEST(SdlAudioBackend, MissingDeviceFallsBackToHeadlessWithOneWarning) {
  std::vector<std::string> warnings;
  AudioEngine engine(DeviceSettings("no-such-driver", warnings));
  EXPECT_EQ(engine.BackendName(), "headless");
  // An ASSERT, because the lines below index warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("playing without sound"), std::string::npos) << warnings[0];
  EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
  engine.PlayOneShot(1, test::ConstantClip(0.1f, 100));
  EXPECT_EQ(engine.Headless()->played().size(), 1u);
}

}  // namespace
}  // namespace tr
