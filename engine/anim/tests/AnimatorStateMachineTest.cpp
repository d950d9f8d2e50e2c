#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AnimTestSupport.h"

using namespace eng;
using animtest::AnimFixture;
using animtest::Controller;
using animtest::kFrame;

namespace {

class StateMachine : public AnimFixture {};

struct ConditionCase {
  const char* type;
  const char* mode;
  const char* threshold;  // JSON number, or "" for none
  std::function<void(Animator&)> set;
  bool transitions;
};

TEST_F(StateMachine, EachConditionKindGatesItsTransition) {
  const ConditionCase cases[] = {
      {"trigger", "if", "", [](Animator& a) { a.SetTrigger("P"); }, true},
      {"trigger", "if", "", [](Animator&) {}, false},
      {"bool", "if", "", [](Animator& a) { a.SetBool("P", true); }, true},
      {"bool", "if", "", [](Animator& a) { a.SetBool("P", false); }, false},
      {"bool", "ifNot", "", [](Animator& a) { a.SetBool("P", false); }, true},
      {"bool", "ifNot", "", [](Animator& a) { a.SetBool("P", true); }, false},
      {"float", "greater", "0.5", [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
      {"float", "greater", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
      {"float", "less", "0.5", [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
      {"float", "less", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
      {"float", "equals", "1.5", [](Animator& a) { a.SetFloat("P", 1.5f); }, true},
      {"int", "equals", "3", [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int", "equals", "3", [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int", "notEqual", "3", [](Animator& a) { a.SetInteger("P", 3); }, false},
      {"int", "notEqual", "3", [](Animator& a) { a.SetInteger("P", 4); }, true},
      {"int", "greater", "3", [](Animator& a) { a.SetInteger("P", 4); }, true},
      {"int", "less", "3", [](Animator& a) { a.SetInteger("P", 3); }, false},
      {"int", "less", "3", [](Animator& a) { a.SetInteger("P", 2); }, true},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + c.threshold);
    std::string cond = std::string(R"({"parameter":"P","mode":")") + c.mode + "\"";
    if (*c.threshold) cond += std::string(R"(,"threshold":)") + c.threshold;
    cond += "}";
    // Defaults sit where the condition does not hold, so only the setter can make it hold.
    const std::string type = c.type, mode = c.mode;
    std::string def;
    if (type == "float")
      def = R"(,"default":0.5)";
    else if (type == "int")
      def = mode == "notEqual" || mode == "less" ? R"(,"default":3)" : R"(,"default":0)";
    else if (type == "bool" && mode == "ifNot")
      def = R"(,"default":true)";
    Animator* a = MakeAnimator(Controller(std::string(R"({"name":"P","type":")") + c.type + "\"" + def + "}",
                                          R"({"from":"A","to":"B","conditions":[)" + cond + "]}"));
    Step(*a, 1);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    c.set(*a);
    Step(*a, 1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.transitions);
  }
}

TEST_F(StateMachine, ATriggerIsConsumedByTheTransitionThatUsesItAndOnlyThen) {
  // A → B and B → A both on "Go": one SetTrigger must move exactly once.
  Animator* a =
      MakeAnimator(Controller(R"({"name":"Go","type":"trigger"},{"name":"Other","type":"trigger"})",
                              R"({"from":"A","to":"B","conditions":[{"parameter":"Go","mode":"if"}]},
         {"from":"B","to":"A","conditions":[{"parameter":"Go","mode":"if"}]},
         {"from":"B","to":"C","conditions":[{"parameter":"Other","mode":"if"}]})",
                              R"({"name":"A","clip":"None"},{"name":"B","clip":"None"},{"name":"C","clip":"None"})"));
  int entered = 0;
  a->onStateEnter = [&](int, const AnimatorStateInfo&) { ++entered; };
  a->SetTrigger("Go");
  a->SetTrigger("Other");  // no transition out of A uses it: it must wait, still set
  Step(*a, 1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_FALSE(a->GetBool("Go"));
  EXPECT_TRUE(a->GetBool("Other"));
  Step(*a, 1);  // now B → C takes "Other"
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("C"));
  EXPECT_FALSE(a->GetBool("Other"));
  Step(*a, 30);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("C"));
  EXPECT_EQ(entered, 2);

  // A reset trigger never fires.
  Animator* b = MakeAnimator(Controller(R"({"name":"Go","type":"trigger"})",
                                        R"({"from":"A","to":"B","conditions":[{"parameter":"Go","mode":"if"}]})"));
  b->SetTrigger("Go");
  b->ResetTrigger("Go");
  Step(*b, 5);
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(StateMachine, ExitTimeTransitionsWaitForTheSourceTime) {
  // A lasts 1 s and does not loop; it leaves at 0.75.
  Animator* a = MakeAnimator(Controller("", R"({"from":"A","to":"B","exitTime":0.75})",
                                        R"({"name":"A","clip":"None","loop":false},{"name":"B","clip":"None"})"));
  Step(*a, 42);  // 0.7 s
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
  Step(*a, 6);  // 0.8 s
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));

  // On a looping state an exit time below 1 comes round once per loop: a condition that becomes
  // true after this loop's 0.5 waits for the next loop's.
  Animator* l = MakeAnimator(
      Controller(R"({"name":"Ready","type":"bool"})",
                 R"({"from":"A","to":"B","exitTime":0.5,"conditions":[{"parameter":"Ready","mode":"if"}]})"));
  Step(*l, 36);  // 0.6 s
  l->SetBool("Ready", true);
  Step(*l, 48);  // 1.4 s
  EXPECT_TRUE(l->GetCurrentAnimatorStateInfo(0).IsName("A"));
  Step(*l, 8);  // 1.53 s
  EXPECT_TRUE(l->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(StateMachine, NormalizedTimeAdvancesWithStateSpeedParameterAndAnimatorSpeed) {
  Animator* a =
      MakeAnimator(Controller(R"({"name":"Mult","type":"float","default":1.5})", "",
                              R"({"name":"A","clip":"None","speed":2,"speedParameter":"Mult","loop":false})"));
  Step(*a, 30);  // 0.5 s at 2 × 1.5
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-3);  // past 1: it does not loop, its time goes on
  EXPECT_NEAR(info.length, 1.f / 3.f, 1e-4);
  a->SetSpeed(0.5f);
  Step(*a, 30);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f, 1e-3);
  a->SetSpeed(0);
  Step(*a, 30);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f, 1e-3);
}

TEST_F(StateMachine, CrossFadeBlendsAndReachesTheTarget) {
  Animator* a =
      MakeAnimator(Parse(Controller("", "", R"({"name":"A","clip":"None"},{"name":"Aim","clip":"Humanoid.Aim"})")),
                   /*humanoid=*/true);
  Transform* arm = a->transform().Find("ArmR");
  ASSERT_NE(arm, nullptr);
  const Quat rest = arm->LocalRotation();
  auto angleFromRest = [&] { return glm::degrees(glm::angle(glm::inverse(rest) * arm->LocalRotation())); };

  a->CrossFade("Aim", 0.5f, 0);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Aim"));
  Step(*a, 15);  // half way
  const float mid = angleFromRest();
  Step(*a, 16);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Aim"));
  const float full = angleFromRest();
  EXPECT_GT(full, 80.f);
  EXPECT_GT(mid, 0.3f * full);
  EXPECT_LT(mid, 0.7f * full);
}

TEST_F(StateMachine, ClipEventsFireOncePerLoopWithTheirArgument) {
  // Loop of 0.5 s with an event at a quarter; a one-shot state with an event at its end.
  Animator* a = MakeAnimator(
      Controller("", "",
                 R"({"name":"A","clip":"None","speed":2,"events":[{"time":0.25,"function":"Step","int":7}]},
                                           {"name":"B","clip":"None","loop":false,"events":[{"time":1,"function":"End","int":-2}]})"));
  std::vector<std::pair<std::string, int>> got;
  a->onEvent = [&](const std::string& f, int arg) { got.emplace_back(f, arg); };
  Step(*a, 120);  // 2 s: four loops
  ASSERT_EQ(got.size(), 4u);
  for (const auto& e : got) EXPECT_EQ(e, std::make_pair(std::string("Step"), 7));
  got.clear();
  a->Evaluate(1.0f);  // one long frame over two loops still fires both
  EXPECT_EQ(got.size(), 2u);

  // A state that has looped for days still advances and fires each loop.
  got.clear();
  a->Play("A", 0, 1e6f);
  Step(*a, 60);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1e6f + 2.f, 0.1f);

  got.clear();
  a->Play("B", 0, 0);
  Step(*a, 180);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair(std::string("End"), -2));
}

TEST_F(StateMachine, HasParameterAnswersFromTheCurrentController) {
  Animator* a = MakeAnimator(Controller(R"({"name":"Run","type":"trigger"})", ""));
  EXPECT_TRUE(a->HasParameter("Run"));
  EXPECT_FALSE(a->HasParameter("Revive"));
  EXPECT_FALSE(a->HasParameter("run"));  // exact names only
  EXPECT_TRUE(a->HasParameter("Run"));   // cached answer, same as the first
  // A new controller must not be answered from the old one's cache.
  a->SetController(Parse(Controller(R"({"name":"Revive","type":"trigger"})", "")));
  EXPECT_FALSE(a->HasParameter("Run"));
  EXPECT_TRUE(a->HasParameter("Revive"));
}

TEST_F(StateMachine, PlaySwitchesAtOnceAndKeepsAPlayingStateUnlessTimed) {
  Animator* a =
      MakeAnimator(Controller("", "", R"({"name":"A","clip":"None"},{"name":"B","clip":"None","loop":false})"));
  std::vector<std::string> entered;
  a->onStateEnter = [&](int, const AnimatorStateInfo& s) { entered.push_back(s.IsName("B") ? "B" : "?"); };
  a->Play("B");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_EQ(entered, std::vector<std::string>{"B"});
  Step(*a, 30);
  a->Play("B");  // already playing: goes on
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
  a->Play(Animator::StringToHash("B"), 0, 0.25f);  // by hash, from a given time
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6);
  EXPECT_EQ(entered.size(), 2u);

  a->Play("Missing");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_TRUE(Log::Contains("no state \"Missing\""));
  a->Play("B", 5, 0);  // no such layer
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(5).valid);
}

