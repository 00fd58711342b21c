// The skin shop of the menu: the three-slot carousel, locks and prices, buying with coins, selecting an
// unlocked skin for the player's runner, and what the store keeps of it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/animation/AnimationController.h"
#include "platform/graphics/Renderers.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "runners/CharacterSkin.h"
#include "shop/SkinShop.h"
#include "ui/UICoinsDisplay.h"
#include "ui/WholeGameFixture.h"

namespace tr {
namespace {

// The catalogue as shipped: Apricot (free), Blueberry 50, Cherry 100, ... Licorice 2000.
constexpr int kBlueberry = 1;
// The tests also spell out results of this price as literals ("450", 10 coins left of 60, "70"),
// so a new price means changing those too.
constexpr int kBlueberryCost = 50;

// Slot, Preview and Glow look the shop up again on each call and dereference it unchecked, so a
// test calls OpenShop before using them.
class SkinShop : public WholeGameFixture {
 protected:
  // Preferences the shop should open with have to be written before this call, because loading the
  // scene and running its first frame is what puts them to use.
  SkinShopManager& OpenShop() {
    LoadScene(0);
    Frames(1);
    SkinShopManager* shop = world().FindComponentOfType<SkinShopManager>();
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  // Slot 1 is the centre and shows the skin at skinIndex; slot 0 shows the one before it and slot
  // 2 the one after. At index 3 the slots hold skins 2, 3 and 4.
  UISkinHolder& Slot(int i) {
    return *world().FindComponentOfType<SkinShopManager>()->skinHolders[static_cast<std::size_t>(i)];
  }
  // Lock, price and icon must all agree. A slot left half updated is neither locked nor unlocked,
  // so a false result here does not imply ShowsUnlocked.
  static bool ShowsLocked(UISkinHolder& slot) {
    return slot.skinLock->activeSelf() && slot.skinCost->object().activeSelf() && !slot.skinIcon->object().activeSelf();
  }
  static bool ShowsUnlocked(UISkinHolder& slot) {
    return !slot.skinLock->activeSelf() && !slot.skinCost->object().activeSelf() &&
           slot.skinIcon->object().activeSelf();
  }
  std::string Preview() {
    const CharacterSkin* preview = world().FindComponentOfType<SkinShopManager>()->characterSkin.get();
    return preview && preview->skin ? preview->skin->name : "<none>";
  }
  Color Glow() { return world().FindComponentOfType<SkinShopManager>()->characterGlow[0]->color; }
  // The glow takes red, green and blue from the skin's signature colour but has a fixed alpha of
  // 0.3, so it cannot be compared with signatureColor directly.
  static Color GlowOf(const CharacterInfo& skin) {
    const Color c = skin.signatureColor();
    return {c.r, c.g, c.b, 0.3f};
  }
  std::string CoinLabel() { return UICoinsDisplay::instance->coinsText->text; }
};

TEST_F(SkinShop, FreshInstallOpensAtTheFirstSkinWithOneSwipe) {
  SkinShopManager& shop = OpenShop();
  ASSERT_GE(shop.skinList.size(), 8u);
  EXPECT_EQ(shop.skinIndex, 0);
  EXPECT_EQ(TimesPlayed("swipe"), 1);
  EXPECT_TRUE(shop.shopAnim->IsInState("Swipe")) << "the carousel animation ran";
  // Index 0 has no skin before it, so the left slot is hidden rather than wrapped round to the
  // last skin.
  EXPECT_FALSE(Slot(0).object().activeSelf());
  EXPECT_EQ(Slot(1).skinInfo, shop.skinList[0]);
  EXPECT_TRUE(ShowsUnlocked(Slot(1)));
  EXPECT_TRUE(Slot(2).object().activeSelf());
  EXPECT_EQ(Slot(2).skinInfo, shop.skinList[1]);
  EXPECT_TRUE(ShowsLocked(Slot(2)));
  EXPECT_EQ(Slot(2).skinCost->text, std::to_string(kBlueberryCost));
  EXPECT_EQ(Preview(), shop.skinList[0]->name);
  EXPECT_EQ(Glow(), GlowOf(*shop.skinList[0]));
  EXPECT_EQ(Slot(1).skinIcon->color, shop.skinList[0]->signatureColor());
  EXPECT_EQ(Slot(1).skinIcon->sprite, shop.skinList[0]->icon);
}

TEST_F(SkinShop, OpensAtTheSavedSelection) {
  prefs().SetInt("selectedSkin", 3);
  // The unlock key is the skin's name followed by "State", and 1 means owned. Without it the saved
  // index would point at a skin that is still locked.
  prefs().SetInt("DragonfruitState", 1);
  SkinShopManager& shop = OpenShop();
  EXPECT_EQ(shop.skinIndex, 3);
  EXPECT_EQ(Slot(1).skinInfo->name, "Dragonfruit");
  EXPECT_TRUE(ShowsUnlocked(Slot(1)));
  EXPECT_EQ(Preview(), "Dragonfruit");
  EXPECT_EQ(Glow(), GlowOf(*shop.skinList[3]));
  EXPECT_EQ(Slot(0).skinInfo->name, "Cherry");
}

TEST_F(SkinShop, BrowsingOntoALockedSkinMovesOnlyTheCarousel) {
  SkinShopManager& shop = OpenShop();
  // Opening has already played one swipe; clearing it makes the count below that of the button
  // press alone.
  ClearPlayed();
  ASSERT_TRUE(Press("Skin Right Button"));
  EXPECT_EQ(shop.skinIndex, kBlueberry);
  EXPECT_EQ(TimesPlayed("swipe"), 1);
  EXPECT_TRUE(ShowsLocked(Slot(1)));
  EXPECT_EQ(Slot(1).skinCost->text, "50");
  EXPECT_TRUE(Slot(0).object().activeSelf());
  EXPECT_EQ(Slot(0).skinInfo, shop.skinList[0]);
  EXPECT_EQ(Preview(), shop.skinList[0]->name);
  EXPECT_EQ(Glow(), GlowOf(*shop.skinList[0]));
  // The default is -1 because 0 is a real index: getting -1 back proves that neither opening the
  // shop nor browsing onto the locked skin wrote a selection.
  EXPECT_EQ(prefs().GetInt("selectedSkin", -1), -1);
  EXPECT_EQ(prefs().GetText("Skin Selected", "absent"), "absent");
  // Back onto the free skin: it is selected (and saved) again.
  ASSERT_TRUE(Press("Skin Left Button"));
  EXPECT_EQ(prefs().GetInt("selectedSkin", -1), 0);
  EXPECT_EQ(prefs().GetText("Skin Selected"), shop.skinList[0]->name);
}

TEST_F(SkinShop, BrowsingPastEitherEndDoesNothingAtAll) {
  SkinShopManager& shop = OpenShop();
  const int last = static_cast<int>(shop.skinList.size()) - 1;
  ClearPlayed();
  ASSERT_TRUE(Press("Skin Left Button"));
  EXPECT_EQ(shop.skinIndex, 0);
  EXPECT_EQ(TimesPlayed("swipe"), 0);
  // Starting from 0, this takes exactly as many steps as the last index; with 8 skins, 7 calls end
  // at index 7.
  for (int i = 0; i < last; ++i) shop.ChangeSkin(1);
  EXPECT_EQ(shop.skinIndex, last);
  EXPECT_FALSE(Slot(2).object().activeSelf());
  EXPECT_TRUE(Slot(0).object().activeSelf());
  ClearPlayed();
  ASSERT_TRUE(Press("Skin Right Button"));
  // A longer step past the end is refused in the same way, without a swipe.
  shop.ChangeSkin(5);
  EXPECT_EQ(shop.skinIndex, last);
  EXPECT_EQ(TimesPlayed("swipe"), 0);
}

struct BuyCase {
  int coins;
  bool bought;
  const char* label;  // the coin display after pressing buy
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in BuyCase's namespace.
// A failing case then prints as "49 coins" rather than as raw bytes.
void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.coins << " coins"; }

class Buying : public SkinShop, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, ThePriceExactlyOrNothing) {
  const BuyCase& c = GetParam();
  prefs().SetInt("coins", c.coins);
  SkinShopManager& shop = OpenShop();
  ASSERT_TRUE(Press("Skin Right Button"));
  // The swipes of opening and browsing play out (a trigger set while one plays starts the next).
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunUntil([&] { return shop.shopAnim->IsInState("Idle"); }, 3.0f)) << "the swipes play out";
    // The extra half second lets a waiting trigger leave Idle, so the next round waits for that
    // swipe too. Without it the first Idle could be the gap between two swipes, and a late swipe
    // would break the check that a refusal plays no animation.
    Simulate(0.5f);
  }
  ASSERT_TRUE(shop.shopAnim->IsInState("Idle"));
  ClearPlayed();
  // The centre slot's lock is its buy control.
  UISkinHolder& slot = Slot(1);
  // Clicking the button instead of calling Buy also tests the scene's wiring, including the browse
  // that follows a purchase.
  ASSERT_TRUE(slot.skinLock->GetComponent<Button>()->Click());
  Frames(1);
  EXPECT_EQ(prefs().GetInt("BlueberryState", 0), c.bought ? 1 : 0);
  EXPECT_EQ(prefs().GetInt("coins"), c.bought ? c.coins - kBlueberryCost : c.coins);
  EXPECT_EQ(CoinLabel(), c.label);
  EXPECT_EQ(TimesPlayed("buy"), c.bought ? 1 : 0);
  // A refusal is silent: the carousel does not move in place, so neither swipe sound nor animation.
  EXPECT_EQ(TimesPlayed("swipe"), c.bought ? 1 : 0);
  EXPECT_EQ(shop.shopAnim->IsInState("Swipe"), c.bought) << "the swipe animation";
  EXPECT_EQ(c.bought, ShowsUnlocked(slot));
  // The scene follows a purchase in the centre slot with a browse of step 0: the bought skin is worn.
  EXPECT_EQ(Preview(), c.bought ? "Blueberry" : shop.skinList[0]->name);
  // A refused purchase leaves the key unwritten, hence -1 and not index 0.
  EXPECT_EQ(prefs().GetInt("selectedSkin", -1), c.bought ? kBlueberry : -1);
}

