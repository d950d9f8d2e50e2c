/*
 * Divides a mesh into separate objects without slicing any triangle. Cut reads the triangles into
 * a flat list, Split sorts them recursively into groups by their centres, and each group becomes a
 * recentred mesh with a renderer and box collider. The caller must activate the pieces, and
 * explodeForce is not used here.
 */
#include "vehicles/MeshCutter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {
struct Tri {
  eng::Vec3 a, b, c;
  eng::Color color;
  eng::Vec3 Centre() const { return (a + b + c) / 3.f; }
};

// Consumes tris and appends the finished groups to out. Whole triangles change sides, so a piece
// may reach past the dividing plane.
void Split(std::vector<Tri>& tris, int cascades, std::vector<std::vector<Tri>>& out) {
  if (cascades <= 0 || tris.size() < 2) {
    out.push_back(std::move(tris));
    return;
  }
  eng::Vec3 lo(1e9f), hi(-1e9f);
  for (const Tri& t : tris) {
    lo = glm::min(lo, t.Centre());
    hi = glm::max(hi, t.Centre());
  }
  const eng::Vec3 size = hi - lo;
  // Ties go to x first, then y.
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  const float mid = (lo[axis] + hi[axis]) * 0.5f;
  std::vector<Tri> left, right;
  // With centres from 0 to 4 the middle is 2; a centre at exactly 2 goes right.
  for (Tri& t : tris) (t.Centre()[axis] < mid ? left : right).push_back(t);
  // When the centres coincide nothing lies below the middle, and further cascades could not divide
  // the group either, so it is kept whole.
  if (left.empty() || right.empty()) {
    out.push_back(left.empty() ? std::move(right) : std::move(left));
    return;
  }
  Split(left, cascades - 1, out);
  Split(right, cascades - 1, out);
}
}  // namespace

std::vector<eng::GameObject*> MeshCutter::Cut() {
  std::vector<eng::GameObject*> pieces;
  auto* mr = GetComponent<eng::MeshRenderer>();
  if (!mr || !mr->GetMesh() || mr->GetMesh()->TriangleCount() == 0) return pieces;
  const eng::Mesh& mesh = *mr->GetMesh();
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  std::vector<Tri> tris;
  tris.reserve(idx.size() / 3);
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    tris.push_back({v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position, v[idx[i]].color});
  std::vector<std::vector<Tri>> parts;
  // The clamp limits a mesh to 2^6 = 64 pieces; zero or a negative count gives one piece.
  Split(tris, std::clamp(cutCascades, 0, 6), parts);
  eng::Scene* scene = GetScene();
  int n = 0;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    eng::Vec3 lo(1e9f), hi(-1e9f);
    for (const Tri& t : part)
      for (const eng::Vec3& p : {t.a, t.b, t.c}) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    // Vertices are stored relative to this point and the object is placed at it, so the piece
    // pivots about its own middle yet appears where it was.
    const eng::Vec3 centre = (lo + hi) * 0.5f;
    auto piece = std::make_shared<eng::Mesh>();
    for (const Tri& t : part) piece->AddTriangle(t.a - centre, t.b - centre, t.c - centre, t.color);
    // Under the hierarchy's root, not the mesh's object: the model is hidden when it breaks.
    eng::GameObject* go = scene->CreateGameObject(gameObject()->Name() + "_Piece" + std::to_string(n++), transform().Root());
    go->SetActive(false);
    go->transform().SetPositionAndRotation(transform().TransformPoint(centre), transform().Rotation());
    go->AddComponent<eng::MeshRenderer>(piece, mr->SharedMaterial());
    // A flat piece would have a box of no thickness, so each side is at least 0.1.
    go->AddComponent<eng::BoxCollider>(eng::Vec3(0), glm::max(hi - lo, eng::Vec3(0.1f)));
    pieces.push_back(go);
  }
  return pieces;
}
