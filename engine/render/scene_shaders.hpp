// GLSL bodies of the scene's programs; ShaderProgram puts the version line in front, so each
// compiles as GLSL 3.30 core and as GLSL ES 3.00.
#pragma once

namespace engine::shaders {

// Lit, shadowed, fogged surfaces, built in variants by the defines put in front:
//   PLANE     two-sided flat surfaces: light and fog per pixel (a ground plane has its corners
//             far out of sight); other surfaces are lit and fogged per vertex and drawn from
//             the front only
//   TEXTURED  the material has a texture
//   WORLD     positions are already in world space (merged geometry): no instance matrix
//   SHADOWS   the sun's shadow map is read, with the hardware's depth compare: each read is a
//             bilinear blend of four compared texels; SOFT_SHADOWS takes four such reads a
//             texel apart, so a shadow's edge fades over about three texels instead of a
//             staircase
// Per vertex: position, normal, uv; per instance: world matrix.
inline const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifndef WORLD
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTile;
uniform vec3 uSunDir;
uniform vec3 uEye;
uniform float uFogDensity;
#ifdef PLANE
out vec4 vFlat;  // sun's angle and sky share seen from the front, then from the back
out vec3 vWorld;
#else
out vec3 vShade; // sun's angle, sky share of the ambient, fog
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec3 vLight;
#endif
void main() {
#ifdef WORLD
    vec4 w = vec4(aPos, 1.0);
    vec3 n = aNormal;
    vec2 size = vec2(1.0);
#else
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Inverse-transpose of rotation * scale without a matrix inverse.
    vec3 s2 = max(vec3(dot(aM0.xyz, aM0.xyz), dot(aM1.xyz, aM1.xyz), dot(aM2.xyz, aM2.xyz)), vec3(1e-10));
    vec3 n = mat3(m) * (aNormal / s2);
    vec2 size = vec2(sqrt(s2.x), sqrt(s2.z));
#endif
#ifdef TEXTURED
    vUv = uTile > 0.0 ? aUv * size / uTile : aUv;
#endif
#ifdef SHADOWS
    // The sun's projection is orthographic (w = 1), so its coordinates interpolate exactly.
    vLight = (uLightViewProj * w).xyz * 0.5 + 0.5;
#endif
#ifdef PLANE
    // A plane is flat: its light is the same all over, only the fog is worked out per pixel.
    n = normalize(n);
    vFlat = vec4(max(dot(n, uSunDir), 0.0), n.y * 0.5 + 0.5, max(-dot(n, uSunDir), 0.0), 0.5 - n.y * 0.5);
    vWorld = w.xyz;
#else
    n = normalize(n);
    float d = length(w.xyz - uEye) * uFogDensity;
    vShade = vec3(max(dot(n, uSunDir), 0.0), n.y * 0.5 + 0.5, clamp(1.0 - exp(-d * d), 0.0, 1.0));
#endif
    gl_Position = uViewProj * w;
}
)";

inline const char* kSurfaceFragment = R"(
#ifdef PLANE
in vec4 vFlat;
in vec3 vWorld;
#else
in vec3 vShade;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef SHADOWS
in vec3 vLight;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel; // one texel of the map, in its coordinates
#endif
out vec4 fragColour;
uniform vec4 uColour;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform vec3 uEye;
void main() {
#ifdef PLANE
    float ndl = gl_FrontFacing ? vFlat.x : vFlat.z;
    float sky = gl_FrontFacing ? vFlat.y : vFlat.w;
    float d = length(vWorld - uEye) * uFogDensity;
    float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
#else
    float ndl = vShade.x;
    float sky = vShade.y;
    float fog = vShade.z;
#endif
    vec3 albedo = uColour.rgb;
#ifdef TEXTURED
    albedo *= texture(uTex, vUv).rgb;
#endif
    float lit = 1.0;
#ifdef SHADOWS
    if (ndl > 0.0) {
        vec3 p = vLight;
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            float bias = 0.0008 + 0.0025 * (1.0 - ndl);
            vec3 q = vec3(p.xy, p.z - bias);
#ifdef SOFT_SHADOWS
            float t = uShadowTexel;
            lit = 0.25 * (texture(uShadowMap, q + vec3(-t, -t, 0.0)) + texture(uShadowMap, q + vec3(t, -t, 0.0)) +
                          texture(uShadowMap, q + vec3(-t, t, 0.0)) + texture(uShadowMap, q + vec3(t, t, 0.0)));
#else
            lit = texture(uShadowMap, q);
#endif
        }
    }
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, sky);
    vec3 colour = albedo * (ambient + uSunColour * ndl * lit);
    fragColour = vec4(mix(colour, uFogColour, fog), uColour.a);
}
)";

// Depth only, for the sun's shadow map (WORLD: merged geometry).
inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
#ifndef WORLD
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
#endif
uniform mat4 uLightViewProj;
void main() {
#ifdef WORLD
    gl_Position = uLightViewProj * vec4(aPos, 1.0);
#else
    gl_Position = uLightViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0));
#endif
}
)";

inline const char* kDepthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// Sky gradient on a full-screen triangle, from the camera's basis.
inline const char* kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDir = uForward + uRight * (p.x * uTanHalf.x) + uUp * (p.y * uTanHalf.y);
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: only where nothing was drawn
}
)";

inline const char* kSkyFragment = R"(
in vec3 vDir;
out vec4 fragColour;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
void main() {
    vec3 d = normalize(vDir);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, pow(up, 0.6));
    if (d.y < 0.0) c = uHorizon; // the fog colour, so distant ground fades into it
    float s = max(dot(d, uSunDir), 0.0);
    c += vec3(1.0, 0.9, 0.7) * (pow(s, 600.0) * 1.5 + pow(s, 12.0) * 0.18);
    fragColour = vec4(c, 1.0);
}
)";

// Camera-facing particles: a unit quad per vertex, position/size and colour per instance.
inline const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec3 w = aPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aPosSize.w;
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

inline const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r = length(vCorner) * 2.0;
    float a = vColour.a * clamp(1.0 - r, 0.0, 1.0) * 1.6;
    if (a <= 0.01) discard;
    fragColour = vec4(vColour.rgb, min(a, 1.0));
}
)";

} // namespace engine::shaders
