/*
 * Registers the game's layer names with the engine and looks up Ground and Wall by name on each
 * call, caching no index.
 */
#include "core/game/GameLayers.h"

#include "engine/core/Layers.h"

namespace GameLayers {

void Define() {
  for (const char* name : {"Ground", "Wall", "FireField", "FakeModel", "Player", "Character", "Projectile", "Weapon",
                           "HuntObject", "HideObject"})
    eng::Layers::Define(name);
}

int Ground() { return eng::Layers::NameToLayer("Ground"); }
int Wall() { return eng::Layers::NameToLayer("Wall"); }

}  // namespace GameLayers
