// The scripted-run command and query that read the game's state.
#include <cmath>

#include "core/game/GameManager.h"
#include "core/script/ScriptCommands.h"
#include "core/script/ScriptRunner.h"

// Adds both entries through the runner's static registration, so call this before running a script
// that uses them.
void RegisterStateScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterCommand("wait-until-state", [](ScriptRunner& r, const Args& a) {
    if (a.empty() || a.size() > 2) return ScriptStatus::Error("wait-until-state takes STATE [TIMEOUT]");
    // Parsed before any frame runs, so a misspelt state ends as a script error instead of waiting
    // out the timeout.
    auto state = eng::EnumParse<GameState>(a[0]);
    if (!state) return ScriptStatus::Error("unknown state '" + a[0] + "'");
    double timeout = 30;
    if (a.size() == 2) {
      auto t = ScriptSeconds(a[1]);
      if (!t) return ScriptStatus::Error("bad timeout '" + a[1] + "'");
      timeout = *t;
    }
    // Seconds become a frame budget at 60 per second, rounded up: the default 30 gives 1800
    // frames, and 0.01 gives 0.6, so 1.
    if (!r.RunUntil([&] { return GameManager::IsState(*state); }, int(std::ceil(timeout * 60))))
      return ScriptStatus::Fail("state is " + eng::EnumName(GameManager::gameState) + ", not " + a[0] + " after " +
                                a.back() + " s");
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterQuery("state", 0, [](const Args&) { return eng::EnumName(GameManager::gameState); });
}
