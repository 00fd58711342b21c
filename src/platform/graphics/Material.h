// Material: how a surface looks — named colour properties ("_Color", "_ColorHigh", ...) read from a
// "*.material.json" asset: {"colors": {"_Color": "#F2C14E", "_ColorHigh": "#FF7A00"}}.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/data/Assets.h"
#include "platform/data/FieldReaders.h"

namespace tr {

class Material {
 public:
  std::string name;  // asset name
  std::map<std::string, Color, std::less<>> colors;

  // The named colour, or `fallback` when the material has none of that name.
  Color GetColor(std::string_view property, Color fallback = Color(1.0f)) const;
  bool HasColor(std::string_view property) const { return colors.count(property) != 0; }

  static std::shared_ptr<Material> LoadAsset(Assets& assets, const std::string& path, DataErrors& errors);
};

}  // namespace tr
