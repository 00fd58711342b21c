// CharacterInfo: one skin of the catalogue — a data asset in the resource folder "Skins":
//   {"type": "CharacterInfo", "icon": "sprites/runner.sprite.json", "skinMaterial":
//   "materials/skins/mint.material.json",
//    "cost": 250, "isPreUnlocked": false}
// Its asset name (the file name without extension) is its identity and keys its saved state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Sprite.h"

namespace tr {

struct CharacterInfo {
  std::string name;                              // asset name
  std::shared_ptr<const Sprite> icon;            // picture in the shop slot and on the progress strip
  std::shared_ptr<const Material> skinMaterial;  // worn by the runner; "_ColorHigh" is the signature colour
  int cost = 0;                                  // price, coins
  bool isPreUnlocked = false;                    // owned without buying

  Color signatureColor() const;

  static std::shared_ptr<CharacterInfo> LoadAsset(Assets& assets, const std::string& path, DataErrors& errors);
};

using CharacterInfoRef = std::shared_ptr<const CharacterInfo>;

// The catalogue: every asset of resources/Skins in file-name order. An asset that is not a catalogue
// entry is reported in `errors` and left out, so every reader still sees the same list.
std::vector<CharacterInfoRef> LoadSkinCatalogue(Assets& assets, DataErrors& errors);

}  // namespace tr
