// RaceStage: the scene-test stage of the race tests (match, runners, track, camera): the game's engine
// over the small race scenes of tests/data/race or the real race scene, with the moves a test needs —
// wait for the start, put a runner at a distance on its lane, push it over the finish line, read what
// sounded and which camera is live.
#pragma once

#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "runners/AIInput.h"
#include "runners/CharacterController.h"
#include "support/GameFixture.h"

namespace tr {

class RaceStage : public GameFixture {
 protected:
  static constexpr float kFinishDistance = 40.0f;  // the finish line of the fixture lanes, units along a lane
  static constexpr float kCountdown = 3.0f;        // s from the spawn to the start of play

  // Loads a scene of tests/data/race/scenes and runs its first frame, which spawns the runners.
  void LoadRace(const std::string& file, std::uint64_t seed = 1) {
    UseAssets(TR_SOURCE_DIR "/tests/data/race", seed);
    LoadSceneFile("scenes/" + file);
    Frames(1);
  }

  // Runs frames until play has begun (the end of the countdown).
  void StartRace() {
    ASSERT_NE(match(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return match()->gameState == GameState::Gameplay; }, kCountdown + 1.0f));
  }

  // The enemy runners, in spawn order.
  std::vector<CharacterController*> Enemies() {
    std::vector<CharacterController*> out;
    std::vector<AIInput*> drivers;
    world().FindComponentsOfType(drivers);
    for (AIInput* ai : drivers) out.push_back(ai->object().GetComponent<CharacterController>());
    return out;
  }

  // Every runner the match spawned, player first, in spawn order.
  std::vector<CharacterController*> AllRunners() {
    std::vector<CharacterController*> out;
    if (CharacterController* p = Player()) out.push_back(p);
    for (CharacterController* e : Enemies()) out.push_back(e);
    return out;
  }

  // Moves a runner to `distance` along its lane; the next physics step places it there.
  static void PutAt(CharacterController& runner, float distance) { runner.distanceTravelled = distance; }

  // Puts a runner at `distance` and runs frames until a physics step has placed it there (and its
  // trigger contacts have been delivered): the frame in which it arrives.
  void Place(CharacterController& runner, float distance) {
    PutAt(runner, distance);
    const std::uint64_t steps = world().time().physicsSteps;
    ASSERT_TRUE(RunUntil([&] { return world().time().physicsSteps > steps; }, 0.1f));
  }
  void CrossFinish(CharacterController& runner) { Place(runner, kFinishDistance); }

  // Game times at which a clip ("win", "lost", "thud") started.
  std::vector<double> Played(const std::string& clip) {
    std::vector<double> times;
    AudioSystem* audio = Audio(world());
    const HeadlessAudioBackend* record = audio ? audio->engine().Headless() : nullptr;
    if (!record) return times;
    for (const PlayedSound& s : record->played()) {
      if (s.clip == clip) times.push_back(s.time);
    }
    return times;
  }

  VirtualCamera* LiveCamera() {
    CameraSystem* cameras = world().service<CameraSystem>();
    return cameras ? cameras->liveCamera() : nullptr;
  }

  CameraController* director() { return CameraController::instance.get(); }
  double now() { return world().time().time; }
};

}  // namespace tr
