/*
 * Assembles a drivable vehicle on a model's root object and places the scene objects that driving
 * needs. SetupVehicle looks up the kind's row, picks the Vehicle class from it, then hangs on the
 * shared parts (exit point, camera, driver) before branching to Flight for planes or Wheels and
 * perhaps Turret for the rest. The helpers pass results on through the vehicle's public fields,
 * and the camera must exist before Flight and Turret, which both attach to it. The hull size and
 * mass are read up front because the wheel rig changes both sources. The spawn registry reaches
 * all this through RegisterVehicleBehaviours.
 */
#include "vehicles/VehicleSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "player/controls/VirtualCameraController.h"
#include "core/data/SpawnBuildSteps.h"
#include "vehicles/AttackableVehicle.h"
#include "vehicles/AutoRotateObject.h"
#include "vehicles/AutoRotateRelated.h"
#include "vehicles/CannonAttackHandler.h"
#include "vehicles/CarExplosion.h"
#include "vehicles/FlightSound.h"
#include "vehicles/PlaneCameraFollow.h"
#include "vehicles/PlaneController.h"
#include "vehicles/PlaneVehicle.h"
#include "vehicles/PlayerTrigger.h"
#include "vehicles/VDK_AntiRoll.h"
#include "vehicles/VDK_Audio.h"
#include "vehicles/VDK_Drivetrain.h"
#include "vehicles/VDK_InputManager.h"
#include "vehicles/VDK_InputProcessor.h"
#include "vehicles/VDK_Particles.h"
#include "vehicles/VDK_RigidStabilizer.h"
#include "vehicles/VDK_Wheel.h"
#include "vehicles/VehicleFireInput.h"
#include "vehicles/VehicleHudLink.h"
#include "vehicles/VehicleKeys.h"
#include "vehicles/VehicleKinds.h"

using eng::Vec3;

namespace {

// Trigger volumes sit on this layer so ray casts with the default mask pass through them.
constexpr int kIgnoreRaycastLayer = 2;

// The position is relative to the parent, so parts built with this move along with the vehicle.
eng::GameObject* Child(eng::GameObject& parent, const std::string& name, const Vec3& localPos) {
  eng::GameObject* go = parent.GetScene()->CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(localPos);
  return go;
}

// One wheel position, found or invented, from which Wheels builds a collider and a drivetrain row.
struct WheelSpot {
  eng::GameObject* model;  ///< visible wheel, or an empty node for a hidden one
  Vec3 local;              ///< wheel centre in the vehicle's space
  float radius;
  bool front, left, hidden;
};

// The wheel models the vehicle model carries ("Wheel…" children), or hidden wheels for
// tracked and crawling kinds.
std::vector<WheelSpot> FindWheels(eng::GameObject& root, const VehicleKind& kind, const Vec3& size) {
  // Three sources in turn: a hidden row per side, which returns early and ignores wheel models;
  // the model's own wheels; and for two-wheelers an extra balance pair on top of those.
  std::vector<WheelSpot> spots;
  if (kind.hiddenWheelsPerSide > 0) {
    const int n = kind.hiddenWheelsPerSide;
    const float half = size.z * 0.38f, x = size.x * 0.42f, r = kind.hiddenWheelRadius;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < n; ++i) {
        // Spreads the wheels evenly from front to back: with n = 5 they stand at half, half/2, 0,
        // -half/2 and -half. A single wheel goes to the middle, which also avoids dividing by n -
        // 1 = 0.
        const float z = n == 1 ? 0.f : half - 2 * half * float(i) / float(n - 1);
        eng::GameObject* node = Child(root, std::string("HiddenWheel") + (side ? "R" : "L") + std::to_string(i), {side ? x : -x, r, z});
        // The first two of each side count as front and therefore steer; with three a side that
        // includes the middle one.
        spots.push_back({node, {side ? x : -x, r, z}, r, i < 2, side == 0, true});
      }
    return spots;
  }
  for (eng::Transform* ch : root.transform().Children()) {
    const std::string& name = ch->gameObject()->Name();
    if (name.rfind("Wheel", 0) != 0) continue;
    auto* mr = ch->gameObject()->GetComponent<eng::MeshRenderer>();
    // Half the mesh's height is the radius, taken in mesh space without the child's scale; 0.4
    // stands in when there is no mesh.
    const float r = mr && mr->GetMesh() ? mr->GetMesh()->LocalBounds().Extents().y : 0.4f;
    const Vec3 p = ch->LocalPosition();
    // A wheel on the centre line, as on a two-wheeler, is not left of -0.01 and so counts as
    // right.
    spots.push_back({ch->gameObject(), p, r, p.z > 0, p.x < -0.01f, false});
  }
  if (kind.balanceWheels && !spots.empty()) {
    // A two-wheeler stays upright on two hidden balance wheels, which carry part of its weight
    // and stop it falling over.
    // They stand midway between the two wheels, so the bike rests level.
    const auto [lo, hi] = std::minmax_element(spots.begin(), spots.end(),
                                              [](const WheelSpot& a, const WheelSpot& b) { return a.local.z < b.local.z; });
    // Copied, not referenced: the push_back below may reallocate the vector and leave lo and hi
    // dangling. mid is worked out beforehand for the same reason.
    const WheelSpot rear = *lo;
    const float mid = (lo->local.z + hi->local.z) * 0.5f;
    for (int side = 0; side < 2; ++side) {
      const Vec3 p{side ? 0.45f : -0.45f, rear.radius, mid};
      spots.push_back({Child(root, side ? "BalanceWheelR" : "BalanceWheelL", p), p, rear.radius, false, side == 0, true});
    }
  }
  return spots;
}

