/*
 * Gives spawned enemies and allies bullet templates that match their kind's attack value. The
 * registered build step looks for ranged handlers on the object being built, reads the kind's
 * stats and hands every handler the same template. Templates are keyed by damage, so kinds with
 * equal attack share one.
 */
#include "player/projectiles/CharacterBullets.h"

#include <string>

#include "characters/RangedAttackHandler.h"
#include "core/data/CharacterStat.h"
#include "core/data/DataManager.h"
#include "core/data/SpawnBuildSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "player/projectiles/Projectile.h"
#include "player/projectiles/ProjectileTemplates.h"

namespace {
/// Fast enough to cross an attack range in a fraction of a second, slow enough to be seen.
constexpr float kCharacterBulletSpeed = 120.f;
}  // namespace

const eng::Template* CharacterBulletTemplate(int damage) {
  const std::string name = "CharacterBullet" + std::to_string(damage);
  // A damage of 15 looks up "CharacterBullet15"; finding it means no second builder is added for
  // that value.
  if (const eng::Template* t = eng::Templates::Find(name)) return t;
  const eng::Template* bullet = ProjectileTemplates::Bullet();
  return eng::Templates::Add(name, [bullet, damage](eng::GameObject& root, const eng::Template&) {
    // The plain bullet's builder runs first, because the lines below overwrite fields of the
    // Projectile on the root.
    bullet->builder(root, *bullet);
    if (auto* p = root.GetComponent<Projectile>()) {
      p->damage = float(damage);
      p->sparePlayer = false;
      p->launchSpeed = kCharacterBulletSpeed;
    }
  });
}

void UseBulletsForCharacters() {
  SpawnBuildStep step = [](eng::GameObject& root, SpawnItemCategory, SpawnItemType type, const SpawnItemStat&) {
    auto handlers = root.GetComponentsInChildren<RangedAttackHandler>(true);
    if (handlers.empty()) return;
    DataManager* data = DataManager::Ins();
    std::shared_ptr<CharacterStat> stat = data ? data->GetCharacterStat(type) : nullptr;
    // Without a data manager or stats for this kind, the attack of a default-built CharacterStat
    // is used.
    const eng::Template* tpl = CharacterBulletTemplate(stat ? stat->atk : CharacterStat{}.atk);
    for (RangedAttackHandler* h : handlers) h->bulletTemplate = tpl;
  };
  RegisterSpawnBehaviourStep(SpawnItemCategory::Enemies, step);
  RegisterSpawnBehaviourStep(SpawnItemCategory::Allies, step);
}
