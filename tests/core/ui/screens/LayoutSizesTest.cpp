// Every screen laid out at the common window and phone sizes: no interactable widget falls
// outside the canvas or overlaps another one (from the laid-out rectangles). With
// PB_LAYOUT_SHOTS=DIR set it also writes a picture of each screen at each size and a contact
// sheet (DIR/contact-sheet.png).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "core/level/MapArrival.h"
#include "core/level/MapType.h"
#include "core/script/ScriptCommands.h"
#include "core/ui/hud/UIDead.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/preset/UISavePreset.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UISelectMap.h"
#include "core/ui/screens/UISetting.h"
#include "engine/core/Image.h"
#include "engine/render/Png.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/GameFixture.h"

namespace {

using eng::ui::Rect;

// Width and height in pixels of one canvas to lay out.
struct Size {
  int w, h;
};
// The order matters: pictures are taken in this order, and the contact sheet uses it for its
// columns.
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2340, 1080}, {1024, 768}, {800, 600}};

// Keeps two rectangles because the checks differ: overlaps are judged by what is visible, the
// canvas edge by the area that ought to fit.
struct Widget {
  eng::GameObject* go;
  Rect rect;  // the visible part (clipped by the masks above it)
  Rect bound;                 // what must lie inside the canvas: the widget, or the mask that clips it
  eng::GameObject* boundOwner;  // the widget or that mask
};

// Walks up the parents from go. The walk starts at go itself, so an object counts as below itself.
bool Below(const eng::GameObject* go, const eng::GameObject* top) {
  for (const eng::Transform* t = &go->transform(); t; t = t->Parent())
    if (t->gameObject() == top) return true;
  return false;
}

// Builds the path from the bottom up and leaves out the root's name: a button ok inside Panel
// gives Panel/ok.
std::string PathOf(const eng::GameObject* go, const eng::GameObject* root) {
  std::string p = go->Name();
  for (const eng::Transform* t = go->transform().Parent(); t && t->gameObject() != root; t = t->Parent())
    p = t->gameObject()->Name() + "/" + p;
  return p;
}

// Collects the widgets a player could tap, walking the tree depth first. An inactive object ends
// the walk for its whole subtree.
std::vector<Widget> Interactables(eng::GameObject& root) {
  std::vector<Widget> out;
  // A lambda cannot name itself, so it is held in a std::function that it captures by reference
  // for the recursion.
  std::function<void(eng::GameObject&)> visit = [&](eng::GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    auto* sel = go.GetComponent<eng::ui::Selectable>();
    auto* rt = go.GetComponent<eng::ui::RectTransform>();
    if (sel && sel->IsEnabled() && sel->IsInteractable() && rt) {
      Widget w{&go, rt->ScreenRect(), rt->ScreenRect(), &go};
      // The climb goes on past the screen's root to the top of the scene, so masks above the
      // screen clip as well.
      for (eng::Transform* t = go.transform().Parent(); t; t = t->Parent()) {
        auto* m = t->gameObject()->GetComponent<eng::ui::RectMask>();
        auto* mrt = t->gameObject()->GetComponent<eng::ui::RectTransform>();
        if (m && mrt && m->IsEnabled()) {
          w.rect = w.rect.Intersect(mrt->ScreenRect());
          // Every further mask overwrites the bound, so the outermost one is what must fit the
          // canvas, while the visible part shrinks with each mask. A half-scrolled list row is
          // thus no problem as long as its list fits.
          w.bound = mrt->ScreenRect();
          w.boundOwner = t->gameObject();
        }
      }
      if (!w.rect.Empty()) out.push_back(w);  // scrolled out of its view: not on screen
    }
    for (eng::Transform* c : go.transform().Children()) visit(*c->gameObject());
  };
  visit(root);
  return out;
}

// Problems of one screen at one size, one line each.
std::vector<std::string> Check(eng::GameObject& root, Size size) {
  std::vector<std::string> problems;
  std::set<const eng::GameObject*> reported;
  // One pixel of slack for rounding: on a canvas 1280 wide, a right edge at 1281 passes and one at
  // 1281.5 is reported.
  const float tol = 1.f;
  auto widgets = Interactables(root);
  std::ostringstream at;
  at << size.w << "x" << size.h << ": ";
  for (const Widget& w : widgets) {
    const Rect& b = w.bound;
    // The insert runs only for a bound that is outside, and succeeds once per owner, so a mask
    // shared by many rows gives one line.
    if ((b.x < -tol || b.y < -tol || b.x + b.w > size.w + tol || b.y + b.h > size.h + tol) &&
        reported.insert(w.boundOwner).second) {
      std::ostringstream s;
      s << at.str() << PathOf(w.boundOwner, &root) << " reaches outside the canvas (" << b.x << "," << b.y << " " << b.w << "x"
        << b.h << ")";
      problems.push_back(s.str());
    }
  }
  // Starting j after i compares each pair once and never a widget with itself.
  for (size_t i = 0; i < widgets.size(); ++i)
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      const Widget &a = widgets[i], &b = widgets[j];
      // A widget nested in another covers it by design, so such pairs are skipped.
      if (Below(a.go, b.go) || Below(b.go, a.go)) continue;
      Rect o = a.rect.Intersect(b.rect);
      // The shared area must exceed 2 in both directions, so neighbours whose edges merely touch
      // are not reported.
      if (o.w > 2 && o.h > 2)
        problems.push_back(at.str() + PathOf(a.go, &root) + " overlaps " + PathOf(b.go, &root));
    }
  return problems;
}

