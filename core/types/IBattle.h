#pragma once
// The battle as the player and the sandbox reach it: list a fighter, list what was just placed,
// and start a battle by firing. The battle bookkeeping (characters/BattleManager) is the one
// implementation; it registers itself as the current battle while it lives.
namespace eng {
class GameObject;
}
class ITargetable;

class IBattle {
 public:
  /// Appends to the list of its party unless listed.
  virtual void AddCharacter(ITargetable* c) = 0;
  /// Lists the fighter of a just-placed object (none: nothing); during a battle the fighter is
  /// initialised first, outside one it stays still until the battle starts.
  virtual void AddPlaced(eng::GameObject& placed) = 0;
  /// The player starts a battle by firing: true when one started.
  virtual bool TryStartBattle() = 0;

  /// The battle of the live scene, or nullptr (small test scenes have none).
  static IBattle* Current() { return current_; }

 protected:
  ~IBattle() = default;
  /// For the implementation: becomes (on) or stops being (off) the current battle.
  void SetCurrent(bool on) {
    if (on)
      current_ = this;
    else if (current_ == this)
      current_ = nullptr;
  }

 private:
  static inline IBattle* current_ = nullptr;
};
