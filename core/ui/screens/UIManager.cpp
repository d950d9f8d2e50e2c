/*
 * Makes, finds and closes screens by type name. A request first looks for a live screen in
 * uiCanvas; failing that, GetUI takes the layout from uiResources, builds the object tree, lets
 * the factory add the behaviour and stores a handle under the type name. A layout that fails to
 * parse or build leads to the error screen instead. Beside this it keeps the back-key list, whose
 * last live entry answers the key, and LateUpdate runs the key, the waiting notices and the
 * pointer capture in that order each frame.
 */
#include "core/ui/screens/UIManager.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "core/game/GameManager.h"
#include "core/types/IRewardedAds.h"
#include "core/ui/screens/UILayoutError.h"
#include "core/ui/screens/UINotice.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

void UIManager::LoadResources() {
  // The flag is set before any reading, so the folder is scanned once even when it turns out
  // missing or empty.
  if (resourcesLoaded_) return;
  resourcesLoaded_ = true;
  std::error_code ec;
  fs::path dir = fs::path(eng::Resources::Path("UI"));
  std::vector<std::string> names;
  // With the error code passed in, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting makes the loading and its error lines come in the same
  // order on every machine.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    auto text = eng::Resources::ReadText("UI/" + name + ".json");
    if (!text) continue;
    // The false argument turns exceptions off, so bad JSON comes back as a discarded value. Valid
    // JSON that is not an object, such as a bare list, is refused as well.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      eng::Log::Error("ui: layout UI/" + name + ".json does not parse");
      // Remembered so that GetUI can tell a damaged file from an absent one, which gets an error
      // line but no error screen.
      damagedLayouts_.insert(name);
      continue;
    }
    uiResources[name] = std::move(j);
  }
  // The notice and the error screen are built in, so they show whatever the files hold.
  uiResources["UINotice"] = nlohmann::json::parse(UINotice::Layout());
  uiResources["UILayoutError"] = nlohmann::json::parse(UILayoutError::Layout());
}

const nlohmann::json* UIManager::GetUITemplate(const std::string& type) {
  if (auto it = uiCanvasTemplates.find(type); it != uiCanvasTemplates.end()) return it->second;
  LoadResources();
  auto it = uiResources.find(type);
  if (it == uiResources.end()) return nullptr;
  // Keeping a pointer is sound because std::map does not move its elements when others are added.
  // A missing layout is not remembered, so the next request looks it up again.
  uiCanvasTemplates[type] = &it->second;
  return &it->second;
}

eng::Transform* UIManager::Parent() {
  if (eng::GameObject* p = CanvasParentTF.Get()) return &p->transform();
  return nullptr;
}

namespace {
std::map<std::string, UIManager::Factory>& RegisteredScreens() {
  // A static inside the function is created on first use, so screens can register during start-up
  // whatever order the source files are initialised in.
  static std::map<std::string, UIManager::Factory> screens;
  return screens;
}
}  // namespace

// Registering the same name again replaces the earlier factory.
void UIManager::RegisterScreen(const std::string& type, Factory make) { RegisteredScreens()[type] = std::move(make); }

bool UIManager::IsScreenRegistered(const std::string& type) { return RegisteredScreens().contains(type); }

namespace {
// The live or new screen registered as `type`, set up; nullptr (and an error line) when no
// screen is registered under that name.
UICanvas* SetUpRegistered(UIManager& ui, const std::string& type) {
  auto it = RegisteredScreens().find(type);
  if (it == RegisteredScreens().end()) {
    eng::Log::Error("UIManager: no screen registered as " + type);
    return nullptr;
  }
  UICanvas* screen = ui.GetUI(type, it->second);
  if (screen) screen->Setup();
  return screen;
}
}  // namespace

UICanvas* UIManager::OpenUI(const std::string& type) {
  UICanvas* ui = SetUpRegistered(*this, type);
  if (ui) ui->Open();
  return ui;
}

UICanvas* UIManager::PreloadUI(const std::string& type) {
  UICanvas* ui = SetUpRegistered(*this, type);
  if (ui) ui->Preload();
  return ui;
}

// Returns the live screen if there is one, otherwise builds it. The new screen is only created
// here; Setup and Open are left to the caller.
UICanvas* UIManager::GetUI(const std::string& type, const Factory& make) {
  if (UICanvas* live = Loaded(type)) return live;
  const nlohmann::json* layout = GetUITemplate(type);
  if (!layout) {
    eng::Log::Error("UIManager: no screen template for " + type);
    // A file that is there but damaged gets a plain error screen rather than a blank one.
    if (damagedLayouts_.contains(type)) UILayoutError::ShowFor(type);
    return nullptr;
  }
  eng::Scene& scene = *GetScene();
  // Widgets and the screen behaviour wake together, so the behaviour can bind its widgets.
  scene.BeginConstruction();
  eng::GameObject* root = eng::ui::LayoutLoader::Build(scene, *layout, type, Parent());
  UICanvas* screen = root ? make(*root) : nullptr;
  // Set before construction ends, so the name is already there when the screen wakes.
  if (screen) screen->typeName_ = type;
  scene.EndConstruction();
  if (!screen) {
    // Only a failed build counts as damage, not a factory that returned nothing. The error screen
    // itself is excluded, or its own failure would make it call itself without end.
    if (!root && type != "UILayoutError") {
      damagedLayouts_.insert(type);
      UILayoutError::ShowFor(type);
    }
    return nullptr;
  }
  // Overwrites the handle of an earlier screen of this type that has since been destroyed.
  uiCanvas[type] = screen;
  return screen;
}

