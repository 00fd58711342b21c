// WholeGameFixture: the scene-test stage with the helpers the menu, shop, HUD, sound and ad tests share —
// fixture hierarchies from tests/data/game/ spawned over the real assets, buttons pressed by name, the
// sounds the headless mixer recorded and the simulated ad network's state.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tr {

class WholeGameFixture : public GameFixture {
 protected:
  // Spawns tests/data/game/<file> (one object description, like a template) over the real assets: its
  // template instances and asset paths are the game's own. Fails the test on a data error.
  SceneObject* SpawnFixture(const std::string& file) {
    const std::string path = std::string(TR_SOURCE_DIR) + "/tests/data/game/" + file;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::stringstream text;
    text << in.rdbuf();
    Json description = Json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(description.is_discarded()) << path << " is not valid JSON";
    return SpawnJson(description, "tests/data/game/" + file);
  }
  // The same for a description written in the test.
  SceneObject* SpawnJson(const Json& description, const std::string& name = "test fixture") {
    Template tmpl;
    tmpl.path = name;
    tmpl.description = description;
    DataErrors errors;
    SceneObject* root = engine().builder().Spawn(tmpl, nullptr, errors);
    EXPECT_TRUE(errors.empty()) << errors.ToString();
    return root;
  }

  template <class T>
  T* ComponentOn(const std::string& objectName) {
    SceneObject* o = Find(objectName);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Clicks the active button of that object name, as a tap would; false when there is none.
  bool Press(const std::string& objectName) {
    std::vector<Button*> buttons;
    world().FindComponentsOfType(buttons);
    for (Button* b : buttons) {
      if (b->object().name() == objectName && b->isActiveAndEnabled()) return b->Click();
    }
    return false;
  }

  std::string TextOf(const std::string& objectName) {
    const Text* t = ComponentOn<Text>(objectName);
    return t ? t->text : std::string("<no text " + objectName + ">");
  }

  // Clip names the headless mixer started, oldest first.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    const AudioSystem* audio = world().service<AudioSystem>();
    const HeadlessAudioBackend* rec = audio ? audio->engine().Headless() : nullptr;
    if (rec) {
      for (const PlayedSound& s : rec->played()) out.push_back(s.clip);
    }
    return out;
  }
  int TimesPlayed(const std::string& clip) {
    int n = 0;
    for (const std::string& c : Played()) n += c == clip ? 1 : 0;
    return n;
  }
  void ClearPlayed() {
    AudioSystem* audio = world().service<AudioSystem>();
    if (auto* rec = audio ? dynamic_cast<HeadlessAudioBackend*>(&audio->engine().Backend()) : nullptr)
      rec->ClearPlayed();
  }

  SimulatedAdNetwork* Ads() { return world().service<SimulatedAdNetwork>(); }
  // Ads of one unit that exist (created and not destroyed).
  std::vector<AdInfo> AdsOfUnit(const std::string& unit) {
    std::vector<AdInfo> out;
    if (SimulatedAdNetwork* ads = Ads()) {
      for (const AdInfo& a : ads->Ads()) {
        if (a.adUnitId == unit) out.push_back(a);
      }
    }
    return out;
  }

  // Runs frames until a scene other than the current one is loaded; false after `limit` seconds.
  bool WaitForSceneChange(float limit = 2.0f) {
    const int before = world().currentScene();
    return RunUntil([&] { return world().currentScene() != before; }, limit);
  }
};

}  // namespace tr
