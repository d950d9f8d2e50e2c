/*
 * Hooks picture uploads into the application and makes them scriptable. SetupUploads readies the
 * gallery picker and drops decoded pictures, RegisterUploadScreens makes the two screens known to
 * UIManager, and RegisterUploadScriptCommands adds the command and queries. The ones that need a
 * screen look it up by name at each call and keep no pointer, so a script may run them before that
 * screen is loaded.
 */
#include "sandbox/upload/UploadSetup.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/script/ScriptRunner.h"
#include "core/ui/screens/UIManager.h"
#include "core/upload/UploadStore.h"
#include "core/upload/UploadedPictures.h"
#include "core/ui/widgets/TabContent.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GalleryPicker.h"
#include "sandbox/spawn/PopupEditor.h"
#include "sandbox/upload/UIPictureChooser.h"
#include "sandbox/upload/UIUploadImage.h"
#include "sandbox/upload/UploadImage.h"

namespace {

// Builds the list form the queries answer with: {"a", "b"} gives "a,b" and an empty list gives "".
// Commas inside an item are not escaped.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}

}  // namespace

void SetupUploads(eng::Scene&) {
  // A picker installed earlier, such as a platform's own, is kept; the desktop one only fills the
  // gap.
  if (!eng::GalleryPicker::Current()) eng::GalleryPicker::Install(std::make_unique<DesktopGalleryPicker>());
  UploadedPictures::Clear();
}

void RegisterUploadScreens() {
  UIManager::RegisterScreen<UIUploadImage>();
  UIManager::RegisterScreen<UIPictureChooser>();
}

void RegisterUploadScriptCommands() {
  using Args = ScriptRunner::Args;
  // Pictures are decoded and written on a worker thread, in wall-clock time, while headless
  // frames run as fast as they can: the wait gives the worker real time between frames.
  ScriptRunner::RegisterCommand("wait-upload", [](ScriptRunner& r, const Args& a) {
    float seconds = 10.f;
    if (a.size() > 1) return ScriptStatus::Error("wait-upload takes an optional TIMEOUT in seconds");
    if (a.size() == 1) {
      char* end = nullptr;
      seconds = std::strtof(a[0].c_str(), &end);
      // `*end` rejects trailing characters, as in "5s", and the negated comparison turns away NaN
      // along with zero and negative values.
      if (a[0].empty() || *end || !(seconds > 0)) return ScriptStatus::Error("bad timeout '" + a[0] + "'");
    }
    // Looks the screen up afresh on each poll. With no upload screen loaded nothing counts as
    // busy, so the command succeeds at once.
    auto busy = [] {
      UIManager* ui = UIManager::Ins();
      auto* screen = ui ? dynamic_cast<UIUploadImage*>(ui->Loaded("UIUploadImage")) : nullptr;
      UploadImage* picker = screen ? screen->Picker() : nullptr;
      return screen && ((picker && picker->IsLoading()) || screen->IsSaving());
    };
    // The timeout is a frame budget at 60 frames per second: the default 10 s allows 600 frames.
    // Each busy poll also sleeps 2 ms, so headless those 600 frames may pass in far less than 10
    // real seconds.
    const bool done = r.RunUntil(
        [&busy] {
          if (!busy()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return false;
        },
        int(seconds * 60.f));
    if (!done) return ScriptStatus::Fail("the picture was still loading or saving after " + std::to_string(seconds) + " s");
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterQuery("uploads", 0, [](const Args&) -> std::optional<std::string> {
    return Join(UploadStore::Names());
  });
  ScriptRunner::RegisterQuery("entries", 1, [](const Args& a) -> std::optional<std::string> {
    // An unknown category gives no value, while a known one whose menu or tab is not loaded gives
    // an empty list, so a script can tell a typing mistake from an empty tab.
    auto category = a.empty() ? std::nullopt : eng::EnumParse<SpawnItemCategory>(a[0]);
    if (!category) return std::nullopt;
    UIManager* ui = UIManager::Ins();
    auto* menu = ui ? dynamic_cast<PopupEditor*>(ui->Loaded("PopupEditor")) : nullptr;
    TabContent* tab = menu ? menu->Tab(*category) : nullptr;
    std::vector<std::string> names;
    // Children without a SpawnableItem are left out of the answer.
    if (eng::Transform* grid = tab ? tab->ItemParentContent() : nullptr)
      for (eng::Transform* c : grid->Children())
        if (c->gameObject()->GetComponent<SpawnableItem>()) names.push_back(c->gameObject()->Name());
    return Join(names);
  });
  ScriptRunner::RegisterQuery("upload.status", 0, [](const Args&) -> std::optional<std::string> {
    UIManager* ui = UIManager::Ins();
    auto* screen = ui ? dynamic_cast<UIUploadImage*>(ui->Loaded("UIUploadImage")) : nullptr;
    UploadImage* picker = screen ? screen->Picker() : nullptr;
    return picker ? picker->Status() : std::string();
  });
  ScriptRunner::RegisterQuery("chooser", 0, [](const Args&) -> std::optional<std::string> {
    UIManager* ui = UIManager::Ins();
    auto* chooser = ui ? dynamic_cast<UIPictureChooser*>(ui->Loaded("UIPictureChooser")) : nullptr;
    return chooser ? Join(chooser->EntryNames()) : std::string();
  });
}
