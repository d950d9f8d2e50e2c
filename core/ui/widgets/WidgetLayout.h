#pragma once
// The game's widgets in screen layouts. The UI kit's layout files (LayoutLoader.h) build the
// plain widgets; a node may also name one of the game's widgets to put on its object:
//
//   { "type": "button", "name": "btnGas", "widget": "PressButton",
//     "widgetProps": {"increaseRate": 2, "decreaseIfNoPress": true} }
//
// widget: PressButton (props increaseValue, increaseRate, decreaseIfNoPress, decreaseRate;
// a child Image named "icon" becomes its icon), CustomSlider (maxValue), ButtonOnOff (isOn),
// ShowOutPopup (openPos, closePos as [x,y]), WarningText (blinkInterval, duration),
// AutoFadeText (delayTime), MobileFPSDisplay (frequency), LoggerDebug (enableDebug, maxLines),
// TabControl, TabContent (category: a SpawnItemCategory label). The widgets find their parts by
// the child names their headers give. Widgets are added after the whole tree exists and wake
// with their properties set.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace eng {
class Scene;
}

namespace WidgetLayout {

/// LayoutLoader::Load of resources/UI/<typeName>.json, then AttachWidgets with the same file;
/// nullptr when the layout cannot be built.
eng::GameObject* Load(eng::Scene& scene, const std::string& typeName, eng::Transform* parent = nullptr);

/// Adds the game widgets that `layout` (the root JSON of a layout already built as root)
/// names. Returns how many were added; an unknown widget name, or a node whose object is not
/// found, logs an error and is skipped.
int AttachWidgets(eng::GameObject& root, const nlohmann::json& layout);

/// Adds the named game widget to obj with the given properties; nullptr (and an error line)
/// for an unknown name.
eng::Component* AddWidget(eng::GameObject& obj, const std::string& widget, const nlohmann::json& props);

}  // namespace WidgetLayout
