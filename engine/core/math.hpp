// Small vector and rotation types shared by every engine module.
// Conventions: right-handed, y up, metres, angles in degrees at the API edge (scene files),
// radians inside. A rotation is a unit quaternion (w, x, y, z).
#pragma once

#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
};

inline constexpr Vec3 mul(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline constexpr float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& v) {
    return std::sqrt(dot(v, v));
}
inline Vec3 normalize(const Vec3& v) {
    float l = length(v);
    return l > 0 ? v / l : Vec3{};
}
inline float distance(const Vec3& a, const Vec3& b) {
    return length(a - b);
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    constexpr Quat() = default;
    constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Quat&) const = default;

    static Quat identity() { return {}; }
    static Quat axisAngle(const Vec3& axis, float radians);
    // Rotation by Euler angles in degrees, applied z, then x, then y (yaw outermost).
    static Quat euler(float pitchDeg, float yawDeg, float rollDeg);
    // Rotation whose forward (+z) looks along dir, with up as close to `up` as possible.
    static Quat lookRotation(const Vec3& dir, const Vec3& up = {0, 1, 0});

    Quat operator*(const Quat& o) const;
    Vec3 rotate(const Vec3& v) const;
    Quat conjugate() const { return {w, -x, -y, -z}; }
    Quat normalized() const;
    // Euler angles in degrees (pitch, yaw, roll) matching euler().
    Vec3 toEuler() const;
    Vec3 forward() const { return rotate({0, 0, 1}); }
    Vec3 right() const { return rotate({1, 0, 0}); }
    Vec3 up() const { return rotate({0, 1, 0}); }
};

Quat slerp(const Quat& a, const Quat& b, float t);
// Angle in radians between two rotations.
float angleBetween(const Quat& a, const Quat& b);

// Column-major 4x4 matrix, as OpenGL expects.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
    static Mat4 perspective(float fovYRadians, float aspect, float zNear, float zFar);
    static Mat4 orthographic(float l, float r, float b, float t, float n, float f);
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    Mat4 inverse() const;
};

} // namespace engine
