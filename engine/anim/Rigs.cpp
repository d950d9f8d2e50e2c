/*
 * Builds the bone trees from the top down, since each bone is created under an existing parent
 * object. Positions are local to that parent, so moving one bone carries everything below it
 * along. The builders return the top bone they made, not the root passed in.
 */
#include "engine/anim/Rigs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
// Creates the object in the parent's own scene and sets only its local position.
GameObject* Bone(GameObject& parent, std::string_view name, const Vec3& localPos) {
  GameObject* go = parent.GetScene()->CreateGameObject(std::string(name), &parent.transform());
  go->transform().SetLocalPosition(localPos);
  return go;
}
}  // namespace

GameObject* BuildHumanoidRig(GameObject& root) {
  GameObject* hips = Bone(root, rig::kHips, {0, 0.95f, 0});
  GameObject* spine = Bone(*hips, rig::kSpine, {0, 0.1f, 0});
  // Offsets add up along the chain: 0.95 + 0.1 + 0.6 puts the head 1.65 above the root.
  Bone(*spine, rig::kHead, {0, 0.6f, 0});
  GameObject* armL = Bone(*spine, rig::kArmL, {-0.24f, 0.5f, 0});
  Bone(*armL, rig::kForearmL, {0, -0.3f, 0});
  GameObject* armR = Bone(*spine, rig::kArmR, {0.24f, 0.5f, 0});
  Bone(*armR, rig::kForearmR, {0, -0.3f, 0});
  GameObject* legL = Bone(*hips, rig::kLegL, {-0.1f, -0.05f, 0});
  // The knee ends up at 0.95 - 0.05 - 0.45 = 0.45 above the root.
  Bone(*legL, rig::kShinL, {0, -0.45f, 0});
  GameObject* legR = Bone(*hips, rig::kLegR, {0.1f, -0.05f, 0});
  Bone(*legR, rig::kShinR, {0, -0.45f, 0});
  return hips;
}

GameObject* BuildQuadrupedRig(GameObject& root) {
  GameObject* body = Bone(root, rig::kBody, {0, 0.6f, 0});
  GameObject* neck = Bone(*body, rig::kNeck, {0, 0.1f, 0.45f});
  Bone(*neck, rig::kHead, {0, 0.2f, 0.1f});
  Bone(*body, rig::kLegFL, {-0.15f, -0.05f, 0.35f});
  Bone(*body, rig::kLegFR, {0.15f, -0.05f, 0.35f});
  Bone(*body, rig::kLegBL, {-0.15f, -0.05f, -0.35f});
  Bone(*body, rig::kLegBR, {0.15f, -0.05f, -0.35f});
  Bone(*body, rig::kTail, {0, 0.08f, -0.45f});
  return body;
}

GameObject* BuildArmsRig(GameObject& root) {
  GameObject* arms = Bone(root, rig::kArmsRoot, {0, 0, 0});
  GameObject* armL = Bone(*arms, rig::kArmL, {-0.14f, -0.22f, 0.3f});
  Bone(*armL, rig::kHandL, {0.04f, 0.02f, 0.22f});
  // The two arms are deliberately not mirror images: height and reach differ from the left side.
  GameObject* armR = Bone(*arms, rig::kArmR, {0.14f, -0.2f, 0.22f});
  GameObject* handR = Bone(*armR, rig::kHandR, {0, 0, 0.12f});
  Bone(*handR, rig::kWeapon, {0, 0.06f, 0.04f});
  return arms;
}

GameObject* BuildVehicleRig(GameObject& root) { return Bone(root, rig::kBody, {0, 0, 0}); }

}  // namespace eng
