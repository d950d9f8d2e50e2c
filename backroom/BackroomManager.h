#pragma once
// The bookkeeping of a backroom round: the live nextbots, the hunt phase, the keys collected,
// and the round's end (a win opens the win screen, a death the dead screen). Placed in the game
// scene at start-up.
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/game/GameState.h"
#include "core/game/Singleton.h"
#include "engine/core/Object.h"

class BackroomCharacter;
class BackroomPlayer;
class BasePlayer;

class BackroomManager : public Singleton<BackroomManager> {
 public:
  /// Keys that win the round.
  static constexpr int kKeysToWin = 3;
  /// Chance a nextbot does not join the hunt (it hunts when a uniform draw is above this).
  static constexpr float kStayOutOfHunt = 0.25f;

  /// The backroom body (found through the game manager when unset).
  eng::Handle<BackroomPlayer> player;
  std::vector<eng::Handle<BackroomCharacter>> characters;
  bool isHuntOn = false;
  int keyCollected = 0;

  /// The backroom body the nextbots hunt, or nullptr.
  BackroomPlayer* Player();
  /// Lists a nextbot once.
  void AddCharacter(BackroomCharacter* c);
  void RemoveCharacter(BackroomCharacter* c);
  /// The live listed nextbots.
  std::vector<BackroomCharacter*> Characters() const;
  void ResetKeyCount();
  /// Destroys every listed nextbot, cancels the spawn points' pending spawns and resets the
  /// key count.
  void OnClear();
  /// The player survived or took every key: the round ends in a win.
  void OnGameFinish();
  /// One key more; the third pauses the count and wins.
  void OnKeyCollect();

  void Awake() override;

 private:
  void OnGameStart();
  void OnHuntOn();
  void OnPlayerDead(BasePlayer* player);
  void OnReviveAds(GameMode mode);
  void SomeHunt();
  EventSubscription start_, hunt_, dead_, revive_, reset_;
};
