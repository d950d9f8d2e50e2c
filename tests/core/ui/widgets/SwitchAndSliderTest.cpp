// The on/off switch and the slider with a maximum and read-outs.
#include "WidgetScene.h"

#include "core/ui/widgets/ButtonOnOff.h"
#include "core/ui/widgets/CustomSlider.h"
#include "core/util/RoundToInt.h"
#include "engine/ui/Slider.h"

namespace {

using ButtonOnOffTest = WidgetScene;

// Checks two input widgets: a switch that shows one of two icons, and a slider that works as a
// fraction of a maximum while reporting scaled values. Both are driven from code and by simulated
// touches, and a callback records what they announce. Touches need frames to take effect, while
// calls such as SetState and SetValue are checked straight away.
TEST_F(ButtonOnOffTest, TapFlipsAndEverySetStateRunsTheAction) {
  eng::ui::Button* btn = Button("btnSound", nullptr, eng::Vec2(300, 300));
  eng::GameObject* on = Rect("iconOn", btn->gameObject());
  eng::GameObject* off = Rect("iconOff", btn->gameObject());
  // The icons are children lying over the button, so they must not take the touch meant for it.
  for (eng::GameObject* icon : {on, off}) icon->GetComponent<eng::ui::Image>()->raycastTarget = false;
  auto* sw = btn->gameObject()->AddComponent<ButtonOnOff>();
  int actions = 0;
  sw->SetOnClickAction([&] { ++actions; });
  // No frame has run yet, so the off icon must already be chosen when the component is added.
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  Frames(1);

  ASSERT_TRUE(ui->Tap("btnSound"));
  Frames(1);
  EXPECT_TRUE(sw->IsOn());
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_EQ(actions, 1);

  sw->SetState(true);
  EXPECT_EQ(actions, 2) << "setting the current state still runs the action";
  EXPECT_TRUE(on->ActiveSelf());

  // The switch is on at this point, so the refresh has to turn it off, and that runs the action
  // too.
  sw->RefreshButton();
  EXPECT_FALSE(sw->IsOn());
  EXPECT_TRUE(off->ActiveSelf());
  EXPECT_EQ(actions, 3);
  sw->SwitchState();
  EXPECT_TRUE(sw->IsOn());
  EXPECT_EQ(actions, 4);
}

// Pointers to the parts of one slider, which belong to the scene and stay valid only as long as
// its objects do.
struct SliderParts {
  CustomSlider* custom;
  eng::ui::Slider* slider;
  eng::ui::Text* max;
  eng::ui::Text* current;
};

class CustomSliderTest : public WidgetScene {
 protected:
  SliderParts MakeSlider(float maxValue);
};

// Builds the slider and both texts first and adds CustomSlider last, so its child objects exist
// when it starts up.
SliderParts CustomSliderTest::MakeSlider(float maxValue) {
  eng::GameObject* root = scene.CreateGameObject("Sensitivity", &canvas->transform());
  root->AddComponent<eng::ui::RectTransform>()->SetPlacement(eng::Vec2(0), eng::Vec2(100, 500), eng::Vec2(800, 80));
  eng::GameObject* sgo = scene.CreateGameObject("slider", &root->transform());
  sgo->AddComponent<eng::ui::RectTransform>()->SetStretch();
  sgo->AddComponent<eng::ui::Image>();
  auto* slider = sgo->AddComponent<eng::ui::Slider>();
  SliderParts p{nullptr, slider, nullptr, nullptr};
  eng::GameObject* t1 = scene.CreateGameObject("txtMaxValue", &root->transform());
  p.max = t1->AddComponent<eng::ui::Text>();
  eng::GameObject* t2 = scene.CreateGameObject("txtCurrentValue", &root->transform());
  p.current = t2->AddComponent<eng::ui::Text>();
  // Holding construction open lets maxValue be set before the component starts, so the maximum's
  // text is made from the test's value.
  scene.BeginConstruction();
  p.custom = root->AddComponent<CustomSlider>();
  p.custom->maxValue = maxValue;
  scene.EndConstruction();
  return p;
}

TEST_F(CustomSliderTest, SettingAValueScalesTheSliderShowsTheValueAndNotifiesOnce) {
  SliderParts p = MakeSlider(2.5f);
  EXPECT_EQ(p.max->text, "2") << "the maximum is shown rounded half to even";
  std::vector<float> seen;
  p.custom->OnValueChanged([&](float v) { seen.push_back(v); });

  // The slider moves to 1.5 / 2.5 = 0.6, while the listener gets 1.5 and the text shows 1.5
  // rounded to the even 2.
  p.custom->SetValue(1.5f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 1.5f);
  EXPECT_FLOAT_EQ(p.custom->Value(), 0.6f) << "reading gives the position, not the value";
  EXPECT_FLOAT_EQ(p.slider->Value(), 0.6f);
  EXPECT_EQ(p.current->text, "2");

  // A half again, but this time the even neighbour is below: 0.5 shows as 0.
  p.custom->SetValue(0.5f);
  EXPECT_EQ(p.current->text, "0");
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CustomSliderTest, APlayersMoveReportsTheScaledValue) {
  SliderParts p = MakeSlider(10.f);
  std::vector<float> seen;
  p.custom->OnValueChanged([&](float v) { seen.push_back(v); });
  Frames(1);
  // A press at three quarters of the slider's width moves it there.
  eng::ui::Rect r = p.slider->GetComponent<eng::ui::RectTransform>()->ScreenRect();
  ui->Touch(eng::Vec2(r.x + r.w * 0.75f, r.y + r.h * 0.5f));
  Frames(2);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 10.f * p.custom->Value(), 1e-4f);
  EXPECT_NEAR(p.custom->Value(), 0.75f, 0.02f);
  // The position may be slightly off 0.75, so the value can land on either side of 7.5; the
  // expected text is therefore worked out from the reported value.
  EXPECT_EQ(p.current->text, std::to_string(RoundToInt(seen.back())));
}

TEST_F(CustomSliderTest, AZeroMaximumKeepsTheSliderAtItsStart) {
  SliderParts p = MakeSlider(0.f);
  // Starts at a value the slider is never set to, so a missing notification shows.
  float seen = -1;
  p.custom->OnValueChanged([&](float v) { seen = v; });
  // Dividing 3 by a maximum of 0 would give no usable position; the listener still gets 3 while
  // the slider stays at 0.
  p.custom->SetValue(3.f);
  EXPECT_FLOAT_EQ(seen, 3.f);
  EXPECT_FLOAT_EQ(p.custom->Value(), 0.f);
  EXPECT_FALSE(std::isnan(p.slider->Value()));
}

}  // namespace
