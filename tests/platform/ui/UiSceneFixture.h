// A headless engine with the interface system and components, a scene loaded from the fixtures folder,
// and a Recorder component that bindings in the scenes call, so tests read as taps and their effects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace tr {

// Notes what the interface's bindings called, in order.
class Recorder : public Component {
 public:
  std::vector<std::string> notes;
  void Note(const std::string& what) { notes.push_back(what); }
  static void Describe(TypeBuilder<Recorder>& t) { t.Operation("Note", &Recorder::Note); }
};

class UiSceneFixture : public ::testing::Test {
 protected:
  UiSceneFixture() : engine(EngineSettings{TR_SOURCE_DIR "/tests/platform/ui/fixtures"}) {
    RegisterUiComponents(engine.registry());
    engine.registry().Register<Recorder>("Recorder");
    auto system = std::make_unique<UiSystem>(engine.world());
    ui = system.get();
    engine.AddSystem(std::move(system));
  }

  void Load(const std::string& scene) {
    DataErrors errors;
    ASSERT_TRUE(engine.builder().LoadScene(scene, errors)) << errors.ToString();
  }

  // By name, inactive objects included.
  SceneObject& Object(const std::string& name) {
    SceneObject* found = nullptr;
    for (SceneObject* root : engine.world().roots()) found = found ? found : Find(*root, name);
    EXPECT_TRUE(found) << "no object " << name;
    return found ? *found : *engine.world().roots().front();
  }
  static SceneObject* Find(SceneObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (Transform* child : o.transform().children()) {
      if (SceneObject* f = Find(child->object(), name)) return f;
    }
    return nullptr;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Object(name).GetComponent<T>();
    EXPECT_TRUE(c) << name << " lacks the component";
    return *c;
  }

  std::vector<std::string> Notes() {
    Recorder* r = engine.world().FindComponentOfType<Recorder>();
    return r ? r->notes : std::vector<std::string>{};
  }

  void Tap(glm::vec2 px) {
    ui->PointerDown(px);
    ui->PointerUp(px);
  }

  Engine engine;
  UiSystem* ui = nullptr;
};

}  // namespace tr
