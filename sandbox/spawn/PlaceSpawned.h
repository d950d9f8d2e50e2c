#pragma once
// Placing a catalogue entry into the world as the spawn gun does once it has found its point:
// the template is made there unrotated, armed characters join the battle (and start at once
// during a fight), and placed objects join the level's registry. Presets place their objects
// through the same steps.
#include "core/data/SpawnItemType.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// The object made, or nullptr when the template made nothing.
eng::GameObject* PlaceSpawnedObject(eng::Scene& scene, const eng::Template& tpl, const eng::Vec3& position);
