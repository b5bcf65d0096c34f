#pragma once
// Shader sources of the GL backend. Written in the common subset of GLSL 3.30 and GLSL ES 3.00;
// the backend prepends the version line (and precisions on ES).

namespace td::gl {

// Fog is worked out per vertex: cheap, and smooth enough on subdivided ground.
inline const char* kFogGlsl = R"(
uniform vec3 uCamPos;
uniform vec4 uFog;  // unused, start, end, density
// 1 clear .. 0 fully fogged. FOG_MODE: 0 off, 1 linear, 2 exponential, 3 exponential squared.
float FogFactor(vec3 world) {
#if FOG_MODE == 0
    return 1.0;
#else
    float d = length(world - uCamPos);
#if FOG_MODE == 1
    return clamp((uFog.z - d) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
#elif FOG_MODE == 2
    return exp(-uFog.w * d);
#else
    return exp(-(uFog.w * d) * (uFog.w * d));
#endif
#endif
}

)";

// ---- Lit and unlit surfaces -----------------------------------------------------------------
// What varies smoothly is worked out per vertex: the colour, ambient light, the sun's angle and
// the fog, folded into two colours, what the surface shows in shade and what the sun adds to it.
// Per pixel are only the shadow lookups, the texture and the glint. Both colours are exact on a
// flat face (its normal is the same at every corner, and the fog is linear along it). A software
// rasteriser pays for every value handed from vertex to pixel, and every instruction of every pixel.
inline const char* kSurfaceVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix and its normal matrix (one draw covers every copy of a mesh).
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform mat4 uShadowMat;  // world to shadow-map texture coordinates and depth
uniform vec2 uTexScale;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmooth;
// rgb: the surface in shade, fogged (untextured: all of it; textured: what the texture tints),
// a: its opacity
out vec4 vShade;
#if LIT
out vec4 vSun;     // rgb: what the unshadowed sun adds, fogged; a: cosine of the sun's angle
#endif
#if SHADOWS
out vec3 vShadow;  // shadow-map coordinates and depth
#endif
#if TEXTURED
out vec2 vUv;
out vec3 vAdd;     // added after the texture: emission and the fog's own colour
#endif
#if SPECULAR
out vec3 vView;    // towards the camera, unnormalised (linear along a face)
out vec3 vNormal;
out vec3 vGlint;   // the sun's glint at full strength, fogged
#endif
void main() {
    vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vec4 base = uColor * aColor;
    float fog = FogFactor(w.xyz);
#if LIT
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float ndl = dot(n, -uLightDir);
    // Scaled so a surface facing the sun shows about its own colour, and shade keeps a third.
    float diff = max((ndl + 0.25) * 0.8, 0.0);
    vec3 shade = base.rgb * (Ambient(n) * 0.6);
    vSun = vec4(base.rgb * uLightColor * (diff * 0.8 * fog), ndl);
#else
    vec3 shade = base.rgb;
#endif
#if TEXTURED
    vShade = vec4(shade * fog, base.a);
    vAdd = uEmission * fog + uFogColor * (1.0 - fog);
    vUv = aUv * uTexScale;
#else
    vShade = vec4(mix(uFogColor, shade + uEmission, fog), base.a);
#endif
#if SHADOWS
    // Pushed towards the light, more where the sun grazes the surface, so that a lit surface
    // does not shadow itself (the same over a flat face).
    vShadow = (uShadowMat * w).xyz - vec3(0.0, 0.0, mix(0.002, 0.0006, clamp(ndl, 0.0, 1.0)));
#endif
#if SPECULAR
    vView = uCamPos - w.xyz;
    vNormal = n;
    vGlint = uLightColor * (uSmooth * 0.6 * fog * step(0.0, ndl));
#endif
    gl_Position = uViewProj * w;
}
)";

// Shared lighting: the sun, a hemisphere ambient, fog colour.
inline const char* kLightingGlsl = R"(
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // colour * intensity; black when there is no sun
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;

vec3 Ambient(vec3 n) { return mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5); }

vec3 ApplyFog(vec3 col, float fog) { return mix(uFogColor, col, fog); }
)";

// Soft PCF shadows of the sun.
inline const char* kShadowGlsl = R"(
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

