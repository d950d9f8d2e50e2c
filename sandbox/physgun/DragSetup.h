#pragma once
// Which placeable kinds the physics gun can grab and how they wake: every kind gets a
// DragRigidbody; living kinds (characters, nextbots, zombies, animals) a DragEnable; props,
// vehicles, bombs and mode pieces an ObjectDragEnable and the RotateableObject marker.
#include "core/data/SpawnItemCategory.h"

namespace eng {
class GameObject;
}

/// Adds the grab and wake/settle components of a category to a template root.
void SetupDragComponents(eng::GameObject& root, SpawnItemCategory category);
/// Registers SetupDragComponents as a behaviour step of every category of the spawn templates
/// (call at start-up, before the templates are made).
void RegisterDragBehaviours();
