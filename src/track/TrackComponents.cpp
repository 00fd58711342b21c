/*
 * Hands the registry it is given ten track component classes with their string names and keeps no
 * state. The strings belong to the data: renaming a class leaves them valid, while changing one
 * cuts off files that use it.
 */
#include "track/TrackComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "track/Hazards.h"
#include "track/OcclusionFader.h"
#include "track/TrackEvents.h"

namespace tr {

void RegisterTrackComponents(ComponentRegistry& registry) {
  registry.Register<EventTrigger>("EventTrigger");
  registry.Register<PathEvents>("PathEvents");
  registry.Register<ActionTrigger>("ActionTrigger");
  registry.Register<Finish>("Finish");
  registry.Register<Spikes>("Spikes");
  registry.Register<Rotating>("Rotating");
  registry.Register<AnimationTime>("AnimationTime");
  registry.Register<Billboard>("Billboard");
  registry.Register<Obstacle>("Obstacle");
  registry.Register<OcclusionFader>("OcclusionFader");
}

}  // namespace tr
