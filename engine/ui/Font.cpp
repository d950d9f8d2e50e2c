/*
 * Loads a TrueType file and rasterises its glyphs on demand into one square atlas. GetGlyph first
 * looks in the cache; on a miss it measures the glyph, asks Place for room and copies the coverage
 * into the atlas. ResetAtlas empties pixels, cache and shelves together and raises the generation.
 * stb_truetype keeps a pointer to the font bytes, so data_ must stay unchanged while info_ is in
 * use.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng::ui {

struct Font::Info {
  stbtt_fontinfo font;
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
// Blank pixels to the right of and below each glyph, so sampling at its edge does not pick up a
// neighbour.
constexpr int kPad = 1;

std::shared_ptr<Font> FindFont(const char* file) {
  std::vector<std::string> dirs;
#ifdef PB_FONT_DIR
  dirs.push_back(PB_FONT_DIR);
#endif
  dirs.push_back(Resources::Path("Fonts"));
  dirs.push_back("/usr/share/fonts/truetype/dejavu");
  // The first folder with a readable file decides: if that file fails to load, later folders are
  // not tried.
  for (auto& d : dirs) {
    std::ifstream probe(d + "/" + file);
    if (probe) return Font::Load(d + "/" + file);
  }
  Log::Error(std::string("ui: font ") + file + " not found");
  return nullptr;
}
}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Log::Error("ui: cannot read font " + path);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  font->data_.assign(std::istreambuf_iterator<char>(f), {});
  font->info_ = std::make_unique<Info>();
  if (font->data_.empty() ||
      !stbtt_InitFont(&font->info_->font, font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0))) {
    Log::Error("ui: not a TrueType font: " + path);
    return nullptr;
  }
  stbtt_GetFontVMetrics(&font->info_->font, &font->info_->ascent, &font->info_->descent, &font->info_->lineGap);
  font->ResetAtlas(1024);
  return font;
}

Font* Font::Default() {
  // Searched for once per run; a failure is kept as well.
  static std::shared_ptr<Font> f = FindFont("DejaVuSans.ttf");
  return f.get();
}

Font* Font::Bold() {
  static std::shared_ptr<Font> f = FindFont("DejaVuSans-Bold.ttf");
  return f ? f.get() : Default();
}

void Font::ResetAtlas(int size) {
  // White with zero alpha, since GetGlyph writes only the alpha byte.
  atlas_.Resize(size, size, Color(1, 1, 1, 0));
  atlas_.Fill(Color(1, 1, 1, 0));
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
  ++generation_;
}

// Fills shelves from left to right, each as tall as its tallest glyph. In a 1024 atlas with
// shelfX_ at 1000, a glyph 30 wide needs 31 and would reach 1031, so a new shelf opens below.
bool Font::Place(int w, int h, int& x, int& y) {
  if (w + kPad > atlas_.Width() || h + kPad > atlas_.Height()) return false;
  if (shelfX_ + w + kPad > atlas_.Width()) {
    shelfY_ += shelfH_;
    shelfX_ = shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > atlas_.Height()) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h + kPad);
  return true;
}

static float ScaleFor(const stbtt_fontinfo& f, int px) { return stbtt_ScaleForMappingEmToPixels(&f, float(px)); }

const Font::Glyph& Font::GetGlyph(uint32_t cp, int px) {
  px = std::clamp(px, 1, 512);
  // Pixel size in the upper 32 bits and code point in the lower, so the same character at two
  // sizes gets two entries.
  uint64_t key = (uint64_t(px) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  const stbtt_fontinfo& f = info_->font;
  float scale = ScaleFor(f, px);
  int index = stbtt_FindGlyphIndex(&f, int(cp));
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&f, index, &adv, &lsb);
  Glyph g;
  g.advance = adv * scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&f, index, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    int ax = 0, ay = 0;
    // The reset clears glyphs_, so references returned by earlier calls dangle from then on.
    if (!Place(w, h, ax, ay)) {
      // Full: grow once, else start over. Callers re-read glyphs after a generation change.
      ResetAtlas(atlas_.Width() < 2048 ? 2048 : atlas_.Width());
      // Too big even for an empty atlas: cached with its advance and an empty rectangle, so the
      // pen still moves and the atlas is not reset again for it.
      if (!Place(w, h, ax, ay)) return glyphs_[key] = g;
    }
    std::vector<unsigned char> bmp(size_t(w * h));
    stbtt_MakeGlyphBitmap(&f, bmp.data(), w, h, w, scale, scale, index);
    // Four bytes per pixel; the + 3 picks alpha.
    auto& px4 = atlas_.MutablePixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px4[size_t(((ay + y) * atlas_.Width() + ax + x) * 4 + 3)] = bmp[size_t(y * w + x)];
    g.atlas = Rect{float(ax), float(ay), float(w), float(h)};
    // The box is measured with y down from the baseline, so y0 is negative for a glyph that rises
    // above it.
    g.offset = Vec2(float(x0), float(y0));
  }
  return glyphs_[key] = g;
}

float Font::Kerning(uint32_t a, uint32_t b, int px) const {
  return stbtt_GetCodepointKernAdvance(&info_->font, int(a), int(b)) * ScaleFor(info_->font, px);
}
float Font::Ascent(int px) const { return info_->ascent * ScaleFor(info_->font, px); }
float Font::Descent(int px) const { return info_->descent * ScaleFor(info_->font, px); }
float Font::LineHeight(int px) const {
  // Descent is negative, so subtracting it adds: 1900 and -500 units with no gap make 2400.
  return (info_->ascent - info_->descent + info_->lineGap) * ScaleFor(info_->font, px);
}

}  // namespace eng::ui
