/*
 * Computes the game's sound effects sample by sample and wraps them as mono clips. Make checks the
 * sound against the table, then sends music to MakeMusic and the rest to MakeEffect, where a
 * switch picks a generator and a peak level. The generators count time in seconds from the sample
 * index, and their filters and phases carry state from one sample to the next, so samples must be
 * made in order. Gains inside a generator set the balance and the drive into SoftClip; the final
 * level comes from the normalizing step at the end.
 */
#include "engine/audio/SoundSynth.h"

#include <array>

#include "engine/audio/SynthDsp.h"

namespace eng {

using namespace synth;

namespace {

constexpr float kSr = float(SoundSynth::kSampleRate);

// The row order matters, because Info uses the enum value as the index.
constexpr std::array<SynthSoundInfo, size_t(SynthSound::Count)> kTable{{
    {SynthSound::UiClick, "ui_click", false, false},
    {SynthSound::PistolShot, "shot_pistol", false, false},
    {SynthSound::RifleShot, "shot_rifle", false, false},
    {SynthSound::ShotgunShot, "shot_shotgun", false, false},
    {SynthSound::SniperShot, "shot_sniper", false, false},
    {SynthSound::CannonShot, "shot_cannon", false, false},
    {SynthSound::LaserShot, "shot_laser", false, false},
    {SynthSound::FlameHiss, "flame_hiss", true, false},
    {SynthSound::WaterSpray, "water_spray", true, false},
    {SynthSound::Explosion, "explosion", false, false},
    {SynthSound::Impact, "impact", false, false},
    {SynthSound::Footstep, "footstep", false, false},
    {SynthSound::MonsterBite, "monster_bite", false, false},
    {SynthSound::MonsterScream, "monster_scream", false, false},
    {SynthSound::Pickup, "pickup", false, false},
    {SynthSound::Reload, "reload", false, false},
    {SynthSound::ReloadEmpty, "reload_empty", false, false},
    {SynthSound::FireEmpty, "fire_empty", false, false},
    {SynthSound::Bolt, "bolt", false, false},
    {SynthSound::Holster, "holster", false, false},
    {SynthSound::Unholster, "unholster", false, false},
    {SynthSound::GrenadeThrow, "grenade_throw", false, false},
    {SynthSound::Melee, "melee", false, false},
    {SynthSound::MusicMenu, "music_menu", true, true},
    {SynthSound::MusicSandbox, "music_sandbox", true, true},
    {SynthSound::MusicBackroom, "music_backroom", true, true},
    {SynthSound::MusicPropHunt, "music_prophunt", true, true},
}};

// A missing row is caught too: the array size is fixed by Count, so the unfilled last entry holds
// sound 0 at a higher index and the build fails.
constexpr bool TableInOrder() {
  for (size_t i = 0; i < kTable.size(); ++i)
    if (size_t(kTable[i].sound) != i) return false;
  return true;
}
static_assert(TableInOrder(), "the sound table must list every sound once, in enumeration order");

// The length is cut to whole samples. The buffer starts silent, which Mechanism needs because it
// adds into it.
std::vector<float> Buffer(float seconds) { return std::vector<float>(size_t(seconds * kSr), 0.f); }

/// A gunshot: a noise burst through a closing low-pass, a pitched body thump and an optional
/// crack at the very start and a longer, darker tail for the big guns.
struct ShotRecipe {
  // Lengths and taus are in seconds, cutoffs and body pitches in Hz. MakeEffect fills these fields
  // by position, so moving or inserting one shifts the meaning of every recipe.
  float length, noiseTau, cutoff0, cutoff1, cutoffTau;
  float body0, body1, bodyTau, bodyGain;
  float crackGain, tailTau, tailGain;
  uint32_t seed;
};

std::vector<float> Shot(const ShotRecipe& r) {
  std::vector<float> buf = Buffer(r.length);
  Noise noise(r.seed);
  LowPass lp, tailLp;
  HighPass crackHp;
  Phase body;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    // Burst, crack and tail all filter this one noise value. Drawing a separate value for each
    // would change how the layers add up and use up the seeded sequence faster.
    float n = noise.Next();
    float cut = Sweep(t, r.cutoff0, r.cutoff1, r.cutoffTau);
    float s = lp.Run(n, cut, kSr) * AttackDecay(t, 0.0015f, r.noiseTau);
    // bodyTau sets the pitch drop and, doubled, the loudness: 0.03 for the pistol gives 0.06, so
    // the thump is still heard once its pitch has largely settled.
    s += r.bodyGain * Sine(body.Step(Sweep(t, r.body0, r.body1, r.bodyTau), kSr)) * AttackDecay(t, 0.002f, r.bodyTau * 2);
    s += r.crackGain * crackHp.Run(n, 3000, kSr) * Decay(t, 0.006f);
    s += r.tailGain * tailLp.Run(n, 600, kSr) * AttackDecay(t, 0.02f, r.tailTau);
    // The layers can add up well past 1, so the sum is bent here rather than left with tall peaks
    // that would make Normalize turn the rest down.
    buf[i] = SoftClip(1.6f * s);
  }
  return buf;
}

std::vector<float> Click() {
  std::vector<float> buf = Buffer(0.04f);
  Noise noise(11);
  Phase ph;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    buf[i] = 0.7f * Sine(ph.Step(Sweep(t, 2400, 1500, 0.01f), kSr)) * Decay(t, 0.006f) +
             0.3f * noise.Next() * Decay(t, 0.0015f);
  }
  return buf;
}

