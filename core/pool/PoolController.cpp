/*
 * Turns the authored lists into preload calls, passing each entry's parent, or null when its
 * handle is empty.
 */
#include "core/pool/PoolController.h"

#include "core/pool/ParticlePool.h"
#include "core/pool/SimplePool.h"
#include "engine/core/Log.h"

void PoolController::Start() {
  for (const PoolAmount& p : prePools) {
    if (!p.gameUnit) {
      eng::Log::Error(Name() + " pool entry without a unit template!");
      continue;
    }
    eng::GameObject* parent = p.parent.Get();
    SimplePool::Preload(*p.gameUnit, parent ? &parent->transform() : nullptr, p.amount);
  }
  for (const ParticleAmount& p : preParticles) {
    eng::GameObject* root = p.root.Get();
    // The result is ignored: a template that already has a pool still gets its short name below.
    ParticlePool::Preload(p.particleTemplate, p.amount, root ? &root->transform() : nullptr);
    ParticlePool::Shortcut(p.particleType, p.particleTemplate);
  }
}
