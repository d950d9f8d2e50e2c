#pragma once
// The backroom mode's set-up, called from the composition root.
#include <functional>

#include "core/data/NextbotType.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class BasePlayer;

/// What the mode takes from the rest of the game (given by the game's start-up).
struct BackroomContent {
  /// Builds a nextbot's flat face on `root` (a "Face" billboard); returns the face object.
  std::function<eng::GameObject*(eng::GameObject& root, NextbotType kind)> buildNextbotModel;
  /// Puts a first-person body's look and motion back to rest (its heading zeroed).
  std::function<void(eng::GameObject& body)> resetBody;
};

/// Registers the mode's templates (a nextbot per kind, plain and guard, and the key), the
/// backroom map's behaviours and content check, and its three screens. Call at start-up; a
/// later call only replaces the parts of the content it gives.
void RegisterBackroom(BackroomContent content);
/// The content given at registration.
const BackroomContent& Backroom();
/// Registers the `backroom.*` queries of scripted runs.
void RegisterBackroomScriptCommands();
/// Places the round's manager in the game scene.
void SetupBackroom(eng::Scene& scene);
/// The backroom body's behaviours on a first-person body's root (hit points, the key trigger).
BasePlayer* AddBackroomPlayer(eng::GameObject& root);
