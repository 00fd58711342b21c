// A parameter (or state) name hashed at compile time, so hot paths look values up without string work.
// Only the hash and a view of the name are kept: build ids from string literals or names that outlive them.
#pragma once

#include <cstdint>
#include <string_view>

namespace tr {

// FNV-1a, 32 bits: tiny, constexpr, and good enough for the handful of names in one controller
// (the asset parser rejects two parameters whose hashes collide).
constexpr std::uint32_t HashAnimatorName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

struct AnimatorParameterId {
  constexpr explicit AnimatorParameterId(std::string_view parameterName)
      : hash(HashAnimatorName(parameterName)), name(parameterName) {}

  std::uint32_t hash;     // HashAnimatorName(name)
  std::string_view name;  // kept for error messages only
};

}  // namespace tr
