/*
 * Turns a map's JSON text into a MapLayout or an error message. LoadMapLayout finds and reads the
 * resource, then hands the text to ParseMapLayout, which calls Parse and converts its exceptions
 * into an empty result. Parse fills the layout in a fixed order: the palette before the colours
 * that name its entries, the bounds before the spawn points tested against them, and the check for
 * unknown fields after everything has been read. The first fault abandons the whole layout, so no
 * partly filled one is returned.
 */
#include "core/level/layout/MapLayoutLoader.h"

#include "core/level/layout/LayoutExpander.h"
#include "core/level/layout/LayoutJson.h"
#include "engine/core/Resources.h"

namespace {

MapPlacement ReadPlacement(const LayoutJsonValue& v, const std::string& path) {
  LayoutFields f(v, path);
  MapPlacement p{f.Vec3("position"), f.Float("yaw", 0)};
  f.RejectUnknown();
  return p;
}

// The spawn points each map's mode needs: the prop-hunt map has a hunter (0) and a prop (1) side.
size_t RequiredSpawnPoints(MapType type) { return type == MapType::PropHunt ? 2 : 1; }

MapLayout Parse(MapType type, const LayoutJsonValue& doc) {
  MapLayout L;
  L.type = type;
  // The empty path makes top-level fields appear in messages by their bare names, such as "sky".
  LayoutFields f(doc, "");
  L.displayName = f.String("name");
  std::string sky = f.String("sky");
  auto skyType = eng::EnumParse<SkyboxType>(sky);
  if (!skyType) throw LayoutError("sky", "expected Cloud, Desert or Winter, not '" + sky + "'");
  L.sky = *skyType;

  // Must be read before the fog and ambient colours and before expansion, which all look names up
  // in L.palette. Without a palette, those colours have to be given as hex or numbers.
  if (const LayoutJsonValue* pal = f.Find("palette")) {
    if (!pal->is_object()) throw LayoutError("palette", "expected an object of named colours");
    for (auto it = pal->begin(); it != pal->end(); ++it)
      L.palette[it.key()] = LayoutFields::ParseColor(it.value(), "palette." + it.key(), nullptr);
  }
  {
    LayoutFields fog(f.Need("fog"), "fog");
    L.fog.color = fog.Color("color", L.palette);
    L.fog.start = fog.Float("start");
    L.fog.end = fog.Float("end");
    // The strict second comparison also refuses fog with start = end = 50, which would leave no
    // distance to fade over.
    if (!(L.fog.start >= 0 && L.fog.end > L.fog.start)) throw LayoutError("fog", "expected 0 <= start < end");
    fog.RejectUnknown();
  }
  L.ambient = f.Color("ambient", L.palette);
  {
    LayoutFields light(f.Need("light"), "light");
    L.light.on = light.Bool("on", true);
    L.light.intensity = light.Float("intensity");
    L.light.direction = light.Vec3("direction");
    if (!(L.light.intensity >= 0)) throw LayoutError("light.intensity", "must not be negative");
    light.RejectUnknown();
  }
  L.scale = f.Float("scale", 1);
  if (!(L.scale > 0)) throw LayoutError("scale", "must be greater than 0");
  L.isDestroyOnClose = f.Bool("destroyOnClose", false);
  {
    LayoutFields b(f.Need("bounds"), "bounds");
    L.boundsMin = b.Vec3("min");
    L.boundsMax = b.Vec3("max");
    b.RejectUnknown();
    // A box that is flat on one axis is refused too, since each comparison is strict.
    if (!(L.boundsMin.x < L.boundsMax.x && L.boundsMin.y < L.boundsMax.y && L.boundsMin.z < L.boundsMax.z))
      throw LayoutError("bounds", "min must be below max on every axis");
  }

  const LayoutJsonValue& spawns = f.Need("spawnPoints");
  if (!spawns.is_array()) throw LayoutError("spawnPoints", "expected an array");
  for (size_t i = 0; i < spawns.size(); ++i) {
    std::string path = "spawnPoints[" + std::to_string(i) + "]";
    L.spawnPoints.push_back(ReadPlacement(spawns[i], path));
    // Relies on the bounds read above. Points exactly on an edge pass, because InBounds includes
    // its edges.
    if (!L.InBounds(L.spawnPoints.back().position)) throw LayoutError(path + ".position", "outside the bounds");
  }
  // Counted after reading, so an empty array fails here for every map, and a prop-hunt map with a
  // single point is refused as well.
  if (L.spawnPoints.size() < RequiredSpawnPoints(type))
    throw LayoutError("spawnPoints", "this map needs at least " + std::to_string(RequiredSpawnPoints(type)));

  if (const LayoutJsonValue* markers = f.Find("markers")) {
    if (!markers->is_array()) throw LayoutError("markers", "expected an array");
    for (size_t i = 0; i < markers->size(); ++i) {
      std::string path = "markers[" + std::to_string(i) + "]";
      LayoutFields m((*markers)[i], path);
      MapMarker marker{m.String("name"), m.Vec3("position"), m.Float("yaw", 0)};
      if (marker.name.empty()) throw LayoutError(path + ".name", "empty marker name");
      m.RejectUnknown();
      // Authored markers are stored before the expander runs, so they come ahead of the ones it
      // adds.
      L.markers.push_back(marker);
    }
  }

  std::map<std::string, const LayoutJsonValue*> prefabs;
  if (const LayoutJsonValue* pf = f.Find("prefabs")) {
    if (!pf->is_object()) throw LayoutError("prefabs", "expected an object of item lists");
    for (auto it = pf->begin(); it != pf->end(); ++it) {
      if (!it.value().is_array()) throw LayoutError("prefabs." + it.key(), "expected an array of items");
      // Points into doc instead of copying the item list, so doc must outlive the expander. This
      // loop checks only that each prefab is an array, not what its items hold.
      prefabs[it.key()] = &it.value();
    }
  }
  // The expander keeps references to L and prefabs: both must stay in place while it runs, and the
  // palette must already be filled.
  LayoutExpander expander(L, prefabs);
  expander.ExpandList(f.Need("primitives"), "primitives");
  if (L.primitives.empty()) throw LayoutError("primitives", "the map has no primitives");
  // Has to follow the read of "primitives" above, or that field would count as unknown.
  f.RejectUnknown();
  return L;
}

}  // namespace

