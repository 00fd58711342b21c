/*
 * Picks a catalogue entry and puts its material on the figure's skinned mesh. Init loads the
 * catalogue if it is empty, then takes a random entry or the saved index, and both ways end in
 * SetUp. The chosen entry stays in skin, where other components can read it.
 */
#include "runners/CharacterSkin.h"

#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderers.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"

namespace tr {

void CharacterSkin::Describe(TypeBuilder<CharacterSkin>& t) { t.Field("randomSkin", &CharacterSkin::randomSkin); }

void CharacterSkin::Init() {
  skinRenderer = object().GetComponentInChildren<SkinnedMeshRenderer>();
  if (skinCatalogue.empty()) LoadSkins();
  if (randomSkin) {
    RandomSkin();
    return;
  }
  // A saved index outside the catalogue (entries removed since) falls back to the first entry; an empty
  // catalogue leaves the template's own look.
  if (skinCatalogue.empty()) return;
  const bool inside = skinIndex >= 0 && static_cast<std::size_t>(skinIndex) < skinCatalogue.size();
  SetUp(skinCatalogue[inside ? static_cast<std::size_t>(skinIndex) : 0]);
}

void CharacterSkin::LoadSkins() {
  if (Assets* assets = world().service<Assets>()) {
    DataErrors errors;
    skinCatalogue = LoadSkinCatalogue(*assets, errors);
    if (!errors.empty()) std::fprintf(stderr, "%s", errors.ToString().c_str());
  }
  // The index is stored unchecked; Init tests it against the catalogue before using it.
  skinIndex = Prefs(world()).GetInt(keys::kSelectedSkin, 0);
}

void CharacterSkin::RandomSkin() {
  if (skinCatalogue.empty()) LoadSkins();
  if (skinCatalogue.empty()) return;
  const int i = world().random().Range(0, static_cast<int>(skinCatalogue.size()));
  SetUp(skinCatalogue[static_cast<std::size_t>(i)]);
}

void CharacterSkin::SetUp(CharacterInfoRef info) {
  // A null info keeps the current skin and applies its material again. After the move info is
  // empty, so the code below reads skin.
  if (info) skin = std::move(info);
  if (!skin) return;
  // SetUp can be called without Init, so it looks for the renderer itself.
  if (!skinRenderer) skinRenderer = object().GetComponentInChildren<SkinnedMeshRenderer>();
  if (SkinnedMeshRenderer* r = skinRenderer.get()) r->SetMaterial(skin->skinMaterial);
}

}  // namespace tr
