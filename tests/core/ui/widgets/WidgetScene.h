#pragma once
// A small active scene with a UI on a 1920x1080 screen for the widget tests: frames at 60 Hz
// with input, and helpers to make a canvas, rectangles, buttons and texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

class WidgetScene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::Input::Reset();
    eng::SceneManager::SetActiveScene(&scene);
    ui = &scene.System<eng::ui::UiSystem>();
    ui->SetScreenSize(eng::Vec2(1920, 1080));
    canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
  }
  void TearDown() override { eng::SceneManager::SetActiveScene(nullptr); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      scene.Tick(1.f / 60.f);
      eng::Input::EndFrame();
    }
  }
  /// Runs frames until `s` seconds of game time have passed.
  void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

  eng::GameObject* Rect(const std::string& name, eng::GameObject* parent, eng::Vec2 pos = eng::Vec2(0),
                        eng::Vec2 size = eng::Vec2(200, 100)) {
    eng::GameObject* go = scene.CreateGameObject(name, &(parent ? parent : canvas)->transform());
    go->AddComponent<eng::ui::RectTransform>()->SetPlacement(eng::Vec2(0), pos, size);
    go->AddComponent<eng::ui::Image>();
    return go;
  }
  eng::ui::Button* Button(const std::string& name, eng::GameObject* parent = nullptr, eng::Vec2 pos = eng::Vec2(0)) {
    return Rect(name, parent, pos)->AddComponent<eng::ui::Button>();
  }
  eng::ui::Text* TextChild(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = scene.CreateGameObject(name, &parent->transform());
    go->AddComponent<eng::ui::RectTransform>();
    return go->AddComponent<eng::ui::Text>();
  }

  eng::Scene scene{"WidgetTest"};
  eng::ui::UiSystem* ui = nullptr;
  eng::GameObject* canvas = nullptr;
};
