/*
 * Tracks which vehicles the player can board and moves the player in and out of one. Trigger
 * contacts edit reach_, Prune drops dead or destroyed entries and copies the rest into
 * driveableList, and the Drive button follows that list. Boarding hides the body and calls OnDrive
 * on the vehicle; exiting shows the body again and calls OnExit. Both are started by events, and
 * removal of the driven vehicle goes through the same exit.
 */
#include "vehicles/PlayerTrigger.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "core/pool/Cache.h"
#include "core/types/BasePlayer.h"
#include "core/types/IBattle.h"
#include "core/types/IDriveable.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace {
UIGameplay* Hud() { return UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr; }
// A cross-cast from the interface to the component behind it; the result is held in a handle,
// which tells later whether the vehicle still exists.
eng::Component* OwnerOf(IDriveable* d) { return dynamic_cast<eng::Component*>(d); }
}  // namespace

void PlayerTrigger::RegisterListeners() {
  // Both the scene set-up and Awake call this, so the flag prevents double registration. It is set
  // after the hub is found, so a call made without a hub can be repeated later.
  if (listening_) return;
  EventDispatcher* hub = EventDispatcher::Ins();
  if (!hub) return;
  listening_ = true;
  hub->Listen<EventID::OnTryDriving>(this, &PlayerTrigger::OnTryDriving);
  hub->Listen<EventID::OnTryExit>(this, &PlayerTrigger::OnTryExit);
  hub->Listen<EventID::OnVehicleRemove>(this, &PlayerTrigger::OnVehicleRemove);
}

void PlayerTrigger::OnDestroy() {
  if (!listening_ || !EventDispatcher::Exists()) return;
  if (EventDispatcher* hub = EventDispatcher::Ins()) {
    hub->Unlisten<EventID::OnTryDriving>(this, &PlayerTrigger::OnTryDriving);
    hub->Unlisten<EventID::OnTryExit>(this, &PlayerTrigger::OnTryExit);
    hub->Unlisten<EventID::OnVehicleRemove>(this, &PlayerTrigger::OnVehicleRemove);
  }
}

// reach_ is the source and driveableList a copy rebuilt in the same order. Change reach_ first and
// then call this, or the button and boarding work from an old list.
void PlayerTrigger::Prune() {
  reach_.erase(std::remove_if(reach_.begin(), reach_.end(),
                              [](const Reach& r) {
                                auto* t = dynamic_cast<ITargetable*>(r.vehicle);
                                return !r.owner.Get() || (t && t->IsDead());
                              }),
               reach_.end());
  driveableList.clear();
  for (const Reach& r : reach_) driveableList.push_back(r.vehicle);
}

void PlayerTrigger::RefreshDriveButton() {
  if (UIGameplay* hud = Hud()) hud->SetDriveActive(!driveableList.empty() && !CurrentDrive());
}

void PlayerTrigger::TriggerEnter(eng::Collider& other) {
  IDriveable* d = Cache::GetDriveableComponent(&other);
  // The vehicle being driven is not offered for boarding.
  if (!d || d == CurrentDrive()) return;
  auto it = std::find_if(reach_.begin(), reach_.end(), [d](const Reach& r) { return r.vehicle == d; });
  if (it == reach_.end()) {
    reach_.push_back({d, eng::Handle<eng::Component>(OwnerOf(d)), {}});
    it = reach_.end() - 1;
  }
  // Each collider id is stored once, so a repeated enter needs just one exit to undo it.
  if (std::find(it->colliders.begin(), it->colliders.end(), other.InstanceId()) == it->colliders.end())
    it->colliders.push_back(other.InstanceId());
  Prune();
  RefreshDriveButton();
}

void PlayerTrigger::TriggerExit(eng::Collider& other) {
  // Hiding the body at boarding ends its contacts; the list is emptied by boarding itself.
  if (boarding_) return;
  IDriveable* d = Cache::GetDriveableComponent(&other);
  if (!d) return;
  auto it = std::find_if(reach_.begin(), reach_.end(), [d](const Reach& r) { return r.vehicle == d; });
  if (it != reach_.end()) {
    auto& ids = it->colliders;
    ids.erase(std::remove(ids.begin(), ids.end(), other.InstanceId()), ids.end());
    // With colliders 7 and 9 inside, the exit of 7 leaves 9 and the vehicle stays in reach; the
    // exit of 9 empties the list and removes it.
    if (ids.empty()) reach_.erase(it);
  }
  Prune();
  RefreshDriveButton();
}

void PlayerTrigger::Remove(IDriveable* vehicle) {
  reach_.erase(std::remove_if(reach_.begin(), reach_.end(), [vehicle](const Reach& r) { return r.vehicle == vehicle; }),
               reach_.end());
  Prune();
}

// The owner handle decides: once the vehicle's component is destroyed the raw currentDrive pointer
// is no longer handed out.
IDriveable* PlayerTrigger::CurrentDrive() const { return currentOwner_.Get() ? currentDrive : nullptr; }

void PlayerTrigger::OnTryDriving() {
  // A vehicle may have died since the last contact, so the list is refreshed before its front is
  // taken.
  Prune();
  if (driveableList.empty() || CurrentDrive()) return;
  IDriveable* target = driveableList.front();
  eng::GameObject* body = player.Get();
  // Set just around the hiding, so that exits reported during SetActive do not edit reach_ or
  // refresh the button halfway through boarding.
  boarding_ = true;
  if (body) body->SetActive(false);
  boarding_ = false;
  // The hidden body is out of the battle while the vehicle fights for it: every list of
  // targets drops it.
  if (body)
    if (auto* p = body->GetComponent<BasePlayer>()) Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(p));
  // Stored before OnDrive runs, so code called from there already gets this vehicle from
  // CurrentDrive.
  currentDrive = target;
  currentOwner_ = OwnerOf(target);
  target->OnDrive();
  reach_.clear();
  driveableList.clear();
  if (UIGameplay* hud = Hud()) hud->SetDriveActive(false);
}

void PlayerTrigger::OnTryExit() {
  IDriveable* drive = CurrentDrive();
  if (!drive) {
    currentDrive = nullptr;
    return;
  }
  eng::GameObject* body = player.Get();
  if (body) {
    body->SetActive(true);
    if (eng::Transform* exit = drive->ExitPoint()) body->transform().SetPosition(exit->Position());
  }
  // Cleared before OnExit, so an exit request raised from inside it finds nothing driven and does
  // not run the exit twice.
  currentDrive = nullptr;
  currentOwner_ = {};
  drive->OnExit();
  // However the player got out (button, key, the vehicle's death or removal, a clear), the
  // HUD shows the on-foot controls again.
  if (UIGameplay* hud = Hud()) hud->ActivePlayerUI();
  // Boarding announced the body as dead to the battle, so a living player is added again here; one
  // who died stays out.
  if (body)
    if (auto* p = body->GetComponent<BasePlayer>(); p && !p->IsDead())
      if (IBattle* battle = IBattle::Current()) battle->AddCharacter(p);
}

void PlayerTrigger::OnVehicleRemove(IDriveable* vehicle) {
  // The driven vehicle is going away: put the player out first, on foot at its exit point.
  if (vehicle && vehicle == CurrentDrive()) OnTryExit();
  Remove(vehicle);
  RefreshDriveButton();
}
