#pragma once
// Damage of a beam's trigger volume: a target standing in it takes `damage` every `frameDelay`
// counted frames, counted at most once per frame however many of its colliders touch the beam
// and however many physics steps the frame runs.
#include <map>
#include <set>

#include "engine/core/Component.h"

class ITargetable;

class LaserDamage : public eng::Component {
 public:
  /// Damage per tick.
  int damage = 1;
  /// Counted frames per tick.
  int frameDelay = 5;
  /// Targets already counted this frame.
  std::set<ITargetable*> processedObjects;
  /// Counted frames per target.
  std::map<ITargetable*, int> objectFrameCount;

  /// A new frame: nothing counted yet.
  void Update() override { processedObjects.clear(); }
  void OnTriggerEnter(eng::Collider& other) override { Count(other); }
  void OnTriggerStay(eng::Collider& other) override { Count(other); }
  void OnTriggerExit(eng::Collider& other) override;
  void OnDisable() override;

 private:
  void Count(eng::Collider& other);
};
