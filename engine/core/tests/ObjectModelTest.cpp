/*
 * Checks the object model by driving a Scene by hand: callback order, destruction, activation,
 * templates, component lookup, transform parenting and scene loading. Many tests attach a
 * Recorder, whose callbacks append strings such as "r.Awake" to the list behind Calls(), and
 * compare that list with the expected order. The list and Time outlive a single test, so the
 * fixture resets both, and tests clear the list between phases to look at one phase alone. Time
 * moves only when a test calls Frame or SceneManager::Tick, which makes the step counts exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/tests/CallbackRecorder.h"

using namespace eng;
using eng::test::Calls;
using eng::test::LifecycleCalls;
using eng::test::Recorder;
using ::testing::ElementsAre;

namespace {

// Not derived from Component, so a lookup by this type must find a component through a second base
// class.
struct IThing {
  virtual ~IThing() = default;
  virtual int Value() const = 0;
};

class Thing : public Component, public IThing {
 public:
  int v = 7;
  int Value() const override { return v; }
};

class ObjectModel : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Calls().clear();
  }
  // gtest builds a new fixture object for each test, so no objects carry over from one test's
  // scene to the next.
  Scene scene{"Test"};
  void Frame() { scene.Tick(1.f / 60.f); }
};

TEST_F(ObjectModel, CallbacksRunInFrameOrder) {
  GameObject* go = scene.CreateGameObject("a");
  go->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent when the object is active; Start waits for the
  // first frame.
  EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
  Calls().clear();
  // 1/60 s frames accumulate fixed steps of 0.02 s: the first frame has none.
  Frame();
  EXPECT_THAT(Calls(), ElementsAre("r.Start", "r.Update", "r.LateUpdate"));
  Calls().clear();
  Frame();  // 0.033 s accumulated: one step
  Frame();  // 0.03 s: one step
  Frame();  // 0.0267 s: one step
  Frame();  // 0.0233 s: one step
  Frame();  // 0.02 s: one step, nothing left
  Frame();  // 0.0167 s: none
  int fixedSteps = 0, updates = 0;
  for (auto& c : Calls()) {
    fixedSteps += c == "r.FixedUpdate";
    updates += c == "r.Update";
  }
  EXPECT_EQ(fixedSteps, 5);  // 7 frames of 1/60 s hold 5 steps of 0.02 s
  // Six rather than seven, because the first frame's calls were cleared above. Its 0.0167 s still
  // counts towards the fixed steps: 7/60 s is 0.1167 s, which holds five steps and leaves 0.0167
  // s.
  EXPECT_EQ(updates, 6);
  // The first of the six frames shows the order within a frame: fixed steps come before Update,
  // and Start does not run again.
  EXPECT_EQ(Calls()[0], "r.FixedUpdate");
  EXPECT_EQ(Calls()[1], "r.Update");
  EXPECT_EQ(Calls()[2], "r.LateUpdate");
  Calls().clear();
  scene.Destroy(go);
  // Destroy only marks the object; its callbacks run during the next Tick.
  EXPECT_TRUE(Calls().empty());
  Frame();
  EXPECT_THAT(LifecycleCalls(), ElementsAre("r.OnDisable", "r.OnDestroy"));
}

// Destroys an object from another object's Update and checks that handle and scene search still
// reach it in that same call, but not after the frame.
TEST_F(ObjectModel, DeferredDestroyIsStillFoundUntilTheFrameEnds) {
  class Killer : public Component {
   public:
    Handle<GameObject> victim;
    bool foundAfterDestroy = false;
    void Update() override {
      if (GameObject* v = victim.Get()) {
        GetScene()->Destroy(v);
        GetScene()->Destroy(v);  // idempotent
        // Only the victim carries a Thing, so a non-null search result can only be the object just
        // marked for destruction.
        foundAfterDestroy = GetScene()->FindObjectOfType<Thing>() != nullptr && victim.Get() != nullptr;
      }
    }
  };
  GameObject* v = scene.CreateGameObject("victim");
  v->AddComponent<Thing>();
  auto* k = scene.CreateGameObject("killer")->AddComponent<Killer>();
  k->victim = v;
  Handle<GameObject> h(v);
  Frame();
  EXPECT_TRUE(k->foundAfterDestroy);
  // A handle turns false by itself once its object is gone; nobody has to clear it.
  EXPECT_FALSE(h);
  EXPECT_EQ(scene.FindObjectOfType<Thing>(), nullptr);
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = scene.CreateGameObject("p");
  parent->SetActive(false);
  // The child's own active flag is never touched. It is inactive only through its parent, which is
  // enough to hold back Awake.
  GameObject* child = scene.CreateGameObject("c", &parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  Frame();
  EXPECT_TRUE(Calls().empty());
  parent->SetActive(true);
  EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable"));
  Calls().clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(Calls(), ElementsAre("r.OnDisable", "r.OnEnable"));  // Awake only once
}

// Disabling a component before its first frame must postpone Start, not lose it.
TEST_F(ObjectModel, DisabledComponentStartsWhenEnabled) {
  GameObject* go = scene.CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  Frame();
  // AddComponent had already run Awake and OnEnable before SetEnabled(false), so only Start is
  // still owed.
  EXPECT_THAT(LifecycleCalls(), ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
  Calls().clear();
  r->SetEnabled(true);
  Frame();
  EXPECT_THAT(LifecycleCalls(), ElementsAre("r.OnEnable", "r.Start"));
  // LifecycleCalls leaves out the per-frame callbacks, so the full list is needed to see that
  // updates resumed in the same frame as Start.
  EXPECT_EQ(Calls().back(), "r.LateUpdate");
}

TEST_F(ObjectModel, HandleOfDestroyedObjectNeverAliasesANewOne) {
  GameObject* a = scene.CreateGameObject("a");
  Handle<GameObject> ha(a);
  uint64_t idA = a->InstanceId();
  scene.DestroyImmediate(a);
  EXPECT_FALSE(ha);
  // The freed slot is reused, with a new generation: the old handle stays empty.
  GameObject* b = scene.CreateGameObject("b");
  EXPECT_FALSE(ha);
  EXPECT_NE(b->InstanceId(), idA);
  // Equal slot index but a different instance id: only the generation tells the two objects apart.
  // The empty handle still reports its old id.
  EXPECT_EQ(b->Id().index, ha.Id().index);
}

TEST_F(ObjectModel, TemplateFieldsAreSetBeforeAwake) {
  class Configured : public Component {
   public:
    int speed = 0;
    // -1 tells "Awake never ran" apart from "Awake ran before speed was set", which would give 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = speed; }
  };
  // The builder sets fields after AddComponent returns. Outside Instantiate, Awake would already
  // have run by then; here it is held back until the builder is done, so Awake sees speed 5 from
  // the template data, not 0.
  const Template* t = Templates::Add("Configured", [](GameObject& root, const Template& tpl) {
    root.AddComponent<Configured>()->speed = tpl.data.value("speed", 0);
    GameObject* child = root.GetScene()->CreateGameObject("child", &root.transform());
    child->AddComponent<Recorder>()->tag = "child";
  }, {{"speed", 5}});
  GameObject* go = scene.Instantiate(*t, {1, 2, 3}, QuatFromEuler({0, 90, 0}));
  EXPECT_EQ(go->GetComponent<Configured>()->seenInAwake, 5);
  EXPECT_EQ(go->SourceTemplate(), t);
  EXPECT_EQ(go->transform().Position(), Vec3(1, 2, 3));
  // The tag too is set after AddComponent, so "child." instead of the default "r." shows that the
  // delay covers child objects made by the builder.
  EXPECT_THAT(Calls(), ElementsAre("child.Awake", "child.OnEnable"));
}

// An Instantiate nested in another object's Awake must finish the inner object's Awake and
// OnEnable before it returns, not queue them behind the outer one.
TEST_F(ObjectModel, InstantiateInsideAwakeWakesSynchronously) {
  class Spawner : public Component {
   public:
    bool childAwakeDuringMyAwake = false;
    void Awake() override {
      const Template* t = Templates::Add("Inner", [](GameObject& root, const Template&) {
        root.AddComponent<Recorder>()->tag = "inner";
      });
      GetScene()->Instantiate(*t);
      childAwakeDuringMyAwake = !Calls().empty() && Calls().back() == "inner.OnEnable";
    }
  };
  const Template* outer = Templates::Add("Outer", [](GameObject& root, const Template&) { root.AddComponent<Spawner>(); });
  GameObject* go = scene.Instantiate(*outer);
  EXPECT_TRUE(go->GetComponent<Spawner>()->childAwakeDuringMyAwake);
}

TEST_F(ObjectModel, ComponentLookupsByClassAndInterface) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* mid = scene.CreateGameObject("mid", &root->transform());
  GameObject* leaf = scene.CreateGameObject("leaf", &mid->transform());
  root->AddComponent<Thing>()->v = 1;
  leaf->AddComponent<Thing>()->v = 3;
  // The search starts at the object itself, so leaf finds its own 3, while mid has no Thing and
  // climbs to the root's 1.
  EXPECT_EQ(leaf->GetComponentInParent<IThing>()->Value(), 3);
  EXPECT_EQ(mid->GetComponentInParent<IThing>()->Value(), 1);
  // The root's own component counts as well: root and leaf make two.
  EXPECT_EQ(root->GetComponentsInChildren<IThing>().size(), 2u);
  leaf->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Thing>().size(), 1u);
  // Inactive objects are skipped unless the argument is true.
  EXPECT_EQ(root->GetComponentsInChildren<Thing>(true).size(), 2u);
  // Scene search sees active objects only.
  root->SetActive(false);
  EXPECT_EQ(scene.FindObjectOfType<IThing>(), nullptr);
  EXPECT_EQ(scene.Find("leaf"), nullptr);
}

// The child is marked twice, through its parent and directly, yet its OnDestroy must run once: two
// recorders, two calls.
TEST_F(ObjectModel, DestroyingParentTakesChildrenAndCallsEachOnce) {
  GameObject* p = scene.CreateGameObject("p");
  p->AddComponent<Recorder>()->tag = "p";
  GameObject* c = scene.CreateGameObject("c", &p->transform());
  c->AddComponent<Recorder>()->tag = "c";
  Handle<GameObject> hc(c);
  Calls().clear();
  scene.Destroy(p);
  scene.Destroy(c);
  Frame();
  EXPECT_FALSE(hc);
  int destroyCount = 0;
  for (auto& s : Calls()) destroyCount += s.ends_with("OnDestroy");
  EXPECT_EQ(destroyCount, 2);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// OnDestroy asks again for the destruction already under way; the nested call must neither recurse
// without end nor remove the object twice.
TEST_F(ObjectModel, DestroyFromOwnOnDestroyIsHarmless) {
  class SelfKill : public Component {
   public:
    void OnDestroy() override { GetScene()->DestroyImmediate(gameObject()); }
  };
  GameObject* go = scene.CreateGameObject("a");
  go->AddComponent<SelfKill>();
  scene.DestroyImmediate(go);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ObjectModel, TransformParentingKeepsWorldPlacement) {
  GameObject* p = scene.CreateGameObject("p");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(QuatFromEuler({0, 90, 0}));
  GameObject* c = scene.CreateGameObject("c");
  c->transform().SetPosition({10, 0, 5});
  // With true the world position is kept and the local one is recomputed. The world offset (0, 0,
  // 5), turned back by the parent's 90 degrees of yaw, becomes (-5, 0, 0).
  ASSERT_TRUE(c->transform().SetParent(&p->transform(), true));
  EXPECT_NEAR(glm::distance(c->transform().Position(), Vec3(10, 0, 5)), 0, 1e-4);
  // +90 yaw turns forward (+Z) to the right (+X): the child sits at local -X of the parent.
  EXPECT_NEAR(c->transform().LocalPosition().x, -5, 1e-4);
  EXPECT_FALSE(p->transform().SetParent(&c->transform()));  // a cycle is refused
  GameObject* d = scene.CreateGameObject("d", &p->transform());
  d->transform().SetAsFirstSibling();
  // d was parented after c, so it is at index 0 only because SetAsFirstSibling moved it there.
  EXPECT_EQ(p->transform().GetChild(0), &d->transform());
}

TEST_F(ObjectModel, EulerConventions) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},     // yaw right
      {{90, 0, 0}, {0, -1, 0}},    // pitch down
      {{0, -90, 0}, {-1, 0, 0}},
  };
  for (auto& c : cases) {
    Vec3 f = QuatFromEuler(c.euler) * kForward;
    EXPECT_NEAR(glm::distance(f, c.forward), 0, 1e-5) << ToString(c.euler);
  }
  // Several sets of angles can describe one rotation (350 degrees is also -10), so the round trip
  // compares quaternions, not angles.
  for (Vec3 e : {Vec3(30, 40, 10), Vec3(350, 200, 5), Vec3(-20, 10, -30)}) {
    Quat q = QuatFromEuler(e);
    Quat back = QuatFromEuler(EulerFromQuat(q));
    // q and -q are the same rotation, so a dot product of either 1 or -1 counts as equal.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-5) << ToString(e);
  }
}

// While activation is disallowed, progress stops at 0.9 and the old scene stays active however
// many ticks pass; one tick after it is allowed completes the switch.
TEST_F(ObjectModel, AsyncSceneLoadWaitsForActivation) {
  SceneManager::RegisterScene("Next", [](Scene& s) { s.CreateGameObject("marker")->AddComponent<Recorder>()->tag = "next"; });
  Scene* first = SceneManager::LoadScene("Next");
  ASSERT_NE(first, nullptr);
  auto op = SceneManager::LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) SceneManager::Tick(1 / 60.f);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::ActiveScene(), first);
  op->allowSceneActivation = true;
  SceneManager::Tick(1 / 60.f);
  EXPECT_TRUE(op->isDone);
  ASSERT_NE(SceneManager::ActiveScene(), nullptr);
  EXPECT_NE(SceneManager::ActiveScene()->Find("marker"), nullptr);
  // Loading a name that was never registered returns null.
  EXPECT_EQ(SceneManager::LoadScene("Missing"), nullptr);
  // SceneManager is used through static functions, so its scenes are not tied to the fixture's
  // lifetime and are released here.
  SceneManager::Shutdown();
}

}  // namespace
