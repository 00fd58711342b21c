// The game's screens drawn for real (under a display: the test script runs xvfb-run): the menu with its
// shop, a race, a runner mid-fall, the results, a full-screen ad. Each test checks what a broken frame
// would lose — the figure's skin colour, the markers' colours on the progress strip, the letters of the
// leaderboard — rather than comparing with a stored picture. With TR_RENDER_SHOTS set to a folder, every
// captured frame is also saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/CharacterInfo.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "platform/graphics/SceneRenderer.h"
#include "platform/render/CameraMath.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "runners/AutoPlayer.h"
#include "runners/CharacterController.h"
#include "runners/CharacterSkin.h"
#include "support/GameFixture.h"
#include "support/TestWindow.h"
#include "ui/Tracker.h"
#include "ui/UILeaderBoard.h"

namespace tr {
namespace {

constexpr glm::ivec2 kSurface{540, 960};

using test::HasDisplay;

glm::ivec3 Rgb(const Image& image, int x, int y) { return glm::ivec3(glm::ivec4(image.Pixel(x, y))); }

// Pixels of a region within `tolerance` (sum over the channels) of a colour.
int CountNear(const Image& image, const PixelRect& region, glm::vec3 colour, int tolerance) {
  const glm::ivec3 want(glm::round(colour * 255.0f));
  int count = 0;
  const int x0 = std::max(0, static_cast<int>(region.x));
  const int y0 = std::max(0, static_cast<int>(region.y));
  const int x1 = std::min(image.width, static_cast<int>(std::ceil(region.x + region.width)));
  const int y1 = std::min(image.height, static_cast<int>(std::ceil(region.y + region.height)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const glm::ivec3 d = glm::abs(Rgb(image, x, y) - want);
      if (d.r + d.g + d.b <= tolerance) ++count;
    }
  }
  return count;
}

float Hue(glm::vec3 c) {
  const float high = std::max({c.r, c.g, c.b});
  const float low = std::min({c.r, c.g, c.b});
  const float span = high - low;
  if (span <= 0.0f) return 0.0f;
  float h = 0.0f;
  if (high == c.r) {
    h = std::fmod((c.g - c.b) / span, 6.0f);
  } else if (high == c.g) {
    h = (c.b - c.r) / span + 2.0f;
  } else {
    h = (c.r - c.g) / span + 4.0f;
  }
  h *= 60.0f;
  return h < 0.0f ? h + 360.0f : h;
}

float Saturation(glm::vec3 c) {
  const float high = std::max({c.r, c.g, c.b});
  return high <= 0.0f ? 0.0f : (high - std::min({c.r, c.g, c.b})) / high;
}

// Pixels of a region whose hue is that of `colour`, strongly coloured: lighting changes how bright a lit
// surface is, not which colour it is.
int CountHue(const Image& image, const PixelRect& region, glm::vec3 colour) {
  const float want = Hue(colour);
  int count = 0;
  for (int y = std::max(0, static_cast<int>(region.y));
       y < std::min(image.height, static_cast<int>(region.y + region.height)); ++y) {
    for (int x = std::max(0, static_cast<int>(region.x));
         x < std::min(image.width, static_cast<int>(region.x + region.width)); ++x) {
      const glm::vec3 c = glm::vec3(Rgb(image, x, y)) / 255.0f;
      const float d = std::abs(Hue(c) - want);
      if (std::min(d, 360.0f - d) <= 12.0f && Saturation(c) >= 0.55f && std::max({c.r, c.g, c.b}) >= 0.25f) ++count;
    }
  }
  return count;
}

// How many different colours (to 4 bits a channel) a picture holds.
int DistinctColours(const Image& image) {
  std::set<int> seen;
  for (int y = 0; y < image.height; y += 3) {
    for (int x = 0; x < image.width; x += 3) {
      const glm::ivec3 c = Rgb(image, x, y) / 16;
      seen.insert((c.r << 8) | (c.g << 4) | c.b);
    }
  }
  return static_cast<int>(seen.size());
}

PixelRect Around(glm::vec2 centre, float radius) {
  return {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

PixelRect ToPixels(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

class GameScreensTest : public GameFixture {
 protected:
  static void SetUpTestSuite() {
    if (!HasDisplay()) return;
    assets_ = std::make_unique<RenderAssets>();
    std::string error;
    if (!assets_->LoadFont(TR_FONT_FILE, error)) setupError_ = error;
    window_ = test::OpenTestWindow("game screens test", kSurface, *assets_, error);
    if (!window_) setupError_ = error;
  }
  static void TearDownTestSuite() {
    window_.reset();
    assets_.reset();
  }

  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_TRUE(setupError_.empty()) << setupError_;
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(window_->DrawableSize(), kSurface);
    scene_ = std::make_unique<SceneRenderer>(engine(), *assets_);
    ui().SetWindowSize(kSurface.x, kSurface.y);
  }

  // The frame as the window would show it now; saved under TR_RENDER_SHOTS when that is set.
  Image Capture(const std::string& name) {
    scene_->BuildFrame(frame_);
    window_->PollInput();
    window_->GetRenderer().Render(frame_);
    Image image;
    std::string error;
    EXPECT_TRUE(window_->GetRenderer().ReadPixels(image, error)) << error;
    window_->Present();
    if (const char* folder = std::getenv("TR_RENDER_SHOTS"); folder != nullptr && *folder != '\0') {
      std::filesystem::create_directories(folder);
      EXPECT_TRUE(WritePng((std::filesystem::path(folder) / (name + ".png")).string(), image, error)) << error;
    }
    EXPECT_EQ(image.width, kSurface.x);
    EXPECT_EQ(image.height, kSurface.y);
    EXPECT_GT(DistinctColours(image), 40) << name << ": a frame of a few flat colours";
    return image;
  }

  // Every label of a panel (the whole interface without one) shows letters of its colour inside its rect.
  // Labels of other panels may lie under this one, so they are not looked for.
  void ExpectLabelsDrawn(const Image& image, const std::string& screen, const std::string& panel = {}) {
    const SceneObject* root = panel.empty() ? nullptr : Find(panel);
    if (!panel.empty()) {
      ASSERT_NE(root, nullptr) << panel;
    }
    int labels = 0;
    for (const UiDrawItem& item : ui().DrawList()) {
      if (!item.text || item.text->text.empty() || item.text->color.a < 0.99f) continue;
      if (root && !item.text->transform().IsChildOf(root->transform())) continue;
      const PixelRect rect = ToPixels(item.rect);
      if (rect.x < 0.0f || rect.y < 0.0f || rect.x + rect.width > kSurface.x || rect.y + rect.height > kSurface.y)
        continue;
      ++labels;
      EXPECT_GE(CountNear(image, rect, glm::vec3(item.text->color), 60), 12)
          << screen << ": no letters of \"" << item.text->text << "\" (" << item.text->object().name() << ")";
    }
    EXPECT_GT(labels, 0) << screen;
  }

  glm::vec2 OnScreen(glm::vec3 world) {
    const std::optional<glm::vec2> p = WorldToScreen(frame_.camera, kSurface, world);
    EXPECT_TRUE(p.has_value()) << "behind the camera";
    return p.value_or(glm::vec2(-1000.0f));
  }

  // The signature colour of the skin a figure wears.
  static glm::vec3 SkinColour(const SceneObject& runner) {
    const SkinnedMeshRenderer* skin = runner.GetComponentInChildren<SkinnedMeshRenderer>();
    EXPECT_TRUE(skin && skin->material);
    return skin && skin->material ? glm::vec3(skin->material->GetColor("_ColorHigh")) : glm::vec3(0.0f);
  }

  void AddBot() {
    SceneObject& bot = world().CreateObject("Bot");
    bot.AddComponent<AutoPlayer>().seed = 1;
    world().RunCreation(bot);
    world().KeepAcrossSceneLoads(bot);
  }

  UiSystem& ui() { return *world().service<UiSystem>(); }

  static inline std::unique_ptr<RenderAssets> assets_;
  static inline std::unique_ptr<Window> window_;
  static inline std::string setupError_;
  std::unique_ptr<SceneRenderer> scene_;
  RenderFrame frame_;
};

// The menu shows the selected skin on the preview figure; a bought and selected second skin replaces it.
TEST_F(GameScreensTest, TheMenuAndTheShopPreviewWearTheSelectedSkin) {
  DataErrors errors;
  const std::vector<CharacterInfoRef> catalogue = LoadSkinCatalogue(engine().assets(), errors);
  ASSERT_GE(catalogue.size(), 2u) << errors.ToString();
  for (const int selected : {0, 1}) {
    SCOPED_TRACE("selected skin " + std::to_string(selected));
    if (selected > 0) {
      prefs().SetInt("selectedSkin", selected);
      prefs().SetInt(catalogue[static_cast<std::size_t>(selected)]->name + "State", 1);
    }
    LoadScene(0);
    Simulate(1.0f);
    // The glow behind the figure wears the skin too; the figure has to show it on its own.
    std::vector<SpriteRenderer*> glows;
    world().FindComponentsOfType(glows);
    for (SpriteRenderer* glow : glows) glow->SetEnabled(false);
    const Image image = Capture("menu_skin_" + std::to_string(selected));
    ExpectLabelsDrawn(image, "menu");

    const SceneObject* preview = nullptr;
    std::vector<CharacterSkin*> skins;
    world().FindComponentsOfType(skins);
    for (const CharacterSkin* skin : skins) preview = &skin->object();
    ASSERT_NE(preview, nullptr);
    const glm::vec3 colour = SkinColour(*preview);
    const glm::vec3 expected = glm::vec3(catalogue[static_cast<std::size_t>(selected)]->signatureColor());
    EXPECT_NEAR(glm::length(colour - expected), 0.0f, 1e-3f) << "the preview wears the selected skin";
    const glm::vec3 feet = preview->transform().position();
    const glm::vec2 top = OnScreen(feet + glm::vec3(0.0f, 2.0f, 0.0f));
    const glm::vec2 bottom = OnScreen(feet);
    const float half = (bottom.y - top.y) * 0.3f;
    const PixelRect figure{top.x - half, top.y, 2.0f * half, bottom.y - top.y};
    EXPECT_GT(CountHue(image, figure, colour), 300) << "the figure shows its skin colour";
    for (const CharacterInfoRef& other : catalogue) {
      const glm::vec3 otherColour(other->signatureColor());
      const float d = std::abs(Hue(otherColour) - Hue(colour));
      if (std::min(d, 360.0f - d) < 40.0f) continue;
      EXPECT_LT(CountHue(image, figure, otherColour), 80) << "and not " << other->name << "'s";
    }
  }
}

// The carousel: the current slot shows its skin's icon in its colour, a locked slot its padlock and price.
TEST_F(GameScreensTest, TheShopCarouselShowsIconsLocksAndPrices) {
  LoadScene(0);
  Simulate(1.0f);
  const Image image = Capture("shop");
  int locks = 0;
  int icons = 0;
  for (const UiDrawItem& item : ui().DrawList()) {
    if (!item.image || !item.image->sprite) continue;
    const std::string_view shape = item.image->sprite->shapeName();
    const PixelRect rect = ToPixels(item.rect);
    if (shape == "lock") {
      ++locks;
      EXPECT_GE(CountNear(image, rect, glm::vec3(item.image->color), 60), 40) << "a padlock";
    } else if (item.image->object().name() == "Icon") {
      ++icons;
      EXPECT_GE(CountNear(image, rect, glm::vec3(item.image->color), 60), 40) << "a skin icon";
    }
  }
  EXPECT_GE(icons, 1);
  EXPECT_GE(locks, 1) << "a fresh store owns only the first skin";
  ExpectLabelsDrawn(image, "shop");
}

// Typing a name: the field shows the letters and, while editing, a caret after them.
TEST_F(GameScreensTest, TheNameFieldShowsTheCaretWhileTyping) {
  LoadScene(0);
  Simulate(0.5f);
  TextField* field = world().FindComponentOfType<TextField>();
  ASSERT_NE(field, nullptr);
  PixelRect box{};
  for (const UiDrawItem& item : ui().DrawList()) {
    if (item.textField == field) box = ToPixels(item.rect);
  }
  const glm::vec2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
  ui().PointerDown(centre);
  ui().PointerUp(centre);
  ASSERT_TRUE(field->editing());
  field->SetText("");
  ui().TextInput("Zoë");
  // The caret blinks: wait for the start of a blink period, where it shows.
  ASSERT_TRUE(RunUntil([&] { return std::fmod(world().time().time, 1.0) < 0.2; }, 1.5f));
  const Image image = Capture("name_field_typing");
  const UiRect* caret = nullptr;
  for (const UiElement& e : frame_.ui) {
    const auto* r = std::get_if<UiRect>(&e);
    if (r && r->rect.width <= 4.0f && r->rect.height > 10.0f) caret = r;
  }
  ASSERT_NE(caret, nullptr) << "a caret while editing";
  const PixelRect around{caret->rect.x - 1.0f, caret->rect.y, caret->rect.width + 2.0f, caret->rect.height};
  EXPECT_GE(CountNear(image, around, glm::vec3(field->color), 60), static_cast<int>(caret->rect.height))
      << "the caret is drawn";
  EXPECT_GE(CountNear(image, box, glm::vec3(field->color), 60), 3 * static_cast<int>(caret->rect.height))
      << "and the letters typed";
}

// Five seconds in: the course, the runners, and on the progress strip every runner's marker in its colour.
TEST_F(GameScreensTest, ARaceShowsEveryMarkerInItsRunnersColour) {
  LoadScene(1);
  Simulate(5.0f);
  const Image image = Capture("race_5s");
  PixelRect strip{};
  std::vector<const UiDrawItem*> markers;
  const std::vector<UiDrawItem> items = ui().DrawList();
  for (const UiDrawItem& item : items) {
    if (item.image && item.image->object().name() == "Progress Strip") strip = ToPixels(item.rect);
    if (item.image && item.image->object().GetComponent<Tracker>()) markers.push_back(&item);
  }
  ASSERT_GT(strip.width, 0.0f);
  ASSERT_EQ(markers.size(), match()->players.size()) << "one marker per runner";
  PixelRect region = strip;
  for (const UiDrawItem* marker : markers) region = Union(region, ToPixels(marker->rect));
  int seen = 0;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    // Markers of runners side by side overlap, later ones on top: look for those mostly in view.
    const Rect& r = markers[i]->rect;
    int open = 0;
    int samples = 0;
    for (float y = r.y + 1.0f; y < r.y + r.height; y += 2.0f) {
      for (float x = r.x + 1.0f; x < r.x + r.width; x += 2.0f) {
        ++samples;
        const bool covered = std::any_of(markers.begin() + static_cast<std::ptrdiff_t>(i) + 1, markers.end(),
                                         [&](const UiDrawItem* later) {
                                           return later->rect.Contains({x, y});
                                         });
        open += covered ? 0 : 1;
      }
    }
    if (open * 3 < samples) continue;
    ++seen;
    EXPECT_GE(CountNear(image, region, glm::vec3(markers[i]->image->color), 40), 15)
        << "marker " << i << " in its runner's colour";
  }
  EXPECT_GE(seen, 1);
  // The markers are the runners' skins: the player's figure shows the same colour on the course.
  const glm::vec3 player = SkinColour(Player()->object());
  const glm::vec2 at = OnScreen(Player()->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_GT(CountHue(image, Around(at, 60.0f), player), 100) << "the player's runner on the course";
}

// A runner that ran into a hazard tumbles: its figure lies in the frame, still in its skin.
TEST_F(GameScreensTest, ARunnerMidFallKeepsItsSkin) {
  LoadScene(1);
  Simulate(3.2f);
  TouchDown();  // hold on, straight into the first hazard
  ASSERT_TRUE(RunUntil([&] { return Player()->moveState == MoveState::FreeFall; }, 20.0f));
  Simulate(0.4f);
  ASSERT_EQ(Player()->moveState, MoveState::FreeFall);
  const Image image = Capture("runner_falling");
  const Transform* hips = Player()->hips.get() ? Player()->hips.get() : &Player()->transform();
  const glm::vec2 at = OnScreen(hips->position());
  EXPECT_GT(CountHue(image, Around(at, 90.0f), SkinColour(Player()->object())), 100) << "the ragdoll on screen";
}

// After the last runner: the results over the course, every row of the leaderboard readable.
TEST_F(GameScreensTest, TheResultsListTheFinishingOrder) {
  AddBot();
  LoadScene(1);
  ASSERT_TRUE(RunUntil([&] { return match() && match()->resultsShown(); }, 150.0f));
  Simulate(1.5f);  // the screen's opening animation
  const Image image = Capture("results");
  int rows = 0;
  for (const UiDrawItem& item : ui().DrawList()) {
    if (item.text && item.text->object().name() == "Name" && !item.text->text.empty()) {
      ++rows;
      EXPECT_GE(CountNear(image, ToPixels(item.rect), glm::vec3(item.text->color), 60), 60)
          << "the name " << item.text->text;
    }
  }
  EXPECT_EQ(rows, static_cast<int>(std::min<std::size_t>(4, match()->finishedPlayers.size())));
  ExpectLabelsDrawn(image, "results", "Game Over");
}

// A full-screen ad covers the game with its "Test Ad" mark and a close button.
TEST_F(GameScreensTest, AnInterstitialIsMarkedAndClosable) {
  LoadScene(0);
  Simulate(0.5f);
  SimulatedAdNetwork& network = *world().service<SimulatedAdNetwork>();
  std::shared_ptr<InterstitialAd> ad = network.CreateInterstitial("unit");
  ad->Load(AdRequest());
  Simulate(2.0f);
  ad->Show();
  const Image image = Capture("interstitial");
  int marks = 0;
  for (const UiElement& e : frame_.ui) {
    const auto* text = std::get_if<UiText>(&e);
    if (!text || text->text != kTestAdLabel) continue;
    ++marks;
    EXPECT_GE(CountNear(image, text->rect, glm::vec3(text->colour), 60), 40) << "\"Test Ad\" in letters";
  }
  EXPECT_GE(marks, 2) << "the badge and the title";
  const PixelRect close = AdOverlay::CloseButtonRect(kSurface);
  EXPECT_GE(CountNear(image, close, glm::vec3(1.0f), 60), static_cast<int>(close.width * close.height * 0.3f));
}

// The level bar at level 5 with 2 of 3 wins: the marks cut the bar into three shares (at 1/3 and 2/3 of
// the fill's rect, drawn lighter than the fill around them), and a full bar keeps inside its rounded back.
TEST_F(GameScreensTest, TheLevelBarsMarksSplitItAndItsFillStaysInsideItsBack) {
  prefs().SetInt("playerLevel", 5);
  prefs().SetInt("levelsCompleted", 2);
  LoadScene(0);
  Simulate(1.0f);
  Image image = Capture("level_bar_marks");
  PixelRect fill{};
  std::vector<PixelRect> marks;
  for (const UiDrawItem& item : ui().DrawList()) {
    if (!item.image) continue;
    if (item.image->object().name() == "Fill") fill = ToPixels(item.rect);
    if (item.image->object().name() == "Splitter") marks.push_back(ToPixels(item.rect));
  }
  ASSERT_GT(fill.width, 0.0f);
  ASSERT_EQ(marks.size(), 2u) << "three wins needed: two marks between the shares";
  const glm::vec3 green(0x06 / 255.0f, 0xD6 / 255.0f, 0xA0 / 255.0f);
  for (std::size_t k = 0; k < marks.size(); ++k) {
    SCOPED_TRACE("mark " + std::to_string(k + 1));
    const float centre = marks[k].x + marks[k].width * 0.5f;
    EXPECT_NEAR(centre, fill.x + fill.width * static_cast<float>(k + 1) / 3.0f, 1.5f);
    const int y = static_cast<int>(fill.y + fill.height * 0.5f);
    const glm::ivec3 at = Rgb(image, static_cast<int>(centre), y);
    const glm::ivec3 beside = Rgb(image, static_cast<int>(centre) - 8, y);
    EXPECT_GT(at.r + at.g + at.b, beside.r + beside.g + beside.b + 60) << "the mark shows on the bar";
  }

  // A full bar: the fill's corners are rounded off like the back's, not square.
  prefs().SetInt("playerLevel", 3);
  prefs().SetInt("levelsCompleted", 2);
  LoadScene(0);
  Simulate(1.0f);
  image = Capture("level_bar_full");
  const PixelRect corner{fill.x, fill.y, 2.0f, 2.0f};
  EXPECT_EQ(CountNear(image, corner, green, 60), 0) << "no fill in the back's rounded-off corner";
  const PixelRect middle{fill.x + fill.width * 0.25f - 2.0f, fill.y + fill.height * 0.5f - 2.0f, 4.0f, 4.0f};
  EXPECT_GT(CountNear(image, middle, green, 60), 8) << "the bar is filled";
}

// Five runners on the progress strip: every marker's centre lies inside the strip, in its runner's colour.
TEST_F(GameScreensTest, EveryMarkerLiesOnTheProgressStrip) {
  LoadScene(1);
  Simulate(5.0f);
  const Image image = Capture("strip_markers");
  PixelRect strip{};
  std::vector<const UiDrawItem*> markers;
  const std::vector<UiDrawItem> items = ui().DrawList();
  for (const UiDrawItem& item : items) {
    if (item.image && item.image->object().name() == "Progress Strip") strip = ToPixels(item.rect);
    if (item.image && item.image->object().GetComponent<Tracker>()) markers.push_back(&item);
  }
  ASSERT_GT(strip.width, 0.0f);
  ASSERT_EQ(markers.size(), 5u);
  for (std::size_t i = 0; i < markers.size(); ++i) {
    SCOPED_TRACE("marker " + std::to_string(i));
    const PixelRect r = ToPixels(markers[i]->rect);
    const float cy = r.y + r.height * 0.5f;
    EXPECT_GE(cy, strip.y);
    EXPECT_LE(cy, strip.y + strip.height);
  }
  EXPECT_GE(CountNear(image, strip, glm::vec3(markers.back()->image->color), 40), 15)
      << "the last runner's marker is drawn on the strip";
}

// The results of a five-runner race: the skull and the strike stand on the losing rows only.
TEST_F(GameScreensTest, TheResultsCrossOutOnlyTheLosingPlaces) {
  AddBot();
  LoadScene(1);
  ASSERT_TRUE(RunUntil([&] { return match() && match()->resultsShown(); }, 150.0f));
  Simulate(1.5f);
  const Image image = Capture("results_eliminated");
  const UILeaderBoard* board = world().FindComponentOfType<UILeaderBoard>();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->infoPlaces.size(), 4u);
  const std::vector<UiDrawItem> items = ui().DrawList();
  for (std::size_t row = 0; row < board->infoPlaces.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    const Transform* holder = board->infoPlaces[row].get();
    ASSERT_TRUE(holder && !holder->children().empty());
    const UILeaderInfo* info = holder->children().front()->object().GetComponent<UILeaderInfo>();
    ASSERT_NE(info, nullptr);
    const bool losing = row == 3;  // places 4 and 5 of 5 lose; the fourth row shows one of them
    EXPECT_EQ(info->deadImage->object().activeInHierarchy(), losing);
    for (const UiDrawItem& item : items) {
      if (item.image != info->deadImage.get()) continue;
      EXPECT_GE(CountNear(image, ToPixels(item.rect), glm::vec3(item.image->color), 60), 40) << "the skull is drawn";
    }
  }
}

}  // namespace
}  // namespace tr
