// Sprite: an interface picture described as data ("sprites/lock.sprite.json"):
//   {"shape": "lock"}   or   {"shape": "rect", "image": "sprites/banner.png"}
// It names a built-in shape the renderer draws itself, optionally with an image file to use instead.
// It holds no pixels: turning it into a texture is the renderer's job.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/Assets.h"

namespace tr {

enum class SpriteShape {
  Rect,
  RoundedRect,
  Circle,
  Ring,
  Star,
  Lock,
  Crown,
  Skull,
  Heart,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Coin,
  Runner,
  Check,
  Cross,
  Gear,
  Speaker,
  SpeakerOff,
  Music,
  MusicOff,
  Play,
  Pause,
  Home,
  Retry,
  Trophy,
  Hand,
  Flag,
  Triangle,
  Diamond,
};
constexpr std::array<std::string_view, 31> EnumNames(SpriteShape) {
  return {"rect",  "roundedRect", "circle",     "ring",       "star",      "lock",     "crown",  "skull",
          "heart", "arrowLeft",   "arrowRight", "arrowUp",    "arrowDown", "coin",     "runner", "check",
          "cross", "gear",        "speaker",    "speakerOff", "music",     "musicOff", "play",   "pause",
          "home",  "retry",       "trophy",     "hand",       "flag",      "triangle", "diamond"};
}

struct Sprite {
  std::string name;  // asset name: "lock" for "sprites/lock.sprite.json"
  std::string path;  // asset path it was loaded from
  SpriteShape shape = SpriteShape::Rect;
  std::string image;           // asset path of a PNG drawn instead of the shape; empty: none
  float cornerRadius = 0.25f;  // roundedRect: corner radius as a fraction of the shorter side, 0..0.5

  std::string_view shapeName() const;

  // Reads a sprite description; nullptr with errors naming the file and field when it is broken.
  static std::shared_ptr<Sprite> LoadAsset(Assets& assets, const std::string& path, DataErrors& errors);
};

}  // namespace tr
