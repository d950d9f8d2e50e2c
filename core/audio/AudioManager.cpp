/*
 * Plays music and interface sounds by two separate routes. For music, currentBGM names the one
 * current source, and a switch stops it before the next starts. Effects borrow a shell from the
 * pool, play on it, and a coroutine hands it back once it falls silent. The volume methods touch
 * no source: they write mixer parameters.
 */
#include "core/audio/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace {

/// The synthesised loop that stands for each track.
eng::SynthSound MusicOf(BGMType type) {
  switch (type) {
    case BGMType::Menu: return eng::SynthSound::MusicMenu;
    case BGMType::Sandbox: return eng::SynthSound::MusicSandbox;
    case BGMType::Backroom: return eng::SynthSound::MusicBackroom;
    case BGMType::HideAndSeek: return eng::SynthSound::MusicPropHunt;
  }
  // Reached only by a value outside the enum, which gets the menu loop.
  return eng::SynthSound::MusicMenu;
}

/// The synthesised sound of each interface sound.
eng::SynthSound EffectOf(SFXType type) {
  switch (type) {
    case SFXType::ButtonClick: return eng::SynthSound::UiClick;
  }
  return eng::SynthSound::UiClick;
}

}  // namespace

eng::AudioMixer& AudioManager::audioMixer() { return eng::Audio::Mixer(); }

void AudioManager::Awake() { MakeDefaultTracks(); }

void AudioManager::MakeDefaultTracks() {
  if (bgms.empty()) {
    for (const auto& e : eng::EnumEntries<BGMType>()) {
      eng::GameObject* go = GetScene()->CreateGameObject("BGM_" + std::string(e.label), &transform());
      auto* src = go->AddComponent<eng::AudioSource>();
      src->playOnAwake = false;
      src->loop = true;
      src->group = eng::MixerGroup::Music;
      // The loop is synthesised when the track first plays (each takes tens of milliseconds).
      bgms.push_back({e.value, src});
    }
  }
  // Checked apart from the tracks, so authored music without authored clips still gets the default
  // effects.
  if (clips.empty())
    for (const auto& e : eng::EnumEntries<SFXType>()) clips.emplace_back(e.value, eng::AudioClips::Get(EffectOf(e.value)));
}

void AudioManager::PlayBGM(BGMType type) {
  for (BGMAudio& bgm : bgms) {
    if (bgm.type != type) continue;
    if (bgm.audioSource == currentBGM) return;
    if (eng::AudioSource* cur = currentBGM.Get())
      if (cur->IsPlaying()) cur->Stop();
    currentBGM = bgm.audioSource;
    if (eng::AudioSource* next = currentBGM.Get()) {
      // An authored clip is kept; a default track is given its loop here once and reuses it on
      // later plays.
      if (!next->clip) next->clip = eng::AudioClips::Get(MusicOf(type));
      next->Play();
    }
    return;
  }
}

void AudioManager::StopBGM() {
  eng::AudioSource* cur = currentBGM.Get();
  if (cur && cur->IsPlaying()) {
    cur->Stop();
    // Without this, PlayBGM would take the stopped track for the current one and refuse to start
    // it again.
    currentBGM.Reset();
  }
}

void AudioManager::PlaySFX(SFXType type) {
  eng::AudioSource* shell = TakeShell();
  if (!shell) return;
  InitSFXAudioSource(*shell, type);
  // Pooled shells are inactive, so the object is switched on before Play.
  shell->gameObject()->SetActive(true);
  shell->Play();
  StartCoroutine(IEReturnShell(shell));
}

eng::AudioClipPtr AudioManager::GetClip(SFXType type) const {
  for (const SFXAudioClip& c : clips)
    if (c.type == type) return c.clip;
  return nullptr;
}

void AudioManager::InitSFXAudioSource(eng::AudioSource& source, SFXType type) const { source.clip = GetClip(type); }

eng::AudioSource* AudioManager::TakeShell() {
  // Shells leave from the front and return at the back, so the longest idle one is reused first.
  // Each entry is removed before it is tested, which also clears dead ones out of the pool.
  while (!sfxShellPool.empty()) {
    eng::Handle<eng::AudioSource> h = sfxShellPool.front();
    sfxShellPool.erase(sfxShellPool.begin());
    // A shell destroyed from outside is simply forgotten.
    if (eng::AudioSource* s = h.Get())
      if (!s->gameObject()->IsDestroyRequested()) return s;
  }
  return MakeShell();
}

eng::AudioSource* AudioManager::MakeShell() {
  eng::GameObject* go = nullptr;
  if (sfxAudioSourceShell) {
    go = GetScene()->Instantiate(*sfxAudioSourceShell, transform().Position(), transform().Rotation(), &transform());
  } else {
    go = GetScene()->CreateGameObject("SFX_Shell", &transform());
    auto* src = go->AddComponent<eng::AudioSource>();
    src->playOnAwake = false;
    src->loop = false;
  }
  auto* src = go ? go->GetComponent<eng::AudioSource>() : nullptr;
  // A template without a source is logged and its instance destroyed at once, so failed attempts
  // leave no stray objects and are not counted. PlaySFX then plays nothing.
  if (!src) {
    eng::Log::Error(Name() + " effect shell template has no AudioSource!");
    if (go) GetScene()->DestroyImmediate(go);
    return nullptr;
  }
  // Set for both kinds of shell, so it overrides whatever group the template carried.
  src->group = sfxMixer;
  ++shellsMade_;
  return src;
}

// Takes a handle because the shell may be destroyed while it plays; the wait then ends and nothing
// goes back to the pool.
eng::Routine AudioManager::IEReturnShell(eng::Handle<eng::AudioSource> shell) {
  while (shell && shell->IsPlaying()) co_await eng::WaitFrame{};
  if (eng::AudioSource* s = shell.Get()) ReturnShell(*s);
}

void AudioManager::ReturnShell(eng::AudioSource& shell) {
  // Dropped so that an idle shell does not keep its last clip alive.
  shell.clip = nullptr;
  shell.gameObject()->SetActive(false);
  sfxShellPool.push_back(&shell);
}

void AudioManager::SetMusicVolume(float value) {
  // Half volume, 0.5, comes out at about -6 dB.
  audioMixer().SetFloat(kBGMVolume, eng::AudioMixer::LinearToDb(value));
}

void AudioManager::SetSFXVolume(float value) {
  audioMixer().SetFloat(kSFXVolume, eng::AudioMixer::LinearToDb(value));
}

// Shares its parameter with SetMusicVolume, so unmuting gives 0 dB and not a level set earlier.
void AudioManager::MuteMusicVolume() { audioMixer().SetFloat(kBGMVolume, kMutedDb); }
void AudioManager::UnmuteMusicVolume() { audioMixer().SetFloat(kBGMVolume, kUnmutedDb); }
void AudioManager::MuteSFXVolume() { audioMixer().SetFloat(kSFXVolume, kMutedDb); }
void AudioManager::UnmuteSFXVolume() { audioMixer().SetFloat(kSFXVolume, kUnmutedDb); }

void AudioManager::RegenSFX() {
  // Appends without clearing. GetClip returns the first match, so existing entries still win over
  // the empty ones added here.
  for (const auto& e : eng::EnumEntries<SFXType>()) clips.emplace_back(e.value, nullptr);
}
