#pragma once
// The backroom round's authored content (resources/Data/BackroomRound.json): the two count
// lengths, the respawn delay, the nextbot kinds and what each spawn point sends out. The spawn
// points stand at the map's "NextbotSpawn" markers, in order.
//
//   {
//     "prepareCountdown": 10,          seconds before the round starts (> 0)
//     "gameplayCountdown": 180,        seconds of the round (at least 147: the first key's mark)
//     "respawnTime": 20,               seconds before a dead nextbot is replaced (>= 0)
//     "kinds": {"NextbotGrin01": {"shatters": false, "viewRadius": 14}, ...},
//     "spawnPoints": [{"spawnableEnemies": ["NextbotGrin01", ...], "guard": false}, ...]
//   }
//
// A kind is a NextbotType label; every spawn point lists at least one kind of "kinds", and
// there are as many spawn points as the map has "NextbotSpawn" markers.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/NextbotType.h"

struct BackroomKindData {
  /// Breaks into pieces when it dies (else it lies there 5 s).
  bool shatters = false;
  /// How far its sensor sees.
  float viewRadius = 14;
};

struct BackroomSpawnData {
  std::vector<NextbotType> enemies;
  /// Its nextbots guard the point until the chase phase.
  bool guard = false;
};

struct BackroomRoundData {
  static constexpr const char* kResource = "Data/BackroomRound.json";
  /// The shortest gameplay count that still shows the first key after the start.
  static constexpr float kFirstKeyMark = 147;

  float prepareCountdown = 10;
  float gameplayCountdown = 180;
  float respawnTime = 20;
  std::map<NextbotType, BackroomKindData> kinds;
  std::vector<BackroomSpawnData> spawnPoints;

  /// Reads and checks the content; nothing, with *error naming the source and field, when bad.
  /// `spawnMarkers` is the number of "NextbotSpawn" markers the map has (-1: not checked).
  static std::optional<BackroomRoundData> FromJson(const nlohmann::json& doc, const std::string& source,
                                                   int spawnMarkers, std::string* error);
  /// The resource file, read once per run (tests may pass another text to FromJson).
  static const BackroomRoundData* Load(int spawnMarkers, std::string* error);
  /// Forgets the cached file (tests).
  static void ClearCache();
};

/// Template name of a backroom nextbot of a kind ("Backroom_NextbotGrin01", "…_Guard").
std::string BackroomNextbotTemplateName(NextbotType kind, bool guard);
