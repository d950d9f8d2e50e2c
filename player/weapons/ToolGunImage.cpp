#include "player/weapons/ToolGunImage.h"

#include "engine/render/Material.h"

void ToolGunImage::Awake() {
  if (!screenImage) screenImage = GetComponent<eng::MeshRenderer>();
  if (auto* hub = EventDispatcher::Ins()) changed_ = hub->Subscribe<EventID::OnChangeToolGunImage>(this, &ToolGunImage::OnChangeToolGunImage);
}

void ToolGunImage::OnChangeToolGunImage(eng::Color color) {
  eng::MeshRenderer* r = screenImage.Get();
  if (!r || r->SharedMaterials().empty() || !r->SharedMaterials()[0]) return;
  // The screen's material is its own (made with the gun), so only this screen changes.
  r->SharedMaterials()[0]->color = color;
  r->SharedMaterials()[0]->emission = eng::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1);
}
