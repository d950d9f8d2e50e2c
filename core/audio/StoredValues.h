#pragma once
// The one list of what the game keeps between runs outside presets and uploaded pictures:
// every key with its store, type and default. Settings screens, managers and the other parts of
// the game read and write these values only through here, so a key or a default is written once.
//
// Two stores are used: the key-value save store (JSON in the default save file) for the
// switches, the beam colour, map locks and character figures; stored settings for sensitivity,
// version and the rating answer. A stored value of the wrong kind reads as its default.
#include <string>

#include "core/level/MapType.h"
#include "engine/core/Math.h"

class StoredValues {
 public:
  // --- keys (save store, default file) ---
  static constexpr const char* kVolumeSetting = "VolumeSetting";
  static constexpr const char* kMusicSetting = "MusicSetting";
  static constexpr const char* kBombImpact = "BombImpact";
  static constexpr const char* kPhysGunColor = "PhysGunColor";
  /// Followed by the map's label ("MapLockedDesert").
  static constexpr const char* kMapLockedPrefix = "MapLocked";
  /// List of rows, written and read by the data manager.
  static constexpr const char* kCharacterData = "CharacterData";
  // --- keys (stored settings) ---
  static constexpr const char* kSensitivity = "Sensitivity";
  static constexpr const char* kGameVersion = "GameVersion";
  static constexpr const char* kRateGame = "RateGame";

  // --- defaults ---
  static constexpr bool kDefaultVolumeSetting = true;
  static constexpr bool kDefaultMusicSetting = true;
  static constexpr bool kDefaultBombImpact = true;
  static constexpr float kDefaultSensitivity = 0.3f;
  static constexpr int kDefaultRateGame = 0;

  /// Whether sound is on ("VolumeSetting", true when absent).
  static bool VolumeSetting();
  static void SetVolumeSetting(bool on);
  /// Whether music is on ("MusicSetting", true when absent).
  static bool MusicSetting();
  static void SetMusicSetting(bool on);
  /// Whether bomb blasts push the player ("BombImpact", true when absent).
  static bool BombImpact();
  static void SetBombImpact(bool on);

  /// The physics gun's beam colour; `pickerDefault` (the picker's own default) when absent or
  /// unreadable. Stored as {"r","g","b","a"}, each 0 to 1.
  static eng::Color PhysGunColor(const eng::Color& pickerDefault);
  static void SetPhysGunColor(const eng::Color& color);

  /// The save-store key of a map's lock: "MapLocked" + the map's label.
  static std::string MapLockedKey(MapType map);
  /// Whether the map is locked; `authoredDefault` when never stored.
  static bool MapLocked(MapType map, bool authoredDefault);
  static void SetMapLocked(MapType map, bool locked);

  /// Look sensitivity 0 to 1 ("Sensitivity", 0.3 when absent; a stored value that is not a
  /// finite number reads as 0.3, one outside 0..1 is clamped).
  static float Sensitivity();
  static void SetSensitivity(float value);
  /// The version whose character figures are saved ("GameVersion", empty when absent).
  static std::string GameVersion();
  static void SetGameVersion(const std::string& version);
  /// The rating popup's answer ("RateGame", 0 when absent).
  static int RateGame();
  static void SetRateGame(int value);
};
