/*
 * Turns a spawn kind into a physical object on a root supplied by the caller. FamilyOf sorts the
 * kind, then BuildSpawnModel has that family's builder add the visible parts and uses the size it
 * reports to shape the collider and, for people and props, the mass. Each branch adds the
 * Rigidbody last, after the shape it carries. RegisterSpawnModels hands the whole step to the
 * spawn templates, and no state is kept here between calls.
 */
#include "sandbox/models/SpawnModels.h"

#include <algorithm>

#include "core/data/NextbotType.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CompoundBoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/models/CreatureModels.h"
#include "sandbox/models/HumanoidModels.h"
#include "sandbox/models/ItemModels.h"
#include "sandbox/models/NextbotFaces.h"
#include "sandbox/models/PropModels.h"
#include "sandbox/models/VehicleModels.h"

using eng::Vec3;

namespace {

using T = SpawnItemType;

// Kilograms. The default covers the ordinary cars and the lighter platform vehicles, so a new
// vehicle kind weighs 1400 until it gets a case.
float VehicleMass(T t) {
  switch (t) {
    case T::T72: case T::DesertTank: return 40000;
    case T::MonsterTruck: return 4000;
    case T::CarTruck: return 2200;
    case T::Plane: return 3000;
    case T::VehicleHelicopter: return 2500;
    case T::Motorbike: return 200;
    case T::AirBoard: return 20;
    case T::RidingWorm: return 8000;
    case T::PlatformTrack1: case T::PlatformTrack2: return 6000;
    default: return 1400;
  }
}

// Each kind that FamilyOf calls a Bomb has its own case, so the default serves only a kind added
// there and not here.
float BombMass(T t) {
  switch (t) {
    case T::Barrel: return 60;
    case T::Tomahawk: return 1500;
    case T::AIM120: return 150;
    case T::GBU12: return 230;
    case T::Mortar: return 4;
    case T::CatUxo: return 10;
    case T::Bomb9m79k: return 500;
    case T::TsarBomb: return 27000;
    default: return 50;
  }
}

// Asked only for characters the humanoid builder did not make; people get their mass from their
// height instead.
float CreatureMass(T t) {
  switch (t) {
    case T::Pig: case T::PigZombie: return 90;
    case T::Giraffe: case T::GiraffeZombie: return 800;
    case T::Kangaroo: case T::KangarooZombie: return 60;
    case T::Parasite: return 5;
    default: return 70;
  }
}

// A capsule standing on y = 0 that fits a body of the given size.
void Capsule(eng::GameObject& root, Vec3 size) {
  // The narrower side sets the radius, so a long animal sticks out at both ends. The height is at
  // least two radii, the least a capsule can have. A nextbot of 1.6 x 2.4 x 1.6 gets radius 0.8,
  // height 2.4 and centre 1.2.
  const float radius = std::max(0.1f, std::min(size.x, size.z) * 0.5f);
  const float height = std::max(size.y, radius * 2);
  root.AddComponent<eng::CapsuleCollider>(radius, height, eng::CapsuleCollider::Axis::Y, Vec3(0, height * 0.5f, 0));
}

void Body(eng::GameObject& root, float mass, bool kinematic) {
  auto* rb = root.AddComponent<eng::Rigidbody>();
  rb->SetMass(mass);
  rb->SetKinematic(kinematic);
}

// The prop's parts as one collider of boxes: it rests where placed, is pushed and thrown alike,
// and a trigger or a ray meets a dozen boxes rather than every triangle of the model.
void PartsShape(eng::GameObject& root, const std::vector<ModelPart>& parts) {
  std::vector<eng::CompoundBoxCollider::Box> boxes;
  boxes.reserve(parts.size());
  for (const ModelPart& p : parts) {
    // Flat details (painted lines, glazing bars) add nothing a body could touch.
    if (std::min(p.size.x, std::min(p.size.y, p.size.z)) < 0.005f) continue;
    boxes.push_back({p.center, p.size, p.rotation});
  }
  // With no box left the prop gets no collider at all, though its caller still adds the Rigidbody.
  if (!boxes.empty()) root.AddComponent<eng::CompoundBoxCollider>(std::move(boxes));
}

}  // namespace

