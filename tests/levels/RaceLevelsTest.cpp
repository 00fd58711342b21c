// The shipped race levels 2 to 6 as authored data: five lanes side by side through every zone and the
// finish, camera events on the event path, hazards that let a knocked-down runner get up, and a bot that
// finishes each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "runners/AutoPlayer.h"
#include "runners/CharacterController.h"
#include "support/GameFixture.h"
#include "track/Hazards.h"
#include "track/TrackEvents.h"

namespace tr {
namespace {

constexpr float kLaneSpacing = 1.5f;    // between neighbouring lanes, units
constexpr float kRunnerRadius = 0.32f;  // the runners' capsule, as the runner templates have it
constexpr float kRunnerCentre = 0.95f;  // capsule centre above the feet, units
constexpr float kRunnerHalfHeight = 0.85f;
constexpr float kGetUpTime = 3.2f;  // a fallen runner lies 3 s; a hazard must not come back sooner, s

const char* const kLevels[] = {"race_02.json", "race_03.json", "race_04.json", "race_05.json", "race_06.json"};

class RaceLevel : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void Load() {
    LoadSceneFile(std::string("scenes/") + GetParam());
    Frames(1);  // spawns the runners
  }

  // The lanes in name order ("Lane 1" is the left-most); the event path is not one of them.
  std::vector<Path*> Lanes() {
    std::vector<Path*> paths;
    world().FindComponentsOfType(paths);
    std::vector<Path*> lanes;
    for (Path* p : paths) {
      if (p->object().name() != "Event Path") lanes.push_back(p);
    }
    std::sort(lanes.begin(), lanes.end(), [](Path* a, Path* b) { return a->object().name() < b->object().name(); });
    return lanes;
  }

  Path* EventPath() {
    SceneObject* o = Find("Event Path");
    return o ? o->GetComponent<Path>() : nullptr;
  }

  // Whether a runner on `lane` overlaps the box of `box` at some point of its run.
  static bool RunsThrough(const Path& lane, const BoxCollider& box) {
    const glm::vec3 reach = box.size * 0.5f + glm::vec3(kRunnerRadius, kRunnerHalfHeight, kRunnerRadius);
    for (float d = 0.0f; d <= lane.length(); d += 0.05f) {
      const glm::vec3 centre = lane.PointAtDistance(d, EndOfPath::Stop) + glm::vec3(0.0f, kRunnerCentre, 0.0f);
      const glm::vec3 local = box.transform().InverseTransformPoint(centre) - box.center;
      if (std::abs(local.x) <= reach.x && std::abs(local.y) <= reach.y && std::abs(local.z) <= reach.z) return true;
    }
    return false;
  }

