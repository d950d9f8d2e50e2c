#pragma once
// The physics and render layers the game relies on by name.
namespace GameLayers {
/// Defines "Ground", "Wall", "FireField", "FakeModel" and the game's other layers (idempotent).
void Define();
int Ground();
int Wall();
}  // namespace GameLayers
