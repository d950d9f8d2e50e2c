#pragma once
// The contract of every object the player or the game places into a map and the registry of
// placed objects lists: characters, animals, obstacles, bombs and vehicles.
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemType.h"

namespace eng {
class Transform;
}
struct UploadedImageData;

class ISpawnable {
 public:
  virtual ~ISpawnable() = default;

  /// The catalogue category the object came from.
  virtual SpawnItemCategory Category() const = 0;
  virtual void SetCategory(SpawnItemCategory category) = 0;
  /// Its catalogue entry; presets store the label.
  virtual SpawnItemType Type() const = 0;
  virtual void SetType(SpawnItemType type) = 0;
  /// Its placement in the world (presets read position and scale from it).
  virtual eng::Transform& Tf() const = 0;
  /// The uploaded picture it wears, or nullptr when it wears none.
  virtual const UploadedImageData* UploadImageData() const = 0;
  /// The object's own removal (the remover syringe, the cauldron).
  virtual void OnRemover() = 0;
  /// Removal by the registry: one shared behaviour for every placed object, defined with the
  /// registry in core/level and never replaced.
  void OnRemoveByController();
};
