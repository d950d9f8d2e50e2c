/*
 * Holds the nextbot still while AttackNearest paces the bites; the earlier target is kept by
 * handle, so a chase resumes only if that object still exists.
 */
#include "backroom/BackroomAttackState.h"

#include "backroom/BackroomCharacter.h"

BackroomAttackState::BackroomAttackState(eng::Transform* resume) {
  if (resume) m_Target = resume->gameObject();
}

void BackroomAttackState::OnEnter(BackroomCharacter& c) { c.StopMoving(); }

void BackroomAttackState::OnExecute(BackroomCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.AttackNearest();
    return;
  }
  if (eng::Transform* resume = BackroomCharacter::TransformOf(m_Target))
    c.ToChase(resume);
  else
    c.ToWander();
}
