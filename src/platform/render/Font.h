// A TrueType font read with stb_truetype: metrics, kerning, measuring and cutting text, and the
// glyph atlas it rasterises into. Single line only; layout into a rectangle is TextLayout's job.
#pragma once

#include "platform/render/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

struct FontMetrics {
  float ascent = 0.0f;     // baseline to the top of the tallest glyphs, px (positive)
  float descent = 0.0f;    // baseline to the bottom of descenders, px (negative)
  float lineGap = 0.0f;    // px
  float capHeight = 0.0f;  // height of capital letters above the baseline, px
};

class Font {
 public:
  // Reads a .ttf file. The error names the file and what is wrong with it.
  static std::optional<Font> Load(const std::string& path, std::string& error);
  // Same from bytes in memory; `name` is used in error messages.
  static std::optional<Font> FromBytes(std::vector<std::uint8_t> bytes, const std::string& name, std::string& error);

  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  // Text sizes are whole pixels: every call rounds its size this way (at least 1, at most 512).
  static int RoundPixelSize(float pixelSize);

  FontMetrics Metrics(float pixelSize) const;

  // Width of one line in px: advances plus kerning; control characters count as nothing.
  float MeasureText(std::string_view utf8, float pixelSize) const;

  // The text itself when it fits in maxWidth px, else its longest start (without trailing
  // spaces) followed by an ellipsis that fits; empty when not even the ellipsis fits.
  std::string FitText(std::string_view utf8, float pixelSize, float maxWidth) const;

  bool HasGlyph(char32_t codePoint) const;

  // The pieces layout is built from. Glyph indices are the font's own.
  // Glyph for a code point: missing ones fall back to U+FFFD, then '?'; -1 for control characters.
  int GlyphFor(char32_t codePoint) const;
  float Advance(int glyph, int pixelSize) const;            // px
  float Kerning(int left, int right, int pixelSize) const;  // px, added between the two
  // The glyph's bitmap in the atlas, rasterised on first use.
  const AtlasGlyph& Rasterise(int glyph, int pixelSize);
  const GlyphAtlas& Atlas() const;

  const std::string& Name() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tr
