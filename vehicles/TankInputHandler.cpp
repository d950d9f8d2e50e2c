/*
 * Merges the joystick with the keys and turns the result into input events, which VDK_InputManager
 * collects.
 */
#include "vehicles/TankInputHandler.h"

#include <algorithm>
#include <cmath>

#include "core/events/EventDispatcher.h"
#include "engine/ui/Joystick.h"
#include "vehicles/VehicleKeys.h"

void TankInputHandler::PostStick(eng::Vec2 stick) {
  const float v = std::clamp(stick.y, -1.f, 1.f), h = std::clamp(stick.x, -1.f, 1.f);
  // Both tests include zero, so a centred stick clears both pedals. A v of -0.4 posts throttle 0,
  // then brake 0.4.
  if (v >= 0) {
    Events::Post<EventID::InputBrake>(0.f);
    Events::Post<EventID::InputThrottle>(v);
  }
  if (v <= 0) {
    Events::Post<EventID::InputThrottle>(0.f);
    Events::Post<EventID::InputBrake>(std::fabs(v));
  }
  Events::Post<EventID::InputSteering>(h);
}

void TankInputHandler::Update() {
  eng::Vec2 stick = _joystick ? _joystick->Output() : eng::Vec2(0);
  if (VehicleKeys* k = keys.Get()) {
    const eng::Vec2 key = k->Stick();
    // The larger deflection wins on each axis separately: stick 0.3 against key -1 gives -1.
    if (std::fabs(key.x) > std::fabs(stick.x)) stick.x = key.x;
    if (std::fabs(key.y) > std::fabs(stick.y)) stick.y = key.y;
  }
  PostStick(stick);
}
