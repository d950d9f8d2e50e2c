#pragma once
// The scene singleton that keeps every screen: it makes a screen from its layout
// (resources/UI/<Type>.json) on first use, then opens, preloads, closes and finds it by type.
// It also holds the shared player-controls layer and the back-key list (Escape on a keyboard,
// B on a gamepad).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game/Singleton.h"
#include "core/ui/screens/UICanvas.h"
#include "engine/core/GameObject.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/DragPad.h"

class UIManager : public Singleton<UIManager> {
 public:
  using Factory = std::function<UICanvas*(eng::GameObject&)>;

  /// The root canvas (read-only through Canvas()).
  eng::Handle<eng::ui::Canvas> canvas;
  /// The look pad of the touch controls (set by the player-controls layer).
  eng::Handle<eng::ui::DragPad> lookpad;
  /// Screen type name → its layout, remembered once a screen of that type was asked for.
  std::map<std::string, const nlohmann::json*> uiCanvasTemplates;
  /// Every screen layout of resources/UI/, loaded once on first need.
  std::map<std::string, nlohmann::json> uiResources;
  /// Screen type name → the live screen.
  std::map<std::string, eng::Handle<UICanvas>> uiCanvas;
  /// The shared player-controls layer (joystick, look pad, fire buttons).
  eng::Handle<eng::GameObject> m_PlayerUI;
  /// Where screens and the player layer are created.
  eng::Handle<eng::GameObject> CanvasParentTF;
  /// Screen → its back action.
  std::map<uint64_t, std::function<void()>> BackActionEvents;
  /// Screens registered for the back key, oldest first.
  std::vector<eng::Handle<UICanvas>> backCanvas;

  eng::ui::Canvas* Canvas() const { return canvas.Get(); }
  eng::ui::DragPad* LookPad() const { return lookpad.Get(); }

  /// The live screen of type T, made from its layout when there is none; nullptr (and an error
  /// line) when T has no layout.
  template <class T>
  T* GetUI() {
    return dynamic_cast<T*>(GetUI(TypeNameOf<T>(), [](eng::GameObject& go) -> UICanvas* { return go.AddComponent<T>(); }));
  }
  /// T's layout, or nullptr when resources/UI/ has none.
  template <class T>
  const nlohmann::json* GetUITemplate() {
    return GetUITemplate(TypeNameOf<T>());
  }
  /// A live, not destroyed T exists.
  template <class T>
  bool IsLoaded() const {
    return Loaded(TypeNameOf<T>()) != nullptr;
  }
  /// Loaded and its object active in the scene.
  template <class T>
  bool IsOpened() const {
    return IsOpened(TypeNameOf<T>());
  }
  /// GetUI, Setup, Open.
  template <class T>
  T* OpenUI() {
    T* ui = GetUI<T>();
    if (ui) {
      ui->Setup();
      ui->Open();
    }
    return ui;
  }
  /// GetUI, Setup, Preload.
  template <class T>
  T* PreloadUI() {
    T* ui = GetUI<T>();
    if (ui) {
      ui->Setup();
      ui->Preload();
    }
    return ui;
  }
  /// When opened: CloseDirectly.
  template <class T>
  void CloseUI() {
    CloseUI(TypeNameOf<T>());
  }
  /// When opened: Close(delayTime).
  template <class T>
  void CloseUI(float delayTime) {
    CloseUI(TypeNameOf<T>(), delayTime);
  }
  /// The live screen of type T without making one, or nullptr.
  template <class T>
  T* Find() const {
    return dynamic_cast<T*>(Loaded(TypeNameOf<T>()));
  }

  /// Screens whose classes a feature folder owns (the spawn menu): the folder registers the
  /// factory under the class name at start-up, and core opens them by that name.
  template <class T>
  static void RegisterScreen() {
    RegisterScreen(TypeNameOf<T>(), [](eng::GameObject& go) -> UICanvas* { return go.AddComponent<T>(); });
  }
  static void RegisterScreen(const std::string& type, Factory make);
  static bool IsScreenRegistered(const std::string& type);
  /// GetUI, Setup, Open / Preload of a registered screen; nullptr (and an error line) when
  /// no screen of that name is registered.
  UICanvas* OpenUI(const std::string& type);
  UICanvas* PreloadUI(const std::string& type);

  // By type name, for screens whose classes other parts of the game own.
  UICanvas* GetUI(const std::string& type, const Factory& make);
  const nlohmann::json* GetUITemplate(const std::string& type);
  UICanvas* Loaded(const std::string& type) const;
  bool IsOpened(const std::string& type) const;
  void CloseUI(const std::string& type);
  void CloseUI(const std::string& type, float delayTime);

  /// CloseDirectly on every loaded screen whose object is active.
  void CloseAll();
  /// Type names of the open screens, front-most first.
  std::vector<std::string> OpenScreens() const;

  /// Keeps the player layer and moves it under CanvasParentTF as the rearmost child.
  void RegisterPlayerUI(eng::GameObject* layer);
  /// Shows or hides the player layer when one is registered.
  void ActivePlayerUI(bool isActive);
  eng::GameObject* PlayerUI() const { return m_PlayerUI.Get(); }

  /// Back-key list: a screen registers once (again moves it to the end) with BackKey as action.
  void AddBackUI(UICanvas* screen);
  void RemoveBackUI(UICanvas* screen);
  /// Replaces the back action of a registered screen.
  void PushBackAction(UICanvas* screen, std::function<void()> action);
  void ClearBackKey();
  /// Runs the back action of the last registered screen; false when the list is empty.
  bool BackTopUI();

  /// The back key (Escape, gamepad B) runs BackTopUI, after every other behaviour's update.
  void LateUpdate() override;
  /// Frees the pointer while a screen or popup that needs it is open (or an advertisement
  /// shows), and captures it again when the last one closes over a map.
  void UpdatePointerCapture();

 private:
  void LoadResources();
  eng::Transform* Parent();
  bool resourcesLoaded_ = false;
  bool uiWantedPointer_ = false;
  /// Screen types whose layout file is there but could not be read or built.
  std::set<std::string> damagedLayouts_;
};
