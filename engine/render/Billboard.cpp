/*
 * Enters a billboard in its scene's RenderWorld while it is enabled and takes it out on disable.
 */
#include "engine/render/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void Billboard::OnEnable() { GetScene()->System<RenderWorld>().Add(this); }
void Billboard::OnDisable() { GetScene()->System<RenderWorld>().Remove(this); }

}  // namespace eng
