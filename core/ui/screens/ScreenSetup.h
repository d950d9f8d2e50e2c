#pragma once
// Places the screens, the cameras and their managers in the game scene, and runs the
// screens' part of the game manager's start-up.
namespace eng {
class Scene;
}

/// Places UIManager with the root canvas (the parent of every screen), CameraSelect with the
/// rocket-follow and death cameras, CameraManager, SkyboxManager and the main world camera.
void SetupScreens(eng::Scene& scene);

/// Called from GameManager::Awake: preloads the start-up screens in start-up order (the spawn
/// menu, then UIGameplay; UIUploadImage, UIBackroom and UIPropHunt once their screens exist).
void PreloadStartupScreens();

/// Loads the default map (BigCity) behind the main menu when no map is live and its template
/// exists, so the menu's orbiting camera looks over a map rather than an empty sky.
void ShowMenuBackdrop();

/// Called from GameManager::Start on the first frame: shows the menu backdrop, preloads UISetting
/// (which applies the stored sound and music choices and posts the stored sensitivity), sets the
/// state to MainMenu and opens the main menu (which hides the player layer, posts
/// OnBackToMainMenu and plays the menu music).
void OpenStartupMenu();

/// Registers the script queries `screens`, `notice` and `map`.
void RegisterScreenScriptCommands();
