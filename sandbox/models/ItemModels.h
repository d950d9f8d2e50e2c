#pragma once
// Models of the bombs, the syringes (tinted with the entry's colour), the special guns of the
// Modes tab and the picture-upload entry. Each is one merged mesh on the root.
#include <optional>

#include "core/data/SpawnItemType.h"
#include "engine/core/GameObject.h"

/// Builds the item model of type on root (tint: the catalogue colour, used by syringes) and
/// returns its size (x, y, z), or nothing when type is not an item kind.
std::optional<eng::Vec3> BuildItemModel(eng::GameObject& root, SpawnItemType type, eng::Color tint);
