/*
 * Checks the mixer's decibel arithmetic without playing a sound: conversion both ways, named
 * parameters acting on group gains, and the handling of bad values and unknown names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"

using namespace eng;

namespace {

TEST(AudioMixer, LinearVolumesBecomeDecibelsFlooredAtMinus80) {
  struct Case {
    float linear, dB;
  } cases[] = {{1.f, 0.f}, {0.1f, -20.f}, {0.5f, -6.0206f}, {0.f, -80.f}, {-1.f, -80.f}, {1e-6f, -80.f},
               {std::numeric_limits<float>::quiet_NaN(), -80.f}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::LinearToDb(c.linear), c.dB, 1e-3) << c.linear;
  // The floor means true silence: -80 dB gives exactly 0, not the 0.0001 the formula would.
  EXPECT_EQ(AudioMixer::DbToLinear(-80.f), 0.f);
  EXPECT_NEAR(AudioMixer::DbToLinear(-20.f), 0.1f, 1e-6);
}

TEST(AudioMixer, ExposedParametersDriveTheirGroupTimesMaster) {
  AudioMixer m;
  float dB = 1;
  ASSERT_TRUE(m.SetFloat("BGMVolume", -20));
  ASSERT_TRUE(m.GetFloat("BGMVolume", dB));
  EXPECT_FLOAT_EQ(dB, -20);
  EXPECT_NEAR(m.EffectiveGain(MixerGroup::Music), 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(m.EffectiveGain(MixerGroup::SFX), 1.f);
  ASSERT_TRUE(m.SetFloat("MasterVolume", -20));
  // Decibels add as gains multiply: -20 dB on the group and -20 dB on the master give 0.1 * 0.1 =
  // 0.01.
  EXPECT_NEAR(m.EffectiveGain(MixerGroup::Music), 0.01f, 1e-6);
  EXPECT_NEAR(m.EffectiveGain(MixerGroup::SFX), 0.1f, 1e-6);

  // 20·log10(0) from a volume slider at zero: silence, never a NaN gain.
  ASSERT_TRUE(m.SetFloat("SFXVolume", -std::numeric_limits<float>::infinity()));
  EXPECT_EQ(m.EffectiveGain(MixerGroup::SFX), 0.f);
  ASSERT_TRUE(m.SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
  m.GetFloat("SFXVolume", dB);
  EXPECT_EQ(dB, AudioMixer::kMinDb);

  // The 3 is a marker: a failed GetFloat must leave the caller's variable untouched.
  dB = 3;
  EXPECT_FALSE(m.SetFloat("Nope", 0));
  EXPECT_FALSE(m.GetFloat("Nope", dB));
  EXPECT_EQ(dB, 3);

  // A second name for the same group shares its level, so setting it to 0 replaces the -20 read
  // through BGMVolume.
  m.ExposeParameter("MusicVolume", MixerGroup::Music);
  ASSERT_TRUE(m.SetFloat("MusicVolume", 0));
  ASSERT_TRUE(m.GetFloat("BGMVolume", dB));
  EXPECT_EQ(dB, 0);
}

}  // namespace
