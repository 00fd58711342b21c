// Names and images of the sprites the game draws: the built-in icons plus any PNG it loads.
// Owns the pixels only; GPU textures belong to the renderer, which re-uploads on a new revision.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/ProceduralSprites.h"
#include "platform/render/SpriteId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

class SpriteRegistry {
 public:
  // Registers every BuiltinSprite under its BuiltinSpriteName().
  SpriteRegistry();

  // Adds an image under a name; an existing name keeps its id and gets the new pixels.
  SpriteId Add(std::string name, Image image);

  // Loads a PNG under a name. The error names the file.
  std::optional<SpriteId> LoadPng(std::string name, const std::string& path, std::string& error);

  // kNoSprite when the name is unknown.
  SpriteId Find(std::string_view name) const;
  SpriteId Builtin(BuiltinSprite sprite) const;

  // nullptr for kNoSprite or an unknown id.
  const Image* Get(SpriteId id) const;
  // Changes whenever the sprite's pixels do; 0 for an unknown id.
  std::uint32_t Revision(SpriteId id) const;

  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    Image image;
    std::uint32_t revision = 1;
  };
  std::vector<Entry> entries_;  // id = index + 1
};

}  // namespace tr
