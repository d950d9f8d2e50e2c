#pragma once
#include <optional>
// The first-person character: turns the player's inputs into weapon handling (equip through a
// holster and unholster sequence, fire at the weapon's rate, reload, aim, throw grenades, stab
// with the knife, inspect), drives the arms' animation state machine and the world and weapon
// cameras, and feeds the HUD through events. Each action sets a flag that the matching
// animation event clears; the permission tests below read those flags.
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/types/WeaponType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"

namespace eng {
class Animator;
class Camera;
struct Template;
}  // namespace eng
class Inventory;
class Movement;
class Weapon;
class WeaponAttachmentManager;
class WeaponScope;

class Character : public eng::Component {
 public:
  /// Inventory index equipped when created.
  int weaponIndexEquippedAtStart = 0;
  eng::Handle<Inventory> inventory;
  eng::Handle<Movement> movement;
  bool grenadesUnlimited = false;
  int grenadeTotal = 10;
  /// Distance in front of the world camera where a thrown grenade appears.
  float grenadeSpawnOffset = 1;
  const eng::Template* grenadeTemplate = nullptr;
  /// Knife model: hidden at start, shown by the knife animation's events.
  eng::Handle<eng::GameObject> knife;
  eng::Handle<eng::Camera> cameraWorld, cameraDepth;
  float dampTimeTurning = 0.4f;
  float dampTimeLocomotion = 0.15f;
  float dampTimeAiming = 0.3f;
  float runningInterpolationSpeed = 12;
  float aimingSpeedMultiplier = 1;
  /// The arms' state machine.
  eng::Handle<eng::Animator> animator;
  /// Hidden each time a weapon change starts.
  eng::Handle<eng::GameObject> characterMesh;
  float fieldOfView = 100;
  float fieldOfViewRunningMultiplier = 1.05f;
  float fieldOfViewWeapon = 55;
  std::vector<std::string> audioClipsMelee{"melee"}, audioClipsGrenadeThrow{"grenade_throw"};
  bool holdToRun = true, holdToAim = true;

  // --- engine callbacks ---
  /// Equips the start weapon, sets the weapon up and registers the four listeners.
  void Awake() override;
  /// Clears every action flag when the body comes back (a death can interrupt an action whose
  /// ending event then never arrives).
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // --- permission tests (true when no blocking flag is set) ---
  bool CanPlayAnimationFire() const;
  bool CanPlayAnimationReload() const;
  bool CanPlayAnimationGrenadeThrow() const;
  bool CanPlayAnimationMelee() const { return CanPlayAnimationFire(); }
  bool CanPlayAnimationHolster() const;
  bool CanChangeWeapon() const;
  bool CanPlayAnimationInspect() const { return CanPlayAnimationFire(); }
  bool CanAim() const;
  bool CanRun() const;

  // --- inputs (phases of the input actions) ---
  void OnTryFire(eng::ActionPhase phase);
  void OnTryPlayReload(eng::ActionPhase phase);
  void OnTryAiming(eng::ActionPhase phase);
  void OnTryRun(eng::ActionPhase phase);
  void OnTryHolster(eng::ActionPhase phase);
  void OnTryThrowGrenade(eng::ActionPhase phase);
  void OnTryMelee(eng::ActionPhase phase);
  void OnTryInspect(eng::ActionPhase phase);
  /// Performed: a scroll value of 0 or up picks the next weapon, down the previous one.
  void OnTryInventoryNext(eng::ActionPhase phase, float scroll);
  void OnTryJump(eng::ActionPhase phase);
  void OnTryFly(eng::ActionPhase phase);
  void OnTryCrouch(eng::ActionPhase phase);
  void OnLockCursor(eng::ActionPhase phase);
  void OnMove(eng::Vec2 value) { axisMovement_ = value; }
  void OnLook(eng::Vec2 value);

  // --- weapon changes ---
  /// Starts the equip routine for the first weapon of that type, when it is not the equipped
  /// one and a change is allowed. A type the inventory lacks is refused with a warning.
  void OnTryChangeWeapon(WeaponType type);
  /// Like OnTryChangeWeapon, and the new weapon is refilled.
  void OnTryChangeAndFillWeapon(WeaponType type);
  void OnChangeWeaponEvent(WeaponType type);
  void OnClaimWeapon(WeaponType type);
  void OnPlayerRevive();

