/*
 * Adds the light to its scene's RenderWorld on enable and removes it on disable; Direction() reads
 * the transform on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

Vec3 Light::Direction() const { return transform().Forward(); }
void Light::OnEnable() { GetScene()->System<RenderWorld>().Add(this); }
void Light::OnDisable() { GetScene()->System<RenderWorld>().Remove(this); }

}  // namespace eng
