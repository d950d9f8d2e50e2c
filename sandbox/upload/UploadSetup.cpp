#include "sandbox/upload/UploadSetup.h"

#include <memory>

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

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}

}  // namespace

void SetupUploads(eng::Scene&) {
  if (!eng::GalleryPicker::Current()) eng::GalleryPicker::Install(std::make_unique<DesktopGalleryPicker>());
  UploadedPictures::Clear();
}

void RegisterUploadScreens() {
  UIManager::RegisterScreen<UIUploadImage>();
  UIManager::RegisterScreen<UIPictureChooser>();
}

void RegisterUploadScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterQuery("uploads", 0, [](const Args&) -> std::optional<std::string> {
    return Join(UploadStore::Names());
  });
  ScriptRunner::RegisterQuery("entries", 1, [](const Args& a) -> std::optional<std::string> {
    auto category = a.empty() ? std::nullopt : eng::EnumParse<SpawnItemCategory>(a[0]);
    if (!category) return std::nullopt;
    UIManager* ui = UIManager::Ins();
    auto* menu = ui ? dynamic_cast<PopupEditor*>(ui->Loaded("PopupEditor")) : nullptr;
    TabContent* tab = menu ? menu->Tab(*category) : nullptr;
    std::vector<std::string> names;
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
