#pragma once
// Marks the backroom body for the key pick-ups; it reacts to nothing itself.
#include "player/body/BasePlayerTrigger.h"

class BackroomPlayerTrigger : public BasePlayerTrigger {};
