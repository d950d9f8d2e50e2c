/*
 * Adds a yaw step scaled by frame time, independent of frame rate.
 */
#include "vehicles/AutoRotateY.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AutoRotateY::Update() { transform().Rotate({0, rotationSpeed * eng::Time::DeltaTime(), 0}); }
