#pragma once
// CapsuleCollider: a cylinder with round ends along one local axis.
#include "engine/physics/Collider.h"

namespace td {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    /// Radius of the round ends (m, before scale).
    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Full length end to end, caps included (m, before scale); never below 2 × radius.
    float height() const { return height_; }
    void SetHeight(float h);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

protected:
    btCollisionShape* BuildShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

} // namespace td