// A seated driver figure, shown only while the vehicle is driven.
eng::GameObject* FakeDriver(eng::GameObject& root, const Vec3& seat) {
  eng::GameObject* go = Child(root, "FakeDriver", seat);
  eng::ModelBuilder b;
  b.Add(*eng::Mesh::Box(), {0, 0.35f, 0}, {0.45f, 0.6f, 0.3f}, {0.2f, 0.3f, 0.6f, 1});
  b.Add(*eng::Mesh::Sphere(), {0, 0.82f, 0}, Vec3(0.3f), {0.9f, 0.75f, 0.6f, 1});
  b.Add(*eng::Mesh::Box(), {0, 0.92f, 0}, {0.32f, 0.1f, 0.32f}, {0.15f, 0.15f, 0.15f, 1});
  static const eng::MaterialPtr mat = std::make_shared<eng::Material>(eng::Color::White(), "DriverVertexColour");
  go->AddComponent<eng::MeshRenderer>(b.Build(), mat);
  go->SetActive(false);
  return go;
}

// Planes get the bare camera here, since Flight adds its own follow component to the same object.
// Other kinds orbit a target at lookHeight, 60% of the hull's height as SetupVehicle passes it.
eng::GameObject* DriveCamera(eng::GameObject& root, const VehicleKind& kind, float lookHeight) {
  eng::GameObject* cam = Child(root, "DriveCamera", {0, kind.cameraHeight, -kind.cameraDistance});
  auto* c = cam->AddComponent<eng::Camera>();
  // Drawn over the world camera, which orbits the map while the body is hidden.
  c->depth = 4;
  c->fieldOfView = 70;
  if (kind.vehicleType != ::VehicleType::Plane) {
    eng::GameObject* target = Child(root, "CameraTarget", {0, lookHeight, 0});
    auto* orbit = cam->AddComponent<VirtualCameraController>();
    orbit->follow = target;
    orbit->defaultYOffset = kind.cameraHeight;
    orbit->followOffset = {0, kind.cameraHeight, -kind.cameraDistance};
    // The pad reports pixels per frame: a drag across a third of the screen turns the view by
    // about a quarter turn.
    orbit->horizontalSensitivity = 12;
    orbit->verticalSensitivity = 0.5f;
  }
  cam->SetActive(false);
  return cam;
}

