// Game widgets named in a damaged layout: names and figures of the wrong kind are skipped, never
// thrown or converted out of range.
#include <gtest/gtest.h>

#include "core/ui/widgets/CustomSlider.h"
#include "core/ui/widgets/WidgetLayout.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"

namespace {

TEST(WidgetLayoutDamage, WrongKindsOfNamesAndFiguresAreSkipped) {
  eng::Scene scene("WidgetLayoutDamage");
  const nlohmann::json layout = nlohmann::json::parse(R"({"children": [
      {"type": "slider", "name": "s"},
      {"name": 5, "widget": "CustomSlider"},
      {"name": "s", "repeat": 1e30, "widget": "CustomSlider"},
      {"name": "s", "widget": "CustomSlider", "widgetProps": {"maxValue": 1e300}}]})");
  eng::GameObject* root = eng::ui::LayoutLoader::Build(scene, layout, "Damaged");
  ASSERT_NE(root, nullptr);
  EXPECT_NO_THROW(WidgetLayout::AttachWidgets(*root, layout));
  eng::GameObject* s = root->transform().Find("s")->gameObject();
  auto* slider = s->GetComponent<CustomSlider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->maxValue, 1.f);  // the default, not a float out of range
}

}  // namespace
