#pragma once
// The prop-hunt round on the PropHunt map's root: it builds a fresh field for each game, spawns
// the computer props when the side is chosen and the hunters when the hunt starts, and decides
// the one result of each game (all props shot, the prop player shot, or the time out).
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/level/Map.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class AIHunt;
class AIProp;
class PropHuntMap;

class PropHuntController : public eng::Component, public IMapLoadHook {
 public:
  /// The field each game copies.
  const eng::Template* mapTemplate = nullptr;
  int huntCountInHuntSide = 5;
  int propCountInHuntSide = 10;
  int huntCountInPropSide = 8;
  int propCountInPropSide = 6;
  eng::Handle<PropHuntMap> currentMap;
  std::vector<eng::Handle<AIHunt>> hunts;
  std::vector<eng::Handle<AIProp>> props;
  bool isHunt = true;

  /// The live controller, or nullptr.
  static PropHuntController* Live();

  void OnMapLoad(float, int spawnPosSerial) override { OnLoad(spawnPosSerial == 0); }
  /// Destroys the old field, makes a new one, forgets the old computer players.
  void OnLoad(bool hunt);
  void SpawnProp(int count);
  void SpawnHunt(int count);

  /// The game's result is decided (won or lost); later events change nothing until the next game.
  bool RoundOver() const { return roundOver_; }
  /// Decides the result once: the win or lose screen, counters stopped, hunters silenced.
  void Finish(bool won);
  /// Every computer player leaves its state.
  void StopComputerPlayers();

  void Awake() override;

 private:
  void OnFinishSelectSide(bool hunt);
  void OnGameStart();
  void OnGameFinish();
  void OnGameReset();
  void OnBackToMainMenu();
  void DestroyField();
  EventSubscription subs_[5];
  bool roundOver_ = false;
};
