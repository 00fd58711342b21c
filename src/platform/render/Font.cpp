/*
 * Reads metrics and outlines from TrueType bytes through stb_truetype, measures and shortens
 * single lines of text, and rasterises glyphs on demand into an atlas it owns. Text is decoded to
 * code points, GlyphFor turns each into a glyph index, and Kerning and Advance move a pen along in
 * pixels. MeasureText and FitText make the same walk, so their widths agree. Float sizes pass
 * through RoundPixelSize first; the calls that take an int size use it as given.
 */
#include "platform/render/Font.h"

#include "platform/render/Utf8.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace tr {

// Kept on the heap so that moving a Font moves one pointer. The buffer of bytes must not be
// reallocated or freed while info is in use.
struct Font::Impl {
  std::string name;
  std::vector<std::uint8_t> bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo info{};
  int ascent = 0;  // font units
  int descent = 0;
  int lineGap = 0;
  int capHeight = 0;
  GlyphAtlas atlas;
  std::vector<std::uint8_t> scratch;  // one glyph's bitmap before it goes into the atlas

  // Pixels per font unit, with the em mapped to pixelSize: at 2048 units per em and size 32 the
  // scale is 1/64, so an advance of 1024 units is 16 px.
  float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

namespace {

bool IsControl(char32_t c) { return c < 0x20u || (c >= 0x7Fu && c < 0xA0u); }

constexpr char32_t kEllipsis = U'\u2026';

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, not in the header, because unique_ptr can destroy Impl only where the type is
// complete. A moved-from Font holds null, which Metrics, MeasureText and the like would
// dereference.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

std::optional<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open font file";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), path, error);
}

std::optional<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, const std::string& name, std::string& error) {
  // stb_truetype trusts its input, so reject what is plainly not a font before handing it over.
  if (bytes.size() < 64) {
    error = name + ": not a TrueType font (file too short)";
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->name = name;
  // The bytes must reach their final owner before stbtt_InitFont, which stores the pointer it is
  // given.
  impl->bytes = std::move(bytes);
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (offset < 0 || stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0) {
    error = name + ": not a TrueType font (no usable font tables)";
    return std::nullopt;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  // The top of the H's box is the capital height, as the baseline is at 0. A font without a usable
  // H gets seven tenths of its ascent: 1900 units give 1330.
  if (stbtt_FindGlyphIndex(&impl->info, 'H') != 0 && stbtt_GetCodepointBox(&impl->info, 'H', &x0, &y0, &x1, &y1) != 0) {
    impl->capHeight = y1;
  } else {
    impl->capHeight = impl->ascent * 7 / 10;
  }
  return Font(std::move(impl));
}

int Font::RoundPixelSize(float pixelSize) {
  if (!(pixelSize >= 1.0f)) return 1;  // also catches NaN
  // Limited before rounding, so infinity also ends at 512; halves round up, 15.5 to 16.
  return static_cast<int>(std::lround(std::min(pixelSize, 512.0f)));
}

FontMetrics Font::Metrics(float pixelSize) const {
  const float scale = impl_->Scale(RoundPixelSize(pixelSize));
  return FontMetrics{static_cast<float>(impl_->ascent) * scale, static_cast<float>(impl_->descent) * scale,
                     static_cast<float>(impl_->lineGap) * scale, static_cast<float>(impl_->capHeight) * scale};
}

bool Font::HasGlyph(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint)) != 0;
}

int Font::GlyphFor(char32_t codePoint) const {
  if (IsControl(codePoint)) return -1;
  for (const char32_t candidate : {codePoint, kReplacementCharacter, U'?'}) {
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(candidate));
    if (glyph != 0) return glyph;
  }
  return 0;  // the font's own missing-glyph box
}

float Font::Advance(int glyph, int pixelSize) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * impl_->Scale(pixelSize);
}

float Font::Kerning(int left, int right, int pixelSize) const {
  if (left < 0 || right < 0) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * impl_->Scale(pixelSize);
}