// The first two cases sit on either side of the boundary: 50 coins buy and leave 0, 49 are one
// short and stay 49. With 500 the price is taken once, leaving 450.
INSTANTIATE_TEST_SUITE_P(Coins, Buying,
                         ::testing::Values(BuyCase{kBlueberryCost, true, "0"}, BuyCase{kBlueberryCost - 1, false, "49"},
                                           BuyCase{500, true, "450"}));

TEST_F(SkinShop, ASideSlotSellsWithoutSelecting) {
  prefs().SetInt("coins", 60);
  SkinShopManager& shop = OpenShop();
  UISkinHolder& next = Slot(2);
  ASSERT_TRUE(ShowsLocked(next));
  next.Buy();
  EXPECT_EQ(prefs().GetInt("BlueberryState"), 1);
  EXPECT_TRUE(ShowsUnlocked(next));
  EXPECT_EQ(Preview(), shop.skinList[0]->name);
  // A bought skin is not sold twice.
  next.Buy();
  EXPECT_EQ(prefs().GetInt("coins"), 10);
  // This brings Blueberry to the centre. Now that it is owned, browsing onto it is enough to wear
  // and save it.
  shop.ChangeSkin(1);
  EXPECT_EQ(Preview(), "Blueberry");
  EXPECT_EQ(prefs().GetInt("selectedSkin"), kBlueberry);
  EXPECT_EQ(prefs().GetText("Skin Selected"), "Blueberry");
}

