// An RGBA8 image in memory (rows top to bottom, straight alpha) and PNG reading / writing.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tr {

struct Image {
  int width = 0;                   // px
  int height = 0;                  // px
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top

  Image() = default;
  Image(int w, int h, glm::u8vec4 fill = glm::u8vec4(0));

  bool Empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 Pixel(int x, int y) const;  // x, y must lie inside
  void SetPixel(int x, int y, glm::u8vec4 value);
};

// Reads a PNG (or any format stb_image knows) as RGBA8. The error names the file.
std::optional<Image> LoadImageFile(const std::string& path, std::string& error);

// Writes a PNG; false with a message naming the file when it cannot.
bool WritePng(const std::string& path, const Image& image, std::string& error);

}  // namespace tr
