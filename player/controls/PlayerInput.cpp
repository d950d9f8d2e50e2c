/*
 * Maps keyboard, mouse, gamepad and on-screen controls to calls on the character. Awake finds the
 * character and builds the actions once; enabling and disabling the component then only switches
 * those actions on and off. Each callback looks the character up again through a handle and does
 * nothing when it is gone or inactive. Weapon keys take another path: they post an event instead
 * of calling the character. Update ties the captured pointer to the game state.
 */
#include "player/controls/PlayerInput.h"

#include <string>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "player/character/Character.h"

using eng::ActionPhase;
using eng::ActionType;
using eng::InputAction;

// The map exists from construction, so Actions() and OnEnable can use it even before Awake has
// filled it.
PlayerInput::PlayerInput() : map_(std::make_unique<eng::InputActionMap>("Player")) {}
// Defined here because the header only declares InputActionMap, and unique_ptr needs the complete
// type to delete it.
PlayerInput::~PlayerInput() = default;

const std::array<WeaponType, 9>& PlayerInput::NumberKeyWeapons() {
  // The order is the key order: index 0 (SpawnGun) is key 1 and index 8 (Crowbar) is key 9.
  static const std::array<WeaponType, 9> keys{WeaponType::SpawnGun, WeaponType::Handgun01, WeaponType::AR01,
                                               WeaponType::Shotgun01, WeaponType::SMG01,   WeaponType::Sniper01,
                                               WeaponType::Stinger,   WeaponType::IceGun,  WeaponType::Crowbar};
  return keys;
}

void PlayerInput::Awake() {
  // Has to come before Bind, which copies the handle into its callbacks; setting `character`
  // afterwards does not redirect them.
  if (!character) character = gameObject()->GetComponentInChildren<Character>(true);
  Bind();
}

void PlayerInput::OnEnable() {
  for (auto& a : map_->Actions()) a->SetEnabled(true);
}

void PlayerInput::OnDisable() {
  for (auto& a : map_->Actions()) a->SetEnabled(false);
}

