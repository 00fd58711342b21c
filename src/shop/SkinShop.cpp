/*
 * Runs the shop on two pieces of saved data: a state key per skin and the coin balance.
 * SkinShopManager loads the catalogue, keeps the browsed index and hands each slot its entry;
 * UISkinHolder draws that entry and sells it. Buying does not put the skin on: WearIfBought has to
 * run after Buy and goes back through ChangeSkin with a step of 0. Browsing moves over locked
 * skins as well, but only an unlocked one reaches the preview figure and the saved selection.
 */
#include "shop/SkinShop.h"

#include <cstdio>
#include <string>

#include "audio/SoundManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterSkin.h"
#include "ui/UICoinsDisplay.h"

namespace tr {

namespace {
constexpr float kGlowAlpha = 0.3f;
}

// A skin with no stored state reads as 0, which means locked unless it is pre-unlocked. Buy writes
// the 1 tested here.
bool IsUnlocked(World& world, const CharacterInfo& skin) {
  return skin.isPreUnlocked || Prefs(world).GetInt(SkinStateKey(skin.name), 0) == 1;
}

void UISkinHolder::Describe(TypeBuilder<UISkinHolder>& t) {
  t.Field("buy", &UISkinHolder::buy)
      .Field("skinCost", &UISkinHolder::skinCost)
      .Field("skinIcon", &UISkinHolder::skinIcon)
      .Field("skinLock", &UISkinHolder::skinLock)
      .Operation("Buy", &UISkinHolder::Buy);
}

// Redraws the whole slot from saved state, so it also serves as the refresh after a purchase. A
// null skin clears skinInfo, which makes Buy do nothing, but leaves the slot's visuals as they
// were.
void UISkinHolder::SetSkin(CharacterInfoRef skin) {
  skinInfo = std::move(skin);
  if (!skinInfo) return;
  if (IsUnlocked(world(), *skinInfo)) {
    ShowUnlocked();
  } else {
    ShowLocked();
  }
  if (Text* cost = skinCost.get()) cost->SetText(std::to_string(skinInfo->cost));
  if (UiImage* icon = skinIcon.get()) {
    icon->sprite = skinInfo->icon;
    icon->color = skinInfo->signatureColor();
  }
}

void UISkinHolder::ShowUnlocked() {
  if (SceneObject* lock = skinLock.get()) lock->SetActive(false);
  if (UiImage* icon = skinIcon.get()) icon->object().SetActive(true);
  if (Text* cost = skinCost.get()) cost->object().SetActive(false);
}

void UISkinHolder::ShowLocked() {
  if (SceneObject* lock = skinLock.get()) lock->SetActive(true);
  if (UiImage* icon = skinIcon.get()) icon->object().SetActive(false);
  if (Text* cost = skinCost.get()) cost->object().SetActive(true);
}

// A price equal to the balance is accepted: 100 coins buy a skin costing 100 and leave 0. Each
// refusal returns before anything is written, shown or played.
void UISkinHolder::Buy() {
  if (!skinInfo) return;
  PrefsStore& prefs = Prefs(world());
  const std::int32_t balance = prefs.GetInt(keys::kCoins, 0);
  const std::string key = SkinStateKey(skinInfo->name);
  if (prefs.GetInt(key, 0) != 0) return;
  if (balance < skinInfo->cost) return;
  // Coins spent and the skin owned are one change: a crash between two writes could take the coins and
  // leave the skin locked.
  const std::int32_t left = SaturatingSub(balance, skinInfo->cost);
  prefs.SetTogether({{std::string(keys::kCoins), left}, {key, 1}});
  if (UICoinsDisplay* coins = UICoinsDisplay::instance.get()) coins->UpdateCoins(left);
  // Must follow the write, since SetSkin reads the state key again to choose the unlocked look.
  SetSkin(skinInfo);
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(buy);
}

void SkinShopManager::Describe(TypeBuilder<SkinShopManager>& t) {
  t.Field("skinHolders", &SkinShopManager::skinHolders)
      .Field("characterGlow", &SkinShopManager::characterGlow)
      .Field("swipe", &SkinShopManager::swipe)
      .Operation("ChangeSkin", &SkinShopManager::ChangeSkin)
      .Operation("WearIfBought", &SkinShopManager::WearIfBought)
      .Operation("SelectSkin", &SkinShopManager::SelectSkin);
}

// Gives null for an index outside the catalogue; callers rely on this instead of checking the
// range themselves.
CharacterInfoRef SkinShopManager::At(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < skinList.size() ? skinList[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

// The order matters: SelectSkin uses the animation and audio references fetched first, and the
// saved index can only be checked once the catalogue is loaded. Opening the shop goes through
// SelectSkin, so it triggers the swipe too.
void SkinShopManager::OnCreate() {
  audioSource = object().GetComponent<AudioSource>();
  shopAnim = object().GetComponent<AnimationController>();
  characterSkin = world().FindComponentOfType<CharacterSkin>();
  if (CharacterSkin* skin = characterSkin.get()) skin->Init();
  if (Assets* assets = world().service<Assets>()) {
    DataErrors errors;
    skinList = LoadSkinCatalogue(*assets, errors);
    if (!errors.empty()) std::fprintf(stderr, "%s", errors.ToString().c_str());
  }
  skinIndex = Prefs(world()).GetInt(keys::kSelectedSkin, 0);
  // A saved selection outside the catalogue (entries removed since) opens the shop at the first entry.
  if (!At(skinIndex)) skinIndex = 0;
  SelectSkin(skinIndex);
  TintGlow();
}

void SkinShopManager::TintGlow() {
  const CharacterInfoRef skin = At(skinIndex);
  if (!skin) return;
  const Color c = skin->signatureColor();
  for (const Ref<SpriteRenderer>& glow : characterGlow) {
    if (SpriteRenderer* g = glow.get()) g->color = Color(c.r, c.g, c.b, kGlowAlpha);
  }
}

// Moves the carousel without wrapping round. With 5 skins, a step of 1 from index 4 gives 5, which
// is past the last index 4, so nothing changes. An empty catalogue has a last index of -1 and
// rejects even step 0.
void SkinShopManager::ChangeSkin(int step) {
  // A step from data may be any int: the sum is taken wide, so a huge step is just out of range.
  const std::int64_t target = static_cast<std::int64_t>(skinIndex) + step;
  if (target < 0 || target > static_cast<std::int64_t>(skinList.size()) - 1) return;
  skinIndex = static_cast<int>(target);
  SelectSkin(skinIndex);
  const CharacterInfoRef skin = At(skinIndex);
  // The carousel has already moved by now. Stopping here for a locked skin keeps the previous
  // selection saved, so skinIndex may differ from the stored index while browsing.
  if (!skin || !IsUnlocked(world(), *skin)) return;
  PrefsStore& prefs = Prefs(world());
  prefs.SetText(keys::kSkinSelected, skin->name);
  if (CharacterSkin* preview = characterSkin.get()) preview->SetUp(skin);
  TintGlow();
  prefs.SetInt(keys::kSelectedSkin, skinIndex);
}

void SkinShopManager::WearIfBought() {
  // A refused purchase (too few coins) must stay silent: no carousel move, no swipe.
  const CharacterInfoRef skin = At(skinIndex);
  if (skin && IsUnlocked(world(), *skin)) ChangeSkin(0);
}

// Shows the entries around index without changing skinIndex or any saved value. At index 0 the
// previous slot is hidden, and at the last entry the next slot is.
void SkinShopManager::SelectSkin(int index) {
  if (AnimationController* anim = shopAnim.get()) anim->SetTrigger("Swipe");
  if (AudioSource* source = audioSource.get()) source->PlayOneShot(swipe);
  // Yields null for a slot missing from the data, so a shop with fewer than three holders still
  // works.
  auto holder = [&](std::size_t slot) { return slot < skinHolders.size() ? skinHolders[slot].get() : nullptr; };
  if (UISkinHolder* previous = holder(0)) {
    previous->object().SetActive(index >= 1);
    if (index >= 1) previous->SetSkin(At(index - 1));
  }
  if (UISkinHolder* current = holder(1)) current->SetSkin(At(index));
  if (UISkinHolder* next = holder(2)) {
    // The size is cast to int before subtracting; an unsigned 0 - 1 would wrap round and show a
    // next slot for an empty catalogue.
    const bool has = index < static_cast<int>(skinList.size()) - 1;
    next->object().SetActive(has);
    if (has) next->SetSkin(At(index + 1));
  }
}

}  // namespace tr
