// The view matrix builder the renderer adds to engine/core/math.hpp (OpenGL convention: view
// space looks down -z; projections are Mat4::perspective and Mat4::orthographic).
#pragma once

#include "engine/core/math.hpp"

namespace engine::view {

// Eye at `eye` looking along `forward` with `up` roughly up; an `up` along `forward` (a sun
// straight overhead, a map looking straight down) falls back to +z as up.
inline Mat4 lookAlong(const Vec3& eye, const Vec3& forward, const Vec3& up) {
    Vec3 f = normalize(forward);
    if (length(cross(f, up)) < 1e-6f) return Mat4::lookAt(eye, eye + f, Vec3{0, 0, 1});
    return Mat4::lookAt(eye, eye + f, up);
}

} // namespace engine::view
