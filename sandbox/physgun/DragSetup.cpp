/*
 * Picks the grab components for a spawn template from its category. RegisterDragBehaviours adds
 * one step for each category value, and each step calls SetupDragComponents, which takes an
 * existing DragRigidbody as the sign that the root is already set up.
 */
#include "sandbox/physgun/DragSetup.h"

#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/physgun/DragEnable.h"
#include "sandbox/physgun/DragRigidbody.h"
#include "sandbox/physgun/ObjectDragEnable.h"
#include "sandbox/physgun/RotateableObject.h"

namespace {

bool IsLiving(SpawnItemCategory c) {
  switch (c) {
    case SpawnItemCategory::Nextbots:
    case SpawnItemCategory::Enemies:
    case SpawnItemCategory::Allies:
    case SpawnItemCategory::Zombies:
    case SpawnItemCategory::Animals: return true;
    // A category not listed above, including one added later, gets the prop components.
    default: return false;
  }
}

}  // namespace

void SetupDragComponents(eng::GameObject& root, SpawnItemCategory category) {
  if (root.GetComponent<DragRigidbody>()) return;
  if (IsLiving(category)) {
    if (!root.GetComponent<DragEnable>()) root.AddComponent<DragEnable>();
  } else {
    if (!root.GetComponent<ObjectDragEnable>()) root.AddComponent<ObjectDragEnable>();
    if (!root.GetComponent<RotateableObject>()) root.AddComponent<RotateableObject>();
  }
  // DragRigidbody::Awake looks up ObjectDragEnable and RotateableObject on this object, so they
  // have to be there before it runs.
  root.AddComponent<DragRigidbody>();
}

void RegisterDragBehaviours() {
  for (const auto& e : eng::EnumEntries<SpawnItemCategory>())
    RegisterSpawnBehaviourStep(e.value, [](eng::GameObject& root, SpawnItemCategory c, SpawnItemType, const SpawnItemStat&) {
      SetupDragComponents(root, c);
    });
}
