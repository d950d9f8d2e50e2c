#pragma once
// Boots the game and runs its frames; shared by the game binary and the test fixture.
#include <cstdint>
#include <string>

struct GameOptions {
  bool headless = true;
  uint64_t seed = 12345;
  std::string userDir;  ///< empty: the platform's preference folder
};

class GameLoop {
 public:
  /// Resets engine state, seeds the random source, sets the user folder and loads the
  /// loading scene. Idempotent per process only through Shutdown.
  static void Boot(const GameOptions& options);
  /// Runs one frame of dt seconds (headless runs use 1/60 s) and flushes stored settings.
  static void Frame(float dt = 1.f / 60.f);
  /// Tears the scene down and flushes what is pending.
  static void Shutdown();
  static bool Booted();
};
