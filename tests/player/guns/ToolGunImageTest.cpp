// The tool gun's screen takes the colour of the syringe chosen in the spawn menu.
#include <gtest/gtest.h>

#include "core/events/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/weapons/ToolGunImage.h"
#include "player/weapons/WeaponViewModel.h"

// Builds a small scene with an event dispatcher and two weapon slots, then checks that a posted
// colour reaches the material of the tool gun's screen and that the spawn gun's slot gets no such
// screen.
TEST(ToolGunImage, ScreenTakesTheChosenSyringeColourAndOnlyTheToolGunHasOne) {
  eng::Scene scene("ToolGun");
  eng::SceneManager::SetActiveScene(&scene);
  scene.CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
  eng::GameObject* tool = scene.CreateGameObject("ToolGunSlot");
  eng::GameObject* spawn = scene.CreateGameObject("SpawnGunSlot");
  AddWeaponViewModel(*tool, WeaponType::ToolGun);
  AddWeaponViewModel(*spawn, WeaponType::SpawnGun);
  EXPECT_EQ(spawn->transform().Find("ToolGunScreen"), nullptr);
  eng::Transform* screen = tool->transform().Find("ToolGunScreen");
  ASSERT_NE(screen, nullptr);
  ToolGunImage* image = screen->gameObject()->GetComponent<ToolGunImage>();
  ASSERT_NE(image, nullptr);
  const eng::Color violet(0.6f, 0.2f, 0.9f, 1);
  // No frame runs between this post and the check, so the colour has to be set during the post
  // itself.
  Events::Post<EventID::OnChangeToolGunImage>(violet);
  EXPECT_EQ(image->screenImage->SharedMaterials()[0]->color, violet);
  // The scene is local to this test, so the active scene is cleared before it goes out of scope.
  eng::SceneManager::SetActiveScene(nullptr);
}
