#include "core/camera/WorldCamera.h"

#include <cmath>

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void WorldCamera::LateUpdate() {
  eng::GameObject* body = GameManager::Exists() ? GameManager::Ins()->player.Get() : nullptr;
  bool menu = GameManager::IsState(GameState::MainMenu);
  orbiting_ = menu || !body || !body->ActiveInHierarchy();
  // A body that carries its own eyes (the sandbox body) is seen through them: this camera steps
  // aside, so the main camera, which the crosshair ray of placing and grabbing is cast from,
  // is the body's own one, pitch included. Bodies without a camera are looked through from here.
  eng::Camera* own = GetComponent<eng::Camera>();
  bool bodyHasEyes = !orbiting_ && body->GetComponentInChildren<eng::Camera>() != nullptr;
  if (own && own->IsEnabled() == bodyHasEyes) own->SetEnabled(!bodyHasEyes);
  if (bodyHasEyes) return;
  if (!orbiting_) {
    transform().SetPosition(body->transform().Position() + eng::Vec3(0, eyeHeight, 0));
    transform().SetRotation(body->transform().Rotation());
    return;
  }
  eng::Vec3 centre(0);
  if (LevelManager::Exists())
    if (LevelLoader* loader = LevelManager::Ins()->Loader())
      if (Map* map = loader->CurrentMap()) centre = map->transform().Position();
  // Real time, so the menu keeps moving while an advertisement pauses the game.
  heading_ = std::fmod(heading_ + orbitSpeed * eng::Time::UnscaledDeltaTime(), 360.f);
  float rad = glm::radians(heading_);
  eng::Vec3 pos = centre + eng::Vec3(std::sin(rad) * orbitRadius, orbitHeight, std::cos(rad) * orbitRadius);
  transform().SetPosition(pos);
  transform().LookAt(centre);
}
