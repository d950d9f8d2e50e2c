/*
 * Multiplies colour, tint and alpha channel by channel, then packs the result.
 */
#include "engine/ui/Graphic.h"

namespace eng::ui {

uint32_t Graphic::FinalColor(float alpha) const {
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
  return PackColor(c);
}

}  // namespace eng::ui
