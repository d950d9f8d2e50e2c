/*
 * Gives each test a fresh world and moves it forward in fixed steps of 1/60 s. SetUp clears the
 * static state first, then builds the scene and the body and keeps pointers to the parts that
 * tests use; TearDown clears the statics while the scene still exists. Time passes only inside
 * Frames, Seconds and SettleEquip, so what an event or a direct call does at once can be checked
 * before any frame runs.
 */
#pragma once
// A small active scene with ground, the event hub and one sandbox player body, stepped with
// the input frames around each tick so injected keys reach the body's actions.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"
#include "engine/physics/BoxCollider.h"
#include "player/PlayerSetup.h"
#include "player/body/Player.h"
#include "player/character/Character.h"
#include "player/character/Inventory.h"
#include "player/motion/Movement.h"
#include "player/weapons/Weapon.h"

class PlayerTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Input::Reset();
    eng::OnScreenControls::Clear();
    eng::SceneManager::SetActiveScene(&scene);
    scene.CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
    GameManager::ResetStatics();
    GameManager::ChangeState(GameState::Editor);
    // The box is 1 high around y = -0.5, so its top lies at y = 0 and the body starts 0.05 above
    // it.
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    body = BuildSandboxPlayer(scene);
    body->transform().SetPosition({0, 0.05f, 0});
    player = body->GetComponent<Player>();
    movement = body->GetComponent<Movement>();
    character = body->GetComponentInChildren<Character>();
    inventory = character->GetInventory();
  }
  void TearDown() override {
    eng::Input::Reset();
    GameManager::ResetStatics();
    // The scene is a member and dies after TearDown, so the manager must not keep its address.
    eng::SceneManager::SetActiveScene(nullptr);
  }
  eng::GameObject* Box(const char* name, eng::Vec3 centre, eng::Vec3 size) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(centre);
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), size);
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      scene.Tick(1.f / 60.f);
      eng::Input::EndFrame();
    }
  }
  // Rounds to the nearest whole frame: 0.33 s is 19.8 frames and runs 20.
  void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
  /// Records every payload posted for an event.
  std::vector<std::any>& Record(EventID id) {
    // The listener keeps this reference. Entries of a std::map do not move when others are added,
    // so it stays valid while more events are recorded.
    auto& list = recorded[int(id)];
    EventDispatcher::Ins()->ListenRaw(id, nullptr, int(id), [&list](const std::any& p) { list.push_back(p); });
    return list;
  }
  /// Runs frames until the character is no longer changing weapon (or 3 s pass).
  void SettleEquip() {
    // The limit of 180 frames makes a change that never ends show up in the test's next check and
    // not as a hang.
    for (int i = 0; i < 180 && (character->IsChangingWeapon() || character->IsHolstering()); ++i) Frames(1);
  }

  eng::Scene scene{"PlayerTest"};
  eng::GameObject* body = nullptr;
  Player* player = nullptr;
  Movement* movement = nullptr;
  Character* character = nullptr;
  Inventory* inventory = nullptr;
  std::map<int, std::vector<std::any>> recorded;
};
