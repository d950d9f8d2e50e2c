/*
 * Reads the backroom's round settings from a JSON resource and checks them before they are handed
 * out. Load reads and parses the text once, then keeps one checked result per marker count.
 * FromJson does the checking: a broken rule throws, and its catch blocks turn that into an error
 * text and an empty result. Kinds are read before spawn points, because a point may name only
 * kinds already listed. Failures are kept as well, so the resource is read again only after
 * ClearCache.
 */
#include "backroom/BackroomRoundData.h"

#include "engine/core/Resources.h"

namespace {

// Thrown by the checks and caught in FromJson. The field holds the full path, such as
// spawnPoints[2].guard, so the message points at the exact entry.
struct Bad {
  std::string field, why;
};

float Number(const nlohmann::json& doc, const char* field, float fallback) {
  auto it = doc.find(field);
  // Only a missing field takes the fallback; one that is present with another type, null included,
  // is an error.
  if (it == doc.end()) return fallback;
  if (!it->is_number()) throw Bad{field, "expected a number"};
  return it->get<float>();
}

NextbotType Kind(const nlohmann::json& v, const std::string& field) {
  if (!v.is_string()) throw Bad{field, "expected a nextbot kind label"};
  auto kind = eng::EnumParse<NextbotType>(v.get<std::string>());
  if (!kind) throw Bad{field, "unknown nextbot kind '" + v.get<std::string>() + "'"};
  return *kind;
}

}  // namespace

// The guard variant has a template of its own: a kind labelled X gives Backroom_X, or
// Backroom_X_Guard for a guard.
std::string BackroomNextbotTemplateName(NextbotType kind, bool guard) {
  return "Backroom_" + eng::EnumName(kind) + (guard ? "_Guard" : "");
}

std::optional<BackroomRoundData> BackroomRoundData::FromJson(const nlohmann::json& doc, const std::string& source,
                                                             int spawnMarkers, std::string* error) {
  // Starts with the struct's defaults, which are passed as fallbacks below, so a number left out
  // of the document keeps its default.
  BackroomRoundData d;
  try {
    if (!doc.is_object()) throw Bad{"(file)", "expected an object"};
    d.prepareCountdown = Number(doc, "prepareCountdown", d.prepareCountdown);
    // The negated test refuses 0, negative values and NaN alike.
    if (!(d.prepareCountdown > 0)) throw Bad{"prepareCountdown", "must be above 0"};
    d.gameplayCountdown = Number(doc, "gameplayCountdown", d.gameplayCountdown);
    // A countdown equal to the mark passes; a shorter one would start below it and never run
    // through it.
    if (d.gameplayCountdown < kFirstKeyMark)
      throw Bad{"gameplayCountdown", "must be at least 147 s, the first key's mark"};
    d.respawnTime = Number(doc, "respawnTime", d.respawnTime);
    if (d.respawnTime < 0) throw Bad{"respawnTime", "must not be negative"};

    auto kinds = doc.find("kinds");
    if (kinds == doc.end() || !kinds->is_object() || kinds->empty())
      throw Bad{"kinds", "expected an object with at least one nextbot kind"};
    for (const auto& [label, row] : kinds->items()) {
      const std::string field = "kinds." + label;
      // The label is wrapped as a JSON string so that object keys go through the same check as the
      // entries of spawnableEnemies.
      NextbotType kind = Kind(nlohmann::json(label), field);
      if (!row.is_object()) throw Bad{field, "expected an object"};
      BackroomKindData k;
      if (auto s = row.find("shatters"); s != row.end()) {
        if (!s->is_boolean()) throw Bad{field + ".shatters", "expected true or false"};
        k.shatters = s->get<bool>();
      }
      k.viewRadius = Number(row, "viewRadius", k.viewRadius);
      if (!(k.viewRadius > 0)) throw Bad{field + ".viewRadius", "must be above 0"};
      d.kinds[kind] = k;
    }

    auto points = doc.find("spawnPoints");
    // An empty array passes here, unlike empty kinds; it is refused further down when the marker
    // count is above 0.
    if (points == doc.end() || !points->is_array()) throw Bad{"spawnPoints", "expected an array"};
    for (size_t i = 0; i < points->size(); ++i) {
      const nlohmann::json& p = (*points)[i];
      const std::string field = "spawnPoints[" + std::to_string(i) + "]";
      if (!p.is_object()) throw Bad{field, "expected an object"};
      BackroomSpawnData s;
      auto enemies = p.find("spawnableEnemies");
      if (enemies == p.end() || !enemies->is_array() || enemies->empty())
        throw Bad{field + ".spawnableEnemies", "empty: a spawn point needs at least one nextbot kind"};
      for (size_t e = 0; e < enemies->size(); ++e) {
        const std::string ef = field + ".spawnableEnemies[" + std::to_string(e) + "]";
        NextbotType kind = Kind((*enemies)[e], ef);
        if (!d.kinds.contains(kind)) throw Bad{ef, "kind '" + eng::EnumName(kind) + "' is not listed in kinds"};
        // Repeated kinds are kept, so one kind can stand in the list more than once.
        s.enemies.push_back(kind);
      }
      if (auto g = p.find("guard"); g != p.end()) {
        if (!g->is_boolean()) throw Bad{field + ".guard", "expected true or false"};
        s.guard = g->get<bool>();
      }
      d.spawnPoints.push_back(std::move(s));
    }
    // A negative marker count skips this comparison. With 4 markers, 3 entries are refused, since
    // entries and markers must match in number.
    if (spawnMarkers >= 0 && int(d.spawnPoints.size()) != spawnMarkers)
      throw Bad{"spawnPoints", std::to_string(d.spawnPoints.size()) + " entries for " +
                                   std::to_string(spawnMarkers) + " NextbotSpawn markers of the map"};
  } catch (const Bad& b) {
    if (error) *error = source + ": " + b.field + ": " + b.why;
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // Errors raised by the JSON library itself end the same way, but carry its own text instead of
    // a field path.
    if (error) *error = source + ": " + e.what();
    return std::nullopt;
  }
  return d;
}

