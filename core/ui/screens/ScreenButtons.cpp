#include "core/ui/screens/ScreenButtons.h"

#include "core/audio/AudioManager.h"

void PlayClickSound() {
  if (AudioManager* a = AudioManager::Ins()) a->PlaySFX(SFXType::ButtonClick);
}
