#pragma once
// Clips the drawing and the pointer hits of everything below to this widget's rectangle
// (a scroll view's viewport).
#include "engine/core/Component.h"

namespace eng::ui {

class RectMask : public Component {};

}  // namespace eng::ui
