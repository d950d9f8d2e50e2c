// Scripted runs: the backroom.* queries.
#include "backroom/BackroomCharacter.h"
#include "backroom/BackroomManager.h"
#include "backroom/BackroomMapController.h"
#include "backroom/BackroomSetup.h"
#include "core/script/ScriptRunner.h"

// Registers read-only queries that let a scripted run look at the round from outside. Each one
// looks up the current map controller or the manager at the moment it is asked, so registration
// can come before either exists, and a query made outside a round answers with zero, "none" or an
// empty string.
void RegisterBackroomScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterQuery("backroom.keys", 0, [](const Args&) -> std::optional<std::string> {
    BackroomMapController* map = BackroomMapController::Current();
    return std::to_string(map ? map->Keys().size() : 0);
  });
  ScriptRunner::RegisterQuery("backroom.collected", 0, [](const Args&) -> std::optional<std::string> {
    BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr;
    return std::to_string(m ? m->keyCollected : 0);
  });
  ScriptRunner::RegisterQuery("backroom.wall", 0, [](const Args&) -> std::optional<std::string> {
    BackroomMapController* map = BackroomMapController::Current();
    if (!map) return std::string("none");
    return std::string(map->WallSolid() ? "solid" : "open");
  });
  ScriptRunner::RegisterQuery("backroom.where", 0, [](const Args&) -> std::optional<std::string> {
    BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr;
    std::string out;
    if (m)
      for (BackroomCharacter* c : m->Characters()) {
        eng::Vec3 p = c->transform().Position();
        // One entry per character in the form name:state:hp(x,z) followed by a space. The casts
        // drop the fraction toward zero, so a nextbot at x 12.9, z -3.7 is listed as (12,-3).
        out += c->gameObject()->Name() + ":" + c->StateName() + ":" + std::to_string(c->currentHp) + "(" +
               std::to_string(int(p.x)) + "," +
               std::to_string(int(p.z)) + ") ";
      }
    return out;
  });
  // The listed nextbots, or those in one state (Wait, Wander, Chase, Hunt, Attack).
  ScriptRunner::RegisterQuery("backroom.nextbots", -1, [](const Args& a) -> std::optional<std::string> {
    static const char* kStates[] = {"Wait", "Wander", "Chase", "Hunt", "Attack"};
    // A state name that is not in the list gives no value instead of "0", so a misspelt state can
    // be told apart from a state that no nextbot is in.
    if (!a.empty() && std::find(std::begin(kStates), std::end(kStates), a[0]) == std::end(kStates))
      return std::nullopt;
    BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr;
    int n = 0;
    if (m)
      for (BackroomCharacter* c : m->Characters())
        if (a.empty() || c->StateName() == a[0]) ++n;
    return std::to_string(n);
  });
}
