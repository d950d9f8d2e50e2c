/*
 * Exercises audio sources through a real scene, mostly on the null backend, where ticking the
 * scene moves the sound on by 1/60 s a frame and no device is involved. Tests set up a source, run
 * a number of frames, then check its time, its playing state or the scene's voice count. Loudness
 * is checked by pulling a mix straight from the scene's AudioSystem and comparing RMS values. The
 * SDL test differs: there the device's own clock drives playback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

/// A steady sine of `seconds` at 48 kHz, mono, amplitude 0.5.
AudioClipPtr Tone(float seconds, float hz = 440) {
  std::vector<float> s(size_t(seconds * 48000));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * float(i) / 48000.f);
  return std::make_shared<const AudioClip>("tone", std::move(s), 1, 48000);
}

struct Rms2 {
  float left, right;
};

// Gives each test a fresh scene on the null backend. The pause flag and mixer levels are global
// and outlive a scene, so they are cleared before and after each test; otherwise a test that ends
// with BGMVolume at -20 dB would quieten the next one.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Audio::Init(AudioBackend::Null);
    Audio::SetPaused(false);
    Audio::Mixer().Reset();
  }
  void TearDown() override {
    Audio::SetPaused(false);
    Audio::Mixer().Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60.f);
  }
  /// Adds a source (stopped, 2-D) with the clip on a new object.
  AudioSource* Source(AudioClipPtr clip, bool loop = false) {
    auto* src = scene.CreateGameObject("speaker")->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = std::move(clip);
    src->loop = loop;
    return src;
  }
  /// Mixes `frames` stereo frames of the scene and measures each channel.
  Rms2 MixRms(int frames = 4800) {
    // The default 4800 frames are 0.1 s, or 44 whole cycles of a 440 Hz tone at 48 kHz, so the RMS
    // does not depend on the phase at which the mix starts.
    std::vector<float> buf(size_t(frames) * 2, 0.f);
    scene.System<AudioSystem>().Mix(buf.data(), frames);
    double l = 0, r = 0;
    for (int i = 0; i < frames; ++i) {
      l += double(buf[2 * i]) * buf[2 * i];
      r += double(buf[2 * i + 1]) * buf[2 * i + 1];
    }
    return {float(std::sqrt(l / frames)), float(std::sqrt(r / frames))};
  }

  Scene scene{"AudioTest"};
};

// Both sources play the same half-second tone, so passing 0.5 s separates them: the one-shot ends
// and its time goes back to 0, while the loop wraps its time and holds its voice until Stop.
TEST_F(AudioFixture, OneShotStopsAfterItsLengthAndLoopKeepsGoing) {
  AudioSource* once = Source(Tone(0.5f));
  AudioSource* looped = Source(Tone(0.5f), true);
  once->Play();
  looped->Play();
  EXPECT_TRUE(once->IsPlaying());
  Frames(27);  // 0.45 s
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_NEAR(once->Time(), 0.45f, 1e-3);
  Frames(4);  // 0.517 s
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_EQ(once->Time(), 0.f);

  Frames(180);  // 3.5 s in all: seven passes of the loop
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_LT(looped->Time(), 0.5f);
  looped->Stop();
  EXPECT_FALSE(looped->IsPlaying());
  EXPECT_EQ(scene.System<AudioSystem>().VoiceCount(), 0u);
}

TEST_F(AudioFixture, PlayOnAwakeNoClipAndDisabledSources) {
  auto* go = scene.CreateGameObject("auto");
  // Inactive while the source is added, so that the clip is in place before playOnAwake can act.
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->clip = Tone(1);
  go->SetActive(true);  // enabled with playOnAwake: starts by itself
  EXPECT_TRUE(src->IsPlaying());
  go->SetActive(false);  // disabling stops it
  EXPECT_FALSE(src->IsPlaying());
  src->Play();  // refused while disabled
  EXPECT_FALSE(src->IsPlaying());

  AudioSource* empty = Source(nullptr);
  empty->Play();  // a missing clip plays nothing and ends at once
  EXPECT_FALSE(empty->IsPlaying());
  empty->PlayOneShot(nullptr);
  EXPECT_FALSE(empty->IsPlaying());
}

// One-shots have voices of their own. Play is not called in the first half, so IsPlaying is true
// there through the one-shots alone.
TEST_F(AudioFixture, OneShotsOverlapCountAsPlayingAndStopWithTheSource) {
  AudioSource* src = Source(Tone(1));
  src->PlayOneShot(Tone(0.2f));
  Frames(6);  // 0.1 s
  src->PlayOneShot(Tone(0.2f));
  EXPECT_EQ(scene.System<AudioSystem>().VoiceCount(), 2u);
  Frames(8);  // 0.233 s: the first ended, the second has 0.067 s left
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_EQ(scene.System<AudioSystem>().VoiceCount(), 1u);
  // Now at 0.333 s, past the second one-shot's end at 0.3 s.
  Frames(6);
  EXPECT_FALSE(src->IsPlaying());

  src->Play();
  src->PlayOneShot(Tone(1));
  // One Stop must end both the main voice and the one-shot.
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(scene.System<AudioSystem>().VoiceCount(), 0u);
}

// Compares two kinds of pause. The global one holds the position but leaves IsPlaying true; a
// source's own Pause holds the position and makes IsPlaying false until UnPause.
TEST_F(AudioFixture, PausesHoldTheSoundWhereItIs) {
  AudioSource* src = Source(Tone(1));
  AudioSource* ui = Source(Tone(1));
  ui->ignoreListenerPause = true;
  src->Play();
  ui->Play();
  Frames(12);  // 0.2 s
  AudioListener::SetPause(true);
  Frames(30);
  EXPECT_TRUE(src->IsPlaying()) << "the global pause only holds the sound";
  EXPECT_NEAR(src->Time(), 0.2f, 1e-3);
  EXPECT_NEAR(ui->Time(), 0.7f, 1e-3) << "ignoreListenerPause keeps going";
  // Measured here while the pause is on and ui is at 0.7 s of its 1 s tone; the result is checked
  // further down.
  Rms2 paused = MixRms();
  AudioListener::SetPause(false);
  Frames(6);
  EXPECT_NEAR(src->Time(), 0.3f, 1e-3);

  src->Pause();
  EXPECT_FALSE(src->IsPlaying());
  Frames(30);
  EXPECT_NEAR(src->Time(), 0.3f, 1e-3);
  src->UnPause();
  EXPECT_TRUE(src->IsPlaying());

  // Under the global pause only the voice that ignores it is heard.
  EXPECT_GT(paused.left, 0.f);
  AudioListener::SetPause(true);
  ui->Stop();
  // src still counts as playing, so exact silence shows that the global pause keeps it out of the
  // mix.
  EXPECT_EQ(MixRms().left, 0.f);
}

TEST_F(AudioFixture, TimeScaleZeroDoesNotStopSound) {
  AudioSource* src = Source(Tone(1));
  src->Play();
  Time::SetTimeScale(0);
  Frames(30);
  // 30 frames of 1/60 s move the sound a full 0.5 s, so playback follows the unscaled frame time.
  EXPECT_NEAR(src->Time(), 0.5f, 1e-3);
}

TEST_F(AudioFixture, DecibelParametersScaleTheMixedOutput) {
  AudioSource* sfx = Source(Tone(2), true);
  sfx->Play();
  const float full = MixRms().left;
  ASSERT_NEAR(full, 0.5f / std::sqrt(2.f), 0.01f);  // a 0.5 sine, centred: a gain of 1

  struct Case {
    const char* param;
    float dB, ratio;
  } cases[] = {{"SFXVolume", -20, 0.1f}, {"SFXVolume", -6.0206f, 0.5f}, {"BGMVolume", -20, 1.f},
               {"MasterVolume", -20, 0.1f}, {"SFXVolume", -80, 0.f}};
  for (const Case& c : cases) {
    // Without this reset the levels of earlier cases would linger: the BGMVolume case would
    // measure 0.5, left by SFXVolume, instead of 1.
    Audio::Mixer().Reset();
    ASSERT_TRUE(Audio::Mixer().SetFloat(c.param, c.dB));
    Rms2 r = MixRms();
    EXPECT_NEAR(r.left / full, c.ratio, 0.01f) << c.param << " " << c.dB;
    EXPECT_NEAR(r.right / full, c.ratio, 0.01f) << c.param << " " << c.dB;
  }

  Audio::Mixer().Reset();
  // In the Music group the same source now follows BGMVolume, which had no effect on it in the
  // table above.
  sfx->group = MixerGroup::Music;
  sfx->Play();
  Audio::Mixer().SetFloat("BGMVolume", -20);
  EXPECT_NEAR(MixRms().left / full, 0.1f, 0.01f);
}

// Checks the computed gains first, with a listener at the origin looking along +z, and then the
// mixed output.
TEST_F(AudioFixture, SpatialSoundFadesWithDistanceAndPansToItsSide) {
  auto* ear = scene.CreateGameObject("camera")->AddComponent<AudioListener>();
  AudioSource* src = Source(Tone(1));
  src->spatialBlend = 1;
  src->maxDistance = 100;

  float previous = 2, l, r;
  for (float d : {0.5f, 1.f, 2.f, 4.f, 16.f, 64.f}) {
    src->transform().SetPosition({0, 0, d});
    src->ComputeGains(ear, 1, l, r);
    EXPECT_NEAR(l, r, 1e-5) << "straight ahead is centred";
    // Up to distance 1 the gain stays at full; beyond it each step further out must be quieter
    // than the last.
    if (d <= 1) EXPECT_FLOAT_EQ(l, 1.f);
    else EXPECT_LT(l, previous) << d;
    previous = l;
  }

  src->rolloff = AudioRolloff::Linear;
  // Exactly at maxDistance, where linear rolloff must reach 0.
  src->transform().SetPosition({0, 0, 100});
  src->ComputeGains(ear, 1, l, r);
  EXPECT_EQ(l, 0.f);

  src->rolloff = AudioRolloff::Logarithmic;
  src->transform().SetPosition({3, 0, 0});  // on the listener's right
  src->ComputeGains(ear, 1, l, r);
  EXPECT_GT(r, l);
  ear->transform().SetEulerAngles({0, 180, 0});  // turned round: now on its left
  src->ComputeGains(ear, 1, l, r);
  EXPECT_GT(l, r);

  // The mixed output follows the placement once the frame refreshed it.
  src->transform().SetPosition({0, 0, 1});
  src->Play();
  Frames(1);
  float nearRms = MixRms().left;
  src->transform().SetPosition({0, 0, 8});
  Frames(1);
  // Logarithmic rolloff falls as one over the distance here: gain 1 at distance 1 and 1/8 at
  // distance 8.
  EXPECT_NEAR(MixRms().left / nearRms, 1.f / 8.f, 0.01f);

  // With no spatial blend the distance stops counting, so the level returns to full though the
  // source is still 8 away.
  src->spatialBlend = 0;
  Frames(1);
  EXPECT_NEAR(MixRms().left / nearRms, 1.f, 0.01f);
}

// The main voice loops and the one-shot has almost 1 s left, so neither can have run out by
// itself: a count of 0 means that destroying the object released them.
TEST_F(AudioFixture, DestroyedSourcesLetGoOfTheirVoices) {
  AudioSource* src = Source(Tone(1), true);
  src->Play();
  src->PlayOneShot(Tone(1));
  EXPECT_EQ(scene.System<AudioSystem>().VoiceCount(), 2u);
  scene.Destroy(src->gameObject());
  Frames(1);
  EXPECT_EQ(scene.System<AudioSystem>().VoiceCount(), 0u);
}

TEST_F(AudioFixture, SdlDeviceMixesInRealTime) {
  // Must be set before Init, since SDL reads it when it opens audio; the dummy driver needs no
  // sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!Audio::Init(AudioBackend::Sdl)) GTEST_SKIP() << "no SDL audio driver here";
  AudioSource* src = Source(AudioClips::Get(SynthSound::UiClick));
  src->Play();
  ASSERT_TRUE(src->IsPlaying());
  // The device's clock, not the frames, moves the sound: wait for it (bounded).
  for (int i = 0; i < 500 && src->IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(src->IsPlaying());
  Audio::Shutdown();
  EXPECT_EQ(Audio::Backend(), AudioBackend::Null);
}

}  // namespace
