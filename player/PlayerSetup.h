#pragma once
// Builds the four player bodies in the game scene and hands them to the GameManager.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

/// Creates the sandbox body (capsule, motion, look, cameras, arms, the 28 weapons, controls)
/// and the backroom, hunter and prop bodies (placeholders until their modes exist), all
/// inactive; sets GameManager's playerSandbox, playerBackroom, playerHunt and playerProp.
void SetupPlayer(eng::Scene& scene);
/// Builds one sandbox body (used by SetupPlayer; tests build one alone). Returns its root.
eng::GameObject* BuildSandboxPlayer(eng::Scene& scene);
/// Registers the `look` command and the player.* queries of scripted runs.
void RegisterPlayerScriptCommands();