// The first match wins: nextbots, then the item range, the explicit lists and the prop range.
// Whatever is left counts as a Character, so a new kind that matches nothing gets a capsule and a
// kinematic body.
SpawnModelFamily FamilyOf(SpawnItemType type) {
  if (ToNextbotType(type)) return SpawnModelFamily::Nextbot;
  const int t = int(type);
  // Both ranges compare enum values, ends included, so reordering SpawnItemType or inserting a
  // kind between the ends changes families.
  if (t >= int(T::ScaleMax) && t <= int(T::Zombie)) return SpawnModelFamily::Item;
  switch (type) {
    case T::CarTruck: case T::VehicleJeep: case T::T72: case T::Plane: case T::Buggy: case T::VehicleHelicopter:
    case T::VehicleSportsCar: case T::AirBoard: case T::Motorbike: case T::PlatformCar: case T::PlatformPlane:
    case T::PlatformThreeWheel: case T::PlatformTrack1: case T::PlatformTrack2: case T::DesertBuggy:
    case T::MonsterTruck: case T::DesertTank: case T::RidingWorm:
      return SpawnModelFamily::Vehicle;
    case T::Barrel: case T::Tomahawk: case T::AIM120: case T::Mortar: case T::CatUxo: case T::GBU12:
    case T::Bomb9m79k: case T::TsarBomb:
      return SpawnModelFamily::Bomb;
    case T::FlameThrower: case T::WaterGun: case T::PortalGun: case T::BalloonGun: case T::WormThumper:
    case T::ImageUpload:
      return SpawnModelFamily::Item;
    case T::BoxingRing: case T::Cauldron: return SpawnModelFamily::Prop;
    default: break;
  }
  if (t >= int(T::BaseWall) && t <= int(T::TvRack)) return SpawnModelFamily::Prop;
  if (type == T::BaseStairs) return SpawnModelFamily::Prop;
  return SpawnModelFamily::Character;
}

SpawnModelInfo BuildSpawnModel(eng::GameObject& root, SpawnItemType type, eng::Color tint) {
  SpawnModelInfo info;
  info.family = FamilyOf(type);
  switch (info.family) {
    case SpawnModelFamily::Nextbot: {
      // The optional holds a value here, because FamilyOf answers Nextbot only when the same
      // conversion succeeds.
      BuildNextbotModel(root, *ToNextbotType(type));
      info.size = {1.6f, 2.4f, 1.6f};
      info.mass = 200;
      Capsule(root, info.size);
      Body(root, info.mass, true);
      break;
    }
    case SpawnModelFamily::Character: {
      // The humanoid builder goes first and the creature builder takes what it declines. If both
      // decline, the size stays zero and Capsule falls back to radius 0.1 and height 0.2.
      if (auto h = BuildHumanoidModel(root, type)) {
        const float height = *h;
        info.size = {height * 0.3f, height, height * 0.3f};
        // Mass grows with the cube of height from 75 kg at 1.8 m: a figure of 0.9 m has k = 0.5
        // and weighs about 9.4 kg.
        const float k = height / 1.8f;
        info.mass = 75 * k * k * k;
      } else if (auto s = BuildCreatureModel(root, type)) {
        info.size = *s;
        info.mass = CreatureMass(type);
      }
      Capsule(root, info.size);
      Body(root, info.mass, true);
      break;
    }
    case SpawnModelFamily::Vehicle: {
      // The worm is ridden like a vehicle but modelled as a creature, and BuildVehicleModel has no
      // case for it.
      if (type == T::RidingWorm) info.size = BuildCreatureModel(root, type).value_or(Vec3(1));
      else info.size = BuildVehicleModel(root, type).value_or(Vec3(1));
      info.mass = VehicleMass(type);
      // Raising the centre by half the height puts the bottom of the box on y = 0, where the model
      // stands.
      root.AddComponent<eng::BoxCollider>(Vec3(0, info.size.y * 0.5f, 0), info.size);
      Body(root, info.mass, type == T::RidingWorm);
      break;
    }
    case SpawnModelFamily::Prop: {
      std::vector<ModelPart> parts;
      info.size = BuildPropModel(root, type, &parts).value_or(Vec3(1));
      // 120 kg per cubic metre of the bounding box, within limits: 1 x 1 x 1 weighs 120, a 0.2
      // cube is lifted from 0.96 to 8, and 3 x 3 x 2 is cut from 2160 to 1500.
      info.mass = std::clamp(info.size.x * info.size.y * info.size.z * 120.f, 8.f, 1500.f);
      PartsShape(root, parts);
      Body(root, info.mass, true);
      break;
    }
    case SpawnModelFamily::Bomb:
    case SpawnModelFamily::Item: {
      // The only builder that receives the tint; the other families ignore it.
      info.size = BuildItemModel(root, type, tint).value_or(Vec3(0.3f));
      info.mass = info.family == SpawnModelFamily::Bomb ? BombMass(type) : 2.f;
      root.AddComponent<eng::BoxCollider>(Vec3(0, info.size.y * 0.5f, 0), info.size);
      Body(root, info.mass, false);
      break;
    }
  }
  return info;
}

void RegisterSpawnModels() {
  RegisterSpawnModelStep([](eng::GameObject& root, SpawnItemCategory, SpawnItemType type, const SpawnItemStat& stat) {
    BuildSpawnModel(root, type, stat.Color);
  });
}
