#pragma once
// A computer hunter of prop hunt: it roams the field at random speeds while the hunt runs and
// shoots whatever its sensor shows it, once per cooldown, stepping aside after each shot.
#include <memory>
#include <string>

#include "core/types/IState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace eng
class AISensor;
class BaseAttackHandler;

class AIHunt : public eng::Component {
 public:
  float attackCooldown = 1;
  eng::Handle<BaseAttackHandler> attackHandler;
  std::unique_ptr<IState<AIHunt>> currentState;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<AISensor> aiSensor;
  bool canAttack = true;
  float attackTimer = 0;
  float moveRadius = 50;
  eng::Vec3 destination{0};
  eng::Handle<eng::Animator> m_Animator;
  std::string currentAnim;
  eng::RoutineHandle miniMoveCor;

  /// The sensor's nearest visible target, or nullptr.
  eng::Transform* NearestTarget() const;
  /// Horizontally within the agent's stopping distance of the destination.
  bool IsDestination() const;
  /// The state's label for scripted runs ("Idle", "Find", "Attack"), "None" without one.
  std::string StateName() const;

  /// Exits the current state, stores the new one and enters it (none stops the hunter).
  void ChangeState(std::unique_ptr<IState<AIHunt>> newState);
  void RandomMove();
  void SetDestination(const eng::Vec3& p);
  void StopMoving();
  void FindTarget();
  virtual void Attack(eng::Transform* target);
  void ChangeAnim(const std::string& name);
  void RandomSpeed();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine IEMiniMove();
};
