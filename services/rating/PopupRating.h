#pragma once
// The star rating asked after every fifth win until the player has rated: one to four stars
// thank them (OK); five stars offer the store page (Rate), which also stops further asking.
#include <array>

#include "core/ui/screens/UICanvas.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class PopupRating : public UICanvas {
 public:
  static constexpr const char* kRateGameKey = "RateGame";
  /// The store address: this prefix and the build's application identifier.
  static constexpr const char* kStorePrefix = "market://details?id=";
  static constexpr const char* kApplicationId = "com.physbox.sandbox";

  std::array<eng::Handle<eng::ui::Button>, 5> stars;
  /// The lit part of each star.
  std::array<eng::Handle<eng::GameObject>, 5> starOn;
  eng::Handle<eng::ui::Button> btnOk, btnRate;

  void Awake() override;
  void Open() override;
  void RateGame(int index);
  void OnBtnOk();
  void OnBtnRate();
  /// Stars lit now (tests).
  int LitStars() const;
};

/// "No video is ready": its close button closes it.
class PopupNoAds : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  void Awake() override;

 private:
  void OnClose();
};
