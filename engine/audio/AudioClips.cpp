/*
 * Finds clips by name in one shared table and fills it on demand. A name that is not in the table
 * is mapped to a synthesised sound, which the other Get makes and stores. Both look in the table
 * first, so a clip registered under a synthesised name takes its place until it is removed.
 */
#include "engine/audio/AudioClips.h"

#include <map>

#include "engine/core/Log.h"

namespace eng {

namespace {
// std::less<> lets find take a string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Table() {
  static std::map<std::string, AudioClipPtr, std::less<>> table;
  return table;
}
}  // namespace

AudioClipPtr AudioClips::Get(std::string_view name) {
  auto& table = Table();
  if (auto it = table.find(name); it != table.end()) return it->second;
  if (auto sound = SoundSynth::FromName(name)) return Get(*sound);
  Log::Warning("Audio clip not found: " + std::string(name));
  return nullptr;
}

AudioClipPtr AudioClips::Get(SynthSound sound) {
  if (size_t(sound) >= size_t(SynthSound::Count)) return nullptr;
  const std::string_view name = SoundSynth::Info(sound).name;
  auto& table = Table();
  if (auto it = table.find(name); it != table.end()) return it->second;
  Log::Debug("audio", "synthesising " + std::string(name));
  auto clip = std::make_shared<const AudioClip>(SoundSynth::Make(sound));
  table.emplace(std::string(name), clip);
  return clip;
}

void AudioClips::Register(std::string name, AudioClipPtr clip) {
  if (!clip) {
    Table().erase(name);
    return;
  }
  Table()[std::move(name)] = std::move(clip);
}

bool AudioClips::Has(std::string_view name) {
  // Answers without synthesising anything, so a true result may still mean work for the first Get.
  return Table().find(name) != Table().end() || SoundSynth::FromName(name).has_value();
}

size_t AudioClips::LoadedCount() { return Table().size(); }

void AudioClips::Preload() {
  for (const SynthSoundInfo& info : SoundSynth::All()) Get(info.sound);
}

void AudioClips::Clear() { Table().clear(); }

}  // namespace eng
