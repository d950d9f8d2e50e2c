#pragma once
// A computer prop's alarm volume: hunters and the prop player inside it make the prop keep
// running (each listed once, removed when it leaves).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AIProp;
namespace eng {
class Collider;
}

class PropEnterTrigger : public eng::Component {
 public:
  eng::Handle<AIProp> owner;
  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  /// The hunter's or the prop player's object behind a collider, or nullptr.
  static eng::GameObject* EnemyOf(eng::Collider& other);
};
