#pragma once
// The game's two scenes: "LoadingScene" (start-up bar) and "GameScene" (all play).
namespace GameScenes {
/// Registers both scene builders with the scene manager (idempotent).
void Register();
}  // namespace GameScenes
