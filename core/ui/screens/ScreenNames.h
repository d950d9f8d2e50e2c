#pragma once
// Names of the screens that feature folders own: each folder registers its screen with
// UIManager::RegisterScreen<T>() under the class name, and core opens it by that name.

/// The spawn menu (sandbox/spawn/PopupEditor).
inline constexpr const char* kSpawnMenuScreen = "PopupEditor";
/// The uploaded-pictures screen (sandbox/upload/UIUploadImage).
inline constexpr const char* kUploadScreen = "UIUploadImage";
