#pragma once
// Lays out UTF-8 text in pixels: line breaks at '\n', word wrapping at a width (a word longer
// than the line is broken between letters), horizontal alignment, and rich-text colour tags:
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> or <color="name"> (white, black, red, green,
// blue, yellow, orange, cyan, magenta, grey) closed by </color>; <b> and <i> are accepted and
// dropped. A tag that does not parse is shown as written.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace eng::ui {

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextSettings {
  int pixelSize = 32;
  float wrapWidth = 0;  ///< > 0: wrap lines at this width
  float boxWidth = 0;   ///< width the lines align in (defaults to the widest line)
  HAlign align = HAlign::Left;
  bool richText = true;
  float lineSpacing = 1;
  Color color = Color::White();
};

struct LaidGlyph {
  Vec2 p0, p1;    ///< pixels from the text box's top-left
  Vec2 uv0, uv1;  ///< in the font atlas
  Color color;
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;
  Vec2 size{0};  ///< widest line × total height
  std::vector<float> lineWidths;
  uint64_t atlasGeneration = 0;  ///< the font atlas the uvs refer to
};

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextSettings& settings);

/// Parses "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
bool ParseColor(std::string_view text, Color& out);

}  // namespace eng::ui
