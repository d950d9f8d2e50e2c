#pragma once
// Process-wide application settings the game sets and the platform loop honours.
#include <string>

namespace eng {

class Application {
 public:
  /// Frames per second the windowed loop aims for (<= 0: as fast as vsync allows).
  static inline int targetFrameRate = 60;
  /// True: the screen never dims or locks while the game runs.
  static inline bool neverSleep = false;
  static inline bool multiTouchEnabled = false;
  /// True when running with no window (tests, scripted runs).
  static inline bool isHeadless = true;
  /// Set by the game or the platform to end the main loop after the current frame.
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
  static std::string Version();
};

}  // namespace eng
