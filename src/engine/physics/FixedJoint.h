#pragma once
// FixedJoint: holds two bodies (or a body and the world) in their pose at creation.
#include "engine/physics/Joint.h"

namespace td {

class FixedJoint : public Joint {
protected:
    btTypedConstraint* BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                       const btTransform& inConnected, const btTransform& inOwn) override;
};

} // namespace td
