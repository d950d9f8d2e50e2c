// The touch controls through the real event routing: two fingers move and look at once, an
// action button turns the view when dragged, the Dynamic fire button follows its finger, the
// steering wheel and the follow camera.
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "player/controls/ButtonVolant.h"
#include "player/controls/CameraFollow.h"
#include "player/controls/FP_Button.h"
#include "player/controls/LookPad.h"
#include "player/controls/PlayerControlsLayout.h"
#include "player/motion/CameraLook.h"
#include "tests/player/PlayerTestScene.h"

using eng::PointerPhase;

// Injects touches into a control layer built over the live player scene and reads the outcome from
// the character, the camera look and the widgets. SetUp fixes the screen at 1920 by 1080 before
// building the layer, because several tests press at literal screen positions. The finger index
// ties Down, Move and Up into one gesture, which lets two gestures run side by side. Touches are
// checked only after at least one frame has run.
class TouchControlsTest : public PlayerTestScene {
 protected:
  void SetUp() override {
    PlayerTestScene::SetUp();
    scene.System<eng::ui::UiSystem>().SetScreenSize(eng::Vec2(1920, 1080));
    look = body->GetComponent<CameraLook>();
    layer = PlayerControlsLayout::Build(scene, look);
    pad = layer->GetComponentInChildren<LookPad>();
    Frames(30);
  }
  // Buttons are told apart by the control they drive and the first match wins. Null means the
  // layout has no such button, so assert on the result before using it.
  FP_Button* ButtonOf(const char* control) {
    for (FP_Button* b : layer->GetComponentsInChildren<FP_Button>())
      if (b->controlName == control) return b;
    return nullptr;
  }
  CameraLook* look = nullptr;
  eng::GameObject* layer = nullptr;
  LookPad* pad = nullptr;
};

TEST_F(TouchControlsTest, TwoFingersMoveAndLookAtOnce) {
  const float yaw0 = look->Yaw();
  const float z0 = body->transform().Position().z;
  eng::Input::InjectTouch(0, PointerPhase::Down, {300, 800});   // the joystick's half
  eng::Input::InjectTouch(1, PointerPhase::Down, {1200, 300});  // the look pad
  Frames(1);
  for (int i = 1; i <= 30; ++i) {
    // Screen y shrinks upwards: the last step puts this finger at 800 - 120 = 680 and the other at
    // 1200 + 150 = 1350, the places where they are lifted later.
    eng::Input::InjectTouch(0, PointerPhase::Move, {300, 800 - 4.f * float(i)});  // stick pushed up
    eng::Input::InjectTouch(1, PointerPhase::Move, {1200 + 5.f * float(i), 300});  // dragging right
    Frames(1);
  }
  EXPECT_GT(character->GetInputMovement().y, 0.9f) << "120 units up is a full push forward";
  EXPECT_NEAR(character->GetInputMovement().x, 0.f, 1e-4f);
  // Neither finger moves during this half second, but the stick stays pushed, so the body goes on
  // walking.
  Seconds(0.5f);
  EXPECT_GT(look->Yaw() - yaw0, 1.f) << "the look finger turned the body right";
  EXPECT_GT(body->transform().Position().z - z0, 0.5f) << "the stick finger walked it forward meanwhile";
  // Letting the look finger go stops the turn at once, the stick keeps going.
  eng::Input::InjectTouch(1, PointerPhase::Up, {1350, 300});
  Frames(2);
  // Read two frames after the release. Ten more frames must leave the yaw equal, so no smoothing
  // may carry the turn on.
  const float yaw1 = look->Yaw();
  Frames(10);
  EXPECT_FLOAT_EQ(look->Yaw(), yaw1);
  EXPECT_GT(character->GetInputMovement().y, 0.9f);
  eng::Input::InjectTouch(0, PointerPhase::Up, {300, 680});
  Frames(2);
  EXPECT_EQ(character->GetInputMovement(), eng::Vec2(0));
}

