// Slider notifications, text layout, layouts from JSON with bound widgets, the scrolling grid,
// the modal window and the DrawList they produce.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, SliderNotifiesOnEverySetAndOnPlayerChanges) {
  GameObject* c = MakeCanvas("C");
  GameObject* go = MakeRect("slider", c, Vec2(100, 100), Vec2(400, 40));
  auto* s = go->AddComponent<Slider>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(0.25f);
  s->SetValue(0.25f);  // same value: still notifies, as a restored setting must apply
  s->SetValue(7);      // clamped
  // This changes the value but adds nothing to the list, which is why three entries are expected
  // after four calls.
  s->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 1.f}));
  EXPECT_EQ(s->Value(), 0.5f);

  seen.clear();
  // The track runs from x 100 to 500, so x 200 gives 100 / 400 = 0.25. The value was 0.5, so the
  // press is a real change and notifies.
  Input::InjectTouch(0, PointerPhase::Down, Vec2(200, 120));  // a quarter along the track
  Frame();
  // Player input notifies only when the value changes, unlike SetValue, so this move must add no
  // entry.
  Input::InjectTouch(0, PointerPhase::Move, Vec2(200, 130));  // no change along the track
  Frame();
  // x 600 gives 500 / 400 = 1.25, which clamps to 1. The release at the same point adds no second
  // notification.
  Input::InjectTouch(0, PointerPhase::Move, Vec2(600, 130));  // past the end
  Input::InjectTouch(0, PointerPhase::Up, Vec2(600, 130));
  Frame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
  EXPECT_EQ(seen[1], 1.f);
}

TEST_F(WidgetTest, ToggleFlipsOnTapAndShowsItsCheckMark) {
  GameObject* c = MakeCanvas("C");
  GameObject* go = MakeRect("toggle", c, Vec2(0, 0), Vec2(100, 100));
  GameObject* check = MakeRect("check", go, Vec2(0, 0), Vec2(50, 50));
  auto* t = go->AddComponent<Toggle>();
  t->checkmark = check;
  // Starts from a known off state, so the first tap must report true and the second false.
  t->SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // The check mark fills only the first 50 units, so this point hits the toggle's own image.
  Tap(Vec2(80, 80));
  Tap(Vec2(80, 80));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check->ActiveSelf());
}

