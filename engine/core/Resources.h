#pragma once
// The resource folder: authored content (JSON, screen layouts, fonts) read at run time by
// relative path, e.g. "Data/CharacterData.json".
#include <optional>
#include <string>

namespace eng {

class Resources {
 public:
  /// Sets the folder explicitly (tests, tools).
  static void SetRoot(const std::string& dir);
  /// The folder in use: the one set, else "resources" next to the executable, else the source
  /// tree's, else "./resources".
  static const std::string& Root();
  static std::string Path(const std::string& relative);
  /// The whole text of a resource; nothing (and an error line) when it is missing or unreadable.
  /// Paths that climb out of the folder ("..") or are absolute are refused.
  static std::optional<std::string> ReadText(const std::string& relative);
  /// Like ReadText, but tries relative + ".json" and ".txt" when the bare name is absent.
  static std::optional<std::string> LoadTextAsset(const std::string& name);
  static bool Exists(const std::string& relative);
};

}  // namespace eng
