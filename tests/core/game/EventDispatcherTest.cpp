/*
 * Checks the typed event hub twice over: static assertions fix which payload and callback types
 * compile, and the tests then register, post and remove callbacks at run time. Listener components
 * append to one shared list of strings owned by the fixture, so a test reads both the order and
 * the number of calls from it. The fixture activates its scene and creates the dispatcher there
 * before a test body asks for it through Ins(). The singleton test works without the fixture
 * because it has to start from a scene that has no dispatcher.
 */
#include <gtest/gtest.h>

#include "core/events/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

// OnPing and OnValue write through log without a null check, so log must be set before an event
// reaches the component; Make does this right after adding it.
class Listener : public eng::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnPing() { log->push_back(name); }
  // The value is cut to a whole number to keep the expected strings short: 3.f from listener "a"
  // is recorded as "a:3".
  void OnValue(float v) { log->push_back(name + ":" + std::to_string(int(v))); }
  void OnDouble(double) {}
  void OnWeapon(const WeaponType&) {}
  void OnWeaponRef(WeaponType&) {}
};

// A payload of the wrong type is refused when the program is compiled, not dropped at run time.
template <EventID E, class A>
concept CanPost = requires(EventDispatcher& hub, A a) { hub.Post<E>(a); };
// True when Listen<E> would accept a callback of type H. The requires expression is only checked
// for validity, so no hub or listener is needed and nothing is registered.
template <EventID E, class H>
concept CanListen = requires(EventDispatcher& hub, Listener* l, H h) { hub.Listen<E>(l, h); };
static_assert(CanPost<EventID::OnChangeSensitivity, float>);
// The payload type must match exactly. A double or an int would convert to float implicitly in an
// ordinary call, but the hub refuses both.
static_assert(!CanPost<EventID::OnChangeSensitivity, double>);
static_assert(!CanPost<EventID::OnChangeSensitivity, int>);
static_assert(!CanPost<EventID::OnChangeWeapon, int>);
static_assert(!CanPost<EventID::OnTryDriving, float>);  // an event without payload takes none
// This event carries an ITargetable pointer, so a plain nullptr is accepted and means that there
// is no target.
static_assert(CanPost<EventID::OnCharacterDead, std::nullptr_t>);
static_assert(!CanPost<EventID::OnCharacterDead, Listener*>);  // not an ITargetable
static_assert(CanListen<EventID::OnChangeSensitivity, void (Listener::*)(float)>);
// Callbacks are matched as strictly as payloads: a double parameter is refused although a float
// would widen to it without loss.
static_assert(!CanListen<EventID::OnChangeSensitivity, void (Listener::*)(double)>);
static_assert(CanListen<EventID::OnChangeWeapon, void (Listener::*)(const WeaponType&)>);
// A callback may take the payload by const reference but not by mutable reference, so it cannot
// change the value that later callbacks receive.
static_assert(!CanListen<EventID::OnChangeWeapon, void (Listener::*)(WeaponType&)>);
static_assert(CanListen<EventID::OnChangeWeapon, void (Listener::*)()>);  // payload not needed

class Hub : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SceneManager::SetActiveScene(&scene);
    EventDispatcher::Create(scene);
  }
  // The scene is a member and is destroyed after TearDown, so the global pointer to it is cleared
  // first and does not outlive it.
  void TearDown() override { eng::SceneManager::SetActiveScene(nullptr); }
  // Gives each listener its own game object, so destroying one owner in a test leaves the other
  // listeners alive.
  Listener* Make(const std::string& name) {
    auto* l = scene.CreateGameObject(name)->AddComponent<Listener>();
    l->log = &calls;
    l->name = name;
    return l;
  }
  eng::Scene scene{"HubTest"};
  std::vector<std::string> calls;
};

TEST(Singleton, InsFindsButNeverCreatesAndAMissingManagerIsLoggedOncePerType) {
  eng::Scene scene{"SingletonTest"};
  eng::SceneManager::SetActiveScene(&scene);
  // Clearing the recent lines makes the count below cover just the two failed lookups that follow.
  eng::Log::ClearRecent();
  EXPECT_EQ(EventDispatcher::Ins(), nullptr) << "no manager is made on the side";
  EXPECT_EQ(EventDispatcher::Ins(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<EventDispatcher>(), nullptr);
  int warnings = 0;
  for (const eng::LogLine& l : eng::Log::Recent())
    if (l.text.find("EventDispatcher: no manager in the scene") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1) << "logged once, not on every call";

  EventDispatcher* hub = EventDispatcher::Create(scene);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject()->Name(), "EventDispatcher (Singleton)");
  EXPECT_EQ(EventDispatcher::Ins(), hub);
  // Create can be repeated without harm: the second call hands back the existing manager instead
  // of adding another one to the scene.
  EXPECT_EQ(EventDispatcher::Create(scene), hub) << "a second Create returns the scene's manager";
  eng::SceneManager::SetActiveScene(nullptr);
}