/// Gun mechanics: metallic clicks (a pitched ping over a noise tick) at the given times, and
/// an optional cloth rustle under them (holstering).
struct Tick {
  float at, pitch, gain;
};
// Ticks are added on top of each other, so they may overlap. They and the rustle draw from one
// noise sequence in turn, so adding or changing a tick also alters the noise of whatever comes
// after it.
std::vector<float> Mechanism(float length, std::initializer_list<Tick> ticks, float rustle, uint32_t seed) {
  std::vector<float> buf = Buffer(length);
  Noise noise(seed);
  LowPass lp;
  for (const Tick& k : ticks) {
    Phase ph;
    // Starts at the tick's own sample, and t counts from there. A tick placed beyond the buffer's
    // length writes nothing.
    for (size_t i = size_t(k.at * kSr); i < buf.size(); ++i) {
      float t = float(i) / kSr - k.at;
      // The limit is more than six times the longer decay time, 0.012, so hardly anything is left
      // to cut off.
      if (t > 0.08f) break;
      buf[i] += k.gain * (0.6f * Sine(ph.Step(k.pitch, kSr)) * Decay(t, 0.012f) + 0.4f * noise.Next() * Decay(t, 0.002f));
    }
  }
  if (rustle > 0)
    for (size_t i = 0; i < buf.size(); ++i) {
      float t = float(i) / kSr;
      // The rustle fades in proportion to the whole sound: 0.5 s gives a decay time of 0.15.
      buf[i] += rustle * lp.Run(noise.Next(), 1800, kSr) * AttackDecay(t, 0.05f, length * 0.3f);
    }
  return buf;
}

std::vector<float> Laser() {
  std::vector<float> buf = Buffer(0.4f);
  Phase a, b, lfo;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    float f = Sweep(t, 2200, 260, 0.08f) * (1.f + 0.03f * Sine(lfo.Step(30, kSr)));
    // The saw runs 1% sharp of the square, so the two beat: at 1000 Hz against 1010 Hz, ten times
    // a second.
    float s = 0.6f * Square(a.Step(f, kSr), 0.3f) + 0.4f * Saw(b.Step(f * 1.01f, kSr));
    buf[i] = 0.5f * s * AttackDecay(t, 0.003f, 0.1f);
  }
  return buf;
}

