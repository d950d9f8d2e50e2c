/*
 * Registers text queries with the script runner. The three party sizes come from the current
 * battle, while "hp" and "count" walk the objects the level loader has spawned. Without a battle
 * or a loader the answers fall back to 0 or "none"; a missing or unparsable label gives no answer
 * at all.
 */
#include "characters/CharacterSetup.h"
#include "characters/BattleScriptCommands.h"

#include "characters/BattleManager.h"
#include "characters/ShooterCharacter.h"
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/EnumTable.h"

void RegisterBattleScriptCommands() {
  ScriptRunner::RegisterQuery("allies", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return std::to_string(BattleManager::Ins() ? BattleManager::Ins()->AllyCount() : 0);
  });
  ScriptRunner::RegisterQuery("enemies", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return std::to_string(BattleManager::Ins() ? BattleManager::Ins()->EnemyCount() : 0);
  });
  ScriptRunner::RegisterQuery("neutrals", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return std::to_string(BattleManager::Ins() ? BattleManager::Ins()->NeutralCount() : 0);
  });
  // Reports the first spawned object of the type that is also a ShooterCharacter; a match that
  // fails the cast is passed over. nullopt means a bad label, "none" a valid label with no such
  // character.
  ScriptRunner::RegisterQuery("hp", 1, [](const ScriptRunner::Args& args) -> std::optional<std::string> {
    auto type = args.empty() ? std::nullopt : eng::EnumParse<SpawnItemType>(args[0]);
    if (!type) return std::nullopt;
    LevelManager* lm = LevelManager::Ins();
    if (LevelLoader* loader = lm ? lm->Loader() : nullptr)
      for (ISpawnable* s : loader->SpawnedObjects())
        if (s->Type() == *type)
          if (auto* c = dynamic_cast<ShooterCharacter*>(s)) return std::to_string(c->currentHp);
    return std::string("none");
  });
  ScriptRunner::RegisterQuery("count", 1, [](const ScriptRunner::Args& args) -> std::optional<std::string> {
    if (args.empty()) return std::nullopt;
    auto type = eng::EnumParse<SpawnItemType>(args[0]);
    if (!type) return std::nullopt;
    int n = 0;
    LevelManager* lm = LevelManager::Ins();
    if (LevelLoader* loader = lm ? lm->Loader() : nullptr)
      for (ISpawnable* s : loader->SpawnedObjects())
        if (s->Type() == *type) ++n;
    return std::to_string(n);
  });
}
