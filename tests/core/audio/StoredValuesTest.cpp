// The values the game keeps between runs: their stores, defaults and persistence across a
// restart, and the music and volume switches that write them.
#include <gtest/gtest.h>

#include "core/audio/AudioListenerManager.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundSwitches.h"
#include "core/audio/StoredValues.h"
#include "core/game/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "tests/support/GameFixture.h"

namespace {

class StoredValuesTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    eng::Audio::SetPaused(false);
    eng::Audio::Mixer().Reset();
  }
  static float BgmDb() {
    float db = 12345;
    eng::Audio::Mixer().GetFloat(AudioManager::kBGMVolume, db);
    return db;
  }
};

const eng::Color kPickerDefault{0.2f, 0.6f, 1.f, 1.f};

TEST_F(StoredValuesTest, FreshRunReadsEveryDefault) {
  BootToMainMenu();
  EXPECT_TRUE(StoredValues::VolumeSetting());
  EXPECT_TRUE(StoredValues::MusicSetting());
  EXPECT_TRUE(StoredValues::BombImpact());
  // The settings screen's beam-colour picker stores its own default (cyan) on a fresh run.
  EXPECT_EQ(StoredValues::PhysGunColor(kPickerDefault), (eng::Color{0, 1, 1, 1}));
  EXPECT_TRUE(StoredValues::MapLocked(MapType::Desert, true));
  EXPECT_FALSE(StoredValues::MapLocked(MapType::Desert, false));
  EXPECT_FLOAT_EQ(StoredValues::Sensitivity(), 0.3f);
  EXPECT_EQ(StoredValues::RateGame(), 0);
  // The settings screen applies (and so stores) the two sound switches and the picker's default
  // colour when it is made on the first frame; nothing else is written by a fresh run.
  EXPECT_EQ(eng::SaveStore::LoadOr<bool>(StoredValues::kVolumeSetting, false), true);
  EXPECT_EQ(eng::SaveStore::LoadOr<bool>(StoredValues::kMusicSetting, false), true);
  EXPECT_FALSE(eng::SaveStore::KeyExists(StoredValues::kBombImpact));
  EXPECT_FALSE(eng::StoredSettings::HasKey(StoredValues::kSensitivity));
  EXPECT_FALSE(eng::StoredSettings::HasKey(StoredValues::kRateGame));
}

TEST_F(StoredValuesTest, EveryValueSurvivesARestartInItsOwnStore) {
  BootToMainMenu();
  const eng::Color beam{1.f, 0.25f, 0.5f, 1.f};
  StoredValues::SetVolumeSetting(false);
  StoredValues::SetMusicSetting(false);
  StoredValues::SetBombImpact(false);
  StoredValues::SetPhysGunColor(beam);
  StoredValues::SetMapLocked(MapType::Desert, false);
  StoredValues::SetSensitivity(0.75f);
  StoredValues::SetGameVersion("9.9.9");
  StoredValues::SetRateGame(1);
  Frames(1);  // stored settings are written at the end of the frame

  Boot();  // a restart with the same user folder
  EXPECT_FALSE(StoredValues::VolumeSetting());
  EXPECT_FALSE(StoredValues::MusicSetting());
  EXPECT_FALSE(StoredValues::BombImpact());
  EXPECT_EQ(StoredValues::PhysGunColor(kPickerDefault), beam);
  EXPECT_FALSE(StoredValues::MapLocked(MapType::Desert, true));
  EXPECT_TRUE(StoredValues::MapLocked(MapType::Farm, true));  // other maps keep their default
  EXPECT_FLOAT_EQ(StoredValues::Sensitivity(), 0.75f);
  EXPECT_EQ(StoredValues::GameVersion(), "9.9.9");
  EXPECT_EQ(StoredValues::RateGame(), 1);

  // Each key is in the store its table row names.
  for (const std::string key : {"VolumeSetting", "MusicSetting", "BombImpact", "PhysGunColor", "MapLockedDesert"})
    EXPECT_TRUE(eng::SaveStore::KeyExists(key)) << key;
  for (const std::string key : {"Sensitivity", "GameVersion", "RateGame"})
    EXPECT_TRUE(eng::StoredSettings::HasKey(key)) << key;
}

TEST_F(StoredValuesTest, StoredValuesOfTheWrongKindReadAsDefaults) {
  BootToMainMenu();
  eng::SaveStore::Save("VolumeSetting", "off");
  eng::SaveStore::Save("PhysGunColor", nlohmann::ordered_json{{"r", 1}, {"g", "x"}});
  eng::StoredSettings::SetString("Sensitivity", "fast");
  eng::StoredSettings::SetString("RateGame", "yes");
  EXPECT_TRUE(StoredValues::VolumeSetting());
  EXPECT_EQ(StoredValues::PhysGunColor(kPickerDefault), kPickerDefault);
  EXPECT_FLOAT_EQ(StoredValues::Sensitivity(), 0.3f);
  EXPECT_EQ(StoredValues::RateGame(), 0);
  eng::StoredSettings::SetFloat("Sensitivity", 7.f);
  EXPECT_FLOAT_EQ(StoredValues::Sensitivity(), 1.f);
}

TEST_F(StoredValuesTest, MusicSwitchMutesTheMusicAndItsStoredChoiceIsAppliedAfterARestart) {
  BootToMainMenu();
  SoundSwitches::SetMusicOn(false);
  EXPECT_EQ(BgmDb(), -80.f);
  EXPECT_FALSE(StoredValues::MusicSetting());

  eng::Audio::Mixer().Reset();  // a new process starts at 0 dB
  BootToMainMenu();
  ASSERT_EQ(BgmDb(), 0.f);
  SoundSwitches::ApplyStored();
  EXPECT_EQ(BgmDb(), -80.f);
  SoundSwitches::SetMusicOn(true);
  EXPECT_EQ(BgmDb(), 0.f);
  EXPECT_TRUE(StoredValues::MusicSetting());
}

TEST_F(StoredValuesTest, SoundStoredOffIsPausedFromTheFirstFrameAndTheSwitchResumesIt) {
  BootToMainMenu();
  StoredValues::SetVolumeSetting(false);
  BootToMainMenu();  // a restart with the same user folder
  EXPECT_FALSE(GameManager::IsVolumeOn);
  Scene()->CreateGameObject("AudioListenerManager")->AddComponent<AudioListenerManager>();
  Frames(1);
  EXPECT_TRUE(eng::Audio::IsPaused());

  SoundSwitches::SetVolumeOn(true);
  EXPECT_FALSE(eng::Audio::IsPaused());
  EXPECT_TRUE(GameManager::IsVolumeOn);
  EXPECT_TRUE(StoredValues::VolumeSetting());
  SoundSwitches::SetVolumeOn(false);
  EXPECT_TRUE(eng::Audio::IsPaused());
  EXPECT_FALSE(GameManager::IsVolumeOn);
}

}  // namespace
