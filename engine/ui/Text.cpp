/*
 * Measures a string and emits one quad per visible glyph. PreferredSize lays the text out at the
 * canvas font size, while Populate uses the size on screen and keeps that layout until one of its
 * inputs or the font atlas changes. Colour, alpha and vertical alignment are applied after the
 * cache, so animating them costs no new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng::ui {

Font* Text::GetFont() const { return bold ? Font::Bold() : Font::Default(); }

Vec2 Text::PreferredSize(float width) const {
  Font* f = GetFont();
  if (!f) return Vec2(0);
  TextSettings st;
  st.pixelSize = std::max(1, int(std::lround(fontSize)));
  st.wrapWidth = width;
  st.richText = richText;
  st.lineSpacing = lineSpacing;
  return LayoutText(*f, text, st).size;
}

void Text::Populate(DrawBuilder& out, const RectTransform& rt, float alpha) {
  Font* f = GetFont();
  Rect r = rt.ScreenRect();
  if (!f || text.empty() || r.w <= 0) return;
  int px = std::max(1, int(std::lround(fontSize * rt.ScreenScale().y)));
  float width = r.w;
  // Packs the options into one number to compare: align takes bits 0 and 1, wrap bit 2, richText
  // bit 3, bold bit 4. A new option that affects layout must join this key.
  int flags = int(align) | int(wrap) << 2 | int(richText) << 3 | int(bold) << 4;
  if (cache_.text != text || cache_.px != px || cache_.width != width || cache_.flags != flags ||
      cache_.generation != f->AtlasGeneration() || cache_.spacing != lineSpacing) {
    TextSettings st;
    st.pixelSize = px;
    st.wrapWidth = wrap ? width : 0;
    st.boxWidth = width;
    st.align = align;
    st.richText = richText;
    st.lineSpacing = lineSpacing;
    st.color = Color::White();  // the widget's colour multiplies below
    cache_ = Cache{text, px, width, flags, lineSpacing, 0, LayoutText(*f, text, st)};
    // The cached uvs are valid for this atlas generation only; a later reset makes the check above
    // fail.
    cache_.generation = cache_.result.atlasGeneration;
  }
  const TextLayoutResult& res = cache_.result;
  float y0 = valign == VAlign::Top ? r.y : valign == VAlign::Middle ? r.y + (r.h - res.size.y) * 0.5f : r.y + r.h - res.size.y;
  Vec2 origin(r.x, std::floor(y0 + 0.5f));
  const Color tint = Tint();
  for (const LaidGlyph& g : res.glyphs) {
    Color c{g.color.r * color.r * tint.r, g.color.g * color.g * tint.g, g.color.b * color.b * tint.b,
            g.color.a * color.a * tint.a * alpha};
    out.Quad(&f->Atlas(), origin + g.p0, origin + g.p1, g.uv0, g.uv1, PackColor(c));
  }
}

}  // namespace eng::ui
