#pragma once
// Set-up of uploaded pictures: the gallery picker made at start-up (the desktop chooser when the
// platform has none), the upload screen's preload and the scripted-run commands.
namespace eng {
class Scene;
}

/// Installs the desktop gallery picker unless one is installed, and starts the run with no
/// stored picture decoded.
void SetupUploads(eng::Scene& scene);
/// Registers UIUploadImage and UIPictureChooser with the screen manager (the start-up preloads
/// UIUploadImage by name after the spawn menu, which adds every saved picture to the menu).
void RegisterUploadScreens();
/// Registers the queries `uploads` (saved names in order), `entries CATEGORY` (the entry names
/// of a spawn-menu tab in grid order), `upload.status` (the upload screen's status line),
/// and `chooser` (the picture chooser's entries), and the command `wait-upload [TIMEOUT]`.
void RegisterUploadScriptCommands();