TEST_F(WidgetTest, TextWrapsAtTheWidthAndMeasures) {
  Font* f = Font::Default();
  ASSERT_NE(f, nullptr) << "DejaVu Sans must be found";
  TextSettings st;
  st.pixelSize = 32;
  TextLayoutResult one = LayoutText(*f, "the quick brown fox jumps", st);
  ASSERT_EQ(one.lineWidths.size(), 1u);
  EXPECT_GT(one.size.x, 200.f);
  // Six tenths of the one-line width cannot hold the whole text, which forces at least two lines
  // whatever the font's metrics are.
  st.wrapWidth = one.size.x * 0.6f;
  TextLayoutResult wrapped = LayoutText(*f, "the quick brown fox jumps", st);
  EXPECT_GE(wrapped.lineWidths.size(), 2u);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, st.wrapWidth + 0.5f);
  EXPECT_NEAR(wrapped.size.y, wrapped.lineWidths.size() * f->LineHeight(32), 0.5f);
  EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size()) << "wrapping drops only spaces";

  // A word wider than the line breaks between letters instead of overflowing.
  st.wrapWidth = 40;
  for (float w : LayoutText(*f, "Unbreakable", st).lineWidths) EXPECT_LE(w, 40.5f);

  // Colour tags colour their glyphs and are not drawn; a bad tag is drawn as written.
  st.wrapWidth = 0;
  // A wrap width of 0 turns wrapping off, so the glyph counts below depend on tag handling alone.
  TextLayoutResult rich = LayoutText(*f, "a<color=#FF0000>b</color>c", st);
  ASSERT_EQ(rich.glyphs.size(), 3u);
  EXPECT_EQ(rich.glyphs[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(rich.glyphs[2].color, Color::White());
  EXPECT_EQ(LayoutText(*f, "<color=\"green\">ok</color>", st).glyphs.size(), 2u);
  // The misspelt tag has 12 characters and no spaces, so drawing it as written gives 12 glyphs.
  EXPECT_EQ(LayoutText(*f, "<colour=red>", st).glyphs.size(), 12u);

  // Centred lines sit in the middle of the box.
  st.boxWidth = 1000;
  st.align = HAlign::Center;
  TextLayoutResult centred = LayoutText(*f, "mid", st);
  float left = centred.glyphs.front().p0.x, right = centred.glyphs.back().p1.x;
  // Equal margins mean left = 1000 - right, so the two edges add up to the box width. The slack
  // allows for the blank space around glyph shapes.
  EXPECT_NEAR(left + right, 1000.f, 4.f);
}

TEST_F(WidgetTest, LayoutLoadsByTypeAndBindsNamedWidgets) {
  GameObject* root = LayoutLoader::Load(scene_, "Demo");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Demo");
  EXPECT_NE(root->GetComponent<Canvas>(), nullptr);
  EXPECT_NE(Bind<Button>(*root, "btnPlay"), nullptr);
  EXPECT_NE(Bind<Slider>(*root, "sldVolume"), nullptr);
  EXPECT_NE(Bind<Toggle>(*root, "tglMusic"), nullptr);
  // Taken just before the failing Bind, so an earlier line cannot satisfy the log check.
  uint64_t mark = Log::LastSerial();
  EXPECT_EQ(Bind<Button>(*root, "btnMissing"), nullptr);
  EXPECT_TRUE(Log::Contains("Demo: widget btnMissing not found", mark));
  EXPECT_EQ(Bind<Slider>(*root, "btnPlay"), nullptr) << "the wrong kind of widget is not bound";

  EXPECT_EQ(LayoutLoader::Load(scene_, "NoSuchScreen"), nullptr);
  EXPECT_TRUE(Log::Contains("no layout for NoSuchScreen"));
}

TEST_F(WidgetTest, ScrollGridOf205EntriesScrollsWithoutClickingAndClipsItsContent) {
  // The repeat replaces {i} in both name and text with 0 to 204, which gives the names Item0 to
  // Item204 used below.
  nlohmann::json layout = nlohmann::json::parse(R"({
    "canvas": {"reference": [1920, 1080]},
    "children": [{"type": "scroll", "name": "grid", "anchor": "top-left", "pos": [100, 100], "size": [800, 600],
                  "content": {"layout": {"type": "grid", "cell": [180, 180], "spacing": [20, 20]},
                              "children": [{"type": "button", "name": "Item{i}", "text": "{i}", "repeat": 205}]}}]})");
  GameObject* root = LayoutLoader::Build(scene_, layout, "UISpawn");
  ASSERT_NE(root, nullptr);
  std::vector<int> clicked;
  for (int i = 0; i < 205; ++i)
    Bind<Button>(*root, "Item" + std::to_string(i))->onClick.AddListener([&clicked, i] { clicked.push_back(i); });
  auto* scroll = Bind<ScrollRect>(*root, "grid");
  // The content gets its height from the grid during layout, so a frame must run before it is
  // measured.
  Frame();
  // 4 columns of 180 + 20 fit in 800: 52 rows.
  EXPECT_NEAR(scroll->content->LocalRect().h, 52 * 180 + 51 * 20, 0.5f);

  Tap(Vec2(100 + 90, 100 + 90));
  EXPECT_EQ(clicked, std::vector<int>{0});

  // A drag that starts on an entry scrolls and does not click it.
  Input::InjectTouch(0, PointerPhase::Down, Vec2(300, 600));
  Frame();
  // Twenty moves of 20 pixels, one per frame, carry the finger 400 pixels up, as a real drag
  // would.
  for (int y = 580; y >= 200; y -= 20) {
    Input::InjectTouch(0, PointerPhase::Move, Vec2(300, float(y)));
    Frame();
  }
  Input::InjectTouch(0, PointerPhase::Up, Vec2(300, 200));
  Frame(30);
  EXPECT_EQ(clicked, std::vector<int>{0});
  // Content that scrolls up has a negative y, so it must have followed nearly all of the 400
  // pixels. The bound is one-sided, as more travel would also pass.
  EXPECT_LT(scroll->content->anchoredPosition.y, -390.f);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.f);

  // The far end stops at the last row.
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  // The content's bottom edge must meet the bottom of the 600-unit viewport: 10380 + y = 600, so y
  // is about -9780.
  EXPECT_NEAR(scroll->content->LocalRect().h + scroll->content->anchoredPosition.y, 600, 0.5f);
  EXPECT_TRUE(ui_->Tap("Item204"));
  Frame();
  EXPECT_EQ(clicked.back(), 204);
  // Entries scrolled out of view are not tappable by name.
  EXPECT_FALSE(ui_->Tap("Item0"));

  // Every draw command of the content is clipped to the viewport.
  const DrawList& dl = ui_->GetDrawList();
  size_t clipped = 0;
  for (const DrawCmd& cmd : dl.commands)
    if (cmd.clip.w > 0) {
      ++clipped;
      EXPECT_EQ(cmd.clip.x, 100.f);
      EXPECT_EQ(cmd.clip.h, 600.f);
    }
  // Without this check the loop would pass even if no command were clipped at all.
  EXPECT_GT(clipped, 0u);
}

