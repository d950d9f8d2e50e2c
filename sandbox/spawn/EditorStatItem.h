#pragma once
// One row of the stat editor: a character kind's picture and two sliders, hit points and
// attack, that edit the kind's shared record in DataManager in place.
#include <memory>

#include "core/data/CharacterStat.h"
#include "core/data/SpawnItemStat.h"
#include "core/data/SpawnItemType.h"
#include "core/ui/widgets/CustomSlider.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class EditorStatItem : public eng::Component {
 public:
  /// Slider maxima never below these, and never below the figure shown, so opening the editor
  /// never clips a figure.
  static constexpr float kMinHpMax = 5000, kMinAtkMax = 500;
  eng::Handle<eng::ui::Image> icon;
  eng::Handle<CustomSlider> hpSlider, atkSlider;
  SpawnItemType spawnItemType = SpawnItemType::EnemySoldier01;
  /// The shared record being edited.
  std::shared_ptr<CharacterStat> _stat;

  /// Shows the kind's picture and puts the sliders at its figures without changing them.
  void InitSpawnItem(SpawnItemType type, const SpawnItemStat& stat);
  /// A slider move: v truncated to an integer into hp (or atk), then DataManager told.
  void OnHpChanged(float v);
  void OnAtkChanged(float v);
  void Awake() override;
};
