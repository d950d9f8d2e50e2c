/*
 * Shatters a body into loose physics pieces. Awake gathers the renderers of the pieces, and
 * OnDestruction hides the body, then frees, pushes and times out each piece. OnDestructionByFrozen
 * runs that same break first and afterwards repaints the gathered renderers. The pieces are
 * unparented during the break, so a caller may destroy the body right after it.
 */
#include "characters/FakeModelController.h"

#include "core/data/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
// The frozen look, named after the game's shared frozen material.
eng::MaterialPtr FrozenMaterial() {
  // Built on the first call and shared from then on, so the configured name is read once and a
  // GameConfig created later does not change it.
  static eng::MaterialPtr mat = [] {
    std::string name = GameConfig::Exists() ? GameConfig::Ins()->FrozenMaterial : std::string("FrozenIce");
    return std::make_shared<eng::Material>(eng::Color(0.62f, 0.86f, 1.f, 1.f), name);
  }();
  return mat;
}
}  // namespace

void FakeModelController::Awake() {
  // A list filled beforehand is kept. The search below includes inactive objects, since the pieces
  // are inactive while the body lives.
  if (!cubeRenderers.empty()) return;
  for (const auto& cube : modelCubes)
    if (eng::GameObject* go = cube.Get())
      for (eng::MeshRenderer* r : go->GetComponentsInChildren<eng::MeshRenderer>(true)) cubeRenderers.push_back(r);
}

void FakeModelController::OnDestruction() {
  eng::Scene* scene = GetScene();
  if (!isSeparateable && skinMeshRenderer) {
    skinMeshRenderer->transform().SetParent(nullptr, true);
    scene->Destroy(skinMeshRenderer.Get(), kFragmentLife);
  }
  for (const auto& part : mainRender)
    if (eng::GameObject* go = part.Get()) go->SetActive(false);
  int layer = eng::Layers::NameToLayer("FakeModel");
  // The layer is defined on the first break that needs it. If it is still negative afterwards, the
  // pieces keep the layer they had.
  if (layer < 0) layer = eng::Layers::Define("FakeModel");
  const eng::Vec3 centre = transform().Position();
  for (const auto& cube : modelCubes) {
    eng::GameObject* piece = cube.Get();
    if (!piece) continue;
    piece->SetActive(true);
    if (layer >= 0) piece->SetLayer(layer);
    eng::Rigidbody* body = piece->GetComponent<eng::Rigidbody>();
    if (!body) body = piece->AddComponent<eng::Rigidbody>();
    body->SetKinematic(false);
    body->SetMass(100.f);
    if (eng::Collider* c = piece->GetComponent<eng::Collider>())
      c->SetEnabled(true);
    else
      piece->AddComponent<eng::BoxCollider>();
    piece->transform().SetParent(nullptr, true);
    // Thrown from a random point of the unit disc around the body, through the body's centre.
    eng::Vec2 r = eng::Random::InsideUnitCircle();
    // The centre cancels out and leaves the reversed random offset: r = (0.6, 0.8) gives (-0.6, 0,
    // -0.8). Normalised and scaled by a dieForce of 500, it changes the speed of a piece of mass
    // 100 by 5 units per second.
    eng::Vec3 dir = centre - (centre + eng::Vec3(r.x, 0, r.y));
    dir.y = 0;
    // An offset of almost zero has no direction to normalise, so that piece gets no push.
    if (glm::length(dir) >= 1e-5f) body->AddForce(glm::normalize(dir) * dieForce, eng::ForceMode::Impulse);
    scene->Destroy(piece, kFragmentLife);
  }
}

void FakeModelController::OnDestructionByFrozen() {
  OnDestruction();
  for (const auto& r : cubeRenderers)
    if (eng::MeshRenderer* mr = r.Get()) mr->SetOverrideMaterial(FrozenMaterial());
}