TEST_F(WidgetTest, DrawListIsWellFormedAndOrderedBackToFront) {
  GameObject* c = MakeCanvas("C");
  GameObject* a = MakeRect("a", c, Vec2(0, 0), Vec2(100, 100));
  a->GetComponent<Image>()->color = Color(1, 0, 0, 1);
  GameObject* t = MakeRect("label", c, Vec2(0, 0), Vec2(400, 100));
  // The label's image is switched off so that the object draws only its text.
  t->GetComponent<Image>()->SetEnabled(false);
  t->AddComponent<Text>()->text = "Hello";
  ui_->SetScreenSize(Vec2(960, 540));  // half the reference: everything at half size
  const DrawList& dl = ui_->BuildDrawList();
  ASSERT_GE(dl.commands.size(), 2u);
  uint32_t next = 0;
  for (const DrawCmd& cmd : dl.commands) {
    // Each offset must equal the sum of the counts before it, so there are no gaps or overlaps
    // between commands.
    EXPECT_EQ(cmd.indexOffset, next) << "commands cover the indices in order";
    next += cmd.indexCount;
  }
  EXPECT_EQ(next, dl.indices.size());
  for (uint32_t i : dl.indices) EXPECT_LT(i, dl.vertices.size());
  EXPECT_EQ(dl.commands.front().texture, nullptr) << "the plain red square first";
  // The third vertex is the corner opposite the origin, and 100 units at half scale come to 50
  // pixels.
  EXPECT_EQ(dl.vertices[2].pos, Vec2(50, 50));
  EXPECT_EQ(dl.vertices[0].color, PackColor(Color(1, 0, 0, 1)));
  EXPECT_EQ(dl.commands.back().texture, &Font::Default()->Atlas()) << "the text on top";
}

TEST_F(WidgetTest, ModalWindowPopsInAndOutOnRealTime) {
  GameObject* c = MakeCanvas("C");
  GameObject* w = MakeRect("window", c, Vec2(0, 0), Vec2(400, 300));
  // The window starts inactive, so Show itself must activate it.
  w->SetActive(false);
  auto* modal = w->AddComponent<ModalWindow>();
  int shown = 0, hidden = 0;
  modal->onShown.AddListener([&] { ++shown; });
  modal->onHidden.AddListener([&] { ++hidden; });
  Time::SetTimeScale(0);  // paused game: windows still animate
  modal->Show();
  EXPECT_TRUE(w->ActiveSelf());
  // One frame must leave the animation part way, which shows that it advances at time scale 0 and
  // does not jump to the end.
  Frame();
  EXPECT_GT(modal->Progress(), 0.f);
  EXPECT_LT(modal->Progress(), 1.f);
  Frame(20);
  EXPECT_EQ(shown, 1);
  // The scale must finish at exactly 1, since a window left slightly off would stay resized.
  EXPECT_EQ(w->transform().LocalScale().x, 1.f);
  modal->Hide();
  Frame(20);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(w->ActiveSelf());
  // The time scale is static, not part of the scene, so it is put back by hand.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace eng::ui
