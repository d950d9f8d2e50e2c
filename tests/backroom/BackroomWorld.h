#pragma once
// A small flat backroom for the nextbot tests: the flat world of tests/support/FlatWorld.h in
// the Backroom state, the round's manager, and a backroom body (capsule, hit points, the key
// trigger) standing at a chosen point, with helpers to place nextbots of a kind.
#include <string>

#include "backroom/BackroomCharacter.h"
#include "backroom/BackroomManager.h"
#include "backroom/BackroomPlayer.h"
#include "backroom/BackroomPlayerTrigger.h"
#include "backroom/BackroomRoundData.h"
#include "backroom/BackroomSetup.h"
#include "backroom/BackroomSpawnPoint.h"
#include "engine/core/Template.h"
#include "sandbox/models/NextbotFaces.h"
#include "engine/physics/CharacterController.h"
#include "tests/support/FlatWorld.h"

class BackroomWorld : public FlatWorld {
 protected:
  void BuildWorld() override {
    BackroomContent content;
    content.buildNextbotModel = [](eng::GameObject& root, NextbotType kind) { return BuildNextbotModel(root, kind); };
    RegisterBackroom(std::move(content));
    GameManager::ChangeState(GameState::Backroom);
    manager = S().CreateGameObject("BackroomManager")->AddComponent<BackroomManager>();
    S().BeginConstruction();
    eng::GameObject* body = S().CreateGameObject("PlayerBackroom");
    body->SetTag("Player");
    body->transform().SetPosition({30, 0, 30});
    body->AddComponent<eng::CharacterController>(0.35f, 1.8f)->SetCenter({0, 0.9f, 0});
    player = static_cast<BackroomPlayer*>(AddBackroomPlayer(*body));
    S().EndConstruction();
    player->OnInit(true);
    manager->player = player;
  }

  /// A nextbot of `kind` at `at`, facing `yaw`, listed by the manager, with its own spawn point
  /// there (so it has a post and a replacement).
  BackroomCharacter* Place(NextbotType kind, const eng::Vec3& at, bool guard = false, float yaw = 0) {
    eng::GameObject* post = S().CreateGameObject("Post");
    post->transform().SetPosition(at);
    post->transform().SetRotation(eng::QuatFromEuler({0, yaw, 0}));
    auto* point = post->AddComponent<BackroomSpawnPoint>();
    const eng::Template* tpl = eng::Templates::Find(BackroomNextbotTemplateName(kind, guard));
    eng::GameObject* go = S().Instantiate(*tpl, at, eng::QuatFromEuler({0, yaw, 0}));
    auto* c = go->GetComponent<BackroomCharacter>();
    c->RegisterSpawnPoint(point);
    manager->AddCharacter(c);
    return c;
  }

  void MovePlayer(const eng::Vec3& to) {
    player->transform().SetPosition(to);
    Frames(1);
  }

  /// Log lines since the scene started containing the text.
  static int CountLog(const std::string& text) {
    int n = 0;
    for (const auto& line : eng::Log::Recent())
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }

  BackroomManager* manager = nullptr;
  BackroomPlayer* player = nullptr;
};