namespace {
struct Cached {
  bool read = false;
  std::optional<nlohmann::json> doc;
  std::string error;
};
// The static is built at the first call, so it does not depend on the order in which other statics
// are set up.
Cached& Cache() {
  static Cached c;
  return c;
}
}  // namespace

const BackroomRoundData* BackroomRoundData::Load(int spawnMarkers, std::string* error) {
  // Keyed by marker count, because the same document can pass for 4 markers and fail for 3. Map
  // nodes do not move, so a pointer handed out stays valid when other counts are added.
  static std::map<int, std::optional<BackroomRoundData>> parsed;
  Cached& c = Cache();
  if (!c.read) {
    // Set before the read, so a failed read is remembered and not repeated at each call.
    c.read = true;
    parsed.clear();
    auto text = eng::Resources::ReadText(kResource);
    if (!text) {
      c.error = std::string(kResource) + ": could not be read";
    } else {
      // The last argument turns parse exceptions off; invalid text comes back as a discarded
      // value, tested next.
      auto doc = nlohmann::json::parse(*text, nullptr, false);
      if (doc.is_discarded())
        c.error = std::string(kResource) + ": not valid JSON";
      else
        c.doc = std::move(doc);
    }
  }
  if (!c.doc) {
    if (error) *error = c.error;
    return nullptr;
  }
  auto it = parsed.find(spawnMarkers);
  if (it == parsed.end()) {
    std::string why;
    it = parsed.emplace(spawnMarkers, FromJson(*c.doc, kResource, spawnMarkers, &why)).first;
    if (!it->second) c.error = why;
  }
  if (!it->second && error) *error = c.error;
  return it->second ? &*it->second : nullptr;
}

// Resets the document and the read flag only. The parsed results, and pointers into them, last
// until the next Load clears them, so callers must not keep such a pointer past that call.
void BackroomRoundData::ClearCache() { Cache() = {}; }
