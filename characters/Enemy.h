#pragma once
// An armed character of the Enemies tab.
#include "characters/ShooterCharacter.h"

class Enemy : public ShooterCharacter {};
