// GameManager: runs one match of a level scene — finds the race paths, spawns the runners, holds the
// countdown, records the finishing order and the win, and at the end stops everything, requests an
// interstitial, updates the saved progress, plays the jingle and opens the game-over screen.
// Owns the process-wide notifications OnStart and OnGameOver.
#pragma once

#include <vector>

#include "match/GameTypes.h"
#include "platform/core/Notification.h"
#include "platform/core/SingleInstance.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Template.h"

namespace tr {

class Path;

class GameManager : public Component {
 public:
  static StaticNotification<> OnStart;     // raised once per match when play begins
  static StaticNotification<> OnGameOver;  // raised once per match when it ends
  static SingleInstance<GameManager> instance;

  TemplateRef playerBonusTemplate;                // the player's object of a bonus level
  TemplateRef playerTemplate;                     // the player's runner of a race
  TemplateRef enemyTemplate;                      // an enemy runner
  TemplateRef soundManager;                       // the scene's sound manager, spawned on creation
  std::vector<Ref<Path>> paths;                   // race paths still to be handed out
  std::vector<Ref<SceneObject>> players;          // race: still on the track; bonus: the player object
  std::vector<Ref<SceneObject>> finishedPlayers;  // race: finishing order
  bool playerWon = false;
  bool playerLost = false;
  bool bonusFinished = false;
  GameState gameState = GameState::Pause;
  LevelType levelType = LevelType::Race;

  static void Describe(TypeBuilder<GameManager>& t);

  Path* GetAPath();
  void PlayerArrived(SceneObject& runner);
  void StartGameOver();

  // Game seconds from the start of play to the end of the match (so far, while it runs).
  double matchTime() const;
  bool resultsShown() const { return resultsShown_; }
  // Whether the match end already put a full-screen ad up: the results then ask for no second one.
  bool interstitialShownAtEnd() const { return interstitialShown_; }
  // Runners this race spawns (one per race path, at least the player); 0 until they are spawned.
  int runnersInRace() const { return runnersInRace_; }
  // Whether `runner` crossed the finish line (the runner left on the track at the end did not).
  bool HasCrossed(const SceneObject& runner) const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void CollectPaths();
  void SpawnRunners();
  void AdvanceLevel();
  void RequestInterstitials();
  void ShowResults();
  Sequence StartSequence();
  Sequence RaceGameOverSequence();
  Sequence BonusGameOverSequence();

  double playStartedAt_ = -1.0;
  double endedAt_ = -1.0;
  bool resultsShown_ = false;
  int runnersInRace_ = 0;
  bool interstitialShown_ = false;
};

}  // namespace tr
