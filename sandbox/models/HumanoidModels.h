#pragma once
// Models of the people of the catalogue: soldiers and fighters of both parties, zombies and the
// two monsters. Each is built on the humanoid bone hierarchy (Hips, Spine, Head, arms and legs
// as named child objects) with its parts hung on the bones, so the animator moves them.
#include <optional>

#include "core/data/SpawnItemType.h"
#include "engine/core/GameObject.h"

/// Builds the humanoid model of type under root and returns its standing height, or nothing
/// when type is not a humanoid kind.
std::optional<float> BuildHumanoidModel(eng::GameObject& root, SpawnItemType type);
