#pragma once
// The backroom mode's set-up, called from the composition root.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class BasePlayer;

/// Registers the mode's templates (a nextbot per kind, plain and guard, and the key), the
/// backroom map's behaviours and content check, and its three screens. Call at start-up; a
/// second call does nothing.
void RegisterBackroomBehaviours();
/// Registers the `backroom.*` queries of scripted runs.
void RegisterBackroomScriptCommands();
/// Places the round's manager in the game scene.
void SetupBackroom(eng::Scene& scene);
/// The backroom body's behaviours on a first-person body's root (hit points, the key trigger).
BasePlayer* AddBackroomPlayer(eng::GameObject& root);
