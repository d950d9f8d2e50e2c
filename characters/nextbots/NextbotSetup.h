#pragma once
// Builds the behaviour of the sandbox nextbots on their shared template, and registers it as
// the behaviour step of the Nextbots tab (whose monsters fight as melee enemies).
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemType.h"

namespace eng {
class GameObject;
}
class NextbotCharacter;

/// Adds the NextbotCharacter (an enemy) with its cry, animation, camera-facing pivot, fighting
/// parts (melee, hit points and attack from the character figures of its type) and the fake
/// model it shatters into. The model step must have built the face first.
NextbotCharacter* SetupNextbot(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type);

/// Registers the Nextbots behaviour step. Call at start-up, before the templates are made.
void RegisterNextbotBehaviours();
