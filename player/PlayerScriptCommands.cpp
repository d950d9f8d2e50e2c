// Scripted runs: the `look` and `aim-at` commands and the player.* queries.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/game/GameManager.h"
#include "core/script/ScriptRunner.h"
#include "core/types/BasePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "player/PlayerSetup.h"
#include "player/character/Character.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "player/controls/FlyTimeFill.h"
#include "player/motion/CameraLook.h"
#include "player/rocket/RocketController.h"
#include "player/weapons/Weapon.h"

namespace {

// Looks the body up afresh on each call, because the selected player can change between script
// steps. Exists is asked before Ins, and a body that is switched off counts as none, so callers
// handle a single null case.
eng::GameObject* ActiveBody() {
  if (!GameManager::Exists()) return nullptr;
  GameManager* gm = GameManager::Ins();
  eng::GameObject* go = gm ? gm->player.Get() : nullptr;
  return go && go->ActiveInHierarchy() ? go : nullptr;
}

// The nearest active object of that name to a point, or null.
eng::GameObject* NearestNamed(eng::Scene& scene, const std::string& name, const eng::Vec3& from) {
  eng::GameObject* best = nullptr;
  // Starts at the largest float so the first match wins whatever its distance. The strict
  // comparison below keeps the earlier visited object when two are equally near.
  float bestDist = std::numeric_limits<float>::max();
  scene.VisitActive([&](eng::GameObject& go) {
    if (go.Name() == name) {
      float d = glm::distance(go.transform().Position(), from);
      if (d < bestDist) {
        best = &go;
        bestDist = d;
      }
    }
    return true;
  });
  return best;
}

// std::to_string prints six decimals, so 1.5 becomes "1.500000"; scripts that compare text have to
// expect that form.
std::string Num(float v) {
  std::string s = std::to_string(v);
  return s;
}

}  // namespace

