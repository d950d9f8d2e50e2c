#pragma once
// A text widget: UTF-8 text in a font size given in canvas units, aligned in its rectangle,
// optionally wrapped at the rectangle's width, with rich-text colour tags (TextLayout.h).
// The glyphs are rasterised at the on-screen pixel size, so text stays sharp at any scale.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;
  bool bold = false;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  bool wrap = false;
  bool richText = true;
  float lineSpacing = 1;

  Font* GetFont() const;
  /// The size the text needs in canvas units, wrapped at `width` canvas units when > 0.
  Vec2 PreferredSize(float width = 0) const;

  void Populate(DrawBuilder& out, const RectTransform& rt, float alpha) override;

 private:
  // The last layout, reused while nothing it depends on changed.
  struct Cache {
    std::string text;
    int px = 0;
    float width = -1;
    int flags = -1;
    float spacing = 0;
    uint64_t generation = 0;
    TextLayoutResult result;
  } cache_;
};

}  // namespace eng::ui
