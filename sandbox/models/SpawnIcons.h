#pragma once
// The spawn menu's entry pictures, rendered from the kinds' own models: a 128 x 128
// three-quarter view on a transparent background, made once per kind and kept in memory.
// Without a GL context (headless runs that render nothing) a placeholder with the kind's
// initials is returned instead, and one log line says so.
#include <string>

#include "core/data/SpawnItemType.h"
#include "engine/core/Image.h"

/// Side of an entry picture in pixels.
inline constexpr int kSpawnIconSize = 128;

/// The entry picture of type; the same picture (same pointer) on every call.
eng::ImagePtr SpawnIcon(SpawnItemType type);
/// True when SpawnIcon renders models (a GL context could be used), false when it falls back
/// to placeholders. Decided on the first call of either function.
bool SpawnIconsRendered();
/// A placeholder picture: a rounded tile with the kind's initials (what headless runs show).
eng::ImagePtr SpawnIconPlaceholder(SpawnItemType type);
/// Every kind's picture in one grid (16 per row, in value order), for checking them by eye.
eng::Image SpawnIconContactSheet();
/// Forgets the cached pictures and the off-screen renderer (tests).
void ClearSpawnIcons();
