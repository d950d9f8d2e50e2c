/*
 * Builds the touch controls in code as one canvas: a full-screen look pad first, then the joystick
 * area, then the action buttons. Creation order matters, because later siblings lie in front and
 * take the touches that would otherwise reach the pad. The joystick and buttons only write named
 * on-screen controls, so their names must match the "<OnScreen>/…" bindings of the input actions.
 * The finished root is remembered in s_layer, from where it can be handed to the screen manager at
 * build time or later.
 */
#include "player/controls/PlayerControlsLayout.h"

#include <string>

#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "player/controls/FP_Button.h"
#include "player/controls/FlyTimeFill.h"
#include "player/controls/LookPad.h"
#include "player/motion/CameraLook.h"

namespace PlayerControlsLayout {
namespace {

// A handle and not a pointer, so that Layer() gives nullptr once the layer has been destroyed.
eng::Handle<eng::GameObject> s_layer;

eng::GameObject* Widget(eng::Scene& scene, const std::string& name, eng::GameObject* parent) {
  eng::GameObject* go = scene.CreateGameObject(name, &parent->transform());
  go->AddComponent<eng::ui::RectTransform>();
  return go;
}

// Gives the object a round picture; `raycast` decides whether it catches touches or lets them
// through to what lies behind.
eng::ui::Image* Picture(eng::GameObject* go, eng::Color color, bool raycast) {
  auto* img = go->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprites::Find("circle");
  img->color = color;
  img->raycastTarget = raycast;
  return img;
}

FP_Button* Button(eng::Scene& scene, eng::GameObject* parent, const char* control, eng::Vec2 pos, float size,
                  LookPad* pad) {
  eng::GameObject* go = Widget(scene, std::string("btn") + control, parent);
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  // Offsets are negative because the button's own bottom-right corner is placed from the parent's.
  // Fire at (-420, -190) with size 200 spans 420 to 620 units from the right edge and 190 to 390
  // from the bottom.
  rt->anchorMin = rt->anchorMax = rt->pivot = eng::Vec2(1, 1);  // from the bottom-right corner
  rt->anchoredPosition = pos;
  rt->sizeDelta = eng::Vec2(size);
  Picture(go, eng::Color{1, 1, 1, 0.35f}, true);
  go->AddComponent<eng::ui::CanvasGroup>();
  eng::GameObject* label = Widget(scene, "Label", go);
  label->GetComponent<eng::ui::RectTransform>()->SetStretch();
  auto* text = label->AddComponent<eng::ui::Text>();
  text->text = control;
  // The label covers the whole button, so it must not catch the touches meant for it.
  text->raycastTarget = false;
  auto* b = go->AddComponent<FP_Button>();
  b->controlName = control;
  b->lookpad = pad;
  b->defaultAlpha = 0.8f;
  b->activeAlpha = 1.f;
  return b;
}

}  // namespace

eng::GameObject* Build(eng::Scene& scene, CameraLook* look) {
  eng::GameObject* root = scene.CreateGameObject("PlayerControls");
  root->AddComponent<eng::ui::RectTransform>()->SetStretch();
  root->AddComponent<eng::ui::Canvas>()->sortOrder = -10;

  // The look pad takes every touch the other controls do not.
  eng::GameObject* padGo = Widget(scene, "LookPad", root);
  padGo->GetComponent<eng::ui::RectTransform>()->SetStretch();
  // Alpha 0 keeps the pad invisible, while raycast stays on so that it still receives touches.
  Picture(padGo, eng::Color{0, 0, 0, 0}, true)->sprite = nullptr;
  auto* pad = padGo->AddComponent<LookPad>();
  if (look) look->lookPad = pad;

  // The joystick area: the lower left, in front of the pad.
  eng::GameObject* area = Widget(scene, "MoveJoystick", root);
  auto* areaRt = area->GetComponent<eng::ui::RectTransform>();
  // With y running downward, these anchors cover the left 40% of the screen and its lower 65%. The
  // zero sizeDelta below adds nothing to that.
  areaRt->anchorMin = eng::Vec2(0, 0.35f);
  areaRt->anchorMax = eng::Vec2(0.4f, 1);
  areaRt->sizeDelta = eng::Vec2(0);
  Picture(area, eng::Color{0, 0, 0, 0}, true)->sprite = nullptr;
  eng::GameObject* ring = Widget(scene, "Ring", area);
  ring->GetComponent<eng::ui::RectTransform>()->sizeDelta = eng::Vec2(240);
  Picture(ring, eng::Color{1, 1, 1, 0.25f}, false);
  eng::GameObject* stick = Widget(scene, "Stick", ring);
  stick->GetComponent<eng::ui::RectTransform>()->sizeDelta = eng::Vec2(100);
  Picture(stick, eng::Color{1, 1, 1, 0.6f}, false);
  auto* js = area->AddComponent<eng::ui::Joystick>();
  js->mode = eng::ui::JoystickMode::Floating;
  // Half the ring's 240, so the stick's centre can travel as far as the rim.
  js->movementRange = 120;
  js->controlName = "Move";
  js->ring = ring->GetComponent<eng::ui::RectTransform>();
  js->stick = stick->GetComponent<eng::ui::RectTransform>();

  // Action buttons over the right thumb, left of the HUD's weapon column.
  Button(scene, root, "Fire", eng::Vec2(-420, -190), 200, pad)->Dynamic = true;
  Button(scene, root, "Aim", eng::Vec2(-680, -150), 140, pad);
  Button(scene, root, "Reload", eng::Vec2(-700, -340), 120, pad);
  Button(scene, root, "Jump", eng::Vec2(-420, -420), 140, pad);
  Button(scene, root, "Crouch", eng::Vec2(-600, -520), 120, pad);
  FP_Button* fly = Button(scene, root, "Fly", eng::Vec2(-400, -610), 130, pad);
  // The jetpack's flying time left fills the button round its rim.
  eng::GameObject* fillGo = Widget(scene, "FlyTime", fly->gameObject());
  fillGo->GetComponent<eng::ui::RectTransform>()->SetStretch();
  eng::ui::Image* fill = Picture(fillGo, eng::Color{1.f, 0.78f, 0.2f, 0.55f}, false);
  fill->type = eng::ui::ImageType::Filled;
  fill->fillMethod = eng::ui::FillMethod::Radial360;
  fillGo->AddComponent<FlyTimeFill>()->fill = fill;
  // Button() has already added the label, so the fill is moved to the front of the sibling list to
  // be drawn behind the text.
  fillGo->transform().SetSiblingIndex(0);

  // Must be set before RegisterWithScreens, which reads the layer from here. A second Build
  // replaces the handle but leaves the earlier layer in the scene.
  s_layer = root;
  RegisterWithScreens();
  return root;
}

eng::GameObject* Layer() { return s_layer.Get(); }

void RegisterWithScreens() {
  eng::GameObject* layer = s_layer.Get();
  if (!layer || !UIManager::Exists()) return;
  UIManager* ui = UIManager::Ins();
  // Registers only when the manager holds something other than this layer, so repeated calls
  // change nothing.
  if (ui && ui->PlayerUI() != layer) ui->RegisterPlayerUI(layer);
}

}  // namespace PlayerControlsLayout
