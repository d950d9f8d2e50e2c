/*
 * Hands the map's look to the scene's render settings and physics world on load; a fog end not
 * beyond its start switches fog off.
 */
#include "core/level/MapLook.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"

void MapLook::OnMapLoad(float, int) {
  eng::Scene* scene = GetScene();
  auto& rs = scene->System<eng::RenderSettings>();
  rs.fog = fog.end > fog.start;
  rs.fogColor = fog.color;
  rs.fogStart = fog.start;
  rs.fogEnd = fog.end;
  rs.ambientColor = ambient;
  scene->System<eng::PhysicsWorld>().SetWorldBounds(boundsMin, boundsMax);
}
