#pragma once
// The UI of a scene (scene.System<UiSystem>()): lays out every active Canvas, routes pointers
// to widgets, and builds the frame's DrawList for the renderer.
//
// Each frame: at frame begin it runs scripted drags, lays out, then takes every pointer event
// Input recorded since the last frame (fingers, and the mouse as pointer -1) and routes it
// (PointerHandler.h); at late update (after the behaviours' LateUpdate) it lays out again and
// rebuilds the DrawList. Canvases draw by sort order, then hierarchy order; inside a canvas,
// later siblings draw on top. A pointer hits the top-most raycast-target graphic under it,
// skipping inactive objects, subtrees under a CanvasGroup that does not block raycasts and
// parts outside a RectMask.
//
// Scripted input (Tap, Press, Drag, Touch) injects finger events through Input, so it takes
// exactly the path of a real finger; it is routed at the next frame begin.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace eng {
struct PointerEvent;
}

namespace eng::ui {

class Canvas;

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);

  /// The screen in pixels (the lead's window or off-screen target size).
  void SetScreenSize(Vec2 size);
  Vec2 ScreenSize() const { return screen_; }

  /// Lays out every active canvas now (tests call it after building widgets).
  void Layout();
  /// The DrawList of the last late update (or BuildDrawList call).
  const DrawList& GetDrawList() const { return drawList_; }
  /// Lays out and rebuilds the DrawList now.
  const DrawList& BuildDrawList();

  /// Active, enabled canvases, front-most first.
  std::vector<Canvas*> CanvasesFrontToBack() const;

  /// The object of the top-most raycast-target graphic at a screen point, or nullptr.
  GameObject* Raycast(Vec2 screen) const;
  /// True when the pointer is down on (or, for the mouse, over) a UI graphic.
  bool IsPointerOverUi(int pointerId) const;
  /// The object that took the pointer's press, or nullptr.
  GameObject* PressedObject(int pointerId) const;

  /// The first active, interactable widget (an object with a pointer handler) named `name`,
  /// searching canvases front-most first and, inside one, front-most sibling first.
  GameObject* FindWidget(const std::string& name) const;
  /// The screen point a tap on the named widget would use (the centre of its visible part);
  /// false when there is no such widget.
  bool WidgetPoint(const std::string& name, Vec2* out);
  /// A finger press and release at the centre of the visible part of the named widget.
  /// False (and an error line) when there is no such widget or something else covers it.
  bool Tap(const std::string& name);
  /// Presses a finger on the named widget and keeps it down; returns the pointer id, or -1.
  int Press(const std::string& name);
  /// Lifts a finger put down by Press, PointerDown or Drag.
  void Release(int pointerId);
  /// A finger down at a screen point; returns its pointer id.
  int PointerDown(Vec2 screen);
  void PointerMove(int pointerId, Vec2 screen);
  /// A tap at a screen point.
  void Touch(Vec2 screen);
  /// A finger down at `from`, moved each frame in a straight line to `to` over `seconds` of
  /// real time, then lifted; returns its pointer id.
  int Drag(Vec2 from, Vec2 to, float seconds);
  /// True while a Drag is still running.
  bool IsScriptedDragRunning() const { return !drags_.empty(); }

  void OnFrameBegin() override;
  void OnLateUpdate() override;

 private:
  struct Pointer {
    Vec2 pos{0}, pressPos{0};
    Handle<GameObject> press, drag, hover;
    bool down = false, dragging = false, eligibleForClick = false, overUi = false;
    float threshold = 10;
  };

  void Route(const PointerEvent& e);
  void Down(Pointer& p, int id, Vec2 pos);
  void Move(Pointer& p, int id, Vec2 pos);
  void Up(Pointer& p, int id, Vec2 pos, bool cancel);
  void SetHover(Pointer& p, int id, GameObject* obj);
  PointerEventData MakeData(const Pointer& p, int id, Vec2 delta = Vec2(0)) const;
  void RouteScroll();
  Vec2 VisiblePoint(GameObject& widget) const;
  int NextScriptedId();

  Scene& scene_;
  Vec2 screen_{1280, 720};
  DrawList drawList_;
  uint64_t lastSerial_ = 0;
  uint64_t lastWheelFrame_ = UINT64_MAX;
  std::map<int, Pointer> pointers_;
  struct ScriptedDrag {
    int id;
    Vec2 from, to;
    float seconds, elapsed;
  };
  std::vector<ScriptedDrag> drags_;
  int nextScripted_ = 0;
};

}  // namespace eng::ui
