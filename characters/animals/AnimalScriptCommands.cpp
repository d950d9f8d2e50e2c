// Scripted runs: `kind LABEL FIELD` reads one field of the oldest live placed object of a kind.
#include <string>

#include "characters/CharacterAttackState.h"
#include "characters/CharacterDieState.h"
#include "characters/CharacterIdleState.h"
#include "characters/CharacterMoveState.h"
#include "characters/ShooterCharacter.h"
#include "characters/animals/Animal.h"
#include "characters/animals/AnimalSetup.h"
#include "characters/animals/AnimalStates.h"
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"

namespace {

// Tests the dynamic type, so a state derived from S also counts as S.
template <class S, class T>
bool Is(const T* state) {
  return dynamic_cast<const S*>(state) != nullptr;
}

// Turns the running state into the word a script compares against. No state gives "none", while a
// state outside the five listed gives "other", so a script can tell the two apart.
std::string StateName(const Animal& a) {
  const Animal::State* s = a.CurrentState();
  if (!s) return "none";
  if (Is<AnimalIdleState>(s)) return "Idle";
  if (Is<AnimalMoveState>(s)) return "Move";
  if (Is<AnimalFollowState>(s)) return "Follow";
  if (Is<AnimalAttackState>(s)) return "Attack";
  if (Is<AnimalDieState>(s)) return "Die";
  return "other";
}

// The same for armed characters. Zombies and the parasite come here too, since they are
// ShooterCharacters and not Animals.
std::string StateName(const ShooterCharacter& c) {
  const ShooterCharacter::State* s = c.CurrentState();
  if (!s) return "none";
  if (Is<CharacterIdleState>(s)) return "Idle";
  if (Is<CharacterMoveState>(s)) return "Move";
  if (Is<CharacterAttackState>(s)) return "Attack";
  if (Is<CharacterDieState>(s)) return "Die";
  return "other";
}

// std::to_string prints six decimals, so 1.5 becomes "1.500000"; scripts must compare with that in
// mind.
std::string Num(float v) { return std::to_string(v); }

// The first entry of the registry of that kind whose object is still there.
ISpawnable* Oldest(SpawnItemType type) {
  // Without a level manager or a loader there is no registry to search; the null result makes the
  // query answer "none" instead of failing.
  LevelManager* lm = LevelManager::Ins();
  LevelLoader* loader = lm ? lm->Loader() : nullptr;
  if (!loader) return nullptr;
  for (ISpawnable* s : loader->SpawnedObjects())
    if (s->Type() == type && !s->Tf().gameObject()->IsDestroyRequested()) return s;
  return nullptr;
}

}  // namespace

void RegisterAnimalScriptCommands() {
  // Two kinds of failure are kept apart: a wrong argument count, an unknown kind or an unknown
  // field gives nullopt, while a valid kind with no live object gives the text "none". The object
  // is looked up before the field is checked, so a misspelt field also answers "none" when nothing
  // of that kind exists.
  ScriptRunner::RegisterQuery("kind", 2, [](const ScriptRunner::Args& args) -> std::optional<std::string> {
    if (args.size() != 2) return std::nullopt;
    auto type = eng::EnumParse<SpawnItemType>(args[0]);
    if (!type) return std::nullopt;
    const std::string& field = args[1];
    ISpawnable* s = Oldest(*type);
    if (!s) return std::string("none");
    const eng::Transform& tf = s->Tf();
    // The registry holds ISpawnable, so each cast may be null; the fields below test the one they
    // need and fall back to "none" or "false".
    const auto* animal = dynamic_cast<const Animal*>(s);
    const auto* character = dynamic_cast<const ShooterCharacter*>(s);
    const auto* target = dynamic_cast<const ITargetable*>(s);
    if (field == "position") {
      eng::Vec3 p = tf.Position();
      // Three numbers joined by commas without spaces, for example "1.500000,0.000000,-2.000000".
      return Num(p.x) + "," + Num(p.y) + "," + Num(p.z);
    }
    if (field == "y") return Num(tf.Position().y);
    // Reads the x axis alone, which stands for the whole scale only while the object is scaled
    // evenly.
    if (field == "scale") return Num(tf.LocalScale().x);
    if (field == "party") return target ? eng::EnumName(target->Party()) : std::string("none");
    if (field == "hp") {
      if (animal) return std::to_string(animal->currentHp);
      if (character) return std::to_string(character->currentHp);
      return std::string("none");
    }
    // An object that cannot be targeted counts as not dead.
    if (field == "dead") return std::string(target && target->IsDead() ? "true" : "false");
    if (field == "state") {
      if (animal) return StateName(*animal);
      if (character) return StateName(*character);
      return std::string("none");
    }
    return std::nullopt;
  });
}
