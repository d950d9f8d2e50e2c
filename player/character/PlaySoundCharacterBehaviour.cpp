/*
 * Turns state entries of the arms' animator into one-shot sounds. Awake chains a hook onto the
 * animator; on each entry the hook passes the state's hash to OnStateEnter, which matches it
 * against the entries and calls Play directly or through a delayed routine. Play asks ClipFor for
 * a name and sends the clip to the source made in Awake.
 */
#include "player/character/PlaySoundCharacterBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "player/character/Character.h"
#include "player/weapons/Weapon.h"

namespace {
std::string Pick(const std::vector<std::string>& clips) {
  // An empty list gives an empty name, which Play takes as no sound.
  if (clips.empty()) return {};
  return clips[size_t(eng::Random::Range(0, int(clips.size())))];
}
}  // namespace

std::vector<PlaySoundCharacterBehaviour::Entry> PlaySoundCharacterBehaviour::DefaultEntries() {
  // Awake doesn't load this table, so a component stays silent on state entries until its entries
  // are assigned.
  return {{"Grenade Throw", SoundType::GrenadeThrow, 0.1f}, {"Knife Attack", SoundType::Melee, 0.05f},
          {"Holster", SoundType::Holster, 0},         {"Unholster", SoundType::Unholster, 0},
          {"Reload", SoundType::Reload, 0},           {"Reload Empty", SoundType::ReloadEmpty, 0},
          {"Reload Open", SoundType::ReloadOpen, 0},  {"Reload Insert", SoundType::ReloadInsert, 0},
          {"Reload Close", SoundType::ReloadClose, 0}, {"Fire Empty", SoundType::FireEmpty, 0},
          {"Bolt", SoundType::BoltAction, 0.1f}};
}

std::string PlaySoundCharacterBehaviour::ClipFor(SoundType type, const Character& c) {
  const Weapon* w = c.GetEquippedWeapon();
  // This comes before the switch, so the grenade and melee sounds need an equipped weapon too,
  // although their clips belong to the character.
  if (!w) return {};
  switch (type) {
    case SoundType::GrenadeThrow: return Pick(c.audioClipsGrenadeThrow);
    case SoundType::Melee: return Pick(c.audioClipsMelee);
    case SoundType::Holster: return w->clipHolster;
    case SoundType::Unholster: return w->clipUnholster;
    case SoundType::Reload: return w->clipReload;
    case SoundType::ReloadEmpty: return w->clipReloadEmpty;
    case SoundType::ReloadOpen: return w->clipReloadOpen;
    case SoundType::ReloadInsert: return w->clipReloadInsert;
    case SoundType::ReloadClose: return w->clipReloadClose;
    case SoundType::Fire: return w->clipFire;
    case SoundType::FireEmpty: return w->clipFireEmpty;
    case SoundType::BoltAction: return w->clipBoltAction;
  }
  return {};
}

void PlaySoundCharacterBehaviour::Awake() {
  if (!animator) animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
  if (!character) character = gameObject()->GetComponentInParent<Character>();
  // The parents are tried first; the search of the whole hierarchy covers a character that sits
  // elsewhere under the same root.
  if (!character) character = transform().Root()->gameObject()->GetComponentInChildren<Character>(true);
  auto* src = gameObject()->AddComponent<eng::AudioSource>();
  src->playOnAwake = false;
  src->volume = volume;
  src->spatialBlend = spatialBlend;
  source_ = src;
  if (eng::Animator* a = animator.Get()) {
    auto previous = a->onStateEnter;
    // The earlier hook is copied and called first, so its owner keeps getting notices. The handle
    // stands in for a plain pointer because the animator may keep this hook longer than the
    // component lives.
    a->onStateEnter = [previous, h = eng::Handle<PlaySoundCharacterBehaviour>(this)](
                          int layer, const eng::AnimatorStateInfo& state) {
      if (previous) previous(layer, state);
      if (PlaySoundCharacterBehaviour* self = h.Get()) self->OnStateEnter(layer, state.nameHash);
    };
  }
}

eng::AudioSource* PlaySoundCharacterBehaviour::Source() const { return source_.Get(); }

void PlaySoundCharacterBehaviour::OnStateEnter(int, int stateHash) {
  if (!IsActiveAndEnabled()) return;
  for (const Entry& e : entries) {
    // The loop carries on after a match, so several entries for one state each play their sound.
    if (eng::Animator::StringToHash(e.state) != stateHash) continue;
    if (e.delay <= 0) Play(e.soundType);
    else StartCoroutine(IEPlay(e.soundType, e.delay));
  }
}

eng::Routine PlaySoundCharacterBehaviour::IEPlay(SoundType type, float delay) {
  co_await eng::WaitSeconds{delay};
  // The clip is chosen only now, after the wait, so a weapon changed during the delay decides
  // which sound is heard.
  Play(type);
}

void PlaySoundCharacterBehaviour::Play(SoundType type) {
  Character* c = character.Get();
  eng::AudioSource* src = source_.Get();
  if (!c || !src) return;
  std::string name = ClipFor(type, *c);
  if (name.empty()) return;
  // The weapon's handling clips fall back to a synthesised click when no clip of that name is
  // registered, so a missing sound never silences the action.
  eng::AudioClipPtr clip = eng::AudioClips::Has(name) ? eng::AudioClips::Get(name) : eng::AudioClips::Get("ui_click");
  if (!clip) return;
  // Set again for each sound, so changes made to these fields after Awake take effect.
  src->volume = volume;
  src->spatialBlend = spatialBlend;
  src->PlayOneShot(clip);
}
