#include "app/GameSetup.h"

#include "ads/AdManager.h"
#include "ads/ServicesManager.h"
#include "app/GameRegistry.h"
#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "match/LevelLoader.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedPlacementNetwork.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"
#include "runners/BonusCharacterController.h"
#include "ui/UICoinsDisplay.h"
#include "ui/UIManager.h"

namespace tr {

namespace {

// The simulated ad network as an engine system: ads load and close in game time.
class AdNetworkSystem : public EngineSystem {
 public:
  AdNetworkSystem(World& world, const AdConfig& config, bool headless)
      : config_(config), network_(config.NetworkSettings(headless)) {
    world.SetService<AdClient>(&network_);
    world.SetService<PlacementNetwork>(&placement_);
    world.SetService<AdConfig>(&config_);
    world.SetService<SimulatedAdNetwork>(&network_);
  }
  const char* name() const override { return "ads"; }
  void LateUpdate(float delta) override { network_.Update(delta); }

 private:
  AdConfig config_;
  SimulatedAdNetwork network_;
  SimulatedPlacementNetwork placement_;
};

// Layers of the game's physics (config/layers.json names them for the data).
constexpr int kRunnerLayer = 9;
constexpr int kRagdollLayer = 10;

}  // namespace

std::unique_ptr<Engine> CreateGameEngine(const GameSetupOptions& options, PrefsStore& prefs, DataErrors& errors) {
  EngineSettings settings;
  settings.assetsDir = options.assetsDir;
  settings.seed = options.seed;
  auto engine = std::make_unique<Engine>(settings);
  World& world = engine->world();
  world.SetService(&prefs);

  auto ui = std::make_unique<UiSystem>(world);
  world.SetService(ui.get());
  engine->AddSystem(std::move(ui));

  PhysicsSettings physicsSettings;
  auto physics = std::make_unique<PhysicsSystem>(world, physicsSettings);
  // Runners never test against each other (a crowd of 1000 would be a million pairs), nor against
  // their own ragdoll parts.
  physics->IgnoreLayerPair(kRunnerLayer, kRunnerLayer);
  physics->IgnoreLayerPair(kRunnerLayer, kRagdollLayer);
  // A running figure's ragdoll parts are posed by its animation and touch nothing that matters (no
  // component listens to them, rays look for hazards): they join the simulation only when it falls.
  physics->SetDormantWhileKinematic(kRagdollLayer);
  world.SetService(physics.get());
  engine->AddSystem(std::move(physics));

  auto animation = std::make_unique<AnimationSystem>(world);
  world.SetService(animation.get());
  engine->AddSystem(std::move(animation));

  auto cameras = std::make_unique<CameraSystem>();
  world.SetService(cameras.get());
  engine->AddSystem(std::move(cameras));

  auto audio = std::make_unique<AudioSystem>(world, options.soundDevice);
  world.SetService(audio.get());
  engine->AddSystem(std::move(audio));

  const AdConfigResult ads = LoadAdConfig(engine->assets().root() / "config" / "ads.json");
  if (ads) {
    engine->AddSystem(std::make_unique<AdNetworkSystem>(world, *ads.config, options.headless));
  } else {
    errors.Add({"config/ads.json", "", "", ads.error});
  }

  RegisterEngineComponents(engine->registry());
  RegisterGameComponents(engine->registry());
  return engine;
}

void ResetGameStatics() {
  GameManager::OnStart.Clear();
  GameManager::OnGameOver.Clear();
  GameManager::instance = nullptr;
  CameraController::instance = nullptr;
  UIManager::instance = nullptr;
  SoundManager::instance = nullptr;
  LevelLoader::instance = nullptr;
  BonusCharacterController::instance = nullptr;
  UICoinsDisplay::instance = nullptr;
  ServicesManager::instance = nullptr;
  AdManager::Instance = nullptr;
}

}  // namespace tr
