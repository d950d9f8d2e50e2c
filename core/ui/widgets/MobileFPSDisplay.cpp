/*
 * Measures the frame rate in an endless coroutine and writes it to a label. Start makes the label
 * if there is none and launches the coroutine, which compares the frame counter and the unscaled
 * clock before and after each wait.
 */
#include "core/ui/widgets/MobileFPSDisplay.h"

#include "core/util/RoundToInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void MobileFPSDisplay::Start() {
  if (!label_.Get()) {
    eng::GameObject* go = GetScene()->CreateGameObject("FPS", &transform());
    auto* rt = go->AddComponent<eng::ui::RectTransform>();
    // Anchored to the top-right corner, pivot at the rectangle's top-left: x = width - 300.
    rt->anchorMin = rt->anchorMax = eng::Vec2(1, 0);
    rt->pivot = eng::Vec2(0, 0);
    rt->anchoredPosition = eng::Vec2(-300, 10);
    rt->sizeDelta = eng::Vec2(150, 20);
    auto* text = go->AddComponent<eng::ui::Text>();
    text->color = eng::Color::White();
    text->fontSize = 40;
    text->text = fps;
    label_ = text;
  }
  StartCoroutine(FPS());
}

// Divides by the time that really passed, since a wait ends on a frame and can overrun: 60 frames
// in 1.02 seconds give 58.8, shown as 59.
eng::Routine MobileFPSDisplay::FPS() {
  for (;;) {
    const int64_t lastFrames = eng::Time::FrameCount();
    const double lastTime = eng::Time::UnscaledTime();
    // A frequency of zero or less falls back to one second, so the loop still waits between
    // samples.
    co_await eng::WaitRealSeconds{frequency > 0 ? frequency : 1.f};
    const double elapsed = eng::Time::UnscaledTime() - lastTime;
    const int64_t frames = eng::Time::FrameCount() - lastFrames;
    FramesPerSec = elapsed > 0 ? RoundToInt(double(frames) / elapsed) : 0;
    fps = "FPS: " + std::to_string(FramesPerSec);
    if (auto* t = label_.Get()) t->text = fps;
  }
}
