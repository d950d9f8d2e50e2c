/*
 * Assembles the backroom mode out of engine components: nextbots, keys, the map's round and the
 * player's extra parts. Registration stores the supplied callbacks and hands builder functions to
 * the template, map and screen registries, which run them later. When the map is built, its
 * markers become key positions and spawn points, and each spawn point is given nextbot templates
 * looked up by name. Templates therefore have to be registered before a backroom map is built. The
 * callbacks live in one shared content object that builders read when they run.
 */
#include "backroom/BackroomSetup.h"

#include "backroom/BackroomCharacter.h"
#include "backroom/UIDeadBackroom.h"
#include "backroom/UIWinBackroom.h"
#include "backroom/BackroomKey.h"
#include "backroom/BackroomManager.h"
#include "backroom/BackroomMapController.h"
#include "backroom/BackroomPlayer.h"
#include "backroom/BackroomPlayerTrigger.h"
#include "backroom/BackroomRoundData.h"
#include "backroom/BackroomSpawnPoint.h"
#include "backroom/UIBackroom.h"
#include "characters/AISensor.h"
#include "characters/CharacterAnimation.h"
#include "characters/CharacterEnterTrigger.h"
#include "characters/FakeModelController.h"
#include "characters/MeleeAttackHandler.h"
#include "core/level/Map.h"
#include "core/level/MapBuilder.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Billboard.h"

namespace {

// A function-local static is created on first use, so registration works no matter in which order
// other files' globals are set up. Registration, the nextbot builder and Backroom() all share this
// one object.
BackroomContent& Content() {
  static BackroomContent content;
  return content;
}

// Trigger volumes sit on this layer so ray casts with the default mask pass through them.
constexpr int kIgnoreRaycastLayer = 2;
// Collider, navigation agent, attack range and pieces are all derived from these two sizes, so a
// change here keeps them in step.
constexpr float kHeight = 2.4f, kRadius = 0.5f;
constexpr const char* kKeyTemplate = "Key";

// The position is local to the parent, so the child keeps its offset wherever the finished object
// is placed.
eng::GameObject* Child(eng::GameObject& parent, const std::string& name, const eng::Vec3& at) {
  eng::GameObject* go = parent.GetScene()->CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  return go;
}

// Passing -1 skips the marker count check, since no map layout is at hand here. When the content
// can't be loaded or doesn't list the kind, the defaults of BackroomKindData apply: no shattering
// and a view radius of 14.
BackroomKindData KindData(NextbotType kind) {
  std::string error;
  if (const BackroomRoundData* round = BackroomRoundData::Load(-1, &error)) {
    auto it = round->kinds.find(kind);
    if (it != round->kinds.end()) return it->second;
  }
  return {};
}

// Eight blocks in the face's colours, hidden while alive, that fly apart when it dies.
void AddPieces(eng::GameObject& root, eng::GameObject* face) {
  auto* pieces = root.AddComponent<FakeModelController>();
  pieces->dieForce = 300.f;
  auto mesh = eng::Mesh::Box(eng::Vec3(0.45f));
  eng::Billboard* board = face ? face->GetComponent<eng::Billboard>() : nullptr;
  // Without a face, a billboard or a picture the blocks fall back to light grey, so a kind can
  // shatter even when no model builder was given.
  eng::ImagePtr picture = board ? board->sprite.Image() : nullptr;
  for (int i = 0; i < 8; ++i) {
    // Each block takes a colour sampled from its part of the face.
    int px = (i % 2) * 64 + 32, py = (i / 2) * 32 + 16;
    // The blocks form two columns and four rows, and the sample points match that grid over 128 by
    // 128 pixels. Block 5 is column 1, row 2: it samples pixel (96, 80) and stands at x 0.3, y 2.4
    // * (0.15 + 0.44) = 1.416.
    eng::Color c = picture ? picture->GetPixel(px, py) : eng::Color(0.9f, 0.9f, 0.9f, 1);
    // The sampled pixel may be see-through where the face picture has no paint, so the block is
    // made opaque.
    c.a = 1;
    auto mat = std::make_shared<eng::Material>(c, "NextbotPiece");
    float x = (i % 2 == 0) ? -0.3f : 0.3f;
    float y = kHeight * (0.15f + 0.22f * float(i / 2));
    eng::GameObject* cube = Child(root, "Piece" + std::to_string(i), {x, y, 0});
    cube->AddComponent<eng::MeshRenderer>(mesh, mat);
    cube->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.45f));
    cube->SetActive(false);
    pieces->modelCubes.push_back(cube);
  }
  if (face) pieces->mainRender.push_back(face);
}

