#pragma once
// Shader sources of the GL backend. Written in the common subset of GLSL 3.30 and GLSL ES 3.00;
// the backend prepends the version line (and precisions on ES).

namespace td::gl {

// ---- Lit and unlit surfaces -----------------------------------------------------------------
inline const char* kSurfaceVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowMat;
uniform vec2 uTexScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uTexScale;
    vColor = aColor;
    vShadow = uShadowMat * w;
    gl_Position = uViewProj * w;
}
)";

// Shared lighting: wrapped diffuse for soft low-poly shading, a hemisphere ambient, soft PCF
// shadows and distance fog.
inline const char* kLightingGlsl = R"(
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // colour * intensity; black when there is no sun
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec4 uFog;          // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 uFogColor;

float ShadowAt(vec4 sp, float ndl) {
    if (uShadows == 0) return 1.0;
    vec3 p = sp.xyz / sp.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float bias = mix(0.0015, 0.0004, clamp(ndl, 0.0, 1.0));
    float z = p.z - bias;
    vec2 t = uShadowTexel;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * t, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * t, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * t, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * t, z));
    return s * 0.25;
}

vec3 Ambient(vec3 n) { return mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5); }

// 1 clear .. 0 fully fogged
float FogFactor(vec3 world) {
    if (uFog.x < 0.5) return 1.0;
    float d = length(world - uCamPos);
    if (uFog.x < 1.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
    if (uFog.x < 2.5) return exp(-uFog.w * d);
    return exp(-(uFog.w * d) * (uFog.w * d));
}

vec3 ApplyFog(vec3 col, vec3 world) { return mix(uFogColor, col, FogFactor(world)); }
)";

inline const char* kSurfaceFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uUseTex;
uniform int uLit;
uniform int uReceiveShadows;
uniform float uSmooth;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uUseTex == 1) base *= texture(uTex, vUv);
    vec3 col;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = -uLightDir;
        float ndl = dot(n, l);
        float diff = max((ndl + 0.25) / 1.25, 0.0);
        float sh = uReceiveShadows == 1 && ndl > 0.0 ? ShadowAt(vShadow, ndl) : (ndl > 0.0 ? 1.0 : 0.0);
        sh = mix(1.0, sh, uShadowStrength);
        vec3 v = normalize(uCamPos - vWorld);
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uSmooth)) * uSmooth * 0.6 * step(0.0, ndl);
        col = base.rgb * (Ambient(n) + uLightColor * diff * sh) + uLightColor * spec * sh + uEmission;
    } else {
        col = base.rgb + uEmission;
    }
    fragColor = vec4(ApplyFog(col, vWorld), base.a);
}
)";

// ---- Shadow map -----------------------------------------------------------------------------
inline const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

inline const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ---- Sky: a full-screen triangle at the far plane ---------------------------------------------
inline const char* kSkyVs = R"(
uniform mat4 uInvViewProj;  // of a perspective view with the camera's rotation only
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = w.xyz / w.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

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
    for (int i = 0; i < 4; ++i) { s += a * Noise(p); p = p * 2.03 + vec2(1.7, 9.2); a *= 0.5; }
    return s;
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
        col = mix(col, uSun * 1.2, (1.0 - smoothstep(uSkyP.y * 0.85, uSkyP.y, ang)) * up);
    }
    // Stars: one candidate per direction cell, round, fading toward the horizon
    if (uSkyP.w > 0.0 && h > 0.0) {
        vec3 g = d * 90.0;
        vec3 cell = floor(g);
        float r = Hash(cell);
        float keep = step(1.0 - 0.06 * uSkyP.w, r);
        float dist = length(fract(g) - 0.5);
        col += vec3(0.9, 0.92, 1.0) * keep * smoothstep(0.18, 0.0, dist) * smoothstep(0.0, 0.3, h) * (0.5 + 0.5 * Hash(cell + 7.0));
    }
    // Clouds on a dome, lit from the sun's side
    if (uClouds > 0.0 && h > 0.0) {
        vec2 uv = d.xz / (h + 0.15) * 1.6;
        float n = Fbm(uv);
        float cover = smoothstep(1.0 - uClouds * 0.9 - 0.05, 1.0 - uClouds * 0.9 + 0.25, n);
        float lit = 0.85 + 0.15 * max(c, 0.0);
        col = mix(col, uCloudColor * lit, cover * smoothstep(0.0, 0.12, h) * 0.92);
    }
    fragColor = vec4(col, 1.0);
}
)";

// ---- Particles: quads built on the CPU facing the camera --------------------------------------
inline const char* kParticleVs = R"(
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

inline const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform int uShape;   // 0 soft round, 1 square, 2 spark
uniform int uLit;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec2 q = vUv * 2.0 - 1.0;
    float a;
    vec3 col = vColor.rgb;
    if (uShape == 1) {
        vec2 e = abs(q);
        a = 1.0 - smoothstep(0.8, 1.0, max(e.x, e.y));
        col *= 0.85 + 0.3 * (1.0 - e.y);  // a touch of shading so chunks read as solid
    } else if (uShape == 2) {
        float r = length(q);
        a = pow(max(1.0 - r, 0.0), 2.0);
        col = mix(col, vec3(1.0), pow(max(1.0 - r * 2.0, 0.0), 2.0));
    } else {
        float r = length(q);
        a = pow(max(1.0 - r, 0.0), 1.5);
    }
    if (uLit == 1) col *= Ambient(vec3(0.0, 1.0, 0.0)) + uLightColor * 0.6;
    a *= vColor.a;
    if (a < 0.004) discard;
    if (uAdditive == 1) {
        // Glows fade out in fog rather than turn fog-coloured.
        fragColor = vec4(col * a * FogFactor(vWorld), a);
    } else {
        fragColor = vec4(ApplyFog(col, vWorld), a);
    }
}
)";

} // namespace td::gl
