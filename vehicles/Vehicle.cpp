/*
 * Carries a vehicle from parked to driven and back, and through damage to its removal. Awake
 * records the colliders, their tags and the parked side, which OnExit later needs to undo what
 * OnDrive changed. Other systems learn of leaving and destruction through posted events, and the
 * HUD is reached only when it exists. Die and OnRemover both ask for the driver to be put out
 * before they announce the removal and destroy the object.
 */
#include "vehicles/Vehicle.h"

#include <algorithm>

#include "characters/BaseDestructableObject.h"
#include "core/events/EventDispatcher.h"
#include "core/level/LevelManager.h"
#include "core/types/IBattle.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/VDK_Drivetrain.h"
#include "vehicles/VDK_InputProcessor.h"

namespace {
UIGameplay* Hud() { return UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr; }
void PlayerUI(bool on) {
  if (UIManager::Exists())
    if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(on);
}
}  // namespace

void Vehicle::Awake() {
  // The lists are emptied first, so a repeated call doesn't double the entries.
  colls.clear();
  colliderObjects.clear();
  authoredTags_.clear();
  for (eng::Collider* c : gameObject()->GetComponentsInChildren<eng::Collider>(true)) {
    colls.push_back(c);
    eng::GameObject* go = c->gameObject();
    // An object with several colliders is listed once. colliderObjects and authoredTags_ grow
    // together, so an index in one matches the same index in the other.
    bool known = std::any_of(colliderObjects.begin(), colliderObjects.end(),
                             [go](const eng::Handle<eng::GameObject>& h) { return h.Get() == go; });
    if (!known) {
      colliderObjects.push_back(go);
      authoredTags_.push_back(go->Tag());
    }
  }
  if (!inputProcessor) inputProcessor = GetComponent<VDK_InputProcessor>();
  if (!speedControl) speedControl = GetComponent<BaseSpeedControl>();
  // Taken before any boarding, since OnDrive overwrites party.
  parkedParty_ = party;
}

void Vehicle::Start() { currentHp = hp; }

// Without an exit point the vehicle's own transform serves.
eng::Transform* Vehicle::ExitPoint() const {
  if (eng::GameObject* e = exitPoint.Get()) return &e->transform();
  return &transform();
}

std::vector<eng::Collider*> Vehicle::Colliders() const {
  std::vector<eng::Collider*> out;
  for (const auto& c : colls)
    if (eng::Collider* p = c.Get()) out.push_back(p);
  return out;
}

float Vehicle::SpeedKmh() const {
  if (auto* dt = GetComponent<VDK_Drivetrain>()) return dt->speed;
  // Body velocity is in metres per second: 10 becomes 36 km/h. The drivetrain's own figure comes
  // first when there is one.
  if (auto* rb = GetComponent<eng::Rigidbody>()) return glm::length(rb->Velocity()) * 3.6f;
  return 0;
}

void Vehicle::ShowControls() {
  UIGameplay* hud = Hud();
  if (!hud) return;
  switch (vehicleType) {
    case ::VehicleType::Plane: hud->ActivePlaneUI(); break;
    case ::VehicleType::Tank: hud->ActiveTankUI(); break;
    case ::VehicleType::NormalCar: hud->ActiveCarUI(); break;
  }
}

void Vehicle::OnDrive() {
  if (eng::GameObject* d = fakeDriver.Get()) d->SetActive(true);
  if (VDK_InputProcessor* p = inputProcessor.Get()) p->SetSelected(true);
  if (BaseSpeedControl* s = speedControl.Get()) s->EnableSpeedChange();
  if (eng::GameObject* cam = driveCamera.Get()) cam->SetActive(true);
  ShowControls();
  // The side changes before the vehicle joins the battle, so it is added as an ally and not with
  // its parked side.
  party = CharacterParty::Ally;
  if (IBattle* battle = IBattle::Current()) battle->AddCharacter(this);
  PlayerUI(false);
  isDriving = true;
  for (const auto& h : colliderObjects)
    if (eng::GameObject* go = h.Get()) go->SetTag("Player");
}

void Vehicle::OnExit() {
  // Leaving a vehicle that isn't driven does nothing, so a second call can't post the event or
  // switch the player UI again.
  if (!isDriving) return;
  if (eng::GameObject* d = fakeDriver.Get()) d->SetActive(false);
  if (VDK_InputProcessor* p = inputProcessor.Get()) p->SetSelected(false);
  if (BaseSpeedControl* s = speedControl.Get()) s->DisableSpeedChange();
  // The vehicle leaves the battle by the same event as a death, though isDead stays false and it
  // can be boarded again.
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  if (eng::GameObject* cam = driveCamera.Get()) cam->SetActive(false);
  // Back on the template's side: a parked vehicle is nobody's target.
  party = parkedParty_;
  PlayerUI(true);
  isDriving = false;
  for (size_t i = 0; i < colliderObjects.size(); ++i)
    if (eng::GameObject* go = colliderObjects[i].Get()) go->SetTag(i < authoredTags_.size() ? authoredTags_[i] : "Untagged");
}

void Vehicle::TakeDamage(int damage) {
  // Hits after death are ignored, so Die runs once from here.
  if (isDead) return;
  currentHp -= damage;
  eng::Log::Info(gameObject()->Name() + ": take " + std::to_string(damage) + " damage, hp left: " +
                 std::to_string(currentHp));
  // The remainder never stays negative: 30 hit points less 50 damage is -20, stored as 0.
  if (currentHp <= 0) {
    currentHp = 0;
    Die();
  }
}

void Vehicle::AnnounceRemoval() {
  // Each cast picks the interface the event is posted with. With several base classes these
  // pointers can differ in address, so the casts matter if the payload type changes.
  Events::Post<EventID::OnVehicleRemove>(static_cast<IDriveable*>(this));
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
}

void Vehicle::Die() {
  // Set before any event is posted, so damage dealt during the steps below returns at once and
  // DrivenVehicle stops reporting this vehicle.
  isDead = true;
  if (isDriving) {
    Events::Post<EventID::OnTryExit>();
    if (UIGameplay* hud = Hud()) hud->ActivePlayerUI();
  }
  AnnounceRemoval();
  // The break-up and the registry removal come before Destroy, while the object and its components
  // are still there to work on.
  if (auto* breakApart = GetComponent<BaseDestructableObject>()) breakApart->OnDestruction();
  if (LevelManager::Exists())
    if (LevelManager* levels = LevelManager::Ins()) levels->RemoveSpawnedObject(this, false);
  GetScene()->Destroy(gameObject());
}

// Unlike Die, this leaves isDead false and skips the break-up.
void Vehicle::OnRemover() {
  if (isDriving) Events::Post<EventID::OnTryExit>();
  AnnounceRemoval();
  GetScene()->Destroy(gameObject());
}