// The kind's data is read first because the sensor's radius and the choice to add pieces depend on
// it. The face is built early too, since AddPieces needs it both for its colours and as the part
// to be listed in mainRender.
void BuildNextbot(eng::GameObject& root, NextbotType kind, bool guard) {
  const BackroomKindData k = KindData(kind);
  int nextbotLayer = eng::Layers::Define("Nextbot");
  int playerLayer = eng::Layers::Define("Player");
  int wallLayer = eng::Layers::Define("Wall");
  eng::GameObject* face = Content().buildNextbotModel ? Content().buildNextbotModel(root, kind) : nullptr;
  root.SetLayer(nextbotLayer);
  // The capsule's centre is raised by half its height (1.2), which puts the object's origin at the
  // feet, where the navigation surface is.
  root.AddComponent<eng::CapsuleCollider>(kRadius, kHeight, eng::CapsuleCollider::Axis::Y,
                                          eng::Vec3(0, kHeight * 0.5f, 0));
  auto* body = root.AddComponent<eng::Rigidbody>();
  // Being kinematic and free of gravity, the body isn't pushed about by physics; the navigation
  // agent is what moves it.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* agent = root.AddComponent<eng::NavMeshAgent>();
  agent->SetRadius(kRadius);
  agent->SetHeight(kHeight);
  agent->SetAcceleration(30);
  // Arrival is judged at 0.1 units (guards take their heading there), so it walks all the way.
  agent->SetStoppingDistance(0.05f);
  // The agent moves the body without turning it, so the heading has to come from the nextbot's own
  // code.
  agent->SetUpdateRotation(false);
  root.AddComponent<eng::Animator>()->SetController("Humanoid");
  root.AddComponent<CharacterAnimation>();
  auto* sensor = root.AddComponent<AISensor>();
  sensor->viewRadius = k.viewRadius;
  sensor->viewAngle = 160;
  // The sensor looks for the layer that AddBackroomPlayer puts the player on, and walls block its
  // view. Both sides name the layer through Define, so the strings must stay the same.
  sensor->targetMask = eng::Layers::Bit(playerLayer);
  sensor->obstacleMask = eng::Layers::Bit(wallLayer);
  sensor->isHighRaycast = true;
  eng::GameObject* range = Child(root, "AttackRange", {0, kHeight * 0.5f, 0});
  // On this layer the 1.6 unit attack sphere doesn't get in the way of default ray casts, such as
  // a shot meant for the body inside it.
  range->SetLayer(kIgnoreRaycastLayer);
  range->AddComponent<eng::SphereCollider>(1.6f)->SetTrigger(true);
  range->AddComponent<CharacterEnterTrigger>();
  Child(root, "Bite", {0, kHeight * 0.5f, 0.4f})->AddComponent<MeleeAttackHandler>()->animDelay = 0.2f;
  auto* c = root.AddComponent<BackroomCharacter>();
  c->type = ToSpawnItemType(kind);
  c->party = CharacterParty::Enemy;
  c->isWaitType = guard;
  if (k.shatters) AddPieces(root, face);
}

