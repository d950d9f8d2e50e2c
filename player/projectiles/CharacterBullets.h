#pragma once
// Real bullets for the characters' ranged attacks. A ranged character's attack handler fires
// its bullet template when one is set (otherwise an instant ray); these templates are plain
// bullets that set off by themselves, carry the kind's attack damage and can hit the player.

namespace eng {
struct Template;
}

/// "CharacterBullet<damage>": a Projectile that launches itself at 120 units/s on its first
/// frame, deals `damage` and may hit the player. One template per damage value, made on first
/// use.
const eng::Template* CharacterBulletTemplate(int damage);

/// Registers a spawn build step for the Enemies and Allies categories that gives every
/// RangedAttackHandler of a built character the bullet template of the kind's attack damage.
/// Call once at start-up after RegisterCharacterBehaviours and before RegisterSpawnTemplates.
void UseBulletsForCharacters();