TEST_F(TouchControlsTest, DraggingTheDynamicFireButtonTurnsTheViewAndItSnapsBack) {
  FP_Button* fire = ButtonOf("Fire");
  ASSERT_NE(fire, nullptr);
  ASSERT_TRUE(fire->Dynamic);
  auto* rt = fire->GetComponent<eng::ui::RectTransform>();
  // Measured before the press, because the button moves with the finger afterwards. Pressing its
  // centre lets the finger's x double as the expected centre of the button.
  const eng::ui::Rect r = rt->ScreenRect();
  const eng::Vec2 press = r.Min() + r.Size() * 0.5f;
  const float yaw0 = look->Yaw();
  eng::Input::InjectTouch(0, PointerPhase::Down, press);
  Frames(1);
  EXPECT_TRUE(fire->IsPressed());
  EXPECT_TRUE(pad->IsOverride()) << "the pad takes the button's drag";
  for (int i = 1; i <= 10; ++i) {
    eng::Input::InjectTouch(0, PointerPhase::Move, press + eng::Vec2(-8.f * float(i), 0));
    Frames(1);
    // The pad holds 1.5 times the button's drag of this frame.
    EXPECT_NEAR(pad->RawInput().x, -8.f * 1.5f, 1e-3f);
  }
  EXPECT_LT(look->Yaw(), yaw0 - 0.5f) << "dragging left while holding fire turns left";
  const eng::ui::Rect moved = rt->ScreenRect();
  EXPECT_NEAR(moved.Center().x, press.x - 80.f, 2.f) << "the button follows its finger";
  // Lifted at the far end of the drag, 80 to the left, so the way back is the button's own doing
  // and not the finger's.
  eng::Input::InjectTouch(0, PointerPhase::Up, press + eng::Vec2(-80, 0));
  Frames(2);
  EXPECT_FALSE(pad->IsOverride());
  EXPECT_EQ(rt->anchoredPosition, fire->DefaultPosition()) << "back in its place on release";
  EXPECT_NEAR(rt->ScreenRect().Center().x, press.x, 1e-3f);
}

TEST_F(TouchControlsTest, SteeringWheelAndFollowCamera) {
  eng::GameObject* wheelGo = scene.CreateGameObject("Wheel", &layer->transform());
  auto* wrt = wheelGo->AddComponent<eng::ui::RectTransform>();
  wrt->SetPlacement(eng::Vec2(0), eng::Vec2(100, 100), eng::Vec2(300, 300));
  wheelGo->AddComponent<eng::ui::Image>();
  auto* wheel = wheelGo->AddComponent<ButtonVolant>();
  Frames(1);
  eng::Input::InjectTouch(3, PointerPhase::Down, {250, 250});
  eng::Input::InjectTouch(3, PointerPhase::Move, {250 + 75, 250});
  Frames(1);
  EXPECT_NEAR(wheel->Horizontal(), 0.5f, 1e-3f) << "half the full-turn drag";
  // 75 gave 0.5, so a full turn takes a drag of 150. 1000 is far beyond that and the value has to
  // stop at 1.
  eng::Input::InjectTouch(3, PointerPhase::Move, {250 + 1000, 250});
  Frames(1);
  EXPECT_FLOAT_EQ(wheel->Horizontal(), 1.f);
  eng::Input::InjectTouch(3, PointerPhase::Up, {1250, 250});
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(wheel->Horizontal(), 0.f) << "it springs back";

  eng::GameObject* target = scene.CreateGameObject("Rocket");
  target->transform().SetPosition({10, 5, 10});
  eng::GameObject* camGo = scene.CreateGameObject("FollowCam");
  auto* follow = camGo->AddComponent<CameraFollow>();
  follow->RegisterTarget(target);
  Seconds(3);
  // The camera belongs behind the target by distance and above it by height. The target is not
  // rotated, so the world's forward serves as its own.
  eng::Vec3 place = eng::Vec3(10, 5, 10) - eng::kForward * follow->distance + eng::kUp * follow->height;
  EXPECT_LT(glm::distance(camGo->transform().Position(), place), 0.05f);
  eng::Vec3 toTarget = glm::normalize(target->transform().Position() - camGo->transform().Position());
  // A dot product of 0.999 allows an error of about 2.6 degrees.
  EXPECT_GT(glm::dot(camGo->transform().Forward(), toTarget), 0.999f) << "looking at it";
  // Removed before the target jumps about 57 units away, so a camera still following would end up
  // far outside the 0.05 allowed below.
  follow->RemoveTarget();
  target->transform().SetPosition({50, 5, 50});
  Seconds(1);
  EXPECT_LT(glm::distance(camGo->transform().Position(), place), 0.05f) << "no target: it stays";
}
