#pragma once
// The game's one colour palette: warm, slightly desaturated tones that read well with flat
// shading and the gradient skies. Skies, the demo scene and default materials draw from it.
#include "engine/core/Math.h"

namespace eng::palette {

inline constexpr Color kCream{0.96f, 0.91f, 0.80f};
inline constexpr Color kSand{0.89f, 0.76f, 0.55f};
inline constexpr Color kTerracotta{0.84f, 0.45f, 0.31f};
inline constexpr Color kCoral{0.95f, 0.52f, 0.45f};
inline constexpr Color kMustard{0.93f, 0.73f, 0.29f};
inline constexpr Color kOlive{0.56f, 0.64f, 0.33f};
inline constexpr Color kGrass{0.45f, 0.66f, 0.38f};
inline constexpr Color kTeal{0.25f, 0.60f, 0.62f};
inline constexpr Color kSky{0.48f, 0.72f, 0.90f};
inline constexpr Color kNavy{0.20f, 0.27f, 0.42f};
inline constexpr Color kPlum{0.55f, 0.36f, 0.52f};
inline constexpr Color kSlate{0.42f, 0.46f, 0.52f};
inline constexpr Color kSnow{0.93f, 0.95f, 0.98f};
inline constexpr Color kCharcoal{0.18f, 0.18f, 0.21f};

}  // namespace eng::palette
