/*
 * Swaps one material slot of the scope's renderer while aiming and puts the old material back
 * afterwards. The aimed_ flag makes repeated calls do nothing; otherwise a second OnAim would save
 * the hidden material as the one to restore.
 */
#include "player/character/WeaponScope.h"

#include "engine/render/MeshRenderer.h"

void WeaponScope::OnAim() {
  if (aimed_) return;
  aimed_ = true;
  eng::MeshRenderer* r = renderer.Get();
  if (!r || materialIndex < 0 || size_t(materialIndex) >= r->SharedMaterials().size()) return;
  saved_ = r->SharedMaterials()[size_t(materialIndex)];
  eng::MaterialPtr hidden = materialHidden;
  if (!hidden) {
    // Fully transparent: the lens slot disappears and the view shows through it.
    hidden = std::make_shared<eng::Material>(eng::Color{0, 0, 0, 0}, "ScopeHidden");
  }
  r->SetSharedMaterial(hidden, size_t(materialIndex));
}

void WeaponScope::OnAimStop() {
  if (!aimed_) return;
  aimed_ = false;
  eng::MeshRenderer* r = renderer.Get();
  // saved_ is null when OnAim found no usable slot, and then nothing is put back.
  if (r && saved_ && materialIndex >= 0 && size_t(materialIndex) < r->SharedMaterials().size())
    r->SetSharedMaterial(saved_, size_t(materialIndex));
  saved_ = nullptr;
}
