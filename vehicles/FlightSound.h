#pragma once
// The engine note of a flying vehicle: one looping 3-D source that runs while the vehicle is
// flown, its pitch rising with the flight speed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng
class Vehicle;

class FlightSound : public eng::Component {
 public:
  eng::Handle<Vehicle> vehicle;
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::AudioSource> source;
  float minimumPitch = 0.8f, maximumPitch = 1.4f;
  /// Units per second at which the pitch reaches its maximum.
  float fullSpeed = 15;

  void Start() override;
  void Update() override;
};
