#pragma once
// Set-up of uploaded pictures: the gallery picker made at start-up (the desktop chooser when the
// platform has none), the upload screen's preload and the scripted-run commands.
namespace eng {
class Scene;
}

/// Installs the desktop gallery picker unless one is installed, and starts the run with no
/// stored picture decoded.
void SetupUploads(eng::Scene& scene);
/// Preloads UIUploadImage, which adds every saved picture to the spawn menu; call after the
/// spawn menu's own preload.
void PreloadUploadScreen();
/// Registers the queries `uploads` (saved names in order), `entries CATEGORY` (the entry names
/// of a spawn-menu tab in grid order), `upload.status` (the upload screen's status line),
/// `chooser` (the picture chooser's entries) and the command `type TEXT` (typed into the
/// focused text field).
void RegisterUploadScriptCommands();
