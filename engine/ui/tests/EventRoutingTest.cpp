// Pointer routing: the top-most widget takes a tap; blocked and non-interactable widgets;
// several fingers at once; hold buttons; scripted taps through the same path.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragPad.h"
#include "engine/ui/Joystick.h"

namespace eng::ui {
namespace {

using EventRoutingTest = UiFixture;

// The buttons overlap on purpose, so each tap lands on two or more at once and the counters show
// which one took it.
TEST_F(EventRoutingTest, TapReachesTopMostWidgetAcrossSiblingsAndCanvases) {
  GameObject* back = MakeCanvas("Back", 0);
  int under = 0, over = 0, front = 0;
  MakeButton("under", back, Vec2(100, 100), Vec2(200, 100), &under);
  MakeButton("over", back, Vec2(150, 100), Vec2(200, 100), &over);  // later sibling: on top
  // The point lies in both buttons: under spans x 100 to 300 and over spans 150 to 350.
  Tap(Vec2(175, 150));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);

  // A canvas with a higher sort order is in front even though it comes first in the scene.
  GameObject* top = MakeCanvas("Top", 5);
  // Top moves to the first root, where hierarchy order alone would draw it behind Back. Only its
  // sort order, 5 against 0, can put it in front.
  scene_.RootsMutable().erase(std::find(scene_.RootsMutable().begin(), scene_.RootsMutable().end(), &top->transform()));
  scene_.RootsMutable().insert(scene_.RootsMutable().begin(), &top->transform());
  MakeButton("front", top, Vec2(160, 120), Vec2(20, 20), &front);
  // All three buttons contain this point, so over staying at 1 shows that the front canvas took
  // the tap alone.
  Tap(Vec2(170, 130));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(over, 1);

