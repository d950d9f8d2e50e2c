/*
 * Rotates its object about one chosen axis while the vehicle, set beforehand or found among the
 * parents on waking, is being driven; without a vehicle it stays still.
 */
#include "vehicles/AutoRotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "vehicles/Vehicle.h"

void AutoRotateObject::Awake() {
  if (!vehicle) vehicle = gameObject()->GetComponentInParent<Vehicle>();
}

void AutoRotateObject::Update() {
  Vehicle* v = vehicle.Get();
  if (!v || !v->isDriving) return;
  const float d = rotationSpeed * eng::Time::DeltaTime();
  transform().Rotate(rotationAxis == Axis::X ? eng::Vec3(d, 0, 0)
                     : rotationAxis == Axis::Y ? eng::Vec3(0, d, 0)
                                               : eng::Vec3(0, 0, d));
}
