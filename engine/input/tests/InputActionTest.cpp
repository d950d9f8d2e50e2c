// Input actions: phases, composites, on-screen controls and rebinding that survives a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/OnScreenControls.h"

namespace eng {
namespace {

class InputActionTest : public ::testing::Test {
 protected:
  // Input and the on-screen values are static state shared by all tests, so each test starts by
  // clearing both.
  void SetUp() override {
    Input::Reset();
    OnScreenControls::Clear();
  }
  // One frame as the main loop runs it.
  void Frame() {
    Input::BeginFrame();
    Input::EndFrame();
  }
};

// Records the order in which phases fire. The listeners capture this, so the log must stay at its
// address and outlive every update of the action.
struct PhaseLog {
  std::vector<ActionPhase> phases;
  void Attach(InputAction& a) {
    for (ActionPhase p : {ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled})
      a.On(p, [this, p](const InputAction&) { phases.push_back(p); });
  }
};

TEST_F(InputActionTest, ButtonPhasesFollowPressAndRelease) {
  InputActionMap map;
  InputAction& fire = map.Add("Fire", ActionType::Button);
  fire.AddBinding("<Keyboard>/Space");
  fire.AddBinding("<Gamepad>/rightshoulder");
  PhaseLog log;
  log.Attach(fire);

  Input::InjectKey("Space", true);
  // BeginFrame runs the map's hook, so the action is already evaluated here; the checks come
  // before EndFrame, while the frame is still current.
  Input::BeginFrame();
  EXPECT_TRUE(fire.WasPressedThisFrame());
  EXPECT_EQ(fire.Phase(), ActionPhase::Performed);
  Input::EndFrame();
  Frame();  // held: no new phases
  EXPECT_TRUE(fire.IsPressed());
  EXPECT_FALSE(fire.WasPressedThisFrame());
  Input::InjectKey("Space", false);
  Input::BeginFrame();
  EXPECT_TRUE(fire.WasReleasedThisFrame());
  EXPECT_EQ(fire.Phase(), ActionPhase::Canceled);
  Input::EndFrame();
  // One more frame at rest moves Phase from Canceled to Waiting. No listener hears of it, so the
  // log below holds just three entries.
  Frame();
  EXPECT_EQ(fire.Phase(), ActionPhase::Waiting);
  EXPECT_EQ(log.phases, (std::vector{ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled}));

  // The second binding drives the same action.
  Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  // Space is up by now, so only the shoulder button can be holding the action.
  Frame();
  EXPECT_TRUE(fire.IsPressed());
}

// Between two slow frames a quick tap arrives as press and release together: the action must
// still start that frame and end the next, for keys, mouse buttons and pad buttons alike.
TEST_F(InputActionTest, APressAndReleaseWithinOneFrameStillActs) {
  struct Case {
    const char* path;
    std::function<void(bool)> press;
  } cases[] = {
      {"<Keyboard>/Escape", [](bool d) { Input::InjectKey("Escape", d); }},
      {"<Mouse>/leftButton", [](bool d) { Input::InjectMouseButton(SDL_BUTTON_LEFT, d); }},
      {"<Gamepad>/a", [](bool d) { Input::InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, d); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Clears the previous case's key and button state before the next device is tried.
    Input::Reset();
    InputActionMap map;
    InputAction& a = map.Add("Tap", ActionType::Button);
    a.AddBinding(c.path);
    PhaseLog log;
    log.Attach(a);
    c.press(true);
    c.press(false);
    // The control is already up again, but its press edge belongs to this frame, so Read still
    // gives 1 and the action starts.
    Frame();
    EXPECT_EQ(log.phases, (std::vector{ActionPhase::Started, ActionPhase::Performed}));
    // Neither held nor newly pressed any more: the value falls to 0 and the action ends.
    Frame();
    EXPECT_EQ(log.phases, (std::vector{ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled}));
  }
}

TEST_F(InputActionTest, VectorCompositePerformsOnEveryChangeAndIsNormalised) {
  InputActionMap map;
  InputAction& move = map.Add("Move", ActionType::Vector2);
  move.AddVector2Composite("<Keyboard>/W", "<Keyboard>/S", "<Keyboard>/A", "<Keyboard>/D");
  move.AddBinding("<OnScreen>/leftStick");
  PhaseLog log;
  log.Attach(move);

  Input::InjectKey("W", true);
  Frame();
  EXPECT_EQ(move.ReadVector2(), Vec2(0, 1));
  Input::InjectKey("D", true);
  // W and D together would make (1, 1), of length about 1.41; normalised, it is about (0.71,
  // 0.71).
  Frame();
  EXPECT_NEAR(glm::length(move.ReadVector2()), 1.f, 1e-5f);
  EXPECT_GT(move.ReadVector2().x, 0.f);
  Input::InjectKey("W", false);
  Input::InjectKey("D", false);
  // Both keys go up before a single frame, so the value drops straight to zero with no Performed
  // in between. The log is thus two entries for W, one for adding D and one for the release.
  Frame();
  EXPECT_EQ(move.ReadVector2(), Vec2(0));
  EXPECT_EQ(log.phases, (std::vector{ActionPhase::Started, ActionPhase::Performed, ActionPhase::Performed,
                                     ActionPhase::Canceled}));

  // An on-screen stick feeds the same action.
  OnScreenControls::Set("leftStick", Vec2(0.5f, 0));
  Frame();
  // A half-tilted stick keeps its length of 0.5: short vectors are not stretched to 1.
  EXPECT_EQ(move.ReadVector2(), Vec2(0.5f, 0));
}

TEST_F(InputActionTest, UnknownPathsAreRefused) {
  InputActionMap map;
  InputAction& a = map.Add("Jump", ActionType::Button);
  // Refused by the key name lookup; the next path fails earlier, as it has no "<Device>/" prefix.
  EXPECT_EQ(a.AddBinding("<Keyboard>/NotAKey"), -1);
  EXPECT_EQ(a.AddBinding("Space"), -1);
  int i = a.AddBinding("<Keyboard>/Space");
  EXPECT_FALSE(a.SetBindingOverride(i, "<Banana>/x"));
  // The path is good here, but index 5 is past the only binding.
  EXPECT_FALSE(a.SetBindingOverride(5, "<Keyboard>/J"));
  EXPECT_EQ(a.Bindings()[size_t(i)].Effective(), "<Keyboard>/Space");
}

TEST_F(InputActionTest, InteractiveRebindSurvivesARestart) {
  std::string path = (std::filesystem::temp_directory_path() / "pb_bindings_test.json").string();
  std::remove(path.c_str());
  // Both maps are built by the same code because overrides are stored by binding index; a
  // different order of bindings would send them to the wrong ones.
  auto build = [](InputActionMap& m) {
    m.Add("Jump", ActionType::Button).AddBinding("<Keyboard>/Space");
    m.Add("Move", ActionType::Vector2).AddVector2Composite("<Keyboard>/W", "<Keyboard>/S", "<Keyboard>/A", "<Keyboard>/D");
  };
  {
    // The inner scope destroys this map before the second is built, so the file is the only thing
    // that carries the overrides across.
    InputActionMap map;
    build(map);
    bool rebound = false;
    map.StartRebind("Jump", 0, [&](bool ok) { rebound = ok; });
    Input::InjectKey("J", true);
    // The rebinding takes the J press and Update returns before evaluating actions, so Jump stays
    // at rest in this frame.
    Frame();
    EXPECT_TRUE(rebound);
    EXPECT_FALSE(map.Find("Jump")->IsPressed()) << "the rebinding press does not also jump";
    ASSERT_TRUE(map.Find("Move")->SetBindingOverride(0, "<Keyboard>/Up"));  // the composite's up part
    ASSERT_TRUE(map.SaveToFile(path));
    // Key state belongs to Input, not to the map, so J must be released here for the later press
    // to be a new one.
    Input::InjectKey("J", false);
    Frame();
  }
  InputActionMap map;
  build(map);
  ASSERT_TRUE(map.LoadFromFile(path));
  InputAction& jump = *map.Find("Jump");
  Input::InjectKey("Space", true);
  Frame();
  EXPECT_FALSE(jump.IsPressed()) << "the old key no longer jumps";
  Input::InjectKey("J", true);
  Frame();
  EXPECT_TRUE(jump.IsPressed());
  // Reaches Move through the override on index 0; the other three parts keep their authored keys.
  Input::InjectKey("Up", true);
  Frame();
  EXPECT_EQ(map.Find("Move")->ReadVector2(), Vec2(0, 1));
  std::remove(path.c_str());
}

TEST_F(InputActionTest, CorruptStoredBindingsKeepDefaults) {
  InputActionMap map;
  map.Add("Jump", ActionType::Button).AddBinding("<Keyboard>/Space");
  // K differs from the authored Space, so the check below can tell overrides that were kept from
  // ones that were reset.
  map.Find("Jump")->SetBindingOverride(0, "<Keyboard>/K");
  // Parsing fails before LoadOverrides is reached, so its clearing step never runs.
  EXPECT_FALSE(map.Load("{ not json"));
  EXPECT_TRUE(Log::Contains("do not parse"));
  EXPECT_EQ(map.Find("Jump")->Bindings()[0].Effective(), "<Keyboard>/K") << "a bad file changes nothing";
  // Unknown actions and bad paths in otherwise good data are skipped, the rest applies.
  EXPECT_TRUE(map.Load(R"({"version":1,"overrides":{"Nope":{"0":"<Keyboard>/A"},"Jump":{"0":"<Keyboard>/Z","3":"<Keyboard>/X"}}})"));
  // K was cleared and Z applied at index 0. "Nope" matches no action, and index 3 is out of range
  // because Jump has one binding.
  EXPECT_EQ(map.Find("Jump")->Bindings()[0].Effective(), "<Keyboard>/Z");
}

TEST_F(InputActionTest, EscapeCancelsARebind) {
  InputActionMap map;
  map.Add("Jump", ActionType::Button).AddBinding("<Keyboard>/Space");
  int calls = 0;
  // Starts as true so that the false expected below can only have come from the callback.
  bool result = true;
  map.StartRebind("Jump", 0, [&](bool ok) { ++calls; result = ok; });
  Input::InjectKey("Escape", true);
  // PollRebind sees Escape before it builds a path, so CancelRebind reports false and the binding
  // is left untouched.
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(map.Find("Jump")->Bindings()[0].Effective(), "<Keyboard>/Space");
}

}  // namespace
}  // namespace eng
