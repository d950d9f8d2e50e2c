/*
 * Applies the effect of a syringe dart to the object it sits on. Awake looks up the target and
 * infection interfaces once; a hit then either changes the scale here or is forwarded to one of
 * them, and is dropped silently if the object lacks that interface. currentScale counts net steps
 * and must change together with the transform.
 */
#include "characters/syringes/SyringeHandler.h"

#include <algorithm>
#include <string>

#include "core/types/IInfectable.h"
#include "core/types/ISyringeTarget.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void SyringeHandler::Awake() {
  syringeTarget_ = gameObject()->GetComponent<ISyringeTarget>();
  infectable_ = gameObject()->GetComponent<IInfectable>();
}

// Collider shapes are built from the world scale when the world (re)builds them; re-setting a
// property of each collider has the world rebuild its shape at the new scale.
void SyringeHandler::Rescale(float delta) {
  // The step is added, not multiplied, so uneven bodies change proportion: (1, 2, 1) grows to
  // (1.1, 2.1, 1.1).
  transform().SetLocalScale(transform().LocalScale() + eng::Vec3(delta));
  for (eng::Collider* c : gameObject()->GetComponentsInChildren<eng::Collider>(true)) c->SetFriction(c->Friction());
}

void SyringeHandler::OnSyringeHit(SyringeType type) {
  ISyringeTarget* t = syringeTarget_;
  switch (type) {
    case SyringeType::ScaleMax:
      if (currentScale < maxScale) {
        ++currentScale;
        Rescale(scaleStep);
      }
      return;
    case SyringeType::ScaleMin: {
      if (currentScale <= minScale) return;
      const eng::Vec3 s = transform().LocalScale();
      // Tested before the counter moves, so a refused shrink leaves count and scale in step. A
      // thinnest axis of 0.14 would become 0.04 and is refused.
      if (std::min({s.x, s.y, s.z}) - scaleStep <= kMinAxisScale) return;
      --currentScale;
      Rescale(-scaleStep);
      return;
    }
    case SyringeType::Virus: if (t) t->OnVirus(); return;
    case SyringeType::Death: if (t) t->OnSuicide(); return;
    case SyringeType::Resurrection: if (t) t->OnResurrection(); return;
    case SyringeType::Immortality: if (t) t->OnImmortality(); return;
    case SyringeType::x5: if (t) t->OnX5(); return;
    case SyringeType::Remover: if (t) t->OnRemover(); return;
    case SyringeType::Zombie: if (infectable_) infectable_->OnInfected(); return;
    case SyringeType::Glue: return;
  }
  // Every case returns, so only a value without a case gets here.
  eng::Log::Warning(Name() + ": unknown syringe type " + std::to_string(int(type)));
}
