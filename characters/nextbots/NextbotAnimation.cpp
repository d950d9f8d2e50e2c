/*
 * Reduces character animation to one effect, the fall at death, applied to the face and the cry
 * found in Awake.
 */
#include "characters/nextbots/NextbotAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void NextbotAnimation::Awake() {
  CharacterAnimation::Awake();
  if (!_renderer) _renderer = gameObject()->GetComponentInChildren<eng::Billboard>(true);
  if (!_audioSource) _audioSource = gameObject()->GetComponent<eng::AudioSource>();
}

void NextbotAnimation::ChangeAnim(const std::string& name) {
  // Other names return before currentAnim is written, so it does not record them.
  if (name != "Death") return;
  currentAnim = name;
  if (eng::Billboard* face = _renderer.Get()) eng::TweenLocalRotate(face->transform(), {-90, 0, 0}, 1.f);
  if (eng::AudioSource* a = _audioSource.Get()) a->SetEnabled(false);
}