// Builds the ground rig: one collider and one drivetrain row per wheel spot, with the same wheels
// also listed for the stabiliser, the particles and the anti-roll pairs. Mass and size come from
// the caller as they were before this rig changed them.
void Wheels(eng::GameObject& root, Vehicle& vehicle, const VehicleKind& kind, const Vec3& size, float mass) {
  auto* processor = root.AddComponent<VDK_InputProcessor>();
  vehicle.inputProcessor = processor;
  auto* dt = root.AddComponent<VDK_Drivetrain>();
  dt->rigid = root.GetComponent<eng::Rigidbody>();
  dt->inputProcessor = processor;
  dt->Reset();
  // The kit's reset gives a standard car; the kind keeps its own weight.
  dt->rigid->SetMass(mass);
  dt->engineTorque = kind.engineTorque;
  // A 1500 kg vehicle without its own figure gets 3750.
  dt->brakeTorque = kind.brakeTorque > 0 ? kind.brakeTorque : 2.5f * mass;
  dt->maximumSpeed = kind.maximumSpeed;
  dt->parkingBrakeTorque = dt->brakeTorque;
  // Has to run before the loop below adds colliders: "Wheel…Collider" children would match the
  // same name prefix and be taken for wheels.
  std::vector<WheelSpot> spots = FindWheels(root, kind, size);
  float clearance = size.y;
  // Each wheel is sprung for an equal part of the mass; the lower bound of 1 avoids a division by
  // zero when no wheel was found.
  const float share = mass / float(std::max<size_t>(spots.size(), 1));
  const float travel = 0.3f;
  auto* antiRoll = root.AddComponent<VDK_AntiRoll>();
  auto* stabiliser = root.AddComponent<VDK_RigidStabilizer>();
  auto* particles = root.AddComponent<VDK_Particles>();
  std::vector<VDK_Wheel*> lefts, rights;
  for (size_t i = 0; i < spots.size(); ++i) {
    const WheelSpot& s = spots[i];
    eng::GameObject* go = Child(root, s.model->Name() + "Collider", s.local);
    auto* wc = go->AddComponent<eng::WheelCollider>();
    wc->radius = s.radius;
    wc->suspensionDistance = travel;
    // The 20 floor holds until a wheel carries more than 1000 kg: a share of 300 would give 6 and
    // becomes 20, a share of 4000 gives 80.
    wc->mass = std::max(20.f, share * 0.02f);
    // Resting at half travel: the centre sits where the model's wheel is.
    wc->suspensionSpring.spring = share * 9.81f / (0.2f * travel);
    // The spring bears its share when pressed 0.2 of the travel, 0.06, past the 0.3 target, which
    // adds up to half travel. For a share of 300 that is a stiffness of 49050. Critical damping is
    // 2·sqrt(stiffness·mass), so the factor 1.2 gives 0.6 of it, about 4600 here: some bounce,
    // quickly settled.
    wc->suspensionSpring.damper = 1.2f * std::sqrt(wc->suspensionSpring.spring * share);
    wc->suspensionSpring.targetPosition = 0.3f;
    // Raised by half the travel, 0.15, to make up for the suspension resting halfway.
    wc->center = {0, 0.5f * travel, 0};
    wc->groundMask = eng::PhysicsWorld::kDefaultLayers;
    auto* wheel = go->AddComponent<VDK_Wheel>();
    wheel->rigid = dt->rigid;
    wheel->drivetrain = dt;
    wheel->wheelCollider = wc;
    wheel->wheelModel = s.model;
    VDK_Wheels row;
    row.wheelNode = s.model;
    row.wheelCollider = wheel;
    // Hidden wheels drive when they are the kind's whole running gear; balance wheels do not.
    row.isTraction = !s.hidden || kind.hiddenWheelsPerSide > 0;
    row.isSteering = s.front && !(kind.balanceWheels && s.hidden);
    row.steeringAngle = kind.steeringAngle;
    row.isBrake = true;
    row.isHandbrake = !s.front;
    // Balance wheels just hold the bike up: torque or braking on them would act beside its real
    // wheels.
    if (kind.balanceWheels && s.hidden) row.isTraction = row.isBrake = row.isHandbrake = false;
    dt->wheels.push_back(row);
    stabiliser->wheels.push_back(wheel);
    particles->wheels.push_back(wheel);
    (s.left ? lefts : rights).push_back(wheel);
    // Ends as the height of the lowest wheel centre, or stays the full hull height when there are
    // no wheels.
    clearance = std::min(clearance, s.local.y);
  }
  // Pairs by list position, so both sides need the same front-to-back order, which the hidden rows
  // have. Wheels beyond the shorter list stay unpaired.
  for (size_t i = 0; i < std::min(lefts.size(), rights.size()); ++i)
    antiRoll->wheels.push_back({lefts[i], rights[i], share * 4.f});
  // The hull collider starts at the axles: the wheels carry the body, not its box.
  if (auto* box = root.GetComponent<eng::BoxCollider>()) {
    // With a height of 2 and axles at 0.5 the box spans 0.5 to 2: centre 1.25, height 1.5. Capping
    // the bottom at half the height keeps the box from shrinking to nothing.
    const float bottom = std::min(clearance, size.y * 0.5f);
    box->SetCenter({0, (size.y + bottom) * 0.5f, 0});
    box->SetSize({size.x, size.y - bottom, size.z});
  }
  // Slightly below the axles, which makes the vehicle harder to tip over.
  if (eng::GameObject* com = dt->COM.Get()) com->transform().SetLocalPosition({0, clearance * 0.8f, 0});
  root.AddComponent<VDK_Audio>();
  // Exhaust puffs at the back.
  eng::GameObject* exhaust = Child(root, "Exhaust", {size.x * 0.3f, std::max(0.4f, clearance), -size.z * 0.5f});
  exhaust->transform().SetLocalRotation(eng::QuatFromEuler({0, 180, 0}));
  auto* ps = exhaust->AddComponent<eng::ParticleSystem>();
  ps->rateOverTime = 1;
  ps->startLifetimeMin = 0.6f;
  ps->startLifetimeMax = 1.0f;
  ps->startSpeedMin = 0.6f;
  ps->startSpeedMax = 1.2f;
  ps->startSizeMin = 0.15f;
  ps->startSizeMax = 0.25f;
  ps->sizeAtDeath = 3;
  ps->maxParticles = 30;
  ps->startColorA = {0.35f, 0.35f, 0.38f, 0.5f};
  ps->startColorB = {0.25f, 0.25f, 0.28f, 0.4f};
  particles->exhaustParticles = ps;
}

