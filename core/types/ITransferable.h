#pragma once
// What a portal can carry: armed characters and animals. Transfer and IETransfer are one shared
// body for every implementer, defined with the portals in player/.
#include "engine/core/Routine.h"

namespace eng {
class Component;
class Transform;
class Rigidbody;
class NavMeshAgent;
}  // namespace eng

class ITransferable {
 public:
  virtual ~ITransferable() = default;

  /// The behaviour on which the transfer routine runs.
  virtual eng::Component* ThisTransferable() = 0;
  /// Whether a portal may move it now (the implementer decides).
  virtual bool CanTransfer() const = 0;
  virtual void SetCanTransfer(bool canTransfer) = 0;
  /// Its position holder.
  virtual eng::Transform& Tf() const = 0;
  /// Its navigation agent, or nullptr.
  virtual eng::NavMeshAgent* Agent() const = 0;
  /// Its rigid body, or nullptr.
  virtual eng::Rigidbody* Rb() const = 0;

  /// Starts IETransfer on ThisTransferable.
  void Transfer();
  /// Lets the body fall free for a second (agent off, body dynamic), then restores both.
  eng::Routine IETransfer();
};
