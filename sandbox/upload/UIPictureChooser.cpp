/*
 * A file browser drawn with the game's own UI. DesktopGalleryPicker::PickImage opens the screen
 * and calls Begin, which stores the callback; ShowRoots and ShowFolder list their entries through
 * Fill, and a click on one comes back to Choose. A picked file, a typed path, a cancel and a close
 * from outside all end in Answer, which empties done_ before calling back, so one Begin gets one
 * answer. An empty currentFolder means that no single folder is shown, as in the list of roots.
 */
#include "sandbox/upload/UIPictureChooser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/ui/LayoutLoader.h"

namespace fs = std::filesystem;

namespace {

// Goes by the extension alone, in any letter case: "Photo.JPG" gives ".jpg" and passes. The file's
// content is not looked at.
bool IsPictureName(const fs::path& p) {
  std::string ext = p.extension().string();
  // The parameter is unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::string ExpandHome(const std::string& path) {
  // Only "~" alone or a leading "~/" is expanded: with HOME set to "/home/me", "~/Pics" becomes
  // "/home/me/Pics". Other forms, and every path when HOME is unset, stay as typed.
  if (path.rfind("~/", 0) == 0 || path == "~")
    if (const char* home = std::getenv("HOME")) return std::string(home) + path.substr(1);
  return path;
}

}  // namespace

void UIPictureChooser::Awake() {
  eng::GameObject& root = *gameObject();
  BindButton(root, "btnUp", this, &UIPictureChooser::OnUp);
  BindButton(root, "btnCancel", this, &UIPictureChooser::OnCancel);
  BindButton(root, "btnOpenPath", this, &UIPictureChooser::OnOpenPath);
  txtFolder = eng::ui::Bind<eng::ui::Text>(root, "txtFolder");
  txtMessage = eng::ui::Bind<eng::ui::Text>(root, "txtMessage");
  inputPath = eng::ui::Bind<eng::ui::InputField>(root, "inputPath");
  if (eng::Transform* s = root.transform().Find("entryScroll"))
    if (eng::Transform* c = s->Find("Content")) listContent = c->gameObject();
  if (UIManager* ui = UIManager::Ins())
    if (const nlohmann::json* layout = ui->GetUITemplate<UIPictureChooser>(); layout && layout->contains("entryTemplate"))
      entryTemplate = &(*layout)["entryTemplate"];
}

void UIPictureChooser::Begin(eng::GalleryPicker::Callback done) {
  // A choice still open is cancelled first, so every caller hears back once.
  if (done_) Answer({});
  done_ = std::move(done);
  if (eng::ui::InputField* in = inputPath.Get()) in->SetText("");
  ShowRoots();
}

void UIPictureChooser::SetMessage(const std::string& text) {
  if (eng::ui::Text* t = txtMessage.Get()) t->text = text;
}

void UIPictureChooser::ShowRoots() {
  const std::vector<std::string> roots = eng::UserPictureFolders();
  // With a single root there is nothing to choose between, so its contents are shown at once.
  if (roots.size() == 1) {
    ShowFolder(roots[0]);
    return;
  }
  currentFolder.clear();
  std::vector<Entry> entries;
  for (const std::string& r : roots) entries.push_back({fs::path(r).filename().string(), r, true});
  if (eng::ui::Text* t = txtFolder.Get()) t->text = "Your picture folders";
  Fill(entries);
  SetMessage(roots.empty() ? "No picture folder found: type the path of a picture." : "");
}

void UIPictureChooser::ShowFolder(const std::string& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  // On failure only the message changes: the old list and currentFolder stay, so the user can go
  // on from there.
  if (ec) {
    SetMessage("This folder cannot be opened: " + ec.message());
    return;
  }
  std::vector<Entry> folders, files;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // A read error midway ends the listing, and the entries found so far are still shown.
    if (ec) break;
    const fs::path p = it->path();
    const std::string name = p.filename().string();
    if (name.empty() || name[0] == '.') continue;
    // A separate code, so an entry that cannot be examined is skipped without ending the loop.
    std::error_code e2;
    if (it->is_directory(e2))
      folders.push_back({name, p.string(), true});
    else if (it->is_regular_file(e2) && IsPictureName(p))
      files.push_back({name, p.string(), false});
  }
  // Plain string order puts capitals before small letters, so "Zoo" comes before "apple".
  auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folders.insert(folders.end(), files.begin(), files.end());
  // The limit applies after folders and files are joined, so pictures are dropped first; folders
  // that fill it alone leave no room for any picture.
  const bool cut = folders.size() > kMaxEntries;
  if (cut) folders.resize(kMaxEntries);
  currentFolder = dir;
  if (eng::ui::Text* t = txtFolder.Get()) t->text = dir;
  Fill(folders);
  SetMessage(folders.empty() ? "No PNG or JPEG pictures here."
             : cut          ? "Showing the first " + std::to_string(kMaxEntries) + " entries."
                            : "");
}

