#pragma once
// The battle world of CharacterWorld with the game's real catalogue templates: animals, their
// zombies, the parasite and armed characters are placed as the spawn step places them.
#include <string>

#include "characters/animals/Animal.h"
#include "characters/animals/Zombie.h"
#include "characters/syringes/SyringeHandler.h"
#include "engine/core/Template.h"
#include "game/GameScenes.h"
#include "sandbox/SpawnTemplates.h"
#include "tests/characters/CharacterWorld.h"

class AnimalWorld : public CharacterWorld {
 protected:
  void BuildWorld() override {
    CharacterWorld::BuildWorld();
    GameScenes::Register();  // the spawn steps of every subsystem (once per run)
    RegisterSpawnTemplates();
  }

  /// Places the catalogue template of a kind: in the battle and the registry, initialised when
  /// the state is Gameplay and `init` is set.
  eng::GameObject* Spawn(SpawnItemType type, const eng::Vec3& at, bool init = true) {
    const SpawnItemStat* stat = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(type);
    const eng::Template* tpl = stat ? stat->Template() : nullptr;
    if (!tpl) {
      ADD_FAILURE() << "no template for " << eng::EnumName(type);
      return nullptr;
    }
    eng::GameObject* go = S().Instantiate(*tpl, at, eng::Quat(1, 0, 0, 0));
    const bool play = init && GameManager::IsState(GameState::Gameplay);
    if (auto* a = go->GetComponent<Animal>()) {
      if (play) a->InitAnimal();
      Battle().AddCharacter(a);
    }
    if (auto* c = go->GetComponent<ShooterCharacter>()) {
      if (play) c->InitCharacter();
      Battle().AddCharacter(c);
    }
    if (auto* s = go->GetComponent<ISpawnable>()) Registry().AddSpawnedObject(s);
    return go;
  }
  Animal* SpawnAnimal(SpawnItemType type, const eng::Vec3& at, bool init = true) {
    eng::GameObject* go = Spawn(type, at, init);
    return go ? go->GetComponent<Animal>() : nullptr;
  }

  /// Registered objects of a kind.
  int Count(SpawnItemType type) {
    int n = 0;
    for (ISpawnable* s : Registry().SpawnedObjects())
      if (s->Type() == type) ++n;
    return n;
  }
  /// Objects of a kind anywhere in the scene (registered or not).
  template <class T>
  int Live() {
    return int(S().FindObjectsOfType<T>().size());
  }
  static void Syringe(eng::GameObject* go, SyringeType type, int times = 1) {
    for (int i = 0; i < times; ++i) go->GetComponent<SyringeHandler>()->OnSyringeHit(type);
  }
};
