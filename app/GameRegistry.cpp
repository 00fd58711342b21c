#include "app/GameRegistry.h"

#include "ads/AdManager.h"
#include "ads/ServicesManager.h"
#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "match/GameManager.h"
#include "match/LevelLoader.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraComponents.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Renderers.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Joints.h"
#include "platform/ui/UiComponents.h"
#include "runners/AIInput.h"
#include "runners/AutoPlayer.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"
#include "runners/CharacterSkin.h"
#include "runners/PlayerInput.h"
#include "runners/PlayerInputUI.h"
#include "runners/PlayerName.h"
#include "runners/RandomName.h"
#include "shop/SkinShop.h"
#include "track/Hazards.h"
#include "track/TrackEvents.h"
#include "ui/CrowdCounter.h"
#include "ui/ResultsReveal.h"
#include "ui/StartCountdown.h"
#include "ui/TouchHint.h"
#include "ui/Tracker.h"
#include "ui/UICoinsDisplay.h"
#include "ui/UILeaderBoard.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"
#include "ui/UISettings.h"

namespace tr {

void RegisterEngineComponents(ComponentRegistry& r) {
  r.Register<Path>("Path");
  RegisterPhysicsComponents(r);
  RegisterAnimationComponents(r);
  RegisterAudioComponents(r);
  RegisterCameraComponents(r);
  RegisterUiComponents(r);
  RegisterGraphicsComponents(r);
}

void RegisterGameComponents(ComponentRegistry& r) {
  // Match flow
  r.Register<GameManager>("GameManager");
  r.Register<LevelLoader>("LevelLoader");
  r.Register<UILoaderButton>("UILoaderButton");
  // Runners
  r.Register<CharacterController>("CharacterController");
  r.Register<PlayerInput>("PlayerInput");
  r.Register<PlayerInputUI>("PlayerInputUI");
  r.Register<AIInput>("AIInput");
  r.Register<AutoPlayer>("AutoPlayer");
  r.Register<CharacterSkin>("CharacterSkin");
  r.Register<PlayerName>("PlayerName");
  r.Register<RandomName>("RandomName");
  r.Register<BonusCharacterController>("BonusCharacterController");
  r.Register<BonusCharacter>("BonusCharacter");
  // Track
  r.Register<EventTrigger>("EventTrigger");
  r.Register<PathEvents>("PathEvents");
  r.Register<ActionTrigger>("ActionTrigger");
  r.Register<Finish>("Finish");
  r.Register<Spikes>("Spikes");
  r.Register<Rotating>("Rotating");
  r.Register<AnimationTime>("AnimationTime");
  r.Register<Billboard>("Billboard");
  r.Register<Obstacle>("Obstacle");
  // Camera
  r.Register<CameraController>("CameraController");
  // Interface
  r.Register<UIManager>("UIManager");
  r.Register<PanelSwitch>("PanelSwitch");
  r.Register<Tracker>("Tracker");
  r.Register<UIProgressBar>("UIProgressBar");
  r.Register<UILeaderBoard>("UILeaderBoard");
  r.Register<UILeaderInfo>("UILeaderInfo");
  r.Register<UICoinsDisplay>("UICoinsDisplay");
  r.Register<UISettings>("UISettings");
  r.Register<StartCountdown>("StartCountdown");
  r.Register<ResultsReveal>("ResultsReveal");
  r.Register<CrowdCounter>("CrowdCounter");
  r.Register<TouchHint>("TouchHint");
  // Shop
  r.Register<SkinShopManager>("SkinShopManager");
  r.Register<UISkinHolder>("UISkinHolder");
  // Audio
  r.Register<SoundManager>("SoundManager");
  r.Register<PlaySoundAnimEvent>("PlaySoundAnimEvent");
  // Ads
  r.Register<ServicesManager>("ServicesManager");
  r.Register<AdManager>("AdManager");
}

}  // namespace tr
