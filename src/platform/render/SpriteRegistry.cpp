/*
 * Stores sprites in a vector and hands out index plus one as the id, which leaves 0 free for
 * kNoSprite. Entries are appended or overwritten in place and never erased, so an id keeps naming
 * the same sprite. The constructor fills the first slots, which lets Builtin compute an id without
 * a name search.
 */
#include "platform/render/SpriteRegistry.h"

#include <utility>

namespace tr {

SpriteRegistry::SpriteRegistry() {
  for (int i = 0; i < kBuiltinSpriteCount; ++i) {
    const auto sprite = static_cast<BuiltinSprite>(i);
    // The white square stays small: it is only sampled at one colour.
    Add(std::string(BuiltinSpriteName(sprite)), MakeBuiltinSprite(sprite, sprite == BuiltinSprite::White ? 4 : 128));
  }
}

SpriteId SpriteRegistry::Add(std::string name, Image image) {
  if (const SpriteId existing = Find(name); existing != kNoSprite) {
    Entry& entry = entries_[existing - 1];
    entry.image = std::move(image);
    // The id stays the same here, so the revision is the only sign that the pixels were replaced.
    ++entry.revision;
    return existing;
  }
  entries_.push_back(Entry{std::move(name), std::move(image), 1});
  return static_cast<SpriteId>(entries_.size());
}

std::optional<SpriteId> SpriteRegistry::LoadPng(std::string name, const std::string& path, std::string& error) {
  std::optional<Image> image = LoadImageFile(path, error);
  // A failed load returns before Add, so a sprite already under this name keeps its pixels.
  if (!image) return std::nullopt;
  return Add(std::move(name), std::move(*image));
}

SpriteId SpriteRegistry::Find(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<SpriteId>(i + 1);
  }
  return kNoSprite;
}

SpriteId SpriteRegistry::Builtin(BuiltinSprite sprite) const {
  // Built-ins are registered first, in enum order.
  return static_cast<SpriteId>(static_cast<int>(sprite) + 1);
}

const Image* SpriteRegistry::Get(SpriteId id) const {
  if (id == kNoSprite || id > entries_.size()) return nullptr;
  // Points into the vector: an Add that appends may reallocate it and leave this pointer dangling.
  return &entries_[id - 1].image;
}

std::uint32_t SpriteRegistry::Revision(SpriteId id) const {
  if (id == kNoSprite || id > entries_.size()) return 0;
  return entries_[id - 1].revision;
}

}  // namespace tr
