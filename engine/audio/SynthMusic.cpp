// The music half of SoundSynth: four short loops written as note lists for a few instruments
// (pad, bass, pluck, bell, drums) and rendered into a stereo buffer. Notes that ring past the end
// wrap round to the start, so each loop repeats without a seam.
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthDsp.h"

namespace eng {

using namespace synth;

namespace {

constexpr float kSr = float(SoundSynth::kSampleRate);

enum class Instrument { Pad, Bass, Pluck, Bell, Kick, Snare, Hat, Rumble };

/// A stereo loop being written: notes are mixed in at their time, wrapping past the end.
class Track {
 public:
  Track(float bpm, int bars, uint32_t seed)
      : beat_(60.f / bpm), frames_(size_t(float(bars) * 4.f * beat_ * kSr)), buf_(frames_ * 2, 0.f), noise_(seed) {}

  float Beat() const { return beat_; }
  float Bar() const { return beat_ * 4; }
  Noise& Rng() { return noise_; }

  /// Adds a note of `inst` at `start` seconds lasting `len` seconds, MIDI pitch, gain and pan
  /// (-1 left … 1 right).
  void Note(Instrument inst, float start, float len, float midi, float gain, float pan = 0) {
    const float f = MidiHz(midi);
    const float tail = TailOf(inst);
    const size_t n = size_t((len + tail) * kSr), at = size_t(start * kSr);
    const float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
    Phase a, b, c;
    LowPass lp;
    HighPass hp;
    for (size_t i = 0; i < n; ++i) {
      float t = float(i) / kSr, s = 0;
      switch (inst) {
        case Instrument::Pad: {  // two detuned saws, softly filtered, slow swell
          float raw = Saw(a.Step(f * 0.997f, kSr)) + Saw(b.Step(f * 1.003f, kSr)) + 0.5f * Sine(c.Step(f * 0.5f, kSr));
          s = lp.Run(raw, 900 + 500 * std::min(1.f, t / len), kSr) * NoteEnv(t, len, 0.25f, tail) * 0.5f;
          break;
        }
        case Instrument::Bass:
          s = lp.Run(Triangle(a.Step(f, kSr)) + 0.4f * Square(b.Step(f, kSr)), 700, kSr) * NoteEnv(t, len, 0.005f, tail);
          break;
        case Instrument::Pluck:
          s = lp.Run(Square(a.Step(f, kSr), 0.35f), 4000 * Decay(t, 0.08f) + 400, kSr) * AttackDecay(t, 0.002f, 0.12f) *
              NoteEnv(t, len, 0.001f, tail);
          break;
        case Instrument::Bell:
          s = (Sine(a.Step(f, kSr)) + 0.5f * Sine(b.Step(f * 2.76f, kSr)) * Decay(t, 0.3f)) * AttackDecay(t, 0.002f, 0.9f);
          break;
        case Instrument::Kick:
          s = Sine(a.Step(Sweep(t, 150, 45, 0.03f), kSr)) * AttackDecay(t, 0.001f, 0.12f) * 1.4f;
          break;
        case Instrument::Snare:
          s = (0.7f * hp.Run(noise_.Next(), 1200, kSr) * Decay(t, 0.07f) + 0.4f * Sine(a.Step(190, kSr)) * Decay(t, 0.04f));
          break;
        case Instrument::Hat:
          s = hp.Run(noise_.Next(), 7000, kSr) * Decay(t, 0.025f) * 0.5f;
          break;
        case Instrument::Rumble:
          s = lp.Run(noise_.Next(), 120, kSr) * NoteEnv(t, len, len * 0.4f, tail) * 6.f;
          break;
      }
      size_t idx = (at + i) % frames_;
      buf_[idx * 2] += s * gl;
      buf_[idx * 2 + 1] += s * gr;
    }
  }

