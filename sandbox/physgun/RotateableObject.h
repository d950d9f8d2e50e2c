#pragma once
// Marker: a held object that carries one may be rotated, pulled and pushed from the HUD's
// rotation panel.
#include "engine/core/Component.h"

class RotateableObject : public eng::Component {};
