#pragma once
// Cuts a model's mesh into pieces: each cascade halves every piece across its longest side
// (triangles go to the side their centre lies on), so cutCascades n gives up to 2^n pieces.
// The pieces are new, inactive objects under the hierarchy's root, each with its part of the mesh
// and a box collider around it, placed where that part of the model was.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MeshCutter : public eng::Component {
 public:
  int cutCascades = 1;
  float explodeForce = 1;

  /// The pieces of this object's mesh (none when it has no mesh renderer with triangles).
  std::vector<eng::GameObject*> Cut();
};
