/*
 * Keeps textures in step with their CPU images by comparing a stored revision or version at each
 * lookup and uploading only on a difference. Each sprite has its own mipmapped texture, while the
 * glyph atlas reuses a single one-channel texture. An upload binds to whichever texture unit is
 * active and leaves the texture bound, so a caller must bind what it needs afterwards.
 * Construction, lookups and destruction all need the GL context to be current.
 */
#include "platform/window/GlTextures.h"

namespace tr {

namespace {

void UploadRgba(GLuint texture, const Image& image, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows go up top-first, so texture coordinate v = 0 is the image's top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // The default minification filter expects mipmaps, and a texture without them would be
  // incomplete, so the plain linear filter is set when none are generated.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlTextures::GlTextures() {
  glGenTextures(1, &white_);
  UploadRgba(white_, Image(2, 2, glm::u8vec4(255)), false);
  // Only the name is made here; the storage comes with the first call to Glyphs.
  glGenTextures(1, &glyphs_);
}

GlTextures::~GlTextures() {
  for (const Uploaded& sprite : sprites_) {
    if (sprite.texture != 0) glDeleteTextures(1, &sprite.texture);
  }
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &glyphs_);
}

GLuint GlTextures::Sprite(const SpriteRegistry& sprites, SpriteId id) {
  const Image* image = sprites.Get(id);
  if (image == nullptr || image->Empty()) return white_;
  // Asking for id 5 with two slots present grows the list to five and leaves slots 3 and 4 at
  // texture 0. The reference below is taken after this step because a resize can move the
  // elements.
  if (sprites_.size() < id) sprites_.resize(id);
  Uploaded& slot = sprites_[id - 1];
  const std::uint32_t revision = sprites.Revision(id);
  if (slot.texture == 0 || slot.revision != revision) {
    // A changed image goes into the existing texture name, so names handed out earlier stay valid.
    if (slot.texture == 0) glGenTextures(1, &slot.texture);
    UploadRgba(slot.texture, *image, true);
    slot.revision = revision;
  }
  return slot.texture;
}

GLuint GlTextures::Glyphs(const GlyphAtlas& atlas) {
  // Both address and version are compared, since two atlases may carry the same version number.
  if (glyphAtlas_ == &atlas && glyphVersion_ == atlas.Version()) return glyphs_;
  glBindTexture(GL_TEXTURE_2D, glyphs_);
  // Rows hold one byte per pixel without padding. With the usual alignment of 4, a 510 pixel wide
  // atlas would be read as if its rows were 512 bytes apart.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const glm::ivec2 size(atlas.width(), atlas.height());
  // New storage is needed only for another atlas or another size; otherwise the pixels are
  // replaced in place and the filter settings remain.
  if (glyphAtlas_ != &atlas || size != glyphSize_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphSize_ = size;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glyphAtlas_ = &atlas;
  glyphVersion_ = atlas.Version();
  return glyphs_;
}

}  // namespace tr
