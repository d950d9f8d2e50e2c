#pragma once
// The bone hierarchies the procedural clips animate. A rig is a tree of empty child objects
// under the animated object, found by name; the renderer attaches meshes to the bones. Every
// clip writes relative to the rest placement the builders give, so a rig of other proportions
// (same names) still animates sensibly.
//
// Humanoid (about 1.8 units tall, feet at the root's origin, facing +Z):
//   Hips ─┬─ Spine ─┬─ Head
//         │         ├─ ArmL ── ForearmL        (arms hang along −Y from the shoulders)
//         │         └─ ArmR ── ForearmR
//         ├─ LegL ── ShinL                     (legs hang along −Y from the hip joints)
//         └─ LegR ── ShinR
// Quadruped (body about 0.6 above the ground, facing +Z):
//   Body ─┬─ Neck ── Head
//         ├─ LegFL, LegFR, LegBL, LegBR        (front/back, left/right; hang along −Y)
//         └─ Tail
// First-person arms (under the weapon camera, looking along +Z):
//   ArmsRoot ─┬─ ArmL ── HandL
//             └─ ArmR ── HandR ── Weapon       (the weapon model's socket)
// Vehicle: one bone, Body, under the vehicle (the visible hull; wheels are not bones).
#include <string_view>

namespace eng {

class GameObject;

namespace rig {
inline constexpr std::string_view kHips = "Hips", kSpine = "Spine", kHead = "Head";
inline constexpr std::string_view kArmL = "ArmL", kForearmL = "ForearmL", kArmR = "ArmR", kForearmR = "ForearmR";
inline constexpr std::string_view kLegL = "LegL", kShinL = "ShinL", kLegR = "LegR", kShinR = "ShinR";
inline constexpr std::string_view kBody = "Body", kNeck = "Neck", kTail = "Tail";
inline constexpr std::string_view kLegFL = "LegFL", kLegFR = "LegFR", kLegBL = "LegBL", kLegBR = "LegBR";
inline constexpr std::string_view kArmsRoot = "ArmsRoot", kHandL = "HandL", kHandR = "HandR", kWeapon = "Weapon";
}  // namespace rig

/// Creates the humanoid bones under root at their rest placement; returns the Hips object.
GameObject* BuildHumanoidRig(GameObject& root);
/// Creates the four-legged bones under root; returns the Body object.
GameObject* BuildQuadrupedRig(GameObject& root);
/// Creates the first-person arm bones under root; returns the ArmsRoot object.
GameObject* BuildArmsRig(GameObject& root);
/// Creates the single hull bone of a vehicle under root; returns the Body object.
GameObject* BuildVehicleRig(GameObject& root);

}  // namespace eng