std::string MapLayoutResource(MapType type) { return "Maps/" + eng::EnumName(type) + ".json"; }

std::optional<MapLayout> ParseMapLayout(MapType type, const std::string& text, const std::string& source,
                                        std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<MapLayout> {
    // The caller may pass a null error when it only needs to know whether parsing worked.
    if (error) *error = source + ": " + what;
    return std::nullopt;
  };
  // With exceptions off, a syntax error gives a discarded value, which the next line tests.
  // Comments in the text are skipped.
  LayoutJsonValue doc = LayoutJsonValue::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) return fail("not valid JSON");
  try {
    return Parse(type, doc);
  } catch (const LayoutError& e) {
    return fail(e.what());
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
}

std::optional<MapLayout> LoadMapLayout(MapType type, std::string* error) {
  const std::string source = MapLayoutResource(type);
  // Tested before any read, so a value outside the enum is reported as "no such map" rather than
  // as an unreadable file.
  if (!eng::EnumIsDefined(type)) {
    if (error) *error = source + ": no such map";
    return std::nullopt;
  }
  std::optional<std::string> text = eng::Resources::ReadText(source);
  if (!text) {
    if (error) *error = source + ": missing or unreadable";
    return std::nullopt;
  }
  // Messages from here on also start with the resource name, because source is passed along.
  return ParseMapLayout(type, *text, source, error);
}
