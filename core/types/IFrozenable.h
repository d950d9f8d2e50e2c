#pragma once
// Freezable targets. While frozen a character or animal stops acting, and any damage kills it
// at once. Frozenable is the one implementation.
#include <memory>

namespace eng {
class Material;
}

class IFrozenable {
 public:
  virtual ~IFrozenable() = default;

  /// The material put on every renderer while frozen.
  virtual std::shared_ptr<eng::Material> FrozenMat() const = 0;
  virtual void SetFrozenMat(std::shared_ptr<eng::Material> material) = 0;
  virtual bool IsFrozen() const = 0;
  /// Sustained exposure switched the frozen state on.
  virtual void OnFrozen() = 0;
  /// The frozen state wore off.
  virtual void OnDefrozen() = 0;
  /// An ice beam touches it this frame (exposure refreshed).
  virtual void OnStartAffectedByFreeze() = 0;
  /// The ice beam stopped touching it.
  virtual void OnStopAffectedByFreeze() = 0;
};
