// Damaged screen layouts: repeats and numbers out of range are refused or fall back to the
// default, never built for minutes or converted out of range.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiFixture.h"

namespace eng::ui {
namespace {

using LayoutLimits = UiFixture;

TEST_F(LayoutLimits, RepeatsOverTheLimitRefuseTheWholeLayout) {
  const char* cases[] = {
      R"({"children": [{"name": "n{i}", "repeat": 300000}]})",
      R"({"children": [{"name": "a{i}", "repeat": 1000, "children": [{"name": "b{i}", "repeat": 1000}]}]})",
      R"({"children": [{"type": "scroll", "name": "s{i}", "repeat": 30,
                        "content": {"children": [{"name": "c{i}", "repeat": 1000}]}}]})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const size_t before = scene_.ObjectCount();
    EXPECT_EQ(LayoutLoader::Build(scene_, nlohmann::json::parse(text), "Bad"), nullptr);
    scene_.Tick(1 / 60.f);  // the refused half-built tree goes at the end of the frame
    EXPECT_EQ(scene_.ObjectCount(), before);
  }
  // The largest repeat allowed still builds.
  GameObject* root = LayoutLoader::Build(
      scene_, nlohmann::json::parse(R"({"children": [{"name": "n{i}", "repeat": 1000}]})"), "Fine");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->transform().Find("n999"), nullptr);
}

TEST_F(LayoutLimits, NumbersAFieldCannotHoldKeepTheDefault) {
  GameObject* root = LayoutLoader::Build(scene_, nlohmann::json::parse(R"({
    "canvas": {"sortOrder": 1e30, "match": 1e300},
    "children": [{"type": "text", "name": "t", "text": "x", "fontSize": 1e300, "size": [1e300, 5]}]})"),
                                         "Odd");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortOrder, 0);
  EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->matchWidthOrHeight, 0.5f);
  GameObject* t = root->transform().Find("t")->gameObject();
  EXPECT_FLOAT_EQ(t->GetComponent<Text>()->fontSize, 36.f);
  EXPECT_FLOAT_EQ(t->GetComponent<RectTransform>()->sizeDelta.x, 100.f);
}

}  // namespace
}  // namespace eng::ui
