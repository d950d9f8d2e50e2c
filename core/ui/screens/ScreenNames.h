#pragma once
// Names of the screens that feature folders own: each folder registers its screen with
// UIManager::RegisterScreen<T>() under the class name, and core opens it by that name.

/// The spawn menu (sandbox/spawn/PopupEditor).
inline constexpr const char* kSpawnMenuScreen = "PopupEditor";
/// The prop-hunt side choice, opened when the loading screen closes on PropHunt.
inline constexpr const char* kPropHuntSideScreen = "PopupSelectSidePropHunt";
/// The prop-hunt HUD (stopped when the player goes back to the menu).
inline constexpr const char* kPropHuntHudScreen = "UIPropHunt";
/// The star-rating popup shown after every fifth win (services/rating).
inline constexpr const char* kRatingScreen = "PopupRating";
/// "No video is ready" (services/rating).
inline constexpr const char* kNoAdsScreen = "PopupNoAds";