void UIPictureChooser::Fill(const std::vector<Entry>& entries) {
  eng::Scene& scene = *GetScene();
  eng::GameObject* parent = listContent.Get();
  if (!parent) return;
  // An entry's own click may be what refills the list: the old entries go at the end of the
  // frame, hidden and unnamed at once so nothing finds them meanwhile.
  for (eng::Transform* c : std::vector<eng::Transform*>(parent->transform().Children())) {
    c->gameObject()->SetActive(false);
    c->gameObject()->SetName("");
    scene.Destroy(c->gameObject());
  }
  // Lists only the entries whose button was really built, so it is empty when the template is
  // missing.
  names_.clear();
  if (!entryTemplate) return;
  eng::Handle<UIPictureChooser> self(this);
  for (const Entry& e : entries) {
    nlohmann::json node = *entryTemplate;
    node["name"] = e.name;
    node["text"] = e.folder ? e.name + "/" : e.name;
    scene.BeginConstruction();
    eng::GameObject* go = eng::ui::LayoutLoader::BuildNode(scene, node, &parent->transform());
    scene.EndConstruction();
    auto* b = go ? go->GetComponent<eng::ui::Button>() : nullptr;
    if (!b) continue;
    // The entry is captured by value, because the caller's vector is gone by the time of a click.
    b->onClick.AddListener([self, e] {
      if (UIPictureChooser* c = self.Get()) c->Choose(e);
    });
    names_.push_back(e.name);
  }
}

std::vector<std::string> UIPictureChooser::EntryNames() const { return names_; }

void UIPictureChooser::Choose(const Entry& e) {
  PlayClickSound();
  if (e.folder) {
    ShowFolder(e.path);
    return;
  }
  eng::GalleryPick pick;
  pick.status = eng::GalleryPick::Status::Picked;
  pick.path = e.path;
  Answer(pick);
}

void UIPictureChooser::OnUp() {
  PlayClickSound();
  if (currentFolder.empty()) return;
  const std::vector<std::string> roots = eng::UserPictureFolders();
  const bool atRoot = std::find(roots.begin(), roots.end(), currentFolder) != roots.end();
  // The parent of "/" is "/" itself, so the comparison below stops the climb at the top.
  const fs::path parent = fs::path(currentFolder).parent_path();
  // The root list is offered only when there are several roots. With one, Up goes on to the folder
  // above it, so browsing is not confined to the roots.
  if (atRoot && roots.size() > 1)
    ShowRoots();
  else if (!parent.empty() && parent != fs::path(currentFolder))
    ShowFolder(parent.string());
}

void UIPictureChooser::OnCancel() {
  PlayClickSound();
  Answer({});
}

void UIPictureChooser::OnOpenPath() {
  PlayClickSound();
  const std::string typed = inputPath.Get() ? ExpandHome(inputPath->GetText()) : std::string();
  // A missing input field and an empty one both end here, and the list stays as it is.
  if (typed.empty()) return;
  std::error_code ec;
  if (fs::is_directory(typed, ec)) {
    ShowFolder(typed);
  } else if (fs::is_regular_file(typed, ec)) {
    eng::GalleryPick pick;
    pick.status = eng::GalleryPick::Status::Picked;
    pick.path = typed;
    Answer(pick);
  } else {
    SetMessage("No file or folder at " + typed);
  }
}

void UIPictureChooser::Answer(const eng::GalleryPick& pick) {
  // The callback is taken out before anything else, because it may start a new choice through
  // Begin, which must not find the old one still pending. The explicit null is needed because a
  // moved-from std::function has an unspecified state.
  auto done = std::move(done_);
  done_ = nullptr;
  // Closed before the callback runs, so a screen the callback opens is not affected by this close.
  if (IsOpen()) UICanvas::CloseDirectly();
  if (done) done(pick);
}

void UIPictureChooser::CloseDirectly() {
  // Closed from outside (the back key, another screen): the caller hears a cancel.
  if (done_) {
    // Answer closes the screen itself, so the base close below is only for a chooser with no
    // pending choice.
    Answer({});
    return;
  }
  UICanvas::CloseDirectly();
}

std::string DesktopGalleryPicker::PickImage(const std::string& mimePattern, const std::string&, Callback done) {
  UIManager* ui = UIManager::Ins();
  UIPictureChooser* chooser = ui ? ui->OpenUI<UIPictureChooser>() : nullptr;
  if (!chooser || mimePattern.rfind("image/", 0) != 0) {
    eng::GalleryPick pick;
    pick.status = eng::GalleryPick::Status::Failed;
    pick.error = chooser ? "only pictures can be chosen" : "the picture chooser could not be opened";
    // Answered on the main thread, on a later frame, like every answer of the picker.
    if (done) eng::MainThreadQueue::Post([done, pick] { done(pick); });
    // Begin was not called for this request, so its callback is not involved here; an earlier
    // choice still pending is answered with a cancel.
    if (chooser) chooser->CloseDirectly();
    return "Granted";
  }
  chooser->BringToFront();
  chooser->Begin(std::move(done));
  return "Granted";
}
