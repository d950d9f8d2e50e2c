#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the scene once per frame,
// after Update. A routine function returns Routine and waits with co_await:
//
//   Routine Blink() {
//     for (;;) { co_await WaitSeconds{0.5f}; Toggle(); }
//   }
//   StartCoroutine(Blink());
//
// Wait kinds: WaitFrames{n} (co_await WaitFrame{} is one frame), WaitSeconds (game time, scaled),
// WaitRealSeconds (unscaled time), WaitUntil / WaitWhile (a condition checked once per frame),
// WaitRoutine (another routine's end). Take parameters by value: a routine outlives the call
// that started it, so references to the caller's locals dangle.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace eng {

struct RoutineHandle {
  uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Frames, GameTime, RealTime, Until, While, Routine };

struct WaitFrames {
  int frames = 1;
};
struct WaitFrame {};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitRealSeconds {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
struct WaitRoutine {
  RoutineHandle routine;
};

/// What a suspended routine waits for; read by the scheduler.
struct WaitState {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;   // resume at or after this frame number
  double time = 0;     // resume at or after this game or real time
  std::function<bool()> condition;
  RoutineHandle routine;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitFrame);
    Awaiter await_transform(WaitFrames w);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(WaitRoutine w);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Hands the coroutine to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto h = h_;
    h_ = {};
    return h;
  }

 private:
  std::coroutine_handle<promise_type> h_;
};

}  // namespace eng
