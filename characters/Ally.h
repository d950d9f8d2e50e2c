#pragma once
// An armed character of the Allies tab.
#include "characters/ShooterCharacter.h"

class Ally : public ShooterCharacter {};
