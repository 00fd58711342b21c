/*
 * Tests the WAV reader and writer and the resampler they lead into, mostly on files built in
 * memory. WavBuilder produces a valid 16-bit file unless a field is changed, and Parse hands the
 * bytes to ParseWav under a fixed path that the error checks look for. The tests cover exact
 * decoding, chunk handling, a round trip through EncodeWav16, rate conversion, a table of rejected
 * files, and loading and saving on disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSignals.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/WavCodec.h"

namespace tr {
namespace {

// Writes a WAV header field by field, so each test can break exactly one thing.
struct WavBuilder {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // Covers zero, half scale and both ends of the 16-bit range. Divided by 32768 they become 0,
  // 0.5, -1 and 32767/32768, so only the negative end reaches full scale.
  std::vector<int16_t> samples = {0, 16384, -32768, 32767};
  std::vector<uint8_t> extraChunk;  // placed between fmt and data when not empty ("LIST" chunk)
  int64_t dataSizeDelta = 0;        // lie about the data size
  bool writeFmt = true;
  bool writeData = true;

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the low byte goes first. The cast keeps only the lowest
    // eight bits.
    auto u16 = [&](uint32_t v) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    auto tag = [&](const char* t) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(0);  // patched below
    tag("WAVE");
    if (writeFmt) {
      tag("fmt ");
      // The size of a plain PCM fmt chunk: the six fields below take 2 + 2 + 4 + 4 + 2 + 2 bytes.
      u32(16);
      u16(format);
      u16(channels);
      u32(rate);
      // Bytes per second, then bytes per frame. With the defaults these are 22050 * 16 / 8 = 44100
      // and 2.
      u32(rate * channels * bits / 8);
      u16(static_cast<uint32_t>(channels * bits / 8));
      u16(bits);
    }
    if (!extraChunk.empty()) {
      tag("LIST");
      u32(static_cast<uint32_t>(extraChunk.size()));
      for (uint8_t b : extraChunk) out.push_back(b);
      // RIFF chunks start on even offsets. The pad byte is written but not counted in the chunk's
      // declared size.
      if (extraChunk.size() % 2) out.push_back(0);
    }
    if (writeData) {
      tag("data");
      // Only the declared size is shifted, not the bytes written. Four samples take 8 bytes, so a
      // delta of 100 declares 108.
      u32(static_cast<uint32_t>(static_cast<int64_t>(samples.size() * 2) + dataSizeDelta));
      for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    }
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes, and is known only
    // once everything has been written.
    const auto riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
  }
};

// A rate of 0 keeps the file's own rate, as the first test shows with 22050. Other values ask for
// conversion to that rate.
ClipPtr Parse(const std::vector<uint8_t>& bytes, AudioError& error, int rate = 0) {
  return ParseWav(bytes, "sounds/test.wav", "test", rate, error);
}

TEST(Wav, DecodesMonoSamplesExactly) {
  AudioError error;
  const ClipPtr clip = Parse(WavBuilder{}.Bytes(), error);
  ASSERT_TRUE(clip) << error.message;
  EXPECT_EQ(clip->name(), "test");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
}

TEST(Wav, KeepsStereoChannelOrderAndSkipsOddSizedChunks) {
  WavBuilder wav;
  wav.channels = 2;
  wav.samples = {1000, -1000, 2000, -2000};
  // If the pad byte were not skipped, the search for the data chunk would continue one byte off.
  wav.extraChunk = {'a', 'b', 'c'};  // odd size: the reader must skip its pad byte
  AudioError error;
  const ClipPtr clip = Parse(wav.Bytes(), error);
  ASSERT_TRUE(clip) << error.message;
  ASSERT_EQ(clip->frames(), 2);
  // The second frame is 2000, -2000, so the signs show whether left and right kept their places.
  EXPECT_GT(clip->Frame(1)[0], 0.0f);
  EXPECT_LT(clip->Frame(1)[1], 0.0f);
}

TEST(Wav, AcceptsExtensibleHeaderWithPcmSubFormat) {
  std::vector<uint8_t> bytes = WavBuilder{}.Bytes();
  // Rewrite the fmt chunk as the 40-byte extensible form: tag 0xFFFE, sub-format PCM (1).
  std::vector<uint8_t> ext(bytes.begin(), bytes.begin() + 36);
  ext[16] = 40;
  ext[20] = 0xFE;
  ext[21] = 0xFF;
  const std::vector<uint8_t> tail = {22, 0, 16,   0, 0,    0, 0, 0,    1, 0,    0,    0,
                                     0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  ext.insert(ext.end(), tail.begin(), tail.end());
  ext.insert(ext.end(), bytes.begin() + 36, bytes.end());
  AudioError error;
  const ClipPtr clip = Parse(ext, error);
  ASSERT_TRUE(clip) << error.message;
  EXPECT_EQ(clip->frames(), 4);
}

TEST(Wav, EncodeThenParseRoundTrips) {
  // The sine is generated as one run of 882 values and read as 441 stereo frames. Its pitch does
  // not matter here, only that each value survives.
  const AudioClip original("tone", 44100, 2, test::Sine(440.0, 0.01, 44100 * 2));
  AudioError error;
  const ClipPtr clip = Parse(EncodeWav16(original), error);
  ASSERT_TRUE(clip) << error.message;
  // Sizes are compared first because the loop indexes both vectors. The tolerance of 1/16000 is
  // about two steps of a 16-bit sample.
  ASSERT_EQ(clip->Samples().size(), original.Samples().size());
  for (size_t i = 0; i < original.Samples().size(); ++i)
    EXPECT_NEAR(clip->Samples()[i], original.Samples()[i], 1.0f / 16000.0f);
}

TEST(Wav, ResamplesToTheMixRateKeepingPitchAndLevel) {
  const AudioClip tone("tone", 22050, 1, test::Sine(1000.0, 0.5, 22050));
  AudioError error;
  const ClipPtr clip = Parse(EncodeWav16(tone), error, 48000);
  ASSERT_TRUE(clip) << error.message;
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_EQ(clip->frames(), ResampledFrames(tone.frames(), 22050, 48000));
  // Away from the edges, where the filter sees silence beyond the clip.
  EXPECT_NEAR(test::ZeroCrossingFrequency(clip->Samples(), 48000, 2000, 22000), 1000.0, 5.0);
  // A sine of amplitude 0.5 has an RMS of 0.5 divided by the square root of 2, about 0.354.
  // Conversion must not change that level.
  EXPECT_NEAR(test::Rms(clip->Samples(), 2000, 22000), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(Resampler, DownsamplingRemovesToneAboveTheNewNyquist) {
  // 15 kHz cannot exist at 22050 Hz; without filtering it would fold down to an audible 7 kHz.
  const std::vector<float> high = test::Sine(15000.0, 0.2, 48000);
  const std::vector<float> low = test::Sine(2000.0, 0.2, 48000);
  EXPECT_LT(test::Rms(Resample(high, 1, 48000, 22050), 500, 3500), 0.01);
  EXPECT_NEAR(test::Rms(Resample(low, 1, 48000, 22050), 500, 3500), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(Wav, RejectsBadFilesNamingFileAndProblem) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  // Starts from a fresh valid file each time, so a case differs from a good one only by what its
  // change does.
  const auto with = [](auto change) {
    WavBuilder w;
    change(w);
    return w.Bytes();
  };
  std::vector<uint8_t> notRiff = WavBuilder{}.Bytes();
  notRiff[0] = 'X';
  std::vector<uint8_t> notWave = WavBuilder{}.Bytes();
  notWave[8] = 'A';
  std::vector<uint8_t> cut = WavBuilder{}.Bytes();
  // Removes the last three bytes but leaves the declared data size alone, so the header promises
  // more than the file holds.
  cut.resize(cut.size() - 3);

  const std::vector<Case> cases = {
      {"too short", {'R', 'I', 'F', 'F'}, "too short"},
      {"not RIFF", notRiff, "not a RIFF file"},
      {"not WAVE", notWave, "not WAVE"},
      {"24-bit", with([](WavBuilder& w) { w.bits = 24; }), "24-bit samples"},
      {"8-bit", with([](WavBuilder& w) { w.bits = 8; }), "8-bit samples"},
      {"float", with([](WavBuilder& w) {
         w.format = 3;
         w.bits = 32;
       }),
       "32-bit float"},
      {"compressed", with([](WavBuilder& w) { w.format = 2; }), "compressed format 2"},
      {"six channels", with([](WavBuilder& w) { w.channels = 6; }), "6 channels"},
      {"zero rate", with([](WavBuilder& w) { w.rate = 0; }), "sample rate 0"},
      {"rate beyond 31 bits", with([](WavBuilder& w) { w.rate = 4000000000u; }),
       "sample rate 4000000000 Hz is out of range"},
      {"truncated data", cut, "file truncated"},
      {"size lies", with([](WavBuilder& w) { w.dataSizeDelta = 100; }), "declares 108 bytes"},
      {"no data", with([](WavBuilder& w) { w.writeData = false; }), "no data chunk"},
      {"no fmt", with([](WavBuilder& w) { w.writeFmt = false; }), "before the fmt chunk"},
      {"no samples", with([](WavBuilder& w) { w.samples.clear(); }), "no samples"},
  };
  for (const Case& c : cases) {
    AudioError error;
    EXPECT_FALSE(Parse(c.bytes, error)) << c.what;
    // rfind with position 0 can match only at the very start, so this requires the path to come
    // first in the message.
    EXPECT_EQ(error.message.rfind("sounds/test.wav: ", 0), 0u) << c.what << ": " << error.message;
    EXPECT_NE(error.message.find(c.expected), std::string::npos) << c.what << ": " << error.message;
  }
}

TEST(Wav, MissingFileIsAnErrorNamingIt) {
  AudioError error;
  EXPECT_FALSE(LoadWav("no/such/file.wav", 48000, error));
  EXPECT_EQ(error.message, "no/such/file.wav: cannot open file");
}

TEST(Wav, SaveThenLoadNamesTheClipAfterTheFile) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "tr_audio_saved_hit.wav";
  // The clip's own name is one that must not come back, since the loaded name is taken from the
  // file. Saving and loading at the same rate keeps the frame count unchanged.
  const AudioClip clip("ignored", 48000, 1, test::Sine(440.0, 0.05, 48000));
  AudioError error;
  ASSERT_TRUE(SaveWav(path, clip, error)) << error.message;
  const ClipPtr loaded = LoadWav(path, 48000, error);
  // Removed before the result is checked, so a failed load does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded) << error.message;
  EXPECT_EQ(loaded->name(), "tr_audio_saved_hit");
  EXPECT_EQ(loaded->frames(), clip.frames());
}

}  // namespace
}  // namespace tr
