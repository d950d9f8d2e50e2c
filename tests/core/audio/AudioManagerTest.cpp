// The music and interface-sound rules of the audio manager, its volumes and the sound switch,
// in a small scene of their own with the engine's null audio backend (voices run on the
// frame clock).
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>

#include "core/audio/AudioListenerManager.h"
#include "core/audio/AudioManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

// Checks the audio manager by calling it, or posting an event, and then reading back its sources,
// its pool of effect shells, the mixer levels and the global pause flag. Each test builds a new
// manager in the fixture's own scene, and time moves only when the test ticks that scene, so
// playback positions are repeatable. Mixer levels, the pause flag and the game manager's statics
// outlive the scene, which is why teardown puts them back before the next test.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    eng::SceneManager::SetActiveScene(&scene);
    audio = AudioManager::Create(scene);
    ASSERT_EQ(AudioManager::Ins(), audio);
    ASSERT_NE(audio, nullptr);
  }
  void TearDown() override {
    // The scene is a member and dies with the fixture, so the active-scene pointer has to be
    // cleared first or it would dangle.
    eng::SceneManager::SetActiveScene(nullptr);
    // The mixer and the global pause are process-wide: leave them as a fresh run has them.
    eng::Audio::SetPaused(false);
    eng::Audio::Mixer().Reset();
    // One test turns the static IsVolumeOn off, and statics carry over to whatever test runs next
    // in the process.
    GameManager::ResetStatics();
  }
  // Each tick is 1/60 s, so Frames(30) is half a second of playback and Frames(60) a full second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60.f);
  }
  // Finds the source by type in the manager's own list; null when the type has no entry, so
  // callers check before they dereference.
  eng::AudioSource* Track(BGMType type) {
    for (auto& b : audio->bgms)
      if (b.type == type) return b.audioSource.Get();
    return nullptr;
  }
  static float Db(const char* param) {
    // 12345 is far from any level expected here, so a failed read, which does not stop the test,
    // cannot pass for a real one.
    float db = 12345;
    EXPECT_TRUE(eng::Audio::Mixer().GetFloat(param, db)) << param;
    return db;
  }

  eng::Scene scene{"AudioTest"};
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EachTrackAndClickPlayTheSynthesisedSoundOfItsKind) {
  struct Case {
    BGMType type;
    const char* clip;
  } cases[] = {{BGMType::Menu, "music_menu"},
               {BGMType::Sandbox, "music_sandbox"},
               {BGMType::Backroom, "music_backroom"},
               {BGMType::HideAndSeek, "music_prophunt"}};
  // The loop below only visits the table's rows; the size check catches a track that was added
  // without a row.
  ASSERT_EQ(audio->bgms.size(), std::size(cases));
  for (const Case& c : cases) {
    eng::AudioSource* src = Track(c.type);
    ASSERT_NE(src, nullptr) << eng::EnumName(c.type);
    EXPECT_TRUE(src->loop);
    EXPECT_EQ(src->group, eng::MixerGroup::Music);
    EXPECT_FALSE(src->IsPlaying());
    // A track's loop is made when it first plays.
    audio->PlayBGM(c.type);
    ASSERT_NE(src->clip, nullptr);
    EXPECT_EQ(src->clip->Name(), c.clip);
    EXPECT_TRUE(src->IsPlaying());
  }
  audio->StopBGM();
  ASSERT_NE(audio->GetClip(SFXType::ButtonClick), nullptr);
  EXPECT_EQ(audio->GetClip(SFXType::ButtonClick)->Name(), "ui_click");
}

TEST_F(AudioManagerTest, OneTrackPlaysAtATimeAndAskingForTheCurrentOneDoesNotRestartIt) {
  audio->PlayBGM(BGMType::Menu);
  eng::AudioSource* menu = Track(BGMType::Menu);
  EXPECT_EQ(audio->currentBGM.Get(), menu);
  EXPECT_TRUE(menu->IsPlaying());
  Frames(30);
  float before = menu->Time();
  // 30 frames give about 0.5 s of playback; 0.3 leaves slack but is far enough from 0 for a
  // restart to show below.
  EXPECT_GT(before, 0.3f);
  audio->PlayBGM(BGMType::Menu);
  EXPECT_GE(menu->Time(), before);  // not started again from 0

  audio->PlayBGM(BGMType::Sandbox);
  EXPECT_FALSE(menu->IsPlaying());
  EXPECT_TRUE(Track(BGMType::Sandbox)->IsPlaying());
  EXPECT_EQ(audio->currentBGM.Get(), Track(BGMType::Sandbox));

  // A type without a track changes nothing.
  std::erase_if(audio->bgms, [](const BGMAudio& b) { return b.type == BGMType::Backroom; });
  audio->PlayBGM(BGMType::Backroom);
  EXPECT_TRUE(Track(BGMType::Sandbox)->IsPlaying());
  EXPECT_EQ(audio->currentBGM.Get(), Track(BGMType::Sandbox));

  audio->StopBGM();
  EXPECT_FALSE(Track(BGMType::Sandbox)->IsPlaying());
  // The handle must be emptied as well as the source stopped, since PlayBGM leaves a track alone
  // when it is already the current one.
  EXPECT_FALSE(audio->currentBGM);
  // After a stop the same track starts again.
  audio->PlayBGM(BGMType::Sandbox);
  EXPECT_TRUE(Track(BGMType::Sandbox)->IsPlaying());
}

