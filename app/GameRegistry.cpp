/*
 * Fills a ComponentRegistry with the component types that data can create by passing it to one
 * registration function for each area. Nothing is kept here between calls: both functions work
 * only on the registry they are given. Engine set-up calls the engine half first and the game half
 * second, on the same registry. A new area needs its header and one more call in the matching
 * half.
 */
#include "app/GameRegistry.h"

#include "ads/GameAdsComponents.h"
#include "audio/GameAudioComponents.h"
#include "camera/GameCameraComponents.h"
#include "match/MatchComponents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraComponents.h"
#include "platform/graphics/Renderers.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Joints.h"
#include "platform/ui/UiComponents.h"
#include "runners/RunnerComponents.h"
#include "shop/ShopComponents.h"
#include "track/TrackComponents.h"
#include "ui/GameUiComponents.h"

namespace tr {

void RegisterEngineComponents(ComponentRegistry& r) {
  RegisterPathComponents(r);
  RegisterPhysicsComponents(r);
  RegisterAnimationComponents(r);
  RegisterAudioComponents(r);
  RegisterCameraComponents(r);
  RegisterUiComponents(r);
  RegisterGraphicsComponents(r);
}

// Each game folder registers its own types (its *Components.cpp), so this file compiles none of them.
void RegisterGameComponents(ComponentRegistry& r) {
  RegisterMatchComponents(r);
  RegisterRunnerComponents(r);
  RegisterTrackComponents(r);
  RegisterGameCameraComponents(r);
  RegisterGameUiComponents(r);
  RegisterShopComponents(r);
  RegisterGameAudioComponents(r);
  RegisterGameAdsComponents(r);
}

}  // namespace tr
