/*
 * Breaks a model into fading fragments. The configs name the meshes; OnExplosion gives them
 * cutters, gathers the cut pieces and hands them with the hidden-to-be originals to
 * FakeModelController, which does the throwing. A FragmentFade on each piece then lowers its alpha
 * near the end of its life. The configs must be filled before the explosion, or there is nothing
 * to cut.
 */
#include "vehicles/CarExplosion.h"

#include <algorithm>

#include "characters/FakeModelController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "vehicles/MeshCutter.h"

void CarExplosion::ScanAndSetDefaultConfigs() {
  meshConfigs.clear();
  for (eng::MeshRenderer* mr : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(false))
    if (mr->GetMesh() && mr->GetMesh()->TriangleCount() > 0) meshConfigs.push_back({mr, 1, 1});
}

void CarExplosion::AddMeshDestroyScripts() {
  for (const MeshConfig& c : meshConfigs) {
    eng::MeshRenderer* mr = c.mesh.Get();
    if (!mr) continue;
    MeshCutter* cutter = mr->gameObject()->GetComponent<MeshCutter>();
    if (!cutter) cutter = mr->gameObject()->AddComponent<MeshCutter>();
    cutter->cutCascades = c.cutCascades;
    cutter->explodeForce = c.explodeForce;
  }
}

void CarExplosion::RemoveAllRigidbodies() {
  for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) GetScene()->Destroy(rb);
}

void CarExplosion::OnExplosion() {
  if (eng::GameObject* fx = vFX.Get()) {
    // Detached so that it does not go with the vehicle's hierarchy; it gets its own delayed
    // removal instead.
    fx->transform().SetParent(nullptr, true);
    fx->SetActive(true);
    GetScene()->Destroy(fx, FakeModelController::kFragmentLife);
  }
  // Done before the shattering, so the scan cannot pick up the bodies of flying fragments.
  RemoveAllRigidbodies();
  // Must come before the loop below, which uses each mesh's cutter without a null check.
  AddMeshDestroyScripts();
  // The shattering is the characters' own: hide the model, free the pieces and throw them.
  auto* shatter = gameObject()->GetComponent<FakeModelController>();
  if (!shatter) shatter = gameObject()->AddComponent<FakeModelController>();
  // Old entries are dropped so that the lists hold just this explosion's pieces.
  shatter->modelCubes.clear();
  shatter->mainRender.clear();
  fragments.clear();
  float force = 0;
  int count = 0;
  for (const MeshConfig& c : meshConfigs) {
    eng::MeshRenderer* mr = c.mesh.Get();
    // Parts that are gone or hidden yield no fragments and do not count in the mean force.
    if (!mr || !mr->gameObject()->ActiveInHierarchy()) continue;
    auto* cutter = mr->gameObject()->GetComponent<MeshCutter>();
    for (eng::GameObject* piece : cutter->Cut()) {
      shatter->modelCubes.push_back(piece);
      fragments.push_back(piece);
      auto* fade = piece->AddComponent<FragmentFade>();
      fade->life = FakeModelController::kFragmentLife;
    }
    shatter->mainRender.push_back(mr->gameObject());
    force += c.explodeForce;
    ++count;
  }
  // The mean of the configured forces scales a base of 500: forces 1 and 3 give 1000, and no
  // usable mesh gives 500.
  shatter->dieForce = 500.f * (count ? force / float(count) : 1.f);
  shatter->OnDestruction();
}

void FragmentFade::Update() {
  age += eng::Time::DeltaTime();
  const float start = life - fadeTime;
  // Nothing changes before the fade begins, and a fadeTime of zero or less would make the division
  // below meaningless.
  if (age < start || fadeTime <= 0) return;
  auto* mr = GetComponent<eng::MeshRenderer>();
  if (!mr) return;
  eng::MaterialPtr mat = mr->OverrideMaterial();
  if (!mat) {
    // Pieces share the source mesh's material, so the fade works on a private clone; changing the
    // shared one would fade everything else that uses it.
    mat = mr->SharedMaterial() ? mr->SharedMaterial()->Clone() : std::make_shared<eng::Material>();
    mat->blend = eng::BlendMode::Alpha;
    mr->SetOverrideMaterial(mat);
  }
  // With life 5 and fadeTime 1.5 the fade starts at 3.5, and age 4.25 gives alpha 0.5. The clamp
  // holds it at 0 past the end.
  mat->color.a = std::clamp(1.f - (age - start) / fadeTime, 0.f, 1.f);
}
