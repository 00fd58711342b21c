/*
 * Checks that images survive being written as PNG and loaded again, and that failures to read or
 * write are reported through the error string with the path in it. Files go to the system's
 * temporary directory and are removed at the end of a test that gets that far.
 */
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tr {
namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tr_render_" + name)).string();
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
  Image image(7, 3, {10, 20, 30, 255});
  image.SetPixel(0, 0, {255, 0, 0, 255});
  // Opposite corners differ, which exposes flipped rows or columns, and the partial alpha shows
  // that transparency is stored.
  image.SetPixel(6, 2, {0, 0, 255, 128});
  const std::string path = TempPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, image, error)) << error;
  const std::optional<Image> back = LoadImageFile(path, error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, image.rgba);
  std::filesystem::remove(path);
}

TEST(Image, ErrorsNameTheFile) {
  std::string error;
  EXPECT_FALSE(LoadImageFile("missing/sprite.png", error).has_value());
  EXPECT_NE(error.find("missing/sprite.png"), std::string::npos) << error;

  const std::string notPng = TempPath("not.png");
  {
    std::FILE* file = std::fopen(notPng.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The file exists but lacks the PNG signature, so decoding must fail, not opening.
    std::fputs("hello", file);
    std::fclose(file);
  }
  EXPECT_FALSE(LoadImageFile(notPng, error).has_value());
  EXPECT_NE(error.find(notPng), std::string::npos) << error;
  std::filesystem::remove(notPng);

  EXPECT_FALSE(WritePng("no/such/folder/shot.png", Image(2, 2), error));
  EXPECT_NE(error.find("no/such/folder/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(WritePng(TempPath("empty.png"), Image(), error));
}

}  // namespace
}  // namespace tr
