/*
 * Loads the demo layout, then connects its widgets by name through listeners. Each connection is
 * made only if its widgets were found, so a layout lacking some of them still gives a working
 * root.
 */
#include "engine/ui/UiDemo.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng::ui {

GameObject* BuildUiDemo(Scene& scene) {
  GameObject* root = LayoutLoader::Load(scene, "Demo");
  if (!root) return nullptr;
  Text* volumeText = Bind<Text>(*root, "txtVolumeValue");
  if (auto* s = Bind<Slider>(*root, "sldVolume"); s && volumeText) {
    // Listeners hold a handle, not a pointer, and resolve it on each call; an empty result skips
    // the update.
    Handle<Text> t(volumeText);
    s->onValueChanged.AddListener([t](float v) {
      // The fraction is cut off, not rounded: 72.9 shows as 72.
      if (Text* x = t.Get()) x->text = std::to_string(int(v));
    });
  }
  if (auto* j = Bind<Joystick>(*root, "joyMove"))
    if (Text* t = Bind<Text>(*root, "txtStickValue")) {
      Handle<Text> h(t);
      j->onValueChanged.AddListener([h](Vec2 v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "x %.2f   y %.2f", v.x, v.y);
        if (Text* x = h.Get()) x->text = buf;
      });
    }
  ModalWindow* about = Bind<ModalWindow>(*root, "AboutWindow");
  Handle<ModalWindow> aboutH(about);
  if (auto* b = Bind<Button>(*root, "btnAbout"))
    b->onClick.AddListener([aboutH] {
      if (ModalWindow* m = aboutH.Get()) m->Show();
    });
  if (auto* b = Bind<Button>(*root, "btnClose"))
    b->onClick.AddListener([aboutH] {
      if (ModalWindow* m = aboutH.Get()) m->Hide();
    });
  return root;
}

}  // namespace eng::ui
