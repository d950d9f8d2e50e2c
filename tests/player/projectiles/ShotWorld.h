/*
 * Each test gets its own scene, made the active one in SetUp and advanced by hand in steps of 1/60
 * s, so nothing moves until the test asks for it. Shots reach a DummyTarget through TakeDamage,
 * whose tallies the test reads afterwards. Posted events are kept by id in a map owned by the
 * fixture.
 */
#pragma once
// A small active scene for shots and blasts: the event hub, a ground plane, real physics, and
// targets that record the damage they take.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/types/ITargetable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

/// A target that only counts: every hit and the total damage.
class DummyTarget : public eng::Component, public ITargetable {
 public:
  CharacterParty party = CharacterParty::NonTarget;
  int hits = 0, total = 0;
  std::vector<int> damages;
  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  eng::Transform& Tf() const override { return transform(); }
  // Health stays at 100 and death is never reported, so a target goes on counting: three hits of
  // 40 leave hits at 3 and total at 120.
  int Hp() const override { return 100; }
  bool IsDead() const override { return false; }
  void TakeDamage(int d) override {
    ++hits;
    total += d;
    damages.push_back(d);
  }
};

class ShotWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::SceneManager::SetActiveScene(&scene);
    scene.CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
    GameManager::ResetStatics();
    GameManager::ChangeState(GameState::Editor);
    ground = Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  }
  void TearDown() override {
    GameManager::ResetStatics();
    // The scene is a member that dies with the fixture, so the global pointer to it must be
    // cleared first.
    eng::SceneManager::SetActiveScene(nullptr);
  }
  /// A static box.
  eng::GameObject* Box(const char* name, eng::Vec3 centre, eng::Vec3 size) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(centre);
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), size);
    return go;
  }
  /// A box that records damage; dynamic (mass 1, no gravity) when `body`.
  DummyTarget* Target(const char* name, eng::Vec3 centre, eng::Vec3 size = eng::Vec3(1), bool body = false) {
    eng::GameObject* go = Box(name, centre, size);
    if (body) {
      auto* rb = go->AddComponent<eng::Rigidbody>();
      rb->SetUseGravity(false);
    }
    return go->AddComponent<DummyTarget>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60.f);
  }
  // Rounds to the nearest whole frame: 0.5 s is 30 frames, 0.3 s is 18.
  void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
  std::vector<std::any>& Record(EventID id) {
    // The listener keeps this reference after the call; adding other ids to a std::map does not
    // move the list.
    auto& list = recorded[int(id)];
    EventDispatcher::Ins()->ListenRaw(id, nullptr, int(id), [&list](const std::any& p) { list.push_back(p); });
    return list;
  }
  eng::PhysicsWorld& World() { return scene.System<eng::PhysicsWorld>(); }

  eng::Scene scene{"ShotTest"};
  eng::GameObject* ground = nullptr;
  std::map<int, std::vector<std::any>> recorded;
};
