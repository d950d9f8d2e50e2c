#pragma once
// Pools of particle effects keyed by their template: Play places the next instance of the
// template's pool and starts it, growing the pool by one when that instance is still playing,
// so rapid hits never cut an effect short and never create one per hit once warmed up. Common
// effects also have short names (ParticleType) registered with Shortcut.
//
// The pools belong to the active scene, like SimplePool's; templates are identified by their
// eng::Template (valid for the whole run).
#include <map>
#include <vector>

#include "core/pool/ParticleType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"

namespace eng {
struct Template;
}

class ParticlePool {
 public:
  /// One pool of one effect template.
  struct Pool {
    /// Parent of its instances.
    eng::Handle<eng::GameObject> root;
    /// Its instances, in the order Play cycles through them.
    std::vector<eng::Handle<eng::ParticleSystem>> inactive;
    /// What its instances are made from.
    const eng::Template* particleTemplate = nullptr;
    /// The instance used last; starts at 0.
    size_t index = 0;
    /// Number of instances.
    size_t Count() const { return inactive.size(); }
  };

  /// Default size of a pool that Play makes for a template never preloaded.
  static constexpr int kDefaultQuantity = 10;

  /// The parent of pools made on demand: the scene's PoolController's object, else a new
  /// object "ParticlePool"; found once and kept.
  static eng::Transform* Root();
  /// Makes a pool of `quantity` stopped instances under `parent` (scene roots when null). Does
  /// nothing for a null template or one that has a pool; false (with a log line) when the
  /// template's root has no ParticleSystem.
  static bool Init(const eng::Template* particleTemplate, int quantity, eng::Transform* parent);
  /// Same as Init.
  static bool Preload(const eng::Template* particleTemplate, int quantity, eng::Transform* parent) {
    return Init(particleTemplate, quantity, parent);
  }
  /// Plays the template's next instance at the placement; a template without a pool gets one of
  /// 10 instances under a new object "VFX_" + its name below Root. Returns the instance started,
  /// or null for a null template or one whose root has no ParticleSystem.
  static eng::ParticleSystem* Play(const eng::Template* particleTemplate, const eng::Vec3& position,
                                   const eng::Quat& rotation);
  /// Plays the template registered under the short name; null (with a log line) when none is.
  static eng::ParticleSystem* Play(ParticleType type, const eng::Vec3& position, const eng::Quat& rotation);
  /// Destroys every instance of the template's pool at once and forgets the pool.
  static void Release(const eng::Template* particleTemplate);
  static void Release(ParticleType type);
  /// Destroys an effect that belongs to no pool at once.
  static void Release(eng::ParticleSystem& instance);
  /// Registers a short name; false (keeping the first) when the type is registered already.
  static bool Shortcut(ParticleType type, const eng::Template* particleTemplate);

  /// The pool of a template in the active scene, or null (for tools and tests).
  static const Pool* Find(const eng::Template* particleTemplate);
};
