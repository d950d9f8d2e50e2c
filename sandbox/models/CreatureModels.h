#pragma once
// Models of the animals (pig, giraffe, kangaroo), their zombie versions, the parasite and the
// riding worm. Four-legged kinds are built on the quadruped bone hierarchy (Body, Neck, Head,
// LegFL/FR/BL/BR, Tail) so the animator moves their parts.
#include <optional>

#include "core/data/SpawnItemType.h"
#include "engine/core/GameObject.h"

/// Builds the creature model of type under root and returns its size (x width, y height,
/// z length), or nothing when type is not a creature kind.
std::optional<eng::Vec3> BuildCreatureModel(eng::GameObject& root, SpawnItemType type);
