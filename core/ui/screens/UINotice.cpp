/*
 * Shows one short message at a time and queues storage problems until they can be shown.
 * WatchStorage installs a listener that only adds text to a queue, since a problem may arise
 * before there is a UIManager. ShowWaiting, run each frame, moves the front message to the screen
 * through Show when no other notice is up.
 */
#include "core/ui/screens/UINotice.h"

#include <deque>

#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/LayoutLoader.h"

namespace {

// One flag per kind of problem keeps a run of failed saves from queuing the same message again and
// again.
struct StorageWatch {
  bool savedFailedShown = false;
  bool setAsideShown = false;
  std::deque<std::string> waiting;
};

StorageWatch& Watch() {
  static StorageWatch w;
  return w;
}

}  // namespace

const char* UINotice::Layout() {
  return R"({"canvas": {"reference": [1920, 1080], "match": 0.5, "sortOrder": 50},
    "children": [{"type": "panel", "name": "noticePanel", "sprite": "rounded", "anchor": "bottom", "pos": [0, -40],
                  "size": [1400, 110], "pivot": [0.5, 1], "color": "#3A4560F0", "raycast": false,
                  "children": [{"type": "text", "name": "txtNotice", "anchor": "stretch", "margin": [30, 10, 30, 10],
                                "text": "", "fontSize": 34, "align": "center", "valign": "middle", "wrap": true,
                                "textColor": "text"}]}]})";
}

void UINotice::Awake() { txtNotice = eng::ui::Bind<eng::ui::Text>(*gameObject(), "txtNotice"); }

void UINotice::Present(const std::string& text) {
  if (auto* t = txtNotice.Get()) t->text = text;
  Open();
  BringToFront();
  // The delayed close is requested right after opening, which is what makes the notice go away by
  // itself.
  Close(showTime);
}

bool UINotice::Show(const std::string& text) {
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  UINotice* notice = ui ? ui->GetUI<UINotice>() : nullptr;
  if (!notice) return false;
  notice->Present(text);
  return true;
}

std::string UINotice::Showing() {
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  // Find, unlike GetUI, does not build the notice just to ask about it.
  UINotice* notice = ui ? ui->Find<UINotice>() : nullptr;
  if (!notice || !notice->IsOpen()) return {};
  eng::ui::Text* t = notice->txtNotice.Get();
  return t ? t->text : std::string();
}

void UINotice::WatchStorage() {
  // Starting afresh clears both flags, so each kind can be reported again, and drops messages
  // still waiting.
  Watch() = StorageWatch{};
  eng::AtomicFile::SetProblemListener([](eng::StorageProblem problem, const std::string&) {
    StorageWatch& w = Watch();
    if (problem == eng::StorageProblem::SaveFailed && !w.savedFailedShown) {
      w.savedFailedShown = true;
      w.waiting.push_back("Your progress could not be saved: the disk may be full or read-only.");
    } else if (problem == eng::StorageProblem::FileSetAside && !w.setAsideShown) {
      w.setAsideShown = true;
      w.waiting.push_back("A damaged save file was set aside; some settings may be back to their defaults.");
    }
  });
}

void UINotice::ShowWaiting() {
  StorageWatch& w = Watch();
  if (w.waiting.empty() || !Showing().empty()) return;
  // The message leaves the queue only once shown; otherwise it stays at the front and is tried
  // again next frame.
  if (Show(w.waiting.front())) w.waiting.pop_front();
}
