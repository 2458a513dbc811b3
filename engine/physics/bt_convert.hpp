// Conversions between the engine's vector types and Bullet's.
#pragma once

#include "engine/core/math.hpp"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::physics {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
// Bullet takes the real part last and Quat takes it first, so the order changes on each crossing.
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
// The identity, (0, 0, 0, 1) in Bullet, comes back as {1, 0, 0, 0}.
inline Quat fromBt(const btQuaternion& q) {
    return {float(q.w()), float(q.x()), float(q.y()), float(q.z())};
}
inline btTransform makeTransform(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}

} // namespace engine::physics
