/*
 * Gives scripted runs a way to check placed objects and the player's body. The mark command stores
 * an object's position and rotation under its label, and moved and turned measure against that
 * mark; the other queries read the current state directly. Queries answer "none" when the object,
 * mark or part they need is absent, and return no value when a label is missing or unknown.
 */
#include "sandbox/SandboxScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "core/types/ISpawnable.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sandbox/physgun/ObjectMover.h"
#include "sandbox/spawn/SpawnGun.h"

namespace {

using Args = ScriptRunner::Args;

// With several objects of one kind, the first in the loader's list answers. A mark and a later
// moved or turned therefore compare the same object only while it stays first. An unknown label
// and a level without a loader both give nullptr.
ISpawnable* FirstPlaced(const std::string& label) {
  auto type = eng::EnumParse<SpawnItemType>(label);
  LevelManager* lm = LevelManager::Exists() ? LevelManager::Ins() : nullptr;
  LevelLoader* loader = lm ? lm->Loader() : nullptr;
  if (!type || !loader) return nullptr;
  for (ISpawnable* s : loader->SpawnedObjects())
    if (s->Type() == *type) return s;
  return nullptr;
}

struct Mark {
  eng::Vec3 position{0};
  eng::Quat rotation{1, 0, 0, 0};
};

// One mark per label, kept for the life of the program: marking a label again replaces its entry,
// and nothing here clears entries when the level changes.
std::map<std::string, Mark>& Marks() {
  static std::map<std::string, Mark> marks;
  return marks;
}

eng::GameObject* Body() {
  GameManager* gm = GameManager::Exists() ? GameManager::Ins() : nullptr;
  return gm ? gm->player.Get() : nullptr;
}

std::string Text(eng::Vec3 p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

}  // namespace

void RegisterSandboxScriptCommands() {
  ScriptRunner::RegisterCommand("mark", [](ScriptRunner&, const Args& a) -> ScriptStatus {
    if (a.size() != 1) return ScriptStatus::Error("mark takes a SpawnItemType label");
    // A wrong argument is an Error, while a valid label with nothing placed is a Fail, so a
    // script's mistake can be told from a missing object.
    if (!eng::EnumParse<SpawnItemType>(a[0])) return ScriptStatus::Error("unknown SpawnItemType '" + a[0] + "'");
    ISpawnable* s = FirstPlaced(a[0]);
    if (!s) return ScriptStatus::Fail("mark: nothing placed from " + a[0]);
    Marks()[a[0]] = {s->Tf().Position(), s->Tf().Rotation()};
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterQuery("moved", 1, [](const Args& a) -> std::optional<std::string> {
    if (a.empty() || !eng::EnumParse<SpawnItemType>(a[0])) return std::nullopt;
    ISpawnable* s = FirstPlaced(a[0]);
    auto it = Marks().find(a[0]);
    if (!s || it == Marks().end()) return std::string("none");
    // Straight-line distance from the mark, not the path travelled: from 0,0,0 to 3,0,4 gives 5,
    // and an object that came back gives 0.
    return std::to_string(glm::length(s->Tf().Position() - it->second.position));
  });
  ScriptRunner::RegisterQuery("turned", 1, [](const Args& a) -> std::optional<std::string> {
    if (a.empty() || !eng::EnumParse<SpawnItemType>(a[0])) return std::nullopt;
    ISpawnable* s = FirstPlaced(a[0]);
    auto it = Marks().find(a[0]);
    if (!s || it == Marks().end()) return std::string("none");
    // The dot product of two unit quaternions is the cosine of half the angle between them. Its
    // sign is dropped because q and -q are the same rotation, and the cap at 1 keeps rounding from
    // pushing acos into NaN. For example, 0.7071 gives 45 degrees, doubled to 90.
    float d = std::min(1.f, std::fabs(glm::dot(glm::normalize(s->Tf().Rotation()), glm::normalize(it->second.rotation))));
    return std::to_string(glm::degrees(2.f * std::acos(d)));
  });
  ScriptRunner::RegisterQuery("distance", 1, [](const Args& a) -> std::optional<std::string> {
    if (a.empty() || !eng::EnumParse<SpawnItemType>(a[0])) return std::nullopt;
    ISpawnable* s = FirstPlaced(a[0]);
    eng::GameObject* body = Body();
    if (!s || !body) return std::string("none");
    return std::to_string(glm::length(s->Tf().Position() - body->transform().Position()));
  });
  ScriptRunner::RegisterQuery("position", 1, [](const Args& a) -> std::optional<std::string> {
    if (a.empty() || !eng::EnumParse<SpawnItemType>(a[0])) return std::nullopt;
    ISpawnable* s = FirstPlaced(a[0]);
    return s ? Text(s->Tf().Position()) : std::string("none");
  });
  ScriptRunner::RegisterQuery("spawngun.color", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = Body();
    SpawnGun* gun = body ? body->GetComponentInChildren<SpawnGun>(true) : nullptr;
    eng::LineRenderer* rope = gun ? gun->lineRenderer.Get() : nullptr;
    if (!rope) return std::string("none");
    // Channels go from 0..1 to whole numbers in 0..255, rounded to the nearest: 0.5 becomes 128.
    // Only the start colour of the line is reported.
    auto c = [](float v) { return std::to_string(int(std::lround(v * 255.f))); };
    return c(rope->startColor.r) + "," + c(rope->startColor.g) + "," + c(rope->startColor.b);
  });
  ScriptRunner::RegisterQuery("held", 0, [](const Args&) -> std::optional<std::string> {
    eng::GameObject* body = Body();
    ObjectMover* mover = body ? body->GetComponent<ObjectMover>() : nullptr;
    DragRigidbody* held = mover ? mover->currentDragRb.Get() : nullptr;
    // A body counts as held only while it is being dragged; a reference in currentDragRb alone is
    // not enough.
    return held && held->IsDragging() ? held->gameObject()->Name() : std::string("none");
  });
}
