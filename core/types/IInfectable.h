#pragma once
// Something that can be turned into a zombie (animals only): by the zombie syringe or by a
// parasite's touch it dies and its zombie takes its place.
namespace eng {
class GameObject;
struct Template;
}  // namespace eng

class IInfectable {
 public:
  virtual ~IInfectable() = default;

  /// True once infected (until the object is destroyed).
  virtual bool IsInfected() const = 0;
  /// The zombie that replaces it; nullptr when none is set.
  virtual const eng::Template* ZombieTemplate() const = 0;
  /// Its blood effect object, or nullptr.
  virtual eng::GameObject* ParticleBlood() const = 0;
  /// Turns it into its zombie. Does not itself check IsInfected.
  virtual void OnInfected() = 0;
};