// The callbacks registered here outlive this call, so they capture indices and small lambdas by
// value and find scene objects only when run. Commands answer Error for malformed arguments and
// Fail when the scene lacks what they need.
void RegisterPlayerScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterCommand("look", [](ScriptRunner&, const Args& a) -> ScriptStatus {
    if (a.size() != 2) return ScriptStatus::Error("look needs YAW PITCH");
    float yaw = 0, pitch = 0;
    // std::stof throws on text that does not start with a number and on values out of range; both
    // end as a script error instead of leaving the command as an exception.
    try {
      yaw = std::stof(a[0]);
      pitch = std::stof(a[1]);
    } catch (...) {
      return ScriptStatus::Error("look: YAW and PITCH must be numbers");
    }
    eng::GameObject* body = ActiveBody();
    CameraLook* look = body ? body->GetComponentInChildren<CameraLook>() : nullptr;
    if (!look) return ScriptStatus::Fail("look: no active player body with a look");
    // The angles are a change from the current view, not a heading: aim-at passes differences to
    // the same Turn.
    look->Turn(yaw, pitch);
    return ScriptStatus::Ok();
  });
  // Turns the view so the camera looks at a point half a unit above the object's base (the
  // body of every placed kind stands on its origin).
  ScriptRunner::RegisterCommand("aim-at", [](ScriptRunner&, const Args& a) -> ScriptStatus {
    if (a.size() != 1) return ScriptStatus::Error("aim-at needs NAME");
    eng::GameObject* body = ActiveBody();
    CameraLook* look = body ? body->GetComponentInChildren<CameraLook>() : nullptr;
    eng::Scene* scene = body ? body->GetScene() : nullptr;
    // The camera the weapons aim with.
    Character* ch = body ? body->GetComponentInChildren<Character>() : nullptr;
    // Prefers the character's own world camera and falls back to the scene's main camera when
    // there is no character or it has no camera set.
    eng::Camera* cam = ch && ch->cameraWorld.Get() ? ch->cameraWorld.Get() : scene ? eng::Camera::Main(*scene) : nullptr;
    if (!look || !cam) return ScriptStatus::Fail("aim-at: no active player body with a look and a camera");
    const eng::Vec3 eye = cam->transform().Position();
    eng::GameObject* target = NearestNamed(*scene, a[0], eye);
    if (!target) return ScriptStatus::Fail("aim-at: no active object named " + a[0]);
    const eng::Vec3 to = target->transform().Position() + eng::Vec3(0, 0.5f, 0) - eye;
    // At almost zero distance there is no direction, and normalizing would divide by nearly zero,
    // so the view stays put and the command succeeds.
    if (glm::length(to) < 1e-4f) return ScriptStatus::Ok();
    const eng::Vec3 d = glm::normalize(to), f = cam->transform().Forward();
    // Headings are measured from +z towards +x. Facing (0, 0, 1) with the target along (1, 0, 0)
    // gives 90 - 0 = 90 degrees. The difference can leave the half-turn range: from 170 to -170 it
    // is -340, the same turn as 20, which is why it is wrapped before Turn.
    const float yaw = glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z));
    // The order is reversed compared with yaw because positive pitch looks down. From a level view
    // to a target 30 degrees up, d.y is 0.5 and the result is 0 - 30 = -30. The clamp keeps
    // rounding just past 1 from making asin return NaN.
    const float pitch = glm::degrees(std::asin(std::clamp(f.y, -1.f, 1.f)) - std::asin(std::clamp(d.y, -1.f, 1.f)));
    look->Turn(eng::WrapAngle(yaw), pitch);
    return ScriptStatus::Ok();
  });
  // Builds one query per coordinate. The index is copied into the returned callback, as the
  // parameter is gone by the time a script asks.
  auto axis = [](int i) {
    return [i](const Args&) -> std::optional<std::string> {
      eng::GameObject* body = ActiveBody();
      if (!body) return std::string("none");
      return Num(body->transform().Position()[i]);
    };
  };
  ScriptRunner::RegisterQuery("player.x", 0, axis(0));
  ScriptRunner::RegisterQuery("player.y", 0, axis(1));
  ScriptRunner::RegisterQuery("player.z", 0, axis(2));
  ScriptRunner::RegisterQuery("player.yaw", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = ActiveBody();
    if (!body) return std::string("none");
    return Num(eng::WrapAngle(body->transform().EulerAngles().y));
  });
  // The guided rocket in the scene: "none", "flying" or "exploded" (until it is removed), and
  // its place and heading.
  auto rocket = []() -> RocketController* {
    // Searched on every query, so no pointer to a rocket is kept after the rocket is removed.
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    return scene ? scene->FindObjectOfType<RocketController>() : nullptr;
  };
  ScriptRunner::RegisterQuery("rocket", 0, [rocket](const Args&) -> std::optional<std::string> {
    RocketController* r = rocket();
    return std::string(!r ? "none" : r->isExploded ? "exploded" : "flying");
  });
  ScriptRunner::RegisterQuery("rocket.position", 0, [rocket](const Args&) -> std::optional<std::string> {
    RocketController* r = rocket();
    if (!r) return std::string("none");
    eng::Vec3 p = r->transform().Position();
    return Num(p.x) + "," + Num(p.y) + "," + Num(p.z);
  });
  // Indexing the literal picks the letter, so i = 1 registers "rocket.y" and reads component 1 of
  // the position.
  for (int i = 0; i < 3; ++i)
    ScriptRunner::RegisterQuery(std::string("rocket.") + "xyz"[i], 0, [rocket, i](const Args&) -> std::optional<std::string> {
      RocketController* r = rocket();
      return r ? Num(r->transform().Position()[i]) : std::string("none");
    });
  ScriptRunner::RegisterQuery("rocket.yaw", 0, [rocket](const Args&) -> std::optional<std::string> {
    RocketController* r = rocket();
    return r ? Num(eng::WrapAngle(r->transform().EulerAngles().y)) : std::string("none");
  });
  ScriptRunner::RegisterQuery("casings", 0, [](const Args&) -> std::optional<std::string> {
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    int n = 0;
    if (scene)
      scene->VisitActive([&n](eng::GameObject& go) {
        // An object whose destruction is requested can still be visited, so it is left out of the
        // count here.
        if (go.Name() == "Casing" && !go.IsDestroyRequested()) ++n;
        return true;
      });
    return std::to_string(n);
  });
  ScriptRunner::RegisterQuery("fly.fill", 0, [](const Args&) -> std::optional<std::string> {
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    FlyTimeFill* f = scene ? scene->FindObjectOfType<FlyTimeFill>() : nullptr;
    eng::ui::Image* img = f ? f->fill.Get() : nullptr;
    // Gives "none" both when the scene has no fill component and when that component has no image.
    return img ? Num(img->FillAmount()) : std::string("none");
  });
  ScriptRunner::RegisterQuery("player.position", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = ActiveBody();
    if (!body) return std::string("none");
    eng::Vec3 p = body->transform().Position();
    return Num(p.x) + "," + Num(p.y) + "," + Num(p.z);
  });
  ScriptRunner::RegisterQuery("player.hp", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = ActiveBody();
    BasePlayer* p = body ? body->GetComponent<BasePlayer>() : nullptr;
    // Health is an integer and prints without decimals, "100" rather than the "100.000000" that
    // Num would give.
    return p ? std::to_string(p->currentHp) : std::string("none");
  });
  ScriptRunner::RegisterQuery("player.alive", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = ActiveBody();
    BasePlayer* p = body ? body->GetComponent<BasePlayer>() : nullptr;
    // Without a body this answers "false", not "none" as the other player queries do, so a script
    // cannot tell a dead player from an absent one by it.
    return std::string(p && !p->IsDead() ? "true" : "false");
  });
  ScriptRunner::RegisterQuery("player.weapon", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = ActiveBody();
    Character* c = body ? body->GetComponentInChildren<Character>() : nullptr;
    Weapon* w = c ? c->GetEquippedWeapon() : nullptr;
    // Any missing link, from body to character to equipped weapon, ends in "none".
    return w ? eng::EnumName(w->GetWeaponType()) : std::string("none");
  });
}
