#pragma once
// One catalogue entry: how the spawn menu shows it, what choosing it does, and what the spawn
// gun places for it.
#include <string>

#include "core/data/SpawnItemSpecialize.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

struct SpawnItemStat {
  /// What choosing the entry does.
  SpawnItemSpecialize Specialize = SpawnItemSpecialize::Spawnable;
  /// Syringe entries only: tint of the entry's picture, and so of the tool gun's screen.
  eng::Color Color = eng::Color::White();
  /// Name of the entry's icon picture (spawn menu, stat editor).
  std::string Sprite;
  /// Name of the template the spawn gun places; empty for entries that only select a weapon.
  std::string TemplateName;
  /// Display name; for syringe entries the SyringeType label.
  std::string Name;
  /// Offered only after a rewarded advertisement.
  bool isAds = false;

  /// The template named TemplateName, or nullptr when there is none (yet).
  const eng::Template* Template() const {
    return TemplateName.empty() ? nullptr : eng::Templates::Find(TemplateName);
  }
};
