/*
 * Turns input phases into weapon and movement actions. A handler asks a permission method, raises
 * a busy flag and starts an animator state; the clip's event later reaches OnAnimationEvent, which
 * lowers the flag, so a raised flag blocks other actions until then. Update settles aiming and
 * running from the held buttons, fires automatic weapons and feeds the animator and the cameras. A
 * weapon change is a coroutine that waits for the holster flag, swaps the weapon in the Inventory
 * and refreshes what is cached from it. Awake must come first, since it finds the inventory,
 * movement and animator.
 */
#include "player/character/Character.h"

#include <SDL.h>

#include <string>

#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "core/ui/hud/UIGameplay.h"
#include "player/body/SandboxHud.h"
#include "player/character/Inventory.h"
#include "player/character/WeaponAttachmentManager.h"
#include "player/character/WeaponScope.h"
#include "player/motion/Movement.h"
#include "player/weapons/Weapon.h"

namespace {
// Parameter hashes, computed once.
const int kReloading = eng::Animator::StringToHash("Reloading");
const int kHolstered = eng::Animator::StringToHash("Holstered");
const int kBoltAction = eng::Animator::StringToHash("Bolt Action");
const int kLeaningForward = eng::Animator::StringToHash("Leaning Forward");
const int kMovement = eng::Animator::StringToHash("Movement");
const int kAimingSpeedMultiplier = eng::Animator::StringToHash("Aiming Speed Multiplier");
const int kTurning = eng::Animator::StringToHash("Turning");
const int kHorizontal = eng::Animator::StringToHash("Horizontal");
const int kVertical = eng::Animator::StringToHash("Vertical");
const int kAiming = eng::Animator::StringToHash("Aiming");
const int kPlayRateLocomotion = eng::Animator::StringToHash("Play Rate Locomotion");
const int kPlayRateForward = eng::Animator::StringToHash("Play Rate Locomotion Forward");
const int kPlayRateSideways = eng::Animator::StringToHash("Play Rate Locomotion Sideways");
const int kPlayRateBackwards = eng::Animator::StringToHash("Play Rate Locomotion Backwards");
const int kAim = eng::Animator::StringToHash("Aim");
const int kRunning = eng::Animator::StringToHash("Running");
const int kCrouching = eng::Animator::StringToHash("Crouching");


// The character that last woke, was enabled or was found by a search.
eng::Handle<Character> s_playerCharacter;
}  // namespace

// Falls back to a scene search when the remembered character is gone or inactive, and remembers
// the result. Callers must expect null when there is no active scene or no character in it.
Character* Character::GetPlayerCharacter() {
  if (Character* c = s_playerCharacter.Get(); c && c->gameObject()->ActiveInHierarchy()) return c;
  if (eng::Scene* scene = eng::SceneManager::ActiveScene())
    if (Character* c = scene->FindObjectOfType<Character>()) {
      s_playerCharacter = c;
      return c;
    }
  return nullptr;
}

Inventory* Character::GetInventory() const { return inventory.Get(); }
WeaponScope* Character::GetEquippedScope() const { return equippedWeaponScope_.Get(); }
eng::Animator* Character::GetAnimator() const { return animator.Get(); }

Weapon* Character::GetEquippedWeapon() const {
  Inventory* inv = inventory.Get();
  return inv ? inv->GetEquipped() : nullptr;
}

void Character::Awake() {
  // References assigned beforehand are kept; only unset ones are searched for.
  if (!inventory) inventory = gameObject()->GetComponentInChildren<Inventory>(true);
  if (!movement) movement = gameObject()->GetComponentInParent<Movement>();
  if (!animator) animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
  SetCursorLocked(cursorLocked_);
  // Init comes before RefreshWeaponSetup, which reads the equipped weapon and returns early when
  // there is none.
  if (Inventory* inv = inventory.Get()) inv->Init(weaponIndexEquippedAtStart);
  else eng::Log::Warning(Name() + " inventory component not found!");
  SetAnimator(animator.Get());
  RefreshWeaponSetup();
  if (auto* hub = EventDispatcher::Ins()) {
    subscriptions_.push_back(hub->Subscribe<EventID::OnChangeWeapon>(this, &Character::OnChangeWeaponEvent));
    subscriptions_.push_back(hub->Subscribe<EventID::OnClaimWeapon>(this, &Character::OnClaimWeapon));
    // Both kinds of revive need the same clean-up, so they share one handler.
    subscriptions_.push_back(hub->Subscribe<EventID::OnPlayerRevive>(this, &Character::OnPlayerRevive));
    subscriptions_.push_back(hub->Subscribe<EventID::OnPlayerReviveAds>(this, &Character::OnPlayerRevive));
  }
  s_playerCharacter = this;
}

