/*
 * Builds a nextbot on a templated root and hooks that build into the spawn steps of the Nextbots
 * category. The step makes a nextbot when the item type maps to a nextbot type, and an ordinary
 * armed enemy otherwise. The nextbot build adds the character first, then gives it handles to the
 * sound source, face and animation, so character and animation share one cry and one billboard.
 * Speed, range and cooldown come from a single CharacterKind.
 */
#include "characters/nextbots/NextbotSetup.h"

#include "characters/CharacterKinds.h"
#include "characters/CharacterSetup.h"
#include "characters/FakeModelController.h"
#include "characters/nextbots/LookAtCameraObject.h"
#include "characters/nextbots/NextbotAnimation.h"
#include "characters/nextbots/NextbotCharacter.h"
#include "core/data/NextbotType.h"
#include "core/types/CharacterParty.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "core/data/SpawnBuildSteps.h"

namespace {

// How every nextbot fights: it runs at its target and hits at arm's length.
CharacterKind NextbotKind() {
  CharacterKind k;
  k.style = AttackStyle::Melee;
  k.speed = 6.f;
  k.attackRange = 2.2f;
  k.attackCooldown = 1.f;
  k.bodyScale = 1.f;
  return k;
}

// A slab standing where the face is, cut into a 3 x 3 grid of pieces: hidden while alive, it
// is what a frozen nextbot breaks into.
eng::GameObject* BuildFakeModel(eng::GameObject& parent, float side) {
  eng::Scene& scene = *parent.GetScene();
  eng::GameObject* model = scene.CreateGameObject("FakeModel", &parent.transform());
  auto* pieces = model->AddComponent<FakeModelController>();
  auto mat = std::make_shared<eng::Material>(eng::Color(0.85f, 0.8f, 0.72f, 1), "NextbotSlab");
  const float thick = 0.12f;
  eng::GameObject* slab = scene.CreateGameObject("Slab", &model->transform());
  slab->transform().SetLocalPosition({0, side * 0.5f, 0});
  slab->AddComponent<eng::MeshRenderer>(eng::Mesh::Box(eng::Vec3(side, side, thick)), mat);
  pieces->mainRender.push_back(slab);
  const float cell = side / 3.f;
  auto cube = eng::Mesh::Box(eng::Vec3(cell, cell, thick));
  for (int i = 0; i < 9; ++i) {
    // The column is i % 3 centred on zero and the row is i / 3 counted up from the bottom. With
    // side 2.4 a cell is 0.8, so piece 5 (column 2, row 1) lands at x = 0.8, y = 1.2, and the nine
    // pieces fill the slab's outline exactly.
    const float x = (float(i % 3) - 1.f) * cell, y = (float(i / 3) + 0.5f) * cell;
    eng::GameObject* piece = scene.CreateGameObject("Piece" + std::to_string(i), &model->transform());
    piece->transform().SetLocalPosition({x, y, 0});
    piece->AddComponent<eng::MeshRenderer>(cube, mat);
    piece->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(cell, cell, thick));
    // Pieces have their own off switch besides the model's, so activating the model alone brings
    // up the whole slab and not the slab and its fragments together.
    piece->SetActive(false);
    pieces->modelCubes.push_back(piece);
  }
  model->SetActive(false);
  return model;
}

}  // namespace

// Needs the face objects to exist already, because they are looked up by name. A root without
// "FacePivot" gets neither camera turning nor a fake model, and one without "Face" leaves the
// renderer handle empty; the character is still built and returned.
NextbotCharacter* SetupNextbot(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type) {
  auto* c = root.AddComponent<NextbotCharacter>();
  c->category = category;
  c->type = type;
  c->party = CharacterParty::Enemy;
  const CharacterKind kind = NextbotKind();
  c->attackCooldown = kind.attackCooldown;
  auto* cry = root.AddComponent<eng::AudioSource>();
  cry->loop = true;
  // The source has no clip at this point, so it is left for later code to start.
  cry->playOnAwake = false;
  cry->spatialBlend = 1.f;
  cry->minDistance = 3.f;
  cry->maxDistance = 60.f;
  c->_audioSource = cry;
  eng::Transform* pivot = root.transform().Find("FacePivot");
  if (pivot) {
    c->lookAtCamera = pivot->gameObject()->AddComponent<LookAtCameraObject>();
    c->fakeModel = BuildFakeModel(*pivot->gameObject(), 2.4f);
  }
  if (eng::Transform* face = root.transform().Find("Face")) c->_renderer = face->gameObject()->GetComponent<eng::Billboard>();
  auto* anim = root.AddComponent<NextbotAnimation>();
  // Copied from the character, so this has to come after the "Face" lookup above; earlier it would
  // copy an empty handle.
  anim->_renderer = c->_renderer;
  anim->_audioSource = cry;
  c->_animation = anim;
  AddArmedCharacterParts(root, kind);
  return c;
}

void RegisterNextbotBehaviours() {
  RegisterSpawnBehaviourStep(SpawnItemCategory::Nextbots,
                             [](eng::GameObject& root, SpawnItemCategory c, SpawnItemType t, const SpawnItemStat&) {
                               if (ToNextbotType(t))
                                 SetupNextbot(root, c, t);
                               else
                                 SetupArmedCharacter(root, c, t, CharacterParty::Enemy);
                             });
}