// A glowing golden key: a ring, a shaft and two teeth, over a trigger the body walks into.
void BuildKey(eng::GameObject& root) {
  // Material and mesh are built with the first key and shared by later ones, so changing either at
  // run time would show on all keys.
  static const eng::MaterialPtr gold = [] {
    auto m = std::make_shared<eng::Material>(eng::Color(1.f, 0.82f, 0.2f, 1), "BackroomKeyGlow");
    m->emission = eng::Color(0.9f, 0.65f, 0.1f);
    return m;
  }();
  static const eng::MeshPtr mesh = [] {
    auto m = std::make_shared<eng::Mesh>();
    auto box = [&](eng::Vec3 at, eng::Vec3 size) {
      m->Append(*eng::Mesh::Box(), glm::translate(eng::Mat4(1), at) * glm::scale(eng::Mat4(1), size), eng::Color::White());
    };
    for (int i = 0; i < 8; ++i) {
      // Eight small boxes 45 degrees apart make the ring. Box 2 has a = 90 degrees and lands at
      // (0, 0.63), which is 0.18 above the ring's centre at 0.45.
      float a = float(i) * 3.14159265f / 4.f;
      box({0.18f * std::cos(a), 0.45f + 0.18f * std::sin(a), 0}, {0.1f, 0.1f, 0.06f});
    }
    box({0, 0.05f, 0}, {0.07f, 0.6f, 0.06f});
    box({0.08f, -0.15f, 0}, {0.12f, 0.06f, 0.06f});
    box({0.08f, 0.0f, 0}, {0.1f, 0.06f, 0.06f});
    return m;
  }();
  root.SetLayer(kIgnoreRaycastLayer);
  eng::GameObject* model = Child(root, "Model", {0, 0, 0});
  model->AddComponent<eng::MeshRenderer>(mesh, gold)->castShadows = false;
  root.AddComponent<eng::SphereCollider>(0.9f)->SetTrigger(true);
  root.AddComponent<BackroomKey>();
}

// The backroom map's round: the controller on its root, the spawn points at its markers, the
// key positions and the foot wall.
// The two walkable surfaces of the backroom, built once per run: with the wall standing (its
// thin boxes widened, so the surface has a real gap there) and without it.
struct WallNavigation {
  std::shared_ptr<eng::NavMeshData> walled, open;
};
const WallNavigation& Navigation(const MapLayout& layout) {
  static WallNavigation nav;
  // Once the surfaces exist, the layout argument is no longer looked at; the pair made from the
  // first layout serves every later build.
  if (nav.walled) return nav;
  MapLayout walled = layout, open = layout;
  for (MapPrimitive& p : walled.primitives)
    if (p.tag == "FootWall") {
      // Both horizontal sides get a minimum because a wall may run along either axis. A box of 0.2
      // by 6 becomes 1.2 by 6, while its height stays as authored. Only the copy used for
      // navigation is changed.
      p.size.x = std::max(p.size.x, 1.2f);
      p.size.z = std::max(p.size.z, 1.2f);
    }
  std::erase_if(open.primitives, [](const MapPrimitive& p) { return p.tag == "FootWall"; });
  nav.walled = MapBuilder::BuildNavigation(walled);
  nav.open = MapBuilder::BuildNavigation(open);
  return nav;
}

