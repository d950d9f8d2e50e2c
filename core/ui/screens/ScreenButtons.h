#pragma once
// Small helpers the screens share to wire their buttons: bind a button by name and give it a
// click action that only runs while the screen still exists.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

/// Binds the button `name` under root and adds `action` to its clicks; the action is skipped
/// once `owner` is gone. Returns the button (nullptr and an error line when missing).
template <class T>
eng::ui::Button* BindButton(eng::GameObject& root, const std::string& name, T* owner, void (T::*action)()) {
  eng::ui::Button* b = eng::ui::Bind<eng::ui::Button>(root, name);
  if (!b) return nullptr;
  eng::Handle<T> h(owner);
  b->onClick.AddListener([h, action] {
    if (T* t = h.Get()) (t->*action)();
  });
  return b;
}

/// The button click sound.
void PlayClickSound();

/// Leaves a map for the main menu (the Menu buttons of the settings and death screens): the
/// state is MainMenu before anything else, so the body that the level's reset re-initialises
/// does not re-open the HUD; every other screen closes, the map is reset, then the menu opens
/// (its OnBackToMainMenu stops the body the reset put back) and the player controls hide.
void ReturnToMainMenu();
