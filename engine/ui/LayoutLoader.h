#pragma once
// Screen layouts as data: resources/UI/<TypeName>.json builds a widget tree under a parent.
//
// Schema (every key optional unless marked):
//   root:  { "canvas": {"reference": [1920,1080], "match": 0.5, "sortOrder": 0},
//            "children": [node, ...] }          the root object is named after the type
//   node:  { "type": "group" | "panel" | "image" | "text" | "button" | "toggle" | "slider" |
//                    "input" | "scroll" | "joystick" | "dragpad",      (default "group")
//            "name": "btnStart",                 object name (screens bind widgets by it)
//            "active": true,
//            "anchor": "center" | "top" | "bottom" | "left" | "right" | "top-left" |
//                      "top-right" | "bottom-left" | "bottom-right" | "stretch" |
//                      "top-stretch" | "bottom-stretch" | "left-stretch" | "right-stretch",
//            "anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y],   (override "anchor")
//            "pos": [x,y],        anchored position, canvas units, +y down
//            "size": [w,h],       size (or size delta on stretched axes)
//            "margin": [l,t,r,b], with "stretch": insets from the parent's edges
//            "color": "#RRGGBB" | "#RRGGBBAA" | palette name (see Palette below),
//            "sprite": "rounded" | "circle" | … (Sprites registry), "sliced": true,
//            "fill": {"amount": 0.5, "method": "horizontal"|"vertical"|"radial", "origin": 0},
//            "raycast": true,     whether the picture stops pointers
//            "text": "…", "fontSize": 36, "bold": false, "align": "left"|"center"|"right",
//            "valign": "top"|"middle"|"bottom", "wrap": false, "textColor": colour,
//            "group": {"alpha": 1, "interactable": true, "blocksRaycasts": true},
//            "modal": {"duration": 0.25},         adds a ModalWindow
//            "mask": true,                         clips children (RectMask)
//            "layout": {"type": "grid"|"vertical", "cell": [w,h], "columns": 0,
//                       "spacing": [x,y], "padding": [l,t,r,b], "childHeight": 0, "fit": true},
//            "repeat": N,   makes N copies; "{i}" in names and texts becomes 0…N-1
//            "children": [node, ...] }
//   per type: button: "interactable"; toggle: "isOn", "label"; slider: "min", "max", "value",
//   "whole"; input: "placeholder", "maxLength"; scroll: "horizontal", "vertical", "content"
//   (a node, laid out with "layout"); joystick: "mode": "floating"|"fixed", "range": 120,
//   "control": "leftStick", "ringSize": 260, "stickSize": 120; dragpad: "control".
// Buttons with "text" get a child Text named "Label"; toggles a "Box" with a "Check" and a
// "Label"; sliders "Fill" and "Handle"; inputs a "Text"; joysticks a "Ring" with a "Stick";
// scroll views a "Content" child.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
class Scene;
}

namespace eng::ui {

/// The shared colours of the game's screens.
struct Palette {
  /// A palette colour by name ("bg", "panel", "panel2", "accent", "accent2", "text", "muted",
  /// "good", "bad", "white", "clear"), or nothing.
  static std::optional<Color> Find(std::string_view name);
};

class LayoutLoader {
 public:
  /// The most copies one "repeat" may make, and the most widgets one layout may build; a
  /// layout over either is refused (nullptr and an error line).
  static constexpr int kMaxRepeat = 1000;
  static constexpr int kMaxNodes = 20000;
  /// Builds resources/UI/<typeName>.json under parent (a root when nullptr); the root object is
  /// named typeName. nullptr (and an error line) when the file is missing, malformed or over
  /// the limits above.
  static GameObject* Load(Scene& scene, const std::string& typeName, Transform* parent = nullptr);
  /// Builds from JSON already in memory.
  static GameObject* Build(Scene& scene, const nlohmann::json& layout, const std::string& rootName,
                           Transform* parent = nullptr);
  /// Builds one node (and its children) under parent.
  static GameObject* BuildNode(Scene& scene, const nlohmann::json& node, Transform* parent);
};

/// The object named `name` below root (depth-first, inactive ones included), or nullptr and
/// the error line "<root name>: widget <name> not found".
GameObject* BindObject(GameObject& root, const std::string& name);

/// The component T on the object named `name` below root, or nullptr and the error line
/// "<root name>: widget <name> not found".
template <class T>
T* Bind(GameObject& root, const std::string& name) {
  Transform* t = root.transform().Find(name);
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!c) Log::Error(root.Name() + ": widget " + name + " not found");
  return c;
}

}  // namespace eng::ui