/// A steady band of noise with a slow flutter, cross-faded so it loops without a seam.
std::vector<float> Hiss(float lowHz, float highHz, float flutterHz, float flutterDepth, float gurgle, uint32_t seed) {
  // The extra 0.25 s is material for the cross-fade. It is needed because the flutter does not
  // come out whole: 9 Hz over 1.5 s is 13.5 cycles, half a cycle off at the loop point.
  const size_t len = size_t(1.5f * kSr), fade = size_t(0.25f * kSr);
  std::vector<float> buf(len + fade);
  Noise noise(seed);
  BandPass band;
  LowPass wobble;
  Phase flutter, bubble;
  for (size_t i = 0; i < buf.size(); ++i) {
    // A 6 Hz low-pass leaves very little of the noise, so the result is scaled up by 8 to be a
    // useful drift.
    float w = wobble.Run(noise.Next(), 6, kSr) * 8.f;  // slow random drift of the level
    float amp = 1.f + flutterDepth * Sine(flutter.Step(flutterHz, kSr)) + 0.3f * w;
    float s = band.Run(noise.Next(), lowHz, highHz, kSr) * amp;
    // Bubbles sound only while the drift is above zero, and rise in pitch and level with it: w =
    // 0.5 gives 400 Hz at half of gurgle.
    s += gurgle * Sine(bubble.Step(300 + 200 * w, kSr)) * std::max(0.f, w);
    buf[i] = s;
  }
  CrossfadeLoop(buf, len, fade);
  return buf;
}

std::vector<float> Explosion() {
  std::vector<float> buf = Buffer(2.2f);
  Noise noise(404), sparks(405);
  LowPass lp, lp2;
  Phase boom;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    float n = noise.Next();
    // Two low-passes in series cut more steeply than one, and the fixed 2500 Hz stage also dulls
    // the first moments, when the sweep is still near 3000 Hz.
    float s = lp2.Run(lp.Run(n, Sweep(t, 3000, 90, 0.35f), kSr), 2500, kSr) * AttackDecay(t, 0.004f, 0.55f) * 1.6f;
    s += 0.9f * Sine(boom.Step(Sweep(t, 90, 28, 0.25f), kSr)) * AttackDecay(t, 0.006f, 0.45f);
    // The odds shrink with time, so the crackle thins out. A spike draws an extra value, and
    // taking it from a generator of its own leaves the main noise sequence undisturbed.
    if (sparks.Unit() < 0.0015f * Decay(t, 0.6f) * 10.f) s += 0.5f * sparks.Next();  // crackle
    buf[i] = SoftClip(1.8f * s);
  }
  return buf;
}

// A single tau scales the pitch drop, the tone's decay and, times 0.6, the noise: 0.025 for the
// footstep gives 0.015, so the scuff dies before the tone.
std::vector<float> Thud(float length, float f0, float f1, float tau, float noiseCut, float noiseGain, uint32_t seed) {
  std::vector<float> buf = Buffer(length);
  Noise noise(seed);
  LowPass lp;
  Phase ph;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    float s = Sine(ph.Step(Sweep(t, f0, f1, tau), kSr)) * AttackDecay(t, 0.002f, tau);
    s += noiseGain * lp.Run(noise.Next(), noiseCut, kSr) * AttackDecay(t, 0.001f, tau * 0.6f) * 3.f;
    buf[i] = SoftClip(1.4f * s);
  }
  return buf;
}

std::vector<float> Bite() {
  std::vector<float> buf = Buffer(0.5f);
  Noise noise(606);
  BandPass band;
  Phase growl, trem;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    // The snaps' envelopes are summed and gate one continuous noise band, so a snap that starts
    // while the last still rings adds to it.
    float crunch = 0;
    for (float at : {0.0f, 0.11f, 0.19f})  // three snaps of the jaw
      if (t >= at) crunch += AttackDecay(t - at, 0.002f, 0.025f);
    float s = band.Run(noise.Next(), 700, 3500, kSr) * crunch * 2.5f;
    float g = Saw(growl.Step(Sweep(t, 110, 70, 0.3f), kSr)) * (0.6f + 0.4f * Sine(trem.Step(22, kSr)));
    s += 0.35f * g * NoteEnv(t, 0.35f, 0.02f, 0.12f);
    buf[i] = SoftClip(1.5f * s);
  }
  return buf;
}

