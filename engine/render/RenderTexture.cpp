/*
 * Clamps both sides to 1..8192 and creates nothing on the GPU yet.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace eng {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), depthBits_(depthBits) {}

}  // namespace eng
