/*
 * Checks synthesised clips by measurable properties, since a test cannot listen: length, level,
 * clean ends or seams, and the same samples on each run. It walks the sound table, so a new row is
 * covered without a new test. Further tests cover the name lookup, the clip cache that sits on top
 * of the synthesiser, and the bytes of a written WAV file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioClips.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace eng;

namespace {

// Largest jump between neighbouring frames of channel 0, and the jump across the loop seam.
float MaxStep(const AudioClip& c) {
  // Serves as the yardstick for SeamStep: a seam no larger than a jump the clip already contains
  // does not stand out.
  float m = 0;
  for (size_t i = 1; i < c.Frames(); ++i) m = std::max(m, std::fabs(c.Sample(i, 0) - c.Sample(i - 1, 0)));
  return m;
}
float SeamStep(const AudioClip& c) { return std::fabs(c.Sample(0, 0) - c.Sample(c.Frames() - 1, 0)); }

TEST(SoundSynth, EverySoundIsAudibleBoundedAndOfItsKindsLength) {
  // Holds whole sample buffers, so two sounds with identical samples collapse into one entry and
  // the size check at the end fails.
  std::set<std::vector<float>> distinct;
  for (const SynthSoundInfo& info : SoundSynth::All()) {
    SCOPED_TRACE(std::string(info.name));
    AudioClip clip = SoundSynth::Make(info.sound);
    EXPECT_EQ(clip.Name(), info.name);
    EXPECT_EQ(clip.SampleRate(), SoundSynth::kSampleRate);
    EXPECT_EQ(clip.Channels(), info.music ? 2 : 1);
    if (info.music) {
      EXPECT_GE(clip.Length(), 4.f);  // a loop of a few bars
      EXPECT_LE(clip.Length(), 12.f);
    } else {
      EXPECT_GE(clip.Length(), 0.02f);
      EXPECT_LE(clip.Length(), 3.f);
    }
    EXPECT_LE(clip.Peak(), 1.f);
    EXPECT_GT(clip.Rms(), 0.02f) << "too quiet to be heard";
    for (float s : clip.Samples()) ASSERT_TRUE(std::isfinite(s));
    if (info.loops) {
      EXPECT_LE(SeamStep(clip), MaxStep(clip)) << "the loop point clicks";
    } else {
      EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f) << "a one-shot must end in silence";
    }
    distinct.insert(clip.Samples());
  }
  EXPECT_EQ(distinct.size(), SoundSynth::All().size()) << "two sounds came out identical";
}

TEST(SoundSynth, SameSoundTwiceIsIdenticalAndLeavesTheGameRandomStreamAlone) {
  // Notes the first value after seeding, then seeds again. If making a clip drew even one number
  // from the game's stream, the final Value would be a later one.
  Random::Seed(1234);
  const float expected = Random::Value();
  Random::Seed(1234);
  for (SynthSound s : {SynthSound::Explosion, SynthSound::ShotgunShot, SynthSound::MusicBackroom, SynthSound::FlameHiss}) {
    AudioClip a = SoundSynth::Make(s), b = SoundSynth::Make(s);
    EXPECT_EQ(a.Samples(), b.Samples()) << SoundSynth::Info(s).name;
  }
  EXPECT_EQ(Random::Value(), expected);
}

TEST(SoundSynth, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const SynthSoundInfo& info : SoundSynth::All()) EXPECT_EQ(SoundSynth::FromName(info.name), info.sound);
  EXPECT_FALSE(SoundSynth::FromName("no_such_sound").has_value());
  EXPECT_EQ(SoundSynth::Make(SynthSound::Count).Frames(), 0u);
}

TEST(AudioClips, SynthesisesOnceAndCachesByName) {
  // The cache is shared by the whole program, so it is emptied first to make the count of 1 below
  // meaningful.
  AudioClips::Clear();
  AudioClipPtr a = AudioClips::Get("shot_pistol");
  ASSERT_NE(a, nullptr);
  // Name and enumerator must lead to the same cached object, not to two equal clips.
  EXPECT_EQ(AudioClips::Get(SynthSound::PistolShot), a);
  EXPECT_EQ(AudioClips::LoadedCount(), 1u);

  auto custom = std::make_shared<const AudioClip>("beep", std::vector<float>(480, 0.5f), 1, 48000);
  AudioClips::Register("beep", custom);
  EXPECT_EQ(AudioClips::Get("beep"), custom);
  // Registering null removes the entry.
  AudioClips::Register("beep", nullptr);
  EXPECT_FALSE(AudioClips::Has("beep"));

  // Marks the log's position so that only messages written after this point can satisfy the check.
  const uint64_t mark = Log::LastSerial();
  EXPECT_EQ(AudioClips::Get("nothing_here"), nullptr);
  EXPECT_TRUE(Log::Contains("nothing_here", mark));
}

}  // namespace

#include <fstream>
#include <iterator>

#include "engine/audio/WavWriter.h"

namespace {

// Reads the file back byte by byte, independently of the writer. Six samples in two channels make
// 12 data bytes after the 44-byte header, so sample i sits at offset 44 + 2 * i: offset 50 holds
// the fourth sample, 2.0.
TEST(WavWriter, WritesAPcmHeaderThatMatchesTheClip) {
  const std::string path = ::testing::TempDir() + "/pb_click.wav";
  AudioClip clip("st", std::vector<float>{0.f, 1.f, -1.f, 2.f, 0.5f, -0.5f}, 2, 22050);
  ASSERT_TRUE(WavWriter::Write(path, clip));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(b.size(), 44u + 6 * 2);
  auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
  auto s16 = [&](size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), b.size() - 8);
  EXPECT_EQ(s16(22), 2);       // channels
  EXPECT_EQ(u32(24), 22050u);  // rate
  EXPECT_EQ(u32(40), 12u);     // data bytes
  EXPECT_EQ(s16(46), 32767);
  EXPECT_EQ(s16(50), 32767);   // 2.0 clamped to full scale
  EXPECT_EQ(s16(48), -32767);
  // A missing directory makes the open fail, which must come back as false.
  EXPECT_FALSE(WavWriter::Write("/nonexistent-dir/x.wav", clip));
}

}  // namespace
