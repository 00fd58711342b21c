/*
 * Converts between WAV bytes and AudioClip. ParseWav walks the chunks until it has a fmt chunk
 * followed by a data chunk, checks the format, turns the 16-bit samples into floats and resamples
 * them if a different rate is asked for. EncodeWav16 goes the other way and writes a fixed 44-byte
 * header before the samples. LoadWav and SaveWav add the file access around these two and report
 * failures through `error`.
 */
#include "platform/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/audio/ClipLoader.h"
#include "platform/audio/Resampler.h"

namespace tr {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxRate = 384000;  // Hz; anything higher is a corrupt header, not a real recording

// Built byte by byte, low byte first, so the result depends on neither the host's byte order nor
// the pointer's alignment.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
  // The bytes are widened before shifting, since a top byte of 128 or more shifted by 24 would not
  // fit a signed int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The array type accepts four-character literals plus their terminator, which is not compared. The
// caller must ensure four readable bytes.
bool Tag(const uint8_t* p, const char (&tag)[5]) { return std::equal(p, p + 4, tag); }

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The fields of a fmt chunk that decoding needs; `blockAlign` is the number of bytes in one frame
// across all channels.
struct Format {
  uint16_t tag = 0;
  int channels = 0;
  uint32_t sampleRate = 0;  // as written: a corrupt header may hold any 32-bit value
  int blockAlign = 0;
  int bitsPerSample = 0;
};

// Checks the fmt chunk; returns an empty message when the format is one we decode.
std::string CheckFormat(const Format& f) {
  // The encoding is tested before the bit depth, so a float file is reported as float and not as
  // having the wrong sample size.
  if (f.tag == kFormatFloat)
    return "fmt chunk: 32-bit float samples; only 16-bit PCM is supported (re-export as 16-bit PCM)";
  if (f.tag != kFormatPcm)
    return "fmt chunk: compressed format " + std::to_string(f.tag) + "; only 16-bit PCM is supported";
  if (f.bitsPerSample != 16)
    return "fmt chunk: " + std::to_string(f.bitsPerSample) +
           "-bit samples; only 16-bit PCM is supported (re-export as 16-bit)";
  if (f.channels != 1 && f.channels != 2)
    return "fmt chunk: " + std::to_string(f.channels) + " channels; only mono and stereo are supported";
  if (f.sampleRate == 0 || f.sampleRate > static_cast<uint32_t>(kMaxRate))
    return "fmt chunk: sample rate " + std::to_string(f.sampleRate) + " Hz is out of range (1.." +
           std::to_string(kMaxRate) + ")";
  // ParseWav divides by this value and reads samples back to back, so it must be exactly 2 for
  // mono or 4 for stereo, and never zero.
  if (f.blockAlign != f.channels * 2)
    return "fmt chunk: block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
           " channels of 16 bits";
  return {};
}

}  // namespace

