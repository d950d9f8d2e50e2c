/*
 * Reads and writes the values the game keeps between runs, choosing the store, key and default for
 * each. Booleans and the beam colour go through SaveStore, while sensitivity, version and rating
 * go through StoredSettings. Nothing is cached here, so each call goes to its store.
 */
#include "core/audio/StoredValues.h"

#include <cmath>

#include "engine/core/EnumTable.h"
#include "engine/core/JsonNumbers.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"

namespace {

bool LoadBool(const char* key, bool fallback) { return eng::SaveStore::LoadOr<bool>(key, fallback); }

void SaveBool(const char* key, bool value) { eng::SaveStore::Save(key, value); }

/// A colour channel from the stored object; false when it is missing or not a finite number.
bool ReadChannel(const nlohmann::ordered_json& j, const char* name, float& out) {
  auto it = j.find(name);
  if (it == j.end()) return false;
  auto v = eng::JsonNumber<float>(*it);  // nothing for numbers a float cannot hold
  if (!v) return false;
  // Out-of-range channels are pulled in and not rejected: a stored 1.7 reads as 1.
  out = eng::Clamp01(*v);
  return true;
}

}  // namespace

bool StoredValues::VolumeSetting() { return LoadBool(kVolumeSetting, kDefaultVolumeSetting); }
void StoredValues::SetVolumeSetting(bool on) { SaveBool(kVolumeSetting, on); }

bool StoredValues::MusicSetting() { return LoadBool(kMusicSetting, kDefaultMusicSetting); }
void StoredValues::SetMusicSetting(bool on) { SaveBool(kMusicSetting, on); }

bool StoredValues::BombImpact() { return LoadBool(kBombImpact, kDefaultBombImpact); }
void StoredValues::SetBombImpact(bool on) { SaveBool(kBombImpact, on); }

eng::Color StoredValues::PhysGunColor(const eng::Color& pickerDefault) {
  auto j = eng::SaveStore::Load(kPhysGunColor);
  if (!j || !j->is_object()) return pickerDefault;
  eng::Color c;
  // All four channels must be readable. One bad channel discards the whole colour, so the result
  // never mixes stored and default parts.
  if (!ReadChannel(*j, "r", c.r) || !ReadChannel(*j, "g", c.g) || !ReadChannel(*j, "b", c.b) ||
      !ReadChannel(*j, "a", c.a))
    return pickerDefault;
  return c;
}

// Channels are written as given; the 0 to 1 range is enforced when reading.
void StoredValues::SetPhysGunColor(const eng::Color& color) {
  nlohmann::ordered_json j = {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
  eng::SaveStore::Save(kPhysGunColor, j);
}

std::string StoredValues::MapLockedKey(MapType map) { return kMapLockedPrefix + eng::EnumName(map); }

// The default is supplied by the caller and not saved here, so a map with no stored lock follows
// its authored setting even if that changes later.
bool StoredValues::MapLocked(MapType map, bool authoredDefault) {
  return eng::SaveStore::LoadOr<bool>(MapLockedKey(map), authoredDefault);
}

void StoredValues::SetMapLocked(MapType map, bool locked) { eng::SaveStore::Save(MapLockedKey(map), locked); }

float StoredValues::Sensitivity() {
  float v = eng::StoredSettings::GetFloat(kSensitivity, kDefaultSensitivity);
  // Finiteness is tested before clamping because NaN compares false with everything, so a range
  // check alone cannot be relied on to catch it.
  return std::isfinite(v) ? eng::Clamp01(v) : kDefaultSensitivity;
}

void StoredValues::SetSensitivity(float value) {
  // Applies the same rule as the getter, so 1.5 is stored as 1 and a NaN or infinity as 0.3.
  eng::StoredSettings::SetFloat(kSensitivity, std::isfinite(value) ? eng::Clamp01(value) : kDefaultSensitivity);
}

std::string StoredValues::GameVersion() { return eng::StoredSettings::GetString(kGameVersion, ""); }
void StoredValues::SetGameVersion(const std::string& version) { eng::StoredSettings::SetString(kGameVersion, version); }

int StoredValues::RateGame() { return eng::StoredSettings::GetInt(kRateGame, kDefaultRateGame); }
void StoredValues::SetRateGame(int value) { eng::StoredSettings::SetInt(kRateGame, value); }
