// The characters' real bullets: a ranged attack handler given the character bullet template
// launches a bullet that flies to its target by itself and deals the kind's attack damage.
#include <gtest/gtest.h>

#include "characters/RangedAttackHandler.h"
#include "player/projectiles/CharacterBullets.h"
#include "player/projectiles/Projectile.h"
#include "tests/player/projectiles/ShotWorld.h"

using CharacterBulletTest = ShotWorld;

TEST_F(CharacterBulletTest, RangedHandlerWithTheTemplateShootsARealBulletThatDealsItsDamage) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "behind a wall" : "in the open");
    eng::GameObject* shooter = Box("Shooter", {0, 1, 0}, {0.8f, 2, 0.8f});
    eng::GameObject* gun = scene.CreateGameObject("Weapon");
    gun->transform().SetParent(&shooter->transform(), false);
    eng::GameObject* point = scene.CreateGameObject("FirePoint");
    point->transform().SetParent(&gun->transform(), false);
    point->transform().SetLocalPosition({0, 0.5f, 0.7f});
    auto* handler = gun->AddComponent<RangedAttackHandler>();
    handler->firePoints.push_back(point);
    handler->bulletTemplate = CharacterBulletTemplate(17);
    eng::GameObject* w = wall ? Box("Wall", {0, 1, 6}, {4, 4, 0.2f}) : nullptr;
    DummyTarget* target = Target("Target", {0, 1.5f, 12}, {1, 2, 1});
    target->gameObject()->SetTag("Player");  // characters' bullets are meant to hit the player
    Frames(1);
    handler->Attack(target, 17);
    Seconds(0.5f);
    EXPECT_EQ(target->hits, wall ? 0 : 1);
    EXPECT_EQ(target->total, wall ? 0 : 17);
    scene.DestroyImmediate(shooter);
    scene.DestroyImmediate(target->gameObject());
    if (w) scene.DestroyImmediate(w);
    Frames(1);
  }
}
