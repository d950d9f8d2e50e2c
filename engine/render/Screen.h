#pragma once
// The size of the screen the game draws to, in pixels. The renderer sets it each frame from
// the window's drawable size (or the off-screen size); headless runs keep the size they set.
namespace eng {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  /// Engine use (renderer, headless set-up): the current drawable size.
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }

 private:
  static inline int width_ = 1280, height_ = 720;
};

}  // namespace eng
