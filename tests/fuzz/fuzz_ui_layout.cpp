// Screen layouts on any text: a widget tree or a refusal, within the widget limits.
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzz::Folder();
  auto layout = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (layout.is_discarded()) return 0;
  eng::Scene scene("Fuzz");
  (void)eng::ui::LayoutLoader::Build(scene, layout, "UIFuzz");
  if (scene.ObjectCount() > size_t(eng::ui::LayoutLoader::kMaxNodes) * 4 + 16) __builtin_trap();
  return 0;
}
