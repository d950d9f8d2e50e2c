#pragma once
// A part that spins about one of its own axes while its vehicle is driven (rotors, propellers).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Vehicle;

class AutoRotateObject : public eng::Component {
 public:
  enum class Axis { X, Y, Z };
  Axis rotationAxis = Axis::Y;
  /// Degrees per second.
  float rotationSpeed = 50;
  eng::Handle<Vehicle> vehicle;

  void Awake() override;
  void Update() override;
};
