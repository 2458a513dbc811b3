/*
 * Builds and combines the rotations and matrices that place objects and cameras. In a product a *
 * b, b acts first, for quaternions and matrices alike. Matrix element (row, column) sits at
 * m[column * 4 + row], which puts a translation in m[12] to m[14]. rotate, toEuler and trs assume
 * unit quaternions, so euler, lookRotation and slerp normalize what they compute.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
} // namespace

// The axis may have any nonzero length. A quaternion holds half the angle: a 90 degree turn about
// y gives w = y = 0.707.
Quat Quat::axisAngle(const Vec3& axis, float radians) {
    Vec3 a = normalize(axis);
    float s = std::sin(radians * 0.5f);
    return {std::cos(radians * 0.5f), a.x * s, a.y * s, a.z * s};
}

Quat Quat::euler(float pitchDeg, float yawDeg, float rollDeg) {
    // Roll about z first, then pitch about x, then yaw about y: q = yaw * pitch * roll.
    Quat qx = axisAngle({1, 0, 0}, pitchDeg * kDegToRad);
    Quat qy = axisAngle({0, 1, 0}, yawDeg * kDegToRad);
    Quat qz = axisAngle({0, 0, 1}, rollDeg * kDegToRad);
    return (qy * qx * qz).normalized();
}

Quat Quat::lookRotation(const Vec3& dir, const Vec3& up) {
    Vec3 f = normalize(dir);
    if (length(f) == 0) return {};
    Vec3 r = cross(up, f);
    if (length(r) < 1e-6f) {
        // Looking straight along up: pick any right vector.
        r = cross(Vec3{1, 0, 0}, f);
        // The x axis fails too when f itself lies along x; z is then perpendicular to it.
        if (length(r) < 1e-6f) r = cross(Vec3{0, 0, 1}, f);
    }
    // up need not be perpendicular to dir, so this cross product can be shorter than 1.
    r = normalize(r);
    Vec3 u = cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by s, four times one quaternion component, and is chosen to keep that
    // component away from zero. Facing -z gives m00 = -1, m11 = 1, m22 = -1 and trace -1, so the
    // third branch runs with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

// Equals q * v * conjugate(q), worked out with two cross products; this holds only for a unit
// quaternion.
Vec3 Quat::rotate(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(w * w + x * x + y * y + z * z);
    if (l == 0) return {};
    return {w / l, x / l, y / l, z / l};
}

Vec3 Quat::toEuler() const {
    // Inverse of euler(): q = Ry(yaw) * Rx(pitch) * Rz(roll).
    // Matrix element m12 = -sin(pitch) for this order.
    float m12 = 2 * (y * z - w * x);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float pitch = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float yaw, roll;
    if (std::fabs(m12) < 0.99999f) {
        float m02 = 2 * (x * z + w * y);
        float m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z);
        float m11 = 1 - 2 * (x * x + z * z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold roll into yaw.
        float m20 = 2 * (x * z - w * y);
        float m00 = 1 - 2 * (y * y + z * z);
        // At pitch 90 only yaw minus roll can be recovered: yaw 50 with roll 20 comes back as yaw
        // 30 with roll 0.
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {pitch * kRadToDeg, yaw * kRadToDeg, roll * kRadToDeg};
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    Quat bb = b;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (d < 0) {
        d = -d;
        bb = {-b.w, -b.x, -b.y, -b.z};
    }
    // For nearly equal rotations sin(theta) is close to zero, so a straight blend, renormalized,
    // avoids dividing by it.
    if (d > 0.9995f) {
        Quat r{a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
               a.z + (bb.z - a.z) * t};
        return r.normalized();
    }
    float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{a.w * wa + bb.w * wb, a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb}
        .normalized();
}

float angleBetween(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle. Its sign is dropped because q and -q are
    // one rotation, so the result lies between 0 and pi.
    float d = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    return 2 * std::acos(std::min(d, 1.0f));
}

// Scales first, then rotates, then moves: each rotation column is multiplied by its own axis
// scale, and the translation stays unscaled.
Mat4 Mat4::trs(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m;
    float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
    float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
    float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
    m.m[0] = (1 - 2 * (yy + zz)) * s.x;
    m.m[1] = 2 * (xy + wz) * s.x;
    m.m[2] = 2 * (xz - wy) * s.x;
    m.m[3] = 0;
    m.m[4] = 2 * (xy - wz) * s.y;
    m.m[5] = (1 - 2 * (xx + zz)) * s.y;
    m.m[6] = 2 * (yz + wx) * s.y;
    m.m[7] = 0;
    m.m[8] = 2 * (xz + wy) * s.z;
    m.m[9] = 2 * (yz - wx) * s.z;
    m.m[10] = (1 - 2 * (xx + yy)) * s.z;
    m.m[11] = 0;
    m.m[12] = t.x;
    m.m[13] = t.y;
    m.m[14] = t.z;
    m.m[15] = 1;
    return m;
}

// After the divide by w, z = -zNear lands on -1 and z = -zFar on 1. With near 1 and far 3, m[10] =
// -2 and m[14] = -3, so z = -3 gives (6 - 3) / 3 = 1.
Mat4 Mat4::perspective(float fovY, float aspect, float zNear, float zFar) {
    Mat4 m;
    float f = 1.0f / std::tan(fovY / 2);
    // A new Mat4 is the identity; its m[15] = 1 would otherwise be added to w.
    std::fill(std::begin(m.m), std::end(m.m), 0.0f);
    m.m[0] = f / aspect;
    m.m[5] = f;
    m.m[10] = (zFar + zNear) / (zNear - zFar);
    m.m[11] = -1;
    m.m[14] = 2 * zFar * zNear / (zNear - zFar);
    return m;
}

// Builds on the identity, so w stays 1. With l = 0 and r = 800, x = 400 becomes 400 * 0.0025 - 1 =
// 0.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 m;
    m.m[0] = 2 / (r - l);
    m.m[5] = 2 / (t - b);
    m.m[10] = -2 / (f - n);
    m.m[12] = -(r + l) / (r - l);
    m.m[13] = -(t + b) / (t - b);
    m.m[14] = -(f + n) / (f - n);
    return m;
}

// The inverse of a camera's placement: its axes become rows and eye moves to the origin, looking
// along -z. target must differ from eye, and up must not be parallel to the view direction.
Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    Vec3 f = normalize(target - eye);
    Vec3 s = normalize(cross(f, up));
    Vec3 u = cross(s, f);
    Mat4 m;
    m.m[0] = s.x;
    m.m[4] = s.y;
    m.m[8] = s.z;
    m.m[1] = u.x;
    m.m[5] = u.y;
    m.m[9] = u.z;
    m.m[2] = -f.x;
    m.m[6] = -f.y;
    m.m[10] = -f.z;
    m.m[12] = -dot(s, eye);
    m.m[13] = -dot(u, eye);
    m.m[14] = dot(f, eye);
    return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k)
                v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Affine matrices give w = 1 and need no divide; for w = 0 the undivided values are returned.
    if (w != 0 && w != 1) return {x / w, y / w, z / w};
    return {x, y, z};
}

// The cofactors go into r, already transposed, while a keeps reading the untouched original.
Mat4 Mat4::inverse() const {
    // General 4x4 inverse by cofactors.
    const float* a = m;
    Mat4 r;
    float* inv = r.m;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A singular matrix, such as one with a zero scale, yields the identity.
    if (det == 0) return Mat4::identity();
    float invDet = 1.0f / det;
    for (float& v : r.m)
        v *= invDet;
    return r;
}

} // namespace engine
