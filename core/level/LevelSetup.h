#pragma once
// Places the level loader and the map templates in the game scene.
namespace eng {
class Scene;
}
void SetupLevels(eng::Scene& scene);
/// Registers the `map` and `registry` queries of scripted runs.
void RegisterLevelScriptCommands();