  // Bringing the lower sibling to the front changes who takes the tap.
  scene_.Find("under")->GetComponent<RectTransform>()->BringToFront();
  // The front button ends at x 180, so this point tests only the order of the two siblings in
  // Back.
  Tap(Vec2(210, 150));
  EXPECT_EQ(under, 1);
}

TEST_F(EventRoutingTest, BlockedGroupsPassThroughAndDisabledWidgetsDoNotFire) {
  GameObject* c = MakeCanvas("C");
  int below = 0, blocked = 0, disabled = 0;
  MakeButton("below", c, Vec2(0, 0), Vec2(400, 400), &below);
  Button* b = MakeButton("blocked", c, Vec2(0, 0), Vec2(200, 200), &blocked);
  b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(Vec2(50, 50));
  EXPECT_EQ(blocked, 0);
  EXPECT_EQ(below, 1) << "a group that does not block raycasts lets the tap through";

  Button* d = MakeButton("disabled", c, Vec2(250, 250), Vec2(100, 100), &disabled);
  d->interactable = false;
  // This point is outside the blocked button (0 to 200) but inside both disabled (250 to 350) and
  // below (0 to 400).
  Tap(Vec2(300, 300));
  EXPECT_EQ(disabled, 0);
  EXPECT_EQ(below, 1) << "a disabled button still covers what is under it";

  // A non-interactable group disables its subtree; an inactive object is not there at all.
  d->interactable = true;
  d->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(Vec2(300, 300));
  EXPECT_EQ(disabled, 0);
  d->gameObject()->SetActive(false);
  Tap(Vec2(300, 300));
  // The count is one from the first tap and one from the last. A tap leaking through the
  // non-interactable group would have made it 3.
  EXPECT_EQ(below, 2);
}

TEST_F(EventRoutingTest, ReleaseOutsideTheButtonDoesNotClick) {
  GameObject* c = MakeCanvas("C");
  int clicks = 0;
  Button* b = MakeButton("b", c, Vec2(0, 0), Vec2(100, 100), &clicks);
  Input::InjectTouch(0, PointerPhase::Down, Vec2(50, 50));
  // The press gets a frame of its own so that IsPressed can be seen before the release is routed.
  Frame();
  EXPECT_TRUE(b->IsPressed());
  Input::InjectTouch(0, PointerPhase::Move, Vec2(500, 500));
  Input::InjectTouch(0, PointerPhase::Up, Vec2(500, 500));
  Frame();
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, HoldButtonIsPressedEveryFrameUntilReleased) {
  GameObject* c = MakeCanvas("C");
  Button* pedal = MakeButton("pedal", c, Vec2(0, 0), Vec2(100, 100), nullptr);
  int downs = 0, ups = 0, heldFrames = 0;
  pedal->onPointerDown.AddListener([&](const PointerEventData&) { ++downs; });
  pedal->onPointerUp.AddListener([&](const PointerEventData&) { ++ups; });
  int id = ui_->Press("pedal");
  // Press returns -1 when it finds no widget, and the Release below needs a real pointer id.
  ASSERT_GE(id, 0);
  for (int i = 0; i < 30; ++i) {
    Frame();
    // The press is routed at the start of the first Frame(), so the first pass already counts and
    // the total is 30, not 29.
    heldFrames += pedal->IsPressed();
  }
  // Release only queues the finger's lift. The up event reaches the button in the Frame() that
  // follows.
  ui_->Release(id);
  Frame();
  EXPECT_EQ(heldFrames, 30);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(pedal->IsPressed());
}

TEST_F(EventRoutingTest, TwoFingersDriveAJoystickAndADragPadAtOnce) {
  GameObject* c = MakeCanvas("C");
  GameObject* padObj = MakeRect("pad", c, Vec2(0, 0), Vec2(1920, 1080));
  auto* pad = padObj->AddComponent<DragPad>();
  // The stick area comes after the full-screen pad, so it wins the bottom-left region (x 0 to 600,
  // y 540 to 1080) and the pad keeps the rest.
  GameObject* area = MakeRect("stickArea", c, Vec2(0, 540), Vec2(600, 540));
  auto* js = area->AddComponent<Joystick>();
  js->movementRange = 120;
  js->controlName = "leftStick";
  GameObject* ring = scene_.CreateGameObject("Ring", &area->transform());
  ring->AddComponent<RectTransform>()->sizeDelta = Vec2(240);
  GameObject* stick = scene_.CreateGameObject("Stick", &ring->transform());
  stick->AddComponent<RectTransform>()->sizeDelta = Vec2(100);
  js->ring = ring->GetComponent<RectTransform>();
  js->stick = stick->GetComponent<RectTransform>();
  Frame();
  EXPECT_FALSE(ring->ActiveSelf()) << "a floating stick hides until touched";

  // Both presses are queued before one Frame(), so the two pointers start together and must be
  // tracked by their own ids.
  Input::InjectTouch(0, PointerPhase::Down, Vec2(300, 800));   // joystick finger
  Input::InjectTouch(1, PointerPhase::Down, Vec2(1400, 500));  // look finger
  Frame();
  EXPECT_TRUE(ring->ActiveSelf());
  EXPECT_TRUE(ui_->IsPointerOverUi(0));
  Input::InjectTouch(0, PointerPhase::Move, Vec2(300 + 240, 800));
  // Screen y grows downwards, so going from 500 to 480 is a move of 20 up, which the pad reports
  // as +20.
  Input::InjectTouch(1, PointerPhase::Move, Vec2(1430, 480));
  Frame();
  EXPECT_EQ(js->Output(), Vec2(1, 0)) << "240 units right clamps to the 120 range";
  EXPECT_EQ(pad->Delta(), Vec2(30, 20)) << "pad delta is this frame's move, +y up";
  Frame();
  EXPECT_EQ(pad->Delta(), Vec2(0)) << "no movement, no delta";
  EXPECT_EQ(js->Output(), Vec2(1, 0)) << "the stick holds while its finger stays";

  // Output counts from where the finger went down, (300, 800), not from the centre of the area.
  // The offset is 60 right and 60 up, and 60 / 120 gives 0.5 on each axis, short of the clamp.
  Input::InjectTouch(0, PointerPhase::Move, Vec2(300 + 60, 800 - 60));
  Frame();
  EXPECT_NEAR(js->Output().x, 0.5f, 1e-5f);
  EXPECT_NEAR(js->Output().y, 0.5f, 1e-5f) << "up on screen is +y";
  Input::InjectTouch(0, PointerPhase::Up, Vec2(360, 740));
  Frame();
  EXPECT_EQ(js->Output(), Vec2(0));
  EXPECT_TRUE(pad->IsPressed()) << "lifting one finger leaves the other";
  Input::InjectTouch(1, PointerPhase::Up, Vec2(1430, 480));
  Frame();
  EXPECT_FALSE(pad->IsPressed());
}

TEST_F(EventRoutingTest, ScriptedTapFindsFrontMostInteractableWidgetByName) {
  GameObject* back = MakeCanvas("Back", 0);
  GameObject* front = MakeCanvas("Front", 1);
  int backClicks = 0, frontClicks = 0;
  MakeButton("btnStart", back, Vec2(0, 0), Vec2(100, 100), &backClicks);
  Button* fb = MakeButton("btnStart", front, Vec2(500, 0), Vec2(100, 100), &frontClicks);
  // True means only that the tap was queued. The click happens in the next Frame().
  EXPECT_TRUE(ui_->Tap("btnStart"));
  Frame();
  EXPECT_EQ(frontClicks, 1);
  // With the front button out of the search, the name resolves to the one in Back, and nothing in
  // Front covers its centre at (50, 50).
  fb->interactable = false;
  EXPECT_TRUE(ui_->Tap("btnStart"));
  Frame();
  EXPECT_EQ(backClicks, 1) << "a disabled widget is skipped for the next of that name";

  EXPECT_FALSE(ui_->Tap("btnNothing"));
  // A widget hidden under another cannot be tapped by name.
  MakeRect("cover", front, Vec2(0, 0), Vec2(200, 200));
  // The cover sits in Front over (50, 50), where the remaining candidate would be tapped. No
  // Frame() has run since it was made, so Tap must take the new widget into account by itself.
  EXPECT_FALSE(ui_->Tap("btnStart"));
  EXPECT_TRUE(Log::Contains("covered by cover"));
}

TEST_F(EventRoutingTest, ScriptedDragMovesThroughFramesAndEnds) {
  GameObject* c = MakeCanvas("C");
  auto* pad = MakeRect("pad", c, Vec2(0, 0), Vec2(1920, 1080))->AddComponent<DragPad>();
  ui_->Drag(Vec2(100, 100), Vec2(200, 100), 0.5f);
  float total = 0;
  bool sawPress = false;
  // The drag lasts 0.5 s, about 30 frames at 1/60 s. The extra frames leave room for the lift to
  // be routed.
  for (int i = 0; i < 40; ++i) {
    Frame();
    // The pad's delta covers one frame only, so the sum must equal the whole 100-pixel path. A
    // lost or repeated step would show up here.
    total += pad->Delta().x;
    sawPress |= pad->IsPressed();
  }
  EXPECT_TRUE(sawPress);
  EXPECT_FALSE(pad->IsPressed());
  EXPECT_FALSE(ui_->IsScriptedDragRunning());
  EXPECT_NEAR(total, 100.f, 1e-3f);
}

}  // namespace
}  // namespace eng::ui
