/*
 * Stores RGBA8 pixels in one tightly packed byte array and moves them to and from files through
 * stb. Loading converts to four channels, so the decoded buffer can be copied in whole. Failures
 * come back as a message that starts with the path.
 */
#include "platform/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <memory>

namespace tr {

// Negative sizes become 0, giving an empty image.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
}

// Four bytes per pixel, row by row: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
// 92. Bounds are not checked.
glm::u8vec4 Image::Pixel(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 value) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
  rgba[i] = value.r;
  rgba[i + 1] = value.g;
  rgba[i + 2] = value.b;
  rgba[i + 3] = value.a;
}

std::optional<Image> LoadImageFile(const std::string& path, std::string& error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds. The deleter frees stb's buffer on either
  // return.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                         stbi_image_free);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = path + ": cannot read image (" + (reason != nullptr ? reason : "unknown error") + ")";
    return std::nullopt;
  }
  Image image(width, height);
  std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
  return image;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  // The fields are public, so rgba may not match width and height; the writer would then read past
  // its end.
  if (image.Empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u) {
    error = path + ": cannot write an empty or malformed image";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    error = path + ": cannot write PNG (is the folder there and writable?)";
    return false;
  }
  return true;
}

}  // namespace tr
