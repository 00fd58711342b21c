// Fuzzes the template loader: any bytes as a template, used by a scene and spawned on its own.
#include <cstddef>
#include <cstdint>

#include "FuzzAssets.h"
#include "platform/data/SceneBuilder.h"

// Puts the input through two routes in one engine: a scene that uses it at the root and again as a
// child, then, if that scene and the template load, a direct spawn beside them. A frame runs after
// each route.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tr::fuzz::FuzzAssets& assets = tr::fuzz::FuzzAssets::Get();
  assets.Write("fuzz/template.json", data, size);
  assets.Write("fuzz/uses_template.json",
               R"({"objects": [{"template": "fuzz/template.json", "position": [0, 0, 5]},
                               {"name": "Parent", "children": [{"template": "fuzz/template.json"}]}]})");
  {
    std::unique_ptr<tr::Engine> engine = assets.NewEngine();
    tr::DataErrors errors;
    if (engine->builder().LoadScene("fuzz/uses_template.json", errors)) {
      engine->RunFrame(1.0f / 60.0f);
      if (auto tmpl = engine->assets().Load<tr::Template>("fuzz/template.json", errors)) {
        engine->builder().Spawn(*tmpl, nullptr, errors);
        engine->RunFrame(1.0f / 60.0f);
      }
    }
  }
  // The block above has already destroyed the engine, so its objects are gone before the statics
  // are reset.
  tr::ResetGameStatics();
  return 0;
}
