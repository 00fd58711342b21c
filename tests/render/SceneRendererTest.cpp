// The scene as the renderer receives it, without a display: which meshes, sprites and interface elements
// a world turns into, with which matrices, colours and sprites.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "platform/graphics/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerSurface.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace tr {
namespace {

// Checks what BuildFrame produces from a small test scene, with no window or pixels involved.
// SetUp switches to the test asset folder, loads the scene and a font, and runs one frame. A test
// then changes the world, calls Build() and reads frame_. The pointers that Texts and RectOf
// return point into frame_.ui, so they must not be used after the next Build(), which refills that
// list; keep a copy of a value to compare across frames.
class SceneRendererTest : public GameFixture {
 protected:
  void SetUp() override {
    UseAssets(TR_SOURCE_DIR "/tests/data/render");
    LoadSceneFile("scenes/looks.json");
    std::string error;
    ASSERT_TRUE(assets_.LoadFont(TR_FONT_FILE, error)) << error;
    scene_ = std::make_unique<SceneRenderer>(engine(), assets_);
    Frames(1);
  }

  // Returns the one frame_ member, so a reference kept from an earlier call shows the newest
  // frame, not the old one.
  const RenderFrame& Build() {
    scene_->BuildFrame(frame_);
    return frame_;
  }

  // Matches the whole string and keeps draw order. One label can give several entries, because
  // bold strokes and their shadows are separate elements.
  std::vector<const UiText*> Texts(const std::string& text) {
    std::vector<const UiText*> found;
    for (const UiElement& e : frame_.ui) {
      if (const auto* t = std::get_if<UiText>(&e); t && t->text == text) found.push_back(t);
    }
    return found;
  }

  // The rect drawn for an interface object's image (the first whose rect matches the object's).
  const UiRect* RectOf(const std::string& objectName) {
    // Frame elements carry no object name, so the interface's draw list supplies the object's rect
    // and the frame is searched for it. The floats are compared exactly, which relies on the
    // renderer passing the layout rect on unchanged. Null means either that the object has no
    // image in the draw list or that the renderer left the image out.
    const UiSystem* ui = world().service<UiSystem>();
    for (const UiDrawItem& item : ui->DrawList()) {
      if (!item.image || item.image->object().name() != objectName) continue;
      for (const UiElement& e : frame_.ui) {
        const auto* r = std::get_if<UiRect>(&e);
        if (r && r->rect.x == item.rect.x && r->rect.y == item.rect.y && r->rect.width == item.rect.width) return r;
      }
    }
    return nullptr;
  }

  RenderAssets assets_;
  std::unique_ptr<SceneRenderer> scene_;
  RenderFrame frame_;
};

// The w of 1 makes the matrix's translation count, so the result is a position in the world and
// not a direction.
glm::vec3 Corner(const glm::mat4& model, glm::vec3 local) { return glm::vec3(model * glm::vec4(local, 1.0f)); }

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneRendererTest, DrawsEveryVisibleMeshAtItsSizeAndOffset) {
  const RenderFrame& frame = Build();
  // Crate, Post and Spike; not the inactive object, the disabled renderer or the transparent one.
  ASSERT_EQ(frame.meshes.size(), 3u);
  // The checks go by index, so they also fix the order of the meshes. The box's local corner (0.5,
  // 0.5, 0.5) must land on position plus offset plus half size: (1, 0, 5) + (0, 0.5, 0) + (1, 0.5,
  // 2) = (2, 1, 7).
  const MeshDraw& crate = frame.meshes[0];
  EXPECT_EQ(crate.kind, MeshKind::Box);
  ExpectNear(Corner(crate.model, glm::vec3(0.5f)),
             glm::vec3(1.0f, 0.0f, 5.0f) + glm::vec3(0, 0.5f, 0) + glm::vec3(1, 0.5f, 2));
  EXPECT_NEAR(crate.colour.r, 0xE6 / 255.0f, 1e-3f) << "the material's _Color";

  // A capsule mesh is 1 across and 2 tall: a 0.2 x 0.6 capsule under a scale of 2 reaches 0.6 up.
  const MeshDraw& post = frame.meshes[1];
  EXPECT_EQ(post.kind, MeshKind::Capsule);
  // The point is a corner of the capsule's bounding box, not on its surface. Sideways it moves 0.5
  // * 0.2 * 2 = 0.2 and upwards half of 0.6 * 2, which is 0.6, giving (-0.8, 0.6, 5.2).
  ExpectNear(Corner(post.model, {0.5f, 1.0f, 0.5f}), glm::vec3(-1.0f, 0.0f, 5.0f) + glm::vec3(0.2f, 0.6f, 0.2f));

  const MeshDraw& spike = frame.meshes[2];
  EXPECT_EQ(spike.kind, MeshKind::Cone);
  EXPECT_FALSE(spike.castsShadow);
  // A point on the axis tests the cone's height and place but says nothing about its radius.
  ExpectNear(Corner(spike.model, {0.0f, 0.5f, 0.0f}), {0.0f, 0.275f, 8.0f});
}

