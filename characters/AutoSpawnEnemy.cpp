/*
 * Spawns random characters on a map in a coroutine that runs from OnEnable until the component is
 * disabled or destroyed or the player returns to the main menu. Each turn drops lost spawns, then
 * either waits a random delay and calls SpawnOne, or waits a frame because the map is full.
 * SpawnOne hands its character to BattleManager and starts the battle when none is running.
 * currentEnemyCount and spawnEnemies change together: a spawn adds to both, a death event or a
 * lost object takes from both.
 */
#include "characters/AutoSpawnEnemy.h"

#include <algorithm>

#include "characters/BattleManager.h"
#include "characters/CharacterSetup.h"
#include "core/level/MapBuilder.h"
#include "characters/ShooterCharacter.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/types/INextbot.h"
#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

void AutoSpawnEnemy::OnEnable() {
  if (auto* hub = EventDispatcher::Ins()) {
    hub->Listen<EventID::OnCharacterDead>(this, &AutoSpawnEnemy::OnCharacterDead);
    hub->Listen<EventID::OnBackToMainMenu>(this, &AutoSpawnEnemy::OnBackToMainMenu);
    subscribed_ = true;
  }
  // Counting starts afresh, so spawns left from an earlier enabling no longer hold a place.
  currentEnemyCount = 0;
  spawnEnemies.clear();
  if (spawnRoutine.IsValid()) StopCoroutine(spawnRoutine);
  spawnRoutine = StartCoroutine(IESpawn());
}

// Disabling, destroying and returning to the menu all end here, often one after another. The
// cleared flag and handle make a repeated call do nothing. After a return to the menu, spawning
// resumes only through OnEnable.
void AutoSpawnEnemy::Unsubscribe() {
  eng::Scene* scene = GetScene();
  if (subscribed_ && scene && scene->IsLoaded() && EventDispatcher::Exists()) {
    EventDispatcher::Ins()->Unlisten<EventID::OnCharacterDead>(this, &AutoSpawnEnemy::OnCharacterDead);
    EventDispatcher::Ins()->Unlisten<EventID::OnBackToMainMenu>(this, &AutoSpawnEnemy::OnBackToMainMenu);
  }
  subscribed_ = false;
  if (spawnRoutine.IsValid()) StopCoroutine(spawnRoutine);
  spawnRoutine = {};
}

void AutoSpawnEnemy::OnDisable() { Unsubscribe(); }
void AutoSpawnEnemy::OnDestroy() { Unsubscribe(); }
void AutoSpawnEnemy::OnBackToMainMenu() { Unsubscribe(); }

void AutoSpawnEnemy::OnCharacterDead(ITargetable* target) {
  auto it = std::find_if(spawnEnemies.begin(), spawnEnemies.end(), [target](const TargetRef& r) { return r.Is(target); });
  // The event comes for other characters too; only this spawner's own may lower the count.
  if (it == spawnEnemies.end()) return;
  spawnEnemies.erase(it);
  --currentEnemyCount;
}

eng::Routine AutoSpawnEnemy::IESpawn() {
  for (;;) {
    // Spawns destroyed without a death event (a level clear) no longer hold a place.
    size_t before = spawnEnemies.size();
    spawnEnemies.erase(std::remove_if(spawnEnemies.begin(), spawnEnemies.end(), [](const TargetRef& r) { return !r.Get(); }),
                       spawnEnemies.end());
    currentEnemyCount -= int(before - spawnEnemies.size());
    if (currentEnemyCount < maxEnemy) {
      // Room is checked before the delay: with 2 of 3 places taken it waits 3 to 6 seconds, then
      // spawns the third.
      co_await eng::WaitSeconds{eng::Random::Range(spawnTimeRange.x, spawnTimeRange.y)};
      SpawnOne();
    } else {
      // Without this wait a full map would keep the loop spinning inside a single frame.
      co_await eng::WaitFrame{};
    }
  }
}

