#pragma once
// The scripted-run commands and queries that core/script itself provides, and the hooks the
// game binary uses to size and read its pictures.
#include <functional>
#include <string>

/// Registers tap, hold, touch, drag, key, mouse-move and mouse-button.
void RegisterInputScriptCommands();
/// Registers the `countdown NAME`, `countdown.state NAME` and `countdown.marks NAME` queries
/// and the `teleport-to NAME` command.
void RegisterWidgetScriptCommands();
/// Registers `screenshot` and the `fps` query.
void RegisterRenderScriptCommands();
/// The size of pictures taken by `screenshot` and --screenshot.
void SetScriptScreenshotSize(int width, int height);
/// The frame rate the `fps` query reports.
void SetScriptFps(float fps);
/// Replaces how `screenshot` takes its picture (the window reads its own back buffer);
/// an empty function goes back to the off-screen render of RenderActiveSceneTo.
void SetScriptScreenshotTaker(std::function<bool(const std::string& path, std::string* error)> take);
/// Renders the active scene off-screen into a PNG at `path`; false with a reason on failure.
bool RenderActiveSceneTo(const std::string& path, std::string* error);