TEST_F(Hub, PostCallsInRegistrationOrderAndTwiceForDoubleRegistration) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* b = Make("b");
  hub->Listen<EventID::OnTryDriving>(a, &Listener::OnPing);
  hub->Listen<EventID::OnTryDriving>(b, &Listener::OnPing);
  // Registering the same owner and method again adds a second entry at the end; it neither
  // replaces the first nor is ignored.
  hub->Listen<EventID::OnTryDriving>(a, &Listener::OnPing);
  hub->Post<EventID::OnTryDriving>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
  // A callback made afresh equals the registered one; one removal takes the last of them.
  hub->Unlisten<EventID::OnTryDriving>(a, &Listener::OnPing);
  calls.clear();
  hub->Post<EventID::OnTryDriving>();
  // The order shows which entry was removed. Had the first "a" gone, the calls would have been
  // "b", "a".
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Hub, EmptyKeyStaysUntilNextPostAndUnknownEventsAreIgnored) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  hub->Post<EventID::OnTryExit>();  // no key: nothing happens
  EXPECT_FALSE(hub->HasKey(EventID::OnTryExit));
  hub->Unlisten<EventID::OnTryExit>(a, &Listener::OnPing);  // harmless
  hub->Listen<EventID::OnTryExit>(a, &Listener::OnPing);
  hub->Unlisten<EventID::OnTryExit>(a, &Listener::OnPing);
  // Removing the last callback leaves an empty list under the key. The next Post finds it empty
  // and drops the key, which is why HasKey changes from true to false across a Post that calls
  // nobody.
  EXPECT_TRUE(hub->HasKey(EventID::OnTryExit));
  hub->Post<EventID::OnTryExit>();
  EXPECT_FALSE(hub->HasKey(EventID::OnTryExit));
  EXPECT_TRUE(calls.empty());
  hub->Listen<EventID::OnTryExit>(a, &Listener::OnPing);
  // Here a callback is still registered, unlike in the steps above, so the silent Post proves that
  // the clear removed it.
  hub->ClearAllListener();
  hub->Post<EventID::OnTryExit>();
  EXPECT_TRUE(calls.empty());
}

TEST_F(Hub, PayloadsAndSnapshotDuringPost) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* late = Make("late");
  hub->Listen<EventID::OnChangeSensitivity>(a, &Listener::OnValue);
  // A callback that registers another during the post does not reach it in this post.
  hub->Listen<EventID::OnChangeSensitivity>(a, 1, [&, once = true]() mutable {
    // The exchange returns true on the first run and false afterwards, so "late" is registered
    // once. Without it, each post would add another registration.
    if (!std::exchange(once, false)) return;
    hub->Listen<EventID::OnChangeSensitivity>(late, &Listener::OnValue);
  });
  hub->Post<EventID::OnChangeSensitivity>(3.f);
  // The first post works on the list as it stood at its start: "a" and the lambda. The lambda adds
  // "late" during that post, so only "a:3" is recorded; the second post then reaches "a" and
  // "late" in registration order.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
  calls.clear();
  // The static Post takes no hub pointer and still reaches the callbacks registered on this hub.
  Events::Post<EventID::OnChangeSensitivity>(4.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:4", "late:4"}));
}

TEST_F(Hub, SubscriptionRemovesItselfWhenDestroyed) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  {
    EventSubscription sub = hub->Subscribe<EventID::OnLoadLevel>(a, &Listener::OnPing);
    // Moving hands over the duty to unregister. The source becomes inactive, so the end of the
    // block removes the callback through "moved" alone.
    EventSubscription moved = std::move(sub);
    hub->Post<EventID::OnLoadLevel>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(moved.Active());
    EXPECT_FALSE(sub.Active());
  }
  EXPECT_EQ(hub->ListenerCount(EventID::OnLoadLevel), 0u);
  hub->Post<EventID::OnLoadLevel>();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Hub, DestroyedOwnerIsNeverCalled) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* b = Make("b");
  hub->Listen<EventID::OnLoadLevel>(a, &Listener::OnPing);
  hub->Listen<EventID::OnLoadLevel>(b, &Listener::OnPing);
  // The owner disappears without an Unlisten call. The hub must notice this by itself, skip the
  // callback and stop counting it.
  scene.DestroyImmediate(a->gameObject());
  hub->Post<EventID::OnLoadLevel>();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(hub->ListenerCount(EventID::OnLoadLevel), 1u);
}

// An owner destroyed by an earlier callback of the same post is skipped for the rest of it.
TEST_F(Hub, AnOwnerDestroyedDuringAPostIsNotCalledLaterInIt) {
  auto* hub = EventDispatcher::Ins();
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  // This callback is registered before the one of b, so it runs first and b is already destroyed
  // when its turn comes in the same post.
  hub->Listen<EventID::OnLoadLevel>(a, 1, [&] {
    calls.push_back("a");
    // Only the first post destroys b; b is gone (and must not be touched) in the second.
    if (b) scene.DestroyImmediate(b->gameObject());
    b = nullptr;
  });
  hub->Listen<EventID::OnLoadLevel>(b, &Listener::OnPing);
  hub->Listen<EventID::OnLoadLevel>(c, &Listener::OnPing);
  hub->Post<EventID::OnLoadLevel>();
  // The first post runs the lambda, which destroys b, then skips b's entry and still goes on to c.
  // A removal in the middle must not end the post or make it miss the next entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  hub->Post<EventID::OnLoadLevel>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "c"}));
  EXPECT_EQ(hub->ListenerCount(EventID::OnLoadLevel), 2u) << "the gone owner's callback is dropped";
}

// Pins the numeric values of chosen events. Inserting or removing an entry before one of them
// shifts its number and fails here, so the order of the enum cannot change unnoticed.
TEST(EventTable, HasFixedValues) {
  EXPECT_EQ(int(EventID::OnChangeSpawnItem), 0);
  EXPECT_EQ(int(EventID::OnPlayerDead), 23);
  EXPECT_EQ(int(EventID::RefillSpawnWormBullet), 48);
  EXPECT_EQ(int(EventID::OnClearLevel), 49);
  EXPECT_EQ(int(EventID::OnGameStarted), 50);
  EXPECT_EQ(eng::EnumParse<EventID>("OnSelectSpawnItem"), EventID::OnSelectSpawnItem);
  // Parsing names is case-sensitive, and an unknown name gives no value instead of a default
  // event.
  EXPECT_FALSE(eng::EnumParse<EventID>("onselectspawnitem").has_value());
}

}  // namespace
