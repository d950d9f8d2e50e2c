/*
 * Wires the HUD's vehicle layouts to input bridges, then keeps them current each frame. Update
 * waits for the gameplay HUD, attaches to it, and from then on works through attached_. It first
 * matches the weapon slots to the layout shown, then looks up the driven vehicle to steer its
 * camera and print its speed. The bridges get their widgets by child name, so the names here must
 * match the layouts.
 */
#include "vehicles/VehicleHudLink.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/widgets/PressButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/OnScreenControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "player/controls/ButtonVolant.h"
#include "player/controls/VirtualCameraController.h"
#include "engine/core/Time.h"
#include "vehicles/CarInputHandle.h"
#include "vehicles/PlaneInputHandler.h"
#include "vehicles/TankInputHandler.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleFireInput.h"
#include "vehicles/VehicleKeys.h"

namespace {
// Null when the layout, the named child or its component is missing, so callers can pass on what
// they get and test it later.
template <class T>
T* Part(eng::GameObject* layout, const char* name) {
  if (!layout) return nullptr;
  eng::Transform* t = layout->transform().Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The hold buttons of the layouts (pedals, roll, boost, fire): the value rises in 0.2 s while
// held and falls as fast when released.
PressButton* Hold(eng::GameObject* layout, const char* name) {
  if (!layout) return nullptr;
  eng::Transform* t = layout->transform().Find(name);
  if (!t) return nullptr;
  eng::GameObject* go = t->gameObject();
  // A button that already has the component keeps its own rates; the ones below apply only to a
  // newly added one.
  if (auto* b = go->GetComponent<PressButton>()) return b;
  auto* b = go->AddComponent<PressButton>();
  b->increaseRate = 5;
  b->decreaseIfNoPress = true;
  b->decreaseRate = 5;
  return b;
}

// A held fire button writes the vehicles' on-screen fire control.
void FireButton(PressButton* b) {
  if (!b) return;
  // The control jumps straight to 1 on press and 0 on release, so firing doesn't wait for the
  // button's gradual value.
  b->SetOnPointerDownAction([] { eng::OnScreenControls::Set(VehicleFireInput::kOnScreenFire, {1, 0}); });
  b->SetOnPointerUpAction([] { eng::OnScreenControls::Set(VehicleFireInput::kOnScreenFire, {0, 0}); });
}
}  // namespace

// The first vehicle found that is driven and not dead. One that is dying is passed over even while
// its driver is still aboard.
Vehicle* VehicleHudLink::DrivenVehicle() {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  if (!scene) return nullptr;
  for (Vehicle* v : scene->FindObjectsOfType<Vehicle>())
    if (v->isDriving && !v->isDead) return v;
  return nullptr;
}

void VehicleHudLink::Attach(UIGameplay& hud) {
  // Recorded first, so later frames skip the attachment; a second run would add another set of
  // bridges to the same layouts.
  attached_ = &hud;
  if (eng::GameObject* car = hud.carUI.Get()) {
    auto* bridge = car->AddComponent<CarInputHandle>();
    bridge->keys = keys;
    bridge->buttonThrottle = Hold(car, "btnCarGas");
    bridge->buttonBrake = Hold(car, "btnCarBrake");
    bridge->buttonHandBrake = Hold(car, "btnCarHandBrake");
    if (eng::Transform* w = car->transform().Find("buttonVolant")) {
      auto* volant = w->gameObject()->AddComponent<ButtonVolant>();
      volant->image = Part<eng::ui::Image>(w->gameObject(), "VolantBar");
      // The callback holds a handle instead of the raw pointer and reads 0, wheel centred, when
      // the handle is empty.
      eng::Handle<ButtonVolant> wheel(volant);
      bridge->buttonVolant = [wheel] { return wheel ? wheel->Horizontal() : 0.f; };
    }
  }
  if (eng::GameObject* tank = hud.tankUI.Get()) {
    auto* bridge = tank->AddComponent<TankInputHandler>();
    bridge->keys = keys;
    bridge->_joystick = Part<eng::ui::Joystick>(tank, "tankJoystick");
    FireButton(Hold(tank, "btnTankFire"));
  }
  if (eng::GameObject* plane = hud.planeUI.Get()) {
    auto* bridge = plane->AddComponent<PlaneInputHandler>();
    bridge->keys = keys;
    bridge->joystick = Part<eng::ui::Joystick>(plane, "planeJoystick");
    bridge->input = hud.dragInput;
    bridge->btnRotateLeft = Hold(plane, "btnPlaneRollLeft");
    bridge->btnRotateRight = Hold(plane, "btnPlaneRollRight");
    bridge->btnNitro = Hold(plane, "btnPlaneNitro");
    bridge->btnFire = Hold(plane, "btnPlaneFire");
    // The plane's fire button serves twice: the bridge holds it, and its press and release also
    // write the on-screen fire control.
    FireButton(bridge->btnFire.Get());
  }
}

void VehicleHudLink::Update() {
  if (!attached_) {
    UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
    // No HUD yet: the next frame tries again.
    if (!hud) return;
    Attach(*hud);
  }
  UIGameplay* hud = attached_.Get();
  if (!hud) return;
  // The on-foot weapon slots make way for the vehicle controls while a vehicle layout shows.
  const std::string layout = hud->ActiveLayout();
  const bool vehicleShown = layout == "car" || layout == "tank" || layout == "plane";
  // Slots are touched only when the state flips, so other code can show or hide them in between
  // without being overruled every frame.
  if (vehicleShown != slotsHidden_) {
    slotsHidden_ = vehicleShown;
    for (const char* name : {"SpawnGunSlot", "MainGunSlot", "SpecialGunSlot"})
      if (eng::Transform* t = hud->transform().Find(name)) t->gameObject()->SetActive(!vehicleShown);
  }
  Vehicle* v = DrivenVehicle();
  // This return comes after the slot switch on purpose of order: with nobody driving, the weapon
  // slots must still come back.
  if (!v) return;
  // The drive camera orbits by the HUD's drag pad, and by the gamepad's look stick while it is
  // held (it eases back when let go, as after a drag).
  if (eng::GameObject* cam = v->driveCamera.Get())
    if (auto* orbit = cam->GetComponent<VirtualCameraController>()) {
      // A pad the camera already has is kept.
      if (!orbit->input) orbit->input = hud->dragInput;
      if (VehicleKeys* k = keys.Get()) {
        const eng::Vec2 look = k->Look();
        // Full stick turns the heading by 360 per second, so a 0.02 s frame adds 7.2. Scaling by
        // frame time keeps the turn rate the same at any frame rate.
        orbit->headingBias += look.x * 360.f * eng::Time::DeltaTime();
        // Pushing the look value positive lowers the camera's offset, by 10 units per second at
        // full stick, or 0.2 in a 0.02 s frame. The clamp holds the height within -10 and 10
        // however long the stick is held.
        orbit->followOffset.y = std::clamp(orbit->followOffset.y - look.y * 10.f * eng::Time::DeltaTime(), -10.f, 10.f);
      }
    }
  // Rounded to the nearest whole number, so 12.6 shows as 13 where a plain cast would show 12.
  const std::string text = std::to_string(int(std::lround(v->SpeedKmh()))) + " km/h";
  for (auto* layout : {hud->carUI.Get(), hud->tankUI.Get(), hud->planeUI.Get()})
    if (layout && layout->ActiveSelf())
      for (const char* name : {"txtCarSpeed", "txtTankSpeed", "txtPlaneSpeed"})
        if (auto* t = Part<eng::ui::Text>(layout, name)) t->text = text;
}
