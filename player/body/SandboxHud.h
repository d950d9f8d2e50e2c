#pragma once
// The sandbox HUD as the player body and the character reach it: only when the screen manager
// is in the scene (a body built alone, in a test or a tool, has no HUD to talk to and does not
// create one).
class UIGameplay;

namespace SandboxHud {
/// The sandbox HUD, made from its layout on first need; nullptr without a screen manager.
UIGameplay* Gameplay();
/// Opens the sandbox HUD and shows the player controls (left to the loading screen while one
/// is up: it opens the HUD as it closes).
void OpenForPlayer();
/// Shows `health` on the HUD's health read-out.
void ShowHealth(int health);
}  // namespace SandboxHud
