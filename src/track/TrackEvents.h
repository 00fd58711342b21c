// Track zones that react when a runner's collider enters them: camera events along the event path
// (EventTrigger, placed by PathEvents), jump zones and ladder ends (ActionTrigger) and the finish line
// (Finish). None of them looks at the match state.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "camera/CameraAngle.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"

namespace tr {

class CharacterController;
class Path;

class EventTrigger : public Component {
 public:
  CameraAngle cameraAngle = CameraAngle::Back;  // the angle this event switches to
  static void Describe(TypeBuilder<EventTrigger>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

struct PathEvent {
  float distance = 0.0f;          // along the event path, units
  Ref<SceneObject> eventTrigger;  // the trigger object of this event
  CameraAngle cameraAngle = CameraAngle::Back;
  static void Describe(FieldTable<PathEvent>& t) {
    t.Field("distance", &PathEvent::distance)
        .Field("eventTrigger", &PathEvent::eventTrigger)
        .Field("cameraAngle", &PathEvent::cameraAngle);
  }
};

class PathEvents : public Component {
 public:
  Ref<Path> path;                    // the event path
  TemplateRef eventTriggerTemplate;  // an object with an EventTrigger and a trigger volume
  std::vector<PathEvent> pathEvents;

  static void Describe(TypeBuilder<PathEvents>& t);

  // The level tool's step: creates a missing trigger under this object, or places an existing one on the
  // event path at its distance (loop end behaviour). A trigger created in one pass is placed by the next.
  void PlaceEvents();

 protected:
  void OnCreate() override;
};

enum class TriggerType { Jump = 0, Ladder = 1 };
constexpr std::array<std::string_view, 2> EnumNames(TriggerType) { return {"Jump", "Ladder"}; }

class ActionTrigger : public Component {
 public:
  TriggerType triggerType = TriggerType::Jump;
  bool isExit = false;                            // ladder: the exit volume at its top
  std::vector<Ref<CharacterController>> runners;  // handled already
  static void Describe(TypeBuilder<ActionTrigger>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

class Finish : public Component {
 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tr
