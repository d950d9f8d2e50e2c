#include <gtest/gtest.h>

#include "core/events/EventDispatcher.h"
#include "engine/core/SceneManager.h"

namespace {

class Listener : public eng::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnPing() { log->push_back(name); }
  void OnValue(float v) { log->push_back(name + ":" + std::to_string(int(v))); }
};

class Hub : public ::testing::Test {
 protected:
  void SetUp() override { eng::SceneManager::SetActiveScene(&scene); }
  void TearDown() override { eng::SceneManager::SetActiveScene(nullptr); }
  Listener* Make(const std::string& name) {
    auto* l = scene.CreateGameObject(name)->AddComponent<Listener>();
    l->log = &calls;
    l->name = name;
    return l;
  }
  eng::Scene scene{"HubTest"};
  std::vector<std::string> calls;
};

TEST_F(Hub, CreatedOnFirstUseWithSingletonName) {
  EventDispatcher* hub = EventDispatcher::Ins();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject()->Name(), "EventDispatcher (Singleton)");
  EXPECT_EQ(EventDispatcher::Ins(), hub);
}

TEST_F(Hub, PostCallsInRegistrationOrderAndTwiceForDoubleRegistration) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* b = Make("b");
  hub->RegisterListener(EventID::OnTryDriving, EventCallback::Of(a, &Listener::OnPing));
  hub->RegisterListener(EventID::OnTryDriving, EventCallback::Of(b, &Listener::OnPing));
  hub->RegisterListener(EventID::OnTryDriving, EventCallback::Of(a, &Listener::OnPing));
  hub->PostEvent(EventID::OnTryDriving);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
  // A callback made afresh equals the registered one; one removal takes the last of them.
  hub->RemoveListener(EventID::OnTryDriving, EventCallback::Of(a, &Listener::OnPing));
  calls.clear();
  hub->PostEvent(EventID::OnTryDriving);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Hub, EmptyKeyStaysUntilNextPostAndUnknownEventsAreIgnored) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  hub->PostEvent(EventID::OnTryExit);  // no key: nothing happens
  EXPECT_FALSE(hub->HasKey(EventID::OnTryExit));
  hub->RemoveListener(EventID::OnTryExit, EventCallback::Of(a, &Listener::OnPing));  // harmless
  hub->RegisterListener(EventID::OnTryExit, EventCallback::Of(a, &Listener::OnPing));
  hub->RemoveListener(EventID::OnTryExit, EventCallback::Of(a, &Listener::OnPing));
  EXPECT_TRUE(hub->HasKey(EventID::OnTryExit));
  hub->PostEvent(EventID::OnTryExit);
  EXPECT_FALSE(hub->HasKey(EventID::OnTryExit));
  EXPECT_TRUE(calls.empty());
  hub->RegisterListener(EventID::OnTryExit, EventCallback::Of(a, &Listener::OnPing));
  hub->ClearAllListener();
  hub->PostEvent(EventID::OnTryExit);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Hub, PayloadsAndSnapshotDuringPost) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* late = Make("late");
  hub->RegisterListener(EventID::OnChangeSensitivity, EventCallback::Of(a, &Listener::OnValue));
  // A callback that registers another during the post does not reach it in this post.
  hub->RegisterListener(EventID::OnChangeSensitivity,
                        EventCallback::Lambda(a, 1, [&, once = true](const std::any&) mutable {
                          if (!std::exchange(once, false)) return;
                          hub->RegisterListener(EventID::OnChangeSensitivity, EventCallback::Of(late, &Listener::OnValue));
                        }));
  hub->PostEvent(EventID::OnChangeSensitivity, 3.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
  calls.clear();
  hub->PostEvent(EventID::OnChangeSensitivity, std::string("wrong kind"));  // typed listeners ignore it
  EXPECT_TRUE(calls.empty());
  EventDispatcherExtension::PostEvent(a, EventID::OnChangeSensitivity, 4.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:4", "late:4"}));
}

TEST_F(Hub, DestroyedOwnerIsNeverCalled) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* b = Make("b");
  hub->RegisterListener(EventID::OnLoadLevel, EventCallback::Of(a, &Listener::OnPing));
  hub->RegisterListener(EventID::OnLoadLevel, EventCallback::Of(b, &Listener::OnPing));
  scene.DestroyImmediate(a->gameObject());
  hub->PostEvent(EventID::OnLoadLevel);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(hub->ListenerCount(EventID::OnLoadLevel), 1u);
}

TEST(EventTable, HasFortyNineFixedValues) {
  EXPECT_EQ(int(EventID::OnChangeSpawnItem), 0);
  EXPECT_EQ(int(EventID::OnPlayerDead), 23);
  EXPECT_EQ(int(EventID::RefillSpawnWormBullet), 48);
  EXPECT_EQ(eng::EnumParse<EventID>("OnSelectSpawnItem"), EventID::OnSelectSpawnItem);
  EXPECT_FALSE(eng::EnumParse<EventID>("onselectspawnitem").has_value());
}

}  // namespace
