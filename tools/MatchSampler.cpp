/*
 * Plays one match without a display and returns what happened in it. PlayMatch builds an engine,
 * adds a bot, loads the scene and runs frames until the results are shown or the time limit is
 * passed. ReadRace with ReadSight, or ReadBonus, then copies the figures out of the live objects,
 * which must happen before the engine goes out of scope.
 */
#include "tools/MatchSampler.h"

#include <algorithm>
#include <vector>

#include "match/GameManager.h"
#include "match/MatchObserver.h"
#include "platform/core/World.h"
#include "runners/AutoPlayer.h"
#include "runners/BonusCharacterController.h"
#include "runners/CharacterController.h"
#include "tools/ToolEngine.h"
#include "track/OcclusionFader.h"

namespace tr {

namespace {

// A fixed step instead of measured time, so the frames do not depend on how fast the machine runs.
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Turns the observer call into a flag that the frame loop polls.
class ResultsWatch : public MatchObserver {
 public:
  void OnMatchResults(const GameManager&) override { shown = true; }
  bool shown = false;
};

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<SceneObject>& r) { return r.get() == o; });
}

// A runner may be in both lists, so they are merged without duplicates or nulls before counting.
// With A, B and C finished and C also in `players`, there are three runners, and C, if an enemy,
// has not arrived.
void ReadRace(const GameManager& match, MatchOutcome& out) {
  std::vector<const SceneObject*> runners;
  auto note = [&](const SceneObject* o) {
    if (o && std::find(runners.begin(), runners.end(), o) == runners.end()) runners.push_back(o);
  };
  for (const Ref<SceneObject>& r : match.finishedPlayers) note(r.get());
  for (const Ref<SceneObject>& r : match.players) note(r.get());
  out.runners = static_cast<int>(runners.size());
  for (const SceneObject* o : runners) {
    if (const auto* c = o->GetComponent<CharacterController>()) out.falls += c->falls();
    if (!o->CompareTag("Enemy")) continue;
    ++out.enemies;
    // The last runner still running is appended to the order without arriving; it stays in `players`.
    if (Contains(match.finishedPlayers, o) && !Contains(match.players, o)) ++out.enemiesArrived;
  }
  out.playerWon = match.playerWon;
}

void ReadSight(World& world, MatchOutcome& out) {
  const OcclusionFader* fader = world.FindComponentOfType<OcclusionFader>();
  if (!fader) return;
  out.sightFrames = fader->framesSeen();
  out.crossedFrames = fader->framesCrossed();
  out.hiddenFrames = fader->framesHidden();
}

// The crowd is counted from the controllers under the crowd object, the survivors from its own
// list.
void ReadBonus(MatchOutcome& out) {
  const BonusCharacterController* crowd = BonusCharacterController::instance.get();
  if (!crowd) return;
  std::vector<CharacterController*> members;
  crowd->object().GetComponentsInChildren(members);
  out.runners = static_cast<int>(members.size());
  for (const CharacterController* m : members) out.falls += m->falls();
  out.survivors = static_cast<int>(crowd->bonusCharacters.size());
}

}  // namespace

MatchOutcome PlayMatch(const MatchSettings& settings) {
  MatchOutcome out;
  ResultsWatch watch;  // outlives the engine that calls it
  DataErrors errors;
  ToolEngine tool(settings.assetsDir, settings.seed, errors);
  errors.Clear();  // the assets folder's configuration is the data check's business
  Engine& engine = tool.engine();
  World& world = engine.world();
  world.SetService<MatchObserver>(&watch);

  SceneObject& bot = world.CreateObject("Bot");
  bot.AddComponent<AutoPlayer>().seed = settings.seed;
  // The bot is created and marked to be kept before LoadScene, so that the scene load does not
  // remove it.
  world.RunCreation(bot);
  world.KeepAcrossSceneLoads(bot);

  if (!engine.LoadBuildList(errors) || !engine.LoadScene(settings.buildIndex, errors)) {
    out.error = errors.ToString();
    return out;
  }
  // Can only be switched on after the load, as the fader is looked up in the loaded world.
  if (OcclusionFader* fader = world.FindComponentOfType<OcclusionFader>()) fader->countSight = true;
  const double start = world.time().time;
  // Time is measured from `start`, not from zero. The limit is tested before each frame, so a
  // match may pass it by the last frame run.
  while (!watch.shown && world.time().time - start <= settings.timeLimit) {
    if (!engine.RunFrame(kHeadlessFrame)) {
      out.error = engine.lastErrors().ToString();
      return out;
    }
  }
  out.ended = watch.shown;
  GameManager* match = GameManager::instance.get();
  if (!match) {
    out.error = "the scene has no match controller";
    return out;
  }
  out.bonus = match->levelType == LevelType::Bonus;
  out.matchTime = match->matchTime();
  if (out.bonus) {
    ReadBonus(out);
  } else {
    ReadRace(*match, out);
    ReadSight(world, out);
  }
  out.report = DescribeMatch(*match, settings.buildIndex, tool.prefs());
  // The report of a match cut off by the limit gets its own result and the time played since the
  // load.
  if (!out.ended) {
    out.report.result = "timeout";
    out.report.gameTime = world.time().time - start;
  }
  return out;
}

}  // namespace tr