// p: shadow-map coordinates and depth, already pushed towards the light by the slope bias.
float ShadowAt(vec3 p) {
#if SHADOWS
    float z = min(p.z, 1.0);  // beyond the map's far side: lit
    vec2 t = uShadowTexel;
#if SHADOWS == 2
    float s = 2.0 * texture(uShadowMap, vec3(p.xy, z));  // hard: one bilinear comparison
#else
    // Two bilinear comparisons on a diagonal: an 8-sample soft edge for the price of two.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.3) * t, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.3) * t, z));
#endif
#if BORDER_LIT
    return s * 0.5;  // outside the map the border's depth compares as lit
#else
    // Outside the map: lit (branch-free, which software rasterisers prefer).
    float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0);
    return mix(1.0, s * 0.5, inside);
#endif
#else
    return 1.0;
#endif
}
)";

inline const char* kSurfaceFs = R"(
in vec4 vShade;
#if LIT
in vec4 vSun;
#endif
#if SHADOWS
in vec3 vShadow;
#endif
#if TEXTURED
in vec2 vUv;
in vec3 vAdd;
#endif
#if SPECULAR
in vec3 vView;
in vec3 vNormal;
in vec3 vGlint;
#endif
uniform sampler2D uTex;
uniform float uSmooth;
out vec4 fragColor;
void main() {
#if LIT
#if SHADOWS
    float sh = vSun.a > 0.0 ? mix(1.0, ShadowAt(vShadow), uShadowStrength) : 1.0;
#else
    float sh = 1.0;
#endif
    vec3 col = vShade.rgb + vSun.rgb * sh;
#else
    vec3 col = vShade.rgb;
#endif
    float alpha = vShade.a;
#if TEXTURED
    vec4 t = texture(uTex, vUv);
    col = col * t.rgb + vAdd;
    alpha *= t.a;
#endif
#if SPECULAR
    vec3 h = normalize(normalize(vView) - uLightDir);
    float nh = max(dot(normalize(vNormal), h), 0.0);
    col += vGlint * (pow(nh, 8.0 + uSmooth * 88.0) * sh);
#endif
    fragColor = vec4(col, alpha);
}
)";

// ---- Shadow map -----------------------------------------------------------------------------
inline const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

inline const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ---- Shadow map copy: a full-map triangle writing the source's depth texel for texel -------
inline const char* kDepthCopyVs = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline const char* kDepthCopyFs = R"(
uniform highp sampler2D uDepth;
void main() { gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r; }
)";

// ---- Sky: a full-screen triangle at the far plane ---------------------------------------------
inline const char* kSkyVs = R"(
#if BAKE
uniform mat3 uFace;         // texel (x, y) of a cube face to its direction
#else
uniform mat4 uInvViewProj;  // of a perspective view with the camera's rotation only
#endif
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
#if BAKE
    vDir = uFace * vec3(p, 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
#else
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = w.xyz / w.w;
    gl_Position = vec4(p, 1.0, 1.0);
#endif
}
)";

// The sky seen by a camera: one lookup in the cube the sky was baked into.
inline const char* kSkyCubeFs = R"(
in vec3 vDir;
uniform samplerCube uSkyCube;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSkyCube, vDir).rgb, 1.0); }
)";

// The procedural sky, baked into a cube map whenever the sky or the sun changes.
inline const char* kSkyFs = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSun;
uniform vec3 uSunDir;     // towards the sun
uniform vec4 uSkyP;       // exponent, sun size (radians), sun glow, star density
uniform vec3 uCloudColor;
uniform float uClouds;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash2(i), Hash2(i + vec2(1.0, 0.0)), u.x), mix(Hash2(i + vec2(0.0, 1.0)), Hash2(i + vec2(1.0, 1.0)), u.x), u.y);
}
float Fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 3; ++i) { s += a * Noise(p); p = p * 2.03 + vec2(1.7, 9.2); a *= 0.5; }
    return s * 1.15;
}

