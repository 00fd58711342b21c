/*
 * Checks the renderer that draws nothing: it keeps a copy of the latest frame, counts frames and
 * elements, and refuses screenshots.
 */
#include "platform/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

TEST(NullRenderer, KeepsTheLastFrameAndHasNoPixels) {
  NullRenderer renderer({320, 480});
  RenderFrame frame;
  frame.meshes.push_back(MeshDraw{MeshKind::Sphere, glm::mat4(1.0f), glm::vec4(1.0f), true});
  UiText label;
  label.text = "Level 3";
  frame.ui.emplace_back(label);
  renderer.Render(frame);
  frame.ClearDraws();
  // An empty frame in between shows that draws do not pile up: the mesh from the first frame must
  // be gone from the final statistics.
  renderer.Render(frame);
  frame.ui.emplace_back(label);
  renderer.Render(frame);

  EXPECT_EQ(renderer.FramesRendered(), 3u);
  ASSERT_EQ(renderer.lastFrame().ui.size(), 1u);
  EXPECT_EQ(std::get<UiText>(renderer.lastFrame().ui[0]).text, "Level 3");
  EXPECT_EQ(renderer.Stats().meshes, 0);
  EXPECT_EQ(renderer.Stats().uiElements, 1);
  EXPECT_EQ(renderer.SurfaceSize(), glm::ivec2(320, 480));

  std::string error;
  EXPECT_FALSE(SaveScreenshot(renderer, "headless.png", error));
  EXPECT_NE(error.find("headless.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace tr