  /// Plays each chord tone in turn, `perBeat` notes a beat, across `beats` beats from `start`.
  void Arpeggio(Instrument inst, float start, int beats, int perBeat, const std::vector<float>& tones, float gain, float spread) {
    int count = beats * perBeat;
    float step = beat_ / float(perBeat);
    for (int i = 0; i < count; ++i) {
      float pan = spread * (float(i % 4) / 1.5f - 1.f);
      Note(inst, start + float(i) * step, step * 0.8f, tones[size_t(i) % tones.size()], gain, pan);
    }
  }

  AudioClip Finish(std::string name) {
    Normalize(buf_, 0.7f);
    return AudioClip(std::move(name), std::move(buf_), 2, SoundSynth::kSampleRate);
  }

 private:
  static float TailOf(Instrument inst) {
    switch (inst) {
      case Instrument::Pad: return 0.6f;
      case Instrument::Bell: return 2.5f;
      case Instrument::Rumble: return 1.f;
      case Instrument::Kick: return 0.5f;
      case Instrument::Snare: return 0.3f;
      default: return 0.08f;
    }
  }

  float beat_;
  size_t frames_;
  std::vector<float> buf_;
  Noise noise_;
};

using Chord = std::vector<float>;

/// Calm and bright: C–G–Am–F with a rolling arpeggio and a soft pulse.
AudioClip Menu() {
  Track tr(110, 4, 1001);
  const Chord chords[] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  const float roots[] = {48, 43, 45, 41};
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = float(bar) * tr.Bar();
    for (float n : chords[bar]) tr.Note(Instrument::Pad, t0, tr.Bar(), n - 12, 0.12f, (n - 64) / 8.f);
    Chord up{chords[bar][0] + 12, chords[bar][1] + 12, chords[bar][2] + 12, chords[bar][1] + 24};
    tr.Arpeggio(Instrument::Pluck, t0, 4, 2, up, 0.18f, 0.5f);
    tr.Note(Instrument::Bass, t0, tr.Beat() * 1.8f, roots[bar], 0.35f);
    tr.Note(Instrument::Bass, t0 + 2 * tr.Beat(), tr.Beat() * 1.8f, roots[bar], 0.3f);
    tr.Note(Instrument::Kick, t0, 0.1f, 0, 0.35f);
    tr.Note(Instrument::Kick, t0 + 2 * tr.Beat(), 0.1f, 0, 0.3f);
    for (int b = 0; b < 4; ++b) tr.Note(Instrument::Hat, t0 + (float(b) + 0.5f) * tr.Beat(), 0.05f, 0, 0.12f, 0.3f);
  }
  return tr.Finish("music_menu");
}

/// Upbeat: Am–F–C–G, four-on-the-floor kick, bouncing octave bass and a sixteenth arpeggio.
AudioClip Sandbox() {
  Track tr(124, 4, 1002);
  const Chord chords[] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
  const float roots[] = {45, 41, 48, 43};
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = float(bar) * tr.Bar();
    for (float n : chords[bar]) tr.Note(Instrument::Pad, t0, tr.Bar(), n - 12, 0.08f, (n - 70) / 10.f);
    tr.Arpeggio(Instrument::Pluck, t0, 4, 4, chords[bar], 0.12f, 0.7f);
    for (int e = 0; e < 8; ++e)
      tr.Note(Instrument::Bass, t0 + float(e) * tr.Beat() * 0.5f, tr.Beat() * 0.4f, roots[bar] + (e % 2 ? 12.f : 0.f), 0.3f);
    for (int b = 0; b < 4; ++b) {
      tr.Note(Instrument::Kick, t0 + float(b) * tr.Beat(), 0.1f, 0, 0.5f);
      if (b % 2) tr.Note(Instrument::Snare, t0 + float(b) * tr.Beat(), 0.1f, 0, 0.35f, -0.1f);
      tr.Note(Instrument::Hat, t0 + (float(b) + 0.5f) * tr.Beat(), 0.05f, 0, 0.2f, 0.4f);
      tr.Note(Instrument::Hat, t0 + (float(b) + 0.75f) * tr.Beat(), 0.05f, 0, 0.08f, 0.4f);
    }
  }
  return tr.Finish("music_sandbox");
}

