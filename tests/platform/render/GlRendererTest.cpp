// The GL renderer drawn for real, under a display (xvfb-run in the test script). Each test
// checks what a broken frame would lose rather than exact colours.
#include "platform/render/CameraMath.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Window.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace tr {
namespace {

// Applies scale first, then rotation, then translation, so the scale runs along the mesh's own
// axes and the position stays in world units. The quaternion is written w first, which makes the
// default the identity.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// A positive angle tips a camera that looks along +Z downwards: at 90 degrees forward (0, 0, 1)
// becomes (0, -1, 0) and up becomes +Z, so in the top-down tests +Z is towards the top of the
// picture.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// Truncates to whole pixels, so (20.9, 3.2) reads column 20, row 3. The position has to lie inside
// the image; points that come from Screen are already clamped to it.
glm::ivec4 Colour(const Image& image, glm::vec2 p) {
  return glm::ivec4(image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
}

// The expected colour is in 0 to 1 and is scaled to bytes before comparing: 0.2 becomes 51, which
// a tolerance of 3 accepts from 48 to 54. Alpha is ignored.
bool Near(glm::ivec4 a, glm::vec3 expected, int tolerance) {
  const glm::ivec3 e(glm::round(expected * 255.0f));
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

// A plain sum from 0 to 765 without weighting by channel, good enough for comparing two spots of
// the same material.
int Brightness(glm::ivec4 c) { return c.r + c.g + c.b; }

// Where a world point lands; a point behind the camera fails the test and reads the corner.
glm::vec2 Screen(const RenderCamera& camera, glm::ivec2 surface, glm::vec3 world) {
  const std::optional<glm::vec2> pixel = WorldToScreen(camera, surface, world);
  if (!pixel) {
    ADD_FAILURE() << "point behind the camera";
    return glm::vec2(0.0f);
  }
  // A point off the side of the view does not fail; it reads the nearest border pixel. The upper
  // limit is size - 1 because a pixel index equal to the size is already outside.
  return glm::clamp(*pixel, glm::vec2(0.0f), glm::vec2(surface - 1));
}

// One window and one set of assets serve the whole suite, so the renderer keeps its state from
// test to test. Each test therefore builds its frame from scratch and sets whatever renderer
// switches it depends on.
class GlRendererTest : public testing::Test {
 protected:
  // Runs once before the first test and only records what went wrong; SetUp then reports it for
  // each test. Without a display nothing is created and SetUp skips.
  static void SetUpTestSuite() {
    if (!test::HasDisplay()) return;
    assets_ = std::make_unique<RenderAssets>();
    std::string error;
    // Having no font path is allowed, and the text test skips itself when no font is loaded. A
    // path that fails to load is an error, and it stays recorded even if the window then opens.
    if (!std::string(TR_FONT_FILE).empty() && !assets_->LoadFont(TR_FONT_FILE, error)) setupError_ = error;
    window_ = test::OpenTestWindow("render test", {360, 640}, *assets_, error);
    if (!window_) setupError_ = error;
  }
  static void TearDownTestSuite() {
    // The window was opened with a reference to the assets, so it has to go before they do.
    window_.reset();
    assets_.reset();
  }

  void SetUp() override {
    // A skip or a failed ASSERT in here keeps the test body from running, so the bodies can use
    // window_ without checking it.
    if (!test::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_TRUE(setupError_.empty()) << setupError_;
    ASSERT_NE(window_, nullptr);
  }

  Renderer& renderer() { return window_->GetRenderer(); }
  // Asked of the renderer each time, so the sampling positions follow the real surface.
  glm::ivec2 size() { return renderer().SurfaceSize(); }
  // Where the camera's forward axis meets the picture: anything straight ahead of the camera is
  // sampled here.
  glm::vec2 centre() { return glm::vec2(size()) * 0.5f; }

  // A plain frame: camera at the origin looking along +Z, no fog, sky distinct from horizon.
  static RenderFrame Plain() {
    RenderFrame frame;
    frame.camera.position = glm::vec3(0.0f);
    frame.camera.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    frame.fog.enabled = false;
    frame.sky.top = {0.2f, 0.4f, 1.0f};
    frame.sky.horizon = {0.9f, 0.95f, 1.0f};
    return frame;
  }

  // Renders, reads back, then presents. The order matters: after a buffer swap the contents of the
  // back buffer are undefined, so the pixels have to be fetched first. A failed read uses EXPECT
  // because ASSERT needs a function returning void; the test is marked failed and carries on with
  // whatever the image holds.
  Image Draw(const RenderFrame& frame) {
    window_->PollInput();
    renderer().Render(frame);
    Image image;
    std::string error;
    EXPECT_TRUE(renderer().ReadPixels(image, error)) << error;
    window_->Present();
    return image;
  }

  static inline std::unique_ptr<RenderAssets> assets_;
  static inline std::unique_ptr<Window> window_;
  // Empty means the shared setup worked.
  static inline std::string setupError_;
};

TEST_F(GlRendererTest, RedBoxShowsRedInTheMiddleOfTheSky) {
  RenderFrame frame = Plain();
  frame.meshes.push_back(MeshDraw{MeshKind::Box, Place({0.0f, 0.0f, 5.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, true});
  const Image image = Draw(frame);
  // Fatal, because every position below is computed from the surface size and would hit the wrong
  // pixel in an image of another width.
  ASSERT_EQ(image.width, size().x);
  const glm::ivec4 middle = Colour(image, centre());
  // Lighting changes how bright the face is, so the test asks for a clear red and for its ratio to
  // the other channels, not for an exact value.
  EXPECT_GT(middle.r, 120);
  EXPECT_GT(middle.r, 3 * middle.g);
  EXPECT_GT(middle.r, 3 * middle.b);
  // Sky: bluer above than at the horizon and below it.
  const glm::ivec4 top = Colour(image, {centre().x, 2.0f});
  // Row 0 is the top of the image, so this is two rows above the last one.
  const glm::ivec4 bottom = Colour(image, {centre().x, static_cast<float>(size().y - 3)});
  EXPECT_TRUE(Near(bottom, frame.sky.horizon, 3)) << bottom.r << " " << bottom.g << " " << bottom.b;
  // The sky's red runs from 230 at the horizon towards 51 at the top, so a working gradient has
  // room for far more than 40 even though the view does not reach straight up.
  EXPECT_LT(top.r, bottom.r - 40) << "no gradient towards the sky's top colour";
  EXPECT_GT(top.b, top.r);
}

TEST_F(GlRendererTest, ScreenMatchesTheWorldConvention) {
  RenderFrame frame = Plain();
  frame.meshes.push_back(MeshDraw{MeshKind::Sphere, Place({3.0f, 0.0f, 10.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, true});
  frame.meshes.push_back(MeshDraw{MeshKind::Sphere, Place({0.0f, 4.0f, 10.0f}), {0.0f, 0.8f, 0.0f, 1.0f}, true});
  const Image image = Draw(frame);
  const glm::vec2 right = Screen(frame.camera, size(), {3.0f, 0.0f, 10.0f});
  const glm::vec2 up = Screen(frame.camera, size(), {0.0f, 4.0f, 10.0f});
  // These two checks pin the projection maths, the colour checks below pin the drawing. A mirrored
  // axis in only one of them puts a sphere somewhere other than where it is sampled; one mirrored
  // in both fails here.
  EXPECT_GT(right.x, centre().x);
  EXPECT_LT(up.y, centre().y);
  const glm::ivec4 red = Colour(image, right);
  const glm::ivec4 green = Colour(image, up);
  EXPECT_GT(red.r, 2 * red.g) << "+X is not on the right";
  EXPECT_GT(green.g, 2 * green.r) << "+Y is not up";
}

TEST_F(GlRendererTest, PlanesShowOnlyTheirFrontFace) {
  RenderFrame below = Plain();
  below.camera.position = {0.0f, 5.0f, 0.0f};
  below.camera.rotation = Pitch(90.0f);  // looking straight down
  below.meshes.push_back(MeshDraw{MeshKind::Plane, Place({0.0f, 0.0f, 0.0f}), {0.1f, 0.8f, 0.2f, 1.0f}, false});
  // If the plane were culled the horizon colour would show, about 230 red and 242 green, which is
  // nowhere near twice as much green as red.
  const glm::ivec4 seen = Colour(Draw(below), centre());
  EXPECT_GT(seen.g, 2 * seen.r) << "the plane's top face was culled: front faces wind the wrong way";

  RenderFrame above = below;
  above.camera.position = {0.0f, -5.0f, 0.0f};
  above.camera.rotation = Pitch(-90.0f);  // looking straight up at its underside
  const glm::ivec4 underside = Colour(Draw(above), centre());
  // The plane has four times as much green as blue, the sky more blue than green, so the
  // comparison tells which of them was drawn.
  EXPECT_GT(underside.b, underside.g + 20) << "the underside of a one-sided plane should show the sky";
}

TEST_F(GlRendererTest, FloatingBoxShadowsTheGround) {
  RenderFrame frame = Plain();
  frame.camera.position = {0.0f, 12.0f, 0.0f};
  frame.camera.rotation = Pitch(90.0f);
  frame.light.direction = {1.0f, -1.0f, 0.0f};  // shadow falls 1 unit towards +X per unit of height
  frame.meshes.push_back(
      MeshDraw{MeshKind::Plane, Place({0.0f, 0.0f, 0.0f}, glm::vec3(3.0f)), {0.9f, 0.9f, 0.9f, 1.0f}, true});
  frame.meshes.push_back(MeshDraw{MeshKind::Box, Place({0.0f, 2.0f, 0.0f}), {0.9f, 0.2f, 0.2f, 1.0f}, true});
  // The box is centred 2 above the ground, so its shadow is centred at x = 2. The lit spot is on
  // the other side of the box, where this light throws no shadow.
  const glm::vec2 shadowed = Screen(frame.camera, size(), {2.0f, 0.0f, 0.0f});
  const glm::vec2 lit = Screen(frame.camera, size(), {-3.0f, 0.0f, 3.0f});

  const Image withShadows = Draw(frame);
  // Only the shadow switch changes between the two draws, so any difference at the same pixel
  // comes from the shadow.
  frame.light.shadows = false;
  const Image without = Draw(frame);
  // The shadowed spot must be at least 15 % darker: with lit ground at 600 it has to read below
  // 510.
  EXPECT_LT(Brightness(Colour(withShadows, shadowed)), Brightness(Colour(withShadows, lit)) * 85 / 100)
      << "no shadow under the box";
  EXPECT_NEAR(Brightness(Colour(without, shadowed)), Brightness(Colour(without, lit)), 6)
      << "shadows off should light the ground evenly";
  EXPECT_NEAR(Brightness(Colour(withShadows, lit)), Brightness(Colour(without, lit)), 6)
      << "the lit ground must not darken (shadow acne)";
}

// A box's shadow edge seen from straight above: how far, in world units, the ground takes to go from
// shadowed to lit. Near the camera the shadow must be crisp (one map for the whole view smeared it over a sixth of a
// unit in visible steps); far away it may be softer but must still be there.
TEST_F(GlRendererTest, ShadowEdgesAreSharpNearTheCameraAndPresentFarAway) {
  struct Case {
    float height;       // of the camera over the ground
    float longestRamp;  // world units from 10 % to 90 % of the way from shadowed to lit
  };
  // The higher camera gets a looser limit, since each of its pixels spans more ground.
  for (const Case c : {Case{4.0f, 0.09f}, Case{24.0f, 0.3f}}) {
    RenderFrame frame = Plain();
    frame.camera.position = {0.0f, c.height, 0.0f};
    frame.camera.rotation = Pitch(90.0f);
    // Shadows move 1 unit towards +Z per unit of height. The box spans 0.5 to 1.0 in height and
    // ends at z = 0.25, so its top edge lands at 0.25 + 1.0 = 1.25.
    frame.light.direction = {0.0f, -1.0f, 1.0f};
    frame.meshes.push_back(
        MeshDraw{MeshKind::Plane, Place({0.0f, 0.0f, 0.0f}, glm::vec3(8.0f)), {0.9f, 0.9f, 0.9f, 1.0f}, true});
    // Its shadow reaches from under it to z = 1.25, an edge along X.
    frame.meshes.push_back(
        MeshDraw{MeshKind::Box, Place({0.0f, 0.75f, 0.0f}, glm::vec3(0.5f)), {0.9f, 0.2f, 0.2f, 1.0f}, true});
    const Image image = Draw(frame);
    // The two ends lie on either side of the edge at 1.25: 0.8 is well inside the shadow and 1.8
    // well clear of it. Both stay visible past the box from either height.
    const glm::vec3 from(0.0f, 0.0f, 0.8f);
    const glm::vec3 to(0.0f, 0.0f, 1.8f);
    const glm::vec2 dark = Screen(frame.camera, size(), from);
    const glm::vec2 lit = Screen(frame.camera, size(), to);
    const int shadowed = Brightness(Colour(image, dark));
    const int bright = Brightness(Colour(image, lit));
    // Fatal, since the 10 % and 90 % levels below mean nothing without a real step between dark
    // and lit.
    ASSERT_LT(shadowed, bright * 85 / 100) << "no shadow, camera at " << c.height;
    const int pixels = static_cast<int>(glm::length(lit - dark));
    // Too few pixels could not resolve a ramp, and the count is a divisor below.
    ASSERT_GT(pixels, 4);
    int ramp = 0;
    for (int i = 0; i <= pixels; ++i) {
      const int b = Brightness(Colour(image, glm::mix(dark, lit, static_cast<float>(i) / static_cast<float>(pixels))));
      // Counts the pixels strictly between the two levels. With 300 in shadow and 600 in light,
      // those are brightnesses from 331 to 569.
      if (b > shadowed + (bright - shadowed) / 10 && b < bright - (bright - shadowed) / 10) ++ramp;
    }
    // Looking straight down, ground distance is proportional to pixels. One unit over 100 pixels
    // is 0.01 per pixel, so a ramp of 8 pixels measures 0.08.
    const float unitsPerPixel = glm::length(to - from) / static_cast<float>(pixels);
    EXPECT_LE(static_cast<float>(ramp) * unitsPerPixel, c.longestRamp) << ramp << " px of ramp, camera at " << c.height;
  }
}

TEST_F(GlRendererTest, FogHidesFarThings) {
  RenderFrame frame = Plain();
  frame.fog = Fog{true, {0.7f, 0.3f, 0.9f}, 10.0f, 60.0f};
  // Scaled by 20, the box has its front face at z = 90, beyond both fog distances, so nothing of
  // its red may be left.
  frame.meshes.push_back(
      MeshDraw{MeshKind::Box, Place({0.0f, 0.0f, 100.0f}, glm::vec3(20.0f)), {1.0f, 0.0f, 0.0f, 1.0f}, true});
  const glm::ivec4 fogged = Colour(Draw(frame), centre());
  EXPECT_TRUE(Near(fogged, frame.fog.colour, 3)) << fogged.r << " " << fogged.g << " " << fogged.b;
  // The second draw shows that the box really covers the centre; without it, a box that was never
  // drawn could pass as a fogged one.
  frame.fog.enabled = false;
  const glm::ivec4 clear = Colour(Draw(frame), centre());
  EXPECT_GT(clear.r, 3 * clear.b);
}

TEST_F(GlRendererTest, BlendedMeshesLetWhatIsBehindShowThrough) {
  RenderFrame frame = Plain();
  // The half-transparent box is nearer but comes first in the list. Drawn in list order without
  // writing depth, it would be painted over by the opaque blue box and the red would be gone.
  frame.meshes.push_back(MeshDraw{MeshKind::Box, Place({0.0f, 0.0f, 4.0f}), {1.0f, 0.0f, 0.0f, 0.5f}, false});
  frame.meshes.push_back(
      MeshDraw{MeshKind::Box, Place({0.0f, 0.0f, 8.0f}, glm::vec3(4.0f)), {0.0f, 0.0f, 1.0f, 1.0f}, false});
  const glm::ivec4 mixed = Colour(Draw(frame), centre());
  EXPECT_GT(mixed.r, 40);
  EXPECT_GT(mixed.b, 40);
}

TEST_F(GlRendererTest, BillboardsFaceTheCameraAndSignsKeepTheirOrientation) {
  RenderFrame frame = Plain();
  SpriteDraw billboard;
  billboard.position = {0.0f, 0.0f, 6.0f};
  billboard.size = glm::vec2(2.0f);
  billboard.colour = {1.0f, 0.9f, 0.0f, 1.0f};
  billboard.sprite = assets_->sprites.Builtin(BuiltinSprite::Circle);
  frame.sprites.push_back(billboard);
  const Image image = Draw(frame);
  const glm::ivec4 middle = Colour(image, centre());
  // The sprite's colour has no blue while the sky behind it has plenty, so low blue means the
  // sprite covers this pixel.
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.b, 60);
  // The circle's transparent corner shows the sky.
  const glm::vec2 corner = Screen(frame.camera, size(), {-0.97f, 0.97f, 6.0f});
  // The circle has radius 1, and this point is about 1.37 from its centre: still inside the 2 by 2
  // quad, but on its transparent part.
  EXPECT_GT(Colour(image, corner).b, 200);

  // Turned edge-on, a fixed sign all but disappears.
  frame.sprites[0].faceCamera = false;
  frame.sprites[0].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // Seen edge-on the quad may still leave a thin line down the middle, so the sample is taken 20
  // pixels to the side.
  const glm::ivec4 edgeOn = Colour(Draw(frame), centre() + glm::vec2(20.0f, 0.0f));
  EXPECT_GT(edgeOn.b, 200);
}

TEST_F(GlRendererTest, InterfaceRectsFillRoundAndTakeSprites) {
  RenderFrame frame = Plain();
  // Elements are painted in list order. This black sheet goes first, so whatever a later one
  // leaves unfilled or cuts away reads as black.
  frame.ui.emplace_back(UiRect{{0.0f, 0.0f, 360.0f, 640.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, kNoSprite, 1.0f, 0.0f});
  // It spans x 20 to 220 and is half filled, so the green ends at x = 120; the samples at 30 and
  // 200 lie on either side.
  frame.ui.emplace_back(UiRect{{20.0f, 20.0f, 200.0f, 40.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, kNoSprite, 0.5f, 0.0f});
  // With a radius of 30 the corner's circle is centred at (50, 130). The sample at (22, 102) is
  // about 39.6 away from it and therefore outside the shape.
  frame.ui.emplace_back(UiRect{{20.0f, 100.0f, 100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, kNoSprite, 1.0f, 30.0f});
  frame.ui.emplace_back(UiRect{{150.0f, 100.0f, 100.0f, 100.0f},
                               {1.0f, 1.0f, 1.0f, 1.0f},
                               assets_->sprites.Builtin(BuiltinSprite::Star),
                               1.0f,
                               0.0f});
  const Image image = Draw(frame);
  // The interface is in drawable pixels, origin top-left.
  EXPECT_TRUE(Near(Colour(image, {30.0f, 30.0f}), {0, 1, 0}, 2)) << "filled half";
  EXPECT_TRUE(Near(Colour(image, {200.0f, 30.0f}), {0, 0, 0}, 2)) << "unfilled half";
  EXPECT_TRUE(Near(Colour(image, {70.0f, 150.0f}), {1, 0, 0}, 2)) << "rounded rect middle";
  EXPECT_TRUE(Near(Colour(image, {22.0f, 102.0f}), {0, 0, 0}, 2)) << "rounded corner cut off";
  EXPECT_TRUE(Near(Colour(image, {200.0f, 150.0f}), {1, 1, 1}, 2)) << "star middle";
  EXPECT_TRUE(Near(Colour(image, {155.0f, 195.0f}), {0, 0, 0}, 2)) << "outside the star";
}

// The fill count splits a frame's fragments by pass, and counts nothing while off.
TEST_F(GlRendererTest, FillCountsSplitTheFrameByPass) {
  // The fill count is reached through GlRenderer, so this unchecked cast relies on the test window
  // having created one.
  auto& gl = static_cast<GlRenderer&>(renderer());
  if (!gl.CanCountFill()) GTEST_SKIP() << "the driver has no pipeline statistics";
  RenderFrame frame = Plain();
  frame.camera.position = {0.0f, 6.0f, 0.0f};
  frame.camera.rotation = Pitch(90.0f);
  frame.meshes.push_back(
      MeshDraw{MeshKind::Plane, Place({0.0f, 0.0f, 0.0f}, glm::vec3(3.0f)), {0.9f, 0.9f, 0.9f, 1.0f}, true});
  frame.meshes.push_back(MeshDraw{MeshKind::Box, Place({0.0f, 2.0f, 0.0f}), {0.9f, 0.2f, 0.2f, 1.0f}, true});
  frame.ui.emplace_back(UiRect{{10.0f, 10.0f, 100.0f, 50.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, kNoSprite, 1.0f, 0.0f});
  const auto pixels = static_cast<std::uint64_t>(size().x) * static_cast<std::uint64_t>(size().y);

  // Counting has to be on before the frame is rendered, and the result is read after it.
  gl.SetFillCounting(true);
  Draw(frame);
  const FillCounts shaded = gl.LastFill();
  // A rect shades its own pixels, and those of the 2x2 blocks along its diagonal twice (Mesa's
  // software renderer counts whole blocks, as GPUs shade them).
  EXPECT_GE(shaded.interface, 100u * 50u);
  // The rect has 5000 pixels, so the limit is 6250: room for the shared blocks, but not for
  // drawing the rect twice, which would give 10000.
  EXPECT_LE(shaded.interface, 100u * 50u * 5u / 4u);
  EXPECT_GT(shaded.shadow, 0u);
  // The ground covers the screen; the box stands on part of it, the sky behind them.
  EXPECT_GE(shaded.scene, pixels);
  // Ground, box and sky can each shade a pixel once, and the box covers only part of the view, so
  // the total stays under three screens.
  EXPECT_LT(shaded.scene, 3 * pixels);

  frame.light.shadows = false;
  Draw(frame);
  EXPECT_EQ(gl.LastFill().shadow, 0u) << "no shadow pass without shadows";
  gl.SetFillCounting(false);
  frame.light.shadows = true;
  Draw(frame);
  EXPECT_EQ(gl.LastFill().scene, shaded.scene) << "counts stay those of the last counted frame";
}

TEST_F(GlRendererTest, TextInksItsRectAndNothingElse) {
  if (!assets_->font) GTEST_SKIP() << "no font";
  RenderFrame frame = Plain();
  // This grey is about 26 per channel, far below the 128 that counts as ink.
  frame.ui.emplace_back(UiRect{{0.0f, 0.0f, 360.0f, 640.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, kNoSprite, 1.0f, 0.0f});
  UiText text;
  text.text = "Tumble Run";
  text.rect = {40.0f, 300.0f, 280.0f, 60.0f};
  text.pixelSize = 40.0f;
  text.colour = {1.0f, 0.2f, 0.2f, 1.0f};
  frame.ui.emplace_back(text);
  const Image image = Draw(frame);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::ivec4 c = glm::ivec4(image.Pixel(x, y));
      // Leaves out the background and the faint rims of smoothed letters, where the text colour is
      // mostly mixed with grey.
      if (c.r < 128) continue;
      EXPECT_LT(c.g, c.r / 2) << "text is the colour asked for";
      // The right and bottom limits are exclusive: 40 + 280 = 320 and 300 + 60 = 360.
      const bool inRect = x >= 40 && x < 320 && y >= 300 && y < 360;
      (inRect ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 400);
  EXPECT_EQ(outside, 0);
  // The string has nine letters and a space, so every letter must be counted, whether or not the
  // space is.
  EXPECT_GT(renderer().Stats().glyphs, 8);
}

TEST_F(GlRendererTest, HundredsOfPartsTakeAFewDrawCalls) {
  RenderFrame frame = Plain();
  for (int i = 0; i < 300; ++i) {
    // Cycles through the first five kinds, 60 parts of each. Integer division below lays the parts
    // out in 15 rows of 20, at z from 5 to 19.
    const auto kind = static_cast<MeshKind>(i % 5);
    frame.meshes.push_back(
        MeshDraw{kind,
                 Place({static_cast<float>(i % 20) - 10.0f, -2.0f, 5.0f + static_cast<float>(i / 20)}, glm::vec3(0.5f)),
                 {0.5f, 0.7f, 1.0f, 1.0f},
                 true});
  }
  Draw(frame);
  const RenderStats stats = renderer().Stats();
  EXPECT_EQ(stats.meshes, 300);
  // Five kinds, drawn once into each shadow cascade and once for colour, plus the sky.
  EXPECT_LE(stats.drawCalls, 5 * (kShadowCascades + 1) + 1);
}

// Drawn from far away through a narrow lens, so the picture is nearly orthographic.
TEST_F(GlRendererTest, StretchedCapsulesKeepRoundEnds) {
  RenderFrame frame = Plain();
  // From 60 units away, an 8 degree lens sees about 8.4 units of height, enough for the whole
  // capsule.
  frame.camera.position = {0.0f, 0.0f, -60.0f};
  frame.camera.fovY = 8.0f;
  frame.meshes.push_back(
      MeshDraw{MeshKind::Capsule, Place(glm::vec3(0.0f), {1.0f, 3.0f, 1.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, false});
  const Image image = Draw(frame);
  // Counts the red pixels in the row where the given height lands. The sky has more blue than red,
  // so it never counts.
  const auto redWidth = [&](float worldY) {
    const int row = static_cast<int>(Screen(frame.camera, size(), {0.0f, worldY, 0.0f}).y);
    int width = 0;
    for (int x = 0; x < image.width; ++x) {
      const glm::ivec4 c = glm::ivec4(image.Pixel(x, row));
      width += c.r > 2 * c.b ? 1 : 0;
    }
    return static_cast<float>(width);
  };
  const float middle = redWidth(0.0f);
  // Fatal, because the widths below are divided by this one.
  ASSERT_GT(middle, 10.0f);
  // 6 units tall, 1 across: 0.3 below the top a round end is still 0.92 of the full width,
  // an end stretched with the body only 0.6.
  EXPECT_GT(redWidth(2.7f) / middle, 0.85f);
  // Round ends begin at 2.5, so the body is at full width here. Ends stretched with the body would
  // begin at 1.5 and measure about 0.94, outside the tolerance.
  EXPECT_NEAR(redWidth(2.0f) / middle, 1.0f, 0.05f) << "the straight part reaches 0.5 below the top";
}

// Mesa's desktop GL also compiles GLSL ES 3.00, which checks that the shaders stay in the
// subset a phone has.
TEST_F(GlRendererTest, ShadersBuildAsGlslEs300) {
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) GTEST_SKIP() << "driver cannot compile GLSL ES here";
  GlRendererSettings settings;
  settings.dialect = GlslDialect::Es300;
  std::string error;
  // A second renderer, built in the window's current GL context and destroyed when the test ends.
  const std::unique_ptr<GlRenderer> es = GlRenderer::Create(*assets_, settings, error);
  ASSERT_NE(es, nullptr) << error;
  // This renderer was not made by the window, so the test passes the surface size itself before
  // the first Render.
  es->SetSurfaceSize(size());
  RenderFrame frame = Plain();
  frame.meshes.push_back(MeshDraw{MeshKind::Box, Place({0.0f, 0.0f, 5.0f}), {1.0f, 0.0f, 0.0f, 1.0f}, true});
  frame.ui.emplace_back(UiRect{{0.0f, 0.0f, 40.0f, 40.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, kNoSprite, 1.0f, 8.0f});
  // Draw uses the window's own renderer, so its steps are repeated here for this one, again
  // reading the pixels before presenting.
  es->Render(frame);
  Image image;
  ASSERT_TRUE(es->ReadPixels(image, error)) << error;
  window_->Present();
  const glm::ivec4 middle = Colour(image, centre());
  EXPECT_GT(middle.r, 3 * middle.g);
  EXPECT_TRUE(Near(Colour(image, {20.0f, 20.0f}), {0, 1, 0}, 2));
}

TEST_F(GlRendererTest, ScreenshotIsTheFrameAsPng) {
  RenderFrame frame = Plain();
  frame.meshes.push_back(MeshDraw{MeshKind::Capsule, Place({0.0f, 0.0f, 5.0f}), {0.2f, 0.6f, 1.0f, 1.0f}, true});
  const Image drawn = Draw(frame);
  // Draw has already presented its frame, so the same one is rendered again and left unpresented
  // for the screenshot to read.
  renderer().Render(frame);
  const std::string path = (std::filesystem::temp_directory_path() / "tr_render_screenshot.png").string();
  std::string error;
  ASSERT_TRUE(SaveScreenshot(renderer(), path, error)) << error;
  window_->Present();
  const std::optional<Image> saved = LoadImageFile(path, error);
  ASSERT_TRUE(saved.has_value()) << error;
  EXPECT_EQ(saved->width, drawn.width);
  EXPECT_EQ(saved->height, drawn.height);
  // PNG is lossless, so exact equality holds as long as the same frame renders identically twice.
  EXPECT_EQ(saved->rgba, drawn.rgba) << "same frame, same pixels";
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tr
