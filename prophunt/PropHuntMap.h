#pragma once
// The prop-hunt playing field: the hideable furniture and the two lists of spawn points. The
// controller copies it for each game; the computer players live under it and go with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class AIHunt;
class AIProp;

class PropHuntMap : public eng::Component {
 public:
  const eng::Template* huntTemplate = nullptr;
  const eng::Template* propTemplate = nullptr;
  std::vector<eng::Handle<eng::GameObject>> huntSpawnPoints, propSpawnPoints;

  /// A new computer hunter at a random hunter point (unrotated), under `parent`.
  AIHunt* SpawnHunt(eng::Transform& parent);
  /// A new computer prop at a random prop point, with the point's rotation, under `parent`.
  AIProp* SpawnProp(eng::Transform& parent);
};
