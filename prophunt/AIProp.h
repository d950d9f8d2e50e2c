#pragma once
// A computer prop of prop hunt: it runs about, copies the first hideable object it sees, stands
// still beside it, and flees when shot or when a hunter or the prop player comes near. It acts
// in every game state (props hide while the start count runs).
#include <memory>
#include <string>
#include <vector>

#include "core/types/IState.h"
#include "core/types/ITargetable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng
class AISensor;

class AIProp : public eng::Component, public ITargetable {
 public:
  std::unique_ptr<IState<AIProp>> currentState;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<AISensor> aiSensor;
  float moveRadius = 25;
  eng::Vec3 destination{0};
  bool isTransformation = false;
  /// The disguise copy parented to the prop.
  eng::Handle<eng::GameObject> currentObject;
  int hp = 100;
  int currentHp = 0;
  bool isDead = false;
  /// True while walking to a spot, false once there.
  bool IsMoving = false;
  /// Hunters and the prop player inside its alarm volume.
  std::vector<eng::Handle<eng::GameObject>> InRangeEnemies;

  bool IsTransformation() const { return isTransformation; }
  eng::Transform* NearestTarget() const;
  bool IsDestination() const;
  std::string StateName() const;

  void ChangeState(std::unique_ptr<IState<AIProp>> newState);
  void RandomMove();
  void SetDestination(const eng::Vec3& p);
  void StopMoving();
  void FindTarget();
  /// Takes on the look of a hideable object: a kinematic copy on the prop, on "HuntObject".
  void CloneObject(eng::GameObject& model);
  void ChangeSpeed(float speed);

  // ITargetable: hunters' bullets reach the prop through the usual hit path.
  CharacterParty Party() const override { return CharacterParty::NonTarget; }
  void SetParty(CharacterParty) override {}
  eng::Transform& Tf() const override { return transform(); }
  int Hp() const override { return hp; }
  bool IsDead() const override { return isDead; }
  void TakeDamage(int damage) override;

  void Awake() override;
  void Start() override;
  void Update() override;
};