TEST_F(SceneRendererTest, FollowsTheWorldFromFrameToFrame) {
  Build();
  ASSERT_EQ(frame_.meshes.size(), 3u);
  SceneObject* hidden = nullptr;  // inactive objects are not found by name
  for (SceneObject* root : world().roots()) {
    if (root->name() == "Hidden") hidden = root;
  }
  ASSERT_NE(hidden, nullptr);
  // One mesh goes and another comes, so the count stays at 3. Appending to the old list would give
  // 6, and a stale list would still begin with the box.
  Find("Crate")->SetActive(false);
  hidden->SetActive(true);
  Find("Post")->transform().SetPosition({4.0f, 0.0f, 0.0f});
  Build();
  ASSERT_EQ(frame_.meshes.size(), 3u) << "the lists are refilled, not appended to";
  EXPECT_EQ(frame_.meshes[0].kind, MeshKind::Capsule);
  // Column 3 of a glm matrix holds the translation.
  EXPECT_NEAR(frame_.meshes[0].model[3].x, 4.0f, 1e-4f);
  EXPECT_EQ(frame_.meshes[2].kind, MeshKind::Sphere);
}

TEST_F(SceneRendererTest, LooksThroughTheMainCameraUnderTheSun) {
  const RenderFrame& frame = Build();
  ExpectNear(frame.camera.position, {0.0f, 2.0f, -6.0f});
  EXPECT_FLOAT_EQ(frame.camera.fovY, 50.0f) << "no virtual camera is live: the Camera's own lens";
  EXPECT_FLOAT_EQ(frame.camera.nearPlane, 0.5f);
  EXPECT_NEAR(frame.sky.top.b, 0x33 / 255.0f, 1e-3f);
  EXPECT_FLOAT_EQ(frame.fog.end, 90.0f);
  ExpectNear(glm::normalize(frame.light.direction), {0.0f, -1.0f, 0.0f});
  EXPECT_FALSE(frame.light.shadows);

  // Once a virtual camera is live the brain's lens counts, and keeps counting after it goes away.
  SceneObject& rig = world().CreateObject("Rig");
  rig.transform().SetPosition({0.0f, 5.0f, -2.0f});
  VirtualCamera& camera = rig.AddComponent<VirtualCamera>();
  camera.fieldOfView = 35.0f;
  world().RunCreation(rig);
  // The new camera takes effect when a frame runs, not when it is created, so a frame has to pass
  // before Build(). The same holds after Destroy below.
  Frames(1);
  EXPECT_FLOAT_EQ(Build().camera.fovY, 35.0f);
  ExpectNear(frame_.camera.position, {0.0f, 5.0f, -2.0f});
  world().Destroy(rig);
  Frames(1);
  EXPECT_FLOAT_EQ(Build().camera.fovY, 35.0f);
}

TEST_F(SceneRendererTest, SpritesTakeTheirShapeAndTheObjectScale) {
  const RenderFrame& frame = Build();
  ASSERT_EQ(frame.sprites.size(), 1u);
  const SpriteDraw& glow = frame.sprites[0];
  EXPECT_FLOAT_EQ(glow.size.x, 3.0f);
  EXPECT_FLOAT_EQ(glow.size.y, 2.0f);
  // Rules out a missing sprite first, so that the equality below cannot hold between two absent
  // ones.
  EXPECT_NE(glow.sprite, kNoSprite);
  EXPECT_EQ(glow.sprite, assets_.sprites.Find("shape:heart")) << "drawn once, shared with the interface";
  EXPECT_NEAR(glow.colour.a, 0x80 / 255.0f, 1e-3f);
}

