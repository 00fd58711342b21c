// CharacterSkin: dresses a runner (or the shop's preview figure) in one skin of the catalogue — the
// selected one ("selectedSkin") or, for computer runners, one drawn at random.
#pragma once

#include <vector>

#include "catalogue/CharacterInfo.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

class SkinnedMeshRenderer;

class CharacterSkin : public Component {
 public:
  bool randomSkin = true;  // false: wear the saved selection
  CharacterInfoRef skin;   // the entry worn now
  Ref<SkinnedMeshRenderer> skinRenderer;
  std::vector<CharacterInfoRef> skinCatalogue;
  int skinIndex = 0;

  static void Describe(TypeBuilder<CharacterSkin>& t);

  void Init();
  void SetUp(CharacterInfoRef info);
  void RandomSkin();

 private:
  void LoadSkins();
};

}  // namespace tr