bool AutoSpawnEnemy::PickKey(SpawnItemCategory category, SpawnItemType& out) {
  DataManager* dm = DataManager::Ins();
  const SpawnItemMap* items = dm ? dm->SpawnItemData().GetSpawnItemMap(category) : nullptr;
  if (!items) return false;
  std::vector<SpawnItemType> keys = items->Keys();
  std::vector<SpawnItemType> allowed;
  // Only the first count - 1 keys may be picked; a single key is picked itself.
  size_t limit = keys.size() > 1 ? keys.size() - 1 : keys.size();
  // With four keys of which the second is ImageUpload, the limit is 3 and the draw is between the
  // first and the third.
  for (size_t i = 0; i < limit; ++i)
    if (keys[i] != SpawnItemType::ImageUpload && keys[i] != SpawnItemType::CustomNextbot) allowed.push_back(keys[i]);
  // A category holding only the picture entries would make a repeated draw never end: refuse it.
  if (allowed.empty()) {
    eng::Log::Error("Category " + eng::EnumName(category) + " has no key to spawn");
    return false;
  }
  // Drawing again on a refused key is the same as drawing among the allowed ones.
  out = allowed[size_t(eng::Random::Range(0, int(allowed.size())))];
  return true;
}

eng::GameObject* AutoSpawnEnemy::SpawnOne() {
  SpawnItemCategory category = eng::Random::Range(0, 2) == 0 ? SpawnItemCategory::Nextbots : SpawnItemCategory::Enemies;
  eng::Log::Info("auto spawn category: " + eng::EnumName(category));
  SpawnItemType key;
  if (!PickKey(category, key)) return nullptr;
  eng::Log::Info("auto spawn key: " + eng::EnumName(key));
  const SpawnItemStat* stat = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(category, key);
  const eng::Template* tpl = stat ? stat->Template() : nullptr;
  // Nothing was counted yet, so after a failure IESpawn simply tries again after another delay.
  if (!tpl || spawnPos.empty()) {
    eng::Log::Error(Name() + ": cannot spawn " + eng::EnumName(key));
    return nullptr;
  }
  eng::GameObject* point = spawnPos[size_t(eng::Random::Range(0, int(spawnPos.size())))].Get();
  eng::Vec3 at = point ? point->transform().Position() : transform().Position();
  eng::GameObject* go = GetScene()->Instantiate(*tpl, at, eng::Quat(1, 0, 0, 0));
  if (!go) return nullptr;
  auto* character = go->GetComponent<ShooterCharacter>();
  if (character) {
    character->type = key;
    if (auto* bot = go->GetComponent<INextbot>(); bot && category == SpawnItemCategory::Nextbots)
      if (auto t = ToNextbotType(key)) bot->InitNextbot(*t);
    // In a running battle nobody else initialises a newcomer, so it happens here. Otherwise
    // OnBattleStart below does it for the listed characters, which is why AddCharacter must come
    // before that call.
    if (GameManager::IsState(GameState::Gameplay)) character->InitCharacter();
    BattleManager::Ins()->AddCharacter(character);
  }
  if (auto* s = go->GetComponent<ISpawnable>()) LevelManager::Ins()->AddSpawnedObject(s);
  if (!GameManager::IsState(GameState::Gameplay)) {
    GameManager::ChangeState(GameState::Gameplay);
    BattleManager::Ins()->OnBattleStart();
  }
  // Only what can die is counted: a spawn that can never be uncounted would stall the spawner.
  if (ITargetable* t = go->GetComponent<ITargetable>()) {
    ++currentEnemyCount;
    spawnEnemies.push_back(TargetRef(t));
  }
  return go;
}

void RegisterAutoSpawnMaps() {
  MapBuilder::AddMapStep([](eng::GameObject& root, MapType type) {
    if (type != MapType::GiantPits) return;
    auto* spawner = root.AddComponent<AutoSpawnEnemy>();
    // The name test is for a prefix: EnemySpawn2 counts, OldEnemySpawn does not. The points are
    // filled in after the component is added, which works because the spawner waits out its delay
    // before it first needs one.
    if (eng::Transform* markers = root.transform().Find("Markers"))
      for (eng::Transform* m : markers->Children())
        if (m->gameObject()->Name().rfind("EnemySpawn", 0) == 0) spawner->spawnPos.emplace_back(m->gameObject());
    if (spawner->spawnPos.empty()) eng::Log::Warning("GiantPits has no EnemySpawn marker");
  });
}