/// Tension: an A minor drone rubbing against B-flat, a slow heartbeat, a low rumble and stray
/// bell notes placed by the track's own noise.
AudioClip Backroom() {
  Track tr(70, 2, 1003);
  tr.Note(Instrument::Pad, 0, tr.Bar() * 2 - 0.6f, 45, 0.2f, -0.3f);
  tr.Note(Instrument::Pad, 0, tr.Bar() * 2 - 0.6f, 52, 0.12f, 0.3f);
  tr.Note(Instrument::Pad, tr.Bar() * 0.5f, tr.Bar() * 1.2f, 58, 0.07f, 0.6f);  // the rub
  tr.Note(Instrument::Rumble, 0, tr.Bar() * 2 - 1.f, 0, 0.25f);
  const float bells[] = {81, 82, 88, 76};
  for (int bar = 0; bar < 2; ++bar) {
    float t0 = float(bar) * tr.Bar();
    for (int b = 0; b < 4; b += 2) {
      tr.Note(Instrument::Kick, t0 + float(b) * tr.Beat(), 0.1f, 0, 0.45f);  // lub
      tr.Note(Instrument::Kick, t0 + (float(b) + 0.3f) * tr.Beat(), 0.1f, 0, 0.3f);  // dub
    }
    for (int k = 0; k < 3; ++k) {
      float when = t0 + tr.Rng().Unit() * tr.Bar();
      tr.Note(Instrument::Bell, when, 0.2f, bells[size_t(tr.Rng().Unit() * 4) % 4], 0.08f, tr.Rng().Next() * 0.8f);
    }
  }
  return tr.Finish("music_backroom");
}

/// Playful: Dm–Bb–C–A with a staccato bass, a skipping pluck tune and swung hats.
AudioClip PropHunt() {
  Track tr(140, 4, 1004);
  const Chord chords[] = {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}};
  const float roots[] = {38, 34, 36, 33};
  const float tune[] = {0, 2, 1, 2, 0, 1, 2, 1};  // which chord tone, an octave up
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = float(bar) * tr.Bar();
    for (int e = 0; e < 8; ++e) {
      float at = t0 + float(e) * tr.Beat() * 0.5f + (e % 2 ? tr.Beat() * 0.08f : 0.f);  // swing
      if (e % 2 == 0) tr.Note(Instrument::Bass, at, tr.Beat() * 0.25f, roots[bar] + (e % 4 ? 7.f : 0.f), 0.35f);
      tr.Note(Instrument::Pluck, at, tr.Beat() * 0.3f, chords[bar][size_t(tune[e])] + 12, 0.16f, e % 2 ? 0.4f : -0.4f);
      tr.Note(Instrument::Hat, at, 0.04f, 0, e % 2 ? 0.1f : 0.18f, 0.5f);
    }
    tr.Note(Instrument::Kick, t0, 0.1f, 0, 0.45f);
    tr.Note(Instrument::Kick, t0 + 2 * tr.Beat(), 0.1f, 0, 0.4f);
    tr.Note(Instrument::Snare, t0 + tr.Beat(), 0.1f, 0, 0.3f);
    tr.Note(Instrument::Snare, t0 + 3 * tr.Beat(), 0.1f, 0, 0.3f);
    for (float n : chords[bar]) tr.Note(Instrument::Pad, t0, tr.Bar(), n, 0.05f);
  }
  return tr.Finish("music_prophunt");
}

}  // namespace

AudioClip SoundSynth::MakeMusic(SynthSound sound) {
  switch (sound) {
    case SynthSound::MusicMenu: return Menu();
    case SynthSound::MusicSandbox: return Sandbox();
    case SynthSound::MusicBackroom: return Backroom();
    case SynthSound::MusicPropHunt: return PropHunt();
    default: return {};
  }
}

}  // namespace eng