float Font::MeasureText(std::string_view utf8, float pixelSize) const {
  const int px = RoundPixelSize(pixelSize);
  float width = 0.0f;
  int previous = -1;
  // The loop has no step of its own: DecodeUtf8At moves offset past what it read.
  for (std::size_t offset = 0; offset < utf8.size();) {
    const int glyph = GlyphFor(DecodeUtf8At(utf8, offset));
    // previous is left alone, so the glyphs on either side of a control character are still kerned
    // as neighbours.
    if (glyph < 0) continue;
    width += Kerning(previous, glyph, px) + Advance(glyph, px);
    previous = glyph;
  }
  return width;
}

std::string Font::FitText(std::string_view utf8, float pixelSize, float maxWidth) const {
  if (!(maxWidth >= 0.0f)) return {};  // also NaN
  if (MeasureText(utf8, pixelSize) <= maxWidth) return std::string(utf8);

  const int px = RoundPixelSize(pixelSize);
  const bool hasEllipsis = HasGlyph(kEllipsis);
  const int ellipsisGlyph = GlyphFor(hasEllipsis ? kEllipsis : U'.');
  // Three dots have two gaps between them, hence two kernings.
  const float ellipsisWidth =
      hasEllipsis ? Advance(ellipsisGlyph, px)
                  : 3.0f * Advance(ellipsisGlyph, px) + 2.0f * Kerning(ellipsisGlyph, ellipsisGlyph, px);
  if (ellipsisWidth > maxWidth) return {};

  // Walk the text keeping the last cut point (byte offset after a non-space glyph) that still
  // leaves room for the ellipsis.
  std::size_t bestCut = 0;
  float pen = 0.0f;
  int previous = -1;
  for (std::size_t offset = 0; offset < utf8.size();) {
    const char32_t codePoint = DecodeUtf8At(utf8, offset);
    const int glyph = GlyphFor(codePoint);
    if (glyph < 0) continue;
    pen += Kerning(previous, glyph, px) + Advance(glyph, px);
    previous = glyph;
    // The ellipsis is kerned against the glyph it would follow. With maxWidth 50, an ellipsis of
    // 10, advances of 12 and no kerning, the third glyph passes (36 + 10) and the fourth stops the
    // walk (48 + 10).
    if (pen + Kerning(glyph, ellipsisGlyph, px) + ellipsisWidth > maxWidth) break;
    // Spaces move the pen but not the cut, so a cut just after "ab " gives "ab" and the ellipsis.
    // If no glyph qualifies, bestCut stays 0 and the result is the ellipsis alone.
    if (codePoint != U' ' && codePoint != U'\u00A0') bestCut = offset;
  }
  std::string out(utf8.substr(0, bestCut));
  if (hasEllipsis) {
    AppendUtf8(out, kEllipsis);
  } else {
    out += "...";
  }
  return out;
}

const AtlasGlyph& Font::Rasterise(int glyph, int pixelSize) {
  // The reference points into the atlas's cache and dies when the atlas clears itself, which a
  // later call for an uncached glyph can cause.
  if (const AtlasGlyph* cached = impl_->atlas.Find(pixelSize, glyph)) return *cached;
  const float scale = impl_->Scale(pixelSize);
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  // The box is relative to the baseline with Y down, so y0 is negative for a glyph that rises
  // above it.
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  const glm::ivec2 size(std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  impl_->scratch.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);
  if (size.x > 0 && size.y > 0) {
    stbtt_MakeGlyphBitmap(&impl_->info, impl_->scratch.data(), size.x, size.y, size.x, scale, scale, glyph);
  }
  // Blank glyphs are inserted too, with size 0, so that the next request finds them in the cache.
  return impl_->atlas.Insert(pixelSize, glyph, size, glm::ivec2(x0, y0), impl_->scratch.data(), size.x);
}

const GlyphAtlas& Font::Atlas() const { return impl_->atlas; }

const std::string& Font::Name() const { return impl_->name; }

}  // namespace tr
