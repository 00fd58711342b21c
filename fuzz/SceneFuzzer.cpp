// Fuzzes the scene loader: any bytes as a scene file of the real assets folder. A scene that loads
// plays four seconds of the game (past the countdown): its timers fire, its physics steps and its
// animations run, so what the loader lets through is exercised too.
#include <cstddef>
#include <cstdint>

#include "FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tr::fuzz::FuzzAssets& assets = tr::fuzz::FuzzAssets::Get();
  assets.Write("fuzz/scene.json", data, size);
  {
    std::unique_ptr<tr::Engine> engine = assets.NewEngine();
    tr::DataErrors errors;
    if (engine->builder().LoadScene("fuzz/scene.json", errors)) {
      for (int i = 0; i < 240; ++i) engine->RunFrame(1.0f / 60.0f);
    }
  }
  tr::ResetGameStatics();
  return 0;
}
