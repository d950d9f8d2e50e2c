#pragma once
// The player's data folder: SDL's preference path (on Linux under ~/.local/share/physbox/),
// unless overridden (tests and --user-dir put it elsewhere).
#include <string>

namespace eng {

class UserFolder {
 public:
  /// The folder, created if missing, with a trailing '/'.
  static const std::string& Path();
  static void SetOverride(const std::string& dir);
  /// Path() + relative.
  static std::string File(const std::string& relative);
  /// Turns a player's text into a safe file-name part: letters, digits, space, '_' and '-'
  /// only, at most maxLength characters, never empty ("_" when nothing is left), never a path.
  static std::string SafeName(const std::string& text, size_t maxLength = 48);
};

}  // namespace eng
