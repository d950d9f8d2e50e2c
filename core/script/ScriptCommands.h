#pragma once
// The scripted-run commands and queries that core/script itself provides, and the hooks the
// game binary uses to size and read its pictures.
#include <functional>
#include <optional>
#include <string>

/// The longest stretch of game time one command may run or wait for: a day. Longer (or
/// overflowing) figures are refused as script errors instead of wrapping round.
inline constexpr double kScriptMaxSeconds = 86400;
/// `text` as seconds in 0..kScriptMaxSeconds; nothing for anything else.
std::optional<double> ScriptSeconds(const std::string& text);
/// `text` as a whole number of frames in 0..kScriptMaxSeconds * 60; nothing for anything else.
std::optional<int> ScriptFrameCount(const std::string& text);

// The runner's own commands (frames, wait, print, expect, expect-log and the setting and saved
// queries) come with every ScriptRunner; these others reach the game and are registered by the
// composition root (game/GameScenes.cpp).
/// Registers tap, hold, touch, drag, key, mouse-move and mouse-button.
void RegisterInputScriptCommands();
/// Registers the `countdown NAME`, `countdown.state NAME` and `countdown.marks NAME` queries
/// and the `teleport-to NAME` command.
void RegisterWidgetScriptCommands();
/// Registers `screenshot` and the `fps` query.
void RegisterRenderScriptCommands();
/// Registers `wait-until-state` and the `state` query.
void RegisterStateScriptCommands();
/// The size of pictures taken by `screenshot` and --screenshot.
void SetScriptScreenshotSize(int width, int height);
/// The frame rate the `fps` query reports.
void SetScriptFps(float fps);
/// Replaces how `screenshot` takes its picture (the window reads its own back buffer);
/// an empty function goes back to the off-screen render of RenderActiveSceneTo.
void SetScriptScreenshotTaker(std::function<bool(const std::string& path, std::string* error)> take);
/// Renders the active scene off-screen into a PNG at `path`; false with a reason on failure.
bool RenderActiveSceneTo(const std::string& path, std::string* error);
