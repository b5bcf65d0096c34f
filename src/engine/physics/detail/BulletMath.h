/*
 * Copies vectors, quaternions and poses across component by component, with no change of axes,
 * scale or units.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's.
#include "engine/core/MathTypes.h"

#include <LinearMath/btTransform.h>

namespace td::detail {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// Quat's constructor takes w first and btQuaternion's takes it last, so Bullet's identity (0, 0,
// 0, 1) becomes Quat(1, 0, 0, 0).
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

} // namespace td::detail
