/*
 * Places computer players on the field: draws a spawn point, instantiates the template there and
 * hands the component back. Without a point or a template the result is nullptr, which the
 * controller leaves out of its lists.
 */
#include "prophunt/PropHuntMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "prophunt/AIHunt.h"
#include "prophunt/AIProp.h"

namespace {
eng::GameObject* RandomPoint(const std::vector<eng::Handle<eng::GameObject>>& points) {
  if (points.empty()) return nullptr;
  // Relies on the integer Range leaving out its upper bound: three points give index 0, 1 or 2.
  // Draws are independent, so two players can share a point.
  return points[size_t(eng::Random::Range(0, int(points.size())))].Get();
}
}  // namespace

AIHunt* PropHuntMap::SpawnHunt(eng::Transform& parent) {
  eng::GameObject* at = RandomPoint(huntSpawnPoints);
  if (!at || !huntTemplate) return nullptr;
  eng::GameObject* go = GetScene()->Instantiate(*huntTemplate, at->transform().Position(), eng::Quat(1, 0, 0, 0), &parent);
  return go ? go->GetComponent<AIHunt>() : nullptr;
}

AIProp* PropHuntMap::SpawnProp(eng::Transform& parent) {
  eng::GameObject* at = RandomPoint(propSpawnPoints);
  if (!at || !propTemplate) return nullptr;
  eng::GameObject* go =
      GetScene()->Instantiate(*propTemplate, at->transform().Position(), at->transform().Rotation(), &parent);
  return go ? go->GetComponent<AIProp>() : nullptr;
}
