// The backroom's hunt phase: 30 nextbots hunting a player who keeps moving round the maze of
// the real backroom map, with the wall down. Each frame is the whole scene update (states,
// sensors, navigation crowd, physics, bites); the figure is the median of 600 frames. Hunters
// that bit and lost the player are sent hunting again every second.
//   RESULT backroom_hunt_frame_ms <ms> ms
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "backroom/BackroomCharacter.h"
#include "backroom/BackroomManager.h"
#include "backroom/BackroomPlayer.h"
#include "backroom/BackroomRoundData.h"
#include "backroom/BackroomSetup.h"
#include "characters/BattleManager.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameLayers.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/MapBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "sandbox/models/NextbotFaces.h"

int main() {
  using Clock = std::chrono::steady_clock;
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(PB_SOURCE_DIR "/resources");
  GameLayers::Define();
  BackroomContent content;
  content.buildNextbotModel = [](eng::GameObject& root, NextbotType kind) { return BuildNextbotModel(root, kind); };
  RegisterBackroom(std::move(content));
  eng::Time::Reset();
  eng::Random::Seed(42);
  eng::Scene scene("GameScene");
  eng::SceneManager::SetActiveScene(&scene);
  scene.CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
  scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
  auto* gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  scene.BeginConstruction();
  eng::GameObject* body = scene.CreateGameObject("PlayerBackroom");
  body->SetTag("Player");
  body->AddComponent<eng::CharacterController>(0.35f, 1.8f)->SetCenter({0, 0.9f, 0});
  auto* player = static_cast<BackroomPlayer*>(AddBackroomPlayer(*body));
  player->hp = 1 << 30;  // bitten all the time, never dies: the hunt goes on
  scene.EndConstruction();
  gm->player = body;
  gm->playerBackroom = body;
  auto* manager = scene.CreateGameObject("BackroomManager")->AddComponent<BackroomManager>();
  auto* loader = scene.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
  MapBuilder::RegisterTemplates(*loader);
  BattleManager::Ins();
  if (!loader->LoadLevel(MapType::TheBackroom, 0)) {
    std::printf("the backroom map did not load\n");
    return 1;
  }
  scene.Tick(1 / 60.f);
  player->OnInit(true);
  GameManager::ChangeState(GameState::Backroom);
  EventDispatcher::Ins()->Post<EventID::BackroomChaseOn>();

  // Thirty nextbots spread over the maze's cells, all hunting.
  const MapLayout* layout = MapBuilder::Layout(MapType::TheBackroom);
  const MapMazeArea& maze = layout->mazes.front();
  const NextbotType kinds[] = {NextbotType::NextbotGrin01, NextbotType::NextbotScream01, NextbotType::NextbotSkull01,
                               NextbotType::NextbotGhost01, NextbotType::NextbotClown01};
  for (int i = 0; i < 30; ++i) {
    eng::Vec3 at = maze.CellCentre(2 + (i * 7) % (maze.cellsX - 4), 2 + (i * 5) % (maze.cellsZ - 4));
    const eng::Template* tpl = eng::Templates::Find(BackroomNextbotTemplateName(kinds[i % 5], false));
    eng::GameObject* go = scene.Instantiate(*tpl, at, eng::Quat(1, 0, 0, 0));
    manager->AddCharacter(go->GetComponent<BackroomCharacter>());
  }
  scene.Tick(1 / 60.f);
  for (BackroomCharacter* c : manager->Characters()) c->ToHunt();

  // The player runs a loop through the middle of the maze.
  const eng::Vec3 centre = maze.CellCentre(maze.cellsX / 2, maze.cellsZ / 2);
  std::vector<double> frames;
  const int warmup = 120, measured = 600;
  for (int f = 0; f < warmup + measured; ++f) {
    float t = float(f) / 60.f;
    body->transform().SetPosition(centre + eng::Vec3(12 * std::cos(t * 0.3f), 0, 12 * std::sin(t * 0.3f)));
    // A hunter that bit and lost the player falls back to wandering: send it hunting again, so
    // the load stays that of a full hunt.
    if (f % 60 == 0)
      for (BackroomCharacter* c : manager->Characters())
        if (c->StateName() == "Wander" || c->StateName() == "Wait") c->ToHunt();
    auto t0 = Clock::now();
    scene.Tick(1 / 60.f);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (f >= warmup) frames.push_back(ms);
  }
  int hunting = 0;
  for (BackroomCharacter* c : manager->Characters()) hunting += c->StateName() == "Hunt" || c->StateName() == "Attack";
  std::sort(frames.begin(), frames.end());
  std::printf("nextbots %zu, hunting or biting %d, player hit points lost %d\n", manager->Characters().size(), hunting,
              player->hp - player->currentHp);
  std::printf("RESULT backroom_hunt_frame_ms %.3f ms\n", frames[frames.size() / 2]);
  std::printf("(p95 %.3f ms)\n", frames[frames.size() * 95 / 100]);
  scene.DestroyImmediate(loader->gameObject());
  eng::NavMesh::RemoveAllNavMeshData();
  eng::SceneManager::SetActiveScene(nullptr);
  return 0;
}
