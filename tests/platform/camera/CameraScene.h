// Test fixtures for the camera package: a headless engine with the camera system that loads scenes from
// tests/data/camera, and a bare world for building small camera rigs in code.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComponents.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"

namespace tr::camera_test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations are equal up to sign.
inline void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance);
}

inline EngineSettings CameraEngineSettings() {
  EngineSettings s;
  s.assetsDir = TR_SOURCE_DIR "/tests/data/camera";
  return s;
}

class CameraScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CameraScene() : engine(CameraEngineSettings()) {
    RegisterCameraComponents(engine.registry());
    auto system = std::make_unique<CameraSystem>();
    cameras = system.get();
    engine.world().SetService(cameras);
    engine.AddSystem(std::move(system));
  }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine.builder().LoadScene("scenes/" + scene, errors)) << errors.ToString();
  }
  void Frame(float delta = kFrame) { engine.RunFrame(delta); }
  void Simulate(float seconds, float delta = kFrame) {
    const int frames = static_cast<int>(std::lround(seconds / delta));
    for (int i = 0; i < frames; ++i) engine.RunFrame(delta);
  }

  // An active object by name; the test fails when it is missing.
  SceneObject& Object(const std::string& name) {
    SceneObject* o = engine.world().FindObjectNamed(name);
    if (!o) {
      std::fprintf(stderr, "no active object \"%s\" in the scene\n", name.c_str());
      std::abort();
    }
    return *o;
  }
  VirtualCamera& Camera(const std::string& name) { return *Object(name).GetComponent<VirtualCamera>(); }
  Transform& MainCamera() { return *engine.world().mainCamera(); }
  CameraBrain& Brain() { return *MainCamera().object().GetComponent<CameraBrain>(); }

  Engine engine;
  CameraSystem* cameras = nullptr;
  DataErrors errors;
};

// A world with the camera system and nothing else; the test drives UpdateCameras itself.
struct CameraRig {
  CameraRig() { world.SetService(&system); }

  SceneObject& Spawn(const std::string& name, const glm::vec3& position) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    world.RunCreation(o);
    return o;
  }
  template <class T>
  T& SpawnWith(const std::string& name, const glm::vec3& position) {
    SceneObject& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    T& component = o.AddComponent<T>();
    world.RunCreation(o);
    return component;
  }
  void Run(float seconds, float delta) {
    const int frames = static_cast<int>(std::lround(seconds / delta));
    for (int i = 0; i < frames; ++i) system.UpdateCameras(delta);
  }

  CameraSystem system;  // declared before the world: components leave it while the world tears down
  World world;
};

}  // namespace tr::camera_test