void main() {
    vec3 d = normalize(vDir);
    float h = d.y;
    vec3 col = h >= 0.0 ? mix(uHorizon, uTop, pow(h, uSkyP.x)) : mix(uHorizon, uBottom, sqrt(min(-h * 4.0, 1.0)));
    float up = smoothstep(-0.02, 0.05, h);
    float c = dot(d, uSunDir);
    // Halo and disc
    col += uSun * uSkyP.z * (pow(max(c, 0.0), 12.0) * 0.6 + pow(max(c, 0.0), 200.0) * 0.8) * up;
    if (uSkyP.y > 0.0) {
        float ang = acos(clamp(c, -1.0, 1.0));
        col = mix(col, max(col, uSun * 1.4), (1.0 - smoothstep(uSkyP.y * 0.85, uSkyP.y, ang)) * up);
    }
    // Stars: one candidate per direction cell, round, fading toward the horizon
#if STARS
    if (h > 0.0) {
        vec3 g = d * 90.0;
        vec3 cell = floor(g);
        float r = Hash(cell);
        float keep = step(1.0 - 0.06 * uSkyP.w, r);
        float dist = length(fract(g) - 0.5);
        col += vec3(0.9, 0.92, 1.0) * keep * smoothstep(0.18, 0.0, dist) * smoothstep(0.0, 0.3, h) * (0.5 + 0.5 * Hash(cell + 7.0));
    }
#endif
#if CLOUDS
    // Clouds on a dome, lit from the sun's side
    if (h > 0.0) {
        vec2 uv = d.xz / (h + 0.15) * 1.6;
        float n = Fbm(uv);
        float cover = smoothstep(1.0 - uClouds * 0.9 - 0.05, 1.0 - uClouds * 0.9 + 0.25, n);
        float lit = 0.85 + 0.15 * max(c, 0.0);
        col = mix(col, uCloudColor * lit, cover * smoothstep(0.0, 0.12, h) * 0.92);
    }
#endif
    fragColor = vec4(col, 1.0);
}
)";

// ---- Particles: quads built on the CPU facing the camera --------------------------------------
// The light and the fog are the same over a quad, so they are worked out per vertex; a soft
// round one (smoke, dust, blood: most of them) then has only its falloff left per pixel.
inline const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
#if SHAPE != 0
out float vFog;
#endif
void main() {
    vUv = aUv;
    vec3 col = aColor.rgb;
#if PARTICLE_LIT
    col *= Ambient(vec3(0.0, 1.0, 0.0)) * 0.55 + uLightColor * 0.45;
#endif
    float fog = FogFactor(aPos);
#if SHAPE != 0
    vFog = fog;
#elif ADDITIVE
    col *= fog;  // glows fade out in fog rather than turn fog-coloured
#else
    col = ApplyFog(col, fog);
#endif
    vColor = vec4(col, aColor.a);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// One variant per shape, lighting and blend (compiled in: a software rasteriser would run every
// branch for every pixel of every quad). No discard, so the depth test can run before shading;
// the faintest fringe blends to nothing anyway.
inline const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
#if SHAPE != 0
in float vFog;
#endif
out vec4 fragColor;
// SHAPE: 0 soft round, 1 square, 2 spark.
void main() {
    vec2 q = vUv * 2.0 - 1.0;
#if SHAPE == 0
    float f = max(1.0 - length(q), 0.0);
    float a = f * sqrt(f) * vColor.a;  // the falloff to the power 1.5
#if ADDITIVE
    fragColor = vec4(vColor.rgb * a, a);
#else
    fragColor = vec4(vColor.rgb, a);
#endif
#else
    vec3 col = vColor.rgb;
#if SHAPE == 1
    vec2 e = abs(q);
    float a = 1.0 - smoothstep(0.8, 1.0, max(e.x, e.y));
    col *= 0.85 + 0.3 * (1.0 - e.y);  // a touch of shading so chunks read as solid
#else
    float r = length(q);
    float f = max(1.0 - r, 0.0), core = max(1.0 - r * 2.0, 0.0);
    float a = f * f;
    col = mix(col, vec3(1.0), core * core);
#endif
    a *= vColor.a;
#if ADDITIVE
    fragColor = vec4(col * a * vFog, a);
#else
    fragColor = vec4(ApplyFog(col, vFog), a);
#endif
#endif
}
)";

} // namespace td::gl