void BuildRound(eng::GameObject& root, const MapLayout& layout) {
  auto* controller = root.AddComponent<BackroomMapController>();
  const WallNavigation& nav = Navigation(layout);
  // The map starts on the walled surface to match the standing wall. The controller gets the open
  // one as well, so that both are ready before play.
  if (Map* map = root.GetComponent<Map>(); map && nav.walled) map->navigationData = nav.walled;
  controller->openNavigation = nav.open;
  controller->keyTemplate = eng::Templates::Find(kKeyTemplate);
  std::string error;
  const BackroomRoundData* round = BackroomRoundData::Load(int(layout.MarkersNamed("NextbotSpawn").size()), &error);
  // Bad content is logged and building goes on. The spawn points are still added, but their
  // template lists stay empty and BackroomSpawnPoint::Spawn then logs an error instead of making a
  // nextbot.
  if (!round) eng::Log::Error(error);
  int spawnIndex = 0;
  if (eng::Transform* markers = root.transform().Find("Markers"))
    for (eng::Transform* m : markers->Children()) {
      const std::string& name = m->gameObject()->Name();
      if (name == "BackroomKey") {
        controller->keySpawnPos.emplace_back(m->gameObject());
      } else if (name == "NextbotSpawn") {
        auto* point = m->gameObject()->AddComponent<BackroomSpawnPoint>();
        // The index counts NextbotSpawn markers alone, so other markers in between don't shift it.
        // With the markers spawn, key, spawn, the two spawns take entries 0 and 1 of the content.
        // Reordering markers in the map therefore changes which nextbots come out where.
        if (round && spawnIndex < int(round->spawnPoints.size())) {
          const BackroomSpawnData& s = round->spawnPoints[size_t(spawnIndex)];
          for (NextbotType kind : s.enemies)
            if (const eng::Template* t = eng::Templates::Find(BackroomNextbotTemplateName(kind, s.guard)))
              point->spawnableEnemies.push_back(t);
          point->respawnTime = round->respawnTime;
        }
        controller->spawnPoints.emplace_back(point);
        ++spawnIndex;
      }
    }
  if (eng::Transform* colliders = root.transform().Find("Colliders"))
    for (eng::Transform* c : colliders->Children())
      if (c->gameObject()->CompareTag("FootWall"))
        if (auto* col = c->gameObject()->GetComponent<eng::Collider>()) controller->footWallCollider.emplace_back(col);
}

template <class T>
void RegisterScreen(const char* name) {
  // The lambda captures nothing; the screen's class is fixed by the template argument, and the new
  // component is returned as its UICanvas base.
  UIManager::RegisterScreen(name, [](eng::GameObject& go) -> UICanvas* { return go.AddComponent<T>(); });
}

}  // namespace

const BackroomContent& Backroom() { return Content(); }

// The content is stored before the check for an earlier registration, so a repeated call can still
// swap callbacks. The nextbot builders capture just the kind and the guard flag and look the face
// builder up when they run, so a replacement reaches nextbots built afterwards.
void RegisterBackroom(BackroomContent content) {
  // What a later call gives replaces what was given before; the rest stays.
  if (content.buildNextbotModel) Content().buildNextbotModel = std::move(content.buildNextbotModel);
  if (content.resetBody) Content().resetBody = std::move(content.resetBody);
  // The map behaviour and the screens are kept for the run: registering twice would build the
  // round twice on one map.
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const auto& e : eng::EnumEntries<NextbotType>())
    for (bool guard : {false, true}) {
      NextbotType kind = e.value;
      eng::Templates::Add(BackroomNextbotTemplateName(kind, guard),
                          [kind, guard](eng::GameObject& root, const eng::Template&) { BuildNextbot(root, kind, guard); });
    }
  eng::Templates::Add(kKeyTemplate, [](eng::GameObject& root, const eng::Template&) { BuildKey(root); });
  MapBuilder::RegisterMapBehaviour(
      MapType::TheBackroom,
      {BuildRound, [](const MapLayout& layout) {
         // An empty string means the content passed. The marker count is given so that the content
         // is checked against this very layout.
         std::string error;
         BackroomRoundData::Load(int(layout.MarkersNamed("NextbotSpawn").size()), &error);
         return error;
       }});
  RegisterScreen<UIBackroom>(kBackroomHudScreen);
  RegisterScreen<UIDeadBackroom>(kBackroomDeadScreen);
  RegisterScreen<UIWinBackroom>(kBackroomWinScreen);
}

// Each call creates another manager object, so a scene should get one call.
void SetupBackroom(eng::Scene& scene) { scene.CreateGameObject("BackroomManager")->AddComponent<BackroomManager>(); }

BasePlayer* AddBackroomPlayer(eng::GameObject& root) {
  root.SetLayer(eng::Layers::Define("Player"));
  auto* player = root.AddComponent<BackroomPlayer>();
  // The HUD divides health by 100 to fill its bar, so a different starting value needs a change in
  // UIBackroom::UpdateHealthUI too.
  player->hp = 100;
  player->party = CharacterParty::Ally;
  root.AddComponent<BackroomPlayerTrigger>();
  return player;
}