std::vector<float> Scream() {
  std::vector<float> buf = Buffer(1.3f);
  Noise noise(707);
  Phase a, b, vib;
  BandPass formant;
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr;
    // Climbs from 380 towards 640 Hz as the decay dies away, then sinks by 120 Hz per second after
    // 0.8 s, which is 60 Hz by the end, with a 4% vibrato at 7 Hz.
    float f = (380 + 260 * (1 - Decay(t, 0.25f)) - 120 * std::max(0.f, t - 0.8f)) * (1.f + 0.04f * Sine(vib.Step(7, kSr)));
    // The ratio sits just off a 3:2 fifth, so the two tones never quite lock and the voice stays
    // rough.
    float s = 0.5f * Saw(a.Step(f, kSr)) + 0.4f * Square(b.Step(f * 1.503f, kSr)) + 0.25f * noise.Next();
    s = formant.Run(s, 500, 3200, kSr) * 2.f;
    buf[i] = SoftClip(1.2f * s) * NoteEnv(t, 1.0f, 0.05f, 0.3f) * 0.8f;
  }
  return buf;
}

std::vector<float> Chime() {
  std::vector<float> buf = Buffer(0.55f);
  const float notes[] = {84, 88, 91};  // C6, E6, G6: a bright rising major arpeggio
  // Each note needs its own phases, since earlier notes still ring when later ones start.
  Phase ph[3], ov[3];
  for (size_t i = 0; i < buf.size(); ++i) {
    float t = float(i) / kSr, s = 0;
    for (int k = 0; k < 3; ++k) {
      // Notes enter at 0, 0.07 and 0.14 s. Until then a note is skipped without stepping its
      // phases, so it begins from their initial state.
      float nt = t - 0.07f * float(k);
      if (nt < 0) continue;
      float f = MidiHz(notes[k]);
      s += (Triangle(ph[k].Step(f, kSr)) + 0.3f * Sine(ov[k].Step(f * 2, kSr))) * AttackDecay(nt, 0.003f, 0.12f);
    }
    buf[i] = 0.45f * s;
  }
  return buf;
}

}  // namespace

std::span<const SynthSoundInfo> SoundSynth::All() { return kTable; }

// A value outside the table gets the first row instead of reading past the end, so callers that
// must tell the difference check the range themselves, as Make does.
const SynthSoundInfo& SoundSynth::Info(SynthSound sound) {
  size_t i = size_t(sound);
  return i < kTable.size() ? kTable[i] : kTable[0];
}

// The match is exact, including case, and an unknown name gives nullopt.
std::optional<SynthSound> SoundSynth::FromName(std::string_view name) {
  for (const SynthSoundInfo& info : kTable)
    if (info.name == name) return info.sound;
  return std::nullopt;
}

AudioClip SoundSynth::Make(SynthSound sound) {
  if (size_t(sound) >= kTable.size()) return {};
  return Info(sound).music ? MakeMusic(sound) : MakeEffect(sound);
}