// Gathers problems and pictures over all screens, so one run reports everything instead of
// stopping at the first bad layout.
class LayoutSizesTest : public GameFixture {
 protected:
  // Lays the open screen out at every size, records its problems and, when asked, its pictures.
  void CheckAtEverySize(const std::string& name, eng::GameObject& root) {
    auto& ui = Scene()->System<eng::ui::UiSystem>();
    for (Size s : kSizes) {
      ui.SetScreenSize({float(s.w), float(s.h)});
      // Must follow the size change, since Check reads the rectangles that this call computes.
      ui.Layout();
      for (std::string& p : Check(root, s)) problems_.push_back(name + " " + p);
      if (const char* dir = std::getenv("PB_LAYOUT_SHOTS")) {
        std::filesystem::create_directories(dir);
        std::string file = std::string(dir) + "/" + name + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
        // The picture has to match the canvas size just laid out.
        SetScriptScreenshotSize(s.w, s.h);
        std::string err;
        EXPECT_TRUE(RenderActiveSceneTo(file, &err)) << err;
        // Added even when rendering failed, so each screen contributes one entry per size and the
        // contact sheet's grid stays aligned.
        shots_.push_back(file);
      }
    }
    // Back to the standard size, so the next screen opens and animates at 1280x720.
    ui.SetScreenSize({1280, 720});
    SetScriptScreenshotSize(1280, 720);
  }
  template <class T>
  void CheckScreen() {
    T* screen = UIManager::Ins()->OpenUI<T>();
    ASSERT_NE(screen, nullptr);
    // Puts the screen above others that are open, so that the pictures show it.
    screen->BringToFront();
    Seconds(1);  // opening animations settle
    CheckAtEverySize(screen->TypeName(), *screen->gameObject());
    // Closed, and then given a frame, before the next screen is opened.
    screen->CloseDirectly();
    Frames(1);
  }
  // The same steps as CheckScreen for screens known by their type name, which needs no header for
  // each class.
  void CheckNamed(const std::string& type) {
    UICanvas* screen = UIManager::Ins()->OpenUI(type);
    ASSERT_NE(screen, nullptr) << type;
    screen->BringToFront();
    Seconds(1);  // opening animations settle
    CheckAtEverySize(type, *screen->gameObject());
    screen->CloseDirectly();
    Frames(1);
  }
  void WriteContactSheet() {
    const char* dir = std::getenv("PB_LAYOUT_SHOTS");
    if (!dir || shots_.empty()) return;
    // One row per screen, one column per size, each picture scaled to 320 wide.
    const int cellW = 320, cellH = 180, cols = int(std::size(kSizes));
    // Divides evenly because every checked screen added one picture per size: 15 screens give 90
    // pictures, so 15 rows of 6.
    const int rows = int(shots_.size()) / cols;
    eng::Image sheet(cellW * cols, cellH * rows, eng::Color{0.1f, 0.1f, 0.12f, 1.f});
    for (size_t k = 0; k < shots_.size(); ++k) {
      eng::Image img;
      std::string err;
      // A picture that cannot be read leaves its cell in the background colour.
      if (!eng::LoadPng(shots_[k], img, &err)) continue;
      // Picture 7 falls in column 1, row 1, so its cell starts at 320, 180.
      int cx = int(k % size_t(cols)) * cellW, cy = int(k / size_t(cols)) * cellH;
      // The smaller ratio keeps the whole picture inside the cell: 2400x1080 becomes 320x144, and
      // 800x600 is limited by height and becomes 240x180.
      float scale = std::min(float(cellW) / float(img.Width()), float(cellH) / float(img.Height()));
      for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
          // Maps the cell's pixel back to the nearest source pixel at or below it. At scale 0.25,
          // x = 10 reads source column 40.
          int sx = int(float(x) / scale), sy = int(float(y) / scale);
          // Beyond the scaled picture, so the strip beside or under it keeps the background.
          if (sx >= img.Width() || sy >= img.Height()) continue;
          sheet.SetPixel(cx + x, cy + y, img.GetPixel(sx, sy));
        }
    }
    std::string err;
    EXPECT_TRUE(eng::SavePng(sheet, std::string(dir) + "/contact-sheet.png", &err)) << err;
  }
  std::vector<std::string> problems_;
  std::vector<std::string> shots_;
};

TEST_F(LayoutSizesTest, NoInteractableWidgetIsCutOffOrOverlapsAnotherAtAnyCommonSize) {
  BootToMainMenu();
  CheckScreen<UIMainMenu>();
  CheckScreen<UISelectMap>();
  CheckScreen<UISetting>();
  CheckScreen<UISavePreset>();
  CheckScreen<UILoading>();
  // The HUD and the popups after it are checked with a map running, so the menu screens come
  // first.
  ASSERT_TRUE(MapArrival::StartOnMap(MapType::FlatGrass));
  Seconds(1);
  // The HUD is already open on the map, so it is found rather than opened, and it stays open under
  // the popups.
  UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>();
  ASSERT_NE(hud, nullptr);
  CheckAtEverySize("UIGameplay", *hud->gameObject());
  for (const char* type : {"PopupEditor", "PopupRating", "PopupNoAds", "PopupSelectSidePropHunt", "PopupTutPropHunt",
                           "UIPropHunt", "UIWinPropHunt", "UILosePropHunt"})
    CheckNamed(type);
  CheckScreen<UIDead>();
  // Comes last, when every screen has added its pictures.
  WriteContactSheet();
  std::string all;
  for (const std::string& p : problems_) all += p + "\n";
  EXPECT_TRUE(problems_.empty()) << problems_.size() << " layout problems:\n" << all;
}

}  // namespace