TEST_F(SceneRendererTest, InterfaceImagesKeepTheirShapeFillAndColour) {
  Build();
  const UiRect* panel = RectOf("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->sprite, kNoSprite) << "a rounded rect is a plain rect with round corners";
  // The radius is in pixels: a rounding of 0.25 over a length of 100 gives 25.
  EXPECT_FLOAT_EQ(panel->cornerRadius, 0.25f * 100.0f);
  // The fill travels as a separate value. RectOf matched the full layout width, so a half-filled
  // image does not arrive with a shortened rect.
  EXPECT_FLOAT_EQ(panel->fill, 0.5f);
  EXPECT_FLOAT_EQ(panel->rect.x, 20.0f);
  EXPECT_FLOAT_EQ(panel->rect.y, 20.0f);

  const UiRect* heart = RectOf("Heart");
  ASSERT_NE(heart, nullptr);
  EXPECT_NE(heart->sprite, kNoSprite);
  EXPECT_EQ(RectOf("Clear"), nullptr) << "fully transparent images are left out";
}

TEST_F(SceneRendererTest, APressedButtonLooksPressed) {
  Build();
  const UiRect* button = RectOf("Button");
  ASSERT_NE(button, nullptr);
  // Copied out because the next Build() refills the list that button points into.
  const float released = button->colour.r;
  const glm::vec2 centre(button->rect.x + button->rect.width * 0.5f, button->rect.y + button->rect.height * 0.5f);
  world().service<UiSystem>()->PointerDown(centre);
  ASSERT_TRUE(Find("Button")->GetComponent<Button>()->pressed());
  EXPECT_FALSE(Find("Touch Surface")->GetComponent<PointerSurface>()->held()) << "the button took the pointer";
  Build();
  EXPECT_LT(RectOf("Button")->colour.r, released);
  world().service<UiSystem>()->PointerUp(centre);
  // No frame runs between the pointer call and Build(), so the tint has to follow the button's
  // state at once, without a fade.
  Build();
  EXPECT_FLOAT_EQ(RectOf("Button")->colour.r, released);
}

TEST_F(SceneRendererTest, BoldLightTextIsTwoStrokesOverTwoShadows) {
  Build();
  const std::vector<const UiText*> go = Texts("Go");
  ASSERT_EQ(go.size(), 4u);
  EXPECT_LT(go[0]->colour.r, 0.5f) << "shadows first";
  EXPECT_LT(go[1]->colour.r, 0.5f);
  EXPECT_FLOAT_EQ(go[2]->colour.r, 1.0f);
  // The second stroke is shifted to the right, which is what thickens the letters.
  EXPECT_GT(go[3]->rect.x, go[2]->rect.x);
  EXPECT_FLOAT_EQ(go[2]->shadowColour.a, 0.0f) << "no shadow drawn over the other stroke";
  EXPECT_FLOAT_EQ(go[2]->pixelSize, 40.0f);

  const std::vector<const UiText*> dark = Texts("Dark words");
  ASSERT_EQ(dark.size(), 1u) << "regular weight";
  EXPECT_FLOAT_EQ(dark[0]->shadowColour.a, 0.0f) << "dark text needs no shadow";
  EXPECT_EQ(dark[0]->align, TextAlign::Left);
}

TEST_F(SceneRendererTest, TheNameFieldShowsItsPlaceholderThenTheTextAndACaretWhileEditing) {
  Build();
  ASSERT_EQ(Texts("Your name").size(), 1u);
  TextField& field = *Find("Name Field")->GetComponent<TextField>();
  // The caret has no mark of its own in the frame, so it is recognised as a nearly black rect at
  // most 3 pixels wide. The lambda reads frame_ at each call and therefore needs a Build() after
  // every change to the field.
  const auto caretCount = [&] {
    return std::count_if(frame_.ui.begin(), frame_.ui.end(), [&](const UiElement& e) {
      const auto* r = std::get_if<UiRect>(&e);
      return r && r->rect.width <= 3.0f && r->colour.r < 0.1f;
    });
  };
  EXPECT_EQ(caretCount(), 0);

  field.BeginEdit();
  field.Insert("Zoë");
  Frames(1);  // early in the blink period: the caret is on
  Build();
  EXPECT_TRUE(Texts("Your name").empty());
  ASSERT_EQ(Texts("Zoë").size(), 1u);
  ASSERT_EQ(caretCount(), 1);
  const UiText& text = *Texts("Zoë")[0];
  const auto caret = std::find_if(frame_.ui.begin(), frame_.ui.end(), [](const UiElement& e) {
    const auto* r = std::get_if<UiRect>(&e);
    return r && r->rect.width <= 3.0f;
  });
  const float caretX = std::get<UiRect>(*caret).rect.x;
  // Measured at the size RoundPixelSize gives rather than the requested one, so that the expected
  // width uses the font's rounded size. The tolerance of 1.5 pixels leaves room for a small gap or
  // rounding.
  const float width = assets_.font->MeasureText("Zoë", static_cast<float>(Font::RoundPixelSize(text.pixelSize)));
  EXPECT_NEAR(caretX, text.rect.x + width, 1.5f) << "after the last letter of left-aligned text";

  // Ending the edit removes the caret but must keep the typed text.
  field.EndEdit();
  Build();
  EXPECT_EQ(caretCount(), 0);
  EXPECT_EQ(Texts("Zoë").size(), 1u);
}

TEST_F(SceneRendererTest, NothingIsDrawnIntoAMinimisedWindow) {
  world().service<UiSystem>()->SetWindowSize(0, 0);
  Build();
  EXPECT_TRUE(frame_.ui.empty());
  EXPECT_FALSE(frame_.meshes.empty()) << "the world is still there for the next picture";
}

// The real game's ads: the menu shows a banner once it has loaded; a full-screen ad covers everything.
class AdDrawingTest : public GameFixture {
 protected:
  // No asset folder is set and no font is loaded here: texts are looked up by their string in the
  // frame, not as drawn letters.
  void SetUp() override {
    scene_ = std::make_unique<SceneRenderer>(engine(), assets_);
    network_ = world().service<SimulatedAdNetwork>();
    ASSERT_NE(network_, nullptr);
  }
  bool HasText(std::string_view text) {
    // Builds a new frame on every call, so callers need no build of their own after changing an
    // ad's state.
    scene_->BuildFrame(frame_);
    return std::any_of(frame_.ui.begin(), frame_.ui.end(), [&](const UiElement& e) {
      const auto* t = std::get_if<UiText>(&e);
      return t && t->text == text;
    });
  }

  RenderAssets assets_;
  std::unique_ptr<SceneRenderer> scene_;
  SimulatedAdNetwork* network_ = nullptr;
  RenderFrame frame_;
};

TEST_F(AdDrawingTest, ABannerAndAnInterstitialAreMarkedAsTestAds) {
  std::shared_ptr<BannerAd> banner = network_->CreateBanner("unit-b", BannerSize::Standard(), BannerPosition::Bottom);
  banner->Load(AdRequest());
  EXPECT_FALSE(HasText(kTestAdLabel));
  // Loading takes simulated time: the mark is absent right after Load and must be there two
  // seconds later.
  Simulate(2.0f);
  ASSERT_EQ(network_->VisibleBanners().size(), 1u);
  EXPECT_TRUE(HasText(kTestAdLabel));
  const PixelRect slot = AdOverlay::BannerRect(network_->VisibleBanners()[0], {540, 960});
  EXPECT_FLOAT_EQ(slot.y + slot.height, 960.0f) << "at the bottom";
  // The 540-pixel surface is 1.5 pixels to the point (540 / 360), so 320 points become 480 pixels.
  EXPECT_FLOAT_EQ(slot.width, 480.0f) << "320 points on a 360-point-wide phone";
  EXPECT_EQ(AdOverlay::HitTest(*network_, {540, 960}, {270.0f, 950.0f}), AdHit::Banner);
  EXPECT_EQ(AdOverlay::HitTest(*network_, {540, 960}, {270.0f, 400.0f}), AdHit::None);

  std::shared_ptr<InterstitialAd> ad = network_->CreateInterstitial("unit-i");
  ad->Load(AdRequest());
  Simulate(2.0f);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(HasText("Interstitial"));
  const PixelRect close = AdOverlay::CloseButtonRect({540, 960});
  EXPECT_EQ(AdOverlay::HitTest(*network_, {540, 960}, {close.x + 5.0f, close.y + 5.0f}), AdHit::Close);
  // The same point hit the banner before the full-screen ad was shown. The ad now takes it, while
  // its close button keeps priority inside its own rect.
  EXPECT_EQ(AdOverlay::HitTest(*network_, {540, 960}, {270.0f, 950.0f}), AdHit::FullScreen) << "over the banner too";
}

}  // namespace
}  // namespace tr
