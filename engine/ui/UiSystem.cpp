/*
 * Runs the interface each frame: lays out the canvases, routes pointer events to widgets and
 * builds the draw list. OnFrameBegin lays out before routing, because raycasts test the rectangles
 * that Layout computes. A raycast finds the topmost graphic, FindHandler climbs from it to a
 * component that wants the event, and Dispatch delivers it. The state of each pointer links its
 * press, moves and release. Scripted taps and drags inject touches into Input and so take the same
 * route as real fingers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/InputField.h"

namespace eng::ui {

namespace {

constexpr int kScriptedIdBase = 100;  // fingers from scripts, clear of real finger ids
constexpr int kScriptedIds = 100;

// Canvases inside a canvas are their own layers: the parent's passes stop at them.
bool IsNestedCanvas(const GameObject& go, const Canvas* root) {
  const Canvas* c = go.GetComponent<Canvas>();
  return c && c != root && c->IsEnabled();
}

// Works from the top down: parent is in canvas units, origin and scale lead to the screen. An
// object without a RectTransform hands its parent's frame on to its children.
void LayoutNode(GameObject& go, const Canvas* root, const Rect& parent, Vec2 origin, Vec2 scale) {
  if (!go.ActiveSelf() || IsNestedCanvas(go, root)) return;
  Rect local = parent;
  Vec2 o = origin, s = scale;
  if (auto* rt = go.GetComponent<RectTransform>()) {
    rt->Compute(parent, origin, scale);
    if (auto* lg = go.GetComponent<LayoutGroup>(); lg && lg->IsEnabled()) {
      if (lg->fitContent) {
        // Fitting needs the width from the first Compute and changes the object's size, so the
        // rectangle is computed again before the children are placed in it.
        lg->FitSelf(*rt, rt->LocalRect().w);
        rt->Compute(parent, origin, scale);
      }
      lg->PlaceChildren(*rt);
    }
    local = rt->LocalRect();
    o = rt->ScreenOrigin();
    s = rt->ScreenScale();
  }
  for (Transform* c : go.transform().Children()) LayoutNode(*c->gameObject(), root, local, o, s);
}

// Draws an object before its children and earlier siblings before later ones. RaycastNode walks in
// the exact reverse, so a change of order here must be made there too.
void DrawNode(GameObject& go, const Canvas* root, DrawBuilder& out, float alpha) {
  if (!go.ActiveInHierarchy() || IsNestedCanvas(go, root)) return;
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25, while ignoreParentGroups starts again from
  // the group's own 0.5.
  for (auto* g : go.GetComponents<CanvasGroup>())
    if (g->IsEnabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  if (alpha <= 0) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (rt)
    for (Graphic* g : go.GetComponents<Graphic>())
      if (g->IsEnabled()) g->Populate(out, *rt, alpha);
  auto* mask = go.GetComponent<RectMask>();
  bool clip = rt && mask && mask->IsEnabled();
  // Pushed after the object's own graphics, so the mask clips only the children.
  if (clip) out.PushClip(rt->ScreenRect());
  for (Transform* c : go.transform().Children()) DrawNode(*c->gameObject(), root, out, alpha);
  if (clip) out.PopClip();
}

// Returns the topmost object under p that has an enabled raycast target. A blocked object still
// has its children searched, because a group below with ignoreParentGroups can lift the block.
GameObject* RaycastNode(GameObject& go, const Canvas* root, Vec2 p, bool blocked) {
  if (!go.ActiveInHierarchy() || IsNestedCanvas(go, root)) return nullptr;
  for (auto* g : go.GetComponents<CanvasGroup>())
    if (g->IsEnabled()) blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
  auto* rt = go.GetComponent<RectTransform>();
  auto* mask = go.GetComponent<RectMask>();
  // Only a mask rules children out; without one, a child reaching beyond its parent's rectangle
  // can still be hit.
  bool childrenVisible = !(rt && mask && mask->IsEnabled() && !rt->ContainsScreenPoint(p));
  if (childrenVisible) {
    const auto& ch = go.transform().Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (GameObject* hit = RaycastNode(*(*it)->gameObject(), root, p, blocked)) return hit;
  }
  if (blocked || !rt || !rt->ContainsScreenPoint(p)) return nullptr;
  for (Graphic* g : go.GetComponents<Graphic>())
    if (g->IsEnabled() && g->raycastTarget) return &go;
  return nullptr;
}

bool HasHandler(const GameObject& go, uint32_t mask) {
  for (const auto& c : go.Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsEnabled() && (h->Wants() & mask)) return true;
  return false;
}

// Climbs from the hit object to the nearest one wanting any event in mask, so touching a picture
// inside a button reaches the button.
GameObject* FindHandler(GameObject* hit, uint32_t mask) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    if (HasHandler(*t->gameObject(), mask)) return t->gameObject();
  return nullptr;
}

// Calls f for each enabled handler on go that wants an event in mask. Objects that are inactive or
// in a non-interactable group receive nothing.
template <class F>
void Dispatch(GameObject* go, uint32_t mask, F&& f) {
  if (!go || !go->ActiveInHierarchy() || !CanvasGroup::InteractableOf(*go)) return;
  // Handles are gathered before the first call, since a handler may add or destroy components and
  // upset a loop over the live list.
  std::vector<Handle<Component>> targets;
  for (const auto& c : go->Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsEnabled() && (h->Wants() & mask))
      targets.emplace_back(c.get());
  for (auto& t : targets)
    if (Component* c = t.Get()) f(*dynamic_cast<PointerHandler*>(c));
}

float ThresholdOf(GameObject* go) {
  float t = 10;
  bool any = false;
  if (go)
    for (const auto& c : go->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsEnabled() && (h->Wants() & kDragEvents)) {
        // The first handler replaces the default of 10 instead of being compared with it, so
        // thresholds of 20 and 15 give 15.
        t = any ? std::min(t, h->DragThreshold()) : h->DragThreshold();
        any = true;
      }
  return t;
}

bool IsSelfOrBelow(const GameObject* go, const GameObject* top) {
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent())
    if (t->gameObject() == top) return true;
  return false;
}

}  // namespace

// Starting from the latest serial leaves events from before this system existed unrouted.
UiSystem::UiSystem(Scene& scene) : scene_(scene), lastSerial_(Input::LastPointerSerial()) {
  Vec2 w = Input::WindowSize();
  if (w.x > 0 && w.y > 0) screen_ = w;
}

void UiSystem::SetScreenSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) screen_ = size;
}

std::vector<Canvas*> UiSystem::CanvasesFrontToBack() const {
  std::vector<Canvas*> all;
  scene_.VisitActive([&](GameObject& go) {
    for (Canvas* c : go.GetComponents<Canvas>())
      if (c->IsEnabled()) all.push_back(c);
    return true;
  });
  // Hierarchy order breaks ties: later canvases draw on top.
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  // Reversing the stable order puts the later of two equal canvases first: A(0), B(0), C(-1) sorts
  // to C, A, B and comes out as B, A, C.
  std::reverse(all.begin(), all.end());
  return all;
}

void UiSystem::Layout() {
  for (Canvas* c : CanvasesFrontToBack()) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = c->gameObject()->AddComponent<RectTransform>();
    float sf = c->ScaleFactor(screen_);
    // Canvas units: a 1920x1080 screen with factor 1.5 is laid out as 1280x720.
    Vec2 size = screen_ / sf;
    // The canvas covers the whole screen, whatever its own placement says.
    rt->anchorMin = Vec2(0);
    rt->anchorMax = Vec2(1);
    rt->pivot = Vec2(0);
    rt->anchoredPosition = Vec2(0);
    rt->sizeDelta = Vec2(0);
    // The canvas is laid out with a local scale of 1; its own value is put back afterwards.
    Vec3 keep = c->transform().LocalScale();
    c->transform().SetLocalScale(Vec3(1));
    LayoutNode(*c->gameObject(), c, Rect{0, 0, size.x, size.y}, Vec2(0), Vec2(sf));
    c->transform().SetLocalScale(keep);
  }
}

const DrawList& UiSystem::BuildDrawList() {
  Layout();
  auto generations = [] {
    uint64_t g = 0;
    if (Font* f = Font::Default()) g += f->AtlasGeneration();
    // The shift keeps the two counters apart in the sum, so a reset of either font shows up.
    if (Font* f = Font::Bold()) g += f->AtlasGeneration() << 20;
    return g;
  };
  // A glyph atlas reset during the build voids earlier glyphs: build again (rarely needed).
  for (int attempt = 0; attempt < 2; ++attempt) {
    uint64_t before = generations();
    drawList_.Clear();
    DrawBuilder out(drawList_);
    auto canvases = CanvasesFrontToBack();
    // Goes through the list backwards, from the rearmost canvas to the front, so nearer ones paint
    // over it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) DrawNode(*(*it)->gameObject(), *it, out, 1);
    if (generations() == before) break;
  }
  // The reference is to a member that the next build clears and refills.
  return drawList_;
}

GameObject* UiSystem::Raycast(Vec2 p) const {
  for (Canvas* c : CanvasesFrontToBack())
    if (GameObject* hit = RaycastNode(*c->gameObject(), c, p, false)) return hit;
  return nullptr;
}

bool UiSystem::IsPointerOverUi(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.overUi;
}

GameObject* UiSystem::PressedObject(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.press.Get();
}

// --- routing ---

PointerEventData UiSystem::MakeData(const Pointer& p, int id, Vec2 delta) const {
  PointerEventData d;
  d.pointerId = id;
  d.position = p.pos;
  d.pressPosition = p.pressPos;
  d.delta = delta;
  d.pressed = p.press.Get();
  return d;
}

void UiSystem::SetHover(Pointer& p, int id, GameObject* obj) {
  if (p.hover.Get() == obj) return;
  GameObject* old = p.hover.Get();
  // Stored before the handlers run, so they already find the new hover state; the old object hears
  // its exit before the new one hears its enter.
  p.hover = obj;
  PointerEventData d = MakeData(p, id);
  Dispatch(old, kPointerExit, [&](PointerHandler& h) { h.OnPointerExit(d); });
  Dispatch(obj, kPointerEnter, [&](PointerHandler& h) { h.OnPointerEnter(d); });
}

void UiSystem::Down(Pointer& p, int id, Vec2 pos) {
  p.pos = p.pressPos = pos;
  p.down = true;
  p.dragging = false;
  GameObject* hit = Raycast(pos);
  p.overUi = hit != nullptr;
  SetHover(p, id, FindHandler(hit, kPointerEnter | kPointerExit));
  // Press and drag targets are looked up separately: on a button in a scroll view, press is the
  // button and drag is the view, and Move decides between them.
  GameObject* press = FindHandler(hit, kPressEvents);
  GameObject* drag = FindHandler(hit, kDragEvents);
  p.press = press;
  p.drag = drag;
  p.eligibleForClick = true;
  p.threshold = ThresholdOf(drag);
  // A press elsewhere ends text editing.
  for (InputField* f : scene_.FindObjectsOfType<InputField>())
    if (f->IsFocused() && f->gameObject() != press) f->Unfocus();
  PointerEventData d = MakeData(p, id);
  Dispatch(press, kPointerDown, [&](PointerHandler& h) { h.OnPointerDown(d); });
  // Sticks and pads follow at once, unless the press went to another widget on top of them.
  if (drag && p.threshold <= 0 && (press == drag || !press)) {
    p.dragging = true;
    Dispatch(drag, kBeginDrag, [&](PointerHandler& h) { h.OnBeginDrag(d); });
  }
}

void UiSystem::Move(Pointer& p, int id, Vec2 pos) {
  Vec2 delta = pos - p.pos;
  p.pos = pos;
  GameObject* hit = Raycast(pos);
  if (!p.down) {  // mouse hover
    p.overUi = hit != nullptr;
    SetHover(p, id, FindHandler(hit, kPointerEnter | kPointerExit));
    return;
  }
  SetHover(p, id, FindHandler(hit, kPointerEnter | kPointerExit));
  GameObject* drag = p.drag.Get();
  if (!drag) return;
  PointerEventData d = MakeData(p, id, delta);
  // Measured from the press point, not the last move. If the press is not on the drag target, at
  // least 10 pixels are needed: a threshold of 5 counts as 10 over a button, so a shaky tap
  // remains a click.
  if (!p.dragging && glm::length(pos - p.pressPos) >= std::max(p.threshold, p.press.Get() != drag ? 10.f : 0.f)) {
    p.dragging = true;
    Dispatch(drag, kBeginDrag, [&](PointerHandler& h) { h.OnBeginDrag(d); });
    if (GameObject* press = p.press.Get(); press && press != drag) {
      // The drag belongs to a widget below (a scroll view): the press is called off.
      Dispatch(press, kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
      // With no press left, Up sends neither a second OnPointerUp nor a click.
      p.press.Reset();
      p.eligibleForClick = false;
    }
  }
  // The move that crosses the threshold delivers OnBeginDrag and then OnDrag.
  if (p.dragging) Dispatch(drag, kDrag, [&](PointerHandler& h) { h.OnDrag(d); });
}

void UiSystem::Up(Pointer& p, int id, Vec2 pos, bool cancel) {
  Vec2 delta = pos - p.pos;
  p.pos = pos;
  // Built before the press is reset, so the handlers still see it in the event data.
  PointerEventData d = MakeData(p, id, delta);
  if (GameObject* press = p.press.Get()) {
    Dispatch(press, kPointerUp, [&](PointerHandler& h) { h.OnPointerUp(d); });
    GameObject* over = FindHandler(Raycast(pos), kPressEvents);
    // A click needs the release to land on the widget that was pressed. Dragging that same widget
    // does not rule it out; a cancelled pointer gets OnPointerUp and OnEndDrag but no click.
    if (!cancel && p.eligibleForClick && over == press)
      Dispatch(press, kPointerClick, [&](PointerHandler& h) { h.OnPointerClick(d); });
  }
  if (p.dragging)
    if (GameObject* drag = p.drag.Get()) Dispatch(drag, kEndDrag, [&](PointerHandler& h) { h.OnEndDrag(d); });
  p.press.Reset();
  p.drag.Reset();
  p.down = p.dragging = false;
  // A lifted finger hovers over nothing, while the mouse, with its negative id, stays where it is
  // and keeps its hover.
  if (id >= 0) {
    SetHover(p, id, nullptr);
    p.overUi = false;
  } else {
    p.overUi = Raycast(pos) != nullptr;
  }
}

void UiSystem::Route(const PointerEvent& e) {
  Pointer& p = pointers_[e.pointerId];
  switch (e.phase) {
    case PointerPhase::Down: Down(p, e.pointerId, e.position); break;
    case PointerPhase::Move: Move(p, e.pointerId, e.position); break;
    case PointerPhase::Up: Up(p, e.pointerId, e.position, false); break;
    case PointerPhase::Cancel: Up(p, e.pointerId, e.position, true); break;
  }
  // A finger's state is dropped once it is up, after which IsPointerOverUi returns false for its
  // id.
  if (e.pointerId >= 0 && !pointers_[e.pointerId].down) pointers_.erase(e.pointerId);
}

void UiSystem::RouteScroll() {
  Vec2 wheel = Input::MouseWheel();
  // The frame check delivers a wheel movement once, even if this runs again in the same frame.
  if (wheel == Vec2(0) || lastWheelFrame_ == Input::Frame()) return;
  lastWheelFrame_ = Input::Frame();
  // A temporary pointer carrying just the position: the scroll event reports no pressed object,
  // even while a button is held.
  Pointer p;
  p.pos = Input::MousePosition();
  GameObject* target = FindHandler(Raycast(p.pos), kScroll);
  PointerEventData d = MakeData(p, -1);
  d.scroll = wheel;
  Dispatch(target, kScroll, [&](PointerHandler& h) { h.OnScroll(d); });
}

void UiSystem::OnFrameBegin() {
  for (size_t i = 0; i < drags_.size();) {
    ScriptedDrag& s = drags_[i];
    s.elapsed += Time::UnscaledDeltaTime();
    // A drag from x = 100 to 300 over 0.5 s is at 200 after 0.25 s. A duration of 0 gives t = 1 at
    // once, so the move to the end and the release happen in one step.
    float t = s.seconds > 0 ? Clamp01(s.elapsed / s.seconds) : 1.f;
    Input::InjectTouch(s.id, PointerPhase::Move, glm::mix(s.from, s.to, t));
    if (t >= 1) {
      Input::InjectTouch(s.id, PointerPhase::Up, s.to);
      // The next drag slides into slot i, so i advances only in the other branch.
      drags_.erase(drags_.begin() + long(i));
    } else {
      ++i;
    }
  }
  Layout();
  const auto& events = Input::PointerEvents();
  // Copy first: a handler may inject more pointer events (they are routed next frame).
  std::vector<PointerEvent> todo;
  for (const PointerEvent& e : events)
    if (e.serial > lastSerial_) todo.push_back(e);
  // Advanced before routing, so events that handlers inject carry higher serials and are picked up
  // by the next call.
  if (!todo.empty()) lastSerial_ = todo.back().serial;
  for (const PointerEvent& e : todo) Route(e);
  RouteScroll();
  // On-screen controls just moved: let input actions see them this frame.
  Input::RunFrameHooks();
}

void UiSystem::OnLateUpdate() { BuildDrawList(); }

// --- scripted input ---

GameObject* UiSystem::FindWidget(const std::string& name) const {
  GameObject* found = nullptr;
  std::function<bool(GameObject&, const Canvas*)> visit = [&](GameObject& go, const Canvas* root) {
    if (!go.ActiveInHierarchy() || IsNestedCanvas(go, root)) return false;
    const auto& ch = go.transform().Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (visit(*(*it)->gameObject(), root)) return true;
    if (go.Name() != name || !HasHandler(go, ~0u)) return false;
    if (!CanvasGroup::InteractableOf(go) || !CanvasGroup::BlocksRaycastsOf(go)) return false;
    if (auto* s = go.GetComponent<Selectable>(); s && !s->IsInteractable()) return false;
    found = &go;
    return true;
  };
  for (Canvas* c : CanvasesFrontToBack())
    if (visit(*c->gameObject(), c)) break;
  return found;
}

// The centre of the part left after clipping to the screen and to each enabled mask above the
// widget. If a list shows only the top 100 pixels of a 300 pixel item, the point is 50 below its
// top, not 150.
Vec2 UiSystem::VisiblePoint(GameObject& widget) const {
  auto* rt = widget.GetComponent<RectTransform>();
  if (!rt) return Vec2(0);
  Rect r = rt->ScreenRect().Intersect(Rect{0, 0, screen_.x, screen_.y});
  for (Transform* t = widget.transform().Parent(); t; t = t->Parent()) {
    auto* m = t->gameObject()->GetComponent<RectMask>();
    auto* mrt = t->gameObject()->GetComponent<RectTransform>();
    if (m && mrt && m->IsEnabled()) r = r.Intersect(mrt->ScreenRect());
  }
  return r.Center();
}

// Lays out first, so it can be called before the frame's own layout. out is left alone when the
// widget is not found.
bool UiSystem::WidgetPoint(const std::string& name, Vec2* out) {
  Layout();
  GameObject* w = FindWidget(name);
  if (!w) return false;
  *out = VisiblePoint(*w);
  return true;
}

int UiSystem::NextScriptedId() {
  for (int k = 0; k < kScriptedIds; ++k) {
    // Cycles through 100 to 199 and skips ids whose touch is still held, so scripted fingers that
    // overlap in time keep separate states.
    int id = kScriptedIdBase + (nextScripted_++ % kScriptedIds);
    if (!Input::FindTouch(id)) return id;
  }
  return kScriptedIdBase;
}

// Both touches are injected here, but handlers hear of them only when OnFrameBegin routes them.
bool UiSystem::Tap(const std::string& name) {
  int id = Press(name);
  if (id < 0) return false;
  Release(id);
  return true;
}

int UiSystem::Press(const std::string& name) {
  Layout();
  GameObject* w = FindWidget(name);
  if (!w) {
    Log::Error("ui: no active, interactable widget named " + name);
    return -1;
  }
  Vec2 p = VisiblePoint(*w);
  GameObject* hit = Raycast(p);
  // The point must hit the widget or something inside it; otherwise the touch would land on
  // whatever covers it, so the press is refused with -1.
  if (!IsSelfOrBelow(hit, w) && FindHandler(hit, ~0u) != w) {
    Log::Error("ui: widget " + name + " is covered by " + (hit ? hit->Name() : std::string("nothing (off screen)")));
    return -1;
  }
  return PointerDown(p);
}

void UiSystem::Release(int id) {
  // Qualified because a plain Touch means the member function here.
  const eng::Touch* t = Input::FindTouch(id);
  if (!t) return;
  Input::InjectTouch(id, PointerPhase::Up, t->position);
}

// Presses a screen position without checking what is there; Press does that check for named
// widgets.
int UiSystem::PointerDown(Vec2 p) {
  int id = NextScriptedId();
  Input::InjectTouch(id, PointerPhase::Down, p);
  return id;
}

void UiSystem::PointerMove(int id, Vec2 p) { Input::InjectTouch(id, PointerPhase::Move, p); }

void UiSystem::Touch(Vec2 p) {
  int id = PointerDown(p);
  Input::InjectTouch(id, PointerPhase::Up, p);
}

int UiSystem::Drag(Vec2 from, Vec2 to, float seconds) {
  int id = PointerDown(from);
  // OnFrameBegin moves this touch along and releases it at the end. A negative duration becomes 0.
  drags_.push_back({id, from, to, std::max(0.f, seconds), 0});
  return id;
}

}  // namespace eng::ui
