#pragma once
// Draws a mesh at its object's transform with one material per submesh (the last material
// serves any further submeshes). Materials are shared by default; Materials() gives this object
// its own copies first. An override material (the frozen look) replaces every slot while set,
// without losing the object's own materials.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) { sharedMaterials_.push_back(std::move(material)); }

  const MeshPtr& GetMesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  /// The shared materials (changing one changes every object that uses it).
  const std::vector<MaterialPtr>& SharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> mats);
  /// The first shared material (null when none).
  MaterialPtr SharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0]; }
  void SetSharedMaterial(MaterialPtr m, size_t slot = 0);

  /// This object's own materials: copies of the shared ones are made on first call, after
  /// which changes affect only this object.
  const std::vector<MaterialPtr>& Materials();
  /// The object's own first material (see Materials()).
  Material* GetMaterial();

  /// Draws every slot with m while set (null: back to the object's own materials).
  void SetOverrideMaterial(MaterialPtr m) { override_ = std::move(m); }
  const MaterialPtr& OverrideMaterial() const { return override_; }
  /// The material drawn for a submesh, taking the override into account; may be null.
  const Material* MaterialForSubmesh(size_t i) const;

  bool castShadows = true;
  bool receiveShadows = true;

  /// World-space bounds of the mesh at the current transform.
  Bounds WorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int slot_ = -1;
  MeshPtr mesh_;
  std::vector<MaterialPtr> sharedMaterials_;
  bool ownsCopies_ = false;
  MaterialPtr override_;
};

}  // namespace eng
