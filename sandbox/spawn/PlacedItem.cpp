/*
 * Removal destroys the whole owning object through its scene, not just this component.
 */
#include "sandbox/spawn/PlacedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void PlacedItem::OnRemover() { GetScene()->Destroy(gameObject()); }
