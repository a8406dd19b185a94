#pragma once
// Vectors, rotations and the world's axes: +X right, +Y up, +Z forward; one unit is one
// metre. A positive yaw turns forward towards right, a positive pitch tips it down.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat IdentityRotation() { return Quat{1.0f, 0.0f, 0.0f, 0.0f}; }

// A rotation from pitch (x), yaw (y) and roll (z) in degrees: roll first, then pitch, then yaw.
Quat EulerRotation(Vec3 degrees);
// The pitch, yaw and roll in degrees, each in [0, 360), of a rotation.
Vec3 EulerAngles(Quat rotation);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Straight-line distance, in the 32-bit floats the game keeps distances in.
inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

}  // namespace engine
