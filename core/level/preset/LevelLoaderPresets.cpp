// The level loader's presets: saving the registry with a thumbnail, checking and loading a
// record. Storage details live in PresetStore.
#include "core/camera/SkyboxManager.h"
#include "core/data/DataManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/preset/PresetStore.h"
#include "core/types/ISpawnable.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

// An empty image is a valid answer here: without a scene or main camera, PresetStore::Save gets no
// picture and writes the record alone. A missing thumbnail therefore does not stop a save.
eng::Image LevelLoader::CaptureCurrentScreen() const {
  eng::Image out;
  eng::Scene* scene = GetScene();
  eng::Camera* camera = scene ? eng::Camera::Main(*scene) : nullptr;
  if (!camera) return out;
  std::string err;
  if (!eng::CaptureCamera(*camera, PresetStore::kThumbWidth, PresetStore::kThumbHeight, out, &err))
    eng::Log::Info("preset thumbnail not captured: " + err);
  return out;
}

std::string LevelLoader::GetTexturePath(const std::string& key) {
  // The whole record is parsed to get one field, so a record that fails the check yields an empty
  // path even when it names a thumbnail.
  PresetRecordCheck c = PresetStore::Check(key);
  return c.ok ? c.data.previewTexturePath : std::string();
}

LevelLoader::PresetResult LevelLoader::SavePreset(const std::string& saveKey) {
  PresetResult r;
  // Everything after this uses the cleaned name, so "  Town " and "Town" write to the same record.
  const std::string name = PresetNames::Clean(saveKey);
  if (name.empty()) {
    r.error = "a saved scene needs a name";
    return r;
  }
  JSONPresetData data;
  data.mapType = eng::EnumName(_currentLevelType);
  for (ISpawnable* s : SpawnedObjects()) {
    JSONObject o;
    o.objectID = eng::EnumName(s->Type());
    eng::Vec3 p = s->Tf().Position();
    o.positionX = p.x;
    o.positionY = p.y;
    o.positionZ = p.z;
    o.scale = s->Tf().LocalScale().x;
    // Objects without an uploaded image leave the optional empty, which PresetToJson writes as
    // null.
    if (const UploadedImageData* img = s->UploadImageData()) o.uploadImageData = *img;
    data.spawnedObjects.push_back(std::move(o));
  }
  PresetStore::SaveResult saved = PresetStore::Save(name, std::move(data), CaptureCurrentScreen());
  if (!saved.ok) {
    r.error = saved.error;
    eng::Log::Error("preset " + name + " not saved: " + saved.error);
    return r;
  }
  eng::Log::Info("Saved preset " + name + " (" + std::to_string(SpawnedObjects().size()) + " objects)");
  r.ok = true;
  return r;
}

LevelLoader::PresetResult LevelLoader::CheckPreset(const std::string& presetName) const {
  PresetResult r;
  PresetRecordCheck c = PresetStore::Check(presetName);
  if (!c.ok) {
    r.error = c.error;
    return r;
  }
  // The record check knows only labels and the sandbox rule; whether this loader has the map is
  // decided here.
  if (!maps.contains(c.map)) {
    r.error = "its map is not available";
    return r;
  }
  r.ok = true;
  return r;
}

LevelLoader::PresetResult LevelLoader::LoadPreset(const std::string& presetName) {
  PresetResult r;
  PresetRecordCheck c = PresetStore::Check(presetName);
  // When the check failed, c.map still holds its default value, so c.ok must be tested before the
  // map is looked up.
  if (!c.ok || !maps.contains(c.map)) {
    r.error = c.ok ? "its map is not available" : c.error;
    eng::Log::Warning("preset " + presetName + " cannot be loaded: " + r.error);
    return r;
  }
  // The map is checked before the body changes: a map that cannot load leaves everything as is.
  if (validateMap && !validateMap(c.map, 0)) {
    r.error = "its map could not be loaded";
    return r;
  }
  // The player is selected before LoadLevel runs, so the early returns for a bad record or a
  // rejected map must stay above this line.
  if (GameManager* gm = GameManager::Ins()) gm->SelectPlayer(c.map, true);
  if (!LoadLevel(c.map, 0)) {
    r.error = "its map could not be loaded";
    return r;
  }
  if (UIManager* ui = UIManager::Ins())
    if (UILoading* loading = ui->OpenUI<UILoading>()) loading->SelectMap(c.map);
  if (SkyboxManager* sky = SkyboxManager::Ins()) sky->SetSkybox(SkyboxManager::SkyFor(c.map));
  // Rows dropped while reading are reported only once the level is loaded; they do not make the
  // load fail.
  for (const std::string& line : c.skipped) eng::Log::Warning("preset " + presetName + ": skipped " + line);
  const DataManager* data = DataManager::Ins();
  int placed = 0;
  for (const JSONObject& o : c.data.spawnedObjects) {
    // Type() can be dereferenced without a test because ReadPresetRecord keeps only rows whose
    // label parses.
    const SpawnItemStat* stat = data ? data->SpawnItemData().GetSpawnItemStat(*o.Type()) : nullptr;
    const eng::Template* tpl = stat ? stat->Template() : nullptr;
    if (!tpl) {
      eng::Log::Warning("preset " + presetName + ": skipped " + o.objectID + " (nothing to place)");
      continue;
    }
    // Only successful placements are counted, so the logged number can be lower than the number of
    // rows. The result is still ok when nothing was placed.
    if (PlaceObject(*tpl, o.GetPosition())) ++placed;
  }
  eng::Log::Info("Loaded preset " + presetName + " on " + c.data.mapType + " (" + std::to_string(placed) + " objects)");
  r.ok = true;
  return r;
}