  /// Arms' clip events by name: "OnAnimationEndedHolster", "OnAmmunitionFill",
  /// "OnAnimationEndedReload", "OnAnimationEndedInspect", "OnAnimationEndedGrenadeThrow",
  /// "OnAnimationEndedMelee", "OnAnimationEndedBolt", "OnGrenade", "OnSetActiveKnife",
  /// "OnSlideBack", "OnEjectCasing", "OnSetActiveMagazine".
  void OnAnimationEvent(const std::string& function, int intArg);
  /// Bolting and the animator's "Bolt Action" off.
  void AnimationEndedBolt();
  /// Places a grenade in front of the world camera (the throw animation's event).
  void Grenade();
  void PlayReloadAnimation();
  void SetHolstered(bool value);
  /// Uses this animator for the arms: its clip events reach OnAnimationEvent.
  void SetAnimator(eng::Animator* a);

  // --- reads for movement, the look, the HUD and tests ---
  eng::Vec2 GetInputMovement() const { return axisMovement_; }
  eng::Vec2 GetInputLook() const { return axisLook_; }
  bool IsRunning() const { return running_; }
  bool IsAiming() const { return aiming_; }
  bool IsHolstered() const { return holstered_; }
  bool IsHolstering() const { return holstering_; }
  bool IsReloading() const { return reloading_; }
  bool IsInspecting() const { return inspecting_; }
  bool IsThrowingGrenade() const { return throwingGrenade_; }
  bool IsMeleeing() const { return meleeing_; }
  bool IsBolting() const { return bolting_; }
  /// The pointer is captured: mouse motion looks and the mouse buttons act on the world.
  bool IsCursorLocked() const { return eng::Input::IsCursorCaptured(); }
  void SetCursorLocked(bool locked);
  int GetShotsFired() const { return shotsFired_; }
  void ResetShotsFired() { shotsFired_ = 0; }
  int GetGrenadeCount() const { return grenadeCount_; }
  bool HoldingButtonRun() const { return holdingButtonRun_; }
  void SetHoldingButtonRun(bool v) { holdingButtonRun_ = v; }
  bool HoldingButtonFire() const { return holdingButtonFire_; }
  Weapon* GetEquippedWeapon() const;
  /// The equipped weapon's scope, or nullptr (iron sights, special guns).
  WeaponScope* GetEquippedScope() const;
  /// The arms' animator (the view motions read its values).
  eng::Animator* GetAnimator() const;
  Inventory* GetInventory() const;
  /// True while an equip routine runs.
  bool IsChangingWeapon() const { return equipRunning_; }

  /// The active sandbox or backroom character, as the game-mode service hands it out.
  static Character* GetPlayerCharacter();

 private:
  void RefreshWeaponSetup();
  void Fire();
  void FireEmpty();
  void UpdateAnimator();
  void ClearActionFlags();
  void StartEquip(int index, bool fill);
  eng::Routine IEEquip(int index, bool fill);
  eng::Routine IEAutomaticReload(float delay);
  void PostWeaponHud(Weapon* weapon, bool fill);
  bool Crouching() const;
  bool Grounded() const;

  bool aiming_ = false, wasAiming_ = false, running_ = false, holstered_ = false, holstering_ = false,
       reloading_ = false, inspecting_ = false, throwingGrenade_ = false, meleeing_ = false, bolting_ = false;
  float lastShotTime_ = -1e9f;
  /// A bolt-action shot's casing waits for the bolt: the arms' casing event that comes at least
  /// this long after the shot.
  static constexpr float kBoltCasingAfter = 0.2f;
  bool boltCasingDue_ = false;
  int shotsFired_ = 0;
  int grenadeCount_ = 0;
  float aimingAlpha_ = 0, crouchingAlpha_ = 0, runningAlpha_ = 0;
  eng::Vec2 axisLook_{0}, axisMovement_{0};
  bool holdingButtonAim_ = false, holdingButtonRun_ = false, holdingButtonFire_ = false;
  bool tutorialTextVisible_ = false, cursorLocked_ = false;
  int layerOverlay_ = -1, layerHolster_ = -1, layerActions_ = -1;
  bool equipRunning_ = false;
  /// The inventory index the running change is heading to.
  int equipTarget_ = -1;
  /// The last weapon asked for while a change or another action was under way: taken up as
  /// soon as the character is free, so quick taps end on the weapon last asked for.
  std::optional<WeaponType> pendingWeapon_;
  bool enabledOnce_ = false;
  eng::RoutineHandle equipRoutine_;
  eng::Handle<WeaponAttachmentManager> weaponAttachmentManager_;
  eng::Handle<WeaponScope> equippedWeaponScope_;
  eng::Handle<eng::GameObject> equippedWeaponMagazine_;
  std::vector<EventSubscription> subscriptions_;  // removed with the object
};
