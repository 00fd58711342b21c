/*
 * Copies each frame it is given and counts its meshes, sprites and interface items, while a
 * request for pixels yields an empty image and an error.
 */
#include "platform/render/NullRenderer.h"

namespace tr {

void NullRenderer::Render(const RenderFrame& frame) {
  last_ = frame;
  stats_ = RenderStats{0, static_cast<int>(frame.meshes.size()), static_cast<int>(frame.sprites.size()),
                       static_cast<int>(frame.ui.size()), 0};
  ++frames_;
}

bool NullRenderer::ReadPixels(Image& out, std::string& error) {
  out = Image();
  error = "the headless renderer keeps no pixels";
  return false;
}

}  // namespace tr
