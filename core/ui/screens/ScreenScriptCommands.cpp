#include "core/ui/screens/ScreenSetup.h"
// Script queries of the screens: which screens are open, which map is current, which weapon the
// sandbox HUD shows as selected, and the notices shown to the player.
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/widgets/LoggerDebug.h"
#include "core/ui/hud/UIGameplay.h"
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UINotice.h"

void RegisterScreenScriptCommands() {
  ScriptRunner::RegisterQuery("screens", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    std::string out;
    if (UIManager::Exists())
      for (const std::string& s : UIManager::Ins()->OpenScreens()) out += (out.empty() ? "" : ",") + s;
    return out;
  });
  // One screen by its exact type name (screens' names share prefixes: UIDead, UIDeadBackroom).
  ScriptRunner::RegisterQuery("screen.open", 1, [](const ScriptRunner::Args& a) -> std::optional<std::string> {
    bool open = UIManager::Exists() && UIManager::Ins()->IsOpened(a[0]);
    return std::string(open ? "true" : "false");
  });
  ScriptRunner::RegisterQuery("hud.weapon", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
    if (!hud) return std::string("none");
    auto lit = [](const eng::Handle<eng::GameObject>& h) { return h.Get() && h.Get()->ActiveSelf(); };
    if (lit(hud->gravyGunHighlight)) return eng::EnumName(hud->SpawnGunWeapon());
    if (lit(hud->mainGunHighlight)) return eng::EnumName(hud->isMelee ? WeaponType::Crowbar : hud->mainGunWeapon);
    if (lit(hud->spawnWormHighlight)) return eng::EnumName(hud->SpecialGunWeapon());
    return std::string("none");
  });
  ScriptRunner::RegisterQuery("hud.layout", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
    std::string l = hud ? hud->ActiveLayout() : std::string();
    return l.empty() ? std::string("none") : l;
  });
  ScriptRunner::RegisterQuery("notice", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
    std::string n = hud ? hud->CurrentNotice() : std::string();
    return n.empty() ? std::string("none") : n;
  });
  // Where the HUD's crosshair is drawn (its centre, in pixels from the top left) and the screen
  // point the crosshair ray goes through, or "hidden".
  ScriptRunner::RegisterQuery("crosshair", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
    eng::ui::Image* mark = hud ? hud->crosshair.Get() : nullptr;
    if (!mark || !mark->gameObject()->ActiveInHierarchy()) return std::string("hidden");
    auto* rt = mark->gameObject()->GetComponent<eng::ui::RectTransform>();
    if (!rt) return std::string("hidden");
    eng::Vec2 c = rt->ScreenRect().Center();
    return std::to_string(int(std::lround(c.x))) + "," + std::to_string(int(std::lround(c.y)));
  });
  ScriptRunner::RegisterQuery("aim", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    eng::Camera* cam = scene ? eng::Camera::Main(*scene) : nullptr;
    if (!cam) return std::string("none");
    eng::Vec2 c = cam->ScreenCenter();
    return std::to_string(int(std::lround(c.x))) + "," + std::to_string(int(std::lround(c.y)));
  });
  // The on-screen log's text (its screen opens from Settings), or "none" without one.
  ScriptRunner::RegisterQuery("debuglog", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    LoggerDebug* l = LoggerDebug::Instance();
    return l ? l->Text() : std::string("none");
  });
  // The once-a-session message at the bottom of the screen (a failed save, a file set aside).
  ScriptRunner::RegisterQuery("message", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return UINotice::Showing();
  });
  ScriptRunner::RegisterQuery("map", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return eng::EnumName(LevelManager::Ins()->CurrentLevelType());
  });
}