AudioClip SoundSynth::MakeEffect(SynthSound sound) {
  std::vector<float> buf;
  // Kept by the sounds that set no peak of their own: pistol, rifle, impact, bite and scream.
  float peak = 0.8f;
  switch (sound) {
    case SynthSound::UiClick: buf = Click(); peak = 0.5f; break;
    case SynthSound::PistolShot:
      buf = Shot({0.35f, 0.05f, 6000, 700, 0.05f, 180, 70, 0.03f, 0.5f, 0.4f, 0.1f, 0.1f, 101});
      break;
    case SynthSound::RifleShot:
      buf = Shot({0.3f, 0.035f, 9000, 1200, 0.03f, 240, 90, 0.02f, 0.35f, 0.7f, 0.08f, 0.1f, 102});
      break;
    case SynthSound::ShotgunShot:
      buf = Shot({0.7f, 0.11f, 4000, 350, 0.1f, 110, 40, 0.05f, 0.8f, 0.5f, 0.2f, 0.25f, 103});
      peak = 0.9f;
      break;
    case SynthSound::SniperShot:
      buf = Shot({1.1f, 0.04f, 11000, 900, 0.04f, 150, 50, 0.04f, 0.6f, 0.9f, 0.35f, 0.35f, 104});
      peak = 0.9f;
      break;
    case SynthSound::CannonShot:
      // Read against ShotRecipe: 1.5 s long, noise closing from 2500 to 120 Hz, body falling from
      // 75 to 28 Hz, and the longest and loudest tail setting of the five guns.
      buf = Shot({1.5f, 0.25f, 2500, 120, 0.2f, 75, 28, 0.15f, 1.2f, 0.3f, 0.45f, 0.5f, 105});
      peak = 0.95f;
      break;
    case SynthSound::LaserShot: buf = Laser(); peak = 0.6f; break;
    case SynthSound::FlameHiss: buf = Hiss(300, 2500, 9, 0.25f, 0.f, 201); peak = 0.55f; break;
    case SynthSound::WaterSpray: buf = Hiss(1500, 9000, 13, 0.15f, 0.15f, 202); peak = 0.5f; break;
    case SynthSound::Explosion: buf = Explosion(); peak = 0.95f; break;
    case SynthSound::Impact: buf = Thud(0.3f, 140, 50, 0.06f, 900, 0.4f, 301); break;
    case SynthSound::Footstep: buf = Thud(0.16f, 95, 60, 0.025f, 1600, 0.8f, 302); peak = 0.5f; break;
    case SynthSound::MonsterBite: buf = Bite(); break;
    case SynthSound::MonsterScream: buf = Scream(); break;
    case SynthSound::Pickup: buf = Chime(); peak = 0.6f; break;
    case SynthSound::Reload: buf = Mechanism(0.7f, {{0.05f, 1900, 0.8f}, {0.45f, 1500, 1.f}}, 0.f, 401); peak = 0.5f; break;
    case SynthSound::ReloadEmpty:
      buf = Mechanism(1.f, {{0.05f, 1900, 0.8f}, {0.45f, 1500, 1.f}, {0.8f, 2300, 0.9f}}, 0.f, 402);
      peak = 0.5f;
      break;
    case SynthSound::FireEmpty: buf = Mechanism(0.12f, {{0.f, 2600, 1.f}}, 0.f, 403); peak = 0.4f; break;
    case SynthSound::Bolt: buf = Mechanism(0.6f, {{0.02f, 1200, 0.9f}, {0.3f, 1700, 1.f}}, 0.f, 404); peak = 0.5f; break;
    case SynthSound::Holster: buf = Mechanism(0.5f, {{0.35f, 1100, 0.6f}}, 0.4f, 405); peak = 0.4f; break;
    // Here the rustle (0.9) outweighs the faint tick (0.3), so the same generator gives a swish of
    // cloth rather than a click.
    case SynthSound::GrenadeThrow: buf = Mechanism(0.45f, {{0.3f, 900, 0.3f}}, 0.9f, 407); peak = 0.4f; break;
    case SynthSound::Melee: buf = Mechanism(0.4f, {{0.2f, 700, 1.f}}, 0.8f, 408); peak = 0.5f; break;
    case SynthSound::Unholster: buf = Mechanism(0.5f, {{0.1f, 1300, 0.6f}}, 0.4f, 406); peak = 0.4f; break;
    // A sound without a case, such as a music track, leaves with an empty clip before any
    // levelling.
    default: return {};
  }
  Normalize(buf, peak);
  // One-shots get short fades so that a cut waveform does not click. Loops skip them, as a dip at
  // both ends would be heard on every repeat.
  if (!Info(sound).loops) FadeEdges(buf, 1, kSr, 0.0005f, 0.01f);
  return AudioClip(std::string(Info(sound).name), std::move(buf), 1, kSampleRate);
}

}  // namespace eng
