#pragma once
// The prop-hunt mode's way in: its map behaviour (the round controller on the PropHunt map and
// the check of its field), its templates, screens, player bodies and scripted-run queries.
#include <functional>

#include "core/data/SpawnItemType.h"
#include "engine/core/Template.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

/// What the mode takes from the rest of the game (given by the game's start-up).
struct PropHuntContent {
  /// Builds a catalogue kind's model, colliders and body on an object (the furniture, the
  /// hunters' and the creatures' looks).
  std::function<void(eng::GameObject& root, SpawnItemType type)> buildModel;
  /// The bullet the computer hunters fire.
  std::function<const eng::Template*()> bullet;
};

/// Registers the map behaviour, the templates and the screens. Call once at start-up.
void RegisterPropHunt(PropHuntContent content);
/// Builds the prop side's body (creature, disguise, orbit camera) and gives it to the game
/// manager as its prop body.
eng::GameObject* SetupPropPlayer(eng::Scene& scene);
/// Makes `body` (a first-person body built by the player folder) the hunt side's body.
void MakeHuntPlayer(eng::GameObject& body, std::function<void()> refillAmmunition);
/// prophunt.side, prophunt.count, prophunt.props [STATE], prophunt.hunters [STATE],
/// prophunt.result, prophunt.disguise.
void RegisterPropHuntScriptCommands();
