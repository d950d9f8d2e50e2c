#pragma once
// A flat sandbox world with the vehicles' input manager, for tests of placed vehicles: builds
// any kind of the Vehicles category (model, then the vehicles' own step) standing on the
// ground, and drives it by posting the four input events as the HUD bridges do.
#include <any>
#include <map>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/models/SpawnModels.h"
#include "tests/support/FlatWorld.h"
#include "vehicles/VDK_Drivetrain.h"
#include "vehicles/VDK_InputManager.h"
#include "vehicles/VDK_InputProcessor.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleSetup.h"

class VehicleWorld : public FlatWorld {
 protected:
  void BuildWorld() override {
    S().CreateGameObject("VDK_InputManager")->AddComponent<VDK_InputManager>();
    GameManager::ChangeState(GameState::Editor);
  }

  /// A vehicle of `type` at `pos`, every field set before it wakes.
  Vehicle* Place(SpawnItemType type, eng::Vec3 pos = eng::Vec3(0)) {
    S().BeginConstruction();
    eng::GameObject* root = S().CreateGameObject(std::string(eng::EnumName(type)));
    root->transform().SetPosition(pos);
    BuildSpawnModel(*root, type);
    Vehicle* v = SetupVehicle(*root, SpawnItemCategory::Vehicles, type);
    S().EndConstruction();
    return v;
  }

  /// Posts the four inputs (as a HUD bridge does each frame) for `seconds`.
  void Drive(float throttle, float brake, float steer, float handbrake, float seconds) {
    for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) {
      Post(throttle, brake, steer, handbrake);
      Frames(1);
    }
  }
  void Post(float throttle, float brake, float steer, float handbrake) {
    EventDispatcher* hub = EventDispatcher::Ins();
    hub->Post<EventID::InputThrottle>(throttle);
    hub->Post<EventID::InputBrake>(brake);
    hub->Post<EventID::InputSteering>(steer);
    hub->Post<EventID::InputHandBrake>(handbrake);
  }
  /// Records every payload of an event from now on.
  std::vector<std::any>& Record(EventID id) {
    auto& list = recorded_[int(id)];
    EventDispatcher::Ins()->ListenRaw(id, nullptr, int(id), [&list](const std::any& p) { list.push_back(p); });
    return list;
  }
  static VDK_Drivetrain& Drivetrain(Vehicle& v) { return *v.GetComponent<VDK_Drivetrain>(); }
  static eng::Rigidbody& Body(Vehicle& v) { return *v.GetComponent<eng::Rigidbody>(); }

 private:
  std::map<int, std::vector<std::any>> recorded_;
};
