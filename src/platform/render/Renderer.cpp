/*
 * Chains pixel readback and PNG writing; a failed readback stops before any file is written.
 */
#include "platform/render/Renderer.h"

namespace tr {

bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
  Image image;
  if (!renderer.ReadPixels(image, error)) {
    error = path + ": no screenshot: " + error;
    return false;
  }
  return WritePng(path, image, error);
}

}  // namespace tr
