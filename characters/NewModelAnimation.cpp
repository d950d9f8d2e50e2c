/*
 * Plays animator states by name; without an animator the requested name is still recorded.
 */
#include "characters/NewModelAnimation.h"

void NewModelAnimation::ChangeAnim(const std::string& name) {
  eng::Animator* a = Anim();
  if (a) {
    if (name == "Run" || name == "Death" || name == "Idle") {
      a->Play(name);
    } else if (name == "Revive" && a->HasParameter("Revive")) {
      a->ResetTrigger("Revive");
      a->SetTrigger("Revive");
    }
  }
  currentAnim = name;
}

// Leaves currentAnim alone, so it still holds the last name given to ChangeAnim.
void NewModelAnimation::AttackAnimation() {
  if (eng::Animator* a = Anim()) a->Play("Attack");
}