// Expects the camera made by DriveCamera and the root's rigid body to exist. One PlaneController
// serves as both the flight controller and the attack handler, so steering and firing share its
// state.
void Flight(eng::GameObject& root, PlaneVehicle& plane, const VehicleKind& kind, const Vec3& size, eng::GameObject& cam) {
  auto* pc = root.AddComponent<PlaneController>();
  pc->rb = root.GetComponent<eng::Rigidbody>();
  pc->vehicle = &plane;
  pc->moveSpeed = kind.flySpeed;
  pc->useNitro = kind.useNitro;
  // Asks the kind's own figure, because SetupVehicle has already lifted the component's atk to at
  // least 1.
  pc->hasMissiles = kind.atk > 0;
  pc->leftFirePoint = Child(root, "LeftFirePoint", {-size.x * 0.3f, size.y * 0.35f, size.z * 0.3f});
  pc->rightFirePoint = Child(root, "RightFirePoint", {size.x * 0.3f, size.y * 0.35f, size.z * 0.3f});
  auto* follow = cam.AddComponent<PlaneCameraFollow>();
  follow->_camera = cam.GetComponent<eng::Camera>();
  follow->target = &root;
  follow->distance = kind.cameraDistance;
  follow->height = kind.cameraHeight;
  pc->cameraFollow = follow;
  // The boost flame behind, shown while flown.
  eng::GameObject* flame = Child(root, "NitroVFX", {0, size.y * 0.4f, -size.z * 0.5f});
  flame->transform().SetLocalRotation(eng::QuatFromEuler({0, 180, 0}));
  auto* ps = flame->AddComponent<eng::ParticleSystem>();
  ps->rateOverTime = 30;
  ps->startLifetimeMin = 0.2f;
  ps->startLifetimeMax = 0.35f;
  ps->startSpeedMin = 4;
  ps->startSpeedMax = 6;
  ps->startSizeMin = 0.3f;
  ps->startSizeMax = 0.5f;
  ps->sizeAtDeath = 0.2f;
  ps->startColorA = {1, 0.7f, 0.2f, 1};
  ps->startColorB = {1, 0.35f, 0.1f, 1};
  ps->blend = eng::ParticleBlend::Additive;
  // Switched off after it is fully set up; the controller keeps the pointer to it.
  flame->SetActive(false);
  pc->nitroVFX = flame;
  root.AddComponent<FlightSound>()->vehicle = &plane;
  plane.planeController = pc;
  plane.attackHandler = pc;
  plane.rb = pc->rb;
}

