#include "engine/render/GlShaders.h"

namespace eng::gl {

// Lit, flat-shaded meshes drawn instanced. Per vertex: position, face normal, UV and colour;
// per instance: the three rows of the affine model matrix and the material colour (RGBA8). What
// a whole batch shares (emission, tiling, lit) comes in uniforms, and the compile-time switches
// TEXTURED, SHADOWS and FOG leave out the work a batch does not need.
//
// Every triangle carries one normal and one colour on its three vertices, so lighting by the
// sun is the same over the whole face: the vertex shader computes it once and hands it to the
// pixels as flat values. Only the shadow test, the texture and the fog distance vary per pixel.
const char* const kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform int uLit;
// The face's colour under ambient light (all light when unshadowed), alpha in w.
flat out vec4 vBase;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
flat out vec3 vSun;    // the sun's share, scaled per pixel by the shadow test
flat out float vBias;  // depth bias, larger on faces turned from the sun
out vec4 vLightPos;
#endif
#ifdef TEXTURED
uniform vec4 uTiling;  // xy tiling, zw offset
out vec2 vUv;
#endif
#ifdef FOG
out vec3 vWorld;
#endif
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec4 world = vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  vec3 n = normalize(vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal)));
  vec4 color = aColor * iColor;
  vec3 base = color.rgb;
  vec3 sun = vec3(0.0);
  if (uLit != 0) {
    float diffuse = max(dot(n, -uLightDir), 0.0);
    // A sky/ground tint on the ambient keeps faces turned from the sun readable.
    base = color.rgb * uAmbient * (0.8 + 0.2 * n.y);
    sun = color.rgb * uLightColor * diffuse;
  }
#ifdef SHADOWS
  vSun = sun;
  vBias = 0.0015 + 0.004 * (1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0));
  vLightPos = uLightViewProj * world;
#else
  base += sun;
#endif
#ifdef TEXTURED
  vUv = aUv * uTiling.xy + uTiling.zw;
#else
  base += uEmission;  // emission is added after lighting; without a texture it is constant too
#endif
  vBase = vec4(base, color.a);
#ifdef FOG
  vWorld = world.xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFs = R"(
flat in vec4 vBase;
#ifdef SHADOWS
flat in vec3 vSun;
flat in float vBias;
in vec4 vLightPos;
uniform sampler2D uShadowMap;
uniform vec2 uShadowTexel;      // size of one shadow-map texel in UV
uniform float uShadowStrength;  // 0: shadows invisible, 1: no sunlight in shadow
float ShadowFactor() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2(float(i / 2) - 0.5, float(i - (i / 2) * 2) - 0.5) * uShadowTexel * 1.5;
    lit += (p.z - vBias <= texture(uShadowMap, p.xy + o).r) ? 1.0 : 0.0;
  }
  return mix(1.0, lit * 0.25, uShadowStrength);
}
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
uniform vec3 uEmission;
#endif
#ifdef FOG
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
#endif
layout(location = 0) out vec4 oColor;
void main() {
  vec4 c = vBase;
#ifdef SHADOWS
  c.rgb += vSun * ShadowFactor();
#endif
#ifdef TEXTURED
  vec4 t = texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
  c = vec4(c.rgb * t.rgb + uEmission, c.a * t.a);
#endif
#ifdef FOG
  float d = length(vWorld - uCamPos);
  c.rgb = mix(c.rgb, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
#endif
  oColor = c;
}
)";

const char* const kShadowVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
uniform mat4 uLightViewProj;
void main() {
  vec4 p = vec4(aPos, 1.0);
  gl_Position = uLightViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

const char* const kShadowFs = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// The sky: one triangle covering the screen, coloured by the view direction of each pixel.
const char* const kSkyVs = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDir;
uniform vec4 uCloud;
uniform vec3 uCloudColor;
layout(location = 0) out vec4 oColor;
float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float y = dir.y;
  vec3 col = y >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(y, 0.0, 1.0), 0.55))
                      : mix(uHorizon, uGround, pow(clamp(-y, 0.0, 1.0), 0.35));
  if (uCloud.x > 0.0 && y > 0.0) {
    vec2 q = dir.xz / (y + 0.12) * 1.6;
    float n = Noise(q) * 0.55 + Noise(q * 2.1 + 7.0) * 0.3 + Noise(q * 4.3 + 3.0) * 0.15;
    float c = smoothstep(1.0 - uCloud.x, 1.05 - uCloud.x * 0.55, n) * smoothstep(0.0, 0.25, y);
    col = mix(col, uCloudColor, c * 0.85);
  }
  float s = max(dot(dir, -uSunDir), 0.0);
  col += uSunColor * (smoothstep(1.0 - uCloud.y, 1.0 - uCloud.y * 0.6, s) * 0.9 + pow(s, 48.0) * 0.25);
  oColor = vec4(col, 1.0);
}
)";

// Camera-facing quads, lines and billboards: world position, UV, colour. uMode 1 draws a soft
// round dot instead of a texture (particles without a picture).
const char* const kSpriteVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kSpriteFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform int uMode;
uniform float uAlphaCut;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else {
    c *= texture(uTex, vUv);
  }
  if (c.a <= uAlphaCut) discard;
  if (uFog.z > 0.5) {
    float d = length(vWorld - uCamPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
  oColor = c;
}
)";

// The UI overlay: triangles in screen pixels with the origin at the top-left.
const char* const kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

}  // namespace eng::gl
