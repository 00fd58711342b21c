#include "match/GameManager.h"

#include <algorithm>

#include "ads/ServicesManager.h"
#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "match/MatchObserver.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/path/PathComponent.h"
#include "platform/prefs/PrefsStore.h"
#include "progress/SavedProgress.h"
#include "runners/BonusCharacterController.h"
#include "ui/UIManager.h"

namespace tr {

StaticNotification<> GameManager::OnStart;
StaticNotification<> GameManager::OnGameOver;
SingleInstance<GameManager> GameManager::instance;

namespace {
constexpr float kCountdown = 3.0f;     // s between spawning the runners and the start of play
constexpr float kResultsDelay = 2.0f;  // s between the end of play and the jingle and results
}  // namespace

void GameManager::Describe(TypeBuilder<GameManager>& t) {
  t.Field("playerBonusTemplate", &GameManager::playerBonusTemplate)
      .Field("playerTemplate", &GameManager::playerTemplate)
      .Field("enemyTemplate", &GameManager::enemyTemplate)
      .Field("soundManager", &GameManager::soundManager)
      .Field("levelType", &GameManager::levelType);
  // A race hands each runner a path of its own: without one the player would stand at the start for ever.
  t.CheckBuilt([](const GameManager& g, const BuiltFile& file, const ReadContext& ctx) {
    if (!file.scene || g.levelType != LevelType::Race) return;
    for (const Path* p : file.All<Path>()) {
      if (p->object().name() != "Event Path") return;
    }
    ctx.Nested("levelType")
        .Error("a race needs a path to run on (a Path not named \"Event Path\"); the scene has none");
  });
}

void GameManager::OnCreate() {
  if (!instance.Claim(*this)) world().Destroy(object());  // the first controller stays; the steps below still run
  CollectPaths();
  if (soundManager) Spawn(world(), soundManager);
}

void GameManager::CollectPaths() {
  std::vector<Path*> found;
  world().FindComponentsOfType(found);
  for (Path* p : found) {
    if (p->object().name() != "Event Path") paths.emplace_back(p);
  }
}

void GameManager::OnFirstFrame() {
  if (ServicesManager* ads = ServicesManager::instance.get()) {
    ads->InitializeAdmob();
    ads->InitializePlacementAds();
  }
  Run(StartSequence());
}

Sequence GameManager::StartSequence() {
  SpawnRunners();
  co_await Wait{kCountdown};
  gameState = GameState::Gameplay;
  playStartedAt_ = world().time().time;
  OnStart.Raise();
}

void GameManager::SpawnRunners() {
  if (levelType == LevelType::Bonus) {
    if (SceneObject* player = Spawn(world(), playerBonusTemplate)) players.emplace_back(player);
    return;
  }
  const std::size_t n = paths.size();
  runnersInRace_ = static_cast<int>(std::max<std::size_t>(n, 1));
  if (SceneObject* player = Spawn(world(), playerTemplate)) {
    if (CameraController* cam = CameraController::instance.get()) cam->SetTarget(&player->transform());
    players.emplace_back(player);
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (SceneObject* enemy = Spawn(world(), enemyTemplate)) players.emplace_back(enemy);
  }
}

Path* GameManager::GetAPath() {
  // Paths of an unloaded scene no longer count.
  std::erase_if(paths, [](const Ref<Path>& p) { return !p; });
  if (paths.empty()) return nullptr;
  const int i = world().random().Range(0, static_cast<int>(paths.size()));
  Path* path = paths[static_cast<std::size_t>(i)].get();
  if (levelType == LevelType::Race) paths.erase(paths.begin() + i);
  return path;
}

void GameManager::PlayerArrived(SceneObject& runner) {
  // A crossing before play starts (a runner pushed over the line during the countdown) is no arrival:
  // recorded, it would take a place, and the runner's real crossing later would be the ignored second
  // report, so the race could never end.
  if (playStartedAt_ < 0.0) return;
  if (levelType == LevelType::Bonus) {
    if (bonusFinished) return;
    bonusFinished = true;
    StartGameOver();
    return;
  }
  // A runner reported twice (it coasted over the line again after the end) keeps its first place.
  for (const Ref<SceneObject>& f : finishedPlayers) {
    if (f.get() == &runner) return;
  }
  std::erase_if(players, [&](const Ref<SceneObject>& p) { return p.get() == &runner; });
  finishedPlayers.emplace_back(&runner);
  if (runner.CompareTag("Player") && players.size() >= 2 && !playerLost) playerWon = true;
  if (players.size() > 1) return;
  if (players.size() == 1) finishedPlayers.push_back(players.front());
  if (!playerWon) playerLost = true;
  StartGameOver();
}

void GameManager::StartGameOver() {
  if (gameState != GameState::Gameplay) return;
  if (CameraController* cam = CameraController::instance.get()) cam->SetTarget(nullptr);
  gameState = GameState::Pause;
  endedAt_ = world().time().time;
  Run(levelType == LevelType::Bonus ? BonusGameOverSequence() : RaceGameOverSequence());
}

void GameManager::RequestInterstitials() {
  ServicesManager* ads = ServicesManager::instance.get();
  if (ads && Prefs(world()).GetInt(keys::kNoAds, 0) == 0) {
    interstitialShown_ = ads->ShowInterstitialAdmob();
    ads->ShowInterstitialPlacementAds();
  }
}

Sequence GameManager::RaceGameOverSequence() {
  RequestInterstitials();
  OnGameOver.Raise();
  if (playerWon) AdvanceLevel();
  co_await Wait{kResultsDelay};
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(playerWon ? sound->win : sound->lost);
  ShowResults();
}

Sequence GameManager::BonusGameOverSequence() {
  RequestInterstitials();
  OnGameOver.Raise();
  PrefsStore& prefs = Prefs(world());
  const BonusCharacterController* crowd = BonusCharacterController::instance.get();
  const std::int32_t survivors = ClampToInt32(static_cast<std::int64_t>(crowd ? crowd->bonusCharacters.size() : 0));
  // Counters from the store may stand anywhere in the int32 range: the balance stops at the limit.
  const std::int32_t total =
      SaturatingAdd(prefs.GetInt(keys::kCoins, 0), SaturatingMul(survivors, prefs.GetInt(keys::kPlayerLevel, 0)));
  prefs.SetInt(keys::kCoins, total);
  co_await Wait{kResultsDelay};
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(total >= 1 ? sound->win : sound->lost);
  ShowResults();
}

void GameManager::ShowResults() {
  if (UIManager* ui = UIManager::instance.get()) ui->GameOver();
  resultsShown_ = true;
  if (MatchObserver* observer = world().service<MatchObserver>()) observer->OnMatchResults(*this);
}

void GameManager::AdvanceLevel() {
  PrefsStore& prefs = Prefs(world());
  const std::int32_t completed = SaturatingAdd(prefs.GetInt(keys::kLevelsCompleted, 0), 1);
  const std::int32_t level = prefs.GetInt(keys::kPlayerLevel, 1);
  if (completed > level / 2) {
    // The new level and its empty count land together: never a level up that forgets to restart the count.
    // The highest level stays the highest.
    prefs.SetTogether(
        {{std::string(keys::kPlayerLevel), SaturatingAdd(level, 1)}, {std::string(keys::kLevelsCompleted), 0}});
  } else {
    prefs.SetInt(keys::kLevelsCompleted, completed);
  }
}

bool GameManager::HasCrossed(const SceneObject& runner) const {
  auto is = [&](const Ref<SceneObject>& r) { return r.get() == &runner; };
  return std::any_of(finishedPlayers.begin(), finishedPlayers.end(), is) &&
         std::none_of(players.begin(), players.end(), is);
}

double GameManager::matchTime() const {
  if (playStartedAt_ < 0.0) return 0.0;
  return (endedAt_ >= 0.0 ? endedAt_ : world().time().time) - playStartedAt_;
}

}  // namespace tr
