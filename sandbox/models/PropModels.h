#pragma once
// Models of the building pieces and furniture, the boxing ring and the cauldron. Each is one
// merged mesh on the root, standing on y = 0 and facing +Z.
#include <optional>
#include <vector>

#include "core/data/SpawnItemType.h"
#include "engine/core/GameObject.h"
#include "sandbox/models/ModelKit.h"

/// Builds the prop model of type on root and returns its size (x width, y height, z depth),
/// or nothing when type is not a prop kind. With `parts`, also gives every part of the model as
/// a box (the collider is made of them).
std::optional<eng::Vec3> BuildPropModel(eng::GameObject& root, SpawnItemType type,
                                        std::vector<ModelPart>* parts = nullptr);
