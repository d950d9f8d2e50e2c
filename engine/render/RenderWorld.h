/*
 * Keeps one list of plain pointers per component type and owns none of the components. Each
 * component stores its own list index in slot_, with a negative value meaning unlisted, so adding
 * and removing take constant time. Removal changes the list order, so a reader that needs a fixed
 * order must sort a copy.
 */
#pragma once
// The scene's list of everything the renderer draws: cameras, lights and renderers register
// while active-and-enabled, so a frame walks short lists instead of every object.
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class Billboard;

class RenderWorld : public SceneSystem {
 public:
  explicit RenderWorld(Scene& scene) : scene_(scene) {}

  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<MeshRenderer*>& MeshRenderers() const { return meshes_; }
  const std::vector<LineRenderer*>& Lines() const { return lines_; }
  const std::vector<Billboard*>& Billboards() const { return billboards_; }
  Scene& GetScene() const { return scene_; }

  /// Component use, from OnEnable / OnDisable.
  template <class T>
  void Add(T* c) {
    auto& list = ListOf(c);
    if (c->slot_ >= 0) return;
    c->slot_ = int(list.size());
    list.push_back(c);
  }
  template <class T>
  void Remove(T* c) {
    auto& list = ListOf(c);
    int i = c->slot_;
    // Ignores a component that is not listed, so removing twice does no harm.
    if (i < 0 || i >= int(list.size()) || list[i] != c) return;
    // The last entry fills the gap: removing A from A, B, C leaves C, B.
    list[i] = list.back();
    list[i]->slot_ = i;
    list.pop_back();
    // Must come last: when c is itself the last entry, the slot update above has just written i
    // back into it.
    c->slot_ = -1;
  }

 private:
  std::vector<Camera*>& ListOf(Camera*) { return cameras_; }
  std::vector<Light*>& ListOf(Light*) { return lights_; }
  std::vector<MeshRenderer*>& ListOf(MeshRenderer*) { return meshes_; }
  std::vector<LineRenderer*>& ListOf(LineRenderer*) { return lines_; }
  std::vector<Billboard*>& ListOf(Billboard*) { return billboards_; }

  Scene& scene_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
  std::vector<Billboard*> billboards_;
};

}  // namespace eng
