#pragma once
// The touch controls of the first-person body: a floating joystick on the left half that moves
// (on-screen control "Move"), the look pad over the rest of the screen, and the action buttons
// (Fire follows the finger; Aim, Jump, Fly, Crouch, Reload), each turning the view when dragged.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class CameraLook;

namespace PlayerControlsLayout {
/// Builds the controls layer (its own canvas, shown) wired to `look`'s look pad, and hands it
/// to the screen manager when there is one. Returns the layer's root.
eng::GameObject* Build(eng::Scene& scene, CameraLook* look);
/// The layer built last (nullptr when none lives).
eng::GameObject* Layer();
/// Hands the layer to the screen manager when it has none yet (the manager may be placed after
/// the body).
void RegisterWithScreens();
}  // namespace PlayerControlsLayout
