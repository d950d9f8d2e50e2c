#pragma once
// The four driving inputs: throttle, brake and handbrake 0..1, steering -1..1.
struct VDK_Inputs {
  float throttleInput = 0;
  float steerInput = 0;
  float brakeInput = 0;
  float handbrakeInput = 0;
};