TEST_F(SkinShop, TheSelectionDressesThePlayersRunnerInTheNextRace) {
  prefs().SetInt("CherryState", 1);
  SkinShopManager& shop = OpenShop();
  // The argument is a step, not an index: 0 + 2 lands on Cherry and passes over Blueberry, which
  // is still locked.
  shop.ChangeSkin(2);
  ASSERT_EQ(prefs().GetInt("selectedSkin"), 2);
  ASSERT_TRUE(Press("Start Button"));
  ASSERT_TRUE(WaitForSceneChange());
  Frames(2);
  ASSERT_NE(Player(), nullptr);
  // This reads the skin component on the runner itself, so it shows that the saved choice reached
  // the race and not just the shop's preview.
  EXPECT_EQ(Player()->object().GetComponent<CharacterSkin>()->skin->name, "Cherry");
}

// Purchases and the selection live in the store's file: they are there after the game is restarted.
TEST(SkinShopStore, BoughtSkinStaysUnlockedAfterReopeningTheStore) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tumblerun_shop_store";
  // Leftovers of an interrupted run could already hold an unlocked Blueberry, so the folder is
  // cleared before the first session.
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "prefs.sqlite";
  // Each call is one session of the game: it opens the store from the same file and builds a new
  // engine, so the second call can see only what the first one saved. The fatal assertions inside
  // need a function returning void, which this lambda is.
  auto play = [&](const std::function<void(Engine&)>& body) {
    PrefsStore store = PrefsStore::Open(file);
    DataErrors errors;
    GameSetupOptions options;
    options.assetsDir = TR_ASSETS_DIR;
    std::unique_ptr<Engine> engine = CreateGameEngine(options, store, errors);
    ASSERT_TRUE(engine->LoadBuildList(errors) && engine->LoadScene(0, errors)) << errors.ToString();
    ASSERT_TRUE(engine->RunFrame(1.0f / 60.0f));
    body(*engine);
    engine.reset();
    // The statics are reset once the engine is gone, so the second session does not start with
    // instances left by the first.
    ResetGameStatics();
  };
  play([](Engine& engine) {
    Prefs(engine.world()).SetInt("coins", 120);
    SkinShopManager* shop = engine.world().FindComponentOfType<SkinShopManager>();
    shop->ChangeSkin(kBlueberry);
    shop->skinHolders[1]->Buy();
    // Buy is called directly here, so the step of 0 that the button would trigger is made by hand;
    // it selects the bought skin in place.
    shop->ChangeSkin(0);
  });
  play([](Engine& engine) {
    SkinShopManager* shop = engine.world().FindComponentOfType<SkinShopManager>();
    EXPECT_EQ(shop->skinIndex, kBlueberry);
    EXPECT_FALSE(shop->skinHolders[1]->skinLock->activeSelf());
    // 120 coins less the price of 50, read back from the file.
    EXPECT_EQ(UICoinsDisplay::instance->coinsText->text, "70");
    EXPECT_EQ(Prefs(engine.world()).GetText("Skin Selected"), "Blueberry");
  });
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tr
