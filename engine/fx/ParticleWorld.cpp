/*
 * Keeps an unordered list in which each system stores its own index, so adding and removing take
 * constant time.
 */
#include "engine/fx/ParticleWorld.h"

#include "engine/fx/ParticleSystem.h"

namespace eng {

void ParticleWorld::Add(ParticleSystem* ps) {
  if (ps->slot_ >= 0) return;
  ps->slot_ = int(systems_.size());
  systems_.push_back(ps);
}

void ParticleWorld::Remove(ParticleSystem* ps) {
  int i = ps->slot_;
  if (i < 0 || i >= int(systems_.size()) || systems_[size_t(i)] != ps) return;
  // The last system fills the gap. If ps is itself the last, the slot written here is overwritten
  // by -1 below.
  systems_[size_t(i)] = systems_.back();
  systems_[size_t(i)]->slot_ = i;
  systems_.pop_back();
  ps->slot_ = -1;
}

}  // namespace eng
