#pragma once
// GLSL sources of the renderer, written in the common subset of GLSL 330 core and GLSL ES 300
// (the version line and precision statements are prepended at compile time).
namespace eng::gl {

extern const char* const kMeshVs;
extern const char* const kMeshFs;
extern const char* const kShadowVs;
extern const char* const kShadowFs;
extern const char* const kSkyVs;
extern const char* const kSkyFs;
extern const char* const kSpriteVs;
extern const char* const kSpriteFs;
extern const char* const kUiVs;
extern const char* const kUiFs;

}  // namespace eng::gl
