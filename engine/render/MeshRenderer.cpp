/*
 * Registers the renderer with the scene's RenderWorld while enabled and resolves its materials and
 * bounds. Shared materials and the object's own copies live in one list, and ownsCopies_ tells
 * which it holds.
 */
#include "engine/render/MeshRenderer.h"

#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void MeshRenderer::OnEnable() { GetScene()->System<RenderWorld>().Add(this); }
void MeshRenderer::OnDisable() { GetScene()->System<RenderWorld>().Remove(this); }

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> mats) {
  sharedMaterials_ = std::move(mats);
  // The new list is shared again, so the next Materials() call must clone it.
  ownsCopies_ = false;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m, size_t slot) {
  if (sharedMaterials_.size() <= slot) sharedMaterials_.resize(slot + 1);
  sharedMaterials_[slot] = std::move(m);
}

const std::vector<MaterialPtr>& MeshRenderer::Materials() {
  if (!ownsCopies_) {
    // Empty slots receive a default material, so no entry is null after cloning.
    for (MaterialPtr& m : sharedMaterials_) m = m ? m->Clone() : std::make_shared<Material>();
    ownsCopies_ = true;
  }
  return sharedMaterials_;
}

Material* MeshRenderer::GetMaterial() {
  if (sharedMaterials_.empty()) sharedMaterials_.push_back(std::make_shared<Material>());
  return Materials()[0].get();
}

const Material* MeshRenderer::MaterialForSubmesh(size_t i) const {
  if (override_) return override_.get();
  if (sharedMaterials_.empty()) return nullptr;
  // With two materials, submeshes 0, 1 and 2 get slots 0, 1 and 1.
  return sharedMaterials_[i < sharedMaterials_.size() ? i : sharedMaterials_.size() - 1].get();
}

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh_) return {transform().Position(), transform().Position()};
  const Bounds& b = mesh_->LocalBounds();
  const Mat4& m = transform().LocalToWorld();
  Bounds out{Vec3(FLT_MAX), Vec3(-FLT_MAX)};
  // The bits of i choose min or max per axis; all eight corners are needed because rotation can
  // make any of them outermost.
  for (int i = 0; i < 8; ++i) {
    Vec3 p((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    Vec3 w = Vec3(m * Vec4(p, 1));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

}  // namespace eng
