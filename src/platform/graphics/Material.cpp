/*
 * Reads a set of named colours from JSON and looks them up by name. Loading is all or nothing: one
 * bad entry yields no material, but the remaining entries are still checked so that a single load
 * reports them together.
 */
#include "platform/graphics/Material.h"

namespace tr {

Color Material::GetColor(std::string_view property, Color fallback) const {
  // The map's transparent comparison finds a string_view without building a std::string.
  auto it = colors.find(property);
  return it == colors.end() ? fallback : it->second;
}

// Returns null when the file cannot be read, has no "colors" object, or holds an unknown field or
// an unreadable colour.
std::shared_ptr<Material> Material::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  auto json = assets.ReadJson(path, errors);
  if (!json) return nullptr;
  ReadContext ctx;
  ctx.errors = &errors;
  ctx.file = path;
  if (!json->is_object() || !json->contains("colors") || !(*json)["colors"].is_object()) {
    ctx.Nested("colors").Error("a material is {\"colors\": {\"_Color\": \"#RRGGBB\", ...}}");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = Assets::AssetName(path);
  bool ok = true;
  for (auto it = json->begin(); it != json->end(); ++it) {
    // "type" is accepted but not used here.
    if (it.key() != "colors" && it.key() != "type") {
      ctx.Nested(it.key()).Error("unknown field of a material");
      ok = false;
    }
  }
  const Json& colors = (*json)["colors"];
  for (auto it = colors.begin(); it != colors.end(); ++it) {
    Color c(1.0f);
    ReadContext cctx = ctx.Nested("colors").Nested(it.key());
    if (ReadValue(it.value(), c, cctx)) {
      m->colors[it.key()] = c;
    } else {
      ok = false;
    }
  }
  return ok ? m : nullptr;
}

}  // namespace tr