void Character::SetAnimator(eng::Animator* a) {
  animator = a;
  if (!a) return;
  // The callback holds a handle instead of `this`, so a clip event that arrives after the
  // character is destroyed does nothing.
  a->onEvent = [h = eng::Handle<Character>(this)](const std::string& fn, int arg) {
    if (Character* c = h.Get()) c->OnAnimationEvent(fn, arg);
  };
  layerOverlay_ = a->GetLayerIndex("Layer Overlay");
  layerHolster_ = a->GetLayerIndex("Layer Holster");
  layerActions_ = a->GetLayerIndex("Layer Actions");
}

void Character::OnEnable() {
  // The first enable follows Awake; later ones mean the body came back after being switched
  // off, which stops the equip routine and any action mid-way: start clean.
  if (enabledOnce_) ClearActionFlags();
  enabledOnce_ = true;
  // Makes a body that was switched back on the remembered one again, without waiting for a search.
  s_playerCharacter = this;
}

// Lowers the busy flags by hand, because an interrupted clip may never send its end event and the
// permission methods would then go on refusing. Fire and aim count as released; the run button
// keeps its state.
void Character::ClearActionFlags() {
  equipRunning_ = false;
  equipRoutine_ = {};
  holstering_ = reloading_ = inspecting_ = throwingGrenade_ = meleeing_ = bolting_ = false;
  holdingButtonFire_ = holdingButtonAim_ = false;
  shotsFired_ = 0;
  // An equip cut off half-way leaves the weapon holstered, so it is drawn again here.
  SetHolstered(false);
  if (eng::Animator* a = animator.Get()) {
    a->SetBool(kReloading, false);
    a->SetBool(kBoltAction, false);
  }
  if (knife) knife->SetActive(false);
}

void Character::Start() {
  // Second try, for a Movement that was not yet on a parent during Awake.
  if (!movement) movement = gameObject()->GetComponentInParent<Movement>();
  grenadeCount_ = grenadeTotal;
  if (knife) knife->SetActive(false);
  if (eng::Animator* a = animator.Get()) {
    // SetAnimator read these before RefreshWeaponSetup gave the animator the weapon's controller,
    // so they are looked up again.
    layerOverlay_ = a->GetLayerIndex("Layer Overlay");
    layerHolster_ = a->GetLayerIndex("Layer Holster");
    layerActions_ = a->GetLayerIndex("Layer Actions");
  }
}

