/*
 * Welds two bodies through the joint frame given in each body's space, which Bullet keeps
 * coinciding in place and rotation.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace td {

btTypedConstraint* FixedJoint::BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                               const btTransform& inConnected, const btTransform& inOwn) {
    return new btFixedConstraint(connected, own, inConnected, inOwn);
}

} // namespace td