void PlayerInput::Bind() {
  auto h = eng::Handle<Character>(character);
  // Calls `fn` with the character for every phase of the action.
  auto on = [h](InputAction& a, auto fn) {
    // The callbacks outlive Bind, so they capture the handle, the function and the phase by value.
    for (ActionPhase p : {ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled})
      a.On(p, [h, fn, p](const InputAction& act) {
        if (Character* c = h.Get(); c && c->gameObject()->ActiveInHierarchy()) fn(*c, p, act);
      });
  };

  InputAction& move = map_->Add("Move", ActionType::Vector2);
  move.AddVector2Composite("<Keyboard>/W", "<Keyboard>/S", "<Keyboard>/A", "<Keyboard>/D");
  move.AddBinding("<Gamepad>/leftStick");
  move.AddBinding("<OnScreen>/Move");
  on(move, [](Character& c, ActionPhase p, const InputAction& a) {
    // A cancelled move passes zero explicitly, so the character stops whatever value the action
    // still holds.
    c.OnMove(p == ActionPhase::Canceled ? eng::Vec2(0) : a.ReadVector2());
  });

  InputAction& look = map_->Add("Look", ActionType::Vector2);
  look.AddBinding("<Gamepad>/rightStick");
  on(look, [](Character& c, ActionPhase p, const InputAction& a) {
    c.OnLook(p == ActionPhase::Canceled ? eng::Vec2(0) : a.ReadVector2());
  });

  // Adds a button action with any number of bindings and passes all three phases on, leaving the
  // character to tell press from release.
  auto button = [&](const char* name, std::initializer_list<const char*> paths, auto fn) {
    InputAction& a = map_->Add(name, ActionType::Button);
    for (const char* p : paths) a.AddBinding(p);
    on(a, fn);
  };
  // The mouse buttons act on the world only while the pointer is captured (else they are
  // the touch pointer that presses the HUD).
  button("Fire", {"<Gamepad>/righttrigger", "<OnScreen>/Fire"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryFire(p); });
  // Separate from "Fire" so that the pointer check applies to the mouse alone. Canceled passes
  // even with the pointer free, or a shot begun while it was captured would never be told to end.
  button("MouseFire", {"<Mouse>/leftButton"}, [](Character& c, ActionPhase p, const InputAction&) {
    if (c.IsCursorLocked() || p == ActionPhase::Canceled) c.OnTryFire(p);
  });
  button("Aim", {"<Gamepad>/lefttrigger", "<OnScreen>/Aim"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryAiming(p); });
  button("MouseAim", {"<Mouse>/rightButton"}, [](Character& c, ActionPhase p, const InputAction&) {
    if (c.IsCursorLocked() || p == ActionPhase::Canceled) c.OnTryAiming(p);
  });
  button("Jump", {"<Keyboard>/Space", "<Gamepad>/a", "<OnScreen>/Jump"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryJump(p); });
  button("Crouch", {"<Keyboard>/Left Ctrl", "<Gamepad>/b", "<OnScreen>/Crouch"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryCrouch(p); });
  button("Run", {"<Keyboard>/Left Shift", "<Gamepad>/leftstick"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryRun(p); });
  button("Reload", {"<Keyboard>/R", "<Gamepad>/x", "<OnScreen>/Reload"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryPlayReload(p); });
  button("Fly", {"<Keyboard>/F", "<Gamepad>/y", "<OnScreen>/Fly"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnTryFly(p); });
  button("Holster", {"<Keyboard>/H"}, [](Character& c, ActionPhase p, const InputAction&) { c.OnTryHolster(p); });
  button("Grenade", {"<Keyboard>/G"}, [](Character& c, ActionPhase p, const InputAction&) { c.OnTryThrowGrenade(p); });
  button("Melee", {"<Keyboard>/V"}, [](Character& c, ActionPhase p, const InputAction&) { c.OnTryMelee(p); });
  button("Inspect", {"<Keyboard>/T"}, [](Character& c, ActionPhase p, const InputAction&) { c.OnTryInspect(p); });
  button("LockCursor", {"<Keyboard>/Escape"},
         [](Character& c, ActionPhase p, const InputAction&) { c.OnLockCursor(p); });

  // A Vector2 action: the wheel turns along y, which an Axis action (x only) would drop.
  InputAction& scroll = map_->Add("InventoryNext", ActionType::Vector2);
  scroll.AddBinding("<Mouse>/scroll");
  // Listens to Started alone but reports Performed, so the character gets a single call when the
  // wheel action starts. The sign of y carries the direction.
  scroll.On(ActionPhase::Started, [h](const InputAction& a) {
    if (Character* c = h.Get(); c && c->gameObject()->ActiveInHierarchy())
      c->OnTryInventoryNext(ActionPhase::Performed, a.ReadVector2().y);
  });

  const auto& keys = NumberKeyWeapons();
  for (size_t i = 0; i < keys.size(); ++i) {
    // For i = 0 this adds the action "Weapon1" bound to "<Keyboard>/1".
    InputAction& a = map_->Add("Weapon" + std::to_string(i + 1), ActionType::Button);
    a.AddBinding("<Keyboard>/" + std::to_string(i + 1));
    // Copied per turn of the loop, so each callback keeps its own weapon.
    WeaponType type = keys[i];
    a.On(ActionPhase::Performed, [h, type](const InputAction&) {
      Character* c = h.Get();
      if (!c || !c->gameObject()->ActiveInHierarchy()) return;
      // Posted like the HUD's weapon buttons, so the HUD follows the change.
      if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnChangeWeapon>(type);
    });
  }
}

void PlayerInput::Update() {
  // The pointer is captured while a map is played and freed in the menus.
  Character* c = character.Get();
  bool menu = GameManager::IsState(GameState::MainMenu);
  // Acts only when the state changes, so a pointer freed or captured elsewhere during play is not
  // overridden on the next frame. As wasMenu_ starts true, a game that begins outside the main
  // menu captures the pointer on the first Update.
  if (c && menu != wasMenu_) c->SetCursorLocked(!menu);
  wasMenu_ = menu;
}
