#pragma once
// A TrueType font (stb_truetype) with a glyph atlas: glyphs are rasterised on first use at each
// pixel size into one eng::Image (white, coverage in alpha) that the renderer samples. When the
// atlas is full it grows once (1024 → 2048) and is otherwise cleared and refilled; either way
// AtlasGeneration() changes and earlier glyph rectangles are void.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Font {
 public:
  struct Glyph {
    Rect atlas;         ///< pixels in the atlas (empty for blanks such as space)
    Vec2 offset{0};     ///< from the pen on the baseline to the bitmap's top-left
    float advance = 0;  ///< pen movement in pixels
  };

  /// Loads a .ttf; nullptr (and an error line) when it is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  /// DejaVu Sans and DejaVu Sans Bold, found next to the build (fonts/), in the resource
  /// folder (Fonts/) or in the system's font folder; nullptr when none is found.
  static Font* Default();
  static Font* Bold();

  ~Font();
  const std::string& Path() const { return path_; }
  /// The glyph of a code point at a pixel size (missing code points give the font's box glyph).
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
  float Kerning(uint32_t a, uint32_t b, int pixelSize) const;
  float Ascent(int pixelSize) const;
  float Descent(int pixelSize) const;  ///< negative: below the baseline
  float LineHeight(int pixelSize) const;

  const eng::Image& Atlas() const { return atlas_; }
  uint64_t AtlasGeneration() const { return generation_; }

 private:
  Font() = default;
  void ResetAtlas(int size);
  bool Place(int w, int h, int& x, int& y);

  std::string path_;
  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  eng::Image atlas_;
  uint64_t generation_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace eng::ui
