// Fuzzes the animation-controller loader: any bytes parsed directly and as an asset of a scene whose
// object plays it for a few frames (states, transitions, events).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzAssets.h"
#include "platform/animation/AnimatorControllerAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tr::AnimatorControllerAsset::ParseText(text, "fuzz.anim.json");

  tr::fuzz::FuzzAssets& assets = tr::fuzz::FuzzAssets::Get();
  assets.Write("fuzz/input.anim.json", data, size);
  assets.Write("fuzz/plays_animation.json",
               R"({"objects": [{"name": "Figure", "components": [
                    {"type": "AnimationController", "controller": "fuzz/input.anim.json"}],
                   "children": [{"name": "Hips", "children": [{"name": "Spine"}]}, {"name": "Root"}]}]})");
  {
    std::unique_ptr<tr::Engine> engine = assets.NewEngine();
    tr::DataErrors errors;
    if (engine->builder().LoadScene("fuzz/plays_animation.json", errors)) {
      for (int i = 0; i < 5; ++i) engine->RunFrame(0.1f);
    }
  }
  tr::ResetGameStatics();
  return 0;
}
