/*
 * Turns map layouts into scene objects and supplies LevelLoader with one template per MapType. A
 * template's builder fetches the layout, calls Build, then runs the steps added with AddMapStep.
 * Layouts, load errors and navigation data are cached by type, so repeated instances of a map
 * share them until ClearCache. Registered behaviours take part twice: Validate lets them refuse a
 * layout before loading, and Build runs them last.
 */
#include "core/level/MapBuilder.h"

#include <vector>

#include <map>

#include "core/level/LevelLoader.h"
#include "core/level/Map.h"
#include "core/level/MapLook.h"
#include "core/level/layout/MapLayoutLoader.h"
#include "core/level/layout/MapNavigation.h"
#include "core/level/layout/PrimitiveMeshes.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace MapBuilder {
namespace {

using PrimitiveMeshes::LocalTriangles;
using PrimitiveMeshes::MeshMatrix;
using PrimitiveMeshes::UnitMesh;


// With layout and error both empty, loading has not been tried. A non-empty error marks a failed
// load, which is not repeated. navTried does the same for navigation, where a failure leaves nav
// null.
struct CacheEntry {
  std::optional<MapLayout> layout;
  std::string error;
  std::shared_ptr<eng::NavMeshData> nav;
  bool navTried = false;
};

// The static is created on first call, so behaviours can be registered even during another file's
// static initialisation. The other accessors of this kind work the same way.
std::map<MapType, std::vector<MapBehaviour>>& Behaviours() {
  static std::map<MapType, std::vector<MapBehaviour>> b;
  return b;
}

std::map<MapType, CacheEntry>& Cache() {
  static std::map<MapType, CacheEntry> c;
  return c;
}

std::string& NavCacheFolder() {
  static std::string folder;
  return folder;
}

int LayerOf(MapLayer l) {
  switch (l) {
    case MapLayer::Ground: return eng::Layers::Define("Ground");
    case MapLayer::Wall: return eng::Layers::Define("Wall");
    default: return 0;
  }
}

void AddCollider(eng::GameObject& parent, const MapPrimitive& p, int index) {
  eng::Scene* scene = parent.GetScene();
  eng::GameObject* go = scene->CreateGameObject("Collider" + std::to_string(index), &parent.transform());
  go->SetLayer(LayerOf(p.layer));
  if (!p.tag.empty()) go->SetTag(p.tag);
  go->transform().SetPosition(p.position);
  go->transform().SetRotation(eng::QuatFromEuler(p.rotation));
  eng::Collider* c = nullptr;
  switch (p.shape) {
    case PrimitiveShape::Box: c = go->AddComponent<eng::BoxCollider>(eng::Vec3(0), p.size); break;
    case PrimitiveShape::Plane:
      // A plane has no thickness, so its collider is a box 0.1 high with its centre at -0.05. It
      // spans -0.1 to 0, which puts the top face on the plane itself.
      c = go->AddComponent<eng::BoxCollider>(eng::Vec3(0, -0.05f, 0), eng::Vec3(p.size.x, 0.1f, p.size.z));
      break;
    // size.x is the diameter: 3 gives a radius of 1.5. The y and z sizes are not used.
    case PrimitiveShape::Sphere: c = go->AddComponent<eng::SphereCollider>(p.size.x * 0.5f); break;
    default: {
      // Shapes without a matching primitive collider get one made from their own triangles.
      std::vector<eng::Vec3> v;
      std::vector<int> i;
      LocalTriangles(p, v, i);
      auto* mc = go->AddComponent<eng::MeshCollider>();
      mc->SetMesh(std::move(v), std::move(i));
      c = mc;
    }
  }
  if (p.trigger) c->SetTrigger(true);
}

// With `keep`, the data is looked for in and written to the cache folder (the maps' own layouts).
std::shared_ptr<eng::NavMeshData> BuildNav(const MapLayout& layout, bool keep) {
  const eng::NavGeometry nav = MapNavGeometry(layout);
  const eng::NavBuildSettings settings = MapNavSettings(layout);
  const std::string name = eng::EnumName(layout.type);
  // The key is derived from geometry and settings, written with the data and handed to
  // Deserialize, so a file kept from a different layout can be refused and built again.
  const uint64_t key = eng::NavMeshBuilder::Key(nav, settings);
  // An empty path turns off both reading and writing. With the folder "NavCache/", BigCity is kept
  // as "NavCache/BigCity.nav".
  const std::string path = !keep || NavCacheFolder().empty() ? std::string() : NavCacheFolder() + name + ".nav";
  if (!path.empty())
    if (auto bytes = eng::AtomicFile::Read(path)) {
      std::string why;
      if (auto data = eng::NavMeshData::Deserialize(*bytes, key, &why)) return data;
      eng::Log::Warning("Map " + name + ": kept navigation data " + why + "; building it again");
    }
  auto result = eng::NavMeshBuilder::Build(nav, settings);
  if (!result.data) {
    eng::Log::Error("Map " + name + ": navigation build failed: " + result.error);
    return nullptr;
  }
  // The result of the write is not used: the data just built is returned either way.
  if (!path.empty()) eng::AtomicFile::Write(path, result.data->Serialize(key));
  return result.data;
}

}  // namespace

