#pragma once
// The base of every screen (menus, HUDs, popups, death and win screens). A screen is the root
// object of a layout built from resources/UI/<Type>.json by the UIManager, with the screen's
// behaviour attached to it; widgets are bound by name when the behaviour wakes.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng::ui {
class RectTransform;
}

class UICanvas : public eng::Component {
 public:
  /// Destroyed when it closes, and made afresh on its next use.
  bool IsDestroyOnClose = false;

  /// The screen's own layout frame (its root rectangle), found on its first frame.
  eng::ui::RectTransform* Frame() const;

  /// Adds the screen to the back-key list with BackKey as its back action.
  virtual void Setup();
  /// The back action; does nothing unless a screen says otherwise.
  virtual void BackKey() {}
  /// Shows the screen (activates its object).
  virtual void Open();
  /// Back to the state a mode starts in (a HUD's weapons), when its map is entered. Does
  /// nothing unless a screen says otherwise.
  virtual void ResetState() {}
  /// Creates the screen hidden, so its creation steps have run (deactivates its object).
  virtual void Preload();
  /// Leaves the back-key list, hides the screen and destroys it when IsDestroyOnClose.
  virtual void CloseDirectly();
  /// CloseDirectly after delayTime seconds of game time (at once for 0 or less).
  virtual void Close(float delayTime);

  /// True when the screen needs the pointer free while it is open (menus, popups, notices);
  /// a HUD over a map says false, so the mouse keeps looking.
  virtual bool WantsPointer() const { return true; }
  /// True while the screen's object is active in the scene.
  bool IsOpen() const;
  /// Draws the screen above every other screen.
  void BringToFront();
  /// The screen's type name ("UIMainMenu"), as the UIManager knows it.
  const std::string& TypeName() const { return typeName_; }

  void Start() override;

 private:
  friend class UIManager;
  std::string typeName_;
  eng::RoutineHandle pendingClose_;
};