void Turret(eng::GameObject& root, AttackableVehicle& tank, eng::GameObject& cam) {
  eng::Transform* t = root.transform().Find("Turret");
  // A model without a "Turret" child gets an empty pivot, so the cannon can still turn and fire.
  eng::GameObject* turret = t ? t->gameObject() : Child(root, "Turret", {0, 1.45f, 0});
  auto* follow = turret->AddComponent<AutoRotateRelated>();
  follow->relatedTarget = &cam;
  eng::GameObject* cannon = Child(*turret, "Cannon", {0, 0.35f, 0});
  auto* handler = cannon->AddComponent<CannonAttackHandler>();
  // The muzzle hangs under the cannon and the cannon under the turret, so it swings with the aim.
  // On the fallback pivot it sits 1.8 up (1.45 + 0.35) and 5.7 ahead.
  handler->muzzle = Child(*cannon, "Muzzle", {0, 0, 5.7f});
  auto* shot = cannon->AddComponent<eng::AudioSource>();
  shot->playOnAwake = false;
  shot->spatialBlend = 1;
  tank.attackHandler = handler;
}

// Looks for each part by name and skips those the model lacks, so the same call suits cars and
// aircraft.
void RotatingParts(eng::GameObject& root, Vehicle& vehicle) {
  const struct { const char* name; AutoRotateObject::Axis axis; float speed; } parts[] = {
      {"Propeller", AutoRotateObject::Axis::Z, 1440}, {"Rotor", AutoRotateObject::Axis::Y, 1080},
      {"TailRotor", AutoRotateObject::Axis::X, 1800}};
  for (const auto& p : parts)
    if (eng::Transform* t = root.transform().Find(p.name)) {
      auto* r = t->gameObject()->AddComponent<AutoRotateObject>();
      r->rotationAxis = p.axis;
      r->rotationSpeed = p.speed;
      r->vehicle = &vehicle;
    }
}

// The box collider stands for the model's size; without one a car-sized default is used. Call it
// before Wheels trims that box.
Vec3 ModelSize(eng::GameObject& root) {
  if (auto* box = root.GetComponent<eng::BoxCollider>()) return box->Size();
  return Vec3(2, 1.5f, 4);
}

}  // namespace

