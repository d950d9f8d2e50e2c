#pragma once
// A destructible prop (building pieces, furniture): it can be damaged and broken, but is in no
// battle list and is never chosen as a target.
#include <optional>

#include "core/types/ISpawnable.h"
#include "core/types/ITargetable.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Component.h"

class Obstacles : public eng::Component, public ITargetable, public ISpawnable {
 public:
  SpawnItemCategory category = SpawnItemCategory::Buildings;
  SpawnItemType type = SpawnItemType::BaseWall;
  CharacterParty party = CharacterParty::NonTarget;
  std::optional<UploadedImageData> uploadImageData;
  /// Full hit points.
  int hp = 50;
  /// Hit points left; set to hp on the first frame.
  int currentHp = 0;
  bool isDead = false;

  void Start() override { currentHp = hp; }
  /// Subtracts hit points; at 0 it breaks (pieces when it has a BaseDestructableObject), leaves
  /// the registry and is destroyed. No OnCharacterDead is posted.
  void TakeDamage(int damage) override;
  /// Registry removal: destroys itself.
  void OnRemover() override;

  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  eng::Transform& Tf() const override { return transform(); }
  int Hp() const override { return hp; }
  bool IsDead() const override { return isDead; }
  SpawnItemCategory Category() const override { return category; }
  void SetCategory(SpawnItemCategory c) override { category = c; }
  SpawnItemType Type() const override { return type; }
  void SetType(SpawnItemType t) override { type = t; }
  const UploadedImageData* UploadImageData() const override { return uploadImageData ? &*uploadImageData : nullptr; }
};