void Character::SetCursorLocked(bool locked) {
  cursorLocked_ = locked;
  // Only a real window has a pointer to capture; headless runs keep the flag alone.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetMouseFocus()) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// Rebuilds what is cached from the held weapon, so it has to follow each change of the equipped
// one. With no weapon in hand it leaves the cache as it was.
void Character::RefreshWeaponSetup() {
  Weapon* w = GetEquippedWeapon();
  if (!w) return;
  if (eng::Animator* a = animator.Get(); a && !w->animatorController.empty()) a->SetController(w->animatorController);
  // A scope left aimed through on the previous weapon gets its lens back.
  if (WeaponScope* old = equippedWeaponScope_.Get(); old && old->IsAimedThrough()) old->OnAimStop();
  weaponAttachmentManager_ = w->GetComponent<WeaponAttachmentManager>();
  // Emptied first, so that a weapon without an attachment manager does not keep the previous
  // weapon's scope and magazine.
  equippedWeaponScope_ = {};
  equippedWeaponMagazine_ = {};
  if (WeaponAttachmentManager* am = weaponAttachmentManager_.Get()) {
    equippedWeaponScope_ = am->GetEquippedScope();
    equippedWeaponMagazine_ = am->GetEquippedMagazine();
    // The HUD's move button belongs to the spawn gun (the object mover).
    if (UIGameplay* hud = SandboxHud::Gameplay()) hud->EnableMoveButton(w->GetWeaponType() == WeaponType::SpawnGun);
  }
}

bool Character::Crouching() const {
  const Movement* m = movement.Get();
  return m && m->IsCrouching();
}

bool Character::Grounded() const {
  const Movement* m = movement.Get();
  // Without a Movement the character counts as grounded, which holds the locomotion play rate at
  // 1.
  return !m || m->IsGrounded();
}

// --- permissions ---

bool Character::CanPlayAnimationFire() const {
  // Ammunition is left to the callers, because an empty weapon must still be allowed to play its
  // empty shot.
  return !(holstered_ || holstering_ || meleeing_ || throwingGrenade_ || reloading_ || bolting_ || inspecting_);
}

bool Character::CanPlayAnimationReload() const {
  if (reloading_ || meleeing_ || bolting_ || throwingGrenade_ || inspecting_) return false;
  const Weapon* w = GetEquippedWeapon();
  // A full weapon is refused unless it allows topping up. With no weapon the answer is true, and
  // PlayReloadAnimation then returns without doing anything.
  if (w && w->IsFull() && !w->CanReloadWhenFull()) return false;
  return true;
}

bool Character::CanPlayAnimationGrenadeThrow() const {
  if (holstered_ || holstering_ || meleeing_ || throwingGrenade_ || reloading_ || bolting_ || inspecting_) return false;
  // With unlimited grenades the count is ignored here, and Grenade does not lower it either.
  return grenadesUnlimited || grenadeCount_ > 0;
}

bool Character::CanPlayAnimationHolster() const {
  return !(meleeing_ || throwingGrenade_ || reloading_ || bolting_ || inspecting_);
}

bool Character::CanChangeWeapon() const {
  // A holstered weapon is no obstacle, unlike for firing: IEEquip then skips the holstering and
  // draws the new weapon directly.
  return !(holstering_ || meleeing_ || throwingGrenade_ || reloading_ || bolting_ || inspecting_);
}

bool Character::CanAim() const {
  if (holstered_ || inspecting_ || meleeing_ || throwingGrenade_ || holstering_) return false;
  const Weapon* w = GetEquippedWeapon();
  // A reload stops the aim only for weapons that cannot be reloaded while aimed.
  if (reloading_ && w && !w->CanReloadAimed()) return false;
  return true;
}

bool Character::CanRun() const {
  if (inspecting_ || bolting_ || Crouching() || meleeing_ || throwingGrenade_ || reloading_ || aiming_) return false;
  const Weapon* w = GetEquippedWeapon();
  // Holding fire prevents running only while there is something to shoot; with an empty weapon the
  // run goes on.
  if (holdingButtonFire_ && w && w->HasAmmunition()) return false;
  if (axisMovement_.y <= 0) return false;
  // Refuses a full sideways push even when moving forward: x of 1 or -0.995 is within 0.01 of the
  // limit, while 0.98 still allows running.
  if (std::fabs(std::fabs(axisMovement_.x) - 1.f) < 0.01f) return false;
  return true;
}

// --- each frame ---

void Character::Update() {
  const float dt = eng::Time::DeltaTime();
  Weapon* w = GetEquippedWeapon();
  // R refills the held weapon at once.
  if (w && eng::Input::GetKeyDown("R")) w->FillAmmunition(0);

  // Aiming is settled before running, because CanRun reads aiming_. Both are worked out afresh
  // each frame from the held button, so they resume by themselves once a blocking action ends.
  aiming_ = holdingButtonAim_ && CanAim();
  running_ = holdingButtonRun_ && CanRun();
  // The scope is told only of changes, found by comparing with the previous frame's value.
  if (WeaponScope* scope = equippedWeaponScope_.Get()) {
    if (aiming_ && !wasAiming_) scope->OnAim();
    else if (!aiming_ && wasAiming_) scope->OnAimStop();
  }

  // Automatic weapons shoot from here while the button is held; the others shoot from OnTryFire.
  if (holdingButtonFire_) {
    if (w && CanPlayAnimationFire() && w->HasAmmunition() && w->IsAutomatic()) {
      // The rate is in shots per minute: at 600, the next shot must wait for more than 60 / 600 =
      // 0.1 seconds. Waiting keeps the shot count, whereas a refused action or an empty weapon
      // resets it below.
      if (eng::Time::GameTime() - lastShotTime_ > 60.f / w->GetRateOfFire()) Fire();
    } else {
      shotsFired_ = 0;
    }
  }

  // Runs before the Aiming value is read back, so aimingAlpha_ follows this frame's damped value
  // and the cameras stay in step with the arms.
  UpdateAnimator();

  eng::Animator* a = animator.Get();
  aimingAlpha_ = a ? a->GetFloat(kAiming) : (aiming_ ? 1.f : 0.f);
  // Covers a share of the remaining way each frame: at 0.02 seconds that is 12 × 0.02 = 0.24. The
  // clamp stops a frame longer than 1/12 second from overshooting.
  crouchingAlpha_ = eng::Lerp(crouchingAlpha_, Crouching() ? 1.f : 0.f, eng::Clamp01(12.f * dt));
  runningAlpha_ = eng::Lerp(runningAlpha_, running_ ? 1.f : 0.f, eng::Clamp01(runningInterpolationSpeed * dt));

  // Without a scope the weapon answers 1 (and logs the missing scope once).
  WeaponScope* scope = equippedWeaponScope_.Get();
  // The scope's multiplier comes first, then the weapon's own, then 1 for empty hands.
  float aimFov = scope ? scope->GetMultiplierFieldOfView() : (w ? w->GetFieldOfViewMultiplierAim() : 1.f);
  float aimFovWeapon = scope ? scope->GetMultiplierFieldOfViewWeapon() : (w ? w->GetFieldOfViewMultiplierAimWeapon() : 1.f);
  // Aim zoom and running widen or narrow the view together. With a field of view of 80, an aim
  // multiplier of 0.5 and a half-finished aim the second factor is 80 + (40 - 80) × 0.5 = 60; a
  // full run with multiplier 1.1 makes that 66.
  if (eng::Camera* cam = cameraWorld.Get())
    cam->fieldOfView = (1.f + (fieldOfViewRunningMultiplier - 1.f) * eng::Clamp01(runningAlpha_)) *
                       (fieldOfView + (fieldOfView * aimFov - fieldOfView) * eng::Clamp01(aimingAlpha_));
  // The weapon's camera follows the aim only, not the run.
  if (eng::Camera* cam = cameraDepth.Get())
    cam->fieldOfView = fieldOfViewWeapon + (fieldOfViewWeapon * aimFovWeapon - fieldOfViewWeapon) * eng::Clamp01(aimingAlpha_);

  wasAiming_ = aiming_;

  // The arms' animator is seen unregistered from the scene's animator update when it was added
  // to a freshly built body; step it here in that case so its clip events still end actions.
  if (eng::Animator* an = animator.Get(); an && an->IsActiveAndEnabled() && GetScene()) {
    eng::AnimatorSystem* sys = GetScene()->FindSystem<eng::AnimatorSystem>();
    // Stepped here only when the system counts no animators; otherwise this one could advance
    // twice in a frame.
    if (!sys || sys->Count() == 0) an->Evaluate(dt);
  }
}

void Character::UpdateAnimator() {
  eng::Animator* a = animator.Get();
  if (!a) return;
  const float dt = eng::Time::DeltaTime();
  Weapon* w = GetEquippedWeapon();
  // Ends the animator's reload once the magazine is full, for example at 8 of 8. The reloading_
  // flag is separate and waits for the clip's end event.
  if (a->GetBool(kReloading) && w && w->GetAmmunitionTotal() - w->GetAmmunitionCurrent() <= 0)
    a->SetBool(kReloading, false);
  const Movement* m = movement.Get();
  // Calls with a damp time and the frame time ease towards the value; the ones without set it at
  // once.
  a->SetFloat(kLeaningForward, eng::Clamp01(axisMovement_.y), 0.5f, dt);
  // The sum is capped, so full forward plus full sideways gives 1, not 2.
  a->SetFloat(kMovement, std::min(std::fabs(axisMovement_.x) + std::fabs(axisMovement_.y), 1.f), dampTimeLocomotion, dt);
  a->SetFloat(kAimingSpeedMultiplier, aimingSpeedMultiplier);
  a->SetFloat(kTurning, std::fabs(axisLook_.x), dampTimeTurning, dt);
  a->SetFloat(kHorizontal, axisMovement_.x, dampTimeLocomotion, dt);
  a->SetFloat(kVertical, axisMovement_.y, dampTimeLocomotion, dt);
  a->SetFloat(kAiming, aiming_ ? 1.f : 0.f, dampTimeAiming, dt);
  a->SetFloat(kPlayRateLocomotion, Grounded() ? 1.f : 0.f, 0.2f, dt);
  // Without a Movement the three direction rates aim for 1, the unscaled speed.
  a->SetFloat(kPlayRateForward, m ? m->GetMultiplierForward() : 1.f, 0.2f, dt);
  a->SetFloat(kPlayRateSideways, m ? m->GetMultiplierSideways() : 1.f, 0.2f, dt);
  a->SetFloat(kPlayRateBackwards, m ? m->GetMultiplierBackwards() : 1.f, 0.2f, dt);
  a->SetBool(kAim, aiming_);
  a->SetBool(kRunning, running_);
  a->SetBool(kCrouching, Crouching());
}

// --- firing and reloading ---

void Character::Fire() {
  // Checks only that a weapon is held; permission, ammunition and rate of fire are the callers'
  // duty.
  Weapon* w = GetEquippedWeapon();
  if (!w) return;
  ++shotsFired_;
  lastShotTime_ = eng::Time::GameTime();
  WeaponScope* scope = equippedWeaponScope_.Get();
  // The scope changes the spread only while aiming; otherwise the multiplier is 1.
  w->Fire(aiming_ && scope ? scope->GetMultiplierSpread() : 1.f);
  if (eng::Animator* a = animator.Get()) a->CrossFade("Fire", 0.05f, layerOverlay_, 0);
  // Asked after the shot: a weapon with nothing left skips the bolt action, whose flag would block
  // other actions, and may go on to the automatic reload below.
  if (w->IsBoltAction() && w->HasAmmunition()) {
    bolting_ = true;
    if (eng::Animator* a = animator.Get()) a->SetBool(kBoltAction, true);
  }
  if (!w->HasAmmunition() && w->GetAutomaticallyReloadOnEmpty())
    StartCoroutine(IEAutomaticReload(w->GetAutomaticallyReloadOnEmptyDelay()));
}

eng::Routine Character::IEAutomaticReload(float delay) {
  co_await eng::WaitSeconds{delay};
  // The weapon is looked up again after the wait, so the one held by then is reloaded.
  PlayReloadAnimation();
}

void Character::FireEmpty() {
  // An empty shot counts for the rate of fire too, so after a refill the next shot waits from this
  // moment.
  lastShotTime_ = eng::Time::GameTime();
  if (eng::Animator* a = animator.Get()) a->CrossFade("Fire Empty", 0.05f, layerOverlay_, 0);
}

void Character::PlayReloadAnimation() {
  Weapon* w = GetEquippedWeapon();
  if (!w) return;
  // A cycled reload has its own opening state whatever is left; otherwise the state depends on
  // whether any ammunition remains.
  const char* state = w->HasCycledReload() ? "Reload Open" : (w->HasAmmunition() ? "Reload" : "Reload Empty");
  if (eng::Animator* a = animator.Get()) {
    a->Play(state, layerActions_, 0.f);
    a->SetBool(kReloading, true);
  }
  // Blocks firing, running and weapon changes until the clip's end event, a revive or
  // ClearActionFlags lowers it.
  reloading_ = true;
  w->Reload();
}

void Character::OnTryFire(eng::ActionPhase phase) {
  Weapon* w = GetEquippedWeapon();
  switch (phase) {
    case eng::ActionPhase::Started:
      // The press is recorded even when shooting is refused now, so an automatic weapon starts as
      // soon as Update finds it permitted.
      holdingButtonFire_ = true;
      shotsFired_ = 0;
      break;
    case eng::ActionPhase::Performed:
      if (!w || !CanPlayAnimationFire()) return;
      if (!w->HasAmmunition()) {
        FireEmpty();
      } else if (!w->IsAutomatic()) {
        if (eng::Time::GameTime() - lastShotTime_ > 60.f / w->GetRateOfFire()) Fire();
      } else {
        shotsFired_ = 0;
      }
      break;
    case eng::ActionPhase::Canceled:
      // The release needs no permission, so letting go during a reload or a melee attack cannot
      // leave the button marked as held.
      holdingButtonFire_ = false;
      if (w) w->CancelFire();
      shotsFired_ = 0;
      break;
    default:
      break;
  }
}

void Character::OnTryPlayReload(eng::ActionPhase phase) {
  if (phase == eng::ActionPhase::Performed && CanPlayAnimationReload()) PlayReloadAnimation();
}

// Holding follows press and release; the toggle mode flips on Performed. Only the wish is stored
// here, and Update decides with CanAim whether it takes effect.
void Character::OnTryAiming(eng::ActionPhase phase) {
  if (holdToAim) {
    if (phase == eng::ActionPhase::Started) holdingButtonAim_ = true;
    else if (phase == eng::ActionPhase::Canceled) holdingButtonAim_ = false;
  } else if (phase == eng::ActionPhase::Performed) {
    holdingButtonAim_ = !holdingButtonAim_;
  }
}

void Character::OnTryRun(eng::ActionPhase phase) {
  if (holdToRun) {
    if (phase == eng::ActionPhase::Started) holdingButtonRun_ = true;
    else if (phase == eng::ActionPhase::Canceled) holdingButtonRun_ = false;
  } else if (phase == eng::ActionPhase::Performed) {
    holdingButtonRun_ = !holdingButtonRun_;
  }
}

// Keeps the flag and the animator's parameter in step. It does not touch holstering_, which
// callers raise when they need to wait for the clip.
void Character::SetHolstered(bool value) {
  holstered_ = value;
  if (eng::Animator* a = animator.Get()) a->SetBool(kHolstered, value);
}

void Character::OnTryHolster(eng::ActionPhase phase) {
  if (meleeing_ || throwingGrenade_ || reloading_ || bolting_ || inspecting_) return;
  if (phase == eng::ActionPhase::Performed) {
    SetHolstered(!holstered_);
    // Stays up until the holster clip reports its end, and blocks firing, aiming and weapon
    // changes meanwhile.
    holstering_ = true;
  } else if (phase == eng::ActionPhase::Started && holstered_) {
    SetHolstered(false);
    holstering_ = true;
  }
}

void Character::OnTryThrowGrenade(eng::ActionPhase phase) {
  if (phase != eng::ActionPhase::Performed || !CanPlayAnimationGrenadeThrow()) return;
  // Starts the throw only: the grenade appears, and the count drops, when the clip sends its
  // OnGrenade event.
  throwingGrenade_ = true;
  if (eng::Animator* a = animator.Get()) {
    a->CrossFade("Grenade Throw", 0.15f, a->GetLayerIndex("Layer Actions Arm Left"), 0);
    a->CrossFade("Grenade Throw", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"), 0);
  }
}

void Character::OnTryMelee(eng::ActionPhase phase) {
  if (phase != eng::ActionPhase::Performed || !CanPlayAnimationMelee()) return;
  // Lowered by OnAnimationEndedMelee; the knife is shown and hidden by the clip's own events.
  meleeing_ = true;
  if (eng::Animator* a = animator.Get()) {
    a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Left"), 0);
    a->CrossFade("Knife Attack", 0.05f, a->GetLayerIndex("Layer Actions Arm Right"), 0);
  }
}

void Character::OnTryInspect(eng::ActionPhase phase) {
  if (phase != eng::ActionPhase::Performed || !CanPlayAnimationInspect()) return;
  inspecting_ = true;
  if (eng::Animator* a = animator.Get()) a->CrossFade("Inspect", 0.f, layerActions_, 0);
}

void Character::OnTryInventoryNext(eng::ActionPhase phase, float scroll) {
  if (phase != eng::ActionPhase::Performed) return;
  Inventory* inv = inventory.Get();
  if (!inv) return;
  // A scroll of exactly 0 counts as forward.
  int index = scroll >= 0 ? inv->GetNextIndex() : inv->GetLastIndex();
  if (index != inv->GetEquippedIndex() && CanChangeWeapon()) StartEquip(index, false);
}

void Character::OnTryJump(eng::ActionPhase phase) {
  if (phase == eng::ActionPhase::Performed)
    if (Movement* m = movement.Get()) m->Jump();
}

void Character::OnTryFly(eng::ActionPhase phase) {
  Movement* m = movement.Get();
  if (!m) return;
  // Flight lasts from press to release, so Performed needs no case.
  if (phase == eng::ActionPhase::Started) {
    shotsFired_ = 0;
    m->SetFlyingState(true);
  } else if (phase == eng::ActionPhase::Canceled) {
    m->SetFlyingState(false);
  }
}

void Character::OnTryCrouch(eng::ActionPhase phase) {
  Movement* m = movement.Get();
  if (!m) return;
  if (phase == eng::ActionPhase::Started) m->TryCrouch(true);
  else if (phase == eng::ActionPhase::Canceled) m->TryCrouch(false);
}

void Character::OnLockCursor(eng::ActionPhase phase) {
  if (phase == eng::ActionPhase::Performed) SetCursorLocked(!cursorLocked_);
}

void Character::OnLook(eng::Vec2 value) {
  axisLook_ = value;
  // Uses the aiming_ that Update last settled. A multiplier of 0.5 turns a look value of 4 into 2.
  if (WeaponScope* scope = equippedWeaponScope_.Get(); scope && aiming_) axisLook_ *= scope->GetMultiplierMouseSensitivity();
}

// --- weapon changes ---

void Character::StartEquip(int index, bool fill) {
  // Raised before the routine starts: with the weapon already holstered there is nothing to wait
  // for, and the routine's last line may lower the flag before StartCoroutine returns.
  equipRunning_ = true;
  equipRoutine_ = StartCoroutine(IEEquip(index, fill));
}

// Holsters the old weapon, waits, swaps, draws the new one and then updates the HUD. The weapon in
// the Inventory does not change until the wait is over, so GetEquippedWeapon still answers the old
// one during the holster clip.
eng::Routine Character::IEEquip(int index, bool fill) {
  if (!holstered_) {
    holstering_ = true;
    SetHolstered(true);
    // OnAnimationEndedHolster lowers the flag; without that event the swap below does not happen.
    co_await eng::WaitWhile{[this] { return holstering_; }};
  }
  SetHolstered(false);
  if (eng::Animator* a = animator.Get()) a->Play("Unholster", layerHolster_, 0.f);
  Inventory* inv = inventory.Get();
  // Must precede RefreshWeaponSetup, which takes controller, scope and magazine from the equipped
  // weapon.
  if (inv) inv->Equip(index);
  RefreshWeaponSetup();
  Weapon* w = GetEquippedWeapon();
  // Filled before the HUD is updated, so the posted bullet count is the new one.
  if (fill && w) w->FillAmmunition(0);
  PostWeaponHud(w, fill);
  equipRunning_ = false;
}

void Character::PostWeaponHud(Weapon* w, bool fill) {
  if (!w) return;
  Events::Post<EventID::UpdateMainGunBullet>(std::to_string(w->GetAmmunitionCurrent()));
  // Stays null without a data manager, in which case the weapon is treated as not being a main
  // gun.
  const WeaponStat* stat = nullptr;
  if (DataManager* dm = DataManager::Ins()) stat = dm->WeaponData().GetWeaponStat(w->GetWeaponType());
  if (stat && stat->isMainGun) {
    Events::Post<EventID::ActiveTextGunBullet>(true);
    eng::ui::SpritePtr sprite = eng::ui::Sprites::Find(stat->sprite);
    // A missing sprite still posts, with an empty image, so listeners hear of the change either
    // way.
    Events::Post<EventID::ChangeMainGunImage>(sprite ? sprite->image : eng::ImagePtr{});
    if (UIGameplay* hud = SandboxHud::Gameplay()) hud->MainGunHighlight();
    if (w->GetWeaponType() == WeaponType::Crowbar) {
      Events::Post<EventID::SetMelee>(true);
      // Takes back the true posted above: the crowbar is a main gun but shows no bullet text.
      Events::Post<EventID::ActiveTextGunBullet>(false);
    } else {
      Events::Post<EventID::SetMelee>(false);
    }
  } else if (fill) {
    Events::Post<EventID::ActiveTextGunBullet>(false);
    Events::Post<EventID::ChangeMainGunToCachedImage>();
  } else {
    Events::Post<EventID::ChangeMainGunToCachedImage>();
    Events::Post<EventID::ActiveTextGunBullet>(false);
    // Only a plain change turns the highlight off; a change that also fills the weapon leaves it.
    if (UIGameplay* hud = SandboxHud::Gameplay()) hud->MainGunHighlightOff();
  }
}

void Character::OnTryChangeWeapon(WeaponType type) {
  Inventory* inv = inventory.Get();
  if (!inv) return;
  int index = inv->GetWeaponIndex(type);
  if (index < 0) {
    eng::Log::Warning(Name() + ": weapon " + eng::EnumName(type) + " is not in the inventory");
    return;
  }
  // A request for the held weapon, or one made during a busy action, is dropped and not queued.
  if (index != inv->GetEquippedIndex() && CanChangeWeapon()) {
    StartEquip(index, false);
    // Hide the arms' meshes, not their object: the arms' animator must keep running to end the
    // holster.
    if (characterMesh)
      for (auto* r : characterMesh->GetComponentsInChildren<eng::MeshRenderer>(true)) r->SetEnabled(false);
  }
}

// Differs from OnTryChangeWeapon in that the new weapon is filled and the arms' meshes stay
// visible.
void Character::OnTryChangeAndFillWeapon(WeaponType type) {
  Inventory* inv = inventory.Get();
  if (!inv) return;
  int index = inv->GetWeaponIndex(type);
  if (index < 0) {
    eng::Log::Warning(Name() + ": weapon " + eng::EnumName(type) + " is not in the inventory");
    return;
  }
  if (index != inv->GetEquippedIndex() && CanChangeWeapon()) StartEquip(index, true);
}

void Character::OnChangeWeaponEvent(WeaponType type) {
  // Events can arrive while the body is switched off; a weapon change must not start then.
  if (gameObject()->ActiveInHierarchy()) OnTryChangeWeapon(type);
}

void Character::OnClaimWeapon(WeaponType type) {
  if (!gameObject()->ActiveInHierarchy()) return;
  Weapon* w = GetEquippedWeapon();
  // Claiming the type already in hand reloads it, since the equip path refuses an unchanged index.
  if (w && w->GetWeaponType() == type) {
    if (CanPlayAnimationReload()) PlayReloadAnimation();
  } else {
    OnTryChangeAndFillWeapon(type);
  }
}

// A reload interrupted by death may never reach its end event, and the raised flag would go on
// blocking fire.
void Character::OnPlayerRevive() { reloading_ = false; }

// --- animation events ---

void Character::AnimationEndedBolt() {
  bolting_ = false;
  // The flag and the animator's parameter were raised together in Fire, so they fall together
  // here.
  if (eng::Animator* a = animator.Get()) a->SetBool(kBoltAction, false);
}

void Character::Grenade() {
  eng::Camera* cam = cameraWorld.Get();
  if (!grenadeTemplate || !cam) return;
  // Comes after the early return, so a throw without a template or camera costs no grenade.
  if (!grenadesUnlimited) --grenadeCount_;
  const eng::Transform& t = cam->transform();
  if (eng::Scene* scene = GetScene())
    scene->Instantiate(*grenadeTemplate, t.Position() + t.Forward() * grenadeSpawnOffset, t.Rotation());
}

// Receives the clip events by name through the callback set in SetAnimator and lowers the flag
// that the matching action raised. Names not listed fall through without effect.
void Character::OnAnimationEvent(const std::string& fn, int arg) {
  Weapon* w = GetEquippedWeapon();
  if (fn == "OnAnimationEndedHolster") {
    // Also releases the wait in IEEquip, which then swaps the weapon.
    holstering_ = false;
  } else if (fn == "OnAmmunitionFill") {
    if (w) w->FillAmmunition(arg);
  } else if (fn == "OnAnimationEndedReload") {
    reloading_ = false;
  } else if (fn == "OnAnimationEndedInspect") {
    inspecting_ = false;
  } else if (fn == "OnAnimationEndedGrenadeThrow") {
    throwingGrenade_ = false;
  } else if (fn == "OnAnimationEndedMelee") {
    meleeing_ = false;
  } else if (fn == "OnAnimationEndedBolt") {
    AnimationEndedBolt();
  } else if (fn == "OnGrenade") {
    Grenade();
  } else if (fn == "OnSetActiveKnife") {
    // An argument of 0 hides the knife and any other value shows it; the magazine below follows
    // the same rule.
    if (knife) knife->SetActive(arg != 0);
  } else if (fn == "OnSlideBack") {
    if (w) w->SetSlideBack(arg);
  } else if (fn == "OnSetActiveMagazine") {
    if (eng::GameObject* mag = equippedWeaponMagazine_.Get()) mag->SetActive(arg != 0);
  }
  // "OnEjectCasing" belongs to the weapons' own behaviour (the casing they throw out).
}