ClipPtr ParseWav(std::span<const uint8_t> bytes, const std::string& source, const std::string& name, int sampleRate,
                 AudioError& error) {
  const auto fail = [&](const std::string& what) {
    error.message = source + ": " + what;
    return ClipPtr{};
  };
  // Twelve bytes hold the RIFF tag, a size and the WAVE tag. That size is not consulted; the chunk
  // walk is bounded by the bytes really present.
  if (bytes.size() < 12) return fail("too short for a WAV file (" + std::to_string(bytes.size()) + " bytes)");
  const uint8_t* data = bytes.data();
  if (!Tag(data, "RIFF")) return fail("not a RIFF file (no 'RIFF' header)");
  if (!Tag(data + 8, "WAVE")) return fail("RIFF file is not WAVE audio");

  std::optional<Format> format;
  std::span<const uint8_t> pcm;
  bool haveData = false;
  size_t at = 12;
  // Another pass needs a full 8-byte chunk header. The walk ends at the first data chunk, so
  // anything after it is not looked at.
  while (at + 8 <= bytes.size() && !haveData) {
    const uint8_t* chunk = data + at;
    const uint32_t size = ReadU32(chunk + 4);
    const size_t bodyAt = at + 8;
    const size_t remaining = bytes.size() - bodyAt;
    if (Tag(chunk, "fmt ")) {
      // Both the declared size and the bytes left are checked, because the reads below reach
      // offset 15 of the body.
      if (size < 16 || remaining < 16)
        return fail("fmt chunk is truncated (" + std::to_string(std::min<size_t>(size, remaining)) + " of 16 bytes)");
      const uint8_t* f = data + bodyAt;
      Format fmt{ReadU16(f), ReadU16(f + 2), ReadU32(f + 4), ReadU16(f + 12), ReadU16(f + 14)};
      if (fmt.tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID at offset 24.
        if (size < 40 || remaining < 40) return fail("fmt chunk: extensible header is truncated");
        // Replacing the tag lets CheckFormat judge the real encoding by the same rules as a plain
        // header.
        fmt.tag = ReadU16(f + 24);
      }
      if (const std::string problem = CheckFormat(fmt); !problem.empty()) return fail(problem);
      format = fmt;
    } else if (Tag(chunk, "data")) {
      if (!format) return fail("data chunk comes before the fmt chunk");
      if (size > remaining)
        return fail("data chunk declares " + std::to_string(size) + " bytes but only " + std::to_string(remaining) +
                    " follow (file truncated?)");
      // A view into `bytes`, not a copy; the samples are converted before this function returns.
      pcm = bytes.subspan(bodyAt, size);
      haveData = true;
    }
    if (size > remaining) break;       // a trailing chunk cut short: nothing more to read
    // A 5-byte body starting at offset 20 puts the next chunk at 26. The break above ensures
    // `size` fits in what remains, so this cannot overflow.
    at = bodyAt + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!format) return fail("no fmt chunk");
  if (!haveData) return fail("no data chunk");

  const size_t frameBytes = static_cast<size_t>(format->blockAlign);
  // Integer division drops an incomplete last frame: 10 bytes of stereo give 2 frames and the last
  // 2 bytes are ignored.
  const size_t frames = pcm.size() / frameBytes;
  if (frames == 0) return fail("data chunk holds no samples");

  std::vector<float> samples(frames * static_cast<size_t>(format->channels));
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto value = static_cast<int16_t>(ReadU16(pcm.data() + 2 * i));
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    samples[i] = static_cast<float>(value) / 32768.0f;
  }
  int rate = static_cast<int>(format->sampleRate);  // checked to be at most kMaxRate
  // A requested rate of zero or below keeps the file's own rate, as does a matching one.
  if (sampleRate > 0 && sampleRate != rate) {
    samples = Resample(samples, format->channels, rate, sampleRate);
    rate = sampleRate;
    if (samples.empty()) return fail("too short to resample (" + std::to_string(frames) + " frames)");
  }
  return std::make_shared<const AudioClip>(name, rate, format->channels, std::move(samples));
}

ClipPtr LoadWav(const std::filesystem::path& path, int sampleRate, AudioError& error) {
  std::ifstream in(path, std::ios::binary);
  // A file that opens but holds bad data fails in ParseWav instead, with the same path at the
  // front of its message.
  if (!in) {
    error.message = path.generic_string() + ": cannot open file";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWav(bytes, path.generic_string(), ClipNameFromPath(path), sampleRate, error);
}

std::vector<uint8_t> EncodeWav16(const AudioClip& clip) {
  const auto channels = static_cast<uint32_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.sampleRate());
  const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size excludes its own tag and size field, so it is 44 - 8 = 36 plus the data. For 100
  // stereo frames the data is 400 bytes and this holds 436. Two-byte samples keep the data even,
  // so no padding is needed.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second, then bytes per frame: 192000 and 4 for stereo at 48000 Hz.
  PutU32(out, rate * channels * 2);
  PutU16(out, channels * 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : clip.Samples()) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    // Clamping first keeps the rounded value within int16_t. Scaling by 32767 maps +1 and -1 to
    // 32767 and -32767; since ParseWav divides by 32768, a full-scale sample reads back slightly
    // lower.
    const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    PutU16(out, static_cast<uint16_t>(value));
  }
  return out;
}

bool SaveWav(const std::filesystem::path& path, const AudioClip& clip, AudioError& error) {
  const std::vector<uint8_t> bytes = EncodeWav16(clip);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state and the write does nothing, so this one
  // test catches both.
  if (!out) {
    error.message = path.generic_string() + ": cannot write file";
    return false;
  }
  return true;
}

}  // namespace tr
