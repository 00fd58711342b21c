/*
 * Turns a JSON description into a shared Sprite, or into nullptr with the reasons added to the
 * error list. Unreadable JSON, a non-object or a missing shape stops the load at once; later
 * checks only clear a flag, so one load can report several bad fields.
 */
#include "platform/ui/Sprite.h"

#include "platform/data/FieldReaders.h"

namespace tr {

std::string_view Sprite::shapeName() const { return EnumName(shape); }

std::shared_ptr<Sprite> Sprite::LoadAsset(Assets& assets, const std::string& path, DataErrors& errors) {
  const std::optional<Json> json = assets.ReadJson(path, errors);
  if (!json) return nullptr;
  ReadContext ctx;
  ctx.assets = &assets;
  ctx.errors = &errors;
  ctx.file = path;
  if (!json->is_object()) {
    ctx.Error("a sprite is an object like {\"shape\": \"circle\"}");
    return nullptr;
  }
  // Checked by hand because the field has a default: without this, a file that forgot its shape
  // would load as a plain rect.
  if (!json->contains("shape")) {
    ctx.Nested("shape").Error("missing; give one of the shapes, e.g. \"rect\" or \"circle\"");
    return nullptr;
  }

  auto sprite = std::make_shared<Sprite>();
  sprite->name = Assets::AssetName(path);
  sprite->path = path;
  FieldTable<Sprite> table;
  table.Field("shape", &Sprite::shape).Field("image", &Sprite::image).Field("cornerRadius", &Sprite::cornerRadius);
  bool ok = table.ReadAll(*sprite, *json, ctx);

  if (!sprite->image.empty() && !assets.Exists(sprite->image)) {
    ctx.Nested("image").Error("no such image in the assets folder: \"" + sprite->image + "\"");
    ok = false;
  }
  // Both ends are accepted: 0.5 loads, 0.6 is refused.
  if (sprite->cornerRadius < 0.0f || sprite->cornerRadius > 0.5f) {
    ctx.Nested("cornerRadius").Error("must lie in 0..0.5 (a fraction of the shorter side)");
    ok = false;
  }
  return ok ? sprite : nullptr;
}

}  // namespace tr
