/*
 * Holds the GLSL text of the drawers, without version lines. The world, shadow and line vertex
 * stages call PassFogDepth and so need kWorldPrelude in front; the world and shadow fragment
 * stages call FogAmount and need kFogPrelude. The varying vFogDepth ties the two preludes
 * together, so they are used as a pair. The sky and interface shaders stand alone.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Locations 3 to 7 are taken by the instance inputs, which leaves 0 to 2 for a shader's own vertex
// inputs. The four aModel vectors are the columns of the model matrix.
const char* const kWorldPrelude = R"(
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
out float vFogDepth;
// Fog goes by the distance ahead of the camera. It runs straight across a triangle, so it
// is passed on as it is and only clamped for each pixel: a ground plane's corners lie far
// past the fog's end while its near part is clear.
void PassFogDepth(vec3 world) {
  vFogDepth = dot(world - uCameraPosition, uCameraForward);
}
)";

const char* const kFogPrelude = R"(
in float vFogDepth;
uniform vec3 uFog;  // start, 1 / (end - start), on
float FogAmount() {
  return uFog.z * clamp((vFogDepth - uFog.x) * uFog.y, 0.0, 1.0);
}
)";

// Dividing the normal by the squared column lengths and then multiplying by the matrix leaves one
// division by the scale. With scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still at
// right angles to the stretched edge (2, -1, 0). The floor of 1e-12 keeps an axis scaled to zero
// from dividing by zero. At uLit 0 the light is plain white.
const char* const kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 linear = mat3(model);
  // The inverse transpose of rotation times scale, without an inverse.
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 normal = normalize(linear * (aNormal / max(scale2, vec3(1e-12))));
  float diffuse = max(dot(normal, uToSun), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uSunColor * diffuse, uLit);
  vec4 base = aColor * aInstanceColor;
  vColor = vec4(base.rgb * light, base.a);
  PassFogDepth(world.xyz);
  gl_Position = uViewProjection * world;
}
)";

const char* const kWorldFragment = R"(
in vec4 vColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, FogAmount()), vColor.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
out vec2 vLocal;
out float vStrength;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vLocal = aPosition.xz * 2.0;
  vStrength = aInstanceColor.a;
  PassFogDepth(world.xyz);
  gl_Position = uViewProjection * world;
}
)";

// The rim follows the fourth root of x^4 + y^4. At (0.8, 0.8) that is about 0.95, still inside,
// where a circle's radius would be 1.13. Fog thins the alpha rather than mixing in its colour,
// since the ground below is already fogged.
const char* const kShadowFragment = R"(
in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
  // A rounded rectangle: a dark core with a soft rim, long things keep their outline.
  vec2 a = vLocal * vLocal;
  float edge = 1.0 - smoothstep(0.7, 1.0, sqrt(sqrt(dot(a, a))));
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * edge * (1.0 - FogAmount()));
}
)";

// Widens a line into a ribbon that faces the camera: each point moves by its signed aOffset, at
// right angles to both the line and the view. Where the line points straight at the camera the
// cross product vanishes, and the offset is dropped rather than divided by zero.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aTangent;
layout(location = 2) in float aOffset;
uniform mat4 uModel;
uniform float uOrthographic;
uniform vec4 uMaterialColor;
out vec4 vColor;
void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vec3 tangent = mat3(uModel) * aTangent;
  vec3 toCamera = mix(normalize(uCameraPosition - world), -uCameraForward, uOrthographic);
  vec3 side = cross(tangent, toCamera);
  float length2 = dot(side, side);
  side = length2 > 1e-10 ? side * inversesqrt(length2) : vec3(0.0);
  world += side * aOffset;
  vColor = uMaterialColor;
  PassFogDepth(world);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The sky's colour is worked out at the corners of a coarse screen grid and blended across
// it: the gradient is smooth, and each pixel costs no more than a colour copy.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 vColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(aNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(aNdc, 1.0, 1.0);
  vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = direction.y;
  vec3 color = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6))
                         : mix(uHorizon, uGround, clamp(-up * 8.0, 0.0, 1.0));
  // The glow stays above the horizon, so that the ground band is one flat colour.
  color += uSunColor * pow(max(dot(direction, uToSun), 0.0), 8.0) * 0.15 * smoothstep(-0.1, 0.0, up);
  vColor = vec4(color, 1.0);
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Positions are in pixels from the top-left, so y is turned over: on an 800 by 600 screen, (400,
// 150) lands at (0, 0.5).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, mix(aUv.y, 1.0 - aUv.y, uFlipV));
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 fragColor;
void main() {
  // Plain panels skip the texture fetch.
  fragColor = uTextured > 0.5 ? texture(uTexture, vUv) * vColor : vColor;
}
)";

}  // namespace engine::shaders