TEST_F(StateMachine, DampedFloatsApproachTheirTargetWithoutOvershoot) {
  Animator* a = MakeAnimator(Controller(R"({"name":"F","type":"float"})", ""));
  float last = 0;
  for (int i = 0; i < 120; ++i) {
    a->SetFloat("F", 1.f, 0.2f, kFrame);
    const float v = a->GetFloat("F");
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.f);
    last = v;
  }
  EXPECT_NEAR(last, 1.f, 1e-3);
  a->SetFloat("F", 0.25f);  // undamped sets at once
  EXPECT_EQ(a->GetFloat("F"), 0.25f);
}

TEST_F(StateMachine, WrongParametersAreWarnedOnceAndIgnored) {
  Animator* a = MakeAnimator(Controller(R"({"name":"B","type":"bool"})", ""));
  a->SetFloat("B", 3.f);
  a->SetFloat("B", 3.f);
  a->SetTrigger("Nope");
  EXPECT_FALSE(a->GetBool("B"));
  int warnings = 0;
  for (const LogLine& l : Log::Recent())
    if (l.level == LogLevel::Warning && l.text.find("Animator on Body") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 2);
}

// The frame loop: a behaviour's trigger set in Update is taken the same frame, before LateUpdate;
// a disabled animator and a paused game hold the state's time.
class Driver : public Component {
 public:
  Animator* anim = nullptr;
  int fireOnFrame = -1, frame = 0;
  bool sawBInLateUpdate = false;
  void Update() override {
    if (++frame == fireOnFrame) anim->SetTrigger("Go");
  }
  void LateUpdate() override {
    if (frame == fireOnFrame) sawBInLateUpdate = anim->GetCurrentAnimatorStateInfo(0).IsName("B");
  }
};

TEST_F(StateMachine, SceneFramesDriveEnabledAnimatorsByGameTime) {
  Animator* a = MakeAnimator(Controller(R"({"name":"Go","type":"trigger"})",
                                        R"({"from":"A","to":"B","conditions":[{"parameter":"Go","mode":"if"}]})"));
  auto* d = a->gameObject()->AddComponent<Driver>();  // added after the animator on purpose
  d->anim = a;
  d->fireOnFrame = 10;
  Frames(12);
  EXPECT_TRUE(d->sawBInLateUpdate);

  const float t0 = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  a->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t0);
  a->SetEnabled(true);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t0);
  a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);  // e.g. a pause screen's animation
  Frames(30);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t0 + 0.5f, 1e-3);
  Time::SetTimeScale(1);
}

}  // namespace
