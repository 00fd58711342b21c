// The skin shop: SkinShopManager browses the catalogue in a three-slot carousel (previous, current,
// next), puts an unlocked skin on the preview figure and saves it as the selection; UISkinHolder shows one
// slot (icon when owned, lock and price when not) and sells its skin for coins.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/CharacterInfo.h"
#include "platform/audio/AudioAssets.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class AnimationController;
class AudioSource;
class CharacterSkin;
class SpriteRenderer;
class Text;
class UiImage;

class UISkinHolder : public Component {
 public:
  std::shared_ptr<const AudioClipFile> buy;  // played after a purchase
  Ref<Text> skinCost;
  Ref<UiImage> skinIcon;
  Ref<SceneObject> skinLock;
  CharacterInfoRef skinInfo;

  static void Describe(TypeBuilder<UISkinHolder>& t);
  void SetSkin(CharacterInfoRef skin);
  void Buy();

 private:
  void ShowUnlocked();
  void ShowLocked();
};

class SkinShopManager : public Component {
 public:
  std::vector<Ref<UISkinHolder>> skinHolders;  // 0 previous, 1 current, 2 next
  std::vector<CharacterInfoRef> skinList;
  std::vector<Ref<SpriteRenderer>> characterGlow;
  std::shared_ptr<const AudioClipFile> swipe;
  Ref<CharacterSkin> characterSkin;
  int skinIndex = 0;
  Ref<AnimationController> shopAnim;
  Ref<AudioSource> audioSource;

  static void Describe(TypeBuilder<SkinShopManager>& t);
  void ChangeSkin(int step);
  // What the centre slot's buy control does after Buy: wears the skin now owned (a browse of step 0), and
  // nothing at all when the purchase was refused.
  void WearIfBought();
  void SelectSkin(int index);

 protected:
  void OnCreate() override;

 private:
  void TintGlow();
  CharacterInfoRef At(int index) const;
};

// Whether a skin is owned: pre-unlocked, or bought (its state key holds 1).
bool IsUnlocked(World& world, const CharacterInfo& skin);

}  // namespace tr
