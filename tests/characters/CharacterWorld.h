#pragma once
// A small battle world: the flat world of tests/support/FlatWorld.h in Gameplay, with helpers to
// place armed characters and set their figures.
#include <string>

#include "characters/CharacterSetup.h"
#include "characters/ShooterCharacter.h"
#include "tests/support/FlatWorld.h"

class CharacterWorld : public FlatWorld {
 protected:
  void BuildWorld() override { GameManager::ChangeState(GameState::Gameplay); }


  /// Places an armed character of a kind at a position, lists it in the battle and the registry.
  ShooterCharacter* Place(SpawnItemType type, CharacterParty party, const eng::Vec3& at, const std::string& name,
                          bool init = true) {
    S().BeginConstruction();
    eng::GameObject* go = S().CreateGameObject(name);
    go->transform().SetPosition(at);
    SpawnItemCategory cat = party == CharacterParty::Ally ? SpawnItemCategory::Allies : SpawnItemCategory::Enemies;
    ShooterCharacter* c = SetupArmedCharacter(*go, cat, type, party);
    S().EndConstruction();
    Battle().AddCharacter(c);
    Registry().AddSpawnedObject(c);
    if (init) c->InitCharacter();
    return c;
  }

  /// Sets a kind's figures for this test.
  void Figures(SpawnItemType type, int hp, int atk) { DataManager::Ins()->OnChangeCharacterStat(type, {hp, atk}); }


  /// Number of log lines since the last ClearRecent containing the text.
  static int CountLog(const std::string& text) {
    int n = 0;
    for (const auto& line : eng::Log::Recent())
      if (line.text.find(text) != std::string::npos) ++n;
    return n;
  }

};