// The pointer leads into the cache and stays valid until ClearCache; adding other types does not
// move it. `error` is written only on failure.
const MapLayout* Layout(MapType type, std::string* error) {
  CacheEntry& e = Cache()[type];
  if (!e.layout && e.error.empty()) {
    e.layout = LoadMapLayout(type, &e.error);
    // A failure must leave some text behind, or the next call would take the layout for untried
    // and read it again.
    if (!e.layout && e.error.empty()) e.error = "Maps/" + eng::EnumName(type) + ".json: could not be read";
  }
  if (!e.layout && error) *error = e.error;
  return e.layout ? &*e.layout : nullptr;
}

std::shared_ptr<eng::NavMeshData> NavigationData(MapType type) {
  CacheEntry& e = Cache()[type];
  if (!e.navTried) {
    // Set before the build, so a failed build is not repeated for every new instance; later calls
    // return null straight away.
    e.navTried = true;
    if (const MapLayout* layout = Layout(type)) e.nav = BuildNav(*layout, true);
  }
  return e.nav;
}

// Layout pointers handed out earlier dangle after this. Navigation data held by live maps survives
// through its shared pointer.
void ClearCache() { Cache().clear(); }

void SetNavigationCacheFolder(const std::string& folder) {
  // "NavCache" becomes "NavCache/", so names can simply be appended. An empty folder stays empty,
  // which switches the files off.
  NavCacheFolder() = folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// Skips the folder because files are named by map type alone, and a caller's own layout would
// replace the data of the map with that type.
std::shared_ptr<eng::NavMeshData> BuildNavigation(const MapLayout& layout) { return BuildNav(layout, false); }

void RegisterMapBehaviour(MapType type, MapBehaviour behaviour) { Behaviours()[type].push_back(std::move(behaviour)); }

bool Validate(MapType type, std::string* error) {
  std::string why;
  const MapLayout* layout = Layout(type, &why);
  if (layout)
    for (const MapBehaviour& b : Behaviours()[type]) {
      if (!b.validate) continue;
      // An empty string means accepted. The first refusal ends the loop, and its text becomes the
      // error.
      why = b.validate(*layout);
      if (!why.empty()) break;
    }
  if (error) *error = why;
  return layout && why.empty();
}

void Build(eng::GameObject& root, const MapLayout& layout) {
  eng::Scene* scene = root.GetScene();
  root.transform().SetLocalScale(eng::Vec3(layout.scale));
  Map* map = root.AddComponent<Map>();
  map->IsDestroyOnClose = layout.isDestroyOnClose;
  // Fetched by type, so it comes from the cached layout of that type, not from the `layout`
  // argument.
  map->navigationData = NavigationData(layout.type);

  MapLook* look = root.AddComponent<MapLook>();
  look->fog = layout.fog;
  look->ambient = layout.ambient;
  look->sky = layout.sky;
  look->boundsMin = layout.boundsMin;
  look->boundsMax = layout.boundsMax;

  // Visible geometry merged into one mesh per 64 x 64 area, so the renderer culls by area and
  // draws a map in a handful of calls.
  static const eng::MaterialPtr kVertexColour = std::make_shared<eng::Material>(eng::Color::White(), "MapVertexColour");
  std::map<std::pair<int, int>, eng::Mesh> chunks;
  eng::GameObject* colliders = scene->CreateGameObject("Colliders", &root.transform());
  int index = 0;
  for (const MapPrimitive& p : layout.primitives) {
    if (p.visible) {
      // floor keeps areas equal across zero: x = -10 falls in area -1 and x = 10 in area 0, where
      // a plain int cast would put both in 0. The whole primitive goes by its position, even if it
      // reaches into a neighbouring area.
      auto key = std::make_pair(int(std::floor(p.position.x / 64.f)), int(std::floor(p.position.z / 64.f)));
      chunks[key].Append(UnitMesh(p.shape), MeshMatrix(p), p.color);
    }
    if (p.collider) AddCollider(*colliders, p, index);
    // Counts primitives without a collider too, so "Collider7" is the layout's primitive at index
    // 7.
    ++index;
  }
  eng::GameObject* meshes = scene->CreateGameObject("Meshes", &root.transform());
  for (auto& [key, mesh] : chunks) {
    eng::GameObject* go = scene->CreateGameObject("Chunk", &meshes->transform());
    go->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Mesh>(std::move(mesh)), kVertexColour);
  }

  eng::GameObject* spawns = scene->CreateGameObject("SpawnPoints", &root.transform());
  for (size_t i = 0; i < layout.spawnPoints.size(); ++i) {
    eng::GameObject* sp = scene->CreateGameObject("SpawnPoint" + std::to_string(i), &spawns->transform());
    sp->transform().SetPosition(layout.spawnPoints[i].position);
    sp->transform().SetRotation(eng::QuatFromEuler({0, layout.spawnPoints[i].yaw, 0}));
    // Added in layout order, because the index in this list is the spawn serial that callers pass.
    map->playerSpawnPos.push_back(sp);
  }

  eng::GameObject* markers = scene->CreateGameObject("Markers", &root.transform());
  eng::Mesh lights;
  for (const MapMarker& m : layout.markers) {
    eng::GameObject* mk = scene->CreateGameObject(m.name, &markers->transform());
    mk->transform().SetPosition(m.position);
    mk->transform().SetRotation(eng::QuatFromEuler({0, m.yaw, 0}));
    // The marker object is made for any name. These ones also add a thin box to a single mesh, so
    // all the lamps share one renderer and one glowing material.
    if (m.name == "CeilingLight")
      lights.Append(UnitMesh(PrimitiveShape::Box),
                    glm::translate(eng::Mat4(1), m.position) * glm::scale(eng::Mat4(1), eng::Vec3(1.6f, 0.05f, 0.6f)),
                    eng::Color(1, 0.98f, 0.85f));
  }
  if (lights.TriangleCount() > 0) {
    auto glow = std::make_shared<eng::Material>(eng::Color::White(), "CeilingLight");
    glow->emission = eng::Color(0.9f, 0.88f, 0.7f);
    eng::GameObject* go = scene->CreateGameObject("CeilingLights", &root.transform());
    go->AddComponent<eng::MeshRenderer>(std::make_shared<eng::Mesh>(std::move(lights)), glow)->castShadows = false;
  }
  // Runs last, so a behaviour finds the Map component, colliders, spawn points and markers already
  // in place.
  for (const MapBehaviour& b : Behaviours()[layout.type])
    if (b.build) b.build(root, layout);
}

