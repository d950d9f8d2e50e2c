/*
 * Adds the game's widgets to an object tree that the layout loader has already built. Walk and
 * WalkChildren call each other down the JSON, finding the object for each node by name under its
 * parent's object, and AddWidget turns a widget name and its props into a component. The JSON must
 * therefore describe the same tree as the objects, with repeats and "{i}" names resolved the same
 * way. Load does both steps from one layout name.
 */
#include "core/ui/widgets/WidgetLayout.h"

#include <algorithm>

#include "core/ui/widgets/AutoFadeText.h"
#include "core/ui/widgets/ButtonOnOff.h"
#include "core/ui/widgets/CustomSlider.h"
#include "core/ui/widgets/LoggerDebug.h"
#include "core/ui/widgets/MobileFPSDisplay.h"
#include "core/ui/widgets/PressButton.h"
#include "core/ui/widgets/ShowOutPopup.h"
#include "core/ui/widgets/TabContent.h"
#include "core/ui/widgets/TabControl.h"
#include "core/ui/widgets/WarningText.h"
#include "core/data/StringToEnum.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"

using nlohmann::json;

namespace WidgetLayout {

namespace {

// Copies a property into a field; a missing key or a value of the wrong type leaves the field as
// it was. The bool branch has to come first because bool also counts as arithmetic.
template <class T>
void Read(const json& props, const char* key, T& out) {
  auto it = props.find(key);
  if (it == props.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
  } else if constexpr (std::is_arithmetic_v<T>) {
    // A number the field cannot hold leaves the authored default.
    if (auto v = eng::JsonNumber<T>(*it)) out = *v;
  }
}

void ReadVec2(const json& props, const char* key, eng::Vec2& out) {
  auto it = props.find(key);
  if (it == props.end() || !it->is_array() || it->size() != 2) return;
  // Both numbers must convert before either is stored, so a half-valid pair leaves the whole
  // vector unchanged.
  auto x = eng::JsonNumber<float>((*it)[0]), y = eng::JsonNumber<float>((*it)[1]);
  if (x && y) out = eng::Vec2(*x, *y);
}

// Puts the repeat index into a name: "btn{i}" at index 2 gives "btn2". A negative index means no
// repeat surrounds the node, and the name keeps its "{i}". Each search resumes after the inserted
// digits.
std::string Substitute(std::string s, int i) {
  if (i < 0) return s;
  const std::string key = "{i}", val = std::to_string(i);
  for (size_t p = s.find(key); p != std::string::npos; p = s.find(key, p + val.size())) s.replace(p, key.size(), val);
  return s;
}

void Walk(eng::GameObject& obj, const json& node, int index, int& added);

// Matches each JSON child with its object and descends into it. The index is that of the nearest
// enclosing repeat, or -1 when there is none.
void WalkChildren(eng::GameObject& obj, const json& list, int index, int& added) {
  if (!list.is_array()) return;
  for (const json& child : list) {
    if (!child.is_object()) continue;
    // Names and repeats of the wrong kind are skipped, as the screen builder skips them.
    auto nameIt = child.find("name");
    std::string name = nameIt != child.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string();
    int repeat = 0;
    if (auto r = child.find("repeat"); r != child.end())
      repeat = std::min(eng::JsonNumber<int>(*r).value_or(0), eng::ui::LayoutLoader::kMaxRepeat);
    // A missing, zero or negative repeat still visits the child once, under the outer index. A
    // repeat of 3 visits it with 0, 1 and 2, which replace the outer index for the child's whole
    // subtree.
    for (int i = 0; i < std::max(1, repeat); ++i) {
      int at = repeat > 0 ? i : index;
      std::string n = Substitute(name, at);
      eng::Transform* t = n.empty() ? nullptr : obj.transform().Find(n);
      if (!t) {
        // Only a node that names a widget itself is reported; either way its subtree is skipped,
        // since there is no object to search below.
        if (child.contains("widget")) eng::Log::Error(obj.Name() + ": widget " + n + " not found");
        continue;
      }
      Walk(*t->gameObject(), child, at, added);
    }
  }
}

void Walk(eng::GameObject& obj, const json& node, int index, int& added) {
  if (auto it = node.find("widget"); it != node.end() && it->is_string()) {
    // Static, because props is a reference and needs an object that outlives the expression
    // choosing it.
    static const json kNoProps = json::object();
    auto p = node.find("widgetProps");
    const json& props = (p != node.end() && p->is_object()) ? *p : kNoProps;
    if (AddWidget(obj, it->get<std::string>(), props)) ++added;
  }
  if (auto it = node.find("children"); it != node.end()) WalkChildren(obj, *it, index, added);
  // A single content node is wrapped in a one-element array so that it gets the same name and
  // repeat handling as a child.
  if (auto it = node.find("content"); it != node.end() && it->is_object()) WalkChildren(obj, json::array({*it}), index, added);
}

}  // namespace

// Picks the component by exact name, adds it and then reads its props. AttachWidgets keeps the
// scene in construction around these calls, which is what lets props be set after AddComponent and
// still precede waking.
eng::Component* AddWidget(eng::GameObject& obj, const std::string& widget, const json& props) {
  if (widget == "PressButton") {
    auto* w = obj.AddComponent<PressButton>();
    Read(props, "increaseValue", w->increaseValue);
    Read(props, "increaseRate", w->increaseRate);
    Read(props, "decreaseIfNoPress", w->decreaseIfNoPress);
    Read(props, "decreaseRate", w->decreaseRate);
    if (eng::Transform* t = obj.transform().Find("icon")) w->icon = t->gameObject()->GetComponent<eng::ui::Image>();
    return w;
  }
  if (widget == "CustomSlider") {
    auto* w = obj.AddComponent<CustomSlider>();
    Read(props, "maxValue", w->maxValue);
    return w;
  }
  if (widget == "ButtonOnOff") {
    auto* w = obj.AddComponent<ButtonOnOff>();
    bool on = false;
    Read(props, "isOn", on);
    // SetState is called only for true; a false or missing isOn leaves the widget in its own
    // starting state.
    if (on) w->SetState(true);
    return w;
  }
  if (widget == "ShowOutPopup") {
    auto* w = obj.AddComponent<ShowOutPopup>();
    ReadVec2(props, "openPos", w->openPos);
    ReadVec2(props, "closePos", w->closePos);
    return w;
  }
  if (widget == "WarningText") {
    auto* w = obj.AddComponent<WarningText>();
    Read(props, "blinkInterval", w->blinkInterval);
    Read(props, "duration", w->duration);
    return w;
  }
  if (widget == "AutoFadeText") {
    auto* w = obj.AddComponent<AutoFadeText>();
    Read(props, "delayTime", w->delayTime);
    return w;
  }
  if (widget == "MobileFPSDisplay") {
    auto* w = obj.AddComponent<MobileFPSDisplay>();
    Read(props, "frequency", w->frequency);
    return w;
  }
  if (widget == "LoggerDebug") {
    auto* w = obj.AddComponent<LoggerDebug>();
    Read(props, "enableDebug", w->enableDebug);
    Read(props, "maxLines", w->maxLines);
    return w;
  }
  if (widget == "TabControl") return obj.AddComponent<TabControl>();
  if (widget == "TabContent") {
    auto* w = obj.AddComponent<TabContent>();
    // A missing or non-text category silently keeps the field's default, while a text that matches
    // no label keeps it too but logs an error.
    if (auto it = props.find("category"); it != props.end() && it->is_string()) {
      if (auto c = Utilities::StringToTEnum<SpawnItemCategory>(it->get<std::string>()))
        w->category = *c;
      else
        eng::Log::Error(obj.Name() + ": unknown tab category " + it->get<std::string>());
    }
    if (eng::Transform* t = obj.transform().Find("content")) w->content = t->gameObject();
    return w;
  }
  eng::Log::Error(obj.Name() + ": unknown widget " + widget);
  return nullptr;
}

int AttachWidgets(eng::GameObject& root, const json& layout) {
  int added = 0;
  eng::Scene* scene = root.GetScene();
  // Components wake once the whole layout has its widgets and their properties.
  if (scene) scene->BeginConstruction();
  // The root is passed directly, not looked up, so its name in the JSON is not checked; -1 marks
  // it as outside any repeat.
  Walk(root, layout, -1, added);
  if (scene) scene->EndConstruction();
  return added;
}

eng::GameObject* Load(eng::Scene& scene, const std::string& typeName, eng::Transform* parent) {
  eng::GameObject* root = eng::ui::LayoutLoader::Load(scene, typeName, parent);
  if (!root) return nullptr;
  auto text = eng::Resources::ReadText("UI/" + typeName + ".json");
  // From here on the screen already exists, so unreadable text returns it without game widgets
  // instead of failing.
  if (!text) return root;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  json layout = json::parse(*text, nullptr, false);
  if (!layout.is_discarded()) AttachWidgets(*root, layout);
  return root;
}

}  // namespace WidgetLayout
