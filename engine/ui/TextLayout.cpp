/*
 * Turns UTF-8 text into positioned glyph quads. Decode first reduces the string to characters that
 * each carry a colour, with the tags removed. LayoutText then measures the characters, splits them
 * into lines, and places each line in the box. The whole measuring and placing pass is repeated
 * once if the font atlas was reset meanwhile, since the uvs collected before the reset no longer
 * match.
 */
#include "engine/ui/TextLayout.h"

#include <cctype>
#include <cmath>
#include <string>

namespace eng::ui {

namespace {

struct Char {
  uint32_t cp;
  Color color;
};

// Reads one code point and moves i past it; i must be inside s. Malformed input gives U+FFFD, and
// a byte that is not a continuation is left for the next call, so decoding resumes there. Bytes C3
// A9: the mask 0x1F leaves 3, then 3 * 64 + 0x29 = 233, U+00E9.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Tries a tag at s[i] == '<'; on success updates the colour stack and returns the length.
size_t ParseTag(std::string_view s, size_t i, std::vector<Color>& stack) {
  size_t end = s.find('>', i);
  if (end == std::string_view::npos) return 0;
  std::string_view tag = s.substr(i + 1, end - i - 1);
  if (tag == "/color") {
    // The base colour at the bottom stays, so a stray closing tag is swallowed and stack.back()
    // remains valid in Decode.
    if (stack.size() > 1) stack.pop_back();
    return end - i + 1;
  }
  if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return end - i + 1;
  if (tag.substr(0, 6) == "color=") {
    std::string_view v = tag.substr(6);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    Color c;
    // Returning 0 makes Decode treat '<' as an ordinary character, which shows the tag as text.
    if (!ParseColor(v, c)) return 0;
    stack.push_back(c);
    return end - i + 1;
  }
  return 0;
}

std::vector<Char> Decode(std::string_view s, bool rich, Color base) {
  std::vector<Char> out;
  out.reserve(s.size());
  std::vector<Color> stack{base};
  for (size_t i = 0; i < s.size();) {
    if (rich && s[i] == '<')
      if (size_t n = ParseTag(s, i, stack)) {
        i += n;
        continue;
      }
    uint32_t cp = DecodeUtf8(s, i);
    // Dropped so that "\r\n" counts as one line break.
    if (cp == '\r') continue;
    if (cp == '\t') {
      for (int k = 0; k < 4; ++k) out.push_back({' ', stack.back()});
      continue;
    }
    out.push_back({cp, stack.back()});
  }
  return out;
}

}  // namespace

bool ParseColor(std::string_view t, Color& out) {
  if (!t.empty() && t[0] == '#') {
    if (t.size() != 7 && t.size() != 9) return false;
    float v[4] = {1, 1, 1, 1};
    // One pass per pair of digits; alpha stays 1 when there are only three. "#FF8000" gives 1, 128
    // / 255 = 0.502, 0. out is written only on success.
    for (size_t k = 0; k < (t.size() - 1) / 2; ++k) {
      int hi = Hex(t[1 + 2 * k]), lo = Hex(t[2 + 2 * k]);
      if (hi < 0 || lo < 0) return false;
      v[k] = float(hi * 16 + lo) / 255.f;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
  }
  static const std::pair<std::string_view, Color> names[] = {
      {"white", {1, 1, 1}},      {"black", {0, 0, 0}},         {"red", {1, 0, 0}},
      {"green", {0, 0.8f, 0}},   {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}},
      {"orange", {1, 0.65f, 0}}, {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}};
  for (auto& [n, c] : names)
    if (t == n) {
      out = c;
      return true;
    }
  return false;
}

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextSettings& st) {
  TextLayoutResult res;
  const int px = std::max(1, st.pixelSize);
  std::vector<Char> chars = Decode(utf8, st.richText, st.color);
  // Rasterising a glyph may clear the atlas; then every glyph is looked up again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    uint64_t gen = font.AtlasGeneration();
    std::vector<float> adv(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
      adv[i] = chars[i].cp == '\n' ? 0 : font.GetGlyph(chars[i].cp, px).advance;
      // Kerning is folded into the advance of the left character, so the line breaking and width
      // sums below need no special case for it.
      if (i > 0 && chars[i - 1].cp != '\n') adv[i - 1] += font.Kerning(chars[i - 1].cp, chars[i].cp, px);
    }
    // Line breaking: [begin, end) ranges of chars.
    struct Line {
      size_t begin, end;
      float width;
    };
    std::vector<Line> lines;
    size_t begin = 0;
    // Equality is allowed so that text ending in '\n' gets a last empty line, and empty text still
    // gets one line of height.
    while (begin <= chars.size()) {
      float w = 0;
      size_t i = begin, lastSpace = SIZE_MAX;
      bool broke = false;
      for (; i < chars.size(); ++i) {
        uint32_t cp = chars[i].cp;
        if (cp == '\n') break;
        // Spaces may overhang the edge, and i > begin keeps at least one character on a line
        // however narrow it is, so the loop advances. The 0.01 absorbs rounding in text that just
        // fits.
        if (st.wrapWidth > 0 && cp != ' ' && w + adv[i] > st.wrapWidth + 0.01f && i > begin) {
          // Cuts at the last space, or inside the word if there was none. With advances of 10 and
          // a width of 35, "aa bb" overflows at the first b (40), is cut at index 2 and resumes at
          // index 3.
          size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
          size_t next = cut;
          while (next < chars.size() && chars[next].cp == ' ') ++next;
          lines.push_back({begin, cut, 0});
          begin = next;
          broke = true;
          break;
        }
        if (cp == ' ') lastSpace = i;
        w += adv[i];
      }
      if (broke) continue;
      lines.push_back({begin, i, 0});
      if (i >= chars.size()) break;
      begin = i + 1;  // past '\n'
    }
    for (Line& l : lines) {
      size_t e = l.end;
      while (e > l.begin && chars[e - 1].cp == ' ') --e;  // trailing spaces do not count
      float w = 0;
      for (size_t k = l.begin; k < e; ++k) w += adv[k];
      l.width = w;
    }
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    float box = st.boxWidth > 0 ? st.boxWidth : widest;
    float lh = font.LineHeight(px) * st.lineSpacing, ascent = font.Ascent(px);
    // A second pass must not append to the first one's glyphs.
    res.glyphs.clear();
    res.lineWidths.clear();
    const float aw = float(font.Atlas().Width()), ah = float(font.Atlas().Height());
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& l = lines[li];
      // A line wider than the box gets a negative x when centred or right-aligned, so it overhangs
      // on both sides or on the left.
      float x = st.align == HAlign::Left ? 0 : st.align == HAlign::Center ? (box - l.width) * 0.5f : box - l.width;
      x = std::floor(x + 0.5f);
      float baseline = std::floor(float(li) * lh + ascent + 0.5f);
      for (size_t k = l.begin; k < l.end; ++k) {
        const Font::Glyph& g = font.GetGlyph(chars[k].cp, px);
        if (!g.atlas.Empty()) {
          // Only the drawn position is rounded; x keeps its fractions, so rounding errors do not
          // add up along the line.
          Vec2 p0(std::floor(x + 0.5f) + g.offset.x, baseline + g.offset.y);
          res.glyphs.push_back({p0, p0 + g.atlas.Size(), g.atlas.Min() / Vec2(aw, ah), g.atlas.Max() / Vec2(aw, ah),
                                chars[k].color});
        }
        x += adv[k];
      }
      res.lineWidths.push_back(l.width);
    }
    res.size = Vec2(widest, lines.empty() ? 0 : float(lines.size()) * lh);
    res.atlasGeneration = font.AtlasGeneration();
    if (res.atlasGeneration == gen) break;
  }
  return res;
}

}  // namespace eng::ui