namespace {
std::vector<MapStep>& MapSteps() {
  static std::vector<MapStep> steps;
  return steps;
}
}  // namespace

// Steps run in the order added, for each map type, after Build. The list is read when a map is
// instantiated, so a step added after RegisterTemplates still applies to later instances.
void AddMapStep(MapStep step) { MapSteps().push_back(std::move(step)); }

void RegisterTemplates(LevelLoader& loader) {
  for (const auto& e : eng::EnumEntries<MapType>()) {
    MapType type = e.value;
    // Nothing is read from disk by this registration: the layout is fetched when the template is
    // instantiated or validated. If it fails then, the root is left without a Map component, which
    // LevelLoader::Instantiate reports.
    const eng::Template* tpl = eng::Templates::Add(
        "Map_" + std::string(e.label),
        [type](eng::GameObject& root, const eng::Template&) {
          std::string error;
          if (const MapLayout* layout = Layout(type, &error)) {
            Build(root, *layout);
            for (const MapStep& step : MapSteps()) step(root, type);
          } else
            eng::Log::Error(error);
        },
        {{"map", std::string(e.label)}});
    loader.maps[type] = tpl;
  }
  // The template data above carries no spawnPointCount, so for a map without a live instance this
  // is the check that bounds the serial before LevelLoader changes anything.
  loader.validateMap = [](MapType type, int serial) {
    std::string error;
    if (!Validate(type, &error)) {
      eng::Log::Error(error);
      return false;
    }
    // Not null here, because Validate has just succeeded with the same cached layout.
    const MapLayout* layout = Layout(type);
    if (serial < 0 || serial >= int(layout->spawnPoints.size())) {
      eng::Log::Error("Map " + eng::EnumName(type) + " has no spawn point " + std::to_string(serial));
      return false;
    }
    return true;
  };
}

}  // namespace MapBuilder