UICanvas* UIManager::Loaded(const std::string& type) const {
  auto it = uiCanvas.find(type);
  if (it == uiCanvas.end()) return nullptr;
  UICanvas* c = it->second.Get();
  // A screen destroyed at the end of this frame no longer counts.
  return c && !c->gameObject()->IsDestroyRequested() ? c : nullptr;
}

bool UIManager::IsOpened(const std::string& type) const {
  UICanvas* c = Loaded(type);
  return c && c->IsOpen();
}

void UIManager::CloseUI(const std::string& type) {
  // IsOpened is true only when Loaded finds a screen, so the second lookup needs no null check.
  if (IsOpened(type)) Loaded(type)->CloseDirectly();
}

void UIManager::CloseUI(const std::string& type, float delayTime) {
  if (IsOpened(type)) Loaded(type)->Close(delayTime);
}

void UIManager::CloseAll() {
  // Collected first and closed afterwards, because a screen's CloseDirectly may open another
  // screen and so change uiCanvas during the loop.
  std::vector<UICanvas*> open;
  for (auto& [type, h] : uiCanvas)
    if (UICanvas* c = h.Get(); c && c->gameObject()->ActiveSelf()) open.push_back(c);
  for (UICanvas* c : open) c->CloseDirectly();
}

std::vector<std::string> UIManager::OpenScreens() const {
  std::vector<std::string> out;
  eng::Scene* scene = GetScene();
  if (!scene) return out;
  for (eng::ui::Canvas* cv : scene->System<eng::ui::UiSystem>().CanvasesFrontToBack())
    if (auto* screen = cv->GetComponent<UICanvas>(); screen && screen->IsOpen()) out.push_back(screen->TypeName());
  return out;
}

void UIManager::RegisterPlayerUI(eng::GameObject* layer) {
  m_PlayerUI = layer;
  if (!layer) return;
  if (eng::Transform* p = Parent()) {
    layer->transform().SetParent(p, false);
    layer->transform().SetAsFirstSibling();
  }
}

void UIManager::ActivePlayerUI(bool isActive) {
  if (eng::GameObject* p = m_PlayerUI.Get()) p->SetActive(isActive);
}

void UIManager::AddBackUI(UICanvas* screen) {
  if (!screen) return;
  // Removing first keeps one entry per screen: with A, B in the list, adding A again gives B, A.
  // It also puts BackKey back in place of an action set by PushBackAction.
  RemoveBackUI(screen);
  backCanvas.emplace_back(screen);
  // The action holds a handle, so it does nothing once the screen is destroyed.
  eng::Handle<UICanvas> h(screen);
  BackActionEvents[screen->InstanceId()] = [h] {
    if (UICanvas* c = h.Get()) c->BackKey();
  };
}

void UIManager::RemoveBackUI(UICanvas* screen) {
  if (!screen) return;
  // Entries of destroyed screens are dropped in the same pass.
  backCanvas.erase(std::remove_if(backCanvas.begin(), backCanvas.end(),
                                  [&](const eng::Handle<UICanvas>& h) { return !h || h.Get() == screen; }),
                   backCanvas.end());
  BackActionEvents.erase(screen->InstanceId());
}

void UIManager::PushBackAction(UICanvas* screen, std::function<void()> action) {
  // Call this after AddBackUI, which would overwrite the action. It does not add the screen to
  // backCanvas, so the action of an unlisted screen is not reached by the back key.
  if (screen) BackActionEvents[screen->InstanceId()] = std::move(action);
}

void UIManager::ClearBackKey() {
  backCanvas.clear();
  BackActionEvents.clear();
}

bool UIManager::BackTopUI() {
  while (!backCanvas.empty() && !backCanvas.back()) backCanvas.pop_back();
  if (backCanvas.empty()) return false;
  auto it = BackActionEvents.find(backCanvas.back()->InstanceId());
  if (it != BackActionEvents.end() && it->second) {
    auto action = it->second;  // the action may change the list
    action();
  }
  // True means a screen was on the list, even if it had no action to run.
  return true;
}

void UIManager::LateUpdate() {
  // One back action per press, so a screen that closes itself does not also close the next.
  if (eng::Input::GetKeyDown(SDL_SCANCODE_ESCAPE) || eng::Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_B))
    BackTopUI();
  UINotice::ShowWaiting();
  UpdatePointerCapture();
}

void UIManager::UpdatePointerCapture() {
  bool wants = RewardedAds::IsShowing();
  if (eng::Scene* scene = GetScene())
    for (eng::ui::Canvas* cv : scene->System<eng::ui::UiSystem>().CanvasesFrontToBack())
      if (auto* screen = cv->GetComponent<UICanvas>(); screen && screen->IsOpen() && screen->WantsPointer()) {
        wants = true;
        break;
      }
  // The last screen that needed the pointer closed over a map: capture it again, even when
  // Escape had freed it before the screen opened.
  if (uiWantedPointer_ && !wants && !GameManager::IsState(GameState::MainMenu)) eng::Input::SetCursorCaptureWanted(true);
  // Kept for the next frame, so capture is requested once, on the change: wanted in one frame and
  // not in the next asks for it, and the frame after that does not.
  uiWantedPointer_ = wants;
  eng::Input::SetUiWantsPointer(wants);
}
