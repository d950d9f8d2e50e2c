#pragma once
// The registry record of a placed kind that has no behaviour of its own answering for it
// (vehicles, animals, zombies, nextbots and mode items until their own behaviours do): it tells
// the registry the object's catalogue entry and removes the object when the registry clears it.
#include "core/types/ISpawnable.h"
#include "engine/core/Component.h"

class PlacedItem : public eng::Component, public ISpawnable {
 public:
  SpawnItemCategory category = SpawnItemCategory::Vehicles;
  SpawnItemType type = SpawnItemType::CarTruck;

  SpawnItemCategory Category() const override { return category; }
  void SetCategory(SpawnItemCategory c) override { category = c; }
  SpawnItemType Type() const override { return type; }
  void SetType(SpawnItemType t) override { type = t; }
  eng::Transform& Tf() const override { return transform(); }
  const UploadedImageData* UploadImageData() const override { return nullptr; }
  /// Removal by the remover syringe or the cauldron: the object goes at once.
  void OnRemover() override;
};
