/*
 * Loads skins from JSON, one asset per file. LoadSkinCatalogue lists the folder and loads each
 * path, while LoadAsset checks the type, fills the fields from the table and rejects the entry on
 * any new error.
 */
#include "catalogue/CharacterInfo.h"

namespace tr {

namespace {

void Describe(FieldTable<CharacterInfo>& t) {
  t.Field("icon", &CharacterInfo::icon)
      .Field("skinMaterial", &CharacterInfo::skinMaterial)
      .Field("cost", &CharacterInfo::cost)
      .Field("isPreUnlocked", &CharacterInfo::isPreUnlocked);
}

}  // namespace

Color CharacterInfo::signatureColor() const {
  return skinMaterial ? skinMaterial->GetColor("_ColorHigh") : Color(1.0f);
}

std::shared_ptr<CharacterInfo> CharacterInfo::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  auto json = assets.ReadJson(path, errors);
  if (!json) return nullptr;
  ReadContext ctx;
  ctx.assets = &assets;
  ctx.errors = &errors;
  ctx.file = path;
  if (!json->is_object() || !json->contains("type") || json->at("type") != "CharacterInfo") {
    ctx.Nested("type").Error("not a catalogue entry: a skin is {\"type\": \"CharacterInfo\", ...}");
    return nullptr;
  }
  auto info = std::make_shared<CharacterInfo>();
  info->name = Assets::AssetName(path);
  FieldTable<CharacterInfo> table;
  Describe(table);
  // The error list is shared and may already hold entries, so success means no growth: 2 before
  // and 3 after returns null.
  const std::size_t before = errors.size();
  table.ReadAll(*info, *json, ctx, {"type"});
  // Reported only if the fields read without errors, so a material that already failed gets no
  // second message.
  if (!info->skinMaterial && errors.size() == before) ctx.Nested("skinMaterial").Error("a skin needs a material");
  return errors.size() == before ? info : nullptr;
}

std::vector<CharacterInfoRef> LoadSkinCatalogue(Assets& assets, DataErrors& errors) {
  std::vector<CharacterInfoRef> out;
  for (const std::string& path : assets.ListResourceFolder("Skins")) {
    // A skin that fails to load is left out and the rest still load.
    if (auto info = assets.Load<CharacterInfo>(path, errors)) out.push_back(info);
  }
  return out;
}

}  // namespace tr
