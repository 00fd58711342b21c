/*
 * Gives the registry the UI component classes, each paired with the string that data refers to it
 * by. It holds no state, and a new component needs both its header and a line in the list below to
 * be registered here.
 */
#include "ui/GameUiComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "ui/ButtonFeedback.h"
#include "ui/CoinFloater.h"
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

void RegisterGameUiComponents(ComponentRegistry& registry) {
  registry.Register<UIManager>("UIManager");
  // PanelSwitch, like UILeaderInfo below, has no include named after it: its declaration arrives
  // through one of the other headers.
  registry.Register<PanelSwitch>("PanelSwitch");
  registry.Register<Tracker>("Tracker");
  registry.Register<UIProgressBar>("UIProgressBar");
  registry.Register<UILeaderBoard>("UILeaderBoard");
  registry.Register<UILeaderInfo>("UILeaderInfo");
  registry.Register<UICoinsDisplay>("UICoinsDisplay");
  registry.Register<UISettings>("UISettings");
  registry.Register<StartCountdown>("StartCountdown");
  registry.Register<ResultsReveal>("ResultsReveal");
  registry.Register<CrowdCounter>("CrowdCounter");
  registry.Register<TouchHint>("TouchHint");
  registry.Register<ButtonFeedback>("ButtonFeedback");
  registry.Register<CoinFloater>("CoinFloater");
}

}  // namespace tr
