/*
 * Gives each test its own scene, with time and input reset before the UiSystem is fetched. Tests
 * build widgets, inject pointer events, then call Frame(), which runs input begin, the scene tick
 * and input end in that order. Injected events reach widgets only inside a Frame(), so a check
 * made before it sees the old state.
 */
#pragma once
// A scene with a UiSystem on a 1920×1080 screen and helpers to make widgets by hand.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    ui_ = &scene_.System<UiSystem>();
    ui_->SetScreenSize(Vec2(1920, 1080));
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      scene_.Tick(1 / 60.f);
      Input::EndFrame();
    }
  }
  GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject* go = scene_.CreateGameObject(name);
    go->AddComponent<Canvas>()->sortOrder = sortOrder;
    return go;
  }
  /// A widget at a top-left-anchored position and size (canvas units = pixels at 1920×1080).
  GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = scene_.CreateGameObject(name, &parent->transform());
    go->AddComponent<RectTransform>()->SetPlacement(Vec2(0), pos, size);
    go->AddComponent<Image>();
    return go;
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, int* clicks) {
    GameObject* go = MakeRect(name, parent, pos, size);
    auto* b = go->AddComponent<Button>();
    // The listener keeps the caller's pointer, so the counter must live as long as clicks can
    // still arrive. A null pointer adds no listener.
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Tap(Vec2 p) {
    // Press and release go into the same frame, so one Frame() completes the click.
    Input::InjectTouch(0, PointerPhase::Down, p);
    Input::InjectTouch(0, PointerPhase::Up, p);
    Frame();
  }

  Scene scene_;
  UiSystem* ui_ = nullptr;
};

}  // namespace eng::ui