// Returns nullptr, with the root untouched, for a type that has no row. Otherwise it adds
// components without looking for earlier ones, so a root should pass through here once.
Vehicle* SetupVehicle(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type) {
  std::optional<VehicleKind> row = VehicleKindOf(type);
  if (!row) return nullptr;
  const VehicleKind kind = *row;
  const Vec3 size = ModelSize(root);
  auto* rb = root.GetComponent<eng::Rigidbody>();
  if (!rb) rb = root.AddComponent<eng::Rigidbody>();
  // Every vehicle is a dynamic body: parked ones settle on the ground and can be pushed.
  rb->SetKinematic(false);
  // Taken before Wheels resets the drivetrain, which would replace the model's weight with a
  // standard car's.
  const float mass = rb->Mass();

  // All three point to the same component once set; plane and armed stay null when the kind lacks
  // that ability, and the later steps branch on them.
  Vehicle* vehicle = nullptr;
  PlaneVehicle* plane = nullptr;
  AttackableVehicle* armed = nullptr;
  if (kind.vehicleType == ::VehicleType::Plane) {
    vehicle = armed = plane = root.AddComponent<PlaneVehicle>();
  } else if (kind.atk > 0) {
    vehicle = armed = root.AddComponent<AttackableVehicle>();
  } else {
    vehicle = root.AddComponent<Vehicle>();
  }
  vehicle->category = category;
  vehicle->type = type;
  vehicle->vehicleType = kind.vehicleType;
  vehicle->party = CharacterParty::NonTarget;
  vehicle->hp = kind.hp;
  root.SetTag("Metal");
  if (armed) {
    // Planes are armed by class whatever their row says, so a row with atk 0 ends up with 1 here.
    armed->atk = std::max(kind.atk, 1);
    armed->inputSystem = root.AddComponent<VehicleFireInput>();
  }
  // One unit outside the left side: a hull 2 wide puts it at x = -2.
  vehicle->exitPoint = Child(root, "ExitPoint", {-(size.x * 0.5f + 1.0f), 0.1f, 0});
  eng::GameObject* cam = DriveCamera(root, kind, size.y * 0.6f);
  vehicle->driveCamera = cam;
  vehicle->fakeDriver = FakeDriver(root, kind.seat);

  if (plane) {
    Flight(root, *plane, kind, size, *cam);
  } else {
    Wheels(root, *vehicle, kind, size, mass);
    if (kind.turret && armed) Turret(root, *armed, *cam);
  }
  RotatingParts(root, *vehicle);
  auto* wreck = root.AddComponent<CarExplosion>();
  wreck->ScanAndSetDefaultConfigs();
  // The hull breaks into more pieces than the small parts.
  if (!wreck->meshConfigs.empty()) {
    // Size is judged by triangle count, not by volume. The empty check above matters because the
    // result is dereferenced, and each listed config must have a mesh for the comparison.
    auto biggest = std::max_element(wreck->meshConfigs.begin(), wreck->meshConfigs.end(),
                                    [](const CarExplosion::MeshConfig& a, const CarExplosion::MeshConfig& b) {
                                      return a.mesh->GetMesh()->TriangleCount() < b.mesh->GetMesh()->TriangleCount();
                                    });
    biggest->cutCascades = 3;
  }
  return vehicle;
}

// The step drops the spawn statistics and the returned pointer, so a type without a row passes
// silently and stays a plain model.
void RegisterVehicleBehaviours() {
  RegisterSpawnBehaviourStep(SpawnItemCategory::Vehicles,
                             [](eng::GameObject& root, SpawnItemCategory category, SpawnItemType type, const SpawnItemStat&) {
                               SetupVehicle(root, category, type);
                             });
}

// The sphere's centre is 1 above the body's origin, so its radius of 2.6 covers about 2.4 at the
// origin's height (the root of 2.6² - 1²).
void AddVehicleReach(eng::GameObject& body) {
  eng::GameObject* reach = Child(body, "VehicleReach", {0, 1.0f, 0});
  reach->SetLayer(kIgnoreRaycastLayer);
  reach->AddComponent<eng::SphereCollider>(2.6f)->SetTrigger(true);
  auto* trigger = reach->AddComponent<PlayerTrigger>();
  trigger->player = &body;
  // Listening from creation: the body is hidden until a map is entered, and while driving.
  trigger->RegisterListeners();
}

// The link is given the keys created just before it. The reach is added once, here, so without a
// game manager or sandbox body at this moment the controls exist but the body gets no reach.
void SetupVehicles(eng::Scene& scene) {
  scene.CreateGameObject("VDK_InputManager")->AddComponent<VDK_InputManager>();
  eng::GameObject* controls = scene.CreateGameObject("VehicleControls");
  auto* keys = controls->AddComponent<VehicleKeys>();
  controls->AddComponent<VehicleHudLink>()->keys = keys;
  if (GameManager* gm = GameManager::Exists() ? GameManager::Ins() : nullptr)
    if (eng::GameObject* body = gm->playerSandbox.Get()) AddVehicleReach(*body);
}
