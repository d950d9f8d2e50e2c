#pragma once
// One palette per party, so a glance tells friend from foe: enemies wear brick red and
// charcoal, allies navy and sky blue, zombies rotten green and torn browns, neutrals and
// animals their natural colours. Kinds of a party vary their gear, not their palette.
#include "engine/core/Math.h"

struct PartyPalette {
  eng::Color shirt, pants, boots, accent, gear, skin;
};

namespace palettes {
inline constexpr PartyPalette kEnemy{{0.72f, 0.22f, 0.18f}, {0.25f, 0.24f, 0.26f}, {0.12f, 0.11f, 0.12f},
                                     {0.93f, 0.35f, 0.20f}, {0.30f, 0.28f, 0.26f}, {0.87f, 0.69f, 0.55f}};
inline constexpr PartyPalette kAlly{{0.22f, 0.40f, 0.72f}, {0.20f, 0.26f, 0.42f}, {0.14f, 0.14f, 0.18f},
                                    {0.48f, 0.76f, 0.95f}, {0.26f, 0.30f, 0.38f}, {0.87f, 0.69f, 0.55f}};
inline constexpr PartyPalette kZombie{{0.42f, 0.36f, 0.28f}, {0.30f, 0.28f, 0.36f}, {0.22f, 0.18f, 0.15f},
                                      {0.62f, 0.12f, 0.10f}, {0.35f, 0.32f, 0.27f}, {0.48f, 0.66f, 0.38f}};
inline constexpr PartyPalette kMonster{{0.16f, 0.14f, 0.20f}, {0.12f, 0.11f, 0.15f}, {0.08f, 0.08f, 0.1f},
                                       {0.95f, 0.15f, 0.12f}, {0.2f, 0.2f, 0.24f}, {0.24f, 0.22f, 0.28f}};
}  // namespace palettes
