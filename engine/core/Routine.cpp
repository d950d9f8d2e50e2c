/*
 * Turns each co_await in a routine into a WaitState kept in its promise, which
 * RoutineScheduler::Ready reads to decide when to resume it. Each wait replaces the previous one
 * completely, so no stale condition or time is left behind.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  Log::Error("A routine ended with an exception");
  // The coroutine then reaches its final suspend point, so the scheduler sees it as done and drops
  // it.
  wait = {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitFrame) {
  return await_transform(WaitFrames{1});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitFrames w) {
  wait = {};
  wait.kind = WaitKind::Frames;
  // At frame 10, WaitFrames{3} resumes at frame 13, and WaitFrames{0} counts as one frame and
  // resumes at 11.
  wait.frame = Time::FrameCount() + (w.frames < 1 ? 1 : w.frames);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = {};
  wait.kind = WaitKind::GameTime;
  wait.time = Time::TimeD() + w.seconds;
  wait.frame = Time::FrameCount() + 1;  // never resumes in the frame it waited in
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = {};
  wait.kind = WaitKind::RealTime;
  wait.time = Time::UnscaledTime() + w.seconds;
  wait.frame = Time::FrameCount() + 1;
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = WaitKind::Until;
  wait.condition = std::move(w.condition);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  wait = {};
  wait.kind = WaitKind::While;
  wait.condition = std::move(w.condition);
  return {};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRoutine w) {
  wait = {};
  wait.kind = WaitKind::Routine;
  wait.routine = w.routine;
  return {};
}

}  // namespace eng
