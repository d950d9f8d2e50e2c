#pragma once
// A sample screen of the toolkit (resources/UI/Demo.json) with its widgets wired up: the
// slider's value read-out, the joystick's output, the About window. For `--demo ui`.
#include "engine/core/Scene.h"

namespace eng::ui {

/// Builds the demo screen in the scene; returns its root, or nullptr when the layout is missing.
GameObject* BuildUiDemo(Scene& scene);

}  // namespace eng::ui

namespace eng {
/// Same as ui::BuildUiDemo, for the app's demo switch.
inline void BuildUiDemo(Scene& scene) { ui::BuildUiDemo(scene); }
}  // namespace eng
