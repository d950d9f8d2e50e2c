/*
 * Turns a JSON layout into a tree of game objects with UI components. Load reads and parses the
 * text, Build makes the root and its optional canvas, and BuildNodeIn works through the nodes
 * recursively: expand a repeat, create the object, place its rectangle, add the type's components,
 * then the group, mask, layout, children and modal parts. Reading is forgiving, since a missing or
 * mistyped field gives its default. Size is not: a shared node budget stops the recursion, and
 * Build then destroys the whole tree and returns null.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/core/JsonNumbers.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragPad.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {

using nlohmann::json;

// Names must match exactly, including case; others give nullopt. The builders below call value()
// on the results for "text", "panel", "panel2" and "accent", which throws if such an entry is
// removed or renamed.
std::optional<Color> Palette::Find(std::string_view name) {
  static const std::pair<std::string_view, Color> colours[] = {
      {"bg", {0.078f, 0.102f, 0.149f, 1}},      {"panel", {0.122f, 0.153f, 0.22f, 1}},
      {"panel2", {0.165f, 0.204f, 0.286f, 1}},  {"accent", {0.247f, 0.655f, 1.f, 1}},
      {"accent2", {1.f, 0.69f, 0.247f, 1}},     {"text", {0.949f, 0.961f, 0.98f, 1}},
      {"muted", {0.604f, 0.651f, 0.741f, 1}},   {"good", {0.298f, 0.82f, 0.478f, 1}},
      {"bad", {0.941f, 0.353f, 0.353f, 1}},     {"white", {1, 1, 1, 1}},
      {"clear", {0, 0, 0, 0}},                  {"shade", {0, 0, 0, 0.6f}}};
  for (auto& [n, c] : colours)
    if (n == name) return c;
  return std::nullopt;
}

namespace {

// Numbers a float cannot hold (or an int, for integer fields) fall back to the default with a
// warning, as any other value of the wrong kind does.
template <int N>
bool Floats(const json& j, const char* key, float (&out)[N]) {
  // The array must have exactly N entries. A bad number in the middle leaves out half written, so
  // callers must use it only after true, as V2 and V4 do.
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != N) return false;
  for (int i = 0; i < N; ++i) {
    auto v = JsonNumber<float>((*it)[i]);
    if (!v) {
      Log::Warning(std::string("ui: layout field '") + key + "' has a number out of range");
      return false;
    }
    out[i] = *v;
  }
  return true;
}
Vec2 V2(const json& j, const char* key, Vec2 def) {
  float v[2];
  return Floats(j, key, v) ? Vec2(v[0], v[1]) : def;
}
Vec4 V4(const json& j, const char* key, Vec4 def) {
  float v[4];
  return Floats(j, key, v) ? Vec4(v[0], v[1], v[2], v[3]) : def;
}
// Reads one field, with T taken from the default. A missing field or one of another kind gives def
// silently; a number that does not fit T gives def with a warning. bool is tested first because it
// also counts as arithmetic.
template <class T>
T Get(const json& j, const char* key, T def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : def;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!it->is_number()) return def;
    auto v = JsonNumber<T>(*it);
    if (!v) Log::Warning(std::string("ui: layout field '") + key + "' is out of range");
    return v ? *v : def;
  } else {
    return it->is_string() ? it->get<T>() : def;
  }
}
// Palette names are tried before ParseColor. An absent or empty string takes def without a
// warning.
Color Col(const json& j, const char* key, Color def) {
  std::string s = Get<std::string>(j, key, "");
  if (s.empty()) return def;
  if (auto p = Palette::Find(s)) return *p;
  Color c;
  if (ParseColor(s, c)) return c;
  Log::Warning("ui: layout colour '" + s + "' not understood");
  return def;
}

// Settles the rectangle in dependent steps: the named anchor gives defaults for anchorMin and
// anchorMax, these decide the default pivot and which axes stretch, and that decides the default
// size. An explicit field overrides its own step and thereby feeds the later ones.
void Place(RectTransform& rt, const json& n) {
  static const std::pair<std::string_view, std::pair<Vec2, Vec2>> anchors[] = {
      {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"top", {{0.5f, 0}, {0.5f, 0}}},
      {"bottom", {{0.5f, 1}, {0.5f, 1}}},       {"left", {{0, 0.5f}, {0, 0.5f}}},
      {"right", {{1, 0.5f}, {1, 0.5f}}},        {"top-left", {{0, 0}, {0, 0}}},
      {"top-right", {{1, 0}, {1, 0}}},          {"bottom-left", {{0, 1}, {0, 1}}},
      {"bottom-right", {{1, 1}, {1, 1}}},       {"stretch", {{0, 0}, {1, 1}}},
      {"top-stretch", {{0, 0}, {1, 0}}},        {"bottom-stretch", {{0, 1}, {1, 1}}},
      {"left-stretch", {{0, 0}, {0, 1}}},       {"right-stretch", {{1, 0}, {1, 1}}}};
  std::string a = Get<std::string>(n, "anchor", "center");
  Vec2 mn(0.5f), mx(0.5f);
  bool known = false;
  for (auto& [name, v] : anchors)
    if (name == a) {
      mn = v.first;
      mx = v.second;
      known = true;
    }
  if (!known) Log::Warning("ui: layout anchor '" + a + "' not understood");
  rt.anchorMin = V2(n, "anchorMin", mn);
  rt.anchorMax = V2(n, "anchorMax", mx);
  // Point anchors pivot on themselves; stretched axes pivot in the middle.
  Vec2 pv(rt.anchorMin.x == rt.anchorMax.x ? rt.anchorMin.x : 0.5f, rt.anchorMin.y == rt.anchorMax.y ? rt.anchorMin.y : 0.5f);
  rt.pivot = V2(n, "pivot", pv);
  Vec2 stretch(rt.anchorMin.x != rt.anchorMax.x ? 1.f : 0.f, rt.anchorMin.y != rt.anchorMax.y ? 1.f : 0.f);
  // On a stretched axis sizeDelta is added to the anchors' span, so 0 fills it; on a point axis it
  // is the size itself, hence 100.
  rt.sizeDelta = V2(n, "size", Vec2(stretch.x ? 0 : 100, stretch.y ? 0 : 100));
  rt.anchoredPosition = V2(n, "pos", Vec2(0));
  if (n.contains("margin")) {
    // Margins are left, top, right, bottom. With the pivot in the middle, left 10 and right 30
    // give a size of -40 and a shift of -10. They replace "size" on a stretched axis, add to
    // "pos", and do nothing on a point axis.
    Vec4 m = V4(n, "margin", Vec4(0));
    if (stretch.x) {
      rt.sizeDelta.x = -(m.x + m.z);
      rt.anchoredPosition.x += (m.x - m.z) * (rt.pivot.x == 0.5f ? 0.5f : 1.f);
    }
    if (stretch.y) {
      rt.sizeDelta.y = -(m.y + m.w);
      rt.anchoredPosition.y += (m.y - m.w) * 0.5f;
    }
  }
}

// Makes an inner part of a widget, such as a toggle's box. These parts do not pass through
// BuildNodeIn, so they take nothing from the node budget.
GameObject* Child(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject* go = scene.CreateGameObject(name, &parent.transform());
  go->AddComponent<RectTransform>();
  return go;
}

Image* AddImage(GameObject& go, const json& n, Color def, const char* colorKey = "color") {
  auto* img = go.AddComponent<Image>();
  img->color = Col(n, colorKey, def);
  std::string sprite = Get<std::string>(n, "sprite", "");
  if (!sprite.empty()) {
    img->sprite = Sprites::Find(sprite);
    if (!img->sprite) Log::Warning("ui: layout sprite '" + sprite + "' not registered");
    if (img->sprite && img->sprite->border != Vec4(0) && Get<bool>(n, "sliced", true)) img->type = ImageType::Sliced;
  }
  // Comes after the sprite, so a node with "fill" is Filled even when its sprite has borders.
  if (auto f = n.find("fill"); f != n.end() && f->is_object()) {
    img->type = ImageType::Filled;
    std::string m = Get<std::string>(*f, "method", "horizontal");
    img->fillMethod = m == "vertical" ? FillMethod::Vertical : m == "radial" ? FillMethod::Radial360 : FillMethod::Horizontal;
    img->fillOrigin = Get<int>(*f, "origin", 0);
    img->SetFillAmount(Get<float>(*f, "amount", 1.f));
  }
  img->raycastTarget = Get<bool>(n, "raycast", img->raycastTarget);
  return img;
}

Text* AddText(GameObject& go, const json& n, HAlign defAlign) {
  auto* t = go.AddComponent<Text>();
  t->text = Get<std::string>(n, "text", "");
  t->fontSize = Get<float>(n, "fontSize", 36.f);
  t->bold = Get<bool>(n, "bold", false);
  std::string a = Get<std::string>(n, "align", "");
  t->align = a == "left" ? HAlign::Left : a == "right" ? HAlign::Right : a == "center" ? HAlign::Center : defAlign;
  std::string v = Get<std::string>(n, "valign", "middle");
  t->valign = v == "top" ? VAlign::Top : v == "bottom" ? VAlign::Bottom : VAlign::Middle;
  t->wrap = Get<bool>(n, "wrap", false);
  t->color = Col(n, "textColor", Palette::Find("text").value());
  return t;
}

void Label(Scene& scene, GameObject& go, const json& n, const char* key, HAlign align, Vec4 margin) {
  std::string s = Get<std::string>(n, key, "");
  if (s.empty()) return;
  GameObject* l = Child(scene, go, "Label");
  auto* rt = l->GetComponent<RectTransform>();
  rt->SetStretch(margin.x, margin.y, margin.z, margin.w);
  // The label reads its font, colour and alignment fields from the widget's own node; only the
  // text is replaced, as its key may be "label" instead of "text".
  json tn = n;
  tn["text"] = s;
  AddText(*l, tn, align);
}

void AddLayout(GameObject& go, const json& l) {
  LayoutGroup* g = nullptr;
  // A type other than "grid" becomes vertical. "fit" is true here by default, while the component
  // itself starts with false.
  std::string type = Get<std::string>(l, "type", "vertical");
  if (type == "grid") {
    auto* grid = go.AddComponent<GridLayout>();
    grid->cellSize = V2(l, "cell", grid->cellSize);
    grid->columns = Get<int>(l, "columns", 0);
    g = grid;
  } else {
    auto* v = go.AddComponent<VerticalLayout>();
    v->childHeight = Get<float>(l, "childHeight", 0.f);
    g = v;
  }
  g->spacing = V2(l, "spacing", Vec2(0));
  g->padding = V4(l, "padding", Vec4(0));
  g->fitContent = Get<bool>(l, "fit", true);
}

// Adds the components and inner parts for one type to an object already placed. An unknown type
// only warns: the bare object stays and BuildNodeIn goes on with its children.
void BuildType(Scene& scene, GameObject& go, const json& n, const std::string& type) {
  if (type == "group") {
    if (n.contains("color") || n.contains("sprite")) AddImage(go, n, Color::White());
  } else if (type == "panel" || type == "image") {
    AddImage(go, n, type == "panel" ? Palette::Find("panel").value() : Color::White());
  } else if (type == "text") {
    AddText(go, n, HAlign::Left);
  } else if (type == "button") {
    AddImage(go, n, Palette::Find("accent").value());
    auto* b = go.AddComponent<Button>();
    b->interactable = Get<bool>(n, "interactable", true);
    Label(scene, go, n, "text", HAlign::Center, Vec4(12, 4, 12, 4));
  } else if (type == "toggle") {
    auto* hit = go.AddComponent<Image>();  // the whole row takes the tap
    hit->color = Color::Clear();
    GameObject* box = Child(scene, go, "Box");
    // The box is a square as high as the row: size [300, 48] gives a box of 48 and a label
    // starting at 68.
    float h = V2(n, "size", Vec2(64)).y;
    box->GetComponent<RectTransform>()->SetPlacement(Vec2(0, 0.5f), Vec2(0), Vec2(h));
    json bn = n;
    bn["sprite"] = Get<std::string>(n, "sprite", "rounded-small");
    AddImage(*box, bn, Palette::Find("panel2").value());
    GameObject* check = Child(scene, *box, "Check");
    check->GetComponent<RectTransform>()->SetStretch(6, 6, 6, 6);
    auto* ci = check->AddComponent<Image>();
    ci->sprite = Sprites::Find("check");
    ci->color = Col(n, "checkColor", Palette::Find("accent").value());
    ci->raycastTarget = false;
    auto* t = go.AddComponent<Toggle>();
    t->targetGraphic = box->GetComponent<Graphic>();
    t->checkmark = check;
    t->SetIsOnWithoutNotify(Get<bool>(n, "isOn", false));
    Label(scene, go, n, "label", HAlign::Left, Vec4(h + 20, 0, 0, 0));
  } else if (type == "slider") {
    json tn = n;
    tn["sprite"] = Get<std::string>(n, "sprite", "rounded-small");
    AddImage(go, tn, Palette::Find("panel2").value());
    GameObject* fill = Child(scene, go, "Fill");
    auto* frt = fill->GetComponent<RectTransform>();
    frt->pivot = Vec2(0, 0.5f);
    frt->sizeDelta = Vec2(0);
    json fn = tn;
    // fn carries the track's "color", which would win over the default passed below and give the
    // fill the track's colour.
    fn.erase("color");
    auto* fi = AddImage(*fill, fn, Col(n, "fillColor", Palette::Find("accent").value()));
    fi->raycastTarget = false;
    GameObject* handle = Child(scene, go, "Handle");
    auto* hrt = handle->GetComponent<RectTransform>();
    // The handle is twice the track's height: 24 gives 48. The height delta set at the end is then
    // 48 - 24 = 24.
    float hs = V2(n, "size", Vec2(400, 24)).y * 2.f;
    hrt->pivot = Vec2(0.5f);
    hrt->sizeDelta = Vec2(hs, hs * 0.f);
    auto* hi = handle->AddComponent<Image>();
    hi->sprite = Sprites::Find("circle");
    hi->color = Col(n, "handleColor", Palette::Find("text").value());
    hi->raycastTarget = false;
    hi->preserveAspect = true;
    auto* s = go.AddComponent<Slider>();
    s->minValue = Get<float>(n, "min", 0.f);
    s->maxValue = Get<float>(n, "max", 1.f);
    s->wholeNumbers = Get<bool>(n, "whole", false);
    s->fillRect = frt;
    s->handleRect = hrt;
    s->targetGraphic = hi;
    s->SetValueWithoutNotify(Get<float>(n, "value", s->minValue));
    // The handle overhangs the track: widen its height to the handle size.
    hrt->sizeDelta = Vec2(hs, hs - V2(n, "size", Vec2(400, 24)).y);
  } else if (type == "input") {
    json in = n;
    in["sprite"] = Get<std::string>(n, "sprite", "rounded-small");
    AddImage(go, in, Palette::Find("panel2").value());
    GameObject* t = Child(scene, go, "Text");
    t->GetComponent<RectTransform>()->SetStretch(20, 4, 20, 4);
    json tn = n;
    tn["text"] = "";
    auto* text = AddText(*t, tn, HAlign::Left);
    auto* f = go.AddComponent<InputField>();
    f->textComponent = text;
    f->placeholder = Get<std::string>(n, "placeholder", "");
    // Set before SetText, which cuts the initial text to this length; textComponent comes earlier
    // still because SetText shows the new text in it.
    f->maxLength = Get<int>(n, "maxLength", 0);
    f->SetText(Get<std::string>(n, "text", ""));
  } else if (type == "scroll") {
    // A clear image still catches pointers unless "raycast" is false, so the empty space between
    // items can be hit too.
    AddImage(go, n, Color::Clear());
    go.AddComponent<RectMask>();
    auto* sr = go.AddComponent<ScrollRect>();
    sr->vertical = Get<bool>(n, "vertical", true);
    sr->horizontal = Get<bool>(n, "horizontal", false);
    // The content node may leave out everything: it defaults to a full-width strip hung from the
    // top, with its pivot at the top centre, so it grows downwards. An explicit anchorMin
    // suppresses the default anchor.
    json cn = n.contains("content") && n["content"].is_object() ? n["content"] : json::object();
    if (!cn.contains("name")) cn["name"] = "Content";
    if (!cn.contains("anchor") && !cn.contains("anchorMin")) cn["anchor"] = "top-stretch";
    if (!cn.contains("pivot")) cn["pivot"] = json::array({0.5, 0});
    // Built through BuildNode, so the content may hold nested widgets and counts against the
    // running budget; the result is null when that is used up.
    GameObject* content = LayoutLoader::BuildNode(scene, cn, &go.transform());
    if (content) sr->content = content->GetComponent<RectTransform>();
  } else if (type == "joystick") {
    AddImage(go, n, Color::Clear());
    auto* j = go.AddComponent<Joystick>();
    std::string mode = Get<std::string>(n, "mode", "floating");
    j->mode = mode == "fixed" ? JoystickMode::Fixed : JoystickMode::Floating;
    j->movementRange = Get<float>(n, "range", 120.f);
    j->controlName = Get<std::string>(n, "control", "");
    j->hideWhenIdle = Get<bool>(n, "hideWhenIdle", j->mode == JoystickMode::Floating);
    GameObject* ring = Child(scene, go, "Ring");
    float rs = Get<float>(n, "ringSize", 260.f), ss = Get<float>(n, "stickSize", 120.f);
    auto* rrt = ring->GetComponent<RectTransform>();
    rrt->sizeDelta = Vec2(rs);
    rrt->anchoredPosition = V2(n, "ringPos", Vec2(0));
    auto* ri = ring->AddComponent<Image>();
    ri->sprite = Sprites::Find("ring");
    ri->color = Col(n, "ringColor", Color(1, 1, 1, 0.5f));
    ri->raycastTarget = false;
    // A child of the ring, so the stick moves along when a floating ring jumps to the finger.
    GameObject* stick = Child(scene, *ring, "Stick");
    stick->GetComponent<RectTransform>()->sizeDelta = Vec2(ss);
    auto* si = stick->AddComponent<Image>();
    si->sprite = Sprites::Find("circle");
    si->color = Col(n, "stickColor", Color(1, 1, 1, 0.85f));
    si->raycastTarget = false;
    j->ring = rrt;
    j->stick = stick->GetComponent<RectTransform>();
  } else if (type == "dragpad") {
    AddImage(go, n, Color::Clear());
    go.AddComponent<DragPad>()->controlName = Get<std::string>(n, "control", "");
  } else {
    Log::Warning("ui: layout node type '" + type + "' not understood");
  }
}

// Replaces from in string values at every depth, but not in object keys. A value stays a string:
// "{i}" in a number field becomes "3", which Get<int> refuses in favour of its default. Searching
// resumes after the inserted text, so that text is not scanned again.
void ReplaceAll(json& j, const std::string& from, const std::string& to) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    j = s;
  } else if (j.is_object() || j.is_array()) {
    for (auto& v : j) ReplaceAll(v, from, to);
  }
}

}  // namespace

namespace {

// Widgets a layout may still make: a damaged "repeat" (or repeats nested in repeats) would
// otherwise build millions of objects before the first frame.
struct NodeBudget {
  // Counts down once per node and may reach 0: the last allowed node leaves 0 and the next one
  // sets exceeded.
  int left = LayoutLoader::kMaxNodes;
  // Stays set once raised, so the recursion unwinds without creating more nodes and Build can tell
  // that the tree is incomplete.
  bool exceeded = false;
};

// Builds one node with its subtree under parent. Returns the new object, the last copy for a
// repeat, or null for a non-object node or a spent budget.
GameObject* BuildNodeIn(Scene& scene, const json& n, Transform* parent, NodeBudget& budget) {
  if (!n.is_object()) {
    Log::Warning("ui: layout node is not an object");
    return nullptr;
  }
  if (budget.exceeded) return nullptr;
  int repeat = Get<int>(n, "repeat", 0);
  if (repeat > LayoutLoader::kMaxRepeat) {
    Log::Error("ui: layout node repeats " + std::to_string(repeat) + " times, more than " +
               std::to_string(LayoutLoader::kMaxRepeat));
    budget.exceeded = true;
    return nullptr;
  }
  // With "repeat": 3, a name "Slot{i}" gives Slot0, Slot1 and Slot2. Each copy drops "repeat", or
  // it would expand itself again without end. The replacement reaches into children too, so a
  // nested repeat finds its {i} already filled with the outer index.
  if (repeat > 0) {
    GameObject* last = nullptr;
    for (int i = 0; i < repeat && !budget.exceeded; ++i) {
      json copy = n;
      copy.erase("repeat");
      ReplaceAll(copy, "{i}", std::to_string(i));
      last = BuildNodeIn(scene, copy, parent, budget);
    }
    return last;
  }
  if (--budget.left < 0) {
    Log::Error("ui: layout has more than " + std::to_string(LayoutLoader::kMaxNodes) + " widgets");
    budget.exceeded = true;
    return nullptr;
  }
  GameObject* go = scene.CreateGameObject(Get<std::string>(n, "name", "Node"), parent);
  auto* rt = go->AddComponent<RectTransform>();
  Place(*rt, n);
  BuildType(scene, *go, n, Get<std::string>(n, "type", "group"));
  if (auto g = n.find("group"); g != n.end() && g->is_object()) {
    auto* cg = go->AddComponent<CanvasGroup>();
    cg->alpha = Get<float>(*g, "alpha", 1.f);
    cg->interactable = Get<bool>(*g, "interactable", true);
    cg->blocksRaycasts = Get<bool>(*g, "blocksRaycasts", true);
  }
  // A scroll node already received its mask in BuildType; this keeps it to one.
  if (Get<bool>(n, "mask", false) && !go->GetComponent<RectMask>()) go->AddComponent<RectMask>();
  if (auto l = n.find("layout"); l != n.end() && l->is_object()) AddLayout(*go, *l);
  if (auto c = n.find("children"); c != n.end() && c->is_array())
    for (const json& child : *c) BuildNodeIn(scene, child, &go->transform(), budget);
  if (auto m = n.find("modal"); m != n.end() && m->is_object()) go->AddComponent<ModalWindow>()->duration = Get<float>(*m, "duration", 0.25f);
  if (!Get<bool>(n, "active", true)) go->SetActive(false);
  return go;
}

// The budget of the build under way, so nodes built through BuildNode (a scroll view's content)
// count against the same layout.
NodeBudget* g_activeBudget = nullptr;

// Makes a budget current for the length of a scope. The destructor puts the previous one back on
// each way out, so a Build started inside another one leaves the outer count in place.
struct ActiveBudget {
  NodeBudget* previous;
  explicit ActiveBudget(NodeBudget& b) : previous(g_activeBudget) { g_activeBudget = &b; }
  ~ActiveBudget() { g_activeBudget = previous; }
};

}  // namespace

// Joins the budget of a running build when there is one; called alone it opens its own, so a
// single node tree has the same limit.
GameObject* LayoutLoader::BuildNode(Scene& scene, const json& n, Transform* parent) {
  if (g_activeBudget) return BuildNodeIn(scene, n, parent, *g_activeBudget);
  NodeBudget budget;
  ActiveBudget active(budget);
  return BuildNodeIn(scene, n, parent, budget);
}

GameObject* LayoutLoader::Build(Scene& scene, const json& layout, const std::string& rootName, Transform* parent) {
  if (!layout.is_object()) {
    Log::Error("ui: layout " + rootName + " is not a JSON object");
    return nullptr;
  }
  // Nothing between here and EndConstruction returns early: a spent budget inside sets
  // budget.exceeded and is dealt with after the pair is closed.
  scene.BeginConstruction();
  GameObject* root = scene.CreateGameObject(rootName, parent);
  root->AddComponent<RectTransform>()->SetStretch();
  if (auto c = layout.find("canvas"); c != layout.end() && c->is_object()) {
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = V2(*c, "reference", canvas->referenceResolution);
    canvas->matchWidthOrHeight = Get<float>(*c, "match", 0.5f);
    canvas->expand = Get<bool>(*c, "expand", false);
    canvas->sortOrder = Get<int>(*c, "sortOrder", 0);
  }
  if (layout.contains("color") || layout.contains("sprite")) AddImage(*root, layout, Color::White());
  NodeBudget budget;
  ActiveBudget active(budget);
  if (auto ch = layout.find("children"); ch != layout.end() && ch->is_array())
    for (const json& child : *ch) BuildNodeIn(scene, child, &root->transform(), budget);
  scene.EndConstruction();
  if (budget.exceeded) {
    // Half a screen would mislead: the caller shows that the layout could not be built.
    Log::Error("ui: layout " + rootName + " refused");
    root->SetActive(false);
    scene.Destroy(root);
    return nullptr;
  }
  return root;
}

GameObject* LayoutLoader::Load(Scene& scene, const std::string& typeName, Transform* parent) {
  auto text = Resources::ReadText("UI/" + typeName + ".json");
  if (!text) {
    Log::Error("ui: no layout for " + typeName);
    return nullptr;
  }
  // The false argument turns exceptions off, so broken JSON comes back as a discarded value that
  // the next check catches.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("ui: layout UI/" + typeName + ".json does not parse");
    return nullptr;
  }
  return Build(scene, j, typeName, parent);
}

// Logs a missing widget and returns null, so callers must check before use.
GameObject* BindObject(GameObject& root, const std::string& name) {
  Transform* t = root.transform().Find(name);
  if (!t) Log::Error(root.Name() + ": widget " + name + " not found");
  return t ? t->gameObject() : nullptr;
}

}  // namespace eng::ui