TEST_F(AudioManagerTest, OverlappingClicksUseTwoShellsWhichReturnIdleAndAreReused) {
  audio->PlaySFX(SFXType::ButtonClick);
  // No frame passes between the two calls, so the first shell is still busy and a second has to be
  // made.
  audio->PlaySFX(SFXType::ButtonClick);
  EXPECT_EQ(audio->ShellCount(), 2u);
  // The pool holds only idle shells, while ShellCount includes the busy ones: 2 in total, 0 idle.
  EXPECT_TRUE(audio->sfxShellPool.empty());
  Frames(60);  // a click is far shorter than a second
  ASSERT_EQ(audio->sfxShellPool.size(), 2u);
  for (auto& h : audio->sfxShellPool) {
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->gameObject()->ActiveSelf());
    EXPECT_EQ(h->clip, nullptr);
  }
  // The next effect is expected to take the front shell, leaving 2 in total and 1 idle.
  eng::AudioSource* first = audio->sfxShellPool.front().Get();
  audio->PlaySFX(SFXType::ButtonClick);
  EXPECT_EQ(audio->ShellCount(), 2u);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(first->clip, audio->GetClip(SFXType::ButtonClick));
  EXPECT_EQ(audio->sfxShellPool.size(), 1u);
}

TEST_F(AudioManagerTest, AnEffectWithoutAClipReturnsItsShellAtOnce) {
  audio->clips.clear();
  audio->RegenSFX();  // one entry per type, each without a clip
  ASSERT_EQ(audio->clips.size(), eng::EnumCount<SFXType>());
  EXPECT_EQ(audio->GetClip(SFXType::ButtonClick), nullptr);
  audio->PlaySFX(SFXType::ButtonClick);
  // A shell is still made for the missing clip, but it is back in the pool before any frame has
  // run, so silent effects do not use up shells.
  EXPECT_EQ(audio->ShellCount(), 1u);
  ASSERT_EQ(audio->sfxShellPool.size(), 1u);
  EXPECT_FALSE(audio->sfxShellPool.front()->gameObject()->ActiveSelf());
}

// The level is 20 * log10(linear): 0.1 gives -20 dB and 0.5 about -6.02 dB. Zero would give minus
// infinity and a negative value NaN, so both are held at -80. NaN input needs its own row because
// every ordered comparison with it is false, and a plain clamp could let it through.
TEST_F(AudioManagerTest, LinearVolumesBecomeDecibelsWithSilenceFlooredAtMinus80) {
  struct Case {
    float linear, db;
  } cases[] = {{1.f, 0.f},
               {0.1f, -20.f},
               {0.5f, 20.f * std::log10(0.5f)},
               {0.f, -80.f},
               {-1.f, -80.f},
               {std::numeric_limits<float>::quiet_NaN(), -80.f}};
  for (const Case& c : cases) {
    audio->SetMusicVolume(c.linear);
    audio->SetSFXVolume(c.linear);
    EXPECT_NEAR(Db(AudioManager::kBGMVolume), c.db, 1e-4f) << c.linear;
    EXPECT_NEAR(Db(AudioManager::kSFXVolume), c.db, 1e-4f) << c.linear;
  }
  audio->SetMusicVolume(0);
  // By the formula -80 dB would still be a gain of 0.0001; exactly 0 shows that the mixer treats
  // the floor as full silence.
  EXPECT_EQ(eng::Audio::Mixer().EffectiveGain(eng::MixerGroup::Music), 0.f);

  audio->MuteMusicVolume();
  // Unmuting goes to 0 dB and not back to the earlier level: the last loop row left the effects at
  // -80. Music and effects are switched in opposite directions to show that neither touches the
  // other.
  audio->UnmuteSFXVolume();
  EXPECT_EQ(Db(AudioManager::kBGMVolume), -80.f);
  EXPECT_EQ(Db(AudioManager::kSFXVolume), 0.f);
  audio->UnmuteMusicVolume();
  audio->MuteSFXVolume();
  EXPECT_EQ(Db(AudioManager::kBGMVolume), 0.f);
  EXPECT_EQ(Db(AudioManager::kSFXVolume), -80.f);
}

TEST_F(AudioManagerTest, VolumeSettingEventPausesAndResumesAllSound) {
  EventDispatcher::Create(scene);
  scene.CreateGameObject("AudioListenerManager")->AddComponent<AudioListenerManager>();
  audio->PlayBGM(BGMType::Menu);
  eng::AudioSource* menu = Track(BGMType::Menu);
  // The listener manager applies the sound switch on its first frame, so let that pass before
  // posting; the switch is on here and nothing may be paused yet.
  Frames(2);
  EXPECT_FALSE(eng::Audio::IsPaused());

  EventDispatcher::Ins()->Post<EventID::OnChangeVolumeSetting>(false);
  EXPECT_TRUE(eng::Audio::IsPaused());
  float held = menu->Time();
  Frames(30);
  EXPECT_FLOAT_EQ(menu->Time(), held);  // the music waits where it was

  EventDispatcher::Ins()->Post<EventID::OnChangeVolumeSetting>(true);
  EXPECT_FALSE(eng::Audio::IsPaused());
  Frames(30);
  EXPECT_GT(menu->Time(), held);
}

TEST_F(AudioManagerTest, ListenerManagerPausesOnItsFirstFrameWhenSoundIsOff) {
  // Set before the component exists, because the switch is read on its first frame: adding the
  // component alone pauses nothing.
  GameManager::IsVolumeOn = false;
  auto* listener = scene.CreateGameObject("AudioListenerManager")->AddComponent<AudioListenerManager>();
  EXPECT_FALSE(eng::Audio::IsPaused());
  Frames(1);
  EXPECT_TRUE(eng::Audio::IsPaused());
  listener->ActiveListeners(true);
  EXPECT_FALSE(eng::Audio::IsPaused());
  listener->ActiveListeners(false);
  EXPECT_TRUE(eng::Audio::IsPaused());
}

}  // namespace