  static float Horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_P(RaceLevel, FiveLanesFourCamerasAndOneRunnerPerLane) {
  Load();
  ASSERT_NE(match(), nullptr);
  EXPECT_EQ(match()->players.size(), 5u);
  EXPECT_EQ(Lanes().size(), 5u);
  ASSERT_NE(EventPath(), nullptr);
  for (const char* angle : {"Back", "Side", "Top", "Win"}) {
    SceneObject* camera = Find(angle);
    EXPECT_TRUE(camera && camera->GetComponent<Component>()) << "no camera named " << angle;
  }
}

TEST_P(RaceLevel, LanesRunSideBySideAndEqually) {
  Load();
  const std::vector<Path*> lanes = Lanes();
  ASSERT_EQ(lanes.size(), 5u);
  const Path& middle = *lanes[2];
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    SCOPED_TRACE(lanes[i]->object().name());
    // No lane is a short cut: on a fair course the turns to the left and right cancel out.
    EXPECT_NEAR(lanes[i]->length(), middle.length(), 0.25f);
    const float offset = std::abs(static_cast<float>(i) - 2.0f) * kLaneSpacing;
    float worst = 0.0f;
    for (float d = 0.0f; d <= middle.length(); d += 1.0f) {
      const glm::vec3 p = middle.PointAtDistance(d, EndOfPath::Stop);
      const glm::vec3 q = lanes[i]->PointAtDistance(lanes[i]->ClosestDistanceTo(p), EndOfPath::Stop);
      worst = std::max(worst, std::abs(Horizontal(p, q) - offset));
    }
    EXPECT_LT(worst, 0.1f) << "lanes drift apart or together";
  }
}

TEST_P(RaceLevel, EveryLaneRunsThroughEachZoneAndTheFinish) {
  Load();
  std::vector<ActionTrigger*> zones;
  world().FindComponentsOfType(zones);
  std::vector<Finish*> finish;
  world().FindComponentsOfType(finish);
  ASSERT_EQ(finish.size(), 1u);
  std::vector<Component*> all(zones.begin(), zones.end());
  all.push_back(finish[0]);
  for (Component* zone : all) {
    const BoxCollider* box = zone->object().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << zone->object().name();
    for (Path* lane : Lanes()) {
      EXPECT_TRUE(RunsThrough(*lane, *box)) << lane->object().name() << " misses " << zone->object().name();
    }
  }
}

TEST_P(RaceLevel, CameraEventsSitOnTheEventPathAndWinComesLastBeforeTheFinish) {
  Load();
  std::vector<PathEvents*> lists;
  world().FindComponentsOfType(lists);
  ASSERT_EQ(lists.size(), 1u);
  const Path* path = EventPath();
  ASSERT_NE(path, nullptr);
  const std::vector<PathEvent>& events = lists[0]->pathEvents;
  ASSERT_FALSE(events.empty());
  std::vector<CameraAngle> angles;
  for (const PathEvent& e : events) {
    ASSERT_TRUE(e.eventTrigger) << "an event without its trigger";
    const glm::vec3 at = path->PointAtDistance(e.distance, EndOfPath::Loop);
    EXPECT_LT(glm::length(e.eventTrigger->transform().position() - at), 0.01f) << e.eventTrigger->name();
    angles.push_back(e.cameraAngle);
  }
  for (CameraAngle a : {CameraAngle::Back, CameraAngle::Side, CameraAngle::Top, CameraAngle::Win}) {
    EXPECT_NE(std::find(angles.begin(), angles.end(), a), angles.end());
  }
  EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                             [](const PathEvent& a, const PathEvent& b) { return a.distance < b.distance; }));
  EXPECT_EQ(events.back().cameraAngle, CameraAngle::Win);
  const SceneObject* line = Find("Finish Line");
  ASSERT_NE(line, nullptr);
  EXPECT_LT(events.back().distance, path->ClosestDistanceTo(line->transform().position()));
}

TEST_P(RaceLevel, NoHazardHitsTheSameSpotBeforeAFallenRunnerIsUp) {
  Load();
  std::vector<Rotating*> bars;
  world().FindComponentsOfType(bars);
  for (const Rotating* bar : bars) {
    SCOPED_TRACE(bar->object().name());
    // Two arms: each spot the bar sweeps is passed every half turn.
    EXPECT_GE(180.0f / std::abs(bar->speed), kGetUpTime);
    ASSERT_TRUE(bar->rotatingPart);
    // The arm always covers its pivot: a lane through it would be blocked for good.
    const glm::vec3 pivot = bar->rotatingPart->transform().position();
    for (Path* lane : Lanes()) {
      const glm::vec3 nearest = lane->PointAtDistance(lane->ClosestDistanceTo(pivot), EndOfPath::Stop);
      EXPECT_GT(Horizontal(nearest, pivot), 0.6f) << lane->object().name() << " runs over the pivot";
    }
  }
  std::vector<Spikes*> spikes;
  world().FindComponentsOfType(spikes);
  EXPECT_FALSE(spikes.empty());
  for (const Spikes* s : spikes) EXPECT_GE(2.0f * s->attackTime, kGetUpTime) << s->object().name();
  std::vector<AnimationTime*> swings;
  world().FindComponentsOfType(swings);
  EXPECT_FALSE(swings.empty());
  // Every animated hazard of the levels is a pendulum: it passes the bottom twice per swing.
  std::ifstream file(TR_ASSETS_DIR "/animation/pendulum.anim.json");
  const nlohmann::json clip = nlohmann::json::parse(file)["clips"][0];
  EXPECT_GE(clip["length"].get<float>() * 0.5f, kGetUpTime);
}

// The bot plays each level to its results: no hazard holds a runner for good.
TEST_P(RaceLevel, TheBotFinishesAndTheMatchEnds) {
  SceneObject& bot = world().CreateObject("Bot");
  bot.AddComponent<AutoPlayer>();
  world().RunCreation(bot);
  world().KeepAcrossSceneLoads(bot);
  Load();
  ASSERT_TRUE(RunUntil([&] { return match()->resultsShown(); }, 150.0f)) << "the match did not end";
  EXPECT_EQ(match()->finishedPlayers.size(), 5u);
  EXPECT_GT(match()->matchTime(), 25.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceLevel, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<const char*>& level) {
                           std::string name = level.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace tr
