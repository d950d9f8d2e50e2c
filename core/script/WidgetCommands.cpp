// Scripted runs: the countdown queries and moving the player body to a named object.
#include <cstdio>
#include <limits>

#include "core/game/GameManager.h"
#include "core/script/ScriptCommands.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/widgets/CountdownTimer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

// The countdown on the object named `name`, active or not (a stopped count hides its object).
CountdownTimer* FindCountdown(const std::string& name) {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  if (!scene) return nullptr;
  CountdownTimer* found = nullptr;
  // Walks depth first, a parent before its children, so the first match in root order wins. It is
  // a std::function because the lambda has to call itself by name.
  std::function<void(eng::Transform&)> visit = [&](eng::Transform& t) {
    // Once something is found, the remaining siblings and roots return here at once.
    if (found) return;
    // A matching name without a CountdownTimer does not end the search; its children are still
    // visited.
    if (t.gameObject()->Name() == name)
      if (auto* c = t.gameObject()->GetComponent<CountdownTimer>()) {
        found = c;
        return;
      }
    for (eng::Transform* ch : t.Children()) visit(*ch);
  };
  for (eng::Transform* root : scene->Roots()) visit(*root);
  return found;
}

}  // namespace

void RegisterWidgetScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterQuery("countdown", 1, [](const Args& a) -> std::optional<std::string> {
    CountdownTimer* c = FindCountdown(a[0]);
    // No value marks the argument as unknown, which keeps a missing countdown distinct from a
    // finished one, reported as "0.00".
    if (!c) return std::nullopt;
    char buf[32];
    // A count that has run past its end, say to -0.01, is reported as "0.00".
    std::snprintf(buf, sizeof buf, "%.2f", c->Remaining() > 0 ? c->Remaining() : 0.f);
    return std::string(buf);
  });
  ScriptRunner::RegisterQuery("countdown.state", 1, [](const Args& a) -> std::optional<std::string> {
    CountdownTimer* c = FindCountdown(a[0]);
    if (!c) return std::nullopt;
    switch (c->State()) {
      case CountdownTimer::RunState::Running: return std::string("running");
      case CountdownTimer::RunState::Paused: return std::string("paused");
      default: return std::string("stopped");
    }
  });
  ScriptRunner::RegisterQuery("countdown.marks", 1, [](const Args& a) -> std::optional<std::string> {
    CountdownTimer* c = FindCountdown(a[0]);
    if (!c) return std::nullopt;
    return std::to_string(c->PendingMarks());
  });

  ScriptRunner::RegisterCommand("teleport-to", [](ScriptRunner& r, const Args& a) -> ScriptStatus {
    if (a.size() != 1) return ScriptStatus::Error("teleport-to takes NAME");
    GameManager* gm = GameManager::Exists() ? GameManager::Ins() : nullptr;
    eng::GameObject* body = gm ? gm->player.Get() : nullptr;
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    // A missing body is a failed check (status 1), while a wrong argument count above is a script
    // error (status 2).
    if (!body || !body->ActiveInHierarchy() || !scene) return ScriptStatus::Fail("teleport-to: no active player body");
    const eng::Vec3 from = body->transform().Position();
    eng::GameObject* best = nullptr;
    // Starts at the largest float so that the first candidate replaces it.
    float bestDist = std::numeric_limits<float>::max();
    scene->VisitActive([&](eng::GameObject& go) {
      // The body is skipped because, at distance 0 from itself, it would win whenever it bears the
      // requested name.
      if (go.Name() == a[0] && &go != body) {
        float d = glm::length(go.transform().Position() - from);
        // The strict comparison keeps the first visited on a tie: distances 5, 3, 3 choose the
        // second object.
        if (d < bestDist) bestDist = d, best = &go;
      }
      return true;
    });
    if (!best) return ScriptStatus::Fail("teleport-to: no active object named " + a[0]);
    eng::Vec3 to = best->transform().Position();
    body->transform().SetPosition(to);
    // Runs one frame with the body at its new place before the script's next line is read.
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
}
