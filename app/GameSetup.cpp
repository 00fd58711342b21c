#include "app/GameSetup.h"

#include "app/GameRegistry.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedPlacementNetwork.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/SingleInstance.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiSystem.h"

#include <iostream>

namespace tr {

namespace {

// Where the simulated network says what it shows: the warning stream, except in a page, whose warning
// stream is the browser console's warnings (and a test ad is no warning).
std::ostream& AdLog() {
#if TR_WEB_PAGE
  return std::cout;
#else
  return std::cerr;
#endif
}

// The simulated ad network as an engine system: ads load and close in game time.
class AdNetworkSystem : public EngineSystem {
 public:
  AdNetworkSystem(World& world, const AdConfig& config, bool headless)
      : config_(config), network_(config.NetworkSettings(headless), AdLog()) {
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
constexpr int kObstacleLayer = 8;
constexpr int kRunnerLayer = 9;
constexpr int kRagdollLayer = 10;
constexpr int kGroundLayer = 11;

}  // namespace

std::unique_ptr<Engine> CreateGameEngine(const GameSetupOptions& options, PrefsStore& prefs, DataErrors& errors) {
  EngineSettings settings;
  settings.assetsDir = options.assetsDir;
  settings.seed = options.seed;
  settings.drawn = false;  // until a renderer draws it: see the physics and animation systems below
  auto engine = std::make_unique<Engine>(settings);
  World& world = engine->world();
  world.SetService(&prefs);

  auto ui = std::make_unique<UiSystem>(world);
  world.SetService(ui.get());
  engine->AddSystem(std::move(ui));

  PhysicsSettings physicsSettings;
  // A knocked-down runner's ragdoll settles within a second or so and lies until it gets up: let it
  // sleep soon after it comes to rest, as most engines do, rather than after Bullet's two seconds. Its
  // limbs lie still once under the resting speeds below (they no longer rock on the road), so 0.3 s of
  // that is rest enough; each tenth of a second off is about 5 % of a window's physics while ragdolls lie.
  physicsSettings.sleepAfter = 0.3f;
  // A ragdoll's light limbs keep turning slowly long after the body has landed (a forearm at 1 rad/s moves
  // its hand a few centimetres a second): count that as rest, as ragdoll set-ups for Bullet usually do.
  physicsSettings.restingSpin = 2.0f;
  // Ragdoll joints hold well with 8 solver passes; the ragdolls are what the solver spends its time on.
  physicsSettings.solverIterations = 8;
  // Runners are moved every step; a crowd of them re-sorts in the broadphase less often with bounds that
  // reach two of their sizes ahead (a 1000-member crowd's frame runs 12 % fewer instructions, a race 1 %
  // more).
  physicsSettings.broadphasePrediction = 2.0f;
  // Runners ignore each other (below), so a runner's move need not search its own crowd's neighbours.
  physicsSettings.crowdLayer = kRunnerLayer;
  auto physics = std::make_unique<PhysicsSystem>(world, physicsSettings);
  // Runners never test against each other (a crowd of 1000 would be a million pairs), nor against
  // their own ragdoll parts.
  physics->IgnoreLayerPair(kRunnerLayer, kRunnerLayer);
  physics->IgnoreLayerPair(kRunnerLayer, kRagdollLayer);
  // Hazards and runners are trigger volumes and the ground listens to nothing, so none of them needs to
  // be tested against the ground; nor does a fallen ragdoll against a hazard (no component of either
  // side takes that contact). The ragdoll still lands on the ground and on other ragdolls.
  physics->IgnoreLayerPair(kObstacleLayer, kGroundLayer);
  physics->IgnoreLayerPair(kRunnerLayer, kGroundLayer);
  physics->IgnoreLayerPair(kRagdollLayer, kObstacleLayer);
  // A running figure's ragdoll parts are posed by its animation and touch nothing that matters (no
  // component listens to them, rays look for hazards): they join the simulation only when it falls.
  physics->SetDormantWhileKinematic(kRagdollLayer);
  // A fallen runner's ragdoll is for the eye alone: nothing listens to its parts' contacts (see above), a
  // revive sets the runner back by its path, not by where the parts lie, and trigger events come sorted,
  // so no outcome depends on it. Without a picture the parts stay where the fall found them; the
  // engine's drawn setting (a SceneRenderer turns it on) lets them tumble.
  physics->SetCosmeticLayer(kRagdollLayer);
  world.SetService(physics.get());
  engine->AddSystem(std::move(physics));

  // Until something draws (the engine's drawn setting, which a SceneRenderer turns on), a figure's bones
  // are posed only while physics watches them, and a ragdoll taking them over asks for the pose its
  // animation has reached.
  auto animation = std::make_unique<AnimationSystem>(world);
  world.SetService(animation.get());
  world.SetService<PoseRefresher>(animation.get());
  engine->AddSystem(std::move(animation));

  auto cameras = std::make_unique<CameraSystem>();
  world.SetService(cameras.get());
  engine->AddSystem(std::move(cameras));

  auto audio = std::make_unique<AudioSystem>(world, options.soundDevice);
  world.SetService(audio.get());
  engine->AddSystem(std::move(audio));

  const std::string adsFile = "config/ads.json";
  const AdConfigResult ads = LoadAdConfig(engine->assets().root() / adsFile, adsFile);
  if (ads) {
    engine->AddSystem(std::make_unique<AdNetworkSystem>(world, *ads.config, options.headless));
  } else {
    // The message already starts with the file's name.
    std::string message = ads.error;
    if (message.rfind(adsFile + ": ", 0) == 0) message.erase(0, adsFile.size() + 2);
    errors.Add({adsFile, "", "", message});
  }

  RegisterEngineComponents(engine->registry());
  RegisterGameComponents(engine->registry());
  return engine;
}

void ResetGameStatics() { ResetSingleInstances(); }

}  // namespace tr
